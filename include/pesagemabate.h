/* The carcass-weighing station as a library: the calling convention a host uses.
 *
 * A host loads libpesagemabate.so (dlopen), resolves the three entry points below and calls them,
 * on its user-interface thread, in this order:
 *
 *   1. Before DBSync, the host writes its connection parameters as rows of vegra.vegra_session
 *      through its own connection: name = "*BDE*" followed by the key (LANGUAGE, DEFAULT COMPANY,
 *      ...), c_value = the value, n_value = the order. The rows are private to that connection.
 *   2. DBSync(0, conn, 0): the station attaches to the host's open libpq connection (it never
 *      closes it), consumes the parameter rows and selects the language. With a null conn the
 *      station opens a connection of its own from the installation settings (STATION_SETTINGS,
 *      or pesagemabate.ini beside the host's executable; see src/data/installation_settings.h).
 *   3. Ex_F_PesagemAbate(0, modal): shows the slaughter-lot list. Modal: returns when the operator
 *      closes it (or at once, after a warning, when the server clock is more than 3 hours off).
 *      Modeless: returns at once; the host runs its Qt event loop.
 *   4. LibExit(): frees the station's shared objects. Call it before unloading; no other entry
 *      point may be called after it.
 *
 * The host's connection while the station holds it (from DBSync to LibExit):
 *   - The station sets the client encoding to UTF8 and DateStyle to ISO (again before each of its
 *     statements, should the host change it meanwhile). LibExit gives both back as the host last
 *     set them. It changes no role and no other setting on a host's connection; the company is
 *     the host's to set (pkg_vegra.set_empresa).
 *   - A user action of the station (storing a carcass, closing a lot) runs in a transaction of its
 *     own when the connection is idle. The host should not leave a transaction open across a call
 *     into the station.
 *   - With a connection of its own (null handle), the station also takes the role of its settings
 *     (SET ROLE) and sets the session's company from its parameters.
 *
 * The first and third arguments of DBSync and the first of Ex_F_PesagemAbate are ignored.
 * When the host has no QApplication the library creates its own on first need.
 */
#ifndef PESAGEMABATE_H
#define PESAGEMABATE_H

#include <stdbool.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct pg_conn PGconn;

typedef void (*DBSyncFn)(void* ignored1, PGconn* handle, void* ignored2);
typedef void (*Ex_F_PesagemAbateFn)(void* ignored, bool modal);
typedef void (*LibExitFn)(void);

void DBSync(void* ignored1, PGconn* handle, void* ignored2);
void Ex_F_PesagemAbate(void* ignored, bool modal);
void LibExit(void);

#ifdef __cplusplus
}
#endif

#endif
