/* A host without a Qt application of its own: the station has to create one when it needs it and
 * free it at LibExit. Usage: module_bare_host LIBRARY CONNINFO. Prints "ok" and exits 0 when every
 * step worked; any other exit status names the step that failed. */
#include "pesagemabate.h"

#include <dlfcn.h>
#include <libpq-fe.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int rows_left(PGconn* conn)
{
    PGresult* r = PQexec(conn, "SELECT count(*) FROM vegra.vegra_session");
    int n = PQresultStatus(r) == PGRES_TUPLES_OK ? atoi(PQgetvalue(r, 0, 0)) : -1;
    PQclear(r);
    return n;
}

int main(int argc, char** argv)
{
    if (argc != 3)
        return 64;
    PGconn* conn = PQconnectdb(argv[2]);
    if (PQstatus(conn) != CONNECTION_OK) {
        fprintf(stderr, "bare_host: %s", PQerrorMessage(conn));
        return 2;
    }
    PGresult* r =
        PQexec(conn, "INSERT INTO vegra.vegra_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '2', 1)");
    if (PQresultStatus(r) != PGRES_COMMAND_OK)
        return 3;
    PQclear(r);

    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        fprintf(stderr, "bare_host: %s\n", dlerror());
        return 4;
    }
    DBSyncFn dbSync = (DBSyncFn)dlsym(library, "DBSync");
    Ex_F_PesagemAbateFn show = (Ex_F_PesagemAbateFn)dlsym(library, "Ex_F_PesagemAbate");
    LibExitFn libExit = (LibExitFn)dlsym(library, "LibExit");
    if (!dbSync || !show || !libExit)
        return 5;

    dbSync(NULL, conn, NULL);
    if (rows_left(conn) != 0)
        return 6;
    show(NULL, false); /* modeless: shown, returns at once */
    libExit();
    libExit();         /* harmless */
    show(NULL, false); /* after LibExit: does nothing */
    dlclose(library);

    /* The host's connection is still the host's, and open. */
    if (rows_left(conn) != 0 || PQstatus(conn) != CONNECTION_OK)
        return 7;
    PQfinish(conn);
    puts("ok");
    return 0;
}
