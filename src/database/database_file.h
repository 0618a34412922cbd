#pragma once

#include <optional>
#include <string>
#include <vector>

#include "database/sqlite_connection.h"

// Whole school files as files: copying one as it stands and looking at one
// without writing to it.
namespace tavirel::db {

// True when the file begins as every SQLite database does.
bool is_sqlite_file(const std::string& path);

// The state of the school file at `path` as far as a later look can tell
// whether anything wrote to it since: SQLite's count of its changes, its
// size and its time of change. Empty when it cannot be read, keeps no such
// count (a write-ahead log) or has a journal beside it.
std::string file_stamp(const std::string& path);

// Writes a copy of the database at `from` to the new file `to` through
// SQLite's online backup, so that the copy holds one committed state even
// while other connections write: a write that is under way is waited for
// (up to a few seconds), a hot journal is played back first, and the copy
// has no journal of its own. Throws DatabaseError.
void copy_database(const std::string& from, const std::string& to);

// What is wrong with a file as a database, opened read-only and read
// through by PRAGMA quick_check: it is none at all, or it is damaged, or it
// holds what the program never makes and the check cannot read past: a
// computed column ("Students.junk"), refused on the layout alone before any
// row is read, since the check works out its value for every row at
// whatever cost its expression sets; or a collation the program does not
// have ("persian_x"). `detail` holds SQLite's own words, for the log.
struct FileProblem {
    bool not_a_database = false;
    std::vector<std::string> computed_columns;
    std::vector<std::string> unknown_collations;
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

// A row of a school file that the program's own tables do not take, or ids
// that leave a table no room for new rows, and the table (the program's
// name for it) and, where one value is at fault, its column.
class RowRefused : public DatabaseError {
public:
    enum class Reason {
        missing_value,      // empty where a value is required
        duplicate,          // a second row where one is allowed
        missing_reference,  // names a row of another table that is not there
        not_an_id,          // an id that is no whole number above zero
        not_text,           // bytes that are no UTF-8 text in a text column
        not_an_integer,     // a value that is no whole number in a column of whole numbers
        not_a_number,       // a value that is no number in a column of numbers
        no_room_for_ids,    // its ids (or those it gave) pass the highest id
        other,
    };
    RowRefused(std::string table, Reason reason, const std::string& detail, int code, std::string column = {})
        : DatabaseError(detail, code),
          table_(std::move(table)),
          column_(std::move(column)),
          reason_(reason) {}
    const std::string& table() const { return table_; }
    // Empty when the fault is the row's, not one value's.
    const std::string& column() const { return column_; }
    Reason reason() const { return reason_; }

private:
    std::string table_;
    std::string column_;
    Reason reason_;
};

// Builds at `to` (replaced when it exists) a school file as the program
// makes a new one (database/schema.h: its tables and indexes, nothing else)
// and copies into it, in one transaction, the rows of the school file
// `from`: of each table the program knows, the columns it knows, names
// matched without regard to case; a column or table that `from` lacks (an
// older layout) is left at its default, as the start-up adds it. `from` is
// opened read-only and read through its tables, never through its indexes.
// Each column takes only the kind of value the program itself writes there:
// valid UTF-8 text without NUL in a text column, whole numbers in a column
// of them, numbers in one of numbers, ids above zero and up to kHighestId,
// and nothing at all where the column may be empty. A value whose meaning
// is plain comes in as what it means: a text column's number or UTF-8 bytes
// as its text, a text's NUL dropped as the program stores it (stored_text.h,
// and rows that then agree where one is allowed as store_texts below
// leaves them), a number column's number written as text as that number;
// the students' phone fields come without the marks an earlier phone box
// stored (drop_phone_marks below).
// Its stored version and the highest id each table ever gave come along;
// its other tables, triggers, views and indexes, and the way it declares
// its tables, stay behind. Returns the rows left out, by table. Throws
// RowRefused when a row or a value is not taken or a table's ids pass
// kHighestId (`to` then removed), DatabaseError when either file fails.
struct RowsLeftOut {
    std::string table;
    int rows = 0;
};
std::vector<RowsLeftOut> rebuild_school_file(const std::string& from, const std::string& to);

// Brings the open school file to what the program stores in the text
// columns of its tables, as the restore brings a backup in: a text holding
// a NUL, or UTF-8 stored as bytes, becomes the text the write layer would
// store; bytes that are no UTF-8 stay as they are. All of it in one
// transaction; a file with nothing to store is only read. Where rows then
// agree on a key that allows one row, one stands (the one whose key held
// no NUL, where there is one, else the last written) and the others are
// left out. Nothing else is merged or deleted.
struct TextsStored {
    std::vector<std::string> tables;  // those whose texts were stored anew
    std::vector<RowsLeftOut> left_out;
};
TextsStored store_texts(Connection& conn);

// Takes the left-to-right marks (U+200E) out of the students' phone fields
// (schema::student_phone_columns()) of the open school file, as the
// restore brings a backup in: an earlier phone box stored the marks it
// shows beside Arabic-Indic digits; no one typed them, and a number that
// holds one matches no other. In one transaction; a file without such a
// mark is only read, by one look down its students. Every other column and
// table stays as it is. True when it wrote.
bool drop_phone_marks(Connection& conn);

// The first column of every row of `sql` as text, the file opened
// read-only; empty when it cannot be read. `sql` is our own and binds
// nothing.
std::vector<std::string> read_only_texts(const std::string& path, const std::string& sql);

}  // namespace tavirel::db
