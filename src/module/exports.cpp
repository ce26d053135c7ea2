// The library's C entry points. No C++ exception may reach the host: a failure ends the call and
// is reported like any other error of the station (the error dialog once DBSync installed it).
#include "data/guard.h"
#include "module/library.h"
#include "pesagemabate.h"

#include <cstdio>

#define STATION_EXPORT __attribute__((visibility("default")))

namespace {

template <typename Body>
void entrada(const char* nome, Body body)
{
    try {
        station::guard(body);
    } catch (...) {
        // guard reports everything; this only keeps the C boundary closed should reporting fail.
        std::fprintf(stderr, "pesagemabate: %s failed\n", nome);
    }
}

// Start-up at load.
struct Carga
{
    Carga()
    {
        entrada("PreparaBiblioteca", [] { station::PreparaBibliotecaNaCarga(); });
    }
};
const Carga g_carga;

} // namespace

extern "C" {

STATION_EXPORT void DBSync(void*, PGconn* handle, void*)
{
    entrada("DBSync", [handle] { station::DBSync(handle); });
}

STATION_EXPORT void Ex_F_PesagemAbate(void*, bool modal)
{
    entrada("Ex_F_PesagemAbate", [modal] { station::Ex_F_PesagemAbate(modal); });
}

STATION_EXPORT void LibExit(void)
{
    entrada("LibExit", [] { station::LibExit(); });
}
}
