#include "pesagemabate.h"

#define STATION_EXPORT __attribute__((visibility("default")))

extern "C" {

STATION_EXPORT void DBSync(void*, PGconn*, void*) {}

STATION_EXPORT void Ex_F_PesagemAbate(void*, bool) {}

STATION_EXPORT void LibExit(void) {}
}
