/*
 * Turns plant parameters, station settings and a carcass number into label jobs for the weighing
 * screen. Weighing labels follow one path: a request is built from the carcass and half, then
 * either printed or rendered as ZPL for the preview. Final-classification labels follow another:
 * the carcass's badge is looked up, the two printers are configured and the badge is handed to the
 * printing object. That object is shared by both paths and keeps its configuration between calls.
 */
#include "weighing/etiquetas_pesagem.h"

#include "data/data_base.h"
#include "data/database.h"
#include "data/query.h"
#include "labels/etiqueta_zpl.h"
#include "labels/imprime_etq_class.h"
#include "labels/tf_visualizaetiqueta.h"
#include "screens/base/dialogs.h"
#include "weighing/core/regras_pesagem.h"
#include "weighing/core/registro_queries.h"
#include "weighing/tf_pesagemabatedetalhe.h"

#include <QComboBox>
#include <QCoreApplication>

EtiquetasPesagem::EtiquetasPesagem(TF_PesagemAbateDetalhe& tela)
    : tela_(tela), vImpressaoEtq_(std::make_unique<TImprimeEtqClass>(QStringLiteral("Data_Base")))
{
}

// Defined here because the header only forward-declares TImprimeEtqClass, and unique_ptr needs the
// complete type to delete it.
EtiquetasPesagem::~EtiquetasPesagem() = default;

bool EtiquetasPesagem::naPesagem()
{
    // Must come before the parameters are read below, or the decision would use the values loaded
    // earlier.
    tela_.recarregaParametros();
    return regras::etiquetaNaPesagem(tela_.parametroInteiro(QStringLiteral("etq_abate_sem_rastreabilidade")),
                                     tela_.parametroInteiro(QStringLiteral("local_imp_etq_rastreabilidade")),
                                     tela_.parametroInteiro(QStringLiteral("modo_classificacao_final")),
                                     tela_.parametroInteiro(QStringLiteral("utiliza_etiquetas_simultaneas")),
                                     tela_.gerando_Estorno);
}

// Unlike naPesagem, this works on the parameters already loaded and does not read them again.
bool EtiquetasPesagem::rastreadaSimultanea() const
{
    return regras::etiquetaRastreadaSimultanea(tela_.parametroInteiro(QStringLiteral("local_imp_etq_rastreabilidade")),
                                               tela_.parametroInteiro(QStringLiteral("modo_classificacao_final")),
                                               tela_.parametroInteiro(QStringLiteral("utiliza_etiquetas_simultaneas")));
}

// Does nothing unless simultaneous printing applies. The ports come from the combos' current text,
// so a printer changed on screen counts from the next call.
void EtiquetasPesagem::configuraSimultanea()
{
    if (!rastreadaSimultanea())
        return;
    TImprimeEtqClass& v = *vImpressaoEtq_;
    const QVariant layout = tela_.parametro(QStringLiteral("layout_etiqueta_classificacao"));
    v.IDLayout = layout.toDouble();
    v.DataAbate = tela_.dataAbate();
    v.Configuracoes[0].Porta = tela_.CbImpressora1->currentText();
    v.Configuracoes[1].Porta = tela_.CbImpressora2->currentText();
    if (const std::optional<QString> recusa = regras::recusaImpressaoSimultanea(
            tela_.parametroPeriferico.portaImpressora1, tela_.parametroPeriferico.portaImpressora2, layout,
            tela_.parametroInteiro(QStringLiteral("layout_ativo")), tela_.nomeEstacao())) {
        // The piece lists keep the last good configuration.
        dialogs::warning(*recusa);
        return;
    }
    // Reached only after the check passed, so simultaneous printing is not switched on by a
    // refused configuration.
    v.ImpressaoSimultanea = true;
    // Entry 0 pairs the first printer combo with the p1 parameters and entry 1 the second combo
    // with p2; swapping them would send pieces to the wrong printer.
    v.Configuracoes[0].Pecas = listaPecas(tela_.parametro(QStringLiteral("imprimir_p1_traseiro")),
                                          tela_.parametro(QStringLiteral("imprimir_p1_ponta_agulha")),
                                          tela_.parametro(QStringLiteral("imprimir_p1_dianteiro")));
    v.Configuracoes[1].Pecas = listaPecas(tela_.parametro(QStringLiteral("imprimir_p2_traseiro")),
                                          tela_.parametro(QStringLiteral("imprimir_p2_ponta_agulha")),
                                          tela_.parametro(QStringLiteral("imprimir_p2_dianteiro")));
}

// Printing and preview both build their request here, so a change to the layout or fields reaches
// both.
TEtiqueta EtiquetasPesagem::requisicaoPesagem(double idCarcaca, int banda) const
{
    TEtiqueta etiqueta;
    etiqueta.numeroCaixa = QStringLiteral("ISENTO");
    etiqueta.dataAbate = tela_.dataAbate();
    etiqueta.idLayoutImpressao = tela_.parametro(QStringLiteral("id_layout_etq_abate")).toDouble();
    etiqueta.idLayoutImpressaoSecundaria = 0;
    etiqueta.portaImpressora = tela_.parametro(QStringLiteral("porta_impressao_etq_abate")).toString();
    etiqueta.dataBaseName = QStringLiteral("Data_Base");
    // The number arrives as a double and is cut to an integer, which is exact for whole numbers up
    // to 2^53.
    etiqueta.idCarcacaPesagem = qlonglong(idCarcaca);
    etiqueta.banda = banda;
    etiqueta.imprimeTesteira = true;
    etiqueta.qtdEtiquetas = 1;
    return etiqueta;
}

void EtiquetasPesagem::imprimePesagem(double idCarcaca, int banda)
{
    vImpressaoEtq_->imprimirEtiqueta(requisicaoPesagem(idCarcaca, banda));
}

void EtiquetasPesagem::visualiza(double idCarcaca, int banda)
{
    // A zero or negative number means there is no stored carcass to draw, so the operator is told
    // and no window opens.
    if (idCarcaca <= 0) {
        dialogs::information(QCoreApplication::translate("TF_PesagemAbateDetalhe",
                                                         "Nenhuma carcaça pesada para visualizar a etiqueta."));
        return;
    }
    const QStringList zpl = MontaEtiquetasRequisicao(requisicaoPesagem(idCarcaca, banda));
    const QString resolucao = resolucaoEstacao();
    // Code "2" gives 300 dpi and "3" gives 600; every other value, an empty one included, falls
    // back to 203.
    const int dpi = resolucao == QLatin1String("2") ? 300 : resolucao == QLatin1String("3") ? 600 : 203;
    TF_VisualizaEtiqueta tela(zpl, dpi, &tela_);
    dialogs::exec(tela);
}

int EtiquetasPesagem::classificacaoFinal(double idCarcaca)
{
    const db::Result r = Data_Base().exec(weighing::CrachaDaCarcaca(), {qlonglong(idCarcaca)});
    // No row and a null badge both become an empty string, so either one ends with 0 labels.
    const QString cracha = r.rowCount() > 0 ? r.value(0, 0).toString() : QString();
    if (cracha.isEmpty())
        return 0;
    // Run before each print, so that the lot date, ports and piece lists are those of the moment.
    configuraSimultanea();
    return vImpressaoEtq_->imprimirEtiquetas(cracha, false, 0, QString(), 0);
}
