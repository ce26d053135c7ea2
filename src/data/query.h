#pragma once

#include "data/database.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

namespace db {

class Query;

// The statements that write a query's changed rows: insert, modify and delete. In them ":FIELD"
// is the row's current value of FIELD and ":OLD_FIELD" the value it had when read.
struct UpdateSql
{
    QString insertSql;
    QString modifySql;
    QString deleteSql;
};

enum class RecordState
{
    Inactive, // closed
    Browse,
    Edit,
    Insert,
};

enum class UpdateKind
{
    Insert,
    Modify,
    Delete,
};

struct Column
{
    QString name;
    unsigned typeOid = 0;
};

// A handle on one field of the current row. Reads and writes go to the query's current row.
class Field
{
public:
    Field(Query* query, int index) : query_(query), index_(index) {}

    const QString& name() const;
    int index() const { return index_; }
    bool isNull() const;
    QVariant value() const;
    QVariant oldValue() const;   // as read from the database (null for an inserted row)
    QString asString() const;    // empty for null
    double asFloat() const;      // 0 for null
    long long asInteger() const; // 0 for null; rounds a fractional number
    QDate asDate() const;
    QDateTime asDateTime() const;
    QByteArray asBytes() const;

    // Only while the query edits or inserts a row.
    void setValue(const QVariant& value) const;
    void clear() const { setValue(QVariant()); }
    Field& operator=(const QVariant&) = delete;

private:
    Query* query_;
    int index_;
};

// A named statement kept as lines, with ":name" parameters and, once opened, its rows and a
// current row. Rows can be edited, inserted and deleted; with cached updates the changes stay in
// memory until applyUpdates() writes them through the update statements.
class Query : public QObject
{
    Q_OBJECT
public:
    explicit Query(Database* db, QObject* parent = nullptr);
    Query(Database* db, const QString& name, QObject* parent = nullptr);
    ~Query() override;

    Database* database() const { return db_; }

    // Statement text as lines. Changing it closes the query; parameters keep their values.
    const QStringList& sql() const { return lines_; }
    void setSql(const QStringList& lines);
    void setSql(const QString& text); // split on new lines
    QString sqlText() const { return lines_.join(QLatin1Char('\n')); }

    // Parameters by name, case-insensitive; unset parameters are null.
    QStringList paramNames() const;
    void setParam(const QString& name, const QVariant& value);
    QVariant param(const QString& name) const;
    void clearParams();

    // Runs the statement and keeps its rows; the first row becomes current.
    void open();
    // Runs a statement that returns no rows; returns the number of rows it touched.
    long long exec();
    void close();
    // Close and open again, staying on the same row number when it still exists.
    void refresh();
    bool isOpen() const { return state_ != RecordState::Inactive; }

    // Columns and fields.
    const std::vector<Column>& columns() const { return columns_; }
    int fieldIndex(const QString& name) const; // -1 when absent; case-insensitive
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    Field field(const QString& name); // throws db::Error when absent
    Field field(int index);

    // Navigation. eof()/bof() as after a move past the last/first row.
    int recordCount() const { return int(rows_.size()); }
    bool isEmpty() const { return rows_.empty(); }
    int recNo() const { return current_; } // 0-based, -1 when empty
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    void first();
    void next();
    void prior();
    void last();
    void moveTo(int row);
    // Moves to the first row whose fields equal the values (case-insensitive text comparison
    // when caseInsensitive). Returns whether it found one; stays put when not.
    bool locate(const QStringList& fields, const QVariantList& values, bool caseInsensitive = false);
    bool locate(const QString& field, const QVariant& value, bool caseInsensitive = false);

    // Direct access for models: value of any row.
    QVariant valueAt(int row, int column) const;

    // Record states.
    RecordState state() const { return state_; }
    void append(); // a new empty row at the end, in Insert state
    void edit();   // on an empty query this appends a row instead
    void post();
    void cancel();
    void remove(); // deletes the current row (a change to apply when cached updates are on)

    // Cached updates.
    void setCachedUpdates(bool on) { cachedUpdates_ = on; }
    bool cachedUpdates() const { return cachedUpdates_; }
    void setUpdateSql(const UpdateSql& sql) { updateSql_ = sql; }
    const UpdateSql& updateSql() const { return updateSql_; }
    bool updatesPending() const;
    // Writes every changed row through the update statements, in the order they were changed.
    // Without an open transaction the writes run in one of their own (all or nothing); inside the
    // caller's they just run. A modify or delete that touches no row fails with SQLSTATE P0002.
    void applyUpdates();
    void commitUpdates(); // the applied changes become the rows' read values
    void cancelUpdates(); // every row back to what was read
    // A set that only grows (a screen adding a record after each stored one) keeps its last
    // `manter` rows once it holds `manter + folga`: the older ones, stored already, are let go.
    // Only while browsing with nothing pending; false when nothing was let go.
    bool esqueceLinhasAntigas(int manter, int folga);

    // Events, each run on the query's own thread in the order a BDE-style data set runs them.
    // A beforePost that throws stops the post (the row stays in Edit/Insert). afterScroll runs after
    // open and refresh (when there are rows), after first() and last(), and whenever the current
    // row changes.
    std::function<void(Query&)> afterOpen;
    std::function<void(Query&)> afterScroll;
    std::function<void(Query&)> afterInsert;
    std::function<void(Query&)> beforePost;
    std::function<void(Query&)> afterPost;
    std::function<void(Query&)> afterEdit;
    std::function<void(Query&)> afterCancel;
    // A write of applyUpdates() failed; the error is rethrown after the handler.
    std::function<void(Query&, const DatabaseError&, UpdateKind)> onUpdateError;

signals:
    // For models and bound controls: the rows or the current row changed.
    void rowsReset();
    void currentChanged(int row);
    void rowChanged(int row);
    void stateChanged(db::RecordState state);

private:
    friend class Field;
    enum class RowChange
    {
        None,
        Inserted,
        Modified,
        Deleted,
    };
    struct Row
    {
        std::vector<QVariant> values;
        std::vector<QVariant> original;
        RowChange change = RowChange::None;
        long long order = 0; // when it was changed, for the apply order
        long long key = 0;   // position as read or appended, to put deleted rows back in place
    };

    void requireOpen() const;
    void requireEditing() const;
    void setState(RecordState s);
    void postIfEditing();
    void scrolled();
    void writeRow(Row& row, UpdateKind kind);
    void writeRowReporting(Row& row, UpdateKind kind); // writeRow, failures through onUpdateError
    void rollbackQuietly();
    std::vector<QVariant> bindParams(const ParsedSql& parsed) const;
    const ParsedSql& parsed() const;
    void setCurrent(int row);

    QPointer<Database> db_;
    QStringList lines_;
    mutable std::optional<ParsedSql> parsed_;
    std::vector<std::pair<QString, QVariant>> params_; // upper-cased names
    std::vector<Column> columns_;
    std::vector<Row> rows_;    // rows shown (deleted rows are kept aside)
    std::vector<Row> deleted_; // deleted rows waiting to be applied
    int current_ = -1;
    bool eof_ = true;
    bool bof_ = true;
    RecordState state_ = RecordState::Inactive;
    std::optional<Row> editBackup_;
    bool cachedUpdates_ = false;
    UpdateSql updateSql_;
    long long changeCounter_ = 0;
    long long keyCounter_ = 0;
};

// A value as the station shows it in a grid or a caption: empty for null, integers plain, other
// numbers in the shortest exact form with the locale's decimal separator, dates dd/MM/yyyy.
QString valueText(const QVariant& value);

} // namespace db
