// The label printers' graphics: the printer port kept in PORT.INI (never a serial port's settings),
// the packages of the station's layouts chosen first, each file sent on its own and logged.
#include "data/database.h"
#include "data/query.h"
#include "labels/porta_impressao_ini.h"
#include "labels/tf_impressaoetiquetainternagrf.h"
#include "labels/tf_impressaoetiquetainternagrf_enviar.h"
#include "labels/tf_portaimpressao.h"
#include "lots/tf_pesagemabate.h"
#include "support/weighing_fixture.h"
#include "weighing/tf_pesagemabatedetalhe.h"

#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QSettings>
#include <QToolButton>

namespace {

// Checks the path of a label graphic from the database to the printer: the port is read from the
// INI text, packages are ticked, and each of their files is sent and logged. The fixture plants
// four files in three packages and maps one port to a file and another to a path that cannot be
// opened. `carregaGrf` opens the package dialog and `envia` opens the upload dialog from inside
// it, so `envia` can be used only in the callback of the former. A port has to be stored before
// files can be sent. Results are read from the memo, the port's file and the log table.
TEST(PortaImpressaoIni, OnlyAPortaLineNamesThePrinterPort)
{
    struct Caso
    {
        QByteArray texto;
        std::optional<QString> porta;
    } casos[] = {
        {"[PORTA] LPT2", QStringLiteral("LPT2")},
        {"[PORTA]LPT2", QStringLiteral("LPT2")},
        {"[porta]  COM3  \r\n[ComPortLeitor]\r\nPort=COM4\r\n", QStringLiteral("COM3")},
        {"[PORTA] \\\\servidor\\zebra\n", QStringLiteral("\\\\servidor\\zebra")},
        // What the serial ports' settings write is no printer port.
        {"[ComPortLeitor]\r\nPort=COM3\r\nBaudRate=9600\r\n", std::nullopt},
        {"[ComPort]\nPort=COM1\n", std::nullopt},
        {"[PORTA]", std::nullopt},
        {"", std::nullopt},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto.constData());
        EXPECT_EQ(station::portaDoTexto(c.texto), c.porta);
    }
}

// Keeps the seeded packages and the helpers that work the two nested dialogs. The tests count on
// the seeded ids and on their order: 31 and 32 in package 3, then 81 in package 8.
class GraficosEtiquetaTest : public WeighingTest
{
protected:
    void SetUp() override
    {
        WeighingTest::SetUp();
        // Packages 3 and 8 are the weighing label's (layout 1) and the final classification's
        // (layout 41); package 5 is no layout's. Two files in 3, one in 8, one in 5.
        sql(QStringLiteral(
            "INSERT INTO vegra_ven.layout_exp (id_layout_exp, descricao, ativo) VALUES (41, 'Classificação', 1);"
            "UPDATE vegra_pec.parametros SET layout_etiqueta_classificacao = 41;"
            "INSERT INTO vegra_pcp.pacote_grf (id_pacote_grf, descricao) VALUES (3, 'Logotipos'), (5, 'Outros'), "
            "(8, 'Selos');"
            "INSERT INTO vegra_pcp.arquivos_grf (id_arquivos_grf, id_pacote_grf, nome_arquivo, arquivo) VALUES "
            "(31, 3, 'LOGO.GRF', '~DGLOGO,00004,002,FFFF'), (32, 3, 'MARCA.GRF', '~DGMARCA,00002,001,00'), "
            "(81, 8, 'SIF.GRF', '~DGSIF,00002,001,AA'), (51, 5, 'OUTRO.GRF', '~DGOUTRO');"
            "INSERT INTO vegra_ven.layout_exp_grf (id_layout_exp, id_pacote_grf) VALUES (1, 3), (41, 8), (41, 3);"));
        // GRFPORTA writes to a file that `recebido` reads back. MORTA can never be opened, because
        // /dev/null is a device and cannot contain a file.
        ASSERT_NO_FATAL_FAILURE(writePortMap({QStringLiteral("GRFPORTA=") + path(QStringLiteral("grf.prn")),
                                              QStringLiteral("MORTA=/dev/null/impressora")}));
    }

