#pragma once

namespace db {
class Database;
}

// Loads the demo plant (db/demo, in file-name order) into a database that has the schema; a gtest
// assertion fails when a file is missing or unreadable.
void loadDemoPlant(db::Database& database);
