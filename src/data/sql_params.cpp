/*
 * Rewrites a statement in one pass from left to right, replacing named parameters with numbered
 * ones and copying the rest unchanged. translateParams decides from the characters at the current
 * position what starts there. The helpers return the index just past a quoted run or comment, so
 * nothing inside is taken for a parameter. A run that is never closed extends to the end of the
 * text, so the scan still finishes.
 */
#include "data/sql_params.h"

namespace db {

namespace {

bool isIdentStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

// The dollar counts here so that one inside a name, as in a$b$c, does not open a dollar quote.
bool isIdentChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

bool isParamChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Index just past a quoted run that starts at `open` with `quote`; a doubled quote is part of it.
// With backslashEscapes a backslash takes the next character along (E'…' strings).
qsizetype skipQuoted(const QString& s, qsizetype open, QChar quote, bool backslashEscapes)
{
    qsizetype i = open + 1;
    while (i < s.size()) {
        const QChar c = s[i];
        // After a final backslash this steps past the end; the return below the loop still gives
        // the text's size.
        if (backslashEscapes && c == QLatin1Char('\\')) {
            i += 2;
            continue;
        }
        if (c == quote) {
            if (i + 1 < s.size() && s[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return s.size();
}

// The tag of a dollar quote starting at i ("$$" or "$tag$"), empty when there is none there.
QString dollarTag(const QString& s, qsizetype i)
{
    qsizetype j = i + 1;
    if (j < s.size() && s[j] == QLatin1Char('$'))
        return s.mid(i, 2);
    // A tag cannot start with a digit, so $1 is not mistaken for the start of a quote.
    if (j >= s.size() || !isIdentStart(s[j]))
        return {};
    ++j;
    while (j < s.size() && s[j] != QLatin1Char('$')) {
        if (!isParamChar(s[j]))
            return {};
        ++j;
    }
    if (j >= s.size())
        return {};
    return s.mid(i, j - i + 1);
}

qsizetype skipBlockComment(const QString& s, qsizetype open)
{
    int depth = 0;
    qsizetype i = open;
    while (i < s.size()) {
        if (s[i] == QLatin1Char('/') && i + 1 < s.size() && s[i + 1] == QLatin1Char('*')) {
            ++depth;
            i += 2;
        } else if (s[i] == QLatin1Char('*') && i + 1 < s.size() && s[i + 1] == QLatin1Char('/')) {
            i += 2;
            if (--depth == 0)
                return i;
        } else {
            ++i;
        }
    }
    return s.size();
}

} // namespace

ParsedSql translateParams(const QString& sql)
{
    ParsedSql out;
    out.text.reserve(sql.size());
    qsizetype i = 0;
    const qsizetype n = sql.size();
    // Copies from i up to end and moves i there, so callers work out end from the old i first.
    auto copyTo = [&](qsizetype end) {
        out.text += QStringView(sql).mid(i, end - i);
        i = end;
    };
    while (i < n) {
        const QChar c = sql[i];
        const QChar next = i + 1 < n ? sql[i + 1] : QChar();
        const bool afterIdent = i > 0 && isIdentChar(sql[i - 1]);

        if (c == QLatin1Char('\'')) {
            // E'…' takes backslash escapes; the E is already copied.
            const bool escaped = i > 0 && (sql[i - 1] == QLatin1Char('E') || sql[i - 1] == QLatin1Char('e')) &&
                                 !(i > 1 && isIdentChar(sql[i - 2]));
            // The E must stand alone: in date'...' the e ends a longer word, and a backslash is an
            // ordinary character.
            copyTo(skipQuoted(sql, i, c, escaped));
        } else if (c == QLatin1Char('"')) {
            copyTo(skipQuoted(sql, i, c, false));
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            const qsizetype eol = sql.indexOf(QLatin1Char('\n'), i);
            copyTo(eol < 0 ? n : eol);
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            copyTo(skipBlockComment(sql, i));
        } else if (c == QLatin1Char('$') && !afterIdent) {
            const QString tag = dollarTag(sql, i);
            if (tag.isEmpty()) {
                copyTo(i + 1);
            } else {
                // Only the same tag closes the quote, so $b$ inside $a$...$a$ is plain content.
                const qsizetype close = sql.indexOf(tag, i + tag.size());
                copyTo(close < 0 ? n : close + tag.size());
            }
        } else if (c == QLatin1Char(':') && (next == QLatin1Char(':') || next == QLatin1Char('='))) {
            // Both characters are taken together; otherwise the second colon of "::text" would
            // start a parameter named TEXT.
            copyTo(i + 2);
        } else if (c == QLatin1Char(':') && (isParamChar(next) || next == QLatin1Char('"'))) {
            QString name;
            qsizetype end;
            if (next == QLatin1Char('"')) {
                end = skipQuoted(sql, i + 1, next, false);
                // For :"A b" at i = 0, end is 6, so the name is the 3 characters from index 2,
                // without its quotes.
                name = sql.mid(i + 2, end - i - 3).replace(QStringLiteral("\"\""), QStringLiteral("\""));
            } else {
                end = i + 1;
                while (end < n && isParamChar(sql[end]))
                    ++end;
                name = sql.mid(i + 1, end - i - 1);
            }
            // Folded before the lookup, so :id and :ID share one number; quoted names are folded
            // too.
            name = name.toUpper();
            qsizetype index = out.params.indexOf(name);
            if (index < 0) {
                out.params.append(name);
                index = out.params.size() - 1;
            }
            // "a = :x AND b = :y OR c = :x" becomes "a = $1 AND b = $2 OR c = $1" with params X,
            // Y.
            out.text += QLatin1Char('$') + QString::number(index + 1);
            i = end;
        } else {
            copyTo(i + 1);
        }
    }
    return out;
}

} // namespace db
