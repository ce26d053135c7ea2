// station-drive: one weighing station as a plant runs it, for load runs. It loads the station
// library as the plant's host does, opens the lot list, opens the given lot's weighing in automatic
// mode and lets the station's own scale (a simulator, or a real indicator) do the weighing, until
// the station has stored the number of carcasses asked for. Messages the station shows are
// answered with their default button and printed; so is the time each stored step took.
//
//   ClientName=BALANCA01 station-drive --lot 104 --heads 50 [--library PATH] [--species BOI]
//                                      [--timeout SECONDS] [--conn CONNINFO]
//
// Output lines: "OPEN <ms>" when the weighing is open, "STEP <microseconds>" per stored step,
// "MESSAGE <text>", "REOPEN <ms>" when the weighing had closed after a failure and "Abrir Pesagem"
// is pressed again, then "DONE <stored>" or "TIMEOUT <stored>".
#include "pesagemabate.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <cstdio>
#include <dlfcn.h>
#include <libpq-fe.h>

namespace {

void linha(const QString& texto)
{
    std::printf("%s\n", texto.toUtf8().constData());
    std::fflush(stdout);
}

void capturaPassos(QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto)
{
    if (contexto.category && qstrcmp(contexto.category, "station.weighing.step") == 0) {
        // "stored in N us"
        linha(QStringLiteral("STEP ") + texto.section(QLatin1Char(' '), 2, 2));
        return;
    }
    if (tipo >= QtWarningMsg)
        std::fprintf(stderr, "%s: %s\n", contexto.category ? contexto.category : "qt", texto.toUtf8().constData());
}

QWidget* janela(const char* nome)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QLatin1String(nome))
            return w;
    return nullptr;
}

// Picks the lot's row in the list's grid (the column titled with "Lote").
bool selecionaLote(QWidget* lista, const QString& numero)
{
    auto* grade = lista->findChild<QTableView*>(QStringLiteral("DBGrid1"));
    if (!grade || !grade->model())
        return false;
    QAbstractItemModel* m = grade->model();
    for (int c = 0; c < m->columnCount(); ++c) {
        if (!m->headerData(c, Qt::Horizontal).toString().contains(QLatin1String("Lote"), Qt::CaseInsensitive))
            continue;
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->data(m->index(r, c)).toString().trimmed() == numero) {
                grade->setCurrentIndex(m->index(r, c));
                return true;
            }
    }
    return false;
}

// A message box or the error window: printed and answered with its default button.
bool respondeMensagem()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* caixa = qobject_cast<QMessageBox*>(modal)) {
        linha(QStringLiteral("MESSAGE ") + caixa->text().simplified());
        QAbstractButton* botao = caixa->defaultButton();
        if (!botao && !caixa->buttons().isEmpty())
            botao = caixa->buttons().first();
        if (botao)
            botao->click();
        else
            caixa->reject();
        return true;
    }
    if (modal && modal->objectName() == QLatin1String("F_Erro")) {
        if (auto* memo = modal->findChild<QPlainTextEdit*>())
            linha(QStringLiteral("MESSAGE ") + memo->toPlainText().simplified());
        static_cast<QDialog*>(modal)->reject();
        return true;
    }
    return false;
}

