/*
 * Sends an animal to rendering from the weighing screen. A click ends in executa, which refuses
 * when no head is left and otherwise opens the badge screen or edits the lot's head counts.
 * Storing has two halves that run in order, since grava returns the carcass id by which
 * depoisDeGravar finds the new row. The queries, lookups, pause flag and cycle marks used here
 * belong to the weighing screen, so a change to them there is felt here.
 */
#include "weighing/graxaria.h"

#include "data/data_base.h"
#include "data/database.h"
#include "data/globals.h"
#include "data/guard.h"
#include "data/query.h"
#include "devices/device_link.h"
#include "screens/base/dialogs.h"
#include "screens/base/lookup_combo.h"
#include "weighing/scale/ciclo_pesagem.h"
#include "weighing/core/graxaria_queries.h"
#include "weighing/core/pos_gravacao.h"
#include "weighing/core/registro_queries.h"
#include "weighing/tf_pesagemabatedetalhe.h"
#include "weighing/tf_pesagemabatedetalhegraxaria.h"
#include "weighing/tf_pesagemabatequantidadegraxaria.h"
#include "weighing/core/weighing_log.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QToolButton>

// ---- the weighing screen's names ----

void TF_PesagemAbateDetalhe::criaGraxaria()
{
    graxaria = new Graxaria(*this);
    connect(SpeedButton5, &QToolButton::clicked, this, [this] { station::guard([this] { SpeedButton5Click(); }); });
}

void TF_PesagemAbateDetalhe::SpeedButton5Click()
{
    graxaria->executa();
}

db::Query* TF_PesagemAbateDetalhe::listaLotes() const
{
    // Null when there is no lot context or it offers no list, so callers must test the pointer.
    return contexto_ && contexto_->consulta ? contexto_->consulta() : nullptr;
}

// ---- rendering ----

namespace {

// A key of a lookup: null without a selection, and 0 is no key.
QVariant chave(const station::LookupCombo* lookup)
{
    const QVariant v = lookup ? lookup->chave() : QVariant();
    // Text that is no number also converts to 0 and so comes out null; a key of 7 is returned
    // unchanged.
    return (v.isNull() || v.toLongLong() == 0) ? QVariant() : v;
}

} // namespace

Graxaria::Graxaria(TF_PesagemAbateDetalhe& tela) : QObject(&tela), tela_(tela)
{
    setObjectName(QStringLiteral("Graxaria"));
    // Held through a QPointer, which turns null by itself if the dialog is destroyed before this
    // object.
    quantidade_ = new TF_PesagemAbateQuantidadeGraxaria(&tela);
}

Graxaria::~Graxaria() = default;

TF_PesagemAbateQuantidadeGraxaria* Graxaria::quantidade() const
{
    return quantidade_;
}

void Graxaria::executa()
{
    TF_PesagemAbateDetalhe& t = tela_;
    // A closed or empty total is treated like no heads left, and testing it first keeps the field
    // below from being read without a row.
    const bool temTotal = t.Q_Total->isOpen() && !t.Q_Total->isEmpty();
    if (!temTotal || t.Q_Total->field(QStringLiteral("Restantes")).asFloat() < 1) {
        dialogs::message(tr("Atenção! Todas as carcaças ja foram pesadas. Por favor, verifique."),
                         dialogs::Icon::Error);
        return;
    }
    if (ValorConfiguracao(QStringLiteral("utiliza_rastreabilidade")).toLongLong() != 0) {
        // A missing destination lookup counts as a wrong destination; only a "graxaria" value of
        // exactly 1 goes on.
        const bool destinoGraxaria = t.lkDestino && t.lkDestino->valor(QStringLiteral("graxaria")).toLongLong() == 1;
        if (!destinoGraxaria) {
            dialogs::message(tr("ATENÇÃO: O destino informado não é do tipo graxaria, por favor verifique !"),
                             dialogs::Icon::Error);
            if (t.DBLookupComboBox2->isEnabled())
                t.DBLookupComboBox2->setFocus(Qt::OtherFocusReason);
            return;
        }
        t.DestinoClick();
        mostraTelaCracha();
        return;
    }
    editaQuantidades();
}

// The scale stays paused while the badge screen is up, and the badge reader is the screen's alone:
// the weighing screen's own reader port lets go of it meanwhile.
void Graxaria::mostraTelaCracha()
{
    TF_PesagemAbateDetalhe& t = tela_;
    // The rollback puts back the value found here, not simply false, so a pause already in force
    // outlasts the badge screen.
    const QScopedValueRollback<bool> pausa(t.pausa_leitura, true);
    const bool leitorAberto = t.LinkLeitor && t.LinkLeitor->state() != station::LinkState::Closed;
    if (leitorAberto)
        t.LinkLeitor->close();
    // Declared after the pause and before the badge screen because destruction runs backwards: the
    // badge screen goes first, then the reader reopens, and only then does the pause end. This
    // holds on an exception too. The open runs inside a guard since a destructor must not throw,
    // and a reader found closed stays closed.
    struct ReabreLeitor
    {
        TF_PesagemAbateDetalhe& tela;
        bool reabre;
        ~ReabreLeitor()
        {
            if (reabre)
                station::guard([this] { tela.LinkLeitor->open(); });
        }
    } reabreLeitor{t, leitorAberto};

    TF_PesagemAbateDetalheGraxaria telaCracha(*this, &t);
    dialogs::exec(telaCracha);
}

