/*
 * Ties a combo box to a list query by position: item index and row number are the same. A pick
 * reaches aoMudarIndice, which moves the query; a move of the query reaches aoMudarLinha, which
 * sets the index and so passes through aoMudarIndice as well. chaveAtual_ remembers the last key,
 * which serves to detect changes and lets recarrega find the row again after a refill.
 */
#include "screens/base/lookup_combo.h"

#include "data/query.h"

#include <QComboBox>

namespace station {

namespace {
// Keys read back from the database are integers or numerics; a key set by code may be a double.
bool mesmaChave(const QVariant& a, const QVariant& b)
{
    // Null matches nothing, not even another null, so setChave with a null key finds no row.
    if (a.isNull() || b.isNull())
        return false;
    bool okA = false, okB = false;
    const double da = a.toDouble(&okA), db = b.toDouble(&okB);
    // The integer 5 and the double 5.0 match here, where their origin or type would otherwise
    // matter.
    if (okA && okB)
        return da == db;
    return a.toString() == b.toString();
}
} // namespace

LookupCombo::LookupCombo(QComboBox* combo, db::Query* lista, QString campoChave, QString campoLista, QObject* parent)
    : QObject(parent ? parent : combo), combo_(combo), lista_(lista), campoChave_(std::move(campoChave)),
      campoLista_(std::move(campoLista))
{
    connect(combo_, &QComboBox::currentIndexChanged, this, &LookupCombo::aoMudarIndice);
    // The flag is raised only after the refill: a move of the list made by setChave inside
    // recarrega must not use it up before the reset's own row announcement arrives.
    connect(lista_, &db::Query::rowsReset, this, [this] {
        recarrega();
        ignoraLinhaDoReset_ = true;
    });
    connect(lista_, &db::Query::currentChanged, this, &LookupCombo::aoMudarLinha);
    recarrega();
}

bool LookupCombo::temSelecao() const
{
    return combo_ && lista_ && lista_->isOpen() && combo_->currentIndex() >= 0 &&
           combo_->currentIndex() < lista_->recordCount();
}

QVariant LookupCombo::chave() const
{
    return valor(campoChave_);
}

QVariant LookupCombo::valor(const QString& campo) const
{
    if (!temSelecao() || !lista_->hasField(campo))
        return {};
    return lista_->valueAt(combo_->currentIndex(), lista_->fieldIndex(campo));
}

bool LookupCombo::setChave(const QVariant& chave)
{
    if (!combo_ || !lista_ || !lista_->isOpen() || !lista_->hasField(campoChave_)) {
        limpa();
        return false;
    }
    const int coluna = lista_->fieldIndex(campoChave_);
    // With duplicate keys the first row wins.
    for (int linha = 0; linha < lista_->recordCount(); ++linha) {
        if (mesmaChave(lista_->valueAt(linha, coluna), chave)) {
            combo_->setCurrentIndex(linha);
            // Setting the index the combo already shows still puts the list on that row.
            aoMudarIndice(linha);
            return true;
        }
    }
    limpa();
    return false;
}

void LookupCombo::selecionaPrimeiro()
{
    if (!combo_ || !lista_ || !lista_->isOpen() || lista_->isEmpty()) {
        limpa();
        return;
    }
    combo_->setCurrentIndex(0);
    aoMudarIndice(0);
}

void LookupCombo::limpa()
{
    // Changing the index announces itself through aoMudarIndice. When the index is already -1 no
    // signal would come, so a key still kept from a closed list is dropped and announced in the
    // other branch.
    if (combo_ && combo_->currentIndex() != -1)
        combo_->setCurrentIndex(-1);
    else if (!chaveAtual_.isNull()) {
        chaveAtual_ = QVariant();
        emit selecionado();
    }
}

void LookupCombo::recarrega()
{
    if (!combo_ || !lista_)
        return;
    const QVariant anterior = chaveAtual_;
    {
        // clear() and addItem() change the index; unblocked, aoMudarIndice would move the list and
        // overwrite the key that a closed list has to keep.
        const QSignalBlocker bloqueio(combo_);
        combo_->clear();
        if (lista_->isOpen() && lista_->hasField(campoLista_)) {
            const int coluna = lista_->fieldIndex(campoLista_);
            for (int linha = 0; linha < lista_->recordCount(); ++linha)
                combo_->addItem(lista_->valueAt(linha, coluna).toString());
        }
        // Adding the first item to an empty combo selects it, so the selection is taken away
        // again.
        combo_->setCurrentIndex(-1);
    }
    // A closed list shows nothing but keeps the key for when it opens again.
    if (!lista_->isOpen())
        return;
    // Emptied before the search so that a restored key counts as a change and selecionado is
    // emitted: the row may hold new values.
    chaveAtual_ = QVariant();
    if (!anterior.isNull())
        setChave(anterior);
    // A failed setChave is silent here, since index and key were already empty, so the lost
    // selection is announced now.
    if (chaveAtual_.isNull() && !anterior.isNull())
        emit selecionado();
}

void LookupCombo::aoMudarIndice(int indice)
{
    if (sincronizando_ || !lista_)
        return;
    // moveTo can bring currentChanged back at once; the flag keeps aoMudarLinha from answering it.
    sincronizando_ = true;
    if (indice >= 0 && lista_->isOpen() && indice < lista_->recordCount() && lista_->recNo() != indice)
        lista_->moveTo(indice);
    sincronizando_ = false;
    const QVariant nova = chave();
    const bool mudou = nova.isNull() != chaveAtual_.isNull() || !mesmaChave(nova, chaveAtual_);
    chaveAtual_ = nova;
    if (mudou)
        emit selecionado();
}

void LookupCombo::aoMudarLinha(int linha)
{
    if (ignoraLinhaDoReset_) {
        ignoraLinhaDoReset_ = false;
        return;
    }
    // The list moved by code (another drop-down on it, a locate): follow it.
    if (sincronizando_ || !combo_ || !lista_ || linha < 0 || linha >= combo_->count())
        return;
    // This leads into aoMudarIndice, which finds the list already on the row and only updates the
    // key.
    if (combo_->currentIndex() != linha)
        combo_->setCurrentIndex(linha);
}

} // namespace station
