// "&Carregar GRF": the label printers' graphic packages, the station's two label layouts' ones
// chosen first.
#include "data/globals.h"
#include "labels/tf_impressaoetiquetainternagrf.h"
#include "screens/base/dialogs.h"
#include "weighing/tf_pesagemabatedetalhe.h"

void TF_PesagemAbateDetalhe::btnCarregarGRFClick()
{
    TF_ImpressaoEtiquetaInternaGRF pacotes;
    ApagaClausulaIn(99);
    // An empty layout parameter counts as layout 0.
    const QVariant etiquetaAbate = parametro(QStringLiteral("id_layout_etq_abate"));
    const QVariant classificacao = parametro(QStringLiteral("layout_etiqueta_classificacao"));
    GravaClausulaIn(99, QVariant(etiquetaAbate.isNull() ? 0.0 : etiquetaAbate.toDouble()));
    GravaClausulaIn(99, QVariant(classificacao.isNull() ? 0.0 : classificacao.toDouble()));
    dialogs::exec(pacotes);
}
