/*
 * Serves a query's rows to Qt views, reading each cell from the query on demand and keeping no
 * copy. Columns are addressed by position; reset() resolves each position to a field index once,
 * so data() does no name lookup per cell. The query's signals drive the refresh: a reset of its
 * rows rebuilds the columns, while a change to one row announces just that row's cells.
 */
#include "data/query_model.h"

#include <QHeaderView>

namespace db {

QueryModel::QueryModel(Query* query, QObject* parent) : QAbstractTableModel(parent), query_(query)
{
    if (query) {
        connect(query, &Query::rowsReset, this, &QueryModel::reset);
        connect(query, &Query::rowChanged, this, [this](int row) {
            // With no columns the last index would be column -1, so a change is announced only for
            // a row and columns that exist.
            if (row >= 0 && row < rowCount() && columnCount() > 0)
                emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        });
        // QPointer is already null when destroyed() arrives, so this reset leaves the model with
        // no rows instead of a dangling query.
        connect(query, &QObject::destroyed, this, &QueryModel::reset);
    }
    reset();
}

void QueryModel::setColumns(const QList<ColumnSpec>& columns)
{
    // An empty list returns to showing the query's own fields, which reset() then fills in.
    chosen_ = !columns.isEmpty();
    specs_ = columns;
    reset();
}

QString QueryModel::fieldOfColumn(int column) const
{
    return column >= 0 && column < specs_.size() ? specs_[column].field : QString();
}

void QueryModel::reset()
{
    beginResetModel();
    if (!chosen_) {
        // Every field of the query, titled by its name.
        specs_.clear();
        if (query_)
            for (const Column& c : query_->columns())
                specs_.append(ColumnSpec{c.name, c.name});
    }
    // Stays parallel to specs_: position n here belongs to column n there, and -1 makes data()
    // give an empty value.
    fieldIndexes_.clear();
    for (const ColumnSpec& column : specs_)
        fieldIndexes_.append(query_ ? query_->fieldIndex(column.field) : -1);
    endResetModel();
}

int QueryModel::fieldIndexOf(int column) const
{
    return column >= 0 && column < fieldIndexes_.size() ? fieldIndexes_[column] : -1;
}

void QueryModel::connectHeader(QHeaderView* header)
{
    header->setSectionsClickable(true);
    connect(header, &QHeaderView::sectionClicked, this,
            [this](int section) { emit titleClicked(section, fieldOfColumn(section)); });
}

int QueryModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !query_ || !query_->isOpen())
        return 0;
    return query_->recordCount();
}

int QueryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(specs_.size());
}

QVariant QueryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !query_ || index.row() >= rowCount())
        return {};
    const QString field = fieldOfColumn(index.column());
    const int fieldIndex = fieldIndexOf(index.column());
    const QVariant value = fieldIndex >= 0 ? query_->valueAt(index.row(), fieldIndex) : QVariant();
    if (role == Qt::DisplayRole) {
        if (displayText)
            return displayText(index.row(), field, value);
        return valueText(value);
    }
    // Reached for roles other than the display text, so a valid style also overrides the alignment
    // chosen below.
    if (cellStyle) {
        const QVariant styled = cellStyle(index.row(), field, role);
        if (styled.isValid())
            return styled;
    }
    if (role == Qt::TextAlignmentRole) {
        const int type = value.typeId();
        if (type == QMetaType::LongLong || type == QMetaType::Double || type == QMetaType::Int)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

QVariant QueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return section >= 0 && section < specs_.size() ? specs_[section].title : QVariant();
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace db
