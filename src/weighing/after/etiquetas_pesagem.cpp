/*
 * Turns the plant's label parameters and a carcass id into print jobs for one label printer
 * object, which lives as long as the class and is the only state kept between calls. The weighing
 * label's request is built in a single place, so the printed label and the preview come from the
 * same data. The final-classification labels go another way: the carcass's badge is looked up, the
 * two-printer set-up is refreshed, and the printer object is then asked for the labels of that
 * badge.
 */
#include "weighing/after/etiquetas_pesagem.h"

#include "data/data_base.h"
#include "data/database.h"
#include "data/query.h"
#include "labels/etiqueta_zpl.h"
#include "labels/imprime_etq_class.h"
#include "labels/tf_visualizaetiqueta.h"
#include "screens/base/dialogs.h"
#include "weighing/core/regras_pesagem.h"
#include "weighing/core/registro_queries.h"

#include <QCoreApplication>

EtiquetasPesagem::EtiquetasPesagem() : vImpressaoEtq_(std::make_unique<TImprimeEtqClass>(QStringLiteral("Data_Base")))
{
}

EtiquetasPesagem::~EtiquetasPesagem() = default;

bool EtiquetasPesagem::naPesagem(const ParametrosEtiquetas& p, bool gerandoEstorno)
{
    return regras::etiquetaNaPesagem(p.semRastreabilidade, p.localRastreabilidade, p.modoClassificacaoFinal,
                                     p.etiquetasSimultaneas, gerandoEstorno);
}

bool EtiquetasPesagem::rastreadaSimultanea(const ParametrosEtiquetas& p)
{
    return regras::etiquetaRastreadaSimultanea(p.localRastreabilidade, p.modoClassificacaoFinal,
                                               p.etiquetasSimultaneas);
}

void EtiquetasPesagem::configuraSimultanea(const ParametrosEtiquetas& p, const LocalEtiquetas& local)
{
    if (!rastreadaSimultanea(p))
        return;
    TImprimeEtqClass& v = *vImpressaoEtq_;
    // Layout, date and ports are written before the check below, so a refusal leaves these new
    // values in place; a null layout becomes 0.
    v.IDLayout = p.layoutClassificacao.toDouble();
    v.DataAbate = local.dataAbate;
    v.Configuracoes[0].Porta = local.portaEscolhida1;
    v.Configuracoes[1].Porta = local.portaEscolhida2;
    if (const std::optional<QString> recusa =
            regras::recusaImpressaoSimultanea(local.portaCadastrada1, local.portaCadastrada2, p.layoutClassificacao,
                                              p.layoutAtivo, local.estacao)) {
        // The piece lists keep the last good configuration.
        dialogs::warning(*recusa);
        return;
    }
    v.ImpressaoSimultanea = true;
    v.Configuracoes[0].Pecas = listaPecas(p.pecas1[0], p.pecas1[1], p.pecas1[2]);
    v.Configuracoes[1].Pecas = listaPecas(p.pecas2[0], p.pecas2[1], p.pecas2[2]);
}

TEtiqueta EtiquetasPesagem::requisicaoPesagem(const ParametrosEtiquetas& p, const QDate& dataAbate, double idCarcaca,
                                              int banda)
{
    TEtiqueta etiqueta;
    etiqueta.numeroCaixa = QStringLiteral("ISENTO");
    etiqueta.dataAbate = dataAbate;
    etiqueta.idLayoutImpressao = p.idLayoutAbate.toDouble();
    etiqueta.idLayoutImpressaoSecundaria = 0;
    etiqueta.portaImpressora = p.portaAbate;
    etiqueta.dataBaseName = QStringLiteral("Data_Base");
    // The screen carries the id as a double; the request takes it as a whole number, so any
    // fraction is cut off.
    etiqueta.idCarcacaPesagem = qlonglong(idCarcaca);
    etiqueta.banda = banda;
    etiqueta.imprimeTesteira = true;
    etiqueta.qtdEtiquetas = 1;
    return etiqueta;
}

void EtiquetasPesagem::imprimePesagem(const ParametrosEtiquetas& p, const QDate& dataAbate, double idCarcaca, int banda)
{
    vImpressaoEtq_->imprimirEtiqueta(requisicaoPesagem(p, dataAbate, idCarcaca, banda));
}

void EtiquetasPesagem::visualiza(const ParametrosEtiquetas& p, const QDate& dataAbate, double idCarcaca, int banda,
                                 QWidget* pai)
{
    // An id of zero or less means no carcass has been weighed yet, so there is nothing to draw.
    if (idCarcaca <= 0) {
        dialogs::information(QCoreApplication::translate("TF_PesagemAbateDetalhe",
                                                         "Nenhuma carcaça pesada para visualizar a etiqueta."));
        return;
    }
    const QStringList zpl = MontaEtiquetasRequisicao(requisicaoPesagem(p, dataAbate, idCarcaca, banda));
    const QString resolucao = resolucaoEstacao();
    // Station code "2" draws at 300 dpi and "3" at 600; any other text, an empty one included,
    // falls back to 203.
    const int dpi = resolucao == QLatin1String("2") ? 300 : resolucao == QLatin1String("3") ? 600 : 203;
    TF_VisualizaEtiqueta tela(zpl, dpi, pai);
    dialogs::exec(tela);
}

int EtiquetasPesagem::classificacaoFinal(const ParametrosEtiquetas& p, const LocalEtiquetas& local, double idCarcaca)
{
    const db::Result r = Data_Base().exec(weighing::CrachaDaCarcaca(), {qlonglong(idCarcaca)});
    const QString cracha = r.rowCount() > 0 ? r.value(0, 0).toString() : QString();
    // No row, a null badge and an empty badge all end here with 0 labels, before the printer's
    // set-up is touched.
    if (cracha.isEmpty())
        return 0;
    configuraSimultanea(p, local);
    return vImpressaoEtq_->imprimirEtiquetas(cracha, false, 0, QString(), 0);
}
