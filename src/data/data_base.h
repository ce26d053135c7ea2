#pragma once

namespace db {
class Database;
}

// The station's single connection (connection name Data_Base), owned by the shared data module.
// Every query of the station runs on it. Throws db::Error when the data module does not exist.
db::Database& Data_Base();

// Lets tests and the start-up code say which connection Data_Base() is (nullptr: none).
void setData_Base(db::Database* database);
