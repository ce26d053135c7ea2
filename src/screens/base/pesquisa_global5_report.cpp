/*
 * Runs a modal search list and returns the values the operator picks from one column of its
 * result. The caller fills parametrosPesquisa and calls Open(), which prepares the statement,
 * finds the active-flag column, lays out the grid and reads the choice once the window closes.
 * Ticks live in ticked_ as row numbers, so a new search started here, or showing the form, empties
 * that set first. flagColumn_ drives both the extra search condition and the red rows.
 */
#include "screens/base/pesquisa_global5_report.h"

#include "data/guard.h"
#include "data/query.h"
#include "data/query_model.h"
#include "screens/base/dialogs.h"
#include "screens/base/sql_markers.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

// A QPointer turns null by itself when the form is deleted, so it can be tested before use.
QPointer<TF_PesquisaGlobal5Report> F_PesquisaGlobal5Report;

namespace {
// Field name of the check column; QueryAfterOpen() puts it in front, and the cell callbacks
// recognise it by this name.
const QString kSel = QStringLiteral("SEL");
}

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* parent) : station::WordSearchLookup(parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5Report"));

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* row = new QHBoxLayout(Panel2);
    row->setContentsMargins(6, 2, 6, 2);
    CheckAtivos = new QCheckBox(Panel2);
    CheckAtivos->setObjectName(QStringLiteral("CheckAtivos"));
    CheckInativos = new QCheckBox(Panel2);
    CheckInativos->setObjectName(QStringLiteral("CheckInativos"));
    B_SelecionarTodos = new QToolButton(Panel2);
    B_SelecionarTodos->setObjectName(QStringLiteral("B_SelecionarTodos"));
    B_DesmarcarTodos = new QToolButton(Panel2);
    B_DesmarcarTodos->setObjectName(QStringLiteral("B_DesmarcarTodos"));
    B_InverterSelecao = new QToolButton(Panel2);
    B_InverterSelecao->setObjectName(QStringLiteral("B_InverterSelecao"));
    for (QToolButton* b : {B_SelecionarTodos, B_DesmarcarTodos, B_InverterSelecao})
        b->setFocusPolicy(Qt::NoFocus);
    row->addWidget(CheckAtivos);
    row->addWidget(CheckInativos);
    row->addStretch(1);
    row->addWidget(B_SelecionarTodos);
    row->addWidget(B_DesmarcarTodos);
    row->addWidget(B_InverterSelecao);
    mainLayout_->addWidget(Panel2);

    onClick(B_SelecionarTodos, [this] { SelecionarTodos(); });
    onClick(B_DesmarcarTodos, [this] { DesmarcarTodos(); });
    onClick(B_InverterSelecao, [this] { InverterSelecao(); });
    for (QCheckBox* box : {CheckAtivos, CheckInativos})
        connect(box, &QCheckBox::clicked, this,
                [this, box] { station::guard([this, box] { situationToggled(box); }); });
    // A click anywhere in column 0 flips the tick. Without multiple selection column 0 is an
    // ordinary field, hence the test on multiple_.
    connect(DBGrid1, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (multiple_ && index.column() == 0)
            setTicked(index.row(), !isTicked(index.row()));
    });

    resetParameters();
    TF_PesquisaGlobal5Report::retranslateUi();
}

void TF_PesquisaGlobal5Report::retranslateUi()
{
    station::WordSearchLookup::retranslateUi();
    CheckAtivos->setText(tr("Ativos"));
    CheckInativos->setText(tr("Inativos"));
    B_SelecionarTodos->setText(tr("Selecionar Todos"));
    B_DesmarcarTodos->setText(tr("Desmarcar Todos"));
    B_InverterSelecao->setText(tr("Inverter Seleção"));
}

void TF_PesquisaGlobal5Report::resetParameters()
{
    parametrosPesquisa = TParametrosPesquisa();
}

