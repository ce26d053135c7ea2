/*
 * Turns a column, an operator, a text and a letter case into one WHERE line and the value to bind.
 * searchCondition takes the comparison from Predicado, then chooses its left side: textForm where
 * the comparison works on text, or the bare quoted column where the server should compare by type.
 * In that last case typedValue also converts the value, so that both sides agree.
 */
#include "screens/base/lookup_search.h"

#include "data/number_format.h"
#include "screens/base/sql_markers.h"

#include <QDate>

namespace station {

namespace {

// PostgreSQL's fixed OIDs for built-in types. Types not listed here are searched through a plain
// ::text cast.
enum : unsigned
{
    Int8Oid = 20,
    Int2Oid = 21,
    Int4Oid = 23,
    Float4Oid = 700,
    Float8Oid = 701,
    DateOid = 1082,
    TimestampOid = 1114,
    TimestampTzOid = 1184,
    NumericOid = 1700,
};

bool isNumber(unsigned oid)
{
    return oid == Int2Oid || oid == Int4Oid || oid == Int8Oid || oid == Float4Oid || oid == Float8Oid ||
           oid == NumericOid;
}

QString literal(const QString& text)
{
    QString inner = text;
    // Doubling the quote keeps it inside the SQL literal: d'água becomes 'd''água'.
    inner.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + inner + QLatin1Char('\'');
}

// The column as the operator reads it in the list: dates dd/mm/yyyy, numbers with the station's
// decimal separator.
QString textForm(const SearchColumn& column)
{
    const QString quoted = quoteIdentifier(column.name);
    switch (column.typeOid) {
    case DateOid:
        return QStringLiteral("to_char(%1, 'DD/MM/YYYY')").arg(quoted);
    case TimestampOid:
    case TimestampTzOid:
        return QStringLiteral("to_char(%1, 'DD/MM/YYYY HH24:MI:SS')").arg(quoted);
    case Float4Oid:
    case Float8Oid:
    case NumericOid:
        // The server writes a point. With a comma as the station's separator, 1234.5 is searched
        // as 1234,5, so the text "4,5" is found in it.
        if (decimalSeparator() != QLatin1Char('.'))
            return QStringLiteral("replace(%1::text, '.', %2)").arg(quoted, literal(QString(decimalSeparator())));
        return quoted + QStringLiteral("::text");
    default:
        return quoted + QStringLiteral("::text");
    }
}

// For an exact comparison on a typed column, the operator's text read the way the station writes
// numbers and dates; text that does not read stays text and the server judges it.
QVariant typedValue(const SearchColumn& column, const QString& text)
{
    if (isNumber(column.typeOid)) {
        bool ok = false;
        // Bound as a number, 9 comes before 10; as text it would come after.
        const double v = parseNumber(text, &ok);
        if (ok)
            return v;
    } else if (column.typeOid == DateOid) {
        // A date that does not exist, such as 31/02/2024, is invalid and falls through to the
        // plain text.
        const QDate d = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
        if (d.isValid())
            return d;
    }
    return text;
}

} // namespace

QStringList searchOperators()
{
    // Predicado compares these words literally, so a new spelling has to be changed there too;
    // otherwise the operator falls back to equality.
    return {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
            QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
            QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};
}

QStringList searchOperatorsContainsFirst()
{
    return {QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
            QStringLiteral("="),        QStringLiteral("<"),        QStringLiteral("<="),
            QStringLiteral(">"),        QStringLiteral(">="),       QStringLiteral("<>")};
}

QString escapeLike(const QString& text)
{
    QString out;
    out.reserve(text.size() + 4);
    // One pass over the input, so the added marks are not escaped again: "50%_!" becomes
    // "50!%!_!!".
    for (QChar c : text) {
        if (c == QLatin1Char('!') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            out += QLatin1Char('!');
        out += c;
    }
    return out;
}

// "Contendo" with " 5% " trims to "5%", escapes to "5!%" and binds "%5!%%", which finds a literal
// "5%" anywhere. An empty text binds "%%", which matches every value except null.
SearchPredicate Predicado(const QString& operador, const QString& valor)
{
    const QString v = valor.trimmed();
    const QString param = QLatin1Char(':') + QLatin1String(kSearchParam);
    const QString like = QStringLiteral("LIKE ") + param + QStringLiteral(" ESCAPE '!'");
    if (operador == QLatin1String("Contendo"))
        return {like, QLatin1Char('%') + escapeLike(v) + QLatin1Char('%'), true};
    if (operador == QLatin1String("Iniciado"))
        return {like, escapeLike(v) + QLatin1Char('%'), true};
    if (operador == QLatin1String("Finalizado"))
        return {like, QLatin1Char('%') + escapeLike(v), true};
    static const QStringList comparisons = {QStringLiteral("="), QStringLiteral("<"),  QStringLiteral("<="),
                                            QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")};
    // Only the listed operators become SQL; anything else compares for equality.
    const QString op = comparisons.contains(operador) ? operador : QStringLiteral("=");
    // Outside LIKE, '%' and '_' are ordinary characters, so the text goes unescaped.
    return {op + QLatin1Char(' ') + param, v, false};
}

SearchCondition searchCondition(const SearchColumn& column, const QString& operador, const QString& text,
                                LetterCase letterCase)
{
    SearchPredicate p = Predicado(operador, text);
    const QString param = QLatin1Char(':') + QLatin1String(kSearchParam);
    QString expression;
    QVariant value = p.value;
    switch (letterCase) {
    case LetterCase::Upper:
        // The server folds both sides, so the same rules for accented letters apply to the column
        // and the value. Even "=" compares the text form here, so a date has to be typed as the
        // list shows it.
        expression = QStringLiteral("upper(%1)").arg(textForm(column));
        // The parameter occurs once in the comparison, giving for example "LIKE
        // upper(:VALOR_PESQUISA) ESCAPE '!'"; the escape mark has no case and keeps working.
        p.sql.replace(param, QStringLiteral("upper(%1)").arg(param));
        break;
    case LetterCase::Lower:
        expression = QStringLiteral("lower(%1)").arg(textForm(column));
        p.sql.replace(param, QStringLiteral("lower(%1)").arg(param));
        break;
    case LetterCase::Identical:
        // LIKE needs text, and without a known type (0) there is nothing to convert the value to.
        if (p.like || column.typeOid == 0) {
            expression = textForm(column);
        } else {
            // For a numeric column, "<=" and "10", the line is WHERE, the quoted column and "<=
            // :VALOR_PESQUISA", with the number 10 bound, so rows compare by value.
            expression = quoteIdentifier(column.name);
            value = typedValue(column, p.value);
        }
        break;
    }
    return {QStringLiteral("WHERE ") + expression + QLatin1Char(' ') + p.sql, value};
}

} // namespace station
