#include "data/database.h"

#include "data/query.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QTimeZone>
#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <libpq-fe.h>
#include <limits>
#include <poll.h>

Q_LOGGING_CATEGORY(lcDb, "station.db")

namespace db {

namespace {

// Type OIDs of the built-in types we bind and convert.
enum : Oid
{
    BoolOid = 16,
    ByteaOid = 17,
    Int8Oid = 20,
    Int2Oid = 21,
    Int4Oid = 23,
    OidOid = 26,
    Float4Oid = 700,
    Float8Oid = 701,
    DateOid = 1082,
    TimeOid = 1083,
    TimestampOid = 1114,
    TimestampTzOid = 1184,
    NumericOid = 1700,
};

QString fromPg(const char* text)
{
    return text ? QString::fromUtf8(text).trimmed() : QString();
}

void logNotice(void*, const char* message)
{
    qCInfo(lcDb).noquote() << fromPg(message);
}

// libpq's own message for a broken connection ("server closed the connection unexpectedly" ...).
DatabaseError connectionLost(PGconn* conn, const QString& statement)
{
    return DatabaseError(QStringLiteral("08006"), fromPg(PQerrorMessage(conn)), {}, {}, statement);
}

// A parameter as libpq takes it.
struct BoundValue
{
    Oid type = 0;
    QByteArray data;
    bool null = false;
    bool binary = false;
};

QByteArray integerText(long long v)
{
    return QByteArray::number(v);
}

BoundValue bindValue(const QVariant& v)
{
    BoundValue b;
    if (!v.isValid() || v.isNull()) {
        b.null = true;
        return b;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        b.type = Int4Oid;
        b.data = v.toBool() ? "1" : "0";
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::LongLong: {
        const long long i = v.toLongLong();
        b.type = (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) ? Int4Oid : Int8Oid;
        b.data = integerText(i);
        break;
    }
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const unsigned long long u = v.toULongLong();
        if (u <= (unsigned long long)std::numeric_limits<int>::max())
            b.type = Int4Oid;
        else if (u <= (unsigned long long)std::numeric_limits<long long>::max())
            b.type = Int8Oid;
        else
            b.type = NumericOid;
        b.data = QByteArray::number(u);
        break;
    }
    case QMetaType::Float: {
        // The float's own shortest text, so 250.1f binds as 250.1.
        const float f = v.toFloat();
        char buf[64];
        b.type = NumericOid;
        if (std::isfinite(f)) {
            const auto r = std::to_chars(buf, buf + sizeof buf, f, std::chars_format::fixed);
            b.data = QByteArray(buf, r.ptr - buf);
        } else {
            b.data = shortestDecimal(double(f)).toLatin1();
        }
        break;
    }
    case QMetaType::Double:
        b.type = NumericOid;
        b.data = shortestDecimal(v.toDouble()).toLatin1();
        break;
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        if (!d.isValid()) {
            b.null = true;
            break;
        }
        b.type = DateOid;
        b.data = d.toString(Qt::ISODate).toLatin1();
        break;
    }
    case QMetaType::QTime: {
        const QTime t = v.toTime();
        if (!t.isValid()) {
            b.null = true;
            break;
        }
        b.type = TimeOid;
        b.data = t.toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1();
        break;
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        if (!dt.isValid()) {
            b.null = true;
            break;
        }
        // timestamp without time zone holds the plant's local time.
        b.type = TimestampOid;
        b.data = dt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
        break;
    }
    case QMetaType::QByteArray:
        b.type = ByteaOid;
        b.data = v.toByteArray();
        b.binary = true;
        break;
    default:
        // Text: untyped, so the server reads it as it would read a literal.
        b.data = v.toString().toUtf8();
        break;
    }
    return b;
}

double parseDouble(const QByteArray& text)
{
    if (text == "NaN")
        return std::numeric_limits<double>::quiet_NaN();
    if (text == "Infinity")
        return std::numeric_limits<double>::infinity();
    if (text == "-Infinity")
        return -std::numeric_limits<double>::infinity();
    double d = 0;
    std::from_chars(text.constData(), text.constData() + text.size(), d);
    return d;
}