std::optional<QStringList> TF_PesquisaGlobal5Report::Open()
{
    // Runs on every way out of Open(), exceptions included, so one caller's parameters do not leak
    // into the next call.
    struct AfterUse
    {
        TF_PesquisaGlobal5Report* self;
        ~AfterUse()
        {
            self->closeQuery();
            self->resetParameters();
        }
    } afterUse{this};

    const TParametrosPesquisa p = parametrosPesquisa;
    multiple_ = p.utilizaMultiplasSelecao;
    ticked_.clear();
    Behaviour b = behaviour_;
    // With ticks in use, a single row found must not confirm the window by itself.
    b.oneRowConfirms = !multiple_;
    behaviour_ = b;

    // The previous statement's flag column goes first; while the name is empty, extraCondition()
    // adds nothing.
    flagColumn_.clear();
    if (DataSource1())
        DataSource1()->setColumns({});
    prepare(p.Sql, p.DefaultField, p.DefaultOperator, p.Style, {});

    // The flag column as the statement's result names it.
    QString wanted = p.nomeCampoAtivo.trimmed();
    // Whole word only: "a.ativo" matches, but "INATIVO" and "DT_ATIVO" do not, since letters and
    // underscores are word characters.
    if (wanted.isEmpty() &&
        p.Sql.contains(QRegularExpression(QStringLiteral("\\bATIVO\\b"), QRegularExpression::CaseInsensitiveOption)))
        wanted = QStringLiteral("ATIVO");
    // The name counts only if the result really has such a column, and it is kept in the result's
    // own spelling because it is quoted later. Without a match the two check boxes stay hidden.
    if (!wanted.isEmpty())
        for (const db::Column& c : Query().columns())
            if (c.name.compare(wanted, Qt::CaseInsensitive) == 0)
                flagColumn_ = c.name;
    CheckAtivos->setVisible(!flagColumn_.isEmpty());
    CheckInativos->setVisible(!flagColumn_.isEmpty());
    // setChecked() does not emit clicked, so these two lines start no search through
    // situationToggled().
    CheckAtivos->setChecked(true);
    CheckInativos->setChecked(false);
    for (QToolButton* button : {B_SelecionarTodos, B_DesmarcarTodos, B_InverterSelecao})
        button->setVisible(multiple_);
    Panel2->setVisible(multiple_ || !flagColumn_.isEmpty());
    // Run again because the flag column is known only now, and the colouring callback captures its
    // index.
    QueryAfterOpen();

    if (!execModal())
        return std::nullopt;

    db::Query& q = Query();
    // ResultField counts from 1: the default 1 reads column 0. A number outside the result gives
    // an empty list, which is different from the nullopt of a cancel.
    const int column = p.ResultField - 1;
    QStringList values;
    if (column < 0 || column >= int(q.columns().size()))
        return values;
    // The set is ordered, so values come out in row order, not in the order of the clicks.
    if (multiple_) {
        for (int row : ticked_)
            if (row < q.recordCount())
                values << q.valueAt(row, column).toString();
        // With nothing ticked, a list of exactly one row counts as chosen; with two or more rows
        // the answer stays empty.
        if (ticked_.empty() && q.recordCount() == 1)
            values << q.valueAt(0, column).toString();
    } else {
        const QVariant v = currentValue(column);
        if (v.isValid())
            values << v.toString();
    }
    return values;
}

// Both boxes in the same state mean no restriction. With only CheckAtivos on and the column ATIVO
// the result is: coalesce("ATIVO", 0) = 1. A null flag therefore counts as inactive.
QString TF_PesquisaGlobal5Report::extraCondition() const
{
    if (flagColumn_.isEmpty() || CheckAtivos->isChecked() == CheckInativos->isChecked())
        return {};
    const QString flag = QStringLiteral("coalesce(%1, 0)").arg(station::quoteIdentifier(flagColumn_));
    return CheckAtivos->isChecked() ? flag + QStringLiteral(" = 1") : flag + QStringLiteral(" = 0");
}

// The box already has its new state here. Unticking the last one is undone before the message, so
// at least one situation stays chosen and the list on screen still matches the boxes.
void TF_PesquisaGlobal5Report::situationToggled(QCheckBox* box)
{
    if (!CheckAtivos->isChecked() && !CheckInativos->isChecked()) {
        box->setChecked(true);
        dialogs::information(tr("Informe uma das situações, ") + QStringLiteral("\"Ativo\"") + tr(" ou ") +
                             QStringLiteral("\"Inativo\"") + QStringLiteral(" !"));
        return;
    }
    // Row numbers of the old result would point at other records after the search.
    ticked_.clear();
    runSearch();
}

