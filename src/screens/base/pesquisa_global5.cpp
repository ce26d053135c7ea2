/*
 * Runs a word-search lookup for a caller's statement and hands back one column of the chosen row.
 * Both Open() overloads go through prepare(), execModal() and currentValue(); they differ in
 * whether an initial order or named parameters are passed on.
 */
#include "screens/base/pesquisa_global5.h"

QPointer<TF_PesquisaGlobal5> F_PesquisaGlobal5;

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent) : station::WordSearchLookup(parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
}

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString& OrderField)
{
    // Declared ahead of prepare(), so a failure there closes the query too; on success it closes
    // after the result has been read.
    struct CloseQuery
    {
        TF_PesquisaGlobal5* self;
        ~CloseQuery() { self->closeQuery(); }
    } closeAfter{this};
    prepare(SQL, DefaultField, DefaultOperator, Style, OrderField);
    if (!execModal())
        return {};
    // Callers count from 1 and currentValue() from 0: ResultField 1 reads column 0.
    return currentValue(ResultField - 1);
}

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, const QVariantMap& Parametros, int ResultField, pgStyle Style,
                                  int DefaultField, int DefaultOperator)
{
    struct CloseQuery
    {
        TF_PesquisaGlobal5* self;
        ~CloseQuery() { self->closeQuery(); }
    } closeAfter{this};
    // No initial order is passed in this form.
    prepare(SQL, DefaultField, DefaultOperator, Style, QString(), Parametros);
    if (!execModal())
        return {};
    return currentValue(ResultField - 1);
}

station::SearchPredicate TF_PesquisaGlobal5::Predicado(const QString& operador, const QString& valor)
{
    // Without the namespace the name would mean this method itself, which would call itself
    // without end.
    return station::Predicado(operador, valor);
}
