#pragma once

#include "screens/base/word_search_lookup.h"

#include <QPointer>
#include <optional>
#include <set>

class QCheckBox;

// What the caller of TF_PesquisaGlobal5Report fills before Open().
struct TParametrosPesquisa
{
    QString Sql;
    int ResultField = 1;
    int DefaultField = 2;
    int DefaultOperator = 3;
    QString nomeCampoAtivo; // the active-flag column; empty: "ATIVO" when the statement names it
    pgStyle Style = pgWordSearch;
    bool utilizaMultiplasSelecao = false;
};

// The report lookup: the search of TF_PesquisaGlobal5 over at most ten columns, optionally with a
// tick per row to choose several, and for statements with an active flag the choice of active
// and inactive rows (inactive ones in red).
class TF_PesquisaGlobal5Report : public station::WordSearchLookup
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget* parent = nullptr);

    TParametrosPesquisa parametrosPesquisa;

    QFrame* Panel2 = nullptr;
    QCheckBox* CheckAtivos = nullptr;
    QCheckBox* CheckInativos = nullptr;
    QToolButton* B_SelecionarTodos = nullptr;
    QToolButton* B_DesmarcarTodos = nullptr;
    QToolButton* B_InverterSelecao = nullptr;

    // The chosen values (column ResultField): of every ticked row, or of the list's one row; nothing
    // when the operator cancels. parametrosPesquisa goes back to its defaults afterwards.
    std::optional<QStringList> Open();

    // The active-flag column of the current statement (empty when none).
    QString activeFlagColumn() const { return flagColumn_; }
    bool isTicked(int row) const { return ticked_.count(row) > 0; }
    void setTicked(int row, bool on);
    void SelecionarTodos();
    void DesmarcarTodos();
    void InverterSelecao();

    static constexpr int kMaxColumns = 10;

protected:
    QString extraCondition() const override;
    void QueryAfterOpen() override;
    void B_LocalizaClick() override;
    void DBGrid1DblClick() override;
    void showEvent(QShowEvent* event) override;
    void retranslateUi() override;

private:
    void resetParameters();
    void situationToggled(QCheckBox* box);
    void refreshTicks();

    QString flagColumn_;
    bool multiple_ = false;
    std::set<int> ticked_;
};

extern QPointer<TF_PesquisaGlobal5Report> F_PesquisaGlobal5Report;
