/*
 * Turns query results into the JSON text of a document. linhas makes a tree of Valor nodes from a
 * result, membro and item nest such trees, and escreve walks the finished tree and encodes it as
 * UTF-8. Nodes hold raw text: escaping and layout happen while writing, so a value must not be
 * escaped before it is stored. Integers and decimals travel as the server's text to keep their
 * digits; just the floating-point columns pass through a double.
 */
#include "integrations/korbanel_json.h"

#include "data/database.h"

#include <QDateTime>
#include <QtNumeric>

namespace korbanel::json {

namespace {

// PostgreSQL type OIDs of the columns a document carries.
enum : unsigned
{
    kName = 19,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kText = 25,
    kOid = 26,
    kFloat4 = 700,
    kFloat8 = 701,
    kBpchar = 1042,
    kVarchar = 1043,
    kDate = 1082,
    kTimestamp = 1114,
    kTimestamptz = 1184,
    kNumeric = 1700,
};

// Dates share this format with date-times, so 5 March 2024 is written as "2024-03-05 00:00:00".
const char kFormatoData[] = "yyyy-MM-dd HH:mm:ss";

// Calls itself for nested values. recuo is the indent of the line on which the value opens: its
// contents go two spaces deeper and its closing bracket returns to recuo. The opening bracket
// stays on the line of the member's name.
void escreveEm(QString& saida, const Valor& v, int recuo)
{
    switch (v.tipo()) {
    case Valor::Tipo::Texto:
        saida += QLatin1Char('"') + escapa(v.escalar()) + QLatin1Char('"');
        return;
    case Valor::Tipo::Numero:
        // Written without quotes or checks, so the literal must already be valid JSON.
        saida += v.escalar();
        return;
    case Valor::Tipo::Objeto:
    case Valor::Tipo::Lista:
        break;
    }
    const bool objeto = v.tipo() == Valor::Tipo::Objeto;
    const QChar abre = objeto ? QLatin1Char('{') : QLatin1Char('[');
    const QChar fecha = objeto ? QLatin1Char('}') : QLatin1Char(']');
    saida += abre;
    // An empty object or list closes on the same line, as {} or []; the code below would put a
    // line break between the brackets.
    if (v.itens().empty()) {
        saida += fecha;
        return;
    }
    const QString dentro(recuo + 2, QLatin1Char(' '));
    for (size_t i = 0; i < v.itens().size(); ++i) {
        saida += QLatin1String("\r\n") + dentro;
        if (objeto)
            saida += QLatin1Char('"') + escapa(v.nomes()[i]) + QLatin1String("\":");
        escreveEm(saida, v.itens()[i], recuo + 2);
        if (i + 1 < v.itens().size())
            saida += QLatin1Char(',');
    }
    saida += QLatin1String("\r\n") + QString(recuo, QLatin1Char(' ')) + fecha;
}

} // namespace

Valor Valor::texto(const QString& valor)
{
    Valor v(Tipo::Texto);
    v.escalar_ = valor;
    return v;
}

Valor Valor::numero(const QString& literal)
{
    Valor v(Tipo::Numero);
    v.escalar_ = literal;
    return v;
}

// The value must be finite, since JSON has no form for NaN or infinity; linhas tests this before
// calling.
Valor Valor::numero(double valor)
{
    return numero(numeroCurto(valor));
}

Valor Valor::objeto()
{
    return Valor(Tipo::Objeto);
}

Valor Valor::lista()
{
    return Valor(Tipo::Lista);
}

// Names are not checked for duplicates: adding one twice writes it twice. Name and value are added
// together, which keeps the two vectors parallel.
Valor& Valor::membro(const QString& nome, Valor valor)
{
    nomes_.push_back(nome);
    itens_.push_back(std::move(valor));
    return *this;
}

// For lists. On an object it would add a value without a name, and the writer looks up names by
// the value's position.
Valor& Valor::item(Valor valor)
{
    itens_.push_back(std::move(valor));
    return *this;
}

QByteArray escreve(const Valor& valor)
{
    QString saida;
    escreveEm(saida, valor, 0);
    return saida.toUtf8();
}

// Goes through UTF-16 units. Both halves of a surrogate pair pass unchanged, and toUtf8 later
// joins them into one character.
QString escapa(const QString& texto)
{
    QString saida;
    saida.reserve(texto.size());
    for (const QChar c : texto) {
        switch (c.unicode()) {
        case '"':
            saida += QLatin1String("\\\"");
            break;
        case '\\':
            saida += QLatin1String("\\\\");
            break;
        case '/':
            saida += QLatin1String("\\/");
            break;
        case '\b':
            saida += QLatin1String("\\b");
            break;
        case '\t':
            saida += QLatin1String("\\t");
            break;
        case '\n':
            saida += QLatin1String("\\n");
            break;
        case '\f':
            saida += QLatin1String("\\f");
            break;
        case '\r':
            saida += QLatin1String("\\r");
            break;
        default:
            if (c.unicode() < 32)
                saida += QLatin1String("\\u") +
                         QString::number(c.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0'));
            else
                saida += c;
        }
    }
    return saida;
}

// Fifteen digits hide binary rounding: 0.1 + 0.2 gives 0.3. Large values switch to an exponent,
// such as 1e+15, which is still valid JSON.
QString numeroCurto(double valor)
{
    return QString::number(valor, 'g', 15);
}

QString decimalCurto(const QByteArray& texto)
{
    QString s = QString::fromLatin1(texto).trimmed();
    // Zeros may go only after a decimal point: "100" must keep its own, and in "1.5e10" the last
    // zero belongs to the exponent.
    if (s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('e'), Qt::CaseInsensitive)) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    // A small negative rounded to zero, such as "-0.00", has become "-0" by now; the sign is
    // dropped.
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

// An empty result gives an empty list, not a missing value.
Valor linhas(const db::Result& resultado)
{
    Valor lista = Valor::lista();
    const int colunas = resultado.columnCount();
    for (int r = 0; r < resultado.rowCount(); ++r) {
        Valor linha = Valor::objeto();
        for (int c = 0; c < colunas; ++c) {
            // Rows of one result may therefore have different members.
            if (resultado.isNull(r, c))
                continue;
            const QString nome = resultado.columnName(c).toLower();
            switch (resultado.columnType(c)) {
            case kInt2:
            case kInt4:
            case kInt8:
            case kOid:
                // The text is used as it came, so a large int8 keeps digits that a double would
                // round.
                linha.membro(nome, Valor::numero(QString::fromLatin1(resultado.text(r, c))));
                break;
            case kNumeric: {
                const QByteArray t = resultado.text(r, c);
                if (t != "NaN") // not a number the service can read
                    linha.membro(nome, Valor::numero(decimalCurto(t)));
                break;
            }
            case kFloat4:
            case kFloat8: {
                bool ok = false;
                const double d = resultado.text(r, c).toDouble(&ok);
                // A value that does not parse or is not finite drops its member, like a null.
                if (ok && qIsFinite(d))
                    linha.membro(nome, Valor::numero(d));
                break;
            }
            case kText:
            case kVarchar:
            case kBpchar:
            case kName:
                linha.membro(nome, Valor::texto(QString::fromUtf8(resultado.text(r, c))));
                break;
            case kDate:
                linha.membro(nome, Valor::texto(resultado.value(r, c).toDate().startOfDay().toString(
                                       QString::fromLatin1(kFormatoData))));
                break;
            case kTimestamp:
            case kTimestamptz:
                // The text carries no time zone, even for a timestamptz.
                linha.membro(
                    nome, Valor::texto(resultado.value(r, c).toDateTime().toString(QString::fromLatin1(kFormatoData))));
                break;
            default: // Booleans, times, binary and the rest: not part of the documents
                break;
            }
        }
        lista.item(std::move(linha));
    }
    return lista;
}

} // namespace korbanel::json
