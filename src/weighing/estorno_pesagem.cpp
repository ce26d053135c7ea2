#include "weighing/estorno_pesagem.h"

#include "data/data_base.h"
#include "data/database.h"
#include "data/errors.h"
#include "data/guard.h"
#include "data/query.h"
#include "screens/base/dialogs.h"
#include "weighing/scale/ciclo_pesagem.h"
#include "weighing/core/estorno_queries.h"
#include "weighing/core/registro_queries.h"
#include "weighing/tf_pesagemabatedetalhe.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <set>

namespace {

double numeroDe(db::Query& q, const QString& campo)
{
    return q.field(campo).isNull() ? 0 : q.field(campo).asFloat();
}

// A lock held longer than this belongs to a station that lost its network: give up and say so.
constexpr int kEsperaTravaMs = 5000;

} // namespace

EstornoPesagem::EstornoPesagem(TF_PesagemAbateDetalhe& tela, PassoPesagem& passo) : tela_(tela), passo_(passo) {}

void EstornoPesagem::executa(bool porBotao)
{
    const PassoPesagem::EmCurso emCurso(passo_);
    if (!emCurso.valido())
        return;
    // Whatever happens the flag drops and the next slaughter record is read again.
    struct Fim
    {
        TF_PesagemAbateDetalhe& tela;
        ~Fim()
        {
            tela.gerando_Estorno = false;
            station::guard([this] { tela.AtualizaProximoRegistro(); });
        }
    } fim{tela_};

    db::Query& q = *tela_.Q_Principal;
    if (!tela_.Ciclo->automatico()) {
        tela_.DBGrid1->setFocus(Qt::OtherFocusReason);
        if (tela_.registroEmEdicao() && numeroDe(q, QStringLiteral("Peso2")) > 0)
            tela_.DBEdit2->setEnabled(false);
    }
    tela_.b_Liga->setChecked(false);
    if (porBotao &&
        dialogs::question(TF_PesagemAbateDetalhe::tr("Deseja estornar a ultima pesagem?")) != dialogs::Button::Yes)
        return;
    if (limpaMeiaNaoGravada())
        return;

    // The reversal acts on what is stored: an edit not yet written is dropped first.
    if (tela_.registroEmEdicao())
        q.cancel();
    if (q.updatesPending())
        q.cancelUpdates();

    std::optional<Estornado> estornado;
    try {
        estornado = estorna(porBotao);
    } catch (const std::exception& e) {
        // Nothing was reversed; the screen goes back to what is stored.
        station::reportError(e);
    }
    if (estornado && tela_.RastreabilidadeAplica()) {
        const Estornado e = *estornado;
        passo_.depois().adiciona(QStringLiteral("traceability cancellation"), [this, e] {
            tela_.CancelaPesoRastreabilidade(e.segundaBanda ? 2 : 1, e.rastreabilidade);
        });
    }
    passo_.depois().adiciona(QStringLiteral("record reopened"), [this, estornado] { reabre(estornado); });
    passo_.depois().executa();
}

// A half read and not yet stored (a record being inserted) is only cleared.
bool EstornoPesagem::limpaMeiaNaoGravada()
{
    db::Query& q = *tela_.Q_Principal;
    if (q.state() != db::RecordState::Insert)
        return false;
    if (numeroDe(q, QStringLiteral("Peso")) > 0 && numeroDe(q, QStringLiteral("Peso2")) == 0) {
        q.field(QStringLiteral("Peso")).setValue(0.0);
        q.field(QStringLiteral("TAG_PESO1")).setValue(QString());
        tela_.Ciclo->leu_peso1 = false;
        tela_.Ciclo->leu_peso2 = false;
    } else if (numeroDe(q, QStringLiteral("Peso2")) > 0) {
        q.field(QStringLiteral("Peso2")).setValue(0.0);
        q.field(QStringLiteral("TAG_PESO2")).setValue(QString());
        tela_.Ciclo->leu_peso1 = true;
        tela_.Ciclo->leu_peso2 = false;
    } else {
        return false;
    }
    tela_.MostraRegistro();
    return true;
}

