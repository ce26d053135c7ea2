// The weighing screen's steps whose behaviour belongs to other features: the scale acquisition
// cycle, classification and addressing, labels, the tape report and traceability. Each hands over
// to its feature's class; a feature the plant has not configured is told so by that class.
#include "data/data_base.h"
#include "data/database.h"
#include "data/query.h"
#include "screens/base/dialogs.h"
#include "weighing/core/estorno_queries.h"
#include "weighing/scale/ciclo_pesagem.h"
#include "weighing/after/etiquetas_pesagem.h"
#include "weighing/after/rastreabilidade_pesagem.h"
#include "weighing/core/regras_pesagem.h"
#include "reports/relatorio_fita.h"
#include "weighing/core/pos_gravacao.h"
#include "weighing/romaneio_pesagem.h"
#include "weighing/totalizacao_lote.h"
#include "weighing/tf_pesagemabatedetalhe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>

void TF_PesagemAbateDetalhe::ConfiguraBalanca()
{
    // The model routines and the serial link read the station's scale row of the lot list.
    Ciclo->ConfiguraBalanca(parametroPeriferico, linhaBalanca(),
                            parametroInteiro(QStringLiteral("aguarda_estabilizacao")));
}

void TF_PesagemAbateDetalhe::IniciaCicloBalanca()
{
    // The cycle reads with the species' minimum and the tare in force now.
    SincronizaCiclo();
}

ParametrosEtiquetas TF_PesagemAbateDetalhe::parametrosEtiquetas() const
{
    ParametrosEtiquetas p;
    p.semRastreabilidade = parametroInteiro(QStringLiteral("etq_abate_sem_rastreabilidade"));
    p.localRastreabilidade = parametroInteiro(QStringLiteral("local_imp_etq_rastreabilidade"));
    p.modoClassificacaoFinal = parametroInteiro(QStringLiteral("modo_classificacao_final"));
    p.etiquetasSimultaneas = parametroInteiro(QStringLiteral("utiliza_etiquetas_simultaneas"));
    p.layoutAtivo = parametroInteiro(QStringLiteral("layout_ativo"));
    p.layoutClassificacao = parametro(QStringLiteral("layout_etiqueta_classificacao"));
    p.idLayoutAbate = parametro(QStringLiteral("id_layout_etq_abate"));
    p.portaAbate = parametro(QStringLiteral("porta_impressao_etq_abate")).toString();
    for (int i = 0; i < 2; ++i) {
        const QString n = QString::number(i + 1);
        std::array<QVariant, 3>& pecas = i == 0 ? p.pecas1 : p.pecas2;
        pecas = {parametro(QStringLiteral("imprimir_p%1_traseiro").arg(n)),
                 parametro(QStringLiteral("imprimir_p%1_ponta_agulha").arg(n)),
                 parametro(QStringLiteral("imprimir_p%1_dianteiro").arg(n))};
    }
    return p;
}

LocalEtiquetas TF_PesagemAbateDetalhe::localEtiquetas() const
{
    return {dataAbate(),
            nomeEstacao(),
            parametroPeriferico.portaImpressora1,
            parametroPeriferico.portaImpressora2,
            CbImpressora1->currentText(),
            CbImpressora2->currentText()};
}

bool TF_PesagemAbateDetalhe::ImprimirEtiquetaRastreadaSimultanea()
{
    return EtiquetasPesagem::rastreadaSimultanea(parametrosEtiquetas());
}

void TF_PesagemAbateDetalhe::ConfiguraImpressaoSimultanea()
{
    etiquetas_->configuraSimultanea(parametrosEtiquetas(), localEtiquetas());
}

bool TF_PesagemAbateDetalhe::ImprimeEtiquetaNaPesagem()
{
    // The plant's parameters read again first, so a change in them applies at once.
    recarregaParametros();
    return EtiquetasPesagem::naPesagem(parametrosEtiquetas(), gerando_Estorno);
}

