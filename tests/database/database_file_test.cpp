/*
 * Builds SQLite files with unusual layouts and rows, passes them to rebuild_school_file, and
 * compares the outcome with expected lines of text. school_tables gathers the statements,
 * make_file runs them into a file, and read_only_texts reads the result back. The fixture first
 * records the layout that init_db gives a new file, and rebuilt files are measured against it. A
 * row that cannot be taken must end in RowRefused and leave no rebuilt file, while rows that clash
 * only once a NUL is dropped are left out and reported.
 */
#include "database/database_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <map>

#include "database/db.h"
#include "database/schema.h"
#include "support/temp_data_dir.h"

namespace tavirel::db {
namespace {

using tavirel::testing::DataDirTest;

// The program's own tables, those named in `replaced` made by the given
// statement instead (an empty one leaves the table out), then `more`.
std::vector<std::string> school_tables(const std::map<std::string, std::string>& replaced,
                                       const std::vector<std::string>& more = {}) {
    std::vector<std::string> out;
    for (const auto& t : schema::tables()) {
        // Keys are matched letter for letter with the schema's names, so a misspelt key replaces
        // nothing. The statement itself may spell the table otherwise: the key "Students" can
        // bring in CREATE TABLE students.
        const auto it = replaced.find(t.name);
        if (it == replaced.end())
            out.push_back(t.create_sql);
        else if (!it->second.empty())
            out.push_back(it->second);
    }
    // These go last because the inserts, triggers and indexes among them need the tables above.
    out.insert(out.end(), more.begin(), more.end());
    return out;
}

// A file made by `statements` in one transaction, foreign keys off as in
// any tool but ours.
void make_file(const std::string& path, const std::vector<std::string>& statements, int version = 0) {
    Connection c(path);
    // SQLite does not let this setting change inside a transaction, so it has to come before
    // BEGIN.
    c.execute("PRAGMA synchronous = OFF");
    c.execute("BEGIN");
    for (const auto& sql : statements) c.execute(sql);
    c.commit();
    c.execute("PRAGMA user_version = " + std::to_string(version));
    c.close();
}

// Every object of the file but SQLite's id bookkeeping, one line each.
std::vector<std::string> layout_of(const std::string& path) {
    // An index that SQLite makes by itself for a UNIQUE rule has NULL as its sql, and NULL would
    // swallow the whole joined line, hence the coalesce. Sorting hides the order of creation, but
    // the stored CREATE text is compared as it stands, so even another letter case counts as a
    // difference.
    return read_only_texts(path,
                           "SELECT type || ' ' || name || ' ' || tbl_name || ' ' || coalesce(sql, '') "
                           "FROM sqlite_master WHERE name != 'sqlite_sequence' ORDER BY type, name");
}

class RebuildSchoolFileTest : public DataDirTest {
protected:
    void SetUp() override {
        // The layout a new file gets at start.
        init_db();
        close_all_connections();
        new_file_ = layout_of(current_db_path());
        // An empty reference would let a rebuilt file without a single table pass the layout
        // checks.
        ASSERT_FALSE(new_file_.empty());
    }
    // In a folder whose name holds what a file address would read otherwise.
    std::string path(const char* name) const {
        // In a file: address '#' starts a fragment, '?' starts the query and '%41' reads as the
        // letter A. A path put into such an address without escaping would lead to another file.
        const QString folder = dir_.filePath(QStringLiteral("پشتیبان ۱۴۰۳ #2 ?x=%41"));
        QDir().mkpath(folder);
        return (folder + QLatin1Char('/') + QLatin1String(name)).toStdString();
    }
    QTemporaryDir dir_;
    std::vector<std::string> new_file_;
};

// The archive's CHECK, UNIQUE and trigger belong to the archive alone; none of them may follow the
// rows into the rebuilt file or act on them there.
TEST_F(RebuildSchoolFileTest, TakesTheRowsIdsAndVersionIntoTheProgramsOwnLayout) {
    // Students renamed in lower case, its columns in other case and
    // affinity, a check and a column of its own; a table, trigger, view and
    // index the program does not make.
    make_file(
        path("archive.db"),
        school_tables(
            {{"Students",
              "CREATE TABLE students (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT NOT NULL, last_name TEXT "
              "NOT NULL, CODE INTEGER NOT NULL, fathers_name TEXT NOT NULL, fathers_mobile_number INTEGER, "
              "mothers_mobile_number TEXT, student_mobile_number TEXT, birthday TEXT, classroom_name TEXT, "
              "home_phone TEXT, health_status TEXT, address TEXT, important_notes TEXT, sort integer, "
              "nickname TEXT, CHECK (id <= 3), UNIQUE (classroom_name) ON CONFLICT REPLACE)"}},
            {"CREATE TABLE Notes (id INTEGER PRIMARY KEY, text TEXT)",
             "INSERT INTO Notes (text) VALUES ('n')",
             "CREATE TRIGGER wipe AFTER INSERT ON students BEGIN DELETE FROM Teachers; END",
             "CREATE VIEW everyone AS SELECT name FROM students",
             "CREATE UNIQUE INDEX one_name ON students (last_name)",
             "INSERT INTO students (name, last_name, code, fathers_name, fathers_mobile_number, classroom_name, "
             "nickname) VALUES ('علی', 'رضایی', '0012345699', 'حسن', '09121234567', '701', 'x'), "
             "('مریم', 'احمدی', '0098765432', 'رضا', NULL, '702', 'y'), ('سارا', 'کریمی', '3', 'محمد', NULL, "
             "'703', 'z')",
             // The last student was removed: its id is never to be given again.
             "DELETE FROM students WHERE id = 3",
             // Texts written as bytes by another tool, one of them empty.
             "UPDATE students SET fathers_name = CAST(fathers_name AS BLOB), important_notes = X'' WHERE id = 2",
             "INSERT INTO AppMeta (key, value) VALUES ('token', 'secret')",
             "INSERT INTO Attendances (student_id, month, day, is_absent, is_justified, note) "
             "VALUES (1, 'مهر', 3, 1, 1, 'بیمار')"}),
        1);
    // Trace of the first student's code: '0012345699' goes into an INTEGER column, which stores
    // the number 12345699, so the two zeros are lost before the rebuild starts. It can only return
    // the digits it finds, as the text '12345699'. The mobile number '09121234567' becomes
    // '9121234567' in the same way.
    rebuild_school_file(path("archive.db"), path("rebuilt.db"));

    EXPECT_EQ(layout_of(path("rebuilt.db")), new_file_);
    // Text columns hold text again; what the archive's own layout already
    // turned into numbers comes back as their digits.
    EXPECT_EQ(
        read_only_texts(path("rebuilt.db"),
                        "SELECT id || ' ' || name || ' ' || quote(code) || ' ' || "
                        "quote(fathers_mobile_number) || ' ' || classroom_name FROM Students ORDER BY id"),
        (std::vector<std::string>{"1 علی '12345699' '9121234567' 701", "2 مریم '98765432' NULL 702"}));
    // quote() writes an empty text as '' and empty bytes as X'', so this shows that
    // important_notes changed its type as well.
    EXPECT_EQ(
        read_only_texts(path("rebuilt.db"),
                        "SELECT typeof(fathers_name) || ' ' || fathers_name || ' ' || quote(important_notes) "
                        "FROM Students WHERE id = 2"),
        std::vector<std::string>{"text رضا ''"});
    // Only ids 1 and 2 are left, so a counter worked out from the rows would be 2. The 3 has to
    // come from the archive's own sqlite_sequence, and it makes 4 the next id given.
    EXPECT_EQ(read_only_texts(path("rebuilt.db"), "SELECT seq FROM sqlite_sequence WHERE name = 'Students'"),
              std::vector<std::string>{"3"});
    EXPECT_EQ(read_only_texts(path("rebuilt.db"), "PRAGMA user_version"), std::vector<std::string>{"1"});
    EXPECT_EQ(read_only_texts(path("rebuilt.db"), "SELECT key || '=' || value FROM AppMeta"),
              std::vector<std::string>{"token=secret"});
    EXPECT_EQ(read_only_texts(path("rebuilt.db"),
                              "SELECT student_id || month || day || is_absent || is_justified || note "
                              "FROM Attendances"),
              std::vector<std::string>{"1مهر311بیمار"});
    EXPECT_EQ(read_only_texts(path("rebuilt.db"), "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    // The archive's file is read, never written.
    EXPECT_EQ(read_only_texts(path("archive.db"), "SELECT count(*) FROM Notes"),
              std::vector<std::string>{"1"});
}

// The tables are the program's own here, so a code is not turned into a number and keeps its
// leading zeros, as 0012345678 shows.
TEST_F(RebuildSchoolFileTest, ATextHoldingANulComesInWithoutItAndTheRestOfItKept) {
    // As an earlier version stored what was pasted or imported, and as
    // another tool writes it: text and bytes.
    make_file(
        path("nul.db"),
        school_tables({}, {"INSERT INTO Students (id, name, last_name, code, fathers_name, address) VALUES "
                           // A code that ends in a NUL, as text and as bytes.
                           "(1, 'علی', 'رضایی', CAST(X'3030313233343536373800' AS TEXT), 'حسن', NULL), "
                           "(2, 'مریم', 'احمدی', X'3030313233343536373900', 'رضا', NULL), "
                           // NULs inside a name and around an address.
                           "(3, CAST(X'D8B9D984DB8C00D8B1D8B6D8A7' AS TEXT), 'کریمی', '0012345670', 'محمد', "
                           "CAST(X'00D8AAD987D8B1D8A7D98600' AS TEXT)), "
                           // Nothing but NULs.
                           "(4, 'سارا', 'نوری', '0012345671', CAST(X'0000' AS TEXT), X'00')"}));
    rebuild_school_file(path("nul.db"), path("rebuilt.db"));
    // The first student's NULL address stays NULL, while the fourth's, made of NULs alone, becomes
    // an empty text. quote() keeps the two apart in the expected lines.
    EXPECT_EQ(read_only_texts(path("rebuilt.db"),
                              "SELECT id || ' ' || typeof(code) || ' ' || code || ' ' || name || ' ' || "
                              "quote(fathers_name) || ' ' || quote(address) FROM Students ORDER BY id"),
              (std::vector<std::string>{
                  "1 text 0012345678 علی 'حسن' NULL", "2 text 0012345679 مریم 'رضا' NULL",
                  "3 text 0012345670 علیرضا 'محمد' 'تهران'", "4 text 0012345671 سارا '' ''"}));
    // quote() cuts a text at its first NUL, so one left behind could go unnoticed in the lines
    // above. With both sides as BLOB, instr searches the raw bytes. A NULL address gives NULL,
    // which does not count as a hit.
    EXPECT_EQ(
        read_only_texts(path("rebuilt.db"),
                        "SELECT count(*) FROM Students WHERE instr(CAST(code AS BLOB), X'00') OR "
                        "instr(CAST(name AS BLOB), X'00') OR instr(CAST(fathers_name AS BLOB), X'00') OR "
                        "instr(CAST(address AS BLOB), X'00') OR typeof(address) = 'blob'"),
        std::vector<std::string>{"0"});
}

std::vector<std::string> as_lines(const std::vector<RowsLeftOut>& left_out) {
    std::vector<std::string> out;
    for (const auto& l : left_out) out.push_back(l.table + " " + std::to_string(l.rows));
    return out;
}

// When several rows end up with the same key, one whose key was already clean text stays, wherever
// it was written; if there is none, the last one stays. TeacherSubjects has its clean row first,
// AppMeta has it second, and the clashing Attendances rows both hold a NUL.
TEST_F(RebuildSchoolFileTest, RowsThatAgreeOnceTheirNulIsDroppedLeaveOneStandingInTheRestoreAsAtTheStart) {
    // An earlier version's rows with a NUL beside the program's later ones
    // without it, and, where no row is without one, two with the NUL in two
    // places; a cached reply's key written as bytes by another tool.
    const auto twins = school_tables(
        {},
        {"INSERT INTO StudyMajors (name) VALUES ('ریاضی')",
         "INSERT INTO Teachers (gender, first_name, last_name, study_major_id, available_days, "
         "available_hours, main_subject_ids) VALUES ('آقای', 'رضا', 'محمدی', '1', '1', 24, ''), "
         "('خانم', 'مریم', 'کریمی', '1', '1', 24, '')",
         // The one without the NUL was written first.
         "INSERT INTO TeacherSubjects (teacher_id, subject_ids, allocated_hours) VALUES (1, '40', 4), "
         "(1, '4' || char(0) || '0', 2), (2, '4' || char(0) || '0', 3)",
         "INSERT INTO AppMeta (key, value) VALUES ('tok' || char(0) || 'en', 'old'), ('token', 'new')",
         "INSERT INTO CacheManager (key, value, updated_at) VALUES ('sms', 'text', '1'), "
         "(CAST('sms' AS BLOB), 'bytes', '2')",
         "INSERT INTO Attendances (student_id, month, day, is_absent, note) VALUES "
         "(1, 'م' || char(0) || 'هر', 3, 1, 'first'), (1, 'مه' || char(0) || 'ر', 3, 0, 'last'), "
         "(1, 'مهر', 4, 1, 'another day')",
         // No key: both students stay, sharing a code.
         "INSERT INTO Students (name, last_name, code, fathers_name) VALUES ('علی', 'رضایی', '123', 'حسن'), "
         "('علی', 'رضایی', '12' || char(0) || '3', 'حسن')"});
    // Students is not in this list because two students may share a code: both rows stay although
    // their codes become equal.
    const std::vector<std::string> left_out = {"AppMeta 1", "CacheManager 1", "Attendances 1",
                                               "TeacherSubjects 1"};
    const auto rows = [](const std::string& file) {
        std::vector<std::string> out;
        for (
            const char* sql :
            {"SELECT id || ' ' || teacher_id || ' ' || subject_ids || ' ' || allocated_hours FROM TeacherSubjects",
             "SELECT key || ' ' || value FROM AppMeta",
             "SELECT typeof(key) || ' ' || value FROM CacheManager",
             "SELECT id || ' ' || month || ' ' || day || ' ' || note FROM Attendances",
             "SELECT id || ' ' || code FROM Students"})
            for (const auto& line : read_only_texts(file, std::string(sql) + " ORDER BY rowid"))
                out.push_back(line);
        return out;
    };
    // Ids are not closed up: TeacherSubjects keeps 1 and 3 after 2 is left out, and Attendances
    // keeps 2 and 3 because row 1 gave way to row 2. Row 3 of TeacherSubjects has no twin, so only
    // its NUL goes.
    const std::vector<std::string> standing = {"1 1 40 4",  "3 2 40 3",     "token new",
                                               "text text", "2 مهر 3 last", "3 مهر 4 another day",
                                               "1 123",     "2 123"};

    // The list inserts attendances for student 1 before any student. That works because foreign
    // keys are not enforced while the file is made.
    make_file(path("twins.db"), twins);
    EXPECT_EQ(as_lines(rebuild_school_file(path("twins.db"), path("rebuilt.db"))), left_out);
    EXPECT_EQ(rows(path("rebuilt.db")), standing);

    // The second way: the program is pointed at the file and run_migrations cleans it in place.
    // Report and rows must match those of the rebuild.
    make_file(path("started.db"), twins);
    switch_db_to_file(path("started.db"));
    EXPECT_EQ(as_lines(run_migrations().left_out), left_out);
    close_all_connections();
    switch_db(false);
    EXPECT_EQ(rows(path("started.db")), standing);
    // foreign_key_check gives one row for each reference without a target, so an empty list means
    // that leaving rows out has cut none.
    EXPECT_EQ(read_only_texts(path("started.db"), "PRAGMA foreign_key_check"), std::vector<std::string>{});
}

TEST_F(RebuildSchoolFileTest, AFileOfAnOlderLayoutGetsWhatTheStartUpAdds) {
    // The empty statements leave two tables out of the file altogether. Students has no home_phone
    // or sort, and Attendances has no is_justified, so the rebuild must supply them.
    make_file(
        path("older.db"),
        school_tables(
            {{"TeacherSubjects", ""},
             {"TeacherAvailableSlots", ""},
             {"Students",
              "CREATE TABLE Students (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, last_name TEXT "
              "NOT NULL, code TEXT NOT NULL, fathers_name TEXT NOT NULL, fathers_mobile_number TEXT, "
              "mothers_mobile_number TEXT, student_mobile_number TEXT, birthday TEXT, classroom_name TEXT)"},
             {"Attendances",
              "CREATE TABLE Attendances (id INTEGER PRIMARY KEY AUTOINCREMENT, student_id INTEGER NOT NULL, "
              "month TEXT NOT NULL, day INTEGER NOT NULL, is_absent BOOLEAN NOT NULL, note TEXT, UNIQUE "
              "(student_id, month, day))"}},
            {"INSERT INTO Students (name, last_name, code, fathers_name) VALUES ('علی', 'رضایی', '1', 'حسن')",
             "INSERT INTO Attendances (student_id, month, day, is_absent, note) VALUES (1, 'آبان', 2, 1, 'دیر')"}));
    rebuild_school_file(path("older.db"), path("rebuilt.db"));

    EXPECT_EQ(layout_of(path("rebuilt.db")), new_file_);
    EXPECT_EQ(
        read_only_texts(path("rebuilt.db"), "SELECT name || quote(home_phone) || quote(sort) FROM Students"),
        std::vector<std::string>{"علیNULLNULL"});
    // is_justified must come out as 0 and not as NULL, which would turn the whole joined text into
    // NULL.
    EXPECT_EQ(read_only_texts(path("rebuilt.db"), "SELECT is_justified || note FROM Attendances"),
              std::vector<std::string>{"0دیر"});
    EXPECT_EQ(read_only_texts(path("rebuilt.db"), "PRAGMA user_version"), std::vector<std::string>{"0"});
}

// Where needed, the archive's table drops the rule in question, so the row gets into the file and
// meets that rule only in the rebuild. The score needs no such table, as foreign keys are off in
// make_file.
TEST_F(RebuildSchoolFileTest, ARowTheProgramsTablesRefuseNamesItsTableAndLeavesNoFile) {
    using Reason = RowRefused::Reason;
    struct Case {
        const char* name;
        std::map<std::string, std::string> replaced;
        std::vector<std::string> rows;
        const char* table;
        Reason reason;
    };
    // Both Attendances rows are for student 1 on the same day, so the second clashes with the
    // first. No student 1 exists either, yet the reason expected is duplicate and not
    // missing_reference.
    const Case cases[] = {
        {"a student without a name",
         {{"Students",
           "CREATE TABLE Students (id INTEGER PRIMARY KEY, name TEXT, last_name TEXT, code TEXT, fathers_name "
           "TEXT, fathers_mobile_number TEXT, mothers_mobile_number TEXT, student_mobile_number TEXT, birthday "
           "TEXT, classroom_name TEXT, home_phone TEXT, health_status TEXT, address TEXT, important_notes "
           "TEXT, sort integer)"}},
         {"INSERT INTO Students (last_name, code, fathers_name) VALUES ('رضایی', '1', 'حسن')"},
         "Students",
         Reason::missing_value},
        {"one student absent twice on a day",
         {{"Attendances",
           "CREATE TABLE Attendances (id INTEGER PRIMARY KEY, student_id INTEGER NOT NULL, month TEXT NOT NULL, "
           "day INTEGER NOT NULL, is_absent BOOLEAN NOT NULL, is_justified BOOLEAN DEFAULT 0, note TEXT)"}},
         {"INSERT INTO Attendances (student_id, month, day, is_absent) VALUES (1, 'مهر', 1, 1), (1, 'مهر', 1, 0)"},
         "Attendances",
         Reason::duplicate},
        {"a stored value twice under one name",
         {{"AppMeta", "CREATE TABLE appmeta (key TEXT, value TEXT NOT NULL)"}},
         {"INSERT INTO appmeta VALUES ('token', 'a'), ('token', 'b')"},
         "AppMeta",
         Reason::duplicate},
        {"a score of a student who is not there",
         {},
         {"INSERT INTO Subjects (name) VALUES ('ریاضی')",
          "INSERT INTO Scores (student_id, subject_id, month, score_index) VALUES (7, 1, 'مهر', 1)"},
         "Scores",
         Reason::missing_reference},
        {"a subject whose id is a word",
         {{"Subjects",
           "CREATE TABLE Subjects (id TEXT PRIMARY KEY, stage_id INTEGER, major_id INTEGER, name TEXT NOT NULL, "
           "hours INTEGER, is_specialized BOOLEAN, difficulty_level INTEGER, study_major_priorities TEXT, "
           "applicable_grades TEXT)"}},
         {"INSERT INTO Subjects (id, name) VALUES ('math', 'ریاضی')"},
         "Subjects",
         Reason::not_an_id},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string archive = path("bad.db");
        // The cases share the name bad.db. Without the removal the next case would meet the old
        // tables and its CREATE TABLE statements would fail.
        std::remove(archive.c_str());
        make_file(archive, school_tables(c.replaced, c.rows));
        try {
            rebuild_school_file(archive, path("rebuilt.db"));
            ADD_FAILURE() << "rebuilt";
        } catch (const RowRefused& e) {
            EXPECT_EQ(e.table(), c.table);
            EXPECT_EQ(e.reason(), c.reason) << e.what();
        }
        // A refusal halfway must take the unfinished output away, along with the rollback journal
        // that SQLite keeps beside a database under its name plus "-journal".
        EXPECT_FALSE(is_sqlite_file(path("rebuilt.db")));
        EXPECT_FALSE(QFile::exists(QString::fromStdString(path("rebuilt.db-journal"))));
    }
}

// SQLite column types are mostly preferences: a word, a fraction or bytes that do not convert to
// an integer without loss are stored as they are. The program's own tables therefore accept these
// rows, and the rebuild has to examine the values itself.
TEST_F(RebuildSchoolFileTest, AValueTheProgramNeverWritesInItsColumnIsRefusedNamingTableAndColumn) {
    using Reason = RowRefused::Reason;
    struct Case {
        std::string name;
        std::string row;
        const char* table;
        const char* column;
        Reason reason;
    };
    // The arguments are pasted in as SQL, so the caller supplies the quotes: 0 is a number, '1' in
    // quotes is a text.
    const auto student = [](const std::string& id, const std::string& code,
                            const std::string& sort = "NULL") {
        return "INSERT INTO Students (id, name, last_name, code, fathers_name, sort) VALUES (" + id +
               ", 'علی', 'رضایی', " + code + ", 'حسن', " + sort + ")";
    };
    // Some of these ids look different once cut to 32 bits: -4294967295 plus 4294967296 is 1,
    // which would pass for an ordinary id. 2147483648 is one more than a signed 32-bit integer can
    // hold. The check therefore has to see the full 64-bit value.
    std::vector<Case> cases = {
        {"an id far below zero", student("-9223372036854775808", "'1'"), "Students", "id", Reason::not_an_id},
        {"an id just below zero", student("-4294967295", "'1'"), "Students", "id", Reason::not_an_id},
        {"an id of zero", student("0", "'1'"), "Students", "id", Reason::not_an_id},
        {"a word for an order", student("1", "'1'", "'اول'"), "Students", "sort", Reason::not_an_integer},
        {"half a day",
         "INSERT INTO Attendances (student_id, month, day, is_absent) VALUES (1, 'مهر', 2.5, 1)",
         "Attendances", "day", Reason::not_an_integer},
        {"bytes for a flag",
         "INSERT INTO Attendances (student_id, month, day, is_absent) VALUES (1, 'مهر', 2, X'01')",
         "Attendances", "is_absent", Reason::not_an_integer},
        {"a word for a score",
         "INSERT INTO Scores (student_id, subject_id, month, score_index, score_value) VALUES (1, 1, 'مهر', 1, "
         "'بیست')",
         "Scores", "score_value", Reason::not_a_number},
        {"a score past the highest id",
         "INSERT INTO Scores (id, student_id, subject_id, month, score_index) VALUES (2147483648, 1, 1, 'مهر', "
         "1)",
         "Scores", "id", Reason::no_room_for_ids},
        {"a seating's time of bytes that are no text",
         "INSERT INTO SeatAssignments (config_json, created_at) VALUES ('{}', X'ff')", "SeatAssignments",
         "created_at", Reason::not_text},
    };
    // Bytes that are no UTF-8, stored as text and as bytes: a byte that
    // only continues a letter, a letter cut short, a letter written long, a
    // half of a UTF-16 pair, a letter past U+10FFFF, a byte UTF-8 never has.
    for (const char* bytes : {"80", "D8", "C0AF", "EDA080", "F4908080", "D8B9FF"})
        for (const bool as_text : {true, false}) {
            // CAST to TEXT changes the type and leaves the bytes alone, without checking them as
            // UTF-8. Six sequences in two forms add twelve cases.
            const std::string value = "X'" + std::string(bytes) + "'";
            cases.push_back({std::string(bytes) + (as_text ? " as text" : " as bytes"),
                             "INSERT INTO Students (name, last_name, code, fathers_name) VALUES (" +
                                 (as_text ? "CAST(" + value + " AS TEXT)" : value) + ", 'رضایی', '1', 'حسن')",
                             "Students", "name", Reason::not_text});
        }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string archive = path("bad.db");
        std::remove(archive.c_str());
        // The Attendances and Scores rows also name students who do not exist, but the reason
        // expected is the bad value, so that has to be reported first.
        make_file(archive, school_tables({}, {c.row}));
        try {
            rebuild_school_file(archive, path("rebuilt.db"));
            ADD_FAILURE() << "rebuilt";
        } catch (const RowRefused& e) {
            EXPECT_EQ(e.table(), c.table);
            EXPECT_EQ(e.column(), c.column);
            EXPECT_EQ(e.reason(), c.reason) << e.what();
        }
        EXPECT_FALSE(is_sqlite_file(path("rebuilt.db")));
    }
}

}  // namespace
}  // namespace tavirel::db
