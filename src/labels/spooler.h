#pragma once

#include <QByteArray>
#include <QString>

// Raw jobs through the CUPS spooler (libcups, never a command line). Failures throw db::Error
// naming the printer.
namespace station {

enum class EscolhaImpressora
{
    Padrao,   // the default destination
    Nome,     // the destination of exactly this name
    Contendo, // the first destination whose name holds the text (compared in upper case)
};

void imprimeRawSpooler(EscolhaImpressora escolha, const QString& nome, const QByteArray& bytes);

} // namespace station
