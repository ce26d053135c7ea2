#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>

namespace db {
class Query;
}

// A grid over a query's rows whose SELECIONADO column is a check box (1 checked, 0 not), the change
// posted into the row at once; every other column read-only. The rows are the query's: a change
// made to them elsewhere shows after atualiza().
class GradeSelecao : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Coluna
    {
        QString campo;
        QString titulo;
    };

    GradeSelecao(db::Query* query, QList<Coluna> colunas, QObject* parent = nullptr);

    // The query was opened again or its rows changed.
    void atualiza();
    // Checks or unchecks one row.
    void marca(int linha, bool marcado);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    bool ehSelecao(int coluna) const;

    db::Query* query_;
    QList<Coluna> colunas_;
};

// Sets SELECIONADO on the query's current row and posts it.
void marcaLinha(db::Query& query, bool marcado);
// Whether the query's current row is checked.
bool linhaMarcada(db::Query& query);
