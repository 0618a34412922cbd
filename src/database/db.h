#pragma once

#include <string>
#include <vector>

#include "database/database_file.h"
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
// Whether `path` is current_db_path(), without copying it.
bool is_current_db_path(const std::string& path);
bool is_aux_current();

// A connection to the current school file, foreign keys on, waiting up to
// 5 s on another connection's lock. Outside an OperationScope every call
// opens a new one; inside one it is a lease of the scope's open handle.
ConnectionPtr get_connection();
// The same on the main school file, whichever file is current.
ConnectionPtr get_main_connection();

// Closes the connections that the calling thread opened, and the handles its
// open scopes keep, and empties the registry; other threads' connections
// stay open with their holders. A scope still open opens a new handle when
// next asked.
void close_all_connections() noexcept;
// Closes every connection and handle of every thread (db.h's and the
// scopes'), as before the data folder is replaced: the holders' connections
// report closed, and a thread asks for a new one as after
// close_all_connections. A transaction still open is discarded; callers
// first make sure that no thread writes (other_thread_writing,
// active_writing_work).
void close_connections_of_every_thread() noexcept;

// Work on another thread that writes into the data folder (a timetable run,
// photo downloads) is registered while it runs, by its Persian name, so that
// nothing replaces the folder under it.
class WritingWork {
public:
    explicit WritingWork(std::string what);
    ~WritingWork();
    WritingWork(const WritingWork&) = delete;
    WritingWork& operator=(const WritingWork&) = delete;

private:
    std::string what_;
};
// The names of the work registered now, each once.
std::vector<std::string> active_writing_work();

// Number of live connections in the registry (for tests).
std::size_t registered_connection_count();

// While one lives, the calling thread keeps one open handle per school file,
// with its prepared statements and known columns, and every get_connection
// and get_main_connection of this thread is a lease of it: an operation that
// runs many statements (a generator run, a page's load, an import) opens the
// file once. Scopes nest; the handles close when the outermost one ends.
class OperationScope {
public:
    OperationScope();
    ~OperationScope();
    OperationScope(const OperationScope&) = delete;
    OperationScope& operator=(const OperationScope&) = delete;
};

// One transaction over every write of the calling thread to the current
// school file while it lives (it opens an OperationScope of its own): the
// repositories' own commits join it, commit() makes them durable together,
// and leaving without commit() undoes them. A batch inside a batch is a
// part of it that commits or undoes alone. The outermost holds the file's
// write lock from its start, so it waits for another writer as a save does.
class WriteBatch {
public:
    WriteBatch();
    ~WriteBatch();
    WriteBatch(const WriteBatch&) = delete;
    WriteBatch& operator=(const WriteBatch&) = delete;
    void commit();

private:
    OperationScope scope_;
    ConnectionPtr conn_;
    bool done_ = false;
};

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
// A file written before the write layer dropped NULs: its texts stored as
// the program stores them now (database_file.h, store_texts), so that a
// value looked up finds its row again.
TextsStored migrate_stored_texts();
// A file written while the phone boxes could store the left-to-right
// marks they show beside a number's Arabic-Indic digits (U+200E): the
// students' phone fields without them (database_file.h, drop_phone_marks).
// No one typed them, and a number that holds one matches no other. A file
// without them is only read.
void migrate_phone_marks();
// The four above, in the order the start-up runs them, the index of the
// students' codes (once the file has them), the phone fields of every file,
// then the texts unless the caller knows them stored; returns what the
// texts' did.
TextsStored run_migrations(bool texts = true);

}  // namespace tavirel::db
