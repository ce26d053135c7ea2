#pragma once

#include "data/query.h"

#include <QAbstractTableModel>
#include <QPointer>

#include <functional>

class QHeaderView;

namespace db {

// Read-only table model over a Query, for grids. Columns are chosen by field name with a title;
// without a choice every field of the query is a column titled by its name.
class QueryModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct ColumnSpec
    {
        QString field;
        QString title;
    };

    explicit QueryModel(Query* query, QObject* parent = nullptr);

    void setColumns(const QList<ColumnSpec>& columns);
    const QList<ColumnSpec>& columnSpecs() const { return specs_; }
    QString fieldOfColumn(int column) const;
    Query* query() const { return query_; }

    // Cell colours and other roles: return an invalid QVariant to keep the default.
    std::function<QVariant(int row, const QString& field, int role)> cellStyle;
    // Display text of a cell; the default shows numbers and dates in the station's formats.
    std::function<QString(int row, const QString& field, const QVariant& value)> displayText;

    // Emits titleClicked for clicks on the header's sections.
    void connectHeader(QHeaderView* header);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    void titleClicked(int column, const QString& field);

private:
    void reset();
    int fieldIndexOf(int column) const;

    QPointer<Query> query_;
    QList<ColumnSpec> specs_; // the columns shown: the chosen ones, or every field of the query
    QList<int> fieldIndexes_;
    bool chosen_ = false;
};

} // namespace db
