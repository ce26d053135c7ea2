#include "data/guard.h"

#include "data/aviso_conexao.h"
#include "data/errors.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTimer>

Q_LOGGING_CATEGORY(lcGuard, "station.error")

namespace station {

namespace {
ErrorHandler& handler()
{
    static ErrorHandler h;
    return h;
}
int& depth()
{
    static int d = 0;
    return d;
}
bool& perdaAvisada()
{
    static bool avisada = false;
    return avisada;
}
} // namespace

void marcaConexaoPerdidaAvisada()
{
    if (perdaAvisada())
        return;
    perdaAvisada() = true;
    // Cleared when the event loop runs again: the operator's next action is told afresh.
    if (QCoreApplication::instance())
        QTimer::singleShot(0, QCoreApplication::instance(), [] { perdaAvisada() = false; });
}

bool conexaoPerdidaJaAvisada()
{
    return perdaAvisada();
}

ErrorHandler setErrorHandler(ErrorHandler h)
{
    ErrorHandler previous = std::move(handler());
    handler() = std::move(h);
    return previous;
}

void reportError(const std::exception& error)
{
    if (dynamic_cast<const db::SilentAbort*>(&error))
        return;
    const bool perda = db::isConnectionLoss(error);
    if (perda && conexaoPerdidaJaAvisada()) {
        qCWarning(lcGuard).noquote() << "lost connection, already told:" << QString::fromUtf8(error.what());
        return;
    }
    // An error raised while the handler itself shows one must not open a second dialog.
    if (!handler() || depth() > 0) {
        qCWarning(lcGuard).noquote() << QString::fromUtf8(error.what());
        return;
    }
    ++depth();
    try {
        handler()(error);
    } catch (const std::exception& e) {
        qCWarning(lcGuard).noquote() << "error while reporting an error:" << QString::fromUtf8(e.what())
                                     << "original:" << QString::fromUtf8(error.what());
    } catch (...) {
        qCWarning(lcGuard).noquote() << "unknown error while reporting:" << QString::fromUtf8(error.what());
    }
    --depth();
    // Marked once told: a dialog's own event loop must not clear it before it is even shown.
    if (perda)
        marcaConexaoPerdidaAvisada();
}

bool guard(const std::function<void()>& body)
{
    try {
        body();
        return true;
    } catch (const db::SilentAbort&) {
        return false;
    } catch (const std::exception& e) {
        reportError(e);
        return false;
    } catch (...) {
        reportError(db::Error(QCoreApplication::translate("db", "Erro desconhecido.")));
        return false;
    }
}

} // namespace station