    // The package dialog opened from the weighing screen and shown; `pacotes` works in it.
    void carregaGrf(TF_PesagemAbateDetalhe& t, const std::function<void(TF_ImpressaoEtiquetaInternaGRF&)>& pacotes)
    {
        // Queued before the click, because the dialog runs inside it. That is also why the lambda
        // may capture by reference: it has finished by the time `click()` returns.
        dialogsScript->answerScreen([&](QDialog& d) {
            // The cast is to a reference, so a different dialog turning up here throws instead of
            // being worked on as if it were this one.
            auto& dialogo = dynamic_cast<TF_ImpressaoEtiquetaInternaGRF&>(d);
            dialogo.FormShow();
            pacotes(dialogo);
            return int(QDialog::Rejected);
        });
        t.btnCarregarGRF->click();
    }

    // "&Arquivos", then "&Enviar" pressed `vezes` times in the upload dialog; its memo each time.
    QStringList envia(TF_ImpressaoEtiquetaInternaGRF& pacotes, int vezes = 1)
    {
        // Stays empty if the upload dialog never opens, so callers check the size before they read
        // an entry.
        QStringList memos;
        dialogsScript->answerScreen([&](QDialog& d) {
            auto& enviar = dynamic_cast<TF_ImpressaoEtiquetaInternaGRF_Enviar&>(d);
            for (int i = 0; i < vezes; ++i) {
                enviar.btnConfirmar->click();
                // The memo is read after each press, so the caller can tell what the first press
                // reported from what the second did.
                memos << enviar.Memo1->toPlainText();
            }
            return int(QDialog::Rejected);
        });
        pacotes.btnConfirmar->click();
        return memos;
    }

    // Walks the query by moving its own cursor and leaves it on the last record. Callers must
    // position it again before reading a field of a particular row.
    QStringList selecionados(db::Query& q, const QString& campo)
    {
        QStringList out;
        for (int i = 0; i < q.recordCount(); ++i) {
            q.moveTo(i);
            if (q.field(QStringLiteral("SELECIONADO")).asInteger() == 1)
                out << q.field(campo).asString();
        }
        return out;
    }

