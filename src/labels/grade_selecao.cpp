/*
 * Shows an open query as a flat table and writes check box changes back to it. The model keeps no
 * copy of the rows: data reads them from the query on request, and setData goes through marca and
 * marcaLinha to post the change. The query is held by plain pointer and must outlive the model's
 * use.
 */
#include "labels/grade_selecao.h"

#include "data/query.h"

namespace {
const QString kSelecionado = QStringLiteral("SELECIONADO");
}

void marcaLinha(db::Query& query, bool marcado)
{
    query.edit();
    query.field(kSelecionado).setValue(marcado ? 1 : 0);
    query.post();
}

bool linhaMarcada(db::Query& query)
{
    return query.field(kSelecionado).asInteger() == 1;
}

GradeSelecao::GradeSelecao(db::Query* query, QList<Coluna> colunas, QObject* parent)
    : QAbstractTableModel(parent), query_(query), colunas_(std::move(colunas))
{}

void GradeSelecao::atualiza()
{
    beginResetModel();
    endResetModel();
}

bool GradeSelecao::ehSelecao(int coluna) const
{
    // Ignoring case lets a column configured as selecionado be the check box too.
    return colunas_[coluna].campo.compare(kSelecionado, Qt::CaseInsensitive) == 0;
}

int GradeSelecao::rowCount(const QModelIndex& parent) const
{
    // A valid parent means the children of a cell, and a flat table has none.
    return parent.isValid() || !query_->isOpen() ? 0 : query_->recordCount();
}

int GradeSelecao::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(colunas_.size());
}

QVariant GradeSelecao::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int c = query_->fieldIndex(colunas_[index.column()].campo);
    // A configured column that the query lacks shows as a blank cell.
    if (c < 0)
        return {};
    const QVariant v = query_->valueAt(index.row(), c);
    if (ehSelecao(index.column())) {
        if (role == Qt::CheckStateRole)
            return v.toInt() == 1 ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    if (role == Qt::DisplayRole)
        return v.toString().trimmed();
    return {};
}

bool GradeSelecao::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::CheckStateRole || !ehSelecao(index.column()))
        return false;
    marca(index.row(), value.toInt() == Qt::Checked);
    return true;
}

void GradeSelecao::marca(int linha, bool marcado)
{
    // The edit works on the query's current row, so the query is moved first and stays on linha
    // afterwards.
    query_->moveTo(linha);
    marcaLinha(*query_, marcado);
    // The whole row is announced, not just the check box cell.
    emit dataChanged(index(linha, 0), index(linha, columnCount() - 1));
}

Qt::ItemFlags GradeSelecao::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.isValid() && ehSelecao(index.column()))
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant GradeSelecao::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < colunas_.size())
        return colunas_[section].titulo;
    return QAbstractTableModel::headerData(section, orientation, role);
}
