#pragma once

#include <QString>

namespace db {
class Query;
class QueryModel;
} // namespace db

// Sorting a list by a click on a column title: the statement's ordering is replaced by the
// clicked column (ascending) and the query opens again on its first row.
namespace station {

void sortByTitle(db::Query& query, const QString& field);
// The column's field in a grid's model.
void sortByTitle(db::QueryModel& model, int column);

} // namespace station