// "HH:MM:SS[.ffffff]" (time and timestamp output with DateStyle ISO); milliseconds are kept.
QTime parseTime(QByteArrayView text)
{
    if (text.size() < 8)
        return {};
    const int h = text.first(2).toInt(), m = text.sliced(3, 2).toInt(), s = text.sliced(6, 2).toInt();
    int ms = 0;
    if (text.size() > 9 && text[8] == '.') {
        QByteArray frac = text.sliced(9).first(std::min<qsizetype>(3, text.size() - 9)).toByteArray();
        while (frac.size() < 3)
            frac += '0';
        ms = frac.toInt();
    }
    // 24:00:00 is a valid PostgreSQL time that QTime cannot hold.
    if (h == 24)
        return QTime(23, 59, 59, 999);
    return QTime(h, m, s, ms);
}

QDate parseDate(QByteArrayView text)
{
    if (text.size() < 10 || text.size() > 10)
        return {}; // infinity, BC dates and years past 9999 have no QDate here
    return QDate(text.first(4).toInt(), text.sliced(5, 2).toInt(), text.sliced(8, 2).toInt());
}

QDateTime parseTimestamp(const QByteArray& text, bool withZone)
{
    if (text.size() < 19 || text.endsWith(" BC"))
        return {};
    const QDate date = parseDate(QByteArrayView(text).first(10));
    QByteArrayView rest = QByteArrayView(text).sliced(11);
    if (!withZone)
        return QDateTime(date, parseTime(rest));
    // Offset: +HH, +HH:MM or +HH:MM:SS after the time.
    qsizetype sign = rest.size() - 1;
    while (sign > 0 && rest[sign] != '+' && rest[sign] != '-')
        --sign;
    if (sign <= 0)
        return QDateTime(date, parseTime(rest));
    const QList<QByteArray> parts = rest.sliced(sign + 1).toByteArray().split(':');
    int offset = 0;
    const int scale[] = {3600, 60, 1};
    for (qsizetype k = 0; k < parts.size() && k < 3; ++k)
        offset += parts[k].toInt() * scale[k];
    if (rest[sign] == '-')
        offset = -offset;
    return QDateTime(date, parseTime(rest.first(sign)), QTimeZone(offset)).toLocalTime();
}

// Dates and times are parsed from the server's text, which must be ISO (2024-03-05 14:07:09)
// whatever the server or the host configured. Only the output style changes: the order the host
// types dates in (DMY, MDY) stays. Checked before every statement since the host shares the session.
// Returns the style it replaced (empty when it changed nothing).
QByteArray ensureIsoDates(PGconn* conn, Traffic& traffic)
{
    const char* dateStyle = PQparameterStatus(conn, "DateStyle");
    if (!dateStyle || qstrncmp(dateStyle, "ISO", 3) == 0)
        return {};
    const QByteArray replaced(dateStyle);
    ++traffic.statements;
    ++traffic.roundTrips;
    PGresult* r = PQexec(conn, "SET DateStyle TO ISO");
    if (PQresultStatus(r) == PGRES_COMMAND_OK) {
        PQclear(r);
        return replaced;
    }
    const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
    DatabaseError error(PQstatus(conn) == CONNECTION_BAD ? QStringLiteral("08006")
                        : state                          ? QString::fromLatin1(state)
                                                         : QStringLiteral("XX000"),
                        fromPg(PQresultErrorMessage(r)), {}, {}, QStringLiteral("SET DateStyle TO ISO"));
    PQclear(r);
    throw error;
}

} // namespace

QString shortestDecimal(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // Fixed notation of the shortest digits that read back to the same double: 250.1, not 250.09999.
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return QString::fromLatin1(buf, r.ptr - buf);
}

