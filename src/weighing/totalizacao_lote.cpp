#include "weighing/totalizacao_lote.h"

#include "data/data_base.h"
#include "data/database.h"
#include "data/globals.h"
#include "data/guard.h"
#include "data/query.h"
#include "reports/relatorio_fita.h"
#include "weighing/core/estorno_queries.h"
#include "weighing/tf_pesagemabatedetalhe.h"

TotalizacaoLote::TotalizacaoLote(TF_PesagemAbateDetalhe& tela) : tela_(tela) {}

void TotalizacaoLote::gravaFim(qlonglong idLote)
{
    db::TransactionGuard transacao(Data_Base());
    Data_Base().exec(weighing::GravaFimLote(), {DataHoraServidor(), idLote});
    transacao.commit();
}

void TotalizacaoLote::executa()
{
    TF_PesagemAbateDetalhe& t = tela_;
    const PassoPesagem::EmCurso emCurso(t.passo_);
    if (!emCurso.valido())
        return;
    gravaFim(t.idLote());

    // What follows the stored end: each step alone, so that a dead printer still lets the screen
    // go on to the next lot.
    db::Query& q = *t.Q_Principal;
    if (q.isOpen()) {
        if (t.registroEmEdicao())
            q.cancel();
        if (q.updatesPending())
            q.cancelUpdates();
    }
    station::guard([&t] {
        const reports::FaixaCabecas faixa = reports::RelatorioFita::faixaDoLote(t.idLote());
        t.primeira_cabeca = double(faixa.primeira);
        t.ultima_cabeca = double(faixa.ultima);
    });
    station::guard([this] { imprimeTotais(); });
    station::guard([&t] { t.fechaPortasBalanca(); });
    station::guard([&t] {
        if (t.contexto_ && t.contexto_->proximo)
            if (std::optional<LoteContexto> novo = t.contexto_->proximo())
                t.setContextoLote(std::move(*novo));
        t.AtualizaCabecalhoLote();
    });
    station::guard([&t] { t.fechaLoteNaTela(); });
}

// Layout F prints the subtotal of its first tape and then the whole report; the others the
// subtotal with the lot's grand total and the totalisation.
void TotalizacaoLote::imprimeTotais()
{
    TF_PesagemAbateDetalhe& t = tela_;
    if (t.layout_pesagem != QLatin1String("LAYOUT_F")) {
        t.SubTotal(1);
        t.ImprimeTotalizacao();
    } else {
        t.SubTotal(1);
        t.SpeedButton11Click();
    }
}