int armazenadas(PGconn* conn, const QString& lote, const QByteArray& estacao)
{
    const QByteArray l = lote.toUtf8();
    const char* valores[] = {l.constData(), estacao.constData()};
    PGresult* r =
        PQexecParams(conn,
                     "SELECT count(*) FROM vegra_pec.carcaca_pesagem c JOIN vegra_pec.lote_abate l "
                     "ON l.id_lote_abate = c.id_lote_abate WHERE l.numero_lote = $1 AND l.data = current_date "
                     "AND c.nome_terminal = $2 AND c.peso1 > 0 AND c.peso2 > 0",
                     2, nullptr, valores, nullptr, nullptr, 0);
    const int n = PQresultStatus(r) == PGRES_TUPLES_OK ? std::atoi(PQgetvalue(r, 0, 0)) : -1;
    PQclear(r);
    // The server went away (a restart, an outage): asked again on a new session next time.
    if (n < 0 && PQstatus(conn) == CONNECTION_BAD)
        PQreset(conn);
    return n;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("One weighing station, driven for load runs."));
    cli.addHelpOption();
    cli.addOption({QStringLiteral("lot"), QStringLiteral("Lot number of today to weigh."), QStringLiteral("N")});
    cli.addOption(
        {QStringLiteral("heads"), QStringLiteral("Carcasses to store."), QStringLiteral("N"), QStringLiteral("10")});
    cli.addOption({QStringLiteral("species"), QStringLiteral("Species to weigh."), QStringLiteral("NAME"),
                   QStringLiteral("BOI")});
    cli.addOption({QStringLiteral("library"), QStringLiteral("Station library."), QStringLiteral("PATH")});
    cli.addOption({QStringLiteral("conn"), QStringLiteral("libpq connection string (default: PG* variables)."),
                   QStringLiteral("CONNINFO")});
    cli.addOption({QStringLiteral("timeout"), QStringLiteral("Give up after this many seconds."), QStringLiteral("S"),
                   QStringLiteral("600")});
    cli.process(app);
    const QString lote = cli.value(QStringLiteral("lot"));
    const int cabecas = cli.value(QStringLiteral("heads")).toInt();
    const QByteArray estacao = qgetenv("ClientName");
    if (lote.isEmpty() || estacao.isEmpty()) {
        std::fprintf(stderr, "station-drive: --lot and the ClientName variable are needed\n");
        return 2;
    }

    QLoggingCategory::setFilterRules(QStringLiteral("station.weighing.step.debug=true"));
    qInstallMessageHandler(capturaPassos);

    PGconn* conn = PQconnectdb(cli.value(QStringLiteral("conn")).toUtf8().constData());
    PGconn* contagem = PQconnectdb(cli.value(QStringLiteral("conn")).toUtf8().constData());
    if (PQstatus(conn) != CONNECTION_OK || PQstatus(contagem) != CONNECTION_OK) {
        std::fprintf(stderr, "station-drive: %s", PQerrorMessage(conn));
        return 2;
    }
    PQclear(PQexec(conn, "SELECT pkg_vegra.set_empresa(1)"));

    const QString biblioteca =
        cli.isSet(QStringLiteral("library"))
            ? cli.value(QStringLiteral("library"))
            : QFileInfo(QString::fromLocal8Bit(argv[0])).absolutePath() + QStringLiteral("/libpesagemabate.so");
    void* lib = dlopen(biblioteca.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        std::fprintf(stderr, "station-drive: %s\n", dlerror());
        return 2;
    }
    auto dbSync = reinterpret_cast<DBSyncFn>(dlsym(lib, "DBSync"));
    auto mostra = reinterpret_cast<Ex_F_PesagemAbateFn>(dlsym(lib, "Ex_F_PesagemAbate"));
    auto sai = reinterpret_cast<LibExitFn>(dlsym(lib, "LibExit"));
    if (!dbSync || !mostra || !sai)
        return 2;

    enum class Fase
    {
        Lista,
        Detalhe,
        Pesando,
        Fim
    } fase = Fase::Lista;
    int feitas = 0;
    bool esgotado = false;
    QElapsedTimer relogio;
    relogio.start();
    const qint64 limiteMs = cli.value(QStringLiteral("timeout")).toLongLong() * 1000;
    QTimer passo;
    QObject::connect(&passo, &QTimer::timeout, [&] {
        if (respondeMensagem())
            return;
        // A window manager gives the activation back to the screen when a message closes; the
        // offscreen platform does not. Where the focus then is stays the station's business.
        if (!QApplication::activeWindow())
            if (QWidget* t = janela("F_PesagemAbateDetalhe"))
                QApplication::setActiveWindow(t);
        switch (fase) {
        case Fase::Lista:
            if (QWidget* lista = janela("F_PesagemAbate"); lista && selecionaLote(lista, lote)) {
                fase = Fase::Detalhe;
                if (auto* b = lista->findChild<QAbstractButton*>(QStringLiteral("b_detalhe")))
                    QTimer::singleShot(0, b, &QAbstractButton::click);
            }
            break;
        case Fase::Detalhe:
            // The operator's part: the species, automatic mode, "open the weighing", the first
            // weight edit focused; again until the weighing is open (its button goes grey).
            if (QWidget* t = janela("F_PesagemAbateDetalhe")) {
                auto* abre = t->findChild<QAbstractButton*>(QStringLiteral("SpeedButton1"));
                if (abre && !abre->isEnabled()) {
                    linha(QStringLiteral("OPEN %1 ms").arg(relogio.elapsed()));
                    fase = Fase::Pesando;
                    break;
                }
                auto* especie = t->findChild<QComboBox*>(QStringLiteral("DBLookupComboBox1"));
                const int i = especie ? especie->findText(cli.value(QStringLiteral("species"))) : -1;
                if (i < 0)
                    break; // the lists are still loading
                especie->setCurrentIndex(i);
                if (auto* automatico = t->findChild<QCheckBox*>(QStringLiteral("CheckBox2")))
                    automatico->setChecked(true);
                QApplication::setActiveWindow(t);
                if (abre)
                    abre->click();
                // Into the first-weight edit, unless the station put the focus in a weight edit
                // itself (a half-weighed carcass resumed at its second weight).
                auto* peso1 = t->findChild<QLineEdit*>(QStringLiteral("DBEdit2"));
                auto* peso2 = t->findChild<QLineEdit*>(QStringLiteral("DBEdit4"));
                QWidget* foco = QApplication::focusWidget();
                if (peso1 && foco != peso1 && foco != peso2)
                    peso1->setFocus(Qt::OtherFocusReason);
            }
            break;
        case Fase::Pesando:
            if (qEnvironmentVariableIsSet("STATION_DRIVE_FOCUS")) {
                static QString anterior;
                QWidget* f = QApplication::focusWidget();
                const QString agora =
                    (f ? f->objectName() : QStringLiteral("-")) + QLatin1Char('/') +
                    (QApplication::activeWindow() ? QApplication::activeWindow()->objectName() : QStringLiteral("-"));
                QStringList visiveis;
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->isVisible())
                        visiveis << w->objectName() + QLatin1Char(':') + QLatin1String(w->metaObject()->className());
                if (agora != anterior)
                    linha(QStringLiteral("FOCUS ") + agora + QLatin1Char(' ') + visiveis.join(QLatin1Char(',')));
                anterior = agora;
            }
            {
                const int agora = armazenadas(contagem, lote, estacao);
                if (agora >= 0)
                    feitas = agora;
                // The weighing closed after a failure: the operator opens it again, once the
                // server answers (pressing while it is down only brings the message back).
                QWidget* t = janela("F_PesagemAbateDetalhe");
                auto* abre = t ? t->findChild<QAbstractButton*>(QStringLiteral("SpeedButton1")) : nullptr;
                if (abre && abre->isEnabled() && agora >= 0) {
                    linha(QStringLiteral("REOPEN %1 ms").arg(relogio.elapsed()));
                    fase = Fase::Detalhe;
                    break;
                }
            }
            esgotado = relogio.elapsed() > limiteMs;
            if (feitas >= cabecas || esgotado) {
                fase = Fase::Fim;
                if (QWidget* t = janela("F_PesagemAbateDetalhe"))
                    t->close();
            }
            break;
        case Fase::Fim:
            if (QWidget* lista = janela("F_PesagemAbate"))
                lista->close();
            else
                app.quit();
            break;
        }
    });
    passo.start(100);

    dbSync(nullptr, conn, nullptr);
    mostra(nullptr, false);
    app.exec();
    sai();
    linha(QStringLiteral("%1 %2").arg(esgotado ? QStringLiteral("TIMEOUT") : QStringLiteral("DONE")).arg(feitas));
    PQfinish(contagem);
    PQfinish(conn);
    // The library stays loaded to the end, as a host that exits does.
    return esgotado ? 1 : 0;
}
