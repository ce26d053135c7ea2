#include "module/library.h"

#include "data/data_base.h"
#include "data/database.h"
#include "data/datamodule.h"
#include "data/date_format.h"
#include "data/globals.h"
#include "data/guard.h"
#include "labels/gera_etiqueta_testeira.h"
#include "lots/tf_pesagemabate.h"
#include "module/application.h"
#include "screens/base/dialogs.h"
#include "screens/base/lookup_dialogs.h"
#include "screens/base/tf_erro.h"

#include <QApplication>
#include <QLoggingCategory>
#include <memory>

Q_LOGGING_CATEGORY(lcModule, "station.module")

namespace station {

namespace {

EstadoBiblioteca g_estado = EstadoBiblioteca::NaoPreparada;
bool g_dialogosCriados = false;
ErrorHandler g_handlerAnterior;

RelogioLocal& relogio()
{
    static RelogioLocal r = [] { return QDateTime::currentDateTime(); };
    return r;
}

// The shared dialogs need the application; the first moment it exists creates them.
void criaDialogosCompartilhados()
{
    if (g_dialogosCriados || !existingApplication())
        return;
    createLookupDialogs();
    F_Erro = new TF_Erro;
    g_dialogosCriados = true;
}

bool ativa(const char* entrada)
{
    if (g_estado == EstadoBiblioteca::Finalizada || g_estado == EstadoBiblioteca::NaoPreparada) {
        qCWarning(lcModule) << entrada << "called after LibExit or before start-up: ignored";
        return false;
    }
    return true;
}

// The two readings as plain wall-clock values, whatever time zone either carries.
qint64 relogioEmMs(const QDateTime& t)
{
    return QDateTime(t.date(), t.time(), Qt::UTC).toMSecsSinceEpoch();
}

} // namespace

EstadoBiblioteca estadoBiblioteca()
{
    return g_estado;
}

namespace {
void preparaBiblioteca(bool naCarga)
{
    if (g_estado == EstadoBiblioteca::Carregada || g_estado == EstadoBiblioteca::Conectada)
        return;
    // No grid suite to initialise: Qt's widgets need no deferred set-up.
    new TDataModule_Library; // registers itself as DataModule_Library
    setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
    g_estado = EstadoBiblioteca::Carregada;
    if (!naCarga) {
        criaDialogosCompartilhados();
    } else if (existingApplication()) {
        // While the library is being loaded the rest of its static data may not be initialised
        // yet: the dialogs wait for the host's next event-loop turn (or DBSync, if that comes first).
        QMetaObject::invokeMethod(
            DataModule_Library, [] { criaDialogosCompartilhados(); }, Qt::QueuedConnection);
    }
}
} // namespace

void PreparaBiblioteca()
{
    preparaBiblioteca(false);
}

void PreparaBibliotecaNaCarga()
{
    preparaBiblioteca(true);
}

void DBSync(PGconn* handle)
{
    if (!ativa("DBSync"))
        return;
    ensureApplication();
    criaDialogosCompartilhados();

    // From here on every error of the station's screens shows in the error dialog.
    ErrorHandler anterior = setErrorHandler([](const std::exception& e) {
        if (F_Erro)
            F_Erro->Translate(nullptr, e);
    });
    if (g_estado != EstadoBiblioteca::Conectada)
        g_handlerAnterior = std::move(anterior);

    db::Database& base = *DataModule_Library->Database1;
    base.closeDataSets();
    base.close();
    if (handle) {
        base.attach(handle);
        const QStringList parametros = LeParametrosSessaoLinhas();
        // Detach and attach again: the host's parameters replace ours wholesale.
        base.close();
        base.setParams(parametros);
        base.attach(handle);
    } else {
        DataModule_Library->abreConexaoPropria();
        // The host's rows (if it wrote any on our connection) come first, then the installation's.
        base.setParams(LeParametrosSessaoLinhas() + base.params());
    }
    g_estado = EstadoBiblioteca::Conectada;

    bool ok = false;
    int idioma = base.param(QStringLiteral("LANGUAGE")).trimmed().toInt(&ok);
    if (!ok)
        idioma = 1;
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(idioma);
    qCInfo(lcModule) << "connected; language" << DataModule_Library->siLangDispatcher_Main->activeLanguage();
}

bool relogioMuitoDiferente(const QDateTime& servidor, const QDateTime& local)
{
    constexpr qint64 kTresHoras = 3 * 60 * 60 * 1000; // 0.125 day
    const qint64 diferenca = relogioEmMs(local) - relogioEmMs(servidor);
    return diferenca > kTresHoras || diferenca < -kTresHoras;
}

RelogioLocal setRelogioLocal(RelogioLocal novo)
{
    RelogioLocal anterior = std::move(relogio());
    relogio() = novo ? std::move(novo) : [] { return QDateTime::currentDateTime(); };
    return anterior;
}

void ExibePesagemAbate(TF_PesagemAbate* lista, bool modal)
{
    std::unique_ptr<TF_PesagemAbate> dona(lista); // the modal list is freed in every case
    const QDateTime servidor = DataHoraServidor();
    const QDateTime local = relogio()();
    if (!modal) {
        // The list lives on until the operator closes it.
        lista->setAttribute(Qt::WA_DeleteOnClose);
        lista->show();
        dona.release();
        return;
    }
    if (relogioMuitoDiferente(servidor, local)) {
        dialogs::warning(QCoreApplication::translate("ExibePesagemAbate",
                                                     "Data/hora do servidor é muito diferente do computador local."));
        return;
    }
    dialogs::exec(*lista);
}

void Ex_F_PesagemAbate(bool modal)
{
    if (!ativa("Ex_F_PesagemAbate"))
        return;
    ensureApplication();
    criaDialogosCompartilhados();
    if (F_PesagemAbate) {
        // There is one lot list at a time: the open one comes to the front.
        qCInfo(lcModule) << "the lot list is already open";
        F_PesagemAbate->show();
        F_PesagemAbate->raise();
        F_PesagemAbate->activateWindow();
        return;
    }
    F_PesagemAbate = new TF_PesagemAbate;
    ExibePesagemAbate(F_PesagemAbate, modal);
}

void LibExit()
{
    if (g_estado != EstadoBiblioteca::Carregada && g_estado != EstadoBiblioteca::Conectada)
        return;
    // Background labels still waiting give up; one printing ends its label first.
    TGeraEtiquetaTesteira::encerraTodas();
    // A lot list left open (modeless) is ours too: it goes before the library does.
    delete F_PesagemAbate.data();

    freeLookupDialogs();
    TF_Erro* erro = F_Erro;
    F_Erro = nullptr;
    delete erro;
    setErrorHandler(std::move(g_handlerAnterior));
    g_handlerAnterior = nullptr;

    TDataModule_Library* modulo = DataModule_Library;
    delete modulo; // clears DataModule_Library and Data_Base; the host's connection stays open
    freeReportLookupDialog();

    // Objects of ours waiting for a deferred delete must not outlive the library's code.
    if (QCoreApplication::instance())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    releaseApplication();
    g_dialogosCriados = false;
    g_estado = EstadoBiblioteca::Finalizada;
}

} // namespace station