QVariant toVariant(unsigned typeOid, const QByteArray& text)
{
    switch (typeOid) {
    case Int2Oid:
    case Int4Oid:
    case Int8Oid:
    case OidOid:
        return QVariant(text.toLongLong());
    case NumericOid:
    case Float4Oid:
    case Float8Oid:
        return QVariant(parseDouble(text));
    case BoolOid:
        return QVariant(text == "t");
    case DateOid:
        return QVariant(parseDate(text));
    case TimeOid:
        return QVariant(parseTime(text));
    case TimestampOid:
        return QVariant(parseTimestamp(text, false));
    case TimestampTzOid:
        return QVariant(parseTimestamp(text, true));
    case ByteaOid: {
        size_t length = 0;
        unsigned char* raw = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text.constData()), &length);
        if (!raw)
            return QVariant(QByteArray());
        QByteArray bytes(reinterpret_cast<const char*>(raw), qsizetype(length));
        PQfreemem(raw);
        return QVariant(bytes);
    }
    default:
        return QVariant(QString::fromUtf8(text));
    }
}

// ---- Result ----

Result::Result(PGresult* res) : res_(res) {}

Result::Result(Result&& other) noexcept : res_(std::exchange(other.res_, nullptr)) {}

Result& Result::operator=(Result&& other) noexcept
{
    if (this != &other) {
        if (res_)
            PQclear(res_);
        res_ = std::exchange(other.res_, nullptr);
    }
    return *this;
}

Result::~Result()
{
    if (res_)
        PQclear(res_);
}

int Result::rowCount() const
{
    return res_ ? PQntuples(res_) : 0;
}

int Result::columnCount() const
{
    return res_ ? PQnfields(res_) : 0;
}

QString Result::columnName(int column) const
{
    return QString::fromUtf8(PQfname(res_, column));
}

unsigned Result::columnType(int column) const
{
    return PQftype(res_, column);
}

bool Result::isNull(int row, int column) const
{
    return PQgetisnull(res_, row, column);
}

QByteArray Result::text(int row, int column) const
{
    return QByteArray(PQgetvalue(res_, row, column), PQgetlength(res_, row, column));
}

QVariant Result::value(int row, int column) const
{
    if (!res_ || row < 0 || row >= rowCount() || column < 0 || column >= columnCount() || isNull(row, column))
        return {};
    return toVariant(columnType(column), text(row, column));
}

QByteArray Result::commandStatus() const
{
    return res_ ? QByteArray(PQcmdStatus(res_)) : QByteArray();
}

long long Result::rowsAffected() const
{
    if (!res_)
        return 0;
    const char* n = PQcmdTuples(res_);
    return n && *n ? std::atoll(n) : 0;
}

// ---- Database ----

Database::Database(QObject* parent) : QObject(parent) {}

Database::~Database()
{
    close();
}

void Database::attach(PGconn* handle)
{
    close();
    if (!handle || PQstatus(handle) != CONNECTION_OK)
        throw DatabaseError(QStringLiteral("08003"), tr("A conexão recebida não está aberta."));
    conn_ = handle;
    owned_ = false;
    try {
        prepareSession();
        rememberSession();
    } catch (...) {
        conn_ = nullptr;
        throw;
    }
    emit connectionChanged();
}

void Database::open(const QString& connectionString)
{
    close();
    PGconn* c = PQconnectdb(connectionString.toUtf8().constData());
    if (PQstatus(c) != CONNECTION_OK) {
        // The connection string may hold a password: only libpq's message is reported.
        const QString why = fromPg(PQerrorMessage(c));
        PQfinish(c);
        throw DatabaseError(QStringLiteral("08001"), why);
    }
    PQsetNoticeProcessor(c, logNotice, nullptr);
    conn_ = c;
    owned_ = true;
    try {
        prepareSession();
        if (afterConnect)
            afterConnect(*this);
        rememberSession();
    } catch (...) {
        close();
        throw;
    }
    emit connectionChanged();
}

void Database::close()
{
    if (!conn_)
        return;
    closeDataSets();
    if (owned_)
        PQfinish(conn_);
    else
        restoreHostSession();
    conn_ = nullptr;
    owned_ = false;
    emit connectionChanged();
}

