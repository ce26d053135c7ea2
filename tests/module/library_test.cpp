/*
 * Follows the library through its life inside a host: start-up, DBSync on the host's connection or
 * on one of its own, showing the list, and LibExit. Parameters are written to vegra.vegra_session
 * before DBSync, which consumes them and sets the language. Results are read back through the
 * global objects and through the host's connection, which must survive the library. After LibExit
 * the library stays finished, and later calls must have no effect.
 */
#include "data/data_base.h"
#include "data/database.h"
#include "data/datamodule.h"
#include "data/globals.h"
#include "data/guard.h"
#include "data/query.h"
#include "labels/gera_etiqueta_testeira.h"
#include "labels/vez_porta.h"
#include "library_fixture.h"
#include "lots/tf_pesagemabate.h"
#include "screens/base/tf_erro.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

const QString kAvisoRelogio = QStringLiteral("Data/hora do servidor é muito diferente do computador local.");

// Sets environment variables for one test and puts the old values back.
class ScopedEnv
{
public:
    // Notes the old state before overwriting it. Only the pointer to the name is kept, so the name
    // has to outlive this object; string literals do.
    void set(const char* name, const QByteArray& value)
    {
        saved_.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
        qputenv(name, value);
    }
    ~ScopedEnv()
    {
        // Goes backwards so that a name set twice gets its original value back: the second entry
        // restores the first new value, then the first entry restores the original.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->wasSet)
                qputenv(it->name, it->value);
            else
                qunsetenv(it->name);
        }
    }

private:
    struct Saved
    {
        const char* name;
        QByteArray value;
        // Tells a variable that was unset from one that was set but empty, since qgetenv returns
        // an empty array for both.
        bool wasSet;
    };
    std::vector<Saved> saved_;
};

TEST(RelogioMuitoDiferente, MoreThanThreeHoursEitherWayRefuses)
{
    const QDateTime server(QDate(2024, 3, 5), QTime(10, 0));
    const struct
    {
        // Positive when the local clock is ahead. Exactly 10800 seconds is still accepted in both
        // directions, and 10801 is refused.
        qint64 localMinusServerSecs;
        bool refused;
    } cases[] = {
        {0, false},
        {3 * 3600, false},
        {-3 * 3600, false},
        {3 * 3600 + 1, true},
        {-3 * 3600 - 1, true},
        {3 * 3600 + 60, true},
        {-(3 * 3600 + 60), true},
        {-14 * 3600, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(station::relogioMuitoDiferente(server, server.addSecs(c.localMinusServerSecs)), c.refused)
            << c.localMinusServerSecs;
    // Across midnight and with different time zone labels only the wall clocks count.
    EXPECT_FALSE(station::relogioMuitoDiferente(QDateTime(QDate(2024, 3, 5), QTime(23, 30), Qt::UTC),
                                                QDateTime(QDate(2024, 3, 6), QTime(1, 30), Qt::LocalTime)));
}

TEST_F(LibraryTest, DBSyncTakesOverTheHostsParametersAndLanguage)
{
    // Written in the opposite order to their numbers: the expected list starts with USER NAME
    // because its number is 1, so the number decides and not the insertion.
    writeParameter("*BDE*LANGUAGE", "3", 2);
    writeParameter("*BDE*USER NAME", "X", 1);
    station::DBSync(host);

    EXPECT_EQ(Data_Base().handle(), host);
    // Data_Base() borrows the host's connection and must not close it.
    EXPECT_FALSE(Data_Base().ownsConnection());
    EXPECT_EQ(Data_Base().params(), (QStringList{"USER NAME=X", "LANGUAGE=3"}));
    // The rows are consumed by DBSync, so the next call does not see them again.
    EXPECT_EQ(hostValue("SELECT count(*) FROM vegra.vegra_session"), QStringLiteral("0"));
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->activeLanguage(), 3);
    ASSERT_NE(F_Erro, nullptr);

    // The screens speak English.
    station::Ex_F_PesagemAbate(false);
    ASSERT_TRUE(F_PesagemAbate);
    EXPECT_EQ(F_PesagemAbate->windowTitle(), QStringLiteral("Carcass Weighing"));
    EXPECT_EQ(F_Erro->SpeedButton1->text(), QStringLiteral("&OK"));
    EXPECT_EQ(F_Erro->Copiarinformaestcnicas1->text(), QStringLiteral("Copy technical information"));
    EXPECT_EQ(station::estadoBiblioteca(), station::EstadoBiblioteca::Conectada);
}

TEST_F(LibraryTest, MarkerIsRemovedWhereverItIs)
{
    // The marker occurs twice in this name and both are taken out, leaving DEFAULT COMPANY. As
    // there is no LANGUAGE row, the language is 1.
    writeParameter("*BDE*DEFAULT *BDE*COMPANY", "4", 1);
    station::DBSync(host);
    EXPECT_EQ(Data_Base().params(), QStringList{"DEFAULT COMPANY=4"});
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->activeLanguage(), 1);
}

