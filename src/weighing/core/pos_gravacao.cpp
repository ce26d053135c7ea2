#include "weighing/core/pos_gravacao.h"

#include "data/guard.h"
#include "weighing/core/weighing_log.h"

void PosGravacao::adiciona(const QString& nome, Passo passo)
{
    passos_.emplace_back(nome, std::move(passo));
}

QStringList PosGravacao::executa()
{
    QStringList falhas;
    // A step may queue another (it runs in this pass) or reach code that runs the queue: the outer
    // pass goes on, the inner one does nothing.
    if (executando_)
        return falhas;
    executando_ = true;
    for (std::size_t i = 0; i < passos_.size(); ++i) {
        const QString nome = passos_[i].first;
        const Passo passo = std::move(passos_[i].second);
        if (!station::guard(passo)) {
            qCWarning(lcWeighing).noquote() << "after-store step failed:" << nome;
            falhas << nome;
        }
    }
    passos_.clear();
    executando_ = false;
    return falhas;
}

void PosGravacao::descarta()
{
    passos_.clear();
}
