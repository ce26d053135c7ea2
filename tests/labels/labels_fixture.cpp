/*
 * Sets up the surroundings the label tests run in and gives them helpers to fill the layout
 * tables, map ports and read back what a port received. SetUp steers the code under test through
 * Data_Base and environment variables, so a test passes no folders to it. Layout rows build on
 * each other: first a layout, then its records, then the fields that refer to a record's returned
 * id.
 */
#include "labels/labels_fixture.h"

#include "data/data_base.h"
#include "labels/printer_port.h"

#include <QDir>
#include <QFile>
#include <unistd.h>

void LabelsTest::SetUp()
{
    // Comes first because the lines below already use db.
    DbTest::SetUp();
    setData_Base(db.get());
    sql(QStringLiteral("INSERT INTO vegra_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Frigorífico Teste');"
                       "SELECT pkg_vegra.set_empresa(1)"));
    dir = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir->isValid());
    QDir(dir->path()).mkpath(QStringLiteral("etiquetas"));
    QDir(dir->path()).mkpath(QStringLiteral("rt"));
    // Owner-only access is what the XDG specification asks of a runtime folder.
    QFile::setPermissions(dir->filePath(QStringLiteral("rt")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("STATION_LABEL_FOLDER", dir->filePath(QStringLiteral("etiquetas")).toUtf8());
    qputenv("STATION_PORTS", dir->filePath(QStringLiteral("ports.map")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", dir->filePath(QStringLiteral("rt")).toUtf8());
    // Keeps tests that wait for a stuck printer short, against the 5000 that TearDown sets. The
    // FIFO test expects at least 350 ms to pass, so a much lower limit would fail it.
    station::setTempoLimiteImpressora(400);
}

void LabelsTest::TearDown()
{
    station::setTempoLimiteImpressora(5000);
    qunsetenv("STATION_LABEL_FOLDER");
    qunsetenv("STATION_PORTS");
    // Cleared before the base class tears down, so that Data_Base no longer points at this test's
    // database by then.
    setData_Base(nullptr);
    dir.reset();
    DbTest::TearDown();
}

QString LabelsTest::porta(const QString& nome) const
{
    return dir->filePath(QStringLiteral("etiquetas/") + nome);
}

QByteArray LabelsTest::recebido(const QString& nome) const
{
    QFile f(porta(nome));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void LabelsTest::mapeiaPorta(const QString& nome, const QString& alvo)
{
    QFile f(dir->filePath(QStringLiteral("ports.map")));
    // Appending lets one test map several ports, one name=target line a call, such as
    // COM7=/dev/pts/3.
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write((nome + QLatin1Char('=') + alvo + QLatin1Char('\n')).toUtf8());
}

void LabelsTest::insereLayoutZpl(int id, const QString& sqlLayout, const QString& t203, const QString& t300,
                                 const QString& t600)
{
    // A null string means the layout has no version for that resolution and is stored as NULL; an
    // empty but non-null string is passed on as text.
    const auto nulo = [](const QString& s) { return s.isNull() ? QVariant() : QVariant(s); };
    db->exec(QStringLiteral("INSERT INTO vegra_ven.layout_exp (id_layout_exp, descricao, sql, ativo, novo_layout, "
                            "layout_etiqueta, layout_etiqueta_300dpi, layout_etiqueta_600dpi) "
                            "VALUES ($1, 'Etiqueta ZPL', $2, 1, 1, $3, $4, $5)"),
             {id, sqlLayout, nulo(t203), nulo(t300), nulo(t600)});
}

void LabelsTest::insereLayoutCampos(int id, const QString& sqlLayout, int ativo)
{
    db->exec(QStringLiteral("INSERT INTO vegra_ven.layout_exp (id_layout_exp, descricao, sql, ativo, novo_layout) "
                            "VALUES ($1, 'Etiqueta de campos', $2, $3, NULL)"),
             {id, sqlLayout, ativo});
}

int LabelsTest::insereRegistro(int idLayout, int ordem, int fixo)
{
    // RETURNING hands back the key the database gave the row, which insereCampo takes as
    // idRegistro.
    return scalar(QStringLiteral("INSERT INTO vegra_ven.layout_exp_registro (id_layout_exp, ordem, fixo) "
                                 "VALUES ($1, $2, $3) RETURNING id_layout_exp_registro"),
                  {idLayout, ordem, fixo})
        .toInt();
}

void LabelsTest::insereCampo(int idRegistro, int ordem, const QString& tipo, const QString& conteudo,
                             const QString& formato, const QVariant& tamanho, int eliminaEspaco)
{
    db->exec(
        QStringLiteral("INSERT INTO vegra_ven.layout_exp_campo (id_layout_exp_registro, ordem, tipo, conteudo, "
                       "formato, tamanho, elimina_espaco_vazio) VALUES ($1, $2, $3, $4, $5, $6, $7)"),
        {idRegistro, ordem, tipo, conteudo, formato.isNull() ? QVariant() : QVariant(formato), tamanho, eliminaEspaco});
}

QString LabelsTest::spoolDir() const
{
    // Has to follow the naming of station::pastaSpool, VEGRA- and the effective user id, under the
    // folder SetUp put in XDG_RUNTIME_DIR.
    return dir->filePath(QStringLiteral("rt/VEGRA-%1").arg(geteuid()));
}
