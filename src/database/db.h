#pragma once

#include <string>

#include "database/sqlite_connection.h"

namespace tavirel::db {

// Makes the annex file current when to_aux is true, else the main file.
// Connections already open stay on their file.
void switch_db(bool to_aux = false);
// Makes any file current: a new school file is built under a temporary
// name beside its final one.
void switch_db_to_file(const std::string& path);
// The school file that the next get_connection opens.
std::string current_db_path();
bool is_aux_current();

// A new connection to the current school file, foreign keys on, waiting up
// to 5 s on another connection's lock. Every call opens a new one.
ConnectionPtr get_connection();
// The same on the main school file, whichever file is current.
ConnectionPtr get_main_connection();

// Closes the connections that the calling thread opened and empties the
// registry; other threads' connections stay open with their holders.
void close_all_connections() noexcept;
// Number of live connections in the registry (for tests).
std::size_t registered_connection_count();

// Deletes the current school file when it exists.
void reset_database();

// Creates the tables of a school file (database/schema.h) in the current
// file. Each works on a connection of its own and closes it.
void init_db();

// Bring a file of an older layout up to date; each changes nothing when the
// file already has what it adds, so they run at every start.
void migrate_teacher_subjects();
void migrate_teacher_available_slots();
void migrate_attendances_justified();
void migrate_students_extra_fields();
// The four above, in the order the start-up runs them.
void run_migrations();

}  // namespace tavirel::db
