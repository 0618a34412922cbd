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

// What is wrong with a file as a database, opened read-only and read
// through by PRAGMA quick_check: it is none at all, or it is damaged.
// `detail` holds SQLite's own words, for the log.
struct FileProblem {
    bool not_a_database = false;
    std::string detail;
};
// No value when the file is a sound database.
std::optional<FileProblem> database_file_problem(const std::string& path);

// How a school file (a sound database) falls short of what the program
// reads once the start-up has brought it up to date: the tables of the
// school's layout it lacks and the columns missing from those it has
// ("Subjects.stage_id"), leaving out what the start-up adds to files of an
// older layout; and every trigger, view or index in it that the program
// does not make itself ("trigger wipe"), since one could change or delete
// rows behind any write. Other tables are left alone.
struct SchoolFileShortfall {
    std::vector<std::string> missing_tables;
    std::vector<std::string> missing_columns;
    std::vector<std::string> foreign_objects;
    bool empty() const {
        return missing_tables.empty() && missing_columns.empty() && foreign_objects.empty();
    }
};
SchoolFileShortfall school_file_shortfall(const std::string& path);

// The first column of every row of `sql` as text, the file opened
// read-only; empty when it cannot be read. `sql` is our own and binds
// nothing.
std::vector<std::string> read_only_texts(const std::string& path, const std::string& sql);

}  // namespace tavirel::db
