#pragma once

#include "database/sqlite_connection.h"

#include <string>

namespace tavirel::db {

// Makes the annex file current when to_aux is true, else the main file.
// Connections already open stay on their file.
void switch_db(bool to_aux = false);
// The school file that the next get_connection opens.
std::string current_db_path();
bool is_aux_current();

// A new connection to the current school file, foreign keys on, waiting up
// to 5 s on another connection's lock. Every call opens a new one.
ConnectionPtr get_connection();

// Closes the connections that the calling thread opened and empties the
// registry; other threads' connections stay open with their holders.
void close_all_connections() noexcept;
// Number of live connections in the registry (for tests).
std::size_t registered_connection_count();

// Deletes the current school file when it exists.
void reset_database();

}  // namespace tavirel::db
