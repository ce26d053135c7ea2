#pragma once

#include <QString>
#include <QStringList>

// List statements carry two marker lines: the search condition goes after the WHERE marker and
// the ordering after the ORDER BY marker, so that a new search or a new sort replaces the
// previous one instead of adding to it. These functions rewrite the lines; they run no SQL.
namespace station {

inline constexpr char kWhereMarker[] = "/* Clausula WHERE */";
inline constexpr char kOrderByMarker[] = "/* Clausula ORDER BY */";

// A name in double quotes, inner double quotes doubled.
QString quoteIdentifier(const QString& name);

// Index of the last line that contains `marker`, -1 when none does.
int lastLineContaining(const QStringList& lines, const QString& marker);

// Sorting by a column title: everything from the last ORDER BY marker on goes (a marker on the
// first line does not count; without one a WHERE marker is appended), then the ORDER BY marker
// and "ORDER BY <quoted field>" are appended.
QStringList spliceOrderBy(const QStringList& lines, const QString& field);

// A search: the lines from the last WHERE marker up to the last ORDER BY marker go, and the WHERE
// marker and `condition` (a "WHERE ..." line) take their place, so the ordering stays. Without a
// WHERE marker the condition goes in front of the ORDER BY marker, or at the end.
QStringList spliceWhere(const QStringList& lines, const QString& condition);

} // namespace station