QString Database::param(const QString& name) const
{
    for (const QString& entry : params_) {
        const qsizetype eq = entry.indexOf(QLatin1Char('='));
        const QStringView key = eq < 0 ? QStringView(entry) : QStringView(entry).first(eq);
        if (key.trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return eq < 0 ? QString() : entry.mid(eq + 1);
    }
    return {};
}

void Database::requireConnection() const
{
    if (!conn_)
        throw DatabaseError(QStringLiteral("08003"), tr("Não há conexão com o banco de dados."));
}

void Database::prepareSession()
{
    hostEncoding_.clear();
    hostDateStyle_.clear();
    if (PQclientEncoding(conn_) != pg_char_to_encoding("UTF8")) {
        const QByteArray encoding = pg_encoding_to_char(PQclientEncoding(conn_));
        if (PQsetClientEncoding(conn_, "UTF8") != 0)
            throw DatabaseError(QStringLiteral("22021"), fromPg(PQerrorMessage(conn_)));
        hostEncoding_ = encoding;
    }
    keepIsoDates();
}

void Database::keepIsoDates()
{
    const QByteArray replaced = ensureIsoDates(conn_, traffic_);
    if (!replaced.isEmpty())
        hostDateStyle_ = replaced;
}

// A host's connection goes back as the host set it: its client encoding and date style. Nothing
// here may fail the close: a connection the host left in a failed transaction keeps ours.
void Database::restoreHostSession()
{
    if (!hostDateStyle_.isEmpty()) {
        if (char* literal = PQescapeLiteral(conn_, hostDateStyle_.constData(), size_t(hostDateStyle_.size()))) {
            ++traffic_.statements;
            ++traffic_.roundTrips;
            PQclear(PQexec(conn_, (QByteArray("SET DateStyle TO ") + literal).constData()));
            PQfreemem(literal);
        }
    }
    if (!hostEncoding_.isEmpty())
        PQsetClientEncoding(conn_, hostEncoding_.constData());
    hostEncoding_.clear();
    hostDateStyle_.clear();
}

TransactionStatus Database::transactionStatus() const
{
    if (!conn_)
        return TransactionStatus::NotConnected;
    switch (PQtransactionStatus(conn_)) {
    case PQTRANS_IDLE:
        return TransactionStatus::Idle;
    case PQTRANS_ACTIVE:
    case PQTRANS_INTRANS:
        return TransactionStatus::InTransaction;
    case PQTRANS_INERROR:
        return TransactionStatus::Failed;
    case PQTRANS_UNKNOWN:
        break;
    }
    return TransactionStatus::NotConnected;
}

bool Database::inTransaction() const
{
    const TransactionStatus s = transactionStatus();
    return s == TransactionStatus::InTransaction || s == TransactionStatus::Failed;
}

void Database::startTransaction(bool readOnly)
{
    requireConnection();
    // A second BEGIN is only a warning for the server; here it would hide a missing commit.
    if (inTransaction())
        throw Error(tr("Já existe uma transação aberta nesta conexão."));
    exec(readOnly ? QStringLiteral("START TRANSACTION READ ONLY") : QStringLiteral("BEGIN"));
}

void Database::commit()
{
    requireConnection();
    // The server went away with the transaction: that is no commit, whatever libpq says now.
    if (transactionOpen_ && PQstatus(conn_) == CONNECTION_BAD)
        throw connectionLost(conn_, QStringLiteral("COMMIT"));
    if (!inTransaction())
        return;
    const Result r = exec(QStringLiteral("COMMIT"));
    // The server answers COMMIT of a failed transaction with a rollback, not an error.
    if (r.commandStatus() == "ROLLBACK")
        throw DatabaseError(QStringLiteral("25P02"), tr("A transação foi desfeita porque um comando anterior falhou."),
                            {}, {}, QStringLiteral("COMMIT"));
}

void Database::rollback()
{
    if (conn_ && PQstatus(conn_) == CONNECTION_BAD)
        transactionOpen_ = false; // the server rolled it back when the connection went
    if (!conn_ || !inTransaction())
        return;
    exec(QStringLiteral("ROLLBACK"));
}

Result Database::exec(const QString& sql, const std::vector<QVariant>& params)
{
    return exec(translateParams(sql), params);
}

Result Database::exec(const ParsedSql& sql, const std::vector<QVariant>& params)
{
    requireConnection();
    if (!transactionOpen_)
        noteSessionEnd();
    if (PQstatus(conn_) == CONNECTION_BAD) {
        // A statement of a transaction lost with the server must not run on a new session, out
        // of its transaction: it fails until the transaction's owner rolls back.
        if (transactionOpen_)
            throw connectionLost(conn_, sql.text);
        reconnect(sql.text);
    }
    if (!sql.params.isEmpty() && params.size() != size_t(sql.params.size()))
        throw Error(tr("O comando tem %1 parâmetros e recebeu %2.").arg(sql.params.size()).arg(params.size()));
    keepIsoDates();
    const QByteArray text = sql.text.toUtf8();
    ++traffic_.statements;
    ++traffic_.roundTrips;
    std::vector<BoundValue> bound;
    bound.reserve(params.size());
    for (const QVariant& v : params)
        bound.push_back(bindValue(v));
    std::vector<Oid> types;
    std::vector<const char*> values;
    std::vector<int> lengths, formats;
    for (const BoundValue& b : bound) {
        types.push_back(b.type);
        values.push_back(b.null ? nullptr : b.data.constData());
        lengths.push_back(int(b.data.size()));
        formats.push_back(b.binary ? 1 : 0);
    }
    // Always the extended protocol, parameters or not: the server takes exactly one statement, so
    // a text that carries more (a stored layout's SQL ending its wrapper, say) fails instead of
    // running them. Scripts of several statements go through execScript().
    PGresult* res = PQexecParams(conn_, text.constData(), int(bound.size()), types.data(), values.data(),
                                 lengths.data(), formats.data(), 0);
    return finish(res, sql.text);
}

Result Database::execScript(const QString& script)
{
    requireConnection();
    if (!transactionOpen_)
        noteSessionEnd();
    if (PQstatus(conn_) == CONNECTION_BAD) {
        if (transactionOpen_)
            throw connectionLost(conn_, script);
        reconnect(script);
    }
    keepIsoDates();
    ++traffic_.statements;
    ++traffic_.roundTrips;
    return finish(PQexec(conn_, script.toUtf8().constData()), script);
}

Result Database::finish(PGresult* res, const QString& sqlText)
{
    Result result(res);
    noteTransactionStatus();
    const ExecStatusType status = res ? PQresultStatus(res) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_EMPTY_QUERY)
        return result;
    const char* state = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
    // Without a state the failure is libpq's own: the server did not answer. When its session is
    // gone that is a lost connection, whatever libpq has noticed so far.
    if (!state)
        noteSessionEnd();
    if (PQstatus(conn_) == CONNECTION_BAD || (!state && PQsocket(conn_) < 0))
        throw connectionLost(conn_, sqlText);
    const QString primary = res && PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY)
                                ? fromPg(PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY))
                                : fromPg(PQerrorMessage(conn_));
    DatabaseError error(state ? QString::fromLatin1(state) : QStringLiteral("XX000"), primary,
                        res ? fromPg(PQresultErrorField(res, PG_DIAG_MESSAGE_DETAIL)) : QString(),
                        res ? fromPg(PQresultErrorField(res, PG_DIAG_MESSAGE_HINT)) : QString(), sqlText);
    qCDebug(lcDb).noquote() << "failed:" << error.sqlState() << error.primary() << "in:" << sqlText;
    throw error;
}

