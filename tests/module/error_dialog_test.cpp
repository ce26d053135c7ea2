/*
 * Exercises what happens after an operation of the station fails, from the exception to the text
 * the operator sees. A test builds or provokes an error, scripts the answer to the coming dialog,
 * and hands the error to F_Erro->Translate or station::guard. The scripted answer runs while the
 * dialog is open and copies its contents into variables that are checked afterwards. Errors that
 * mention CTB_ONLINE take another path: they open the list of accounting inconsistencies, whose
 * screen and printed report are covered here too. The report layout is also tested alone, without
 * a database.
 */
#include "data/data_base.h"
#include "data/database.h"
#include "data/guard.h"
#include "data/query.h"
#include "library_fixture.h"
#include "screens/base/relatorio_inconsistencias.h"
#include "screens/base/tf_erro.h"
#include "screens/base/tf_processarcontabilizacaoinconsistencia.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

namespace {

// Adds a connected library and a table with one row to the base fixture, so that a genuine server
// error can be produced on demand.
class ErrorDialogTest : public LibraryTest
{
protected:
    // The order matters: the base class opens the host connection and starts the library, then
    // DBSync makes Data_Base() work on that same connection. From then on hostSql and Data_Base()
    // share one session, including its transaction state.
    void SetUp() override
    {
        LibraryTest::SetUp();
        station::DBSync(host);
        hostSql("CREATE TABLE pai (id integer PRIMARY KEY); INSERT INTO pai VALUES (1)");
    }

    // Expects the error dialog next and records what it showed.
    void expectErrorDialog()
    {
        // Must be scripted before the call that fails, because the answer is consumed when the
        // dialog opens. Returning Accepted stands for the operator closing it.
        dialogs.answerScreen([this](QDialog& d) {
            shownDialog = d.objectName();
            shownText = F_Erro->Memo1->toPlainText();
            return int(QDialog::Accepted);
        });
    }

    // The fixture already stored id 1, so inserting it again breaks the primary key and yields a
    // real server error. The exception is returned by value so that tests can pass it on outside
    // the catch block. An insert that succeeds ends the test with a runtime_error.
    db::DatabaseError duplicateKey()
    {
        try {
            Data_Base().exec("INSERT INTO pai VALUES (1)");
        } catch (const db::DatabaseError& e) {
            return e;
        }
        throw std::runtime_error("no error");
    }

    // The company is fixed at 1 and the description is 300 characters long, above the 250 that the
    // list is expected to show. The arguments are placed between quotes as they are, so they must
    // not contain a quote themselves.
    void addPendingInconsistency(const char* date, const char* key, const char* kind)
    {
        hostSql(QStringLiteral("INSERT INTO vegra_fis.inconsistencia_contabil_pendente"
                               " (empresa, data, chave, especie, documento, descricao_erro)"
                               " VALUES (1, '%1', '%2', '%3', 'DOC', repeat('x', 300))")
                    .arg(date, key, kind));
    }

    // Filled by the scripted answer and still empty if no dialog was opened.
    QString shownDialog;
    QString shownText;
};

TEST_F(ErrorDialogTest, ShowsTheDatabasesWordingAndKeepsTheTechnicalText)
{
    const db::DatabaseError error = duplicateKey();
    expectErrorDialog();
    F_Erro->Translate(nullptr, error);
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(shownDialog, QStringLiteral("F_Erro"));
    EXPECT_EQ(shownText, QStringLiteral("Registro duplicado: já existe um registro com ID = 1."));
    // The two texts live side by side: the memo holds the friendly wording, while
    // mensagemTecnica() keeps the server's message with its SQLSTATE, 23505 for a unique
    // violation.
    EXPECT_EQ(F_Erro->mensagemTecnica(), error.message());
    EXPECT_TRUE(F_Erro->mensagemTecnica().startsWith("ERROR:  23505: "));
}

TEST_F(ErrorDialogTest, EveryGuardedHandlerEndsInTheDialogButASilentAbort)
{
    expectErrorDialog();
    EXPECT_FALSE(station::guard([] { throw db::Error("Balança não respondeu."); }));
    EXPECT_EQ(shownDialog, QStringLiteral("F_Erro"));
    EXPECT_EQ(shownText, QStringLiteral("Balança não respondeu."));

    // Forgets the first dialog, so that the final check sees only what the silent aborts caused.
    dialogs.clear();
    EXPECT_FALSE(station::guard([] { throw db::SilentAbort(); }));
    // The abort is also given to Translate directly, which shows that the silence does not depend
    // on guard.
    F_Erro->Translate(nullptr, db::SilentAbort());
    EXPECT_TRUE(dialogs.requests().isEmpty());
}

TEST_F(ErrorDialogTest, FailedTransactionShowsTheRawMessage)
{
    // PostgreSQL refuses further statements in a transaction once one of them has failed, so no
    // wording can be fetched from the database here and the raw message must do. The BEGIN reaches
    // Data_Base() because both use the same connection.
    hostSql("BEGIN");
    const db::DatabaseError error = duplicateKey();
    ASSERT_EQ(Data_Base().transactionStatus(), db::TransactionStatus::Failed);
    expectErrorDialog();
    F_Erro->Translate(nullptr, error);
    EXPECT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(shownText, error.message());
    EXPECT_EQ(Data_Base().transactionStatus(), db::TransactionStatus::Failed); // nothing more was tried
    // Ends the failed transaction, which Translate must leave for its owner to roll back.
    hostSql("ROLLBACK");
}

TEST_F(ErrorDialogTest, MissingWordingFunctionShowsTheRawMessageOnce)
{
    // Without the function, the attempt to translate fails as well. That second error must neither
    // open a dialog of its own nor replace the first message.
    hostSql("DROP FUNCTION pkg_erro.mensagem_erro(text)");
    expectErrorDialog();
    F_Erro->Translate(nullptr, db::Error("Lote não encontrado."));
    EXPECT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(shownText, QStringLiteral("Lote não encontrado."));
}

TEST_F(ErrorDialogTest, CopiesTheTechnicalInformationAndCloses)
{
    expectErrorDialog();
    F_Erro->Translate(nullptr, duplicateKey());
    // Triggers the menu action directly, as the scripted dialog has already been answered. The
    // copied text joins the displayed message and the technical one under their headings.
    F_Erro->Copiarinformaestcnicas1->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("****** Mensagem Exibida ******\nRegistro duplicado: já existe um registro com ID = 1.\n\n"
                             "****** Mensagem Técnica ******\n") +
                  F_Erro->mensagemTecnica());