void Graxaria::editaQuantidades()
{
    db::Query* lotes = tela_.listaLotes();
    if (!lotes || !lotes->isOpen() || lotes->isEmpty()) {
        qCWarning(lcWeighing) << "rendering head counts: no lot list to edit";
        return;
    }
    // The list stays on the lot being weighed; should it have moved, the counts still go to this lot.
    if (lotes->field(QStringLiteral("Lote")).asInteger() != tela_.idLote() &&
        !lotes->locate(QStringLiteral("Lote"), tela_.idLote())) {
        qCWarning(lcWeighing) << "rendering head counts: lot" << tela_.idLote() << "is not in the list";
        return;
    }
    // The edit acts on the list's current row, which is why the lot was checked above; the
    // summaries are refreshed whatever came of the edit.
    quantidade_->AlteraRegistro(*lotes);
    tela_.AtualizaGrids();
}

qlonglong Graxaria::grava(qlonglong idRegistroAbate)
{
    TF_PesagemAbateDetalhe& t = tela_;
    db::Query& q = *t.Q_Principal;
    // A missing row or field gives an invalid QVariant instead of an error, so a carcass number
    // can go out empty.
    auto numero = [&q](const char* campo) {
        const QString nome = QString::fromUtf8(campo);
        return q.isOpen() && !q.isEmpty() && q.hasField(nome) ? q.field(nome).value() : QVariant();
    };
    // No address when the address list is closed or the line stores by its storage plan.
    const bool semEndereco =
        !t.Q_Enderecamento->isOpen() || t.linhaProducao().utilizaPlanoArmazenagem != 0;
    // The values go by position, so their order has to match the parameters of
    // GeraCarcacaGraxaria.
    const std::vector<QVariant> argumentos{
        chave(t.lkEspecie),
        t.codigoEmpresa(),
        numero("Número Carcaça1"),
        numero("Número Carcaça2"),
        chave(t.lkQualidade),
        chave(t.lkDestino),
        t.idLote(),
        chave(t.lkTipificacao),
        semEndereco ? QVariant() : chave(t.lkEndereco),
        idRegistroAbate,
        t.nomeEstacao(),
    };
    db::Database& base = Data_Base();
    db::TransactionGuard transacao(base);
    const db::Result r = base.exec(weighing::GeraCarcacaGraxaria(), argumentos);
    // The id is read before the commit, so an exception here leaves the transaction uncommitted.
    const qlonglong id = r.value(0, 0).toLongLong();
    transacao.commit();
    return id;
}

void Graxaria::depoisDeGravar(qlonglong idCarcaca)
{
    TF_PesagemAbateDetalhe& t = tela_;
    PosGravacao depois;
    depois.adiciona(QStringLiteral("records"), [&t, idCarcaca] {
        t.AbreRegistrosPesagem();
        // The new carcass; the last row should another station have stored one meanwhile.
        if (!t.Q_Principal->locate(QStringLiteral("ID_CARCACA_PESAGEM"), idCarcaca))
            t.Q_Principal->last();
        // After the locate or the fallback to the last row, this takes the id of the row really
        // reached, or 0 when the lot has no records.
        t.ultima_cabeca =
            t.Q_Principal->isEmpty() ? 0 : t.Q_Principal->field(QStringLiteral("ID_CARCACA_PESAGEM")).asFloat();
        t.MostraRegistro();
    });
    depois.adiciona(QStringLiteral("counters"), [&t] {
        t.conta_cabeca += 1;
        t.RecalculaUltimoNumeroCarcaca();
    });
    depois.adiciona(QStringLiteral("summaries"), [&t] { t.AtualizaGrids(); });
    // Both choices are made while the steps are queued, so no step can alter them. A user who does
    // not print gets the next record; one who prints gets tape lines and sound if
    // imprime_romaneio_final is 0; with 1, neither is queued.
    const bool imprime = t.usuarioImprimePesagem();
    const bool linhas = imprime && t.parametroInteiro(QStringLiteral("imprime_romaneio_final")) == 0;
    if (!imprime) {
        depois.adiciona(QStringLiteral("next record"), [&t] {
            for (QLineEdit* edit : {t.DBEdit1, t.DBEdit2, t.DBEdit3, t.DBEdit4})
                edit->clear();
            t.Q_Principal->append();
            // With a scale file or an automatic cycle the focus waits on the first weight;
            // otherwise the operator starts at the species.
            if (!t.arquivo_balanca.isEmpty() || t.Ciclo->automatico())
                t.DBEdit2->setFocus(Qt::OtherFocusReason);
            else
                t.DBLookupComboBox1->setFocus(Qt::OtherFocusReason);
        });
    } else if (linhas) {
        depois.adiciona(QStringLiteral("tape lines"), [&t] { t.ImprimeLinhasGraxariaRomaneio(); });
        depois.adiciona(QStringLiteral("sound"), [&t] { t.SomOK(); });
    }
    // With both halves marked as read, the file mode takes no weight from what still hangs on the
    // scale. Once it sees the scale empty, gravou makes it clear the first mark, so the next
    // reading is a first half; without gravou it would clear the second.
    depois.adiciona(QStringLiteral("cycle marks"), [&t] {
        t.Ciclo->xleu_peso1 = true;
        t.Ciclo->xleu_peso2 = true;
        t.gravou = true;
    });
    depois.executa();
}
