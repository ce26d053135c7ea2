/*
 * Holds the station's shared helpers. The lookups run a short statement on the connection from
 * Data_Base() and take the first column of the first row. Values travel as bound parameters, while
 * table and column names, which cannot be bound, go through quoteName(). Where a failure must not
 * abort the caller's transaction, a TransactionGuard surrounds the statement. The remaining
 * helpers work on text, on the machine's name or on a query handed in.
 */
#include "data/globals.h"

#include "data/data_base.h"
#include "data/database.h"
#include "data/datamodule.h"
#include "data/query.h"

#include <QCoreApplication>
#include <QImage>
#include <QRegularExpression>
#include <QSysInfo>
#include <QtEndian>
#include <charconv>
#include <cmath>

namespace station {

// Accepts plain identifiers only and throws for the rest, since the result is placed directly in
// SQL text. Vegra.Config becomes "vegra"."config" when allowDot is set and is refused otherwise.
QString quoteName(const QString& name, bool allowDot)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    const QStringList parts = name.trimmed().split(QLatin1Char('.'));
    if (parts.size() > (allowDot ? 2 : 1))
        throw db::Error(QCoreApplication::translate("globals", "Nome inválido: %1").arg(name));
    QStringList quoted;
    for (const QString& part : parts) {
        if (!plain.match(part).hasMatch())
            throw db::Error(QCoreApplication::translate("globals", "Nome inválido: %1").arg(name));
        // Unquoted names are lower case in PostgreSQL; quoting keeps the name from being anything else.
        quoted << QLatin1Char('"') + part.toLower() + QLatin1Char('"');
    }
    return quoted.join(QLatin1Char('.'));
}

} // namespace station