void Database::noteTransactionStatus()
{
    switch (PQtransactionStatus(conn_)) {
    case PQTRANS_IDLE:
        transactionOpen_ = false;
        break;
    case PQTRANS_INTRANS:
    case PQTRANS_INERROR:
    case PQTRANS_ACTIVE:
        transactionOpen_ = true;
        break;
    case PQTRANS_UNKNOWN:
        break; // lost: keep what was known before
    }
}

// A server that ends a session (a restart, a shutdown, an administrator) says so on the socket and
// closes it, but libpq only notices when it next reads. Reading what is already there, without
// waiting, lets the next statement go to a new session instead of failing with the old one.
void Database::noteSessionEnd()
{
    // A farewell message and the close come as two reads: a few rounds see both.
    for (int round = 0; round < 4; ++round) {
        const int fd = PQsocket(conn_);
        if (fd < 0 || PQstatus(conn_) == CONNECTION_BAD)
            return;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 0) <= 0)
            return; // nothing waiting: the session is as it was
        // Closed or failed: libpq marks the connection bad. A notice or a notification is just read.
        if (PQconsumeInput(conn_) == 0)
            return;
    }
}

void Database::rememberSession()
{
    // The plant's own session settings (custom settings are not listed by pg_settings).
    const Result r = exec(QStringLiteral("SELECT CASE WHEN current_user <> session_user THEN current_user::text END, "
                                         "current_setting('vegra.empresa', true), current_setting('DateStyle')"));
    sessionRole_ = r.value(0, 0).toString();
    sessionSettings_.clear();
    if (!r.value(0, 1).toString().isEmpty())
        sessionSettings_.emplace_back(QStringLiteral("vegra.empresa"), r.value(0, 1).toString());
    // The order in which typed dates are read (day first, for the plant's operators): a new
    // session would read them month first.
    if (!r.value(0, 2).toString().isEmpty())
        sessionSettings_.emplace_back(QStringLiteral("DateStyle"), r.value(0, 2).toString());
}