// The one transaction: the lot lock, the station's last carcass found again under it, and its
// reversal. Nothing found: nothing written (the operator is told when he asked).
std::optional<EstornoPesagem::Estornado> EstornoPesagem::estorna(bool porBotao)
{
    db::Database& base = Data_Base();
    const qlonglong lote = tela_.idLote();
    std::optional<Estornado> estornado;
    bool nenhuma = false;
    {
        PassoPesagem::Transacao transacao(passo_, *tela_.Q_Principal);
        base.exec(weighing::TravaLoteCarcaca(), {lote, kEsperaTravaMs});
        const db::Result encerramento = base.exec(weighing::EncerramentoLote(), {lote});
        if (encerramento.rowCount() > 0 && !encerramento.value(0, 1).isNull())
            throw db::Error(TF_PesagemAbateDetalhe::tr("A pesagem do Lote %1 está encerrada: nada foi estornado.")
                                .arg(encerramento.value(0, 0).toString()));
        const db::Result ultimo = base.exec(weighing::UltimoPesoEstacao(), {lote, tela_.nomeEstacao()});
        if (ultimo.rowCount() == 0) {
            nenhuma = true;
        } else {
            auto valor = [&ultimo](const char* coluna) {
                for (int c = 0; c < ultimo.columnCount(); ++c)
                    if (ultimo.columnName(c) == QLatin1String(coluna))
                        return ultimo.value(0, c);
                return QVariant();
            };
            Estornado e;
            e.idCarcaca = valor("id_carcaca_pesagem").toLongLong();
            e.segundaBanda = valor("peso2").toDouble() > 0;
            e.rastreabilidade = valor("rastreabilidade");
            // The stock entries the removed half or halves held, besides the carcass's own first entry:
            // each goes once no half refers to it any more.
            std::set<qlonglong> contas;
            auto conta = [&](const QVariant& v) {
                if (!v.isNull() && v.toLongLong() > 0)
                    contas.insert(v.toLongLong());
            };
            if (!e.segundaBanda) {
                const QString modo = tela_.v_gerar_abate_estoque;
                if (modo == QLatin1String("P") ||
                    (valor("gera_quarteio_virtual").toInt() == 1 && modo == QLatin1String("E")))
                    base.exec(weighing::EstornaQuarteio(), {e.idCarcaca});
            }
            const db::Result primeira = base.exec(weighing::ContaCorrenteDaCarcaca(), {e.idCarcaca});
            conta(primeira.rowCount() > 0 ? primeira.value(0, 0) : QVariant());
            conta(valor("sequencial_conta_corrente2"));
            if (!e.segundaBanda) {
                conta(valor("sequencial_conta_corrente1"));
                base.exec(weighing::ApagaCarcaca(), {e.idCarcaca});
            } else {
                base.exec(weighing::EstornaSegundaBanda(), {e.idCarcaca});
            }
            for (const qlonglong c : contas)
                base.exec(weighing::RemoveContaCorrenteSemCarcaca(), {c});
            transacao.confirma();
            estornado = e;
        }
    }
    // Said once the lot is free again.
    if (nenhuma && porBotao)
        dialogs::message(
            TF_PesagemAbateDetalhe::tr("Atenção! Não foi possível localizar pesagens realizadas por esta Estação de "
                                       "Trabalho ou não foi realizada nenhuma pesagem."),
            dialogs::Icon::Error);
    return estornado;
}

// The screen back on a record to weigh: the reversed carcass at its second half, a half-weighed
// carcass of the station where one is left, or a new record.
void EstornoPesagem::reabre(const std::optional<Estornado>& estornado)
{
    TF_PesagemAbateDetalhe& t = tela_;
    db::Query& q = *t.Q_Principal;
    t.AbreRegistrosPesagem();
    const bool segundaBanda =
        estornado && estornado->segundaBanda && q.locate(QStringLiteral("ID_CARCACA_PESAGEM"), estornado->idCarcaca);
    if (!segundaBanda && !t.DBLookupComboBox4->isHidden())
        station::guard([&t] {
            t.AbreListasEnderecamento();
            t.AtualizaCamara();
        });
    t.RecalculaUltimoNumeroCarcaca();
    t.gerando_Estorno = true;
    station::guard([&t] { t.AtualizaGrids(); });
    if (segundaBanda) {
        t.Ciclo->leu_peso1 = true;
        t.Ciclo->leu_peso2 = false;
        q.edit();
        q.field(QStringLiteral("TAG_PESO2")).setValue(QString());
        t.DBEdit2->setEnabled(false);
        t.DBEdit4->setEnabled(true);
        t.DBEdit4->setFocus(Qt::OtherFocusReason);
    } else if (!t.retomaMeiaCarcaca()) {
        t.Ciclo->leu_peso1 = false;
        t.Ciclo->leu_peso2 = false;
        t.DBEdit2->setEnabled(true);
        q.append();
    }
    t.MostraRegistro();
}
