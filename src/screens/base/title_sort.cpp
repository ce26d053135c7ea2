/*
 * Swaps a query's ordering for one field and opens it again; the second overload first turns a
 * model's column into that field.
 */
#include "screens/base/title_sort.h"

#include "data/query.h"
#include "data/query_model.h"
#include "screens/base/sql_markers.h"
#include "screens/base/wait_cursor.h"

namespace station {

void sortByTitle(db::Query& query, const QString& field)
{
    // An empty field leaves the statement and its rows untouched.
    if (field.isEmpty())
        return;
    WaitCursor busy(Qt::BusyCursor);
    query.setSql(spliceOrderBy(query.sql(), field));
    query.open();
}

void sortByTitle(db::QueryModel& model, int column)
{
    if (db::Query* q = model.query())
        sortByTitle(*q, model.fieldOfColumn(column));
}

} // namespace station
