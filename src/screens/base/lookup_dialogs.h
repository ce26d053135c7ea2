#pragma once

// The four lookup dialogs live from start-up to library exit, one instance each, reused by every
// call (F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5, F_PesquisaGlobal5Report).
namespace station {

// Creates the instances that do not exist yet; needs the application object.
void createLookupDialogs();
// Frees TF_PesquisaGlobal, TF_PesquisaGlobal2 and TF_PesquisaGlobal5, in that order.
void freeLookupDialogs();
// The report lookup stays until the application object goes; whoever ends it calls this first.
void freeReportLookupDialog();

} // namespace station