TEST_F(LibraryTest, SecondDBSyncWithoutRowsLeavesNoParametersAndPortuguese)
{
    writeParameter("*BDE*LANGUAGE", "2", 1);
    station::DBSync(host);
    station::Ex_F_PesagemAbate(false);
    EXPECT_EQ(F_PesagemAbate->windowTitle(), QStringLiteral("Pesaje de la Canal"));
    // Left open on purpose, to see what the second DBSync does with it.
    db::Query open(&Data_Base());
    open.setSql("SELECT 1 AS x");
    open.open();

    // The first call emptied the parameter table, so this one finds no rows and falls back to the
    // defaults on the same connection.
    station::DBSync(host);
    EXPECT_TRUE(Data_Base().params().isEmpty());
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->activeLanguage(), 1);
    EXPECT_EQ(F_PesagemAbate->windowTitle(), QStringLiteral("Pesagem da Carcaça")); // the open list followed
    EXPECT_FALSE(open.isOpen()); // every data set of the connection was closed
    EXPECT_EQ(Data_Base().handle(), host);
}

TEST_F(LibraryTest, LanguageThatIsNotANumberIsPortuguese)
{
    writeParameter("*BDE*LANGUAGE", "inglês", 1);
    station::DBSync(host);
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->activeLanguage(), 1);
}

TEST_F(LibraryTest, ModalListOnlyWithinThreeHoursOfTheServer)
{
    station::DBSync(host);
    // Inside a transaction the server's clock stands still, so the boundary is exact.
    hostSql("BEGIN");
    const QDateTime server = DataHoraServidor();
    const struct
    {
        // Positive when the server is ahead of the local clock. The boundary of 10800 seconds
        // still shows the list; 60 seconds more, in either direction, does not.
        qint64 serverAheadSecs;
        bool shown;
    } cases[] = {
        {3 * 3600, true},
        {-3 * 3600, true},
        {3 * 3600 + 60, false},
        {-(3 * 3600 + 60), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.serverAheadSecs);
        // Each case counts its own dialogs, so those of the previous one are cleared.
        dialogs.clear();
        // Replaces the local clock with one derived from the frozen server time: for 10860 it
        // reads three hours and one minute behind. The lambda refers to locals of this test, and
        // TearDown drops it before anything else.
        station::setRelogioLocal([&] { return server.addSecs(-c.serverAheadSecs); });
        QString shownName;
        bool wasModalCall = false;
        if (c.shown)
            dialogs.answerScreen([&](QDialog& d) {
                shownName = d.objectName();
                wasModalCall = true;
                return int(QDialog::Accepted);
            });
        else
            dialogs.answer(dialogs::Button::Ok);
        station::Ex_F_PesagemAbate(true);

        ASSERT_EQ(dialogs.requests().size(), 1);
        const dialogs::Request& r = dialogs.requests().front();
        if (c.shown) {
            EXPECT_EQ(r.kind, dialogs::Kind::ModalScreen);
            EXPECT_TRUE(wasModalCall);
            EXPECT_EQ(shownName, QStringLiteral("F_PesagemAbate"));
        } else {
            EXPECT_EQ(r.kind, dialogs::Kind::Message);
            EXPECT_EQ(r.text, kAvisoRelogio);
            EXPECT_EQ(r.icon, dialogs::Icon::Warning);
            EXPECT_EQ(r.buttons, dialogs::Buttons(dialogs::Button::Ok));
        }
        EXPECT_FALSE(F_PesagemAbate); // freed in both cases
        // Nothing opened that the script had no answer for.
        EXPECT_EQ(dialogs.unexpected(), 0);
    }
    hostSql("ROLLBACK");
}

