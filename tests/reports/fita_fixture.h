#pragma once

#include "reports/relatorio_fita.h"
#include "support/scripted_dialogs.h"
#include "support/test_db.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// The demo plant on Data_Base, lot 2 emptied of carcasses, and a folder of the test's own where the
// tape port "romaneio.prn" and the layout-F tapes LPT1 and LPT2 (mapped to files) are written.
class FitaTest : public DbTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    static constexpr long long kLote = 2;

    reports::ParametrosRomaneio parametros(const QString& layout) const;
    reports::CabecalhoLote cabecalho() const;

    // A carcass of lot 2 (species by name, typification by sigla); returns its id.
    long long insereCarcaca(int carcaca1, double peso1, double peso2, const QString& especie = QStringLiteral("BOI"),
                            const QString& sigla = QStringLiteral("S"), int impresso = 1);
    // The carcass as the record query shows it.
    reports::LinhaCarcaca linha(long long idCarcaca);

    // What a port file received, as text (Windows-1252 read back).
    QString recebido(const QString& nome = QStringLiteral("romaneio.prn")) const;
    QString arquivo(const QString& nome) const;

    std::unique_ptr<QTemporaryDir> dir;
    ScriptedDialogs dialogos;
};