void TF_PesquisaGlobal5Report::B_LocalizaClick()
{
    ticked_.clear();
    station::WordSearchLookup::B_LocalizaClick();
}

// The row is ticked, not toggled, so it is among the chosen ones even if it was ticked before or a
// first click in column 0 has just cleared it.
void TF_PesquisaGlobal5Report::DBGrid1DblClick()
{
    if (multiple_ && DBGrid1->currentIndex().isValid())
        setTicked(DBGrid1->currentIndex().row(), true);
    B_OKClick();
}

// Builds the wanted columns and compares them with the model's. If they differ it sets them and
// leaves the rest to the nested run, which finds them equal and goes on; without the comparison
// the reset would repeat without end.
void TF_PesquisaGlobal5Report::QueryAfterOpen()
{
    db::QueryModel* model = DataSource1();
    if (!model)
        return;
    // A check column in front when several rows can be chosen, then at most ten columns.
    QList<db::QueryModel::ColumnSpec> specs;
    if (multiple_)
        specs.append({kSel, QString()});
    // The check column is not counted, so with multiple selection the grid can hold eleven
    // columns.
    int shown = 0;
    for (const db::Column& c : Query().columns()) {
        if (shown == kMaxColumns)
            break;
        // A SEL column of the statement itself would clash with the check column's name.
        if (multiple_ && c.name.compare(kSel, Qt::CaseInsensitive) == 0)
            continue;
        specs.append({c.name, c.name});
        ++shown;
    }
    bool same = specs.size() == model->columnSpecs().size();
    for (qsizetype i = 0; same && i < specs.size(); ++i)
        same = specs[i].field == model->columnSpecs()[i].field;
    if (!same) {
        model->setColumns(specs); // resets the model, which runs this again
        return;
    }
    // The index is captured by value below, so the callback has to be rebuilt whenever the
    // statement or its flag column changes.
    const int flagIndex = flagColumn_.isEmpty() ? -1 : Query().fieldIndex(flagColumn_);
    model->cellStyle = [this, flagIndex](int row, const QString& field, int role) -> QVariant {
        if (role == Qt::CheckStateRole && multiple_ && field == kSel)
            return isTicked(row) ? Qt::Checked : Qt::Unchecked;
        // Null converts to 0 and is painted red, in step with the coalesce in extraCondition().
        if (role == Qt::ForegroundRole && flagIndex >= 0 && Query().valueAt(row, flagIndex).toLongLong() != 1)
            return QColor(Qt::red);
        return {};
    };
    model->displayText = [](int, const QString& field, const QVariant& value) {
        return field == kSel ? QString() : db::valueText(value);
    };
    station::WordSearchLookup::QueryAfterOpen();
}

// The row is not checked against the result; Open() skips numbers past the last record.
void TF_PesquisaGlobal5Report::setTicked(int row, bool on)
{
    if (on)
        ticked_.insert(row);
    else
        ticked_.erase(row);
    refreshTicks();
}

void TF_PesquisaGlobal5Report::SelecionarTodos()
{
    for (int r = 0; r < Query().recordCount(); ++r)
        ticked_.insert(r);
    refreshTicks();
}

void TF_PesquisaGlobal5Report::DesmarcarTodos()
{
    ticked_.clear();
    refreshTicks();
}

// With four rows and ticks {0, 2} the new set is {1, 3}. Only rows of the current result are
// considered, so numbers beyond it drop out.
void TF_PesquisaGlobal5Report::InverterSelecao()
{
    std::set<int> inverted;
    for (int r = 0; r < Query().recordCount(); ++r)
        if (!ticked_.count(r))
            inverted.insert(r);
    ticked_ = std::move(inverted);
    refreshTicks();
}

// Repainting is enough: the model's cellStyle asks isTicked() for each cell it draws. An item view
// paints on its viewport, not on the widget itself.
void TF_PesquisaGlobal5Report::refreshTicks()
{
    DBGrid1->viewport()->update();
}

// Each show starts with no ticks and a new search. Open() has set the check boxes by then, so the
// first list is already limited to active rows when there is a flag column.
void TF_PesquisaGlobal5Report::showEvent(QShowEvent* event)
{
    station::WordSearchLookup::showEvent(event);
    station::guard([this] {
        ticked_.clear();
        runSearch();
    });
}
