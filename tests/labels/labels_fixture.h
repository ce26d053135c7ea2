#pragma once

#include "ports/qstring_print.h"
#include "support/scripted_dialogs.h"
#include "support/test_db.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// A fresh database on Data_Base with company 1 current, and a folder of the test's own for the
// label files, the port map and the spool files.
class LabelsTest : public DbTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A file port inside the label folder.
    QString porta(const QString& nome) const;
    // What a file port received; empty when nothing.
    QByteArray recebido(const QString& nome) const;
    void mapeiaPorta(const QString& nome, const QString& alvo);

    void insereLayoutZpl(int id, const QString& sql, const QString& t203, const QString& t300 = {},
                         const QString& t600 = {});
    // A field-list layout with no records yet.
    void insereLayoutCampos(int id, const QString& sql, int ativo = 1);
    int insereRegistro(int idLayout, int ordem, int fixo);
    void insereCampo(int idRegistro, int ordem, const QString& tipo, const QString& conteudo,
                     const QString& formato = {}, const QVariant& tamanho = {}, int eliminaEspaco = 0);
    QString spoolDir() const;

    std::unique_ptr<QTemporaryDir> dir;
    ScriptedDialogs dialogos;
};