    EXPECT_EQ(F_Erro->SpeedButton1->text(), QStringLiteral("&OK"));
    EXPECT_EQ(F_Erro->Copiarinformaestcnicas1->text(), QStringLiteral("Copiar informações técnicas"));
    EXPECT_EQ(F_Erro->Fechar1->text(), QStringLiteral("Fechar"));
    EXPECT_EQ(F_Erro->Fechar1->shortcut(), QKeySequence(Qt::Key_Return));
    EXPECT_EQ(F_Erro->size(), QSize(479, 208));
    // Shown again so that the visibility check means something: on a hidden dialog it would pass
    // even if Fechar1 did nothing.
    F_Erro->show();
    F_Erro->Fechar1->trigger();
    EXPECT_FALSE(F_Erro->isVisible());
    EXPECT_EQ(F_Erro->result(), int(QDialog::Accepted));
}

TEST_F(ErrorDialogTest, AccountingFailureListsTheInconsistenciesNotTheError)
{
    // The later date goes in first, so finding NF 1 in the top row proves sorting and not
    // insertion order.
    addPendingInconsistency("2024-03-06", "NF 2", "NF");
    addPendingInconsistency("2024-03-05", "NF 1", "NF");
    // A value no model returns, so the row check fails if the scripted answer never runs.
    int rows = -1;
    QString total, title, firstKey, description;
    dialogs.answerScreen([&](QDialog& d) {
        // Casting to a reference throws std::bad_cast when some other dialog opens, so the wrong
        // screen cannot pass unnoticed.
        auto& tela = dynamic_cast<TF_ProcessarContabilizacaoInconsistencia&>(d);
        title = tela.windowTitle();
        // The grid has to be read inside the answer, because both inconsistency tables are empty
        // again by the time Translate returns.
        rows = tela.Grid->model()->rowCount();
        total = tela.Label_Total->text();
        firstKey = tela.Grid->model()->index(0, 2).data().toString();
        description = tela.Grid->model()->index(0, 5).data().toString();
        return int(QDialog::Accepted);
    });
    F_Erro->Translate(nullptr, db::Error("ERROR:  P0001: Falha na contabilização CTB_ONLINE do documento"));

    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(title, QStringLiteral("Inconsistências Contábeis"));
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(total, QStringLiteral("Total:2"));
    EXPECT_EQ(firstKey, QStringLiteral("NF 1")); // ordered by date
    // The stored text has 300 characters and the list shows 250 of them.
    EXPECT_EQ(description.size(), 250);
    EXPECT_TRUE(F_Erro->Memo1->toPlainText().isEmpty()); // the error dialog stayed out of it
    EXPECT_EQ(hostValue("SELECT count(*) FROM vegra_fis.inconsistencia_contabilizacao"), QStringLiteral("0"));
    EXPECT_EQ(hostValue("SELECT count(*) FROM vegra_fis.inconsistencia_contabil_pendente"), QStringLiteral("0"));
}

TEST_F(ErrorDialogTest, AccountingFailureWithoutInconsistenciesShowsNothing)
{
    // The text alone selects the accounting path. With no pending rows there is nothing to list,
    // and the error dialog is not used as a substitute.
    F_Erro->Translate(nullptr, db::Error("CTB_ONLINE"));
    EXPECT_TRUE(dialogs.requests().isEmpty());
}