    QByteArray recebido()
    {
        QFile f(path(QStringLiteral("grf.prn")));
        // A missing file and an empty one give the same result, so an empty answer means that
        // nothing reached the port, whether or not it was opened.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    int registros() { return scalar(QStringLiteral("SELECT count(*) FROM vegra_pcp.arquivos_grf_impressao")).toInt(); }
};

TEST_F(GraficosEtiquetaTest, TheStationsLayoutsPackagesComeCheckedAndTheirLayoutsAreListed)
{
    TF_PesagemAbateDetalhe& t = showScreen(QStringLiteral("104"));
    // The screen's own list of its layouts' packages.
    ASSERT_TRUE(t.Q_GRF->isOpen());
    // Three links lead from the two layouts to packages (1 to 3, 41 to 8, 41 to 3), but package 3
    // must be listed once, which leaves two.
    EXPECT_EQ(t.Q_GRF->recordCount(), 2);
    carregaGrf(t, [&](TF_ImpressaoEtiquetaInternaGRF& d) {
        EXPECT_TRUE(d.btnConfirmar->isEnabled());
        // Package 5 is in the list too, but no layout uses it, so it comes unticked.
        EXPECT_EQ(selecionados(*d.Q_Grf, QStringLiteral("ID_PACOTE_GRF")), (QStringList{"3", "8"}));
        // An assertion that fails here leaves only this lambda; the dialog still closes and the
        // test goes on after `carregaGrf`.
        ASSERT_EQ(d.Q_Layout->recordCount(), 2);
        EXPECT_EQ(d.Q_Layout->valueAt(0, 0).toInt(), 1);
        EXPECT_EQ(d.Q_Layout->valueAt(1, 0).toInt(), 41);
        d.b_InverterSelecao->click();
        // Inverting swaps the ticks over the three packages: 3 and 8 lose theirs and 5 gains one.
        EXPECT_EQ(selecionados(*d.Q_Grf, QStringLiteral("ID_PACOTE_GRF")), (QStringList{"5"}));
        d.b_SelecionarTodos->click();
        EXPECT_EQ(selecionados(*d.Q_Grf, QStringLiteral("ID_PACOTE_GRF")).size(), 3);
        d.b_DesmarcarTodos->click();
        EXPECT_TRUE(selecionados(*d.Q_Grf, QStringLiteral("ID_PACOTE_GRF")).isEmpty());
        // Nothing chosen: no files.
        station::gravaPortaImpressao(QStringLiteral("GRFPORTA"));
        // A port is stored just before this, because without one the same button stops at the
        // missing port and never gets to the check for chosen packages.
        d.btnConfirmar->click();
        EXPECT_TRUE(
            dialogsScript->texts().contains(QStringLiteral("É Necessário selecionar ao menos um pacote com arquivo!")));
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(GraficosEtiquetaTest, EachChosenFileGoesToThePortOnItsOwnInOrderAndIsLogged)
{
    station::gravaPortaImpressao(QStringLiteral("GRFPORTA"));
    TF_PesagemAbateDetalhe& t = showScreen(QStringLiteral("104"));
    QStringList memos;
    carregaGrf(t, [&](TF_ImpressaoEtiquetaInternaGRF& d) {
        // The second press runs in the same dialog, where the first has already unticked what it
        // sent, so it must report that nothing is selected.
        memos = envia(d, 2);
        // Sent files are unticked and say so.
        EXPECT_TRUE(selecionados(*d.Q_GrfItem, QStringLiteral("NOME_ARQUIVO")).isEmpty());
        // `selecionados` left the cursor on the last file, so it is moved back to the first before
        // the status is read.
        d.Q_GrfItem->moveTo(0);
        EXPECT_EQ(d.Q_GrfItem->field(QStringLiteral("STATUS")).asString(), QStringLiteral("Enviado com sucesso!"));
    });
    ASSERT_EQ(memos.size(), 2);
    // Only the ticked packages count: the two files of package 3 come before the one of package 8,
    // and OUTRO.GRF of package 5 is absent.
    EXPECT_EQ(memos[0], QStringLiteral("SUCESSO: Arquivo LOGO.GRF OK!\nSUCESSO: Arquivo MARCA.GRF OK!\n"
                                       "SUCESSO: Arquivo SIF.GRF OK!"));
    // Exactly as stored, package by package, no line end added; the second press has nothing to send.
    EXPECT_EQ(recebido(), QByteArray("~DGLOGO,00004,002,FFFF~DGMARCA,00002,001,00~DGSIF,00002,001,AA"));
    EXPECT_TRUE(dialogsScript->texts().contains(QStringLiteral("Procedimento de Envio concluído!")));
    EXPECT_TRUE(dialogsScript->texts().contains(QStringLiteral("É Necessário selecionar ao menos um arquivo!")));
    // The user is compared inside the query, so the test needs no login name. Ordering by the
    // log's own id gives the rows in the order they were written.
    const db::Result r = db->exec(QStringLiteral(
        "SELECT id_arquivos_grf, descricao_pacote, nome_arquivo, usuario_impressao = session_user, estacao_trabalho, "
        "porta_impressao, data_impressao IS NOT NULL, id_arquivos_grf_impressao > 0 "
        "FROM vegra_pcp.arquivos_grf_impressao ORDER BY id_arquivos_grf_impressao"));
    ASSERT_EQ(r.rowCount(), 3);
    // The log must follow the sending order, one row per file: 31, 32, 81.
    const int ids[] = {31, 32, 81};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r.value(i, 0).toInt(), ids[i]);
        EXPECT_TRUE(r.value(i, 3).toBool());
        EXPECT_EQ(r.value(i, 4).toString(), QStringLiteral("BALANCA01"));
        EXPECT_EQ(r.value(i, 5).toString(), QStringLiteral("GRFPORTA"));
        EXPECT_TRUE(r.value(i, 6).toBool());
        EXPECT_TRUE(r.value(i, 7).toBool());
    }
    EXPECT_EQ(r.value(2, 1).toString(), QStringLiteral("Selos"));
    EXPECT_EQ(r.value(2, 2).toString(), QStringLiteral("SIF.GRF"));
}

TEST_F(GraficosEtiquetaTest, APortThatDoesNotOpenOrIsGenericFailsEveryFileAndLogsNothing)
{
    struct Caso
    {
        const char* porta;
        QString linha;
    } casos[] = {
        {"MORTA", QStringLiteral("FALHA: Acesso Negado. Arquivo SIF.GRF")},
        {"GENERIC", QStringLiteral("FALHA: Porta inválida! (GENERIC). Arquivo SIF.GRF")},
    };
    // The two ports fail in different ways: MORTA is mapped but cannot be opened, while GENERIC is
    // refused by its name. Both must leave the files in the same state.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.porta);
        // Without this, the closing message of the first port would satisfy the check made for the
        // second.
        dialogsScript->clear();
        station::gravaPortaImpressao(QString::fromLatin1(c.porta));
        TF_PesagemAbateDetalhe& t = showScreen(QStringLiteral("104"));
        QStringList memos;
        carregaGrf(t, [&](TF_ImpressaoEtiquetaInternaGRF& d) {
            memos = envia(d);
            // Failed files keep their ticks, so pressing the button again would try all three once
            // more.
            EXPECT_EQ(selecionados(*d.Q_GrfItem, QStringLiteral("NOME_ARQUIVO")).size(), 3);
            d.Q_GrfItem->moveTo(2);
            EXPECT_EQ(d.Q_GrfItem->field(QStringLiteral("STATUS")).asString(), QStringLiteral("Falhou"));
        });
        ASSERT_EQ(memos.size(), 1);
        const QStringList linhas = memos[0].split(QLatin1Char('\n'));
        // Each file has its own line even though the port fails for all of them; this also makes
        // it certain that index 2, the line for SIF.GRF, exists.
        ASSERT_EQ(linhas.size(), 3) << memos[0].toStdString();
        EXPECT_EQ(linhas[2], c.linha);
        EXPECT_TRUE(dialogsScript->texts().contains(
            QStringLiteral("Procedimento de Envio concluído com falhas, verifique e tente novamente!")));
        EXPECT_EQ(registros(), 0);
        list.reset();
    }
    EXPECT_TRUE(recebido().isEmpty());
}

TEST_F(GraficosEtiquetaTest, AFileSentWhoseLogFailsIsReportedAsSentAndNotSentAgain)
{
    // The trigger refuses the log row of file 32 only. The files before and after it are logged
    // normally, which shows whether one failed log row disturbs its neighbours.
    sql(QStringLiteral("CREATE FUNCTION vegra_pcp.recusa_log() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                       "IF NEW.id_arquivos_grf = 32 THEN RAISE EXCEPTION 'log recusado'; END IF; RETURN NEW; END $$;"
                       "CREATE TRIGGER recusa_log BEFORE INSERT ON vegra_pcp.arquivos_grf_impressao "
                       "FOR EACH ROW EXECUTE FUNCTION vegra_pcp.recusa_log()"));
    station::gravaPortaImpressao(QStringLiteral("GRFPORTA"));
    TF_PesagemAbateDetalhe& t = showScreen(QStringLiteral("104"));
    QStringList memos;
    carregaGrf(t, [&](TF_ImpressaoEtiquetaInternaGRF& d) {
        memos = envia(d);
        // MARCA.GRF is unticked as well: it did reach the printer, and a tick left on it would
        // send it a second time.
        EXPECT_TRUE(selecionados(*d.Q_GrfItem, QStringLiteral("NOME_ARQUIVO")).isEmpty());
    });
    ASSERT_EQ(memos.size(), 1);
    EXPECT_TRUE(memos[0].contains(QStringLiteral("SUCESSO: Arquivo MARCA.GRF OK!"))) << memos[0].toStdString();
    const QStringList linhas = memos[0].split(QLatin1Char('\n'));
    // Three files give four lines, because MARCA.GRF has two: its success and, right after it, the
    // failure of its log row. SIF.GRF follows as the fourth.
    ASSERT_EQ(linhas.size(), 4) << memos[0].toStdString();
    EXPECT_TRUE(linhas[2].startsWith(QStringLiteral("FALHA: Arquivo MARCA.GRF enviado, mas o registro do envio não foi "
                                                    "gravado: ")) &&
                linhas[2].contains(QStringLiteral("log recusado")))
        << memos[0].toStdString();
    EXPECT_EQ(recebido(), QByteArray("~DGLOGO,00004,002,FFFF~DGMARCA,00002,001,00~DGSIF,00002,001,AA"));
    // Files 31 and 81 are logged; the refused row for 32 neither undoes the one before it nor
    // blocks the one after it.
    EXPECT_EQ(registros(), 2);
    EXPECT_TRUE(dialogsScript->texts().contains(
        QStringLiteral("Procedimento de Envio concluído com falhas, verifique e tente novamente!")));
}

TEST_F(GraficosEtiquetaTest, ThePortIsChosenInItsDialogAndASerialPortsSettingsFileIsNoPort)
{
    const QString ini = station::arquivoPortaImpressao();
    // The reader's settings, as the serial port component writes them.
    {
        // The inner block matters: QSettings writes to disk when it is destroyed, so the file is
        // complete before the screen is opened.
        QSettings leitor(ini, QSettings::IniFormat);
        leitor.setValue(QStringLiteral("ComPortLeitor/Port"), QStringLiteral("COM3"));
        leitor.setValue(QStringLiteral("ComPortLeitor/BaudRate"), 9600);
    }
    TF_PesagemAbateDetalhe& t = showScreen(QStringLiteral("104"));
    carregaGrf(t, [&](TF_ImpressaoEtiquetaInternaGRF& d) {
        d.btnConfirmar->click();
        // The COM3 in the file belongs to the reader, so the button must still report that no port
        // has been chosen.
        EXPECT_EQ(dialogsScript->texts().value(0), QStringLiteral("A porta de impressão não foi selecionada!"));

        TF_PortaImpressao porta;
        porta.FormShow();
        EXPECT_TRUE(porta.ComboBox1->currentText().isEmpty());
        porta.b_OK->click();
        // The second message comes from the port dialog's own OK button. `value(1)` gives an empty
        // text if the message is missing, so the check fails without reading past the end of the
        // list.
        EXPECT_EQ(dialogsScript->texts().value(1), QStringLiteral("A porta de impressão não foi selecionada!"));
        porta.ComboBox1->setCurrentText(QStringLiteral("LPT2"));
        porta.b_OK->click();
    });
    EXPECT_EQ(station::lePortaImpressao(), std::optional<QString>(QStringLiteral("LPT2")));
    // The reader keeps its settings.
    QSettings leitor(ini, QSettings::IniFormat);
    // Storing the printer port must change its own line only, because the serial reader's section
    // is kept in the same file.
    EXPECT_EQ(leitor.value(QStringLiteral("ComPortLeitor/Port")).toString(), QStringLiteral("COM3"));
    // Alone in the file, the port is one line without a line end; a new dialog shows it.
    QFile::remove(ini);
    // With the file removed, this has to create it anew, so the bytes compared below come from
    // this call alone.
    station::gravaPortaImpressao(QStringLiteral("TSPRN"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("[PORTA] TSPRN"));
    TF_PortaImpressao porta;
    porta.FormShow();
    EXPECT_EQ(porta.ComboBox1->currentText(), QStringLiteral("TSPRN"));
}

} // namespace
