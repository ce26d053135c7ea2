#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace db {
class Database;
}

// The raw scale text kept beside each weighed half, for settling a dispute about a weight.
//
// A line of the log is one entry of the list: the time a text arrived, a blank and the text as the
// scale sent it. The column is text, which cannot hold every byte a scale line carries (a NUL, a
// byte that is no UTF-8), so each line is stored escaped: a backslash is written "\\", a byte
// outside the printable ASCII range "\xNN". A CR or LF inside a scale text is escaped too, so a
// stored line break always ends one entry.
QString TextoLogBalanca(QByteArrayView linha);
// The bytes back from an escaped line (an escape that is not one of ours is kept as written).
QByteArray BytesLogBalanca(QStringView texto);

// Lines written by one statement.
inline constexpr qsizetype kLinhasPorTrechoLog = 50;

// Stores the list in one new row of vegra_pec.carcaca_pesagem_log_balanca, appended in pieces of
// 50 lines. An empty list writes nothing. A failure stores the error's message as the text of
// another new row instead and is not raised: the log must never stop a weighing.
void GravaLogBalanca(db::Database& database, const QList<QByteArray>& lista, int banda, qint64 id_carcaca_pesagem);
// The same on the station's connection.
void GravaLogBalanca(const QList<QByteArray>& lista, int banda, qint64 id_carcaca_pesagem);