TEST_F(ErrorDialogTest, AccountingScreenFailingStillClearsTheList)
{
    addPendingInconsistency("2024-03-05", "NF 1", "NF");
    // Answers are used in the order they were scripted: the first makes the accounting screen
    // throw, the second serves the error dialog that follows.
    dialogs.answerScreen([](QDialog&) -> int { throw db::Error("tela falhou"); });
    expectErrorDialog();
    const QString message = QStringLiteral("ERROR:  P0001: CTB_ONLINE: conta 3.1 sem contrapartida");
    F_Erro->Translate(nullptr, db::Error(message));

    EXPECT_EQ(hostValue("SELECT count(*) FROM vegra_fis.inconsistencia_contabilizacao"), QStringLiteral("0"));
    EXPECT_EQ(hostValue("SELECT count(*) FROM vegra_fis.inconsistencia_contabil_pendente"), QStringLiteral("0"));
    // The operator is still told that the action failed.
    ASSERT_EQ(dialogs.requests().size(), 2);
    EXPECT_EQ(shownDialog, QStringLiteral("F_Erro"));
    // The operator reads the original failure, while the failure of the screen itself is found
    // only in the technical text.
    EXPECT_EQ(shownText, message);
    EXPECT_TRUE(F_Erro->mensagemTecnica().contains("tela falhou"));
}

TEST_F(ErrorDialogTest, InconsistencyListPrintsAsAPageReport)
{
    hostSql("INSERT INTO vegra_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Frigorífico Modelo')");
    // Selects company 1, the one the pending row is stored under.
    hostSql("SELECT pkg_vegra.set_empresa(1)");
    addPendingInconsistency("2024-03-05", "NF 1", "NF");
    // Translate takes no part in this test, so the test makes this call itself before opening the
    // list.
    hostSql("SELECT pkg_inconsistencia_contabil.grava_inconsistencia()");
    TF_ProcessarContabilizacaoInconsistencia tela;
    tela.abreLista();
    EXPECT_EQ(tela.B_Imprime->text(), QStringLiteral("&Imprime"));

    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("inconsistencias.pdf"));
    // The printer writes to a PDF file, so no physical device is needed.
    tela.imprime(printer);
    QFile pdf(dir.filePath("inconsistencias.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
    EXPECT_GT(pdf.size(), 1000);

    // The print button opens the preview, through the dialogs service.
    QString preview;
    dialogs.answerScreen([&](QDialog& d) {
        preview = QString::fromLatin1(d.metaObject()->className());
        return 0;
    });
    tela.B_Imprime->click();
    EXPECT_EQ(preview, QStringLiteral("QPrintPreviewDialog"));
}

// Needs neither the library nor a database: the layout is computed from plain rows and a paint
// device, and the resulting items are inspected before they are painted.
TEST(RelatorioInconsistencias, HeadingOnEveryPageAndTheTotalAtTheEnd)
{
    QTemporaryDir dir;
    QPdfWriter device(dir.filePath("r.pdf"));
    device.setResolution(300);
    std::vector<relatorio::Inconsistencia> linhas;
    // Rows 0, 10, 20 and so on up to 110, twelve in all, get an unbroken description of 250
    // letters; the others get a short one. This mixes tall and normal rows across the page breaks.
    for (int i = 0; i < 120; ++i)
        linhas.push_back({"1", QDate(2024, 3, 5), QStringLiteral("NF %1").arg(i), "NF", "123",
                          i % 10 == 0 ? QString(250, QLatin1Char('w')) : QStringLiteral("Conta sem contrapartida")});
    const relatorio::Cabecalho cabecalho{"Relação Inconsistências Contabilização", "FRIGORÍFICO MODELO",
                                         "05/03/2024 a 05/03/2024"};
    const auto itens = relatorio::montaInconsistencias(cabecalho, linhas, device);
    const int pages = relatorio::paginas(itens);
    // With a single page, the checks on repeated headings would prove nothing.
    ASSERT_GT(pages, 1);

    // Compares whole texts, so counting NF 1 does not also pick up NF 10 or NF 100.
    const auto count = [&](const QString& text) {
        return std::count_if(itens.begin(), itens.end(), [&](const relatorio::Item& i) { return i.texto == text; });
    };
    EXPECT_EQ(count(cabecalho.titulo), pages);
    EXPECT_EQ(count(cabecalho.empresa), pages);
    EXPECT_EQ(count("Período: 05/03/2024 a 05/03/2024"), pages);
    EXPECT_EQ(count("Total: 120"), 1);
    // Exactly one occurrence of each key shows that a page break neither drops nor repeats a row.
    for (int i = 0; i < 120; ++i)
        EXPECT_EQ(count(QStringLiteral("NF %1").arg(i)), 1);
    for (const relatorio::Item& i : itens) {
        EXPECT_GE(i.area.top(), 10.0);
        EXPECT_LE(i.area.bottom(), 297.0 - 4.0) << i.texto.toStdString();
    }
    // A long description wraps into a taller row instead of being cut.
    const auto longRow =
        std::find_if(itens.begin(), itens.end(), [](const relatorio::Item& i) { return i.texto.size() == 250; });
    ASSERT_NE(longRow, itens.end());
    EXPECT_TRUE(longRow->quebraLinha);
    EXPECT_GT(longRow->area.height(), 5.0);

    // There is no check after this; painting the items only has to run through without an
    // exception.
    relatorio::pinta(device, itens);
}

} // namespace
