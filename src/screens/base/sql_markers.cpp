/*
 * Rewrites the lines of an SQL statement around two marker comments, working on a copy and
 * returning it. The last marker found counts, so markers inside an earlier subquery are left alone
 * when the outer statement has its own.
 */
#include "screens/base/sql_markers.h"

namespace station {

QString quoteIdentifier(const QString& name)
{
    QString inner = name;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

int lastLineContaining(const QStringList& lines, const QString& marker)
{
    for (int i = int(lines.size()) - 1; i >= 0; --i)
        if (lines[i].contains(marker))
            return i;
    return -1;
}

QStringList spliceOrderBy(const QStringList& lines, const QString& field)
{
    QStringList out = lines;
    const int order = lastLineContaining(out, QLatin1String(kOrderByMarker));
    if (order > 0)
        out.erase(out.begin() + order, out.end());
    else
        out.append(QLatin1String(kWhereMarker));
    out.append(QLatin1String(kOrderByMarker));
    out.append(QStringLiteral("ORDER BY ") + quoteIdentifier(field));
    return out;
}

QStringList spliceWhere(const QStringList& lines, const QString& condition)
{
    QStringList out = lines;
    int where = lastLineContaining(out, QLatin1String(kWhereMarker));
    int order = lastLineContaining(out, QLatin1String(kOrderByMarker));
    // Making both positions equal leaves the range to erase empty, so no existing line is lost.
    if (where < 0) {
        where = order >= 0 ? order : int(out.size());
        order = where;
    } else if (order < where) {
        order = int(out.size()); // no ordering after the condition: it runs to the end
    }
    out.erase(out.begin() + where, out.begin() + order);
    out.insert(where, condition);
    out.insert(where, QLatin1String(kWhereMarker));
    return out;
}

} // namespace station
