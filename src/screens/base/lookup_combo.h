#pragma once

#include "data/query.h"

#include <QComboBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

namespace station {

// A drop-down bound to a list query: it shows one column of every row, and its selection is the
// list's current row, both ways (picking an item moves the list, which runs the list's afterScroll;
// moving the list selects the item). Several drop-downs may share one list: they then always show
// the same row. "No selection" is the index -1 (key null). When the list reopens, the selection
// keeps its key when a row still has it, else there is none.
class LookupCombo : public QObject
{
    Q_OBJECT
public:
    LookupCombo(QComboBox* combo, db::Query* lista, QString campoChave, QString campoLista, QObject* parent = nullptr);

    QComboBox* combo() const { return combo_; }
    db::Query* lista() const { return lista_; }
    const QString& campoChave() const { return campoChave_; }

    // The key of the selected row; null when nothing is selected or the list is closed.
    QVariant chave() const;
    bool temSelecao() const;
    // Selects the row with this key (numbers compare by value); false, and no selection, when
    // the key is null or no row has it.
    bool setChave(const QVariant& chave);
    // Selects the list's first row (no selection when it is empty).
    void selecionaPrimeiro();
    void limpa();
    // A field of the selected row; null without a selection.
    QVariant valor(const QString& campo) const;

    // Refills the items from the list's rows (runs by itself when the list's rows change).
    void recarrega();

signals:
    // The selection changed, by the operator or by code.
    void selecionado();

private:
    void aoMudarIndice(int indice);
    void aoMudarLinha(int linha);

    QPointer<QComboBox> combo_;
    QPointer<db::Query> lista_;
    QString campoChave_;
    QString campoLista_;
    QVariant chaveAtual_;
    bool sincronizando_ = false;
    // An open announces its first row right after its rows: the kept key decides instead.
    bool ignoraLinhaDoReset_ = false;
};

} // namespace station
