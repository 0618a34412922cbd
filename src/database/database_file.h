#pragma once

#include <optional>
#include <string>
#include <vector>

// Whole school files as files: copying one as it stands and looking at one
// without writing to it.
namespace tavirel::db {

// True when the file begins as every SQLite database does.
bool is_sqlite_file(const std::string& path);

// Writes a copy of the database at `from` to the new file `to` through
// SQLite's online backup, so that the copy holds one committed state even
// while other connections write: a write that is under way is waited for
// (up to a few seconds), a hot journal is played back first, and the copy
// has no journal of its own. Throws DatabaseError.
void copy_database(const std::string& from, const std::string& to);

// What is wrong with the file as a database, opened read-only and read
// through by PRAGMA quick_check; no value when it is sound.
std::optional<std::string> database_file_problem(const std::string& path);

// The names of the file's tables, opened read-only; empty when it cannot be
// read.
std::vector<std::string> database_file_tables(const std::string& path);

// The first column of every row of `sql` as text, the file opened
// read-only; empty when it cannot be read. `sql` is our own and binds
// nothing.
std::vector<std::string> read_only_texts(const std::string& path, const std::string& sql);

}  // namespace tavirel::db