void TF_PesagemAbateDetalhe::imprimirEtiquetaClassificacaoFinal(double vidCarcacaPesagem)
{
    etiquetas_->classificacaoFinal(parametrosEtiquetas(), localEtiquetas(), vidCarcacaPesagem);
}

void TF_PesagemAbateDetalhe::btnVisualizarEtiquetaClick()
{
    // The carcass stored last on this screen, or the record shown when it is stored.
    double id = ultima_cabeca;
    if (id <= 0 && Q_Principal->isOpen() && !Q_Principal->isEmpty() &&
        !Q_Principal->field(QStringLiteral("ID_CARCACA_PESAGEM")).oldValue().isNull())
        id = Q_Principal->field(QStringLiteral("ID_CARCACA_PESAGEM")).asFloat();
    etiquetas_->visualiza(
        parametrosEtiquetas(), dataAbate(), id,
        regras::bandaEtiquetaCarcaca(parametro(QStringLiteral("quando_imp_etq_carcaca_abate")).toString()), this);
}

// The operator may switch either printer while the screen is open; the choice is not saved.
void TF_PesagemAbateDetalhe::CbImpressora1Change()
{
    ConfiguraImpressaoSimultanea();
}

void TF_PesagemAbateDetalhe::CbImpressora2Change()
{
    ConfiguraImpressaoSimultanea();
}

void TF_PesagemAbateDetalhe::CbImpressora1CloseUp()
{
    ConfiguraImpressaoSimultanea();
}

void TF_PesagemAbateDetalhe::CbImpressora2CloseUp()
{
    ConfiguraImpressaoSimultanea();
}

void TF_PesagemAbateDetalhe::SubTotal(int modo)
{
    romaneio_->subTotal(modo);
}

void TF_PesagemAbateDetalhe::ImprimeTotalizacao()
{
    romaneio_->totalizacao();
    // Whatever the layout, the lot counts as totalled and the subtotal box is free again.
    CheckBox1->setEnabled(true);
    SpinEdit1->setEnabled(true);
    totalizou_lote = true;
}

// The service is registered: its client for the line's company. An address it cannot use is said
// here and each time the service is used; the screen opens all the same.
void TF_PesagemAbateDetalhe::ConfiguraRastreabilidade()
{
    rastreabilidade_ = std::make_unique<RastreabilidadePesagem>(Data_Base(), [this] { return codigoEmpresa(); });
    if (!rastreabilidade_->problema().isEmpty())
        dialogs::warning(rastreabilidade_->problema());
}

void TF_PesagemAbateDetalhe::LiberaRastreabilidade()
{
    rastreabilidade_.reset();
}

void TF_PesagemAbateDetalhe::ParaRelatorioFita()
{
    romaneio_->para();
}

// Stock generated at slaughter ('P') needs the company's active "Tendal" production order.
bool TF_PesagemAbateDetalhe::VerificaOrdemTendal()
{
    if (v_gerar_abate_estoque != QLatin1String("P"))
        return true;
    const db::Result ordens = Data_Base().exec(weighing::OrdensTendalAtivas(), {codigoEmpresa()});
    if (ordens.rowCount() > 0 && !ordens.value(0, 0).isNull())
        return true;
    dialogs::message(tr("Atenção! Está configurado para gerar o Estoque de Quartos no Abate e não existe Ordem de "
                        "Produção \"Tendal\" Ativa. Por favor, verifique!"),
                     dialogs::Icon::Error);
    return false;
}

void TF_PesagemAbateDetalhe::SelecionaPortaRomaneio()
{
    romaneio_->selecionaPorta();
}
void TF_PesagemAbateDetalhe::ImprimeCabecalhoRomaneio()
{
    romaneio_->cabecalho();
}
void TF_PesagemAbateDetalhe::ImprimeRomaneio()
{
    romaneio_->romaneio();
}
void TF_PesagemAbateDetalhe::ImprimeLinhaRomaneio(int banda)
{
    romaneio_->linha(banda);
}
void TF_PesagemAbateDetalhe::ImprimeLinhasGraxariaRomaneio()
{
    romaneio_->linhasGraxaria();
}
void TF_PesagemAbateDetalhe::ImprimeNovaCarcacaRomaneio()
{
    romaneio_->novaCarcaca();
}

