#pragma once

#include "screens/base/word_search_lookup.h"

#include <QPointer>
#include <QVariantMap>

// The record lookup the screens open in the middle of their work: the rows of a statement in a
// list, optionally narrowed by a typed search, and one column of the chosen row back (null when
// the operator cancels). A search that finds exactly one row confirms it at once.
class TF_PesquisaGlobal5 : public station::WordSearchLookup
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* parent = nullptr);

    // ResultField, DefaultField and DefaultOperator count from 1; OrderField is a column name
    // (empty: no initial order).
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString& OrderField = {});

    // The same for a statement with named parameters (":name"), bound to these values.
    QVariant Open(const QString& SQL, const QVariantMap& Parametros, int ResultField, pgStyle Style,
                  int DefaultField = 1, int DefaultOperator = 1);

    // The comparison that follows the column in a search, and the value bound to it.
    static station::SearchPredicate Predicado(const QString& operador, const QString& valor);
};

// The process's lookup instances, created once at start-up and reused by every call.
extern QPointer<TF_PesquisaGlobal5> F_PesquisaGlobal5;