// The server came back (or another one answers at the address): a new session, made the old
// one again. Only between transactions, so nothing half-done is carried over.
void Database::reconnect(const QString& statement)
{
    PQreset(conn_);
    if (PQstatus(conn_) != CONNECTION_OK)
        throw connectionLost(conn_, statement);
    transactionOpen_ = false;
    prepareSession();
    if (!sessionRole_.isEmpty()) {
        const QByteArray role = sessionRole_.toUtf8();
        char* quoted = PQescapeIdentifier(conn_, role.constData(), size_t(role.size()));
        if (!quoted)
            throw connectionLost(conn_, statement);
        const QString set = QStringLiteral("SET ROLE ") + QString::fromUtf8(quoted);
        PQfreemem(quoted);
        exec(set);
    }
    for (const auto& [name, value] : sessionSettings_)
        exec(QStringLiteral("SELECT set_config($1, $2, false)"), {name, value});
    ++reconnections_;
    qCWarning(lcDb) << "the database connection was lost and is made again";
    emit reconnected();
}

void Database::closeDataSets()
{
    const std::vector<Query*> queries = queries_;
    for (Query* q : queries)
        q->close();
}

void Database::registerQuery(Query* q)
{
    if (std::find(queries_.begin(), queries_.end(), q) == queries_.end())
        queries_.push_back(q);
}

void Database::unregisterQuery(Query* q)
{
    queries_.erase(std::remove(queries_.begin(), queries_.end(), q), queries_.end());
}

// ---- TransactionGuard ----

TransactionGuard::TransactionGuard(Database& db, bool readOnly) : db_(db)
{
    if (!db_.inTransaction()) {
        db_.startTransaction(readOnly);
        owns_ = true;
        return;
    }
    static std::atomic<int> counter{0};
    savepoint_ = QStringLiteral("station_guard_%1").arg(++counter);
    db_.exec(QStringLiteral("SAVEPOINT ") + savepoint_);
    if (readOnly)
        db_.exec(QStringLiteral("SET LOCAL transaction_read_only = on"));
}

void TransactionGuard::commit()
{
    if (done_)
        return;
    if (owns_)
        db_.commit();
    else
        db_.exec(QStringLiteral("RELEASE SAVEPOINT ") + savepoint_);
    done_ = true;
}

TransactionGuard::~TransactionGuard()
{
    if (done_)
        return;
    try {
        if (owns_) {
            db_.rollback();
        } else if (db_.inTransaction()) {
            db_.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepoint_);
            db_.exec(QStringLiteral("RELEASE SAVEPOINT ") + savepoint_);
        }
    } catch (const std::exception& e) {
        qCWarning(lcDb).noquote() << "rolling back:" << QString::fromUtf8(e.what());
    }
}

} // namespace db
