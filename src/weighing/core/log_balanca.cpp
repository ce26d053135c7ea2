/*
 * Stores the raw scale lines of a carcass as escaped text and turns such text back into bytes.
 * GravaLogBalanca escapes each entry with TextoLogBalanca, joins entries into pieces and sends
 * them to one row under a single id, inside one transaction. If that throws, the error text goes
 * to a new row in a second transaction, and a failure there is only logged. TextoLogBalanca and
 * BytesLogBalanca must change together, since one undoes the other.
 */
#include "weighing/core/log_balanca.h"

#include "data/data_base.h"
#include "data/database.h"
#include "weighing/core/weighing_log.h"

#include <algorithm>
#include <exception>

namespace {

// One statement a piece: the first piece creates the row, the next ones append to it.
const QString kAcrescentaTrecho = QStringLiteral(
    "INSERT INTO vegra_pec.carcaca_pesagem_log_balanca\n"
    "       (id_carcaca_pesagem_log_balanca, id_carcaca_pesagem, string_balanca, banda)\n"
    "VALUES ($1, $2, $3::text, $4)\n"
    "ON CONFLICT (id_carcaca_pesagem_log_balanca) DO UPDATE\n"
    "   SET string_balanca = vegra_pec.carcaca_pesagem_log_balanca.string_balanca || EXCLUDED.string_balanca");

qint64 novoId(db::Database& database)
{
    return database.exec(QStringLiteral("SELECT nextval('vegra_pec.sq_carcaca_pesagem_log_balanca')"))
        .value(0, 0)
        .toLongLong();
}

// Returns -1 for a character that is no hex digit, which the decoder uses to tell a real escape
// from plain text.
int hexValue(QChar c)
{
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return c.unicode() - '0';
    if (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
        return c.unicode() - 'A' + 10;
    if (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        return c.unicode() - 'a' + 10;
    return -1;
}

} // namespace

QString TextoLogBalanca(QByteArrayView linha)
{
    static const char digits[] = "0123456789ABCDEF";
    QString out;
    out.reserve(linha.size());
    for (const char ch : linha) {
        // Unsigned, because a negative char would fail the range test wrongly and give a bad index
        // into digits.
        const auto b = static_cast<unsigned char>(ch);
        // Tested before the printable range, which includes the backslash. Otherwise a scale that
        // sent the four characters \x41 would have them read back as the letter A.
        if (b == '\\') {
            out += QLatin1String("\\\\");
        } else if (b >= 0x20 && b < 0x7F) {
            out += QLatin1Char(ch);
        } else {
            out += QLatin1String("\\x");
            // High half first: byte 0x1B gives digits 1 and B, stored as \x1B.
            out += QLatin1Char(digits[b >> 4]);
            out += QLatin1Char(digits[b & 0xF]);
        }
    }
    return out;
}

QByteArray BytesLogBalanca(QStringView texto)
{
    QByteArray out;
    out.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        // The doubled backslash is tried first, so \\x41 comes back as the text \x41 and not as
        // one byte.
        if (c == QLatin1Char('\\') && i + 1 < texto.size() && texto[i + 1] == QLatin1Char('\\')) {
            out += '\\';
            ++i;
        } else if (c == QLatin1Char('\\') && i + 3 < texto.size() && texto[i + 1] == QLatin1Char('x') &&
                   hexValue(texto[i + 2]) >= 0 && hexValue(texto[i + 3]) >= 0) {
            // For \x4A this is 4 * 16 + 10 = 74; the three characters after the backslash are then
            // skipped.
            out += static_cast<char>(hexValue(texto[i + 2]) * 16 + hexValue(texto[i + 3]));
            i += 3;
        } else {
            out += QString(c).toUtf8();
        }
    }
    return out;
}

void GravaLogBalanca(db::Database& database, const QList<QByteArray>& lista, int banda, qint64 id_carcaca_pesagem)
{
    if (lista.isEmpty())
        return;
    try {
        db::TransactionGuard transacao(database);
        // One id serves all the pieces, so the conflict clause appends the later ones to the row
        // the first one made.
        const qint64 id = novoId(database);
        // 120 lines go out as pieces of 50, 50 and 20.
        for (qsizetype inicio = 0; inicio < lista.size(); inicio += kLinhasPorTrechoLog) {
            QString trecho;
            for (qsizetype i = inicio; i < std::min(lista.size(), inicio + kLinhasPorTrechoLog); ++i)
                trecho += TextoLogBalanca(lista[i]) + QLatin1Char('\n');
            database.exec(kAcrescentaTrecho, {id, id_carcaca_pesagem, trecho, banda});
        }
        transacao.commit();
    } catch (const std::exception& e) {
        qCWarning(lcPesagem) << "scale log of carcass" << id_carcaca_pesagem << "failed:" << e.what();
        try {
            // The first guard has already been destroyed by the unwinding when this handler runs,
            // so this is a separate transaction, and it takes a new id.
            db::TransactionGuard transacao(database);
            database.exec(kAcrescentaTrecho,
                          {novoId(database), id_carcaca_pesagem, QString::fromUtf8(e.what()), banda});
            transacao.commit();
        } catch (const std::exception& again) {
            qCWarning(lcPesagem) << "could not store the failure either:" << again.what();
        }
    }
}

void GravaLogBalanca(const QList<QByteArray>& lista, int banda, qint64 id_carcaca_pesagem)
{
    GravaLogBalanca(Data_Base(), lista, banda, id_carcaca_pesagem);
}