TEST_F(LibraryTest, ModelessListIgnoresTheClockAndLivesUntilClosed)
{
    station::DBSync(host);
    // Five hours off would be refused for a modal list, so opening without a message shows that
    // the check is not made here.
    station::setRelogioLocal([] { return QDateTime::currentDateTime().addSecs(5 * 3600); });
    station::Ex_F_PesagemAbate(false);
    EXPECT_TRUE(dialogs.requests().isEmpty());
    ASSERT_TRUE(F_PesagemAbate);
    EXPECT_TRUE(F_PesagemAbate->isVisible());
    EXPECT_FALSE(F_PesagemAbate->isModal());
    EXPECT_EQ(F_PesagemAbate->windowTitle(), QStringLiteral("Pesagem da Carcaça"));

    // A second call brings the same list forward.
    TF_PesagemAbate* first = F_PesagemAbate;
    station::Ex_F_PesagemAbate(false);
    // The same pointer means that no second list was created and the first was kept.
    EXPECT_EQ(F_PesagemAbate.data(), first);

    F_PesagemAbate->close();
    // Closing only schedules the deletion. No event loop runs in the test, so the deferred delete
    // is delivered by hand, after which the guarded pointer becomes null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(F_PesagemAbate);
}

TEST_F(LibraryTest, LibExitFreesEverythingAndLeavesTheHostsConnection)
{
    station::DBSync(host);
    station::Ex_F_PesagemAbate(false);
    // QPointer turns null when its object is destroyed, so these copies prove real deletion even
    // though LibExit also resets the global pointers.
    QPointer<QWidget> list = F_PesagemAbate.data();
    QPointer<QWidget> errorDialog = F_Erro;
    QPointer<QObject> dataModule = DataModule_Library;

    station::LibExit();
    EXPECT_FALSE(list);
    EXPECT_FALSE(errorDialog);
    EXPECT_FALSE(dataModule);
    EXPECT_EQ(F_Erro, nullptr);
    EXPECT_EQ(DataModule_Library, nullptr);
    EXPECT_THROW(Data_Base(), db::Error);
    // Catches a screen that survived without a global pointer to it, by the prefix of its object
    // name.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->objectName().startsWith("F_")) << w->objectName().toStdString();
    EXPECT_EQ(PQstatus(host), CONNECTION_OK);
    EXPECT_EQ(hostValue("SELECT 1"), QStringLiteral("1"));

    // Errors no longer reach a dialog; calls after LibExit do nothing.
    station::guard([] { throw db::Error("depois"); });
    station::LibExit();
    // This row acts as a probe: a DBSync that still worked would consume it, so the count of 1
    // below shows that it did nothing.
    writeParameter("*BDE*LANGUAGE", "2", 1);
    station::DBSync(host);
    station::Ex_F_PesagemAbate(false);
    EXPECT_EQ(hostValue("SELECT count(*) FROM vegra.vegra_session"), QStringLiteral("1"));
    EXPECT_FALSE(F_PesagemAbate);
    EXPECT_TRUE(dialogs.requests().isEmpty());
    EXPECT_EQ(station::estadoBiblioteca(), station::EstadoBiblioteca::Finalizada);
}

