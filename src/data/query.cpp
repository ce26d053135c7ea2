/*
 * Runs a statement, keeps its rows in memory and lets callers walk, edit and write them back.
 * open() fills rows_ with two copies of the values, one to edit and one as read; Field reaches
 * into the current row, and post() or remove() ends a change. Without cached updates the change is
 * written at once if update statements are set; with them it is only marked, and applyUpdates()
 * writes it later, after which commitUpdates() must clear the marks. State and cursor are updated
 * before the signals and the after-handlers run, so listeners see the new position.
 */
#include "data/query.h"

#include "data/number_format.h"

#include <QLoggingCategory>
#include <algorithm>
#include <cmath>

Q_DECLARE_LOGGING_CATEGORY(lcDb)

namespace db {

namespace {

bool isInteger(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

bool isNumber(const QVariant& v)
{
    return isInteger(v) || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

bool isNull(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

// Locate's comparison: numbers by value, dates by date, everything else as text.
bool sameValue(const QVariant& stored, const QVariant& wanted, bool caseInsensitive)
{
    // Null matches only null, so a search for null finds empty fields but not zeros or empty text.
    if (isNull(stored) || isNull(wanted))
        return isNull(stored) && isNull(wanted);
    if (isNumber(stored) && isNumber(wanted)) {
        // Two integers are compared as 64-bit values because a double cannot tell large neighbours
        // apart: 9007199254740993 would equal 9007199254740992.
        if (isInteger(stored) && isInteger(wanted))
            return stored.toLongLong() == wanted.toLongLong();
        return stored.toDouble() == wanted.toDouble();
    }
    if (stored.typeId() == QMetaType::QDate && wanted.typeId() == QMetaType::QDate)
        return stored.toDate() == wanted.toDate();
    if (stored.typeId() == QMetaType::QDateTime && wanted.typeId() == QMetaType::QDateTime)
        return stored.toDateTime() == wanted.toDateTime();
    if (isNumber(stored) && wanted.typeId() == QMetaType::QString) {
        bool ok = false;
        const double d = wanted.toString().toDouble(&ok);
        return ok && d == stored.toDouble();
    }
    return stored.toString().compare(wanted.toString(), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
}

bool hasAny(const UpdateSql& u)
{
    return !u.insertSql.trimmed().isEmpty() || !u.modifySql.trimmed().isEmpty() || !u.deleteSql.trimmed().isEmpty();
}

} // namespace

QString valueText(const QVariant& value)
{
    if (isNull(value))
        return {};
    if (isInteger(value))
        return QString::number(value.toLongLong());
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        return shortestDecimal(value.toDouble()).replace(QLatin1Char('.'), station::decimalSeparator());
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        // A date-time at midnight reads as its date alone; a time is shown only when there is one.
        const QDateTime d = value.toDateTime();
        if (d.time() == QTime(0, 0))
            return d.date().toString(QStringLiteral("dd/MM/yyyy"));
        return d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    default:
        return value.toString();
    }
}

// ---- Field ----

const QString& Field::name() const
{
    // A Field holds just the query and a column index. After close() the columns are gone and at()
    // throws, whereas value() returns an invalid QVariant when there is no current row.
    return query_->columns_.at(size_t(index_)).name;
}

QVariant Field::value() const
{
    const int row = query_->current_;
    if (row < 0 || row >= query_->recordCount())
        return {};
    return query_->rows_[size_t(row)].values.at(size_t(index_));
}

QVariant Field::oldValue() const
{
    const int row = query_->current_;
    if (row < 0 || row >= query_->recordCount())
        return {};
    return query_->rows_[size_t(row)].original.at(size_t(index_));
}

bool Field::isNull() const
{
    return db::isNull(value());
}

QString Field::asString() const
{
    return valueText(value());
}

double Field::asFloat() const
{
    const QVariant v = value();
    return db::isNull(v) ? 0.0 : v.toDouble();
}

long long Field::asInteger() const
{
    const QVariant v = value();
    if (db::isNull(v))
        return 0;
    if (isInteger(v))
        return v.toLongLong();
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    return std::llround(v.toDouble());
}

QDate Field::asDate() const
{
    const QVariant v = value();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    // Text is read as ISO, 2024-05-01, not in the dd/MM/yyyy form valueText() writes; other text
    // gives an invalid date.
    if (v.typeId() == QMetaType::QString)
        return QDate::fromString(v.toString(), Qt::ISODate);
    return v.toDate();
}

QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    // startOfDay() gives the first moment of the day that exists in local time, which is not
    // midnight where a clock change skips it.
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    if (v.typeId() == QMetaType::QString)
        return QDateTime::fromString(v.toString(), Qt::ISODate);
    return v.toDateTime();
}

QByteArray Field::asBytes() const
{
    const QVariant v = value();
    if (v.typeId() == QMetaType::QString)
        return v.toString().toUtf8();
    return v.toByteArray();
}

void Field::setValue(const QVariant& value) const
{
    // Writes into memory alone. The row is marked as changed, or sent to the database, when post()
    // runs; until then cancel() can undo it.
    query_->requireEditing();
    Query::Row& row = query_->rows_.at(size_t(query_->current_));
    row.values.at(size_t(index_)) = value;
    emit query_->rowChanged(query_->current_);
}

// ---- Query ----

Query::Query(Database* db, QObject* parent) : QObject(parent), db_(db)
{
    if (db)
        db->registerQuery(this);
}

Query::Query(Database* db, const QString& name, QObject* parent) : Query(db, parent)
{
    setObjectName(name);
}

Query::~Query()
{
    // db_ is a QPointer and turns null if the Database is destroyed first, so a query may outlive
    // its connection.
    if (db_)
        db_->unregisterQuery(this);
}

void Query::setSql(const QStringList& lines)
{
    // Closing drops rows that belong to the old statement, along with unapplied changes. The
    // cached translation must go as well, or open() would run the previous text.
    close();
    lines_ = lines;
    parsed_.reset();
}

void Query::setSql(const QString& text)
{
    setSql(text.split(QLatin1Char('\n')));
}

const ParsedSql& Query::parsed() const
{
    // Translated at first use and kept until setSql() resets it, so reopening with other
    // parameters does not translate again.
    if (!parsed_)
        parsed_ = translateParams(sqlText());
    return *parsed_;
}

QStringList Query::paramNames() const
{
    return parsed().params;
}

void Query::setParam(const QString& name, const QVariant& value)
{
    // Names are stored in upper case and param() looks them up the same way; setting a name again
    // replaces its value.
    const QString key = name.toUpper();
    for (auto& p : params_) {
        if (p.first == key) {
            p.second = value;
            return;
        }
    }
    params_.emplace_back(key, value);
}

QVariant Query::param(const QString& name) const
{
    const QString key = name.toUpper();
    for (const auto& p : params_)
        if (p.first == key)
            return p.second;
    return {};
}

void Query::clearParams()
{
    params_.clear();
}

std::vector<QVariant> Query::bindParams(const ParsedSql& parsed) const
{
    std::vector<QVariant> values;
    values.reserve(size_t(parsed.params.size()));
    // One value per listed name, in the order of parsed.params. A parameter never set is bound as
    // an invalid QVariant, that is, null, with no error.
    for (const QString& name : parsed.params)
        values.push_back(param(name));
    return values;
}

void Query::open()
{
    if (!db_)
        throw Error(tr("A consulta %1 não tem conexão com o banco de dados.").arg(objectName()));
    // Closed before the statement runs, so if it fails the query stays inactive instead of showing
    // the old rows.
    close();
    Result result = db_->exec(parsed(), bindParams(parsed()));
    columns_.clear();
    for (int c = 0; c < result.columnCount(); ++c)
        columns_.push_back(Column{result.columnName(c), result.columnType(c)});
    rows_.clear();
    rows_.reserve(size_t(result.rowCount()));
    for (int r = 0; r < result.rowCount(); ++r) {
        Row row;
        row.values.reserve(columns_.size());
        for (int c = 0; c < result.columnCount(); ++c)
            row.values.push_back(result.value(r, c));
        // The second copy is what ":OLD_FIELD" parameters and cancelUpdates() use; editing leaves
        // it alone.
        row.original = row.values;
        row.key = r;
        rows_.push_back(std::move(row));
    }
    // Appended rows continue the numbering: after reading 3 rows with keys 0 to 2, the first new
    // one gets key 3.
    keyCounter_ = result.rowCount();
    changeCounter_ = 0;
    current_ = rows_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.empty();
    setState(RecordState::Browse);
    emit rowsReset();
    emit currentChanged(current_);
    if (afterOpen)
        afterOpen(*this);
    if (!rows_.empty())
        scrolled();
}

long long Query::exec()
{
    if (!db_)
        throw Error(tr("A consulta %1 não tem conexão com o banco de dados.").arg(objectName()));
    return db_->exec(parsed(), bindParams(parsed())).rowsAffected();
}

void Query::close()
{
    if (state_ == RecordState::Inactive)
        return;
    // Unposted values and cached changes are discarded here without being written.
    rows_.clear();
    deleted_.clear();
    columns_.clear();
    editBackup_.reset();
    current_ = -1;
    bof_ = eof_ = true;
    setState(RecordState::Inactive);
    emit rowsReset();
    emit currentChanged(-1);
}

void Query::refresh()
{
    // Only the row number is remembered, so after the rerun another record may stand there. Row 0
    // needs no move, as open() already selects it.
    const int row = current_;
    open();
    if (row > 0 && row < recordCount())
        moveTo(row);
}

int Query::fieldIndex(const QString& name) const
{
    for (size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

Field Query::field(const QString& name)
{
    const int index = fieldIndex(name);
    if (index < 0)
        throw Error(tr("%1: campo '%2' não encontrado.").arg(objectName(), name));
    return Field(this, index);
}

Field Query::field(int index)
{
    if (index < 0 || size_t(index) >= columns_.size())
        throw Error(tr("%1: campo de índice %2 não existe.").arg(objectName()).arg(index));
    return Field(this, index);
}

QVariant Query::valueAt(int row, int column) const
{
    if (row < 0 || row >= recordCount() || column < 0 || size_t(column) >= columns_.size())
        return {};
    return rows_[size_t(row)].values[size_t(column)];
}

// ---- navigation ----

void Query::requireOpen() const
{
    if (state_ == RecordState::Inactive)
        throw Error(tr("A consulta %1 não está aberta.").arg(objectName()));
}

void Query::requireEditing() const
{
    if (state_ != RecordState::Edit && state_ != RecordState::Insert)
        throw Error(tr("A consulta %1 não está em edição ou inclusão.").arg(objectName()));
}

void Query::setState(RecordState s)
{
    // Setting the same state again emits nothing, so stateChanged marks real transitions.
    if (state_ == s)
        return;
    state_ = s;
    emit stateChanged(s);
}

void Query::postIfEditing()
{
    // Navigation posts the open row before moving. If post() throws, because of beforePost or a
    // failed write, the move does not happen and the row stays in editing.
    if (state_ == RecordState::Edit || state_ == RecordState::Insert)
        post();
}

void Query::scrolled()
{
    if (afterScroll)
        afterScroll(*this);
}

void Query::setCurrent(int row)
{
    // Compares row numbers only. Where the row under the same number may be a different one, as in
    // remove(), the caller emits currentChanged itself.
    if (row == current_)
        return;
    current_ = row;
    emit currentChanged(row);
}

void Query::first()
{
    requireOpen();
    postIfEditing();
    setCurrent(rows_.empty() ? -1 : 0);
    bof_ = true;
    eof_ = rows_.empty();
    if (!rows_.empty())
        scrolled();
}

void Query::last()
{
    requireOpen();
    postIfEditing();
    setCurrent(recordCount() - 1);
    eof_ = true;
    bof_ = rows_.empty();
    if (!rows_.empty())
        scrolled();
}

void Query::next()
{
    requireOpen();
    postIfEditing();
    // Reaching the last row does not set eof; the next() after it does. With 3 rows, a loop until
    // eof() handles all three and stops at the third next(). No handler runs then, since the
    // cursor has not moved.
    if (current_ + 1 >= recordCount()) {
        eof_ = true; // stays on the last row
        return;
    }
    setCurrent(current_ + 1);
    bof_ = eof_ = false;
    scrolled();
}

void Query::prior()
{
    requireOpen();
    postIfEditing();
    if (current_ <= 0) {
        bof_ = true; // stays on the first row
        return;
    }
    setCurrent(current_ - 1);
    bof_ = eof_ = false;
    scrolled();
}

void Query::moveTo(int row)
{
    requireOpen();
    postIfEditing();
    if (rows_.empty())
        return;
    // A row out of range goes to the nearest end: with 5 rows, 9 becomes 4 and -2 becomes 0.
    row = std::clamp(row, 0, recordCount() - 1);
    bof_ = eof_ = false;
    if (row == current_)
        return;
    setCurrent(row);
    scrolled();
}

bool Query::locate(const QStringList& fields, const QVariantList& values, bool caseInsensitive)
{
    requireOpen();
    if (fields.size() != values.size())
        throw Error(tr("Localizar: %1 campos e %2 valores.").arg(fields.size()).arg(values.size()));
    std::vector<int> indexes;
    // Names are resolved before the open row is posted, so an unknown field throws without having
    // written anything.
    for (const QString& name : fields)
        indexes.push_back(field(name).index());
    postIfEditing();
    // The search starts at row 0, not at the cursor, so repeating it finds the same row again.
    for (int r = 0; r < recordCount(); ++r) {
        bool match = true;
        for (size_t k = 0; k < indexes.size() && match; ++k)
            match = sameValue(rows_[size_t(r)].values[size_t(indexes[k])], values[qsizetype(k)], caseInsensitive);
        if (match) {
            setCurrent(r);
            bof_ = eof_ = false;
            scrolled();
            return true;
        }
    }
    return false;
}

bool Query::locate(const QString& field, const QVariant& value, bool caseInsensitive)
{
    return locate(QStringList{field}, QVariantList{value}, caseInsensitive);
}

// ---- record states ----

void Query::append()
{
    requireOpen();
    postIfEditing();
    Row row;
    row.values.resize(columns_.size());
    row.original.resize(columns_.size());
    row.change = RowChange::Inserted;
    row.key = keyCounter_++;
    rows_.push_back(std::move(row));
    // The cursor is set directly and the signals follow rowsReset, so that listeners learn of the
    // new row before it is named as current.
    current_ = recordCount() - 1;
    bof_ = eof_ = false;
    setState(RecordState::Insert);
    emit rowsReset();
    emit currentChanged(current_);
    // Runs in Insert state, so the handler can fill in default values through Field::setValue().
    if (afterInsert)
        afterInsert(*this);
    scrolled();
}

void Query::edit()
{
    requireOpen();
    if (state_ == RecordState::Edit || state_ == RecordState::Insert)
        return;
    if (rows_.empty()) {
        // Editing an empty data set starts a new row, as the screens expect.
        append();
        return;
    }
    // The backup is the whole row with its change mark and order. Cancelling a second edit of a
    // cached row thus returns to the values last posted, not to those read.
    editBackup_ = rows_[size_t(current_)];
    setState(RecordState::Edit);
    if (afterEdit)
        afterEdit(*this);
}

void Query::post()
{
    requireEditing();
    if (beforePost)
        beforePost(*this); // a throw keeps the row in Edit/Insert
    Row& row = rows_[size_t(current_)];
    const bool inserting = state_ == RecordState::Insert;
    if (cachedUpdates_) {
        // An Inserted row keeps that mark when edited again, so it is still written by the insert
        // statement, with its latest values.
        if (row.change == RowChange::None)
            row.change = RowChange::Modified;
        // The first post fixes the place in the apply order. Posting A, then B, then A again
        // leaves A at 1 and B at 2.
        if (row.order == 0)
            row.order = ++changeCounter_;
    } else {
        // Written before the state changes: a failure leaves the row in Edit or Insert with the
        // typed values. With no update statements the post stays in memory.
        if (hasAny(updateSql_))
            writeRowReporting(row, inserting ? UpdateKind::Insert : UpdateKind::Modify);
        row.original = row.values;
        row.change = RowChange::None;
    }
    editBackup_.reset();
    setState(RecordState::Browse);
    emit rowChanged(current_);
    if (afterPost)
        afterPost(*this);
}

void Query::cancel()
{
    if (state_ == RecordState::Insert) {
        rows_.erase(rows_.begin() + current_);
        // The inserted row is the last one, so the cursor falls back to the row before it: with 3
        // others it goes from 3 to 2. With none left it becomes -1.
        current_ = std::min(current_, recordCount() - 1);
        bof_ = rows_.empty();
        eof_ = rows_.empty();
        setState(RecordState::Browse);
        emit rowsReset();
        emit currentChanged(current_);
        if (afterCancel)
            afterCancel(*this);
        if (!rows_.empty())
            scrolled();
        return;
    }
    if (state_ != RecordState::Edit)
        return;
    if (editBackup_)
        rows_[size_t(current_)] = std::move(*editBackup_);
    editBackup_.reset();
    setState(RecordState::Browse);
    emit rowChanged(current_);
    if (afterCancel)
        afterCancel(*this);
}

void Query::remove()
{
    requireOpen();
    // A row still being inserted has not been posted, so cancelling it is the whole removal.
    if (state_ == RecordState::Insert) {
        cancel();
        return;
    }
    if (rows_.empty())
        throw Error(tr("A consulta %1 não tem registro para excluir.").arg(objectName()));
    if (state_ == RecordState::Edit && editBackup_) {
        rows_[size_t(current_)] = std::move(*editBackup_); // the typed values are discarded
        editBackup_.reset();
    }
    Row& row = rows_[size_t(current_)];
    if (cachedUpdates_) {
        // A cached insert has nothing to delete in the database, so the row just leaves the list.
        // Others move to deleted_ with a new order; for a row modified earlier, only the delete is
        // then written.
        if (row.change != RowChange::Inserted) {
            row.change = RowChange::Deleted;
            row.order = ++changeCounter_;
            deleted_.push_back(std::move(row));
        }
    } else if (hasAny(updateSql_)) {
        // Written before the row is erased, so a failed delete leaves it in the list.
        writeRowReporting(row, UpdateKind::Delete);
    }
    rows_.erase(rows_.begin() + current_);
    current_ = std::min(current_, recordCount() - 1);
    bof_ = eof_ = rows_.empty();
    setState(RecordState::Browse);
    emit rowsReset();
    emit currentChanged(current_);
    if (!rows_.empty())
        scrolled();
}

// ---- cached updates ----

bool Query::updatesPending() const
{
    // Removed rows are no longer in rows_ and must be checked apart. A row in Insert counts from
    // append() on, while an edit of an unchanged row counts from post() on.
    if (!deleted_.empty())
        return true;
    return std::any_of(rows_.begin(), rows_.end(), [](const Row& r) { return r.change != RowChange::None; });
}

void Query::writeRow(Row& row, UpdateKind kind)
{
    const QString& text = kind == UpdateKind::Insert   ? updateSql_.insertSql
                          : kind == UpdateKind::Modify ? updateSql_.modifySql
                                                       : updateSql_.deleteSql;
    if (text.trimmed().isEmpty())
        throw Error(tr("A consulta %1 não tem comando para gravar esta alteração.").arg(objectName()));
    const ParsedSql parsed = translateParams(text);
    std::vector<QVariant> values;
    for (const QString& name : parsed.params) {
        // ":OLD_CODE" takes the read value of column CODE. Without such a column the full name is
        // tried below, so a column really called OLD_CODE supplies its current value.
        if (name.startsWith(QLatin1String("OLD_"))) {
            const int old = fieldIndex(name.mid(4));
            if (old >= 0) {
                values.push_back(row.original[size_t(old)]);
                continue;
            }
        }
        const int index = fieldIndex(name);
        if (index < 0)
            throw Error(tr("%1: o parâmetro %2 do comando de gravação não corresponde a nenhum campo.")
                            .arg(objectName(), name));
        values.push_back(row.values[size_t(index)]);
    }
    const long long touched = db_->exec(parsed, values).rowsAffected();
    // The row was read with other values or is gone: writing nothing must not pass for success.
    if (kind != UpdateKind::Insert && touched == 0)
        throw DatabaseError(QStringLiteral("P0002"),
                            tr("Nenhum registro foi alterado: o registro foi alterado ou excluído por outro usuário."),
                            {}, {}, parsed.text);
}

void Query::writeRowReporting(Row& row, UpdateKind kind)
{
    try {
        // Used by post() and remove(), which write at once. Errors other than DatabaseError, such
        // as a missing statement, go straight to the caller without the handler.
        writeRow(row, kind);
    } catch (const DatabaseError& e) {
        if (onUpdateError)
            onUpdateError(*this, e, kind);
        throw;
    }
}

void Query::applyUpdates()
{
    requireOpen();
    postIfEditing();
    if (!updatesPending())
        return;
    if (!db_)
        throw Error(tr("A consulta %1 não tem conexão com o banco de dados.").arg(objectName()));

    // deleted says which list index points into: deleted_ or rows_. Neither list may change while
    // the writes run.
    struct Pending
    {
        long long order;
        bool deleted;
        size_t index;
        UpdateKind kind;
    };
    std::vector<Pending> pending;
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].change == RowChange::Inserted)
            pending.push_back({rows_[i].order, false, i, UpdateKind::Insert});
        else if (rows_[i].change == RowChange::Modified)
            pending.push_back({rows_[i].order, false, i, UpdateKind::Modify});
    }
    for (size_t i = 0; i < deleted_.size(); ++i)
        pending.push_back({deleted_[i].order, true, i, UpdateKind::Delete});
    // Merges both lists into the order of the user's changes. Deleting a record and then inserting
    // another with the same unique key works only if the delete is written first.
    std::sort(pending.begin(), pending.end(), [](const Pending& a, const Pending& b) { return a.order < b.order; });

    // Inside the caller's transaction nothing is committed or rolled back here; that stays with
    // the caller.
    const bool ownTransaction = !db_->inTransaction();
    if (ownTransaction)
        db_->startTransaction();
    // Declared outside the try so the handler can be told which kind of write failed. If the
    // commit itself fails, it holds the kind of the last write.
    UpdateKind failedKind = UpdateKind::Insert;
    try {
        for (const Pending& p : pending) {
            failedKind = p.kind;
            writeRow(p.deleted ? deleted_[p.index] : rows_[p.index], p.kind);
        }
        // The rows keep their change marks after a successful commit. Without commitUpdates(),
        // another applyUpdates() would write them again.
        if (ownTransaction)
            db_->commit();
    } catch (const DatabaseError& e) {
        // Our own transaction ends before the handler runs: it may hold the operator in a dialog.
        if (ownTransaction)
            rollbackQuietly();
        if (onUpdateError)
            onUpdateError(*this, e, failedKind);
        throw;
    } catch (...) {
        if (ownTransaction)
            rollbackQuietly();
        throw;
    }
}

void Query::rollbackQuietly()
{
    try {
        // Runs while another error is being handled. An exception leaving here would replace that
        // first error, so it is only logged.
        db_->rollback();
    } catch (const std::exception& e) {
        qCWarning(lcDb).noquote() << "rollback after a failed apply:" << QString::fromUtf8(e.what());
    }
}

void Query::commitUpdates()
{
    // Writes nothing to the database. Call it once the applied changes are final, because the
    // previous read values are lost and cancelUpdates() can no longer restore them.
    for (Row& row : rows_) {
        row.original = row.values;
        row.change = RowChange::None;
        row.order = 0;
    }
    deleted_.clear();
}

bool Query::esqueceLinhasAntigas(int manter, int folga)
{
    // With manter 100 and folga 20, 120 rows are left alone and 121 lose the oldest 21. The slack
    // avoids erasing from the front after each added row.
    if (state_ != RecordState::Browse || updatesPending() || int(rows_.size()) <= manter + folga)
        return false;
    const int removidas = int(rows_.size()) - manter;
    rows_.erase(rows_.begin(), rows_.begin() + removidas);
    // Keeps the cursor on the same record, from 120 to 99 in that case; if its record was dropped,
    // it goes to the first one left.
    current_ = std::max(0, current_ - removidas);
    emit rowsReset();
    emit currentChanged(current_);
    return true;
}

void Query::cancelUpdates()
{
    if (state_ == RecordState::Inactive)
        return;
    // An open edit or insert ends first, so that no backup or editing state outlives the rows
    // rebuilt below.
    if (state_ == RecordState::Edit || state_ == RecordState::Insert)
        cancel();
    std::vector<Row> kept;
    kept.reserve(rows_.size() + deleted_.size());
    for (Row& row : rows_) {
        // Rows added since the last commitUpdates() were not read from the database and are left
        // out.
        if (row.change == RowChange::Inserted)
            continue;
        row.values = row.original;
        row.change = RowChange::None;
        row.order = 0;
        kept.push_back(std::move(row));
    }
    for (Row& row : deleted_) {
        row.values = row.original;
        row.change = RowChange::None;
        row.order = 0;
        kept.push_back(std::move(row));
    }
    deleted_.clear();
    // Deleted rows were added at the end and return to their places by key: removing key 1 from 0
    // to 3 gives 0, 2, 3, 1 here, sorted back to 0, 1, 2, 3.
    std::stable_sort(kept.begin(), kept.end(), [](const Row& a, const Row& b) { return a.key < b.key; });
    rows_ = std::move(kept);
    // The row number is kept where possible, though restored rows may put another record under it.
    current_ = rows_.empty() ? -1 : std::clamp(current_, 0, recordCount() - 1);
    bof_ = eof_ = rows_.empty();
    emit rowsReset();
    emit currentChanged(current_);
}

} // namespace db
