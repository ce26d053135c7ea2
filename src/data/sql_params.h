#pragma once

#include <QString>
#include <QStringList>

namespace db {

// A statement with its ":name" parameters turned into positional "$n" ones.
struct ParsedSql
{
    QString text;       // the statement as sent to the server
    QStringList params; // upper-cased parameter names; $1 is params[0]
};

// Translates ":name" parameters to "$n". Names are case-insensitive and a name used twice is one
// parameter. ":1" and ":\"Quoted Name\"" are parameters too. Skipped: string literals ('…',
// E'…', $tag$…$tag$), quoted identifiers, -- and /* */ comments, "::" casts and ":=".
ParsedSql translateParams(const QString& sql);

} // namespace db
