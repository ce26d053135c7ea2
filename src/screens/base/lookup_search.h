#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// The typed search of the lookup dialogs. The operator's text never becomes SQL text: it is bound
// as the parameter :VALOR_PESQUISA, with the LIKE wildcards added to the bound value and its own
// '%' and '_' escaped so that they match themselves. The column is one of the statement's own
// result columns, quoted.
namespace station {

inline constexpr char kSearchParam[] = "VALOR_PESQUISA";

// The operators of the search box, as the operator reads them.
QStringList searchOperators();              // "Iniciado", "Finalizado", "Contendo", "=", "<", ...
QStringList searchOperatorsContainsFirst(); // "Contendo", "Iniciado", "Finalizado", "=", ...

enum class LetterCase
{
    Upper,    // "Maiúsculas": any case matches
    Lower,    // "Minúsculas": any case matches
    Identical // "Idêntico": only the case typed
};

// The comparison after the column expression and the value to bind for it.
struct SearchPredicate
{
    QString sql;   // e.g. "LIKE :VALOR_PESQUISA ESCAPE '!'" or "<= :VALOR_PESQUISA"
    QString value; // the trimmed text, with wildcards for the LIKE operators
    bool like = false;
};
SearchPredicate Predicado(const QString& operador, const QString& valor);

// '%', '_' and the escape character itself preceded by the escape character '!'.
QString escapeLike(const QString& text);

struct SearchColumn
{
    QString name;
    unsigned typeOid = 0;
};

// The whole search: the "WHERE ..." line and the value to bind to :VALOR_PESQUISA.
struct SearchCondition
{
    QString line;
    QVariant value;
};
SearchCondition searchCondition(const SearchColumn& column, const QString& operador, const QString& text,
                                LetterCase letterCase);

} // namespace station
