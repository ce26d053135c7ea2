#pragma once

#include <QDateTime>
#include <functional>

typedef struct pg_conn PGconn;
class TF_PesagemAbate;

// The library's life: start-up, the three entry points behind the C exports, and the shutdown.
// All of it runs on the host's user-interface thread.
namespace station {

enum class EstadoBiblioteca
{
    NaoPreparada, // before PreparaBiblioteca
    Carregada,    // start-up done
    Conectada,    // DBSync done
    Finalizada,   // LibExit done: every entry point does nothing
};

EstadoBiblioteca estadoBiblioteca();

// Start-up. It does only what needs no window system (the data module, the date format): Qt
// allows no widget before a QApplication exists, and the host may create its application only
// after loading us. The shared dialogs follow as soon as an application exists: here when there
// is one, else in DBSync. The database is not touched. After LibExit it prepares the library
// again (tests run many lives in one process).
void PreparaBiblioteca();
// The same, run by the library's load: the shared dialogs wait for the host's first event-loop turn
// or DBSync, since the rest of the library's static data may not be initialised during the load.
void PreparaBibliotecaNaCarga();

// Attaches the shared connection to the host's open connection (which stays the host's), takes
// over the host's parameter rows and selects the language. A null handle makes the station open
// its own connection from the installation settings.
void DBSync(PGconn* handle);

// Creates the lot list and shows it: modal (after the clock check) or modeless.
void Ex_F_PesagemAbate(bool modal);
void ExibePesagemAbate(TF_PesagemAbate* lista, bool modal);

// Frees the shared objects; a second call does nothing.
void LibExit();

// Whether the server's clock is more than 0.125 day (3 hours) away from the local one, in either
// direction; exactly 3 hours is still acceptable. Both are wall-clock readings.
bool relogioMuitoDiferente(const QDateTime& servidor, const QDateTime& local);

// The workstation clock the modal check compares with (tests put a fixed one); returns the old one.
using RelogioLocal = std::function<QDateTime()>;
RelogioLocal setRelogioLocal(RelogioLocal relogio);

} // namespace station
