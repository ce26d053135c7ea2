/*
 * Guards a weight step with two scopes sharing one PassoPesagem's state. EmCurso resets that
 * state, then Transacao opens the transaction and commits it or rolls it back. Writes outside a
 * step use the same transaction slot through abreAvulsa() and confirmaAvulsa().
 */
#include "weighing/passo_pesagem.h"

#include "data/data_base.h"
#include "data/ponto_parada.h"
#include "data/query.h"

#include <QCoreApplication>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcPassoPesagem, "station.weighing.step", QtWarningMsg)

PassoPesagem::EmCurso::EmCurso(PassoPesagem& passo) : passo_(passo), valido_(!passo.emCurso_)
{
    if (!valido_)
        return;
    passo_.emCurso_ = true;
    passo_.armazenado_ = false;
    passo_.duracao_.start();
    // Cleared here, not in Transacao, because steps may be queued before the transaction opens.
    passo_.depois_.descarta();
}

PassoPesagem::EmCurso::~EmCurso()
{
    // A refused nested guard must leave the flag to the outer step.
    if (valido_)
        passo_.emCurso_ = false;
}

PassoPesagem::Transacao::Transacao(PassoPesagem& passo, db::Query& registro) : passo_(passo), registro_(registro)
{
    station::pontoDeParada("pesagem.antes-gravacao");
    passo_.transacao_ = std::make_unique<TransacaoPasso>(Data_Base());
}

PassoPesagem::Transacao::~Transacao()
{
    if (!confirmada_)
        passo_.depois_.descarta();
    passo_.transacao_.reset();
}

void PassoPesagem::Transacao::confirma()
{
    // Ended early (a write error rolls back before its message): nothing committed here.
    if (!passo_.transacao_)
        throw db::Error(QCoreApplication::translate("TF_PesagemAbateDetalhe",
                                                    "A transação da pesagem terminou antes da gravação."));
    station::pontoDeParada("pesagem.antes-commit");
    passo_.transacao_->transacao.commit();
    station::pontoDeParada("pesagem.depois-commit");
    // For load runs and field checks: how long a stored step took, checks included.
    qCDebug(lcPassoPesagem).noquote() << "stored in" << passo_.duracao_.nsecsElapsed() / 1000 << "us";
    // Set right after the commit, so a later throw neither drops the queued steps nor makes the
    // carcass look unstored.
    confirmada_ = true;
    passo_.armazenado_ = true;
    passo_.transacao_.reset();
    registro_.commitUpdates();
}

void PassoPesagem::abreAvulsa()
{
    // Within a step's transaction, a post joins it.
    if (!transacao_)
        transacao_ = std::make_unique<TransacaoPasso>(Data_Base());
}

void PassoPesagem::confirmaAvulsa()
{
    // Posting an edit outside a step opens no transaction.
    if (!transacao_)
        return;
    transacao_->transacao.commit();
    transacao_.reset();
}

void PassoPesagem::descarta()
{
    transacao_.reset();
}