TEST_F(LibraryTest, OwnConnectionFromTheInstallationSettings)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("pesagemabate.ini");
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Database]\nRole=vegra_user\nRolePassword=NAOSERVE\nDefaultCompany=7\nLanguage=2\n");
    f.close();
    ScopedEnv env;
    // Points the library at the file just written. Both variables have to be set before DBSync,
    // and env restores them when the test body ends.
    env.set("STATION_SETTINGS", ini.toUtf8());
    env.set("STATION_DB_CONNINFO", testDb->connectionString().toUtf8());

    // Without a host connection the library opens its own, using the connection string and the
    // settings above.
    station::DBSync(nullptr);
    db::Database& base = Data_Base();
    EXPECT_TRUE(base.ownsConnection());
    EXPECT_NE(base.handle(), host);
    // current_user is the role taken from the settings, while UsuarioBanco() below is compared
    // with session_user, the login that opened the connection.
    EXPECT_EQ(base.exec("SELECT current_user::text").value(0, 0).toString(), QStringLiteral("vegra_user"));
    EXPECT_EQ(UsuarioBanco(), base.exec("SELECT session_user::text").value(0, 0).toString());
    EXPECT_EQ(EmpresaAtual(), 7);
    EXPECT_EQ(base.exec("SHOW DateStyle").value(0, 0).toString(), QStringLiteral("ISO, DMY"));
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->activeLanguage(), 2);
    // The station works as that role: its tables are reachable.
    EXPECT_EQ(ValorConfiguracao("gerar_estoque_abate"), QVariant());
}

TEST_F(LibraryTest, OwnConnectionRoleIsAnIdentifierNotSql)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("pesagemabate.ini");
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The quotes keep the semicolons inside the value, so the whole text arrives as one role name.
    f.write("[Database]\nRole=\"vegra_user; DROP TABLE vegra.config_vegra; --\"\n");
    f.close();
    ScopedEnv env;
    env.set("STATION_SETTINGS", ini.toUtf8());
    env.set("STATION_DB_CONNINFO", testDb->connectionString().toUtf8());

    try {
        // Has to throw: the text is looked up as a single name, and no role is called that.
        station::DBSync(nullptr);
        ADD_FAILURE() << "a role that does not exist was taken";
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.sqlState(), QStringLiteral("22023")) << e.message().toStdString(); // no such role
    }
    // Asked over the host's connection. If the table had been dropped, the query would fail and
    // give an empty text instead of 0.
    EXPECT_EQ(hostValue("SELECT count(*) FROM vegra.config_vegra"), QStringLiteral("0")); // still there
}

} // namespace

namespace {

// Background labels queued behind a printer that is busy (its turn held here) when the host
// unloads the library: LibExit does not wait for the printer, nothing is printed or recorded, and
// no message of theirs is shown afterwards.
TEST_F(LibraryTest, LibExitEndsTheBackgroundLabelsStillWaitingForTheirPrinter)
{
    station::DBSync(host);
    station::VezPorta ocupada(QStringLiteral("LPT9"));
    // Takes the printer's turn and keeps it until the test ends, so both labels are still waiting
    // when LibExit runs.
    ASSERT_TRUE(ocupada.aguarda(false));
    TEtiqueta etiqueta;
    etiqueta.idLayoutImpressao = 1;
    etiqueta.portaImpressora = QStringLiteral("LPT9");
    etiqueta.idCarcacaPesagem = 1;
    etiqueta.imprimeTesteira = true;
    etiqueta.qtdEtiquetas = 1;
    TGeraEtiquetaTesteira::CriarEtq(etiqueta, false);
    TGeraEtiquetaTesteira::CriarEtq(etiqueta, false);
    // Both labels are in progress before the exit; otherwise the zero after it would prove
    // nothing.
    EXPECT_EQ(TGeraEtiquetaTesteira::emAndamento(), 2);

    station::LibExit();
    EXPECT_EQ(TGeraEtiquetaTesteira::emAndamento(), 0);
    // Delivers whatever the ended labels may have left in the event queue, so that a late message
    // would appear now and fail the check below.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialogs.requests().isEmpty());
    EXPECT_EQ(hostValue("SELECT count(*) FROM vegra_pec.reimpressao_etiqueta_abate"), QStringLiteral("0"));
}

} // namespace