// The weighing label's rule.
bool TF_PesagemAbateDetalhe::RegraEtiquetaCarcaca()
{
    return ImprimeEtiquetaNaPesagem();
}

void TF_PesagemAbateDetalhe::ImprimeEtiquetaPrimeiraBanda(double idCarcaca)
{
    etiquetas_->imprimePesagem(parametrosEtiquetas(), dataAbate(), idCarcaca, 1);
}

void TF_PesagemAbateDetalhe::ImprimeEtiquetasCarcaca(double idCarcaca)
{
    etiquetas_->imprimePesagem(
        parametrosEtiquetas(), dataAbate(), idCarcaca, regras::bandaEtiquetaCarcaca(parametro(QStringLiteral("quando_imp_etq_carcaca_abate")).toString()));
}

// The traceability service is registered (set up when the screen opened).
bool TF_PesagemAbateDetalhe::RastreabilidadeAplica()
{
    return rastreabilidade_ != nullptr;
}

void TF_PesagemAbateDetalhe::EnviaPesoRastreabilidade(int banda, double idCarcaca)
{
    if (rastreabilidade_)
        rastreabilidade_->enviaPeso(banda, qlonglong(idCarcaca), VerificaTerminalDIF);
}

void TF_PesagemAbateDetalhe::CancelaPesoRastreabilidade(int banda, const QVariant& rastreabilidade)
{
    if (rastreabilidade_)
        rastreabilidade_->cancelaPeso(banda, rastreabilidade, dataAbate(), idLote());
}

void TF_PesagemAbateDetalhe::SpeedButton2Click(bool porBotao)
{
    estorno_->executa(porBotao);
}

void TF_PesagemAbateDetalhe::SpeedButton4Click()
{
    PosGravacao depois;
    depois.adiciona(QStringLiteral("record"), [this] {
        db::Query& q = *Q_Principal;
        if (!q.isOpen())
            return;
        if (registroEmEdicao())
            q.cancel();
        if (q.updatesPending())
            q.cancelUpdates();
    });
    depois.adiciona(QStringLiteral("head range"), [this] {
        const reports::FaixaCabecas faixa = reports::RelatorioFita::faixaDoLote(idLote());
        primeira_cabeca = double(faixa.primeira);
        ultima_cabeca = double(faixa.ultima);
    });
    // Layout F prints the subtotal of its first tape and then the whole report; the others the
    // subtotal with the lot's grand total and the totalisation.
    depois.adiciona(QStringLiteral("totals"), [this] {
        SubTotal(1);
        if (layout_pesagem != QLatin1String("LAYOUT_F"))
            ImprimeTotalizacao();
        else
            SpeedButton11Click();
    });
    depois.adiciona(QStringLiteral("scale ports"), [this] { fechaPortasBalanca(); });
    depois.adiciona(QStringLiteral("next lot"), [this] {
        if (contexto_ && contexto_->proximo)
            if (std::optional<LoteContexto> novo = contexto_->proximo())
                setContextoLote(std::move(*novo));
        AtualizaCabecalhoLote();
    });
    depois.adiciona(QStringLiteral("screen"), [this] { fechaLoteNaTela(); });
    TotalizacaoLote::executa(passo_, idLote(), depois);
}

void TF_PesagemAbateDetalhe::b_LigaOn()
{
    modoArquivo_->liga();
}

void TF_PesagemAbateDetalhe::b_LigaOff()
{
    modoArquivo_->desliga();
}

void TF_PesagemAbateDetalhe::LeArquivoBalanca()
{
    modoArquivo_->le();
}

LinhaParametroBalanca TF_PesagemAbateDetalhe::linhaBalanca() const
{
    return contexto_ && contexto_->parametroBalanca ? *contexto_->parametroBalanca : LinhaParametroBalanca();
}
