// "&Imprimir Romaneio" on plants whose report is a page report: layout A to the default printer,
// layout J to the romaneio's port, each kept as a PDF.
#include "data/guard.h"
#include "lots/tf_pesagemabate.h"
#include "screens/base/dialogs.h"
#include "support/weighing_fixture.h"
#include "weighing/tf_pesagemabatedetalhe.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QToolButton>

namespace {

class RomaneioPaginasTest : public WeighingTest
{
protected:
    void SetUp() override
    {
        WeighingTest::SetUp();
        sql(QStringLiteral("UPDATE vegra_rh.funcionario SET imprimir_pesagem_carcaca = 1"));
        sql(QStringLiteral("UPDATE vegra_pec.parametros SET porta_impressao_romaneio_abate = 'ROMANEIO', "
                           "imprime_romaneio_final = 0"));
        ASSERT_NO_FATAL_FAILURE(writePortMap({QStringLiteral("ROMANEIO=") + path(QStringLiteral("romaneio.txt"))}));
        qputenv("STATION_REPORT_FOLDER", path(QStringLiteral("romaneios")).toLocal8Bit());
        // A spooler that does not exist: no default printer, whatever this machine has.
        cupsAntes_ = qgetenv("CUPS_SERVER");
        qputenv("CUPS_SERVER", "/nonexistent/cups.sock");
    }
    void TearDown() override
    {
        if (cupsAntes_.isNull())
            qunsetenv("CUPS_SERVER");
        else
            qputenv("CUPS_SERVER", cupsAntes_);
        qunsetenv("STATION_REPORT_FOLDER");
        WeighingTest::TearDown();
    }

    // The weighing of lot 103 (which has carcasses) opened on a plant of this layout, then the reprint.
    TF_PesagemAbateDetalhe& imprime(const char* layout)
    {
        sql(QStringLiteral("UPDATE vegra.config_vegra SET layout_pesagem_carcaca = '%1'").arg(QLatin1String(layout)));
        TF_PesagemAbateDetalhe& t = showScreen(QStringLiteral("103"));
        t.CheckBox2->setChecked(false);
        dialogsScript->answer(dialogs::Button::No); // "Deseja reimprimir o romaneio?"
        station::guard([&] { t.SpeedButton1Click(); });
        dialogsScript->clear();
        fitaAntes_ = le(QStringLiteral("romaneio.txt")).size();
        t.SpeedButton11->click();
        return t;
    }

    QByteArray le(const QString& nome) const
    {
        QFile f(path(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QString pdf() { return QStringLiteral("romaneios/romaneio_lote_%1.pdf").arg(lotId(QStringLiteral("103"))); }

    QByteArray cupsAntes_;
    qsizetype fitaAntes_ = 0; // what the tape had before the reprint (layout J prints tape lines too)
};

TEST_F(RomaneioPaginasTest, LayoutAPrintsTheWholeLotAsPagesAndKeepsThePdf)
{
    TF_PesagemAbateDetalhe& t = imprime("LAYOUT_A");
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    // No head count asked: the page report holds every carcass. Without a printer the operator is told.
    EXPECT_EQ(dialogsScript->texts(),
              QStringList{QStringLiteral(
                  "Atenção! Impressora padrão não localizada, verifique se a impressora está instalada!")});
    EXPECT_EQ(le(QStringLiteral("romaneio.txt")).size(), 0);
    EXPECT_TRUE(t.romaneio);
    const int idLote = lotId(QStringLiteral("103"));
    EXPECT_EQ(qlonglong(t.primeira_cabeca),
              scalar(QStringLiteral("SELECT min(id_carcaca_pesagem) FROM vegra_pec.carcaca_pesagem WHERE "
                                    "id_lote_abate = $1"),
                     {idLote})
                  .toLongLong());

    const QByteArray bytes = le(pdf());
    ASSERT_TRUE(bytes.startsWith("%PDF-")) << pdf().toStdString();
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext not installed";
    QProcess p;
    p.start(pdftotext, {path(pdf()), QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(texto.contains(QStringLiteral("Romaneio de Abate")));
    EXPECT_TRUE(texto.contains(QStringLiteral("103"))) << texto.toStdString();
    // The first carcass of the lot, with its total as stored.
    const QString total =
        scalar(QStringLiteral("SELECT to_char(peso1 + peso2, 'FM999990.00') FROM vegra_pec.carcaca_pesagem WHERE "
                              "id_lote_abate = $1 ORDER BY id_carcaca_pesagem LIMIT 1"),
               {idLote})
            .toString();
    EXPECT_TRUE(texto.contains(total)) << total.toStdString();
}

TEST_F(RomaneioPaginasTest, LayoutJPrintsTheGridOnTheRomaneioPort)
{
    imprime("LAYOUT_J");
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(dialogsScript->texts().isEmpty()) << dialogsScript->texts().join(QLatin1Char('\n')).toStdString();
    const QByteArray porta = le(QStringLiteral("romaneio.txt")).mid(fitaAntes_);
    EXPECT_TRUE(porta.startsWith("\x1b@")) << porta.left(40).toHex().constData();
    EXPECT_TRUE(porta.contains("\x1bW1ROMANEIO DE ABATE\x1bW0"));
    const QByteArray texto = le(QStringLiteral("romaneios/RDprint.TXT"));
    EXPECT_TRUE(texto.contains("SEQ DESCRICAO BANDA1")) << texto.constData();
    EXPECT_FALSE(texto.contains('\x1b'));
    EXPECT_TRUE(le(pdf()).startsWith("%PDF-"));
}

TEST_F(RomaneioPaginasTest, LayoutJPrintsNothingForAnOperatorWhoDoesNotPrint)
{
    sql(QStringLiteral("UPDATE vegra_rh.funcionario SET imprimir_pesagem_carcaca = 0"));
    imprime("LAYOUT_J");
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(le(QStringLiteral("romaneio.txt")).size(), fitaAntes_);
    EXPECT_FALSE(QFile::exists(path(pdf())));
}

} // namespace
