#pragma once

#include "labels/etiqueta.h"

#include <QString>

namespace db {
class Database;
}

// Every label printed again for a stored carcass is recorded: who, when, from which station, which
// carcass, half, company and day, which layout and port. The row is written after the label was
// sent, in a transaction of its own on the given connection.
enum class TipoReimpressao
{
    Pesagem,            // the weighing label
    ClassificacaoFinal, // the final-classification labels
};

void RegistraReimpressao(db::Database& base, const TEtiqueta& etiqueta, TipoReimpressao tipo);

// The message when a label went out but its record could not be written.
QString mensagemRegistroReimpressao(const QString& erro);
