#pragma once

#include <QElapsedTimer>

#include "weighing/core/pos_gravacao.h"
#include "weighing/transacao_passo.h"

#include <memory>

namespace db {
class Query;
}

// The weight step in progress: whether one runs (never two at once, never one inside another), its
// one transaction, whether its carcass is stored, and what follows the store. A step is written as
//
//     PassoPesagem::EmCurso emCurso(passo);     // checks and their messages, no transaction open
//     { PassoPesagem::Transacao t(passo, registro); ... write ...; t.confirma(); }
//     passo.depois().executa();                 // after the commit, each step alone
class PassoPesagem
{
public:
    // Marks a step as running for its scope; false from emCurso() when one already ran.
    class EmCurso
    {
    public:
        explicit EmCurso(PassoPesagem& passo);
        ~EmCurso();
        EmCurso(const EmCurso&) = delete;
        EmCurso& operator=(const EmCurso&) = delete;
        // False when another step was already running: this one must do nothing.
        bool valido() const { return valido_; }

    private:
        PassoPesagem& passo_;
        bool valido_;
    };

    // The step's one transaction, from the lot lock to the commit. Leaving the scope without
    // confirma() rolls it back and drops the after-store steps queued meanwhile; either way the
    // messages held meanwhile are shown after it.
    class Transacao
    {
    public:
        Transacao(PassoPesagem& passo, db::Query& registro);
        ~Transacao();
        Transacao(const Transacao&) = delete;
        Transacao& operator=(const Transacao&) = delete;
        // Commits; the record's written rows become its stored state and the carcass is stored.
        void confirma();

    private:
        PassoPesagem& passo_;
        db::Query& registro_;
        bool confirmada_ = false;
    };

    bool emCurso() const { return emCurso_; }
    // The step's carcass row has committed: a failure from here on never un-stores it.
    bool armazenado() const { return armazenado_; }
    void marcaArmazenado() { armazenado_ = true; }

    // A write outside a step (the record saved by hand) takes a transaction of its own, which
    // confirmaAvulsa() commits; descarta() rolls back whichever is open, before a message shows.
    bool temTransacao() const { return transacao_ != nullptr; }
    void abreAvulsa();
    void confirmaAvulsa();
    void descarta();

    PosGravacao& depois() { return depois_; }

private:
    bool emCurso_ = false;
    bool armazenado_ = false;
    QElapsedTimer duracao_; // from the step's start, for the stored step's timing line
    std::unique_ptr<TransacaoPasso> transacao_;
    PosGravacao depois_;
};
