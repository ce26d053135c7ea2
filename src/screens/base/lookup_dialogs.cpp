/*
 * Creates and destroys the shared lookup dialogs through their global pointers. A pointer still
 * set means the instance is kept, so creating twice makes no duplicates, and creating after a free
 * builds new ones.
 */
#include "screens/base/lookup_dialogs.h"

#include "screens/base/pesquisa_global.h"
#include "screens/base/pesquisa_global2.h"
#include "screens/base/pesquisa_global5.h"
#include "screens/base/pesquisa_global5_report.h"

namespace station {

namespace {
template <class T>
void freeInstance(QPointer<T>& instance)
{
    // The reference is cleared before the object goes.
    T* dialog = instance.data();
    // Left to itself, QPointer would clear only late in the destruction, and code run by the
    // destructor could still reach a half-destroyed dialog through the global.
    instance.clear();
    // Deleting null does nothing, so a dialog that was not created or is already gone needs no
    // check.
    delete dialog;
}
} // namespace

void createLookupDialogs()
{
    if (!F_PesquisaGlobal)
        F_PesquisaGlobal = new TF_PesquisaGlobal;
    if (!F_PesquisaGlobal2)
        F_PesquisaGlobal2 = new TF_PesquisaGlobal2;
    if (!F_PesquisaGlobal5)
        F_PesquisaGlobal5 = new TF_PesquisaGlobal5;
    if (!F_PesquisaGlobal5Report)
        F_PesquisaGlobal5Report = new TF_PesquisaGlobal5Report;
}

void freeLookupDialogs()
{
    freeInstance(F_PesquisaGlobal);
    freeInstance(F_PesquisaGlobal2);
    freeInstance(F_PesquisaGlobal5);
}

void freeReportLookupDialog()
{
    freeInstance(F_PesquisaGlobal5Report);
}

} // namespace station