namespace {

// A key of the database is an integer; the station passes them as floating point.
QVariant keyParam(double value)
{
    // Whole numbers below 9e15 lie in the range where a double is exact, so 42.0 is sent as the
    // integer 42. Fractions, infinities and NaN stay floating point.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9e15)
        return QVariant(qlonglong(value));
    return QVariant(value);
}

// Without a row the result is an invalid QVariant, which the callers' conversions turn into an
// empty string, 0 or false.
QVariant firstValue(db::Result& r)
{
    if (r.rowCount() == 0 || r.columnCount() == 0)
        return {};
    return r.value(0, 0);
}

// The key of BuscaValor: a name, or upper(name) / lower(name).
QString quoteKey(const QString& key)
{
    // The pattern limits the function to two names, and the inner name still passes through
    // quoteName(): Upper( Nome ) gives upper("nome"). Text that does not match is treated as a
    // bare name.
    static const QRegularExpression call(QStringLiteral("^\\s*(upper|lower)\\s*\\(\\s*([^()]*?)\\s*\\)\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = call.match(key);
    if (m.hasMatch())
        return m.captured(1).toLower() + QLatin1Char('(') + station::quoteName(m.captured(2)) + QLatin1Char(')');
    return station::quoteName(key);
}

QString numberText(const QVariant& value)
{
    if (value.typeId() == QMetaType::Float) {
        // The float's own shortest text: 0.1f is 0.1, not 0.100000001490116.
        char buffer[32];
        const auto res = std::to_chars(buffer, buffer + sizeof buffer, value.toFloat());
        return QString::fromLatin1(buffer, res.ptr - buffer);
    }
    if (value.typeId() == QMetaType::Double)
        return db::shortestDecimal(value.toDouble());
    return QString::number(value.toLongLong());
}

} // namespace

QDateTime DataHoraServidor()
{
    db::Result r = Data_Base().exec(QStringLiteral("SELECT localtimestamp AS \"Data\""));
    return firstValue(r).toDateTime();
}

QString UsuarioBanco()
{
    db::Result r = Data_Base().exec(QStringLiteral("SELECT session_user::text AS \"USER\""));
    return firstValue(r).toString();
}

int EmpresaAtual()
{
    db::Result r = Data_Base().exec(QStringLiteral("SELECT pkg_vegra.get_empresa() AS empresa"));
    return firstValue(r).toInt();
}

QString NomeEmpresa(double codigoEmpresa)
{
    // Zero and negative codes stand for all companies and need no query.
    if (codigoEmpresa <= 0)
        return QCoreApplication::translate("globals", "<Todas>");
    db::Result r =
        Data_Base().exec(QStringLiteral("SELECT razao_social FROM vegra_fis.empresa WHERE codigo_empresa = $1"),
                         {keyParam(codigoEmpresa)});
    return firstValue(r).toString().toUpper();
}

QImage LogotipoEmpresa()
{
    try {
        db::Database& base = Data_Base();
        // A savepoint: a failure here must not spoil the caller's open transaction.
        db::TransactionGuard guard(base);
        db::Result r = base.exec(
            QStringLiteral("SELECT logotipo FROM vegra_fis.empresa WHERE codigo_empresa = pkg_vegra.get_empresa()"));
        const QByteArray bytes = firstValue(r).toByteArray();
        // Committing before the returns matters: leaving the scope uncommitted would roll back.
        // The bytes have already been taken from the result.
        guard.commit();
        if (bytes.isEmpty())
            return {};
        return QImage::fromData(bytes);
    } catch (const std::exception& e) {
        // A failed query gives a null image just as a missing logo does; only the log tells them
        // apart.
        qCInfo(lcDataModule) << "no company logo:" << e.what();
        return {};
    }
}

QVariant ValorConfiguracao(const QString& coluna)
{
    db::Result r =
        Data_Base().exec(QStringLiteral("SELECT %1 FROM vegra.config_vegra").arg(station::quoteName(coluna)));
    return firstValue(r);
}

// For table vegra.t, field a, key upper(b) and condition x = 1 OR y = 2, the lines are SELECT "a"
// FROM "vegra"."t" WHERE upper("b") = :1 and AND (x = 1 OR y = 2). The parentheses keep an OR in
// the condition from bypassing the key test. The condition itself is inserted as written.
QStringList BuscaValorSql(const QString& tabela, const QString& campoRetorno, const QString& campoChave,
                          const QString& condicao)
{
    QStringList lines;
    lines << QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :1")
                 .arg(station::quoteName(campoRetorno), station::quoteName(tabela, true), quoteKey(campoChave));
    if (!condicao.trimmed().isEmpty())
        lines << QStringLiteral("AND (") + condicao + QLatin1Char(')');
    return lines;
}

QVariant BuscaValor(const QString& tabela, const QString& campoRetorno, const QString& campoChave,
                    const QVariant& valorChave, const QString& condicao, const QVariantMap& parametros)
{
    db::Query query(&Data_Base());
    query.setSql(BuscaValorSql(tabela, campoRetorno, campoChave, condicao));
    // The key goes as text so that the server infers its type from the comparison. A null key is
    // sent as NULL, which equals nothing, so no row is found.
    query.setParam(QStringLiteral("1"), valorChave.isNull() ? QVariant() : QVariant(valorChave.toString()));
    for (auto it = parametros.constBegin(); it != parametros.constEnd(); ++it)
        query.setParam(it.key(), it.value());
    query.open();
    if (query.isEmpty())
        return {};
    return query.field(0).value();
}

// On failure the guard undoes its savepoint or transaction before the handler runs, and the
// handler replaces whatever was thrown, the "no value" error included, with one message.
// PostgreSQL does not take back nextval() on a rollback, so gaps in the numbers are normal.
double ProximoSequencial(const QString& sequencia)
{
    const QString nome = sequencia.trimmed();
    try {
        db::Database& base = Data_Base();
        db::TransactionGuard guard(base);
        db::Result r = base.exec(QStringLiteral("SELECT nextval($1::regclass) AS sequencial"), {nome});
        const QVariant value = firstValue(r);
        guard.commit();
        if (value.isNull())
            throw db::Error(QStringLiteral("no value"));
        return value.toDouble();
    } catch (const std::exception&) {
        throw db::Error(QCoreApplication::translate("globals", "Sequence %1 não existe!").arg(nome));
    }
}

// session_user is the login, so a role set with SET ROLE does not change the answer. Looking the
// role up in pg_roles makes an unknown name give false, where passing that name to pg_has_role()
// would raise an error.
bool UsuarioPossuiPapel(const QString& papel)
{
    db::Result r = Data_Base().exec(QStringLiteral("SELECT EXISTS (SELECT 1 FROM pg_roles r"
                                                   " WHERE lower(r.rolname) = lower($1::text)"
                                                   " AND pg_has_role(session_user, r.oid, 'MEMBER'))"),
                                    {papel.trimmed()});
    return firstValue(r).toBool();
}

void ApagaClausulaIn(int chave)
{
    Data_Base().exec(QStringLiteral("DELETE FROM vegra.clausula_in WHERE chave = $1"), {chave});
}

// The value's type decides which column is filled: numero, data or caracter. Types not listed,
// qlonglong and an invalid QVariant among them, are refused before anything is written.
void GravaClausulaIn(int chave, const QVariant& valor)
{
    QString sql;
    QVariant value;
    switch (valor.typeId()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::UChar:
    case QMetaType::Float:
    case QMetaType::Double:
        sql = QStringLiteral("INSERT INTO vegra.clausula_in (chave, numero) VALUES ($1, $2::numeric)");
        // Sent as decimal text and cast by the server, so 0.1f is stored as 0.1 without binary
        // rounding digits.
        value = numberText(valor);
        break;
    case QMetaType::QDate:
        sql = QStringLiteral("INSERT INTO vegra.clausula_in (chave, data) VALUES ($1, $2::timestamp)");
        // A date without a time becomes midnight of that day when cast to timestamp.
        value = valor.toDate().toString(Qt::ISODate);
        break;
    case QMetaType::QDateTime:
        sql = QStringLiteral("INSERT INTO vegra.clausula_in (chave, data) VALUES ($1, $2::timestamp)");
        value = valor.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        break;
    case QMetaType::QString:
        sql = QStringLiteral("INSERT INTO vegra.clausula_in (chave, caracter) VALUES ($1, $2)");
        value = valor.toString();
        break;
    default:
        throw db::Error(QCoreApplication::translate("globals", "Tipo de dado inválido!"));
    }
    Data_Base().exec(sql, {chave, value});
}

QString SubstituiTexto(const QString& texto, const QString& antigo, const QString& novo)
{
    // Qt would insert the new text at every position if the searched text were empty.
    if (antigo.isEmpty())
        return texto;
    QString out = texto;
    return out.replace(antigo, novo, Qt::CaseSensitive);
}

void SubstituiTextoSQL(db::Query& query, const QString& antigo, const QString& novo)
{
    QStringList lines = query.sql();
    // Each line is searched separately, so a text that spans two lines is not found.
    for (QString& line : lines)
        line = SubstituiTexto(line, antigo, novo);
    query.setSql(lines);
}

namespace {
QString comparableText(const QVariant& v)
{
    if (v.isNull())
        return {};
    // Hex keeps different byte strings different, which decoding them as text would not guarantee.
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromLatin1(v.toByteArray().toHex());
    return v.toString();
}
} // namespace

bool DataSetAlterado(db::Query* query)
{
    if (!query || !query->isOpen() || query->isEmpty())
        return false;
    const db::RecordState state = query->state();
    if (state != db::RecordState::Edit && state != db::RecordState::Insert)
        return false;
    // In an insert, one non-null field is enough. In an edit, current and old values are compared
    // as text, so a field changed and then set back is not a change, nor is null against an empty
    // string.
    for (int i = 0; i < int(query->columns().size()); ++i) {
        const db::Field f = query->field(i);
        if (state == db::RecordState::Insert) {
            if (!f.isNull())
                return true;
        } else if (comparableText(f.value()) != comparableText(f.oldValue())) {
            return true;
        }
    }
    return false;
}

QString NomeComputador()
{
    QString name = QSysInfo::machineHostName();
    // Keeps the part before the first dot, at most 15 characters: estacao-producao-01.local gives
    // estacao-produca.
    name = name.section(QLatin1Char('.'), 0, 0);
    return name.left(15);
}

// Falls back to the computer's name when the client name is unusable: TS1 is too short, TS01 is
// kept. The checks on length and fixed names use the trimmed text, but the name returned keeps its
// outer blanks.
QString NomeEstacaoDe(const QByteArray& clientName, const QString& computerName)
{
    const QString raw = QString::fromLocal8Bit(clientName);
    const QString trimmed = raw.trimmed();
    // Names that are no terminal: the local console, a font name some terminal clients report,
    // fragments, and undecodable text.
    const bool useComputer = trimmed.isEmpty() || trimmed == QLatin1String("Console") ||
                             trimmed == QLatin1String("MS Sans Serif") || trimmed.size() < 4 ||
                             raw.contains(QLatin1Char('?')) || raw.contains(QChar(0x00FF)) ||
                             raw.contains(QChar::ReplacementCharacter) || clientName.contains('\xFF');
    return (useComputer ? computerName : raw).toUpper();
}

QString NomeEstacao()
{
    return NomeEstacaoDe(qgetenv("ClientName"), NomeComputador());
}

// Reads digit pairs as bytes and byte pairs as little-endian UTF-16: 41004200 gives "AB". Reading
// stops at the first pair with a non-hex digit, and an incomplete last character is dropped, so
// 410042 gives "A".
QString HexParaTexto(const QString& hex)
{
    const auto digit = [](QChar c) -> int {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9')
            return u - u'0';
        if (u >= u'a' && u <= u'f')
            return u - u'a' + 10;
        if (u >= u'A' && u <= u'F')
            return u - u'A' + 10;
        return -1;
    };
    QByteArray bytes;
    bytes.reserve(hex.size() / 2);
    for (qsizetype i = 0; i + 1 < hex.size(); i += 2) {
        const int high = digit(hex[i]);
        const int low = digit(hex[i + 1]);
        if (high < 0 || low < 0)
            break;
        bytes.append(char(high * 16 + low));
    }
    const qsizetype chars = bytes.size() / 2;
    QString out(chars, Qt::Uninitialized);
    for (qsizetype c = 0; c < chars; ++c)
        out[c] = QChar(qFromLittleEndian<quint16>(bytes.constData() + 2 * c));
    return out;
}

void SetaDataUtilizacaoLayout(const QString& conexao, double idLayout)
{
    // An empty name or Data_Base, in either case of letters, means the single connection; other
    // names are refused.
    if (!conexao.isEmpty() && conexao.compare(QLatin1String("Data_Base"), Qt::CaseInsensitive) != 0)
        throw db::Error(QCoreApplication::translate("globals", "Conexão %1 não encontrada.").arg(conexao));
    Data_Base().exec(QStringLiteral("SELECT pkg_layout_exp.setar_data_utilizacao($1)"), {keyParam(idLayout)});
}

bool UtilizaIntegracaoApi(db::Query& query)
{
    return query.field(QStringLiteral("utiliza_integ_api_korbanel")).asInteger() == 1;
}

int ModoOperacaoIntegracao(db::Query& query)
{
    return int(query.field(QStringLiteral("modo_operacao_integracao")).asInteger());
}

QStringList LeParametrosSessaoLinhas()
{
    db::Database& base = Data_Base();
    db::Result r = base.exec(
        QStringLiteral("SELECT name, c_value FROM vegra.vegra_session WHERE name LIKE '*BDE*%' ORDER BY n_value"));
    QStringList lines;
    for (int row = 0; row < r.rowCount(); ++row) {
        // A row named *BDE*DEFAULT COMPANY with value 1 becomes DEFAULT COMPANY=1, the form
        // Database::setParams() takes.
        QString key = QString::fromUtf8(r.text(row, 0));
        key.remove(QStringLiteral("*BDE*"));
        lines << key + QLatin1Char('=') + QString::fromUtf8(r.text(row, 1));
    }
    // Reading consumes the rows: a second call returns an empty list unless they have been written
    // again. The asterisks are literal in LIKE; only the percent sign is a wildcard.
    base.exec(QStringLiteral("DELETE FROM vegra.vegra_session WHERE name LIKE '*BDE*%'"));
    return lines;
}

QString LeParametrosSessao()
{
    return LeParametrosSessaoLinhas().join(QLatin1Char('\n'));
}
