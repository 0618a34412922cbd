#include "database/schema.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "database/db.h"
#include "support/temp_data_dir.h"

namespace tavirel::db {
namespace {

using tavirel::testing::DataDirTest;

// The school file's layout as its format is documented: table, then each
// column with its declaration, "|" between name and declaration.
const std::vector<std::pair<std::string, std::vector<std::string>>> kLayout = {
    {"Stages", {"id|INTEGER PRIMARY KEY AUTOINCREMENT", "name|TEXT NOT NULL"}},
    {"School",
     {"id|INTEGER PRIMARY KEY AUTOINCREMENT", "stage_id|INTEGER NOT NULL", "name|TEXT NOT NULL",
      "code|TEXT NOT NULL", "admin_mobile|TEXT NOT NULL", "total_slots_per_day|INTEGER NOT NULL",
      "admin_name|TEXT", "academic_year|TEXT", "type|TEXT",
      "is_including_thursday|INTEGER NOT NULL DEFAULT 0"}},
    {"Majors", {"id|INTEGER PRIMARY KEY AUTOINCREMENT", "stage_id|INTEGER NOT NULL", "name|TEXT NOT NULL"}},
    {"Grades", {"id|INTEGER PRIMARY KEY AUTOINCREMENT", "stage_id|INTEGER NOT NULL", "name|TEXT NOT NULL"}},
    {"Classrooms",
     {"id|INTEGER PRIMARY KEY AUTOINCREMENT", "grade_id|INTEGER NOT NULL", "major_id|INTEGER NOT NULL",
      "name|TEXT NOT NULL"}},
    {"StudentsClassrooms",
     {"id|INTEGER PRIMARY KEY AUTOINCREMENT", "grade_id|INTEGER", "major_id|INTEGER", "name|TEXT NOT NULL"}},
    {"StudyMajors", {"id|INTEGER PRIMARY KEY AUTOINCREMENT", "name|TEXT NOT NULL"}},
    {"Subjects",
     {"id|INTEGER PRIMARY KEY AUTOINCREMENT", "stage_id|INTEGER", "major_id|INTEGER", "name|TEXT NOT NULL",
      "hours|INTEGER DEFAULT 2", "is_specialized|BOOLEAN DEFAULT FALSE", "difficulty_level|INTEGER DEFAULT 2",
      "study_major_priorities|TEXT", "applicable_grades|TEXT"}},
    {"Days", {"id|INTEGER PRIMARY KEY AUTOINCREMENT", "name|Text Not Null"}},
    {"Teachers",
     {"id|INTEGER PRIMARY KEY AUTOINCREMENT", "gender|TEXT NOT NULL", "first_name|TEXT NOT NULL",
      "last_name|TEXT NOT NULL", "study_major_id|TEXT NOT NULL", "available_days|TEXT NOT NULL",
      "available_hours|INTEGER NOT NULL", "main_subject_ids|TEXT NOT NULL", "forbidden_grade_ids|TEXT",
      "mobile_number|TEXT", "limited_to_classrooms|TEXT"}},
    {"Schedules",
     {"id|INTEGER PRIMARY KEY AUTOINCREMENT", "slot|INTEGER NOT NULL", "day_id|INTEGER NOT NULL",
      "classrooms_id|INTEGER NOT NULL", "subject_id_1|INTEGER", "subject_id_2|INTEGER",
      "teacher_id_1|INTEGER", "teacher_id_2|INTEGER", "is_forbidden_slot_1|BOOLEAN DEFAULT 0",
      "is_forbidden_slot_2|BOOLEAN DEFAULT 0"}},
    {"Students",
     {"id|INTEGER PRIMARY KEY AUTOINCREMENT", "name|TEXT NOT NULL", "last_name|TEXT NOT NULL",
      "code|TEXT NOT NULL", "fathers_name|TEXT NOT NULL", "fathers_mobile_number|TEXT",
      "mothers_mobile_number|TEXT", "student_mobile_number|TEXT", "birthday|TEXT", "classroom_name|TEXT",
      "home_phone|TEXT", "health_status|TEXT", "address|TEXT", "important_notes|TEXT", "sort|integer"}},
    {"Users",
     {"id|INTEGER PRIMARY KEY AUTOINCREMENT", "name|TEXT NOT NULL", "last_name|TEXT NOT NULL",
      "mobile|TEXT NOT NULL"}},
    {"AppMeta", {"key|TEXT PRIMARY KEY", "value|TEXT NOT NULL"}},
    {"CacheManager", {"key|TEXT PRIMARY KEY", "value|TEXT NOT NULL", "updated_at|TEXT NOT NULL"}},
    {"DisciplineSteps",
     {"id|INTEGER PRIMARY KEY AUTOINCREMENT", "student_id|INTEGER NOT NULL", "title|TEXT NOT NULL",
      "description|TEXT", "note|TEXT", "completed_at|TEXT", "recorded_at|TEXT", "step|INTEGER"}},
    {"Scores",
     {"id|INTEGER PRIMARY KEY AUTOINCREMENT", "student_id|INTEGER NOT NULL", "subject_id|INTEGER NOT NULL",
      "month|TEXT NOT NULL", "score_index|INTEGER NOT NULL", "score_value|REAL",
      "recorded_at|TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP"}},
    {"SeatAssignments",
     {"id|INTEGER PRIMARY KEY AUTOINCREMENT", "config_json|TEXT NOT NULL",
      "created_at|DATETIME DEFAULT CURRENT_TIMESTAMP"}},
    {"QuestionDesigners",
     {"id|INTEGER PRIMARY KEY AUTOINCREMENT", "subject_id|INTEGER NOT NULL", "teacher_id|INTEGER NOT NULL",
      "grade_id|INTEGER", "major_id|INTEGER"}},
    {"ExamPagerDelivery",
     {"id|INTEGER PRIMARY KEY AUTOINCREMENT", "subject_id|INTEGER NOT NULL", "classroom_id|INTEGER NOT NULL",
      "teacher_id|INTEGER NOT NULL", "grade_id|INTEGER", "major_id|INTEGER"}},
    {"ExamSchedules",
     {"id|INTEGER PRIMARY KEY AUTOINCREMENT", "title|TEXT NOT NULL", "description|TEXT",
      "created_at|DATETIME DEFAULT CURRENT_TIMESTAMP", "major_id|INTEGER"}},
    {"ExamScheduleItems",
     {"id|INTEGER PRIMARY KEY AUTOINCREMENT", "schedule_id|INTEGER NOT NULL", "row_index|INTEGER",
      "day_index|INTEGER", "date|TEXT", "subject|TEXT", "note|TEXT"}},
    {"ExamSupervisors",
     {"id|INTEGER PRIMARY KEY AUTOINCREMENT", "schedule_item_id|INTEGER NOT NULL",
      "teacher_id|INTEGER NOT NULL"}},
    {"Attendances",
     {"id|INTEGER PRIMARY KEY AUTOINCREMENT", "student_id|INTEGER NOT NULL", "month|TEXT NOT NULL",
      "day|INTEGER NOT NULL", "is_absent|BOOLEAN NOT NULL", "is_justified|BOOLEAN DEFAULT 0", "note|TEXT"}},
    {"PaymentItems",
     {"id|INTEGER PRIMARY KEY AUTOINCREMENT", "title|TEXT NOT NULL", "description|TEXT",
      "amount|INTEGER NOT NULL", "due_date|TEXT", "is_optional|BOOLEAN DEFAULT 0",
      "created_at|TEXT DEFAULT CURRENT_TIMESTAMP"}},
    {"StudentPayments",
     {"id|INTEGER PRIMARY KEY AUTOINCREMENT", "student_id|INTEGER NOT NULL",
      "payment_item_id|INTEGER NOT NULL", "paid_amount|INTEGER NOT NULL",
      "paid_at|TEXT DEFAULT CURRENT_TIMESTAMP", "note|TEXT"}},
    {"TeacherSubjects",
     {"id|INTEGER PRIMARY KEY AUTOINCREMENT", "teacher_id|INTEGER NOT NULL", "subject_ids|TEXT NOT NULL",
      "allocated_hours|INTEGER NOT NULL DEFAULT 0", "notes|TEXT"}},
    {"TeacherAvailableSlots",
     {"id|INTEGER PRIMARY KEY AUTOINCREMENT", "teacher_id|INTEGER NOT NULL", "day_id|INTEGER NOT NULL",
      "available_slots|TEXT NOT NULL", "notes|TEXT"}},
};

// Every foreign key: "Table.column>Parent" with " cascade" when deleting the
// parent deletes the row.
const std::vector<std::string> kForeignKeys = {
    "School.stage_id>Stages",
    "Majors.stage_id>Stages",
    "Grades.stage_id>Stages",
    "Classrooms.grade_id>Grades",
    "Classrooms.major_id>Majors",
    "StudentsClassrooms.grade_id>Grades",
    "StudentsClassrooms.major_id>Majors",
    "Subjects.major_id>Majors",
    "Teachers.study_major_id>StudyMajors",
    "Schedules.day_id>Days cascade",
    "Schedules.classrooms_id>Classrooms cascade",
    "Schedules.subject_id_1>Subjects cascade",
    "Schedules.subject_id_2>Subjects cascade",
    "Schedules.teacher_id_1>Teachers cascade",
    "Schedules.teacher_id_2>Teachers cascade",
    "DisciplineSteps.student_id>Students cascade",
    "Scores.student_id>Students cascade",
    "Scores.subject_id>Subjects cascade",
    "QuestionDesigners.grade_id>Grades",
    "QuestionDesigners.major_id>Majors",
    "ExamPagerDelivery.grade_id>Grades",
    "ExamPagerDelivery.major_id>Majors",
    "ExamSchedules.major_id>Majors",
    "ExamScheduleItems.schedule_id>ExamSchedules cascade",
    "ExamSupervisors.schedule_item_id>ExamScheduleItems cascade",
    "ExamSupervisors.teacher_id>Teachers cascade",
    "StudentPayments.student_id>Students cascade",
    "StudentPayments.payment_item_id>PaymentItems cascade",
    "TeacherSubjects.teacher_id>Teachers cascade",
    "TeacherAvailableSlots.teacher_id>Teachers cascade",
    "TeacherAvailableSlots.day_id>Days cascade",
};

const std::vector<std::string> kUniques = {
    "ExamSupervisors(schedule_item_id,teacher_id)",
    "Attendances(student_id,month,day)",
    "TeacherSubjects(teacher_id,subject_ids)",
    "TeacherAvailableSlots(teacher_id,day_id)",
};

// Works byte by byte, which is enough for the ASCII of SQL declarations. The cast to unsigned char
// is needed because std::toupper is undefined for negative values other than EOF.
std::string upper(std::string s) {
    for (auto& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return s;
}

// Sorting by rowid gives the tables in the order they were entered in sqlite_master, so a
// comparison with kLayout checks order as well as names. SQLite adds sqlite_sequence itself once a
// table uses AUTOINCREMENT, hence its exclusion.
std::vector<std::string> user_tables(Connection& c) {
    std::vector<std::string> out;
    for (auto& r : c.query("SELECT name FROM sqlite_master WHERE type='table' AND name <> 'sqlite_sequence' "
                           "ORDER BY rowid"))
        out.push_back(*r.text_at(0));
    return out;
}

std::vector<std::string> columns_of(Connection& c, const std::string& table) {
    std::vector<std::string> out;
    for (auto& r : c.query("PRAGMA table_info(" + table + ")")) out.push_back(*r.text_at(1));
    return out;
}

// Everything a file holds, as text: each table's stored statement and rows.
std::string snapshot() {
    auto c = get_connection();
    std::ostringstream out;
    for (auto& r : c->query("SELECT name, sql FROM sqlite_master ORDER BY name")) {
        auto name = r.text_at(0).value_or("");
        out << name << "\n" << r.text_at(1).value_or("") << "\n";
        // rfind from position 0 is a prefix test. Entries that are not tables, such as automatic
        // indexes, whose sql is NULL, add their name and statement but have no rows to read.
        // sqlite_sequence does pass the test, so the AUTOINCREMENT counters are part of the
        // snapshot too.
        if (r.text_at(1).value_or("").rfind("CREATE TABLE", 0) != 0) continue;
        for (auto& row : c->query("SELECT * FROM \"" + name + "\"")) {
            for (auto& v : row.values()) out << v.as_text().value_or("NULL") << "|";
            out << "\n";
        }
    }
    return out.str();
}

// TEST_F takes the suite name from the fixture class, so this empty subclass groups the tests
// under their own name while using DataDirTest's setup.
class SchemaTest : public DataDirTest {};

// Compares one new file in four passes: table names in order, each column both as stored text and
// as SQLite parsed it, foreign keys, and unique constraints. The text pass catches changes of
// spelling that the parsed pass would miss, such as the "Text Not Null" of Days.
TEST_F(SchemaTest, NewFileHoldsTheDocumentedTablesColumnsAndDeclarations) {
    init_db();
    auto c = get_connection();
    std::vector<std::string> names;
    for (auto& [t, cols] : kLayout) names.push_back(t);
    // An ASSERT, because the loop below looks up each table's statement by name and would
    // dereference an empty result if one were missing.
    ASSERT_EQ(user_tables(*c), names);

    for (auto& [table, cols] : kLayout) {
        SCOPED_TRACE(table);
        auto sql = c->query_one("SELECT sql FROM sqlite_master WHERE name = ?", {table})->text_at(0).value();
        std::vector<std::string> expected_names;
        for (auto& col : cols) {
            auto bar = col.find('|');
            auto name = col.substr(0, bar), decl = col.substr(bar + 1);
            expected_names.push_back(name);
            // The declaration stands in the stored statement as written.
            auto at = sql.find("\n    " + name + " " + decl);
            ASSERT_NE(at, std::string::npos) << name;
            // Steps over the match to the character after the declaration: 6 is the newline, four
            // spaces and the space between name and declaration. For "name TEXT NOT NULL" that is
            // at + 6 + 4 + 13. Requiring a comma or newline there stops "TEXT" from passing where
            // the statement goes on with "NOT NULL".
            auto next = sql[at + 6 + name.size() + decl.size()];
            EXPECT_TRUE(next == ',' || next == '\n') << name;
        }
        // The search above finds the listed columns wherever they stand; this adds that their
        // order is right and that the table has no further ones.
        EXPECT_EQ(columns_of(*c, table), expected_names);
        // SQLite's own reading of each declaration agrees with it (it reports
        // type names in capitals).
        auto info = c->query("PRAGMA table_info(" + table + ")");
        // Stops here on a different count, since the loop indexes info by positions taken from
        // cols.
        ASSERT_EQ(info.size(), cols.size());
        for (std::size_t i = 0; i < cols.size(); ++i) {
            auto decl = upper(cols[i].substr(cols[i].find('|') + 1));
            // With no space in the declaration, find gives npos and substr returns the whole text,
            // so "TEXT" is its own type.
            auto type = decl.substr(0, decl.find(' '));
            // " DEFAULT " is 9 characters long, so "INTEGER DEFAULT 2" has it at 7 and the value
            // "2" starts at 16. Everything after it is taken as the value, so a declaration in
            // kLayout must end with its default.
            auto dflt = decl.find(" DEFAULT ");
            EXPECT_EQ(upper(info[i].text_at(2).value_or("")), type) << cols[i];
            // SQLite sets this flag only for a written NOT NULL. An "INTEGER PRIMARY KEY" column
            // therefore reports 0, which agrees with the text search.
            EXPECT_EQ(info[i].int_at(3) == 1, decl.find("NOT NULL") != std::string::npos) << cols[i];
            EXPECT_EQ(upper(info[i].text_at(4).value_or("")),
                      dflt == std::string::npos ? "" : decl.substr(dflt + 9))
                << cols[i];
            // Field 5 is the column's place within the primary key, counted from 1, and 0 for
            // columns outside it. The keys in kLayout have a single column, so 1 is the value to
            // expect.
            EXPECT_EQ(info[i].int_at(5) == 1, decl.find("PRIMARY KEY") != std::string::npos) << cols[i];
        }
        // Creating the file seeds no rows in these tables.
        EXPECT_TRUE(c->query("SELECT * FROM " + table).empty());
    }

    std::vector<std::string> fks;
    for (auto& [table, cols] : kLayout)
        for (auto& r : c->query("PRAGMA foreign_key_list(" + table + ")")) {
            // In foreign_key_list, field 2 is the parent table, 3 the child column, 4 the parent
            // column and 6 the delete action. The parent column is checked here because the
            // strings in kForeignKeys leave it out.
            EXPECT_EQ(r.text_at(4), "id");
            auto on_delete = r.text_at(6).value_or("");
            // An action other than CASCADE or NO ACTION is appended by its own name, for example "
            // SET NULL", so it appears in the failure message instead of passing as a plain key.
            fks.push_back(table + "." + *r.text_at(3) + ">" + *r.text_at(2) +
                          (on_delete == "CASCADE"     ? " cascade"
                           : on_delete == "NO ACTION" ? ""
                                                      : " " + on_delete));
        }
    // SQLite's order of keys within a table need not match the list's, so both sides are sorted
    // and only the set of keys counts.
    std::sort(fks.begin(), fks.end());
    auto want = kForeignKeys;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(fks, want);

    std::vector<std::string> uniques;
    for (auto& [table, cols] : kLayout)
        for (auto& idx : c->query("PRAGMA index_list(" + table + ")")) {
            // Origin "u" marks an index made by a UNIQUE constraint. Text primary keys such as
            // AppMeta.key also have an automatic index, with origin "pk", and would otherwise show
            // up as extra entries.
            if (idx.text_at(3) != "u") continue;
            std::string s = table + "(";
            // Field 2 of index_info is the column name. The last character of s tells whether a
            // comma is due: "Attendances(" takes "student_id" directly, and the next column
            // becomes ",month".
            for (auto& col : c->query("PRAGMA index_info(" + *idx.text_at(1) + ")"))
                s += (s.back() == '(' ? "" : ",") + *col.text_at(2);
            uniques.push_back(s + ")");
        }
    std::sort(uniques.begin(), uniques.end());
    want = kUniques;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(uniques, want);
}

TEST_F(SchemaTest, MigrationsLeaveANewFileUnchanged) {
    init_db();
    auto before = snapshot();
    // Two runs cover both the first start after creation and a later one. The snapshot holds the
    // stored statements, so even a rebuilt table with the same columns but different text would
    // fail.
    run_migrations();
    run_migrations();
    EXPECT_EQ(snapshot(), before);
}

// An earlier version's phone boxes stored the left-to-right marks they show
// beside Arabic-Indic digits: the start takes them out of the four phone
// fields, and of nothing else.
TEST_F(SchemaTest, MigrationsTakeTheBoxesMarksOutOfPhoneFields) {
    init_db();
    auto c = get_connection();
    const std::string mark = "\u200E";
    // Marks go into name and address as well, where they must stay. The phone values cover one
    // mark in front, marks around and inside the number, marks and nothing else, and a number with
    // none.
    c->execute(
        "INSERT INTO Students (name, last_name, code, fathers_name, fathers_mobile_number, mothers_mobile_number, "
        "student_mobile_number, home_phone, address) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {"علی" + mark, "احمدی", "1", "حسن", mark + "09121234567", mark + "٠٩١٢" + mark + " ١٢٣" + mark,
         mark + mark, "021 8877 6655", "خیابان " + mark + "۱۲"});
    c->commit();
    run_migrations();
    const auto row = c->query_one(
        "SELECT name, fathers_mobile_number, mothers_mobile_number, student_mobile_number, home_phone, address "
        "FROM Students");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text_at(0), "علی" + mark);
    EXPECT_EQ(row->text_at(1), "09121234567");
    // The marks go but the space between the digit groups stays: this is a removal of one
    // character, not a general tidying of the number.
    EXPECT_EQ(row->text_at(2), "٠٩١٢ ١٢٣");
    // A field of two marks ends as an empty string, not NULL; a NULL would read as an empty
    // optional and fail this comparison.
    EXPECT_EQ(row->text_at(3), "");
    EXPECT_EQ(row->text_at(4), "021 8877 6655");
    EXPECT_EQ(row->text_at(5), "خیابان " + mark + "۱۲");
}

// The same repair on the start that does not look through the texts (the
// last session ended cleanly): each phone field loses the box's marks, in
// Latin, Persian and Arabic-Indic digits alike; the other columns, the
// other phone fields and the other tables keep theirs.
class PhoneMarksTest : public DataDirTest, public ::testing::WithParamInterface<const char*> {};

// Runs once per phone column. The column name is joined into the SQL because identifiers cannot be
// bound, and it comes from the fixed list in INSTANTIATE_TEST_SUITE_P. The three students share
// the table so that marked and unmarked values are handled in the same run.
TEST_P(PhoneMarksTest, TheStartThatSkipsTheTextsStillTakesTheBoxesMarksOut) {
    const std::string column = GetParam();
    const std::string m = "\u200E";
    init_db();
    auto c = get_connection();
    // All phone columns start as NULL, so later checks can tell whether the repair wrote to a
    // column other than the one under test. The third student has no address, which shows that a
    // NULL there stays NULL.
    c->execute(
        "INSERT INTO Students (name, last_name, code, fathers_name, fathers_mobile_number, "
        "mothers_mobile_number, student_mobile_number, home_phone, address) VALUES "
        "(?, 'احمدی', '1', 'حسن', NULL, NULL, NULL, NULL, ?), (?, 'رضایی', '2', 'رضا', NULL, NULL, NULL, NULL, ?), "
        "('مینا', 'کاظمی', '3', 'علی', NULL, NULL, NULL, NULL, NULL)",
        {"علی" + m, "خیابان " + m + "۱۲", "زهرا" + m, m + "12"});
    c->execute("UPDATE Students SET " + column + " = ? WHERE code = '1'", {m + "0912 123 4567" + m});
    c->execute("UPDATE Students SET " + column + " = ? WHERE code = '2'", {m + "۰۹۱۲" + m + " ٠٩٣٥" + m});
    c->execute("UPDATE Students SET " + column + " = '021 8877' WHERE code = '3'");
    c->execute("INSERT INTO StudyMajors (name) VALUES ('ریاضی')");
    // This teacher's mobile_number carries a mark and must come through unchanged, since the
    // repair covers the phone fields of Students and not those of other tables.
    c->execute(
        "INSERT INTO Teachers (gender, first_name, last_name, study_major_id, available_days, available_hours, "
        "main_subject_ids, mobile_number) VALUES ('زن', 'مریم', 'احمدی', '1', '1,2', 24, '3', ?)",
        {m + "0912"});
    c->commit();
    // With false the pass over the texts is skipped, so the marks can only go through the separate
    // phone step.
    run_migrations(false);

    // A NULL comes back as "<null>", so it cannot be mistaken for an empty string in a failed
    // comparison.
    auto row = [&](const char* code) {
        return c->query_one("SELECT " + column + " FROM Students WHERE code = ?", {std::string(code)})
            ->text_at(0)
            .value_or("<null>");
    };
    EXPECT_EQ(row("1"), "0912 123 4567");
    EXPECT_EQ(row("2"), "۰۹۱۲ ٠٩٣٥");
    EXPECT_EQ(row("3"), "021 8877");
    // Collects name and address of each student in turn, six values in all, so one comparison
    // covers every text that has to keep its marks.
    std::vector<std::string> kept;
    for (auto& r : c->query("SELECT name, address FROM Students ORDER BY id"))
        for (int i = 0; i < 2; ++i) kept.push_back(r.text_at(i).value_or("<null>"));
    EXPECT_EQ(kept, (std::vector<std::string>{"علی" + m, "خیابان " + m + "۱۲", "زهرا" + m, m + "12", "مینا",
                                              "<null>"}));
    for (const char* other :
         {"fathers_mobile_number", "mothers_mobile_number", "student_mobile_number", "home_phone"})
        if (other != column) {
            // The other three columns were inserted as NULL. A count of 0 shows that the repair
            // did not turn those NULLs into empty strings, as an update over whole rows might.
            EXPECT_EQ(
                c->query_one(std::string("SELECT COUNT(*) FROM Students WHERE ") + other + " IS NOT NULL")
                    ->int64_at(0),
                0)
                << other;
        }
    EXPECT_EQ(c->query_one("SELECT mobile_number FROM Teachers")->text_at(0), m + "0912");
}

INSTANTIATE_TEST_SUITE_P(EachPhoneField, PhoneMarksTest,
                         ::testing::Values("fathers_mobile_number", "mothers_mobile_number",
                                           "student_mobile_number", "home_phone"));

// Without a mark in them the phone fields cost the start one look and no
// write: the file stays as it was, byte for byte.
TEST_F(SchemaTest, PhoneFieldsWithoutMarksLeaveTheFileUnwritten) {
    init_db();
    {
        auto c = get_connection();
        // The address holds a mark on purpose: a look that took in more than the phone fields
        // would find it and write to the file.
        c->execute(
            "INSERT INTO Students (name, last_name, code, fathers_name, fathers_mobile_number, home_phone, "
            "address) VALUES ('علی', 'احمدی', '1', 'حسن', '0912 123', '٠٢١', ?)",
            {std::string("خیابان \u200E۱۲")});
        c->commit();
    }
    // A first run before the baseline is read, so anything a first start may write is already in
    // the file and the loop measures later starts alone.
    run_migrations(false);
    close_all_connections();
    // Reads the file in binary mode so that no newline is translated and the comparison is exact.
    const auto bytes = [] {
        std::ifstream in(current_db_path(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string before = bytes();
    // Covers both kinds of start against the same baseline. The connections are closed after each
    // run, before the bytes are read, so the comparison sees the file at rest.
    for (const bool texts : {false, true}) {
        run_migrations(texts);
        close_all_connections();
        EXPECT_EQ(bytes(), before) << (texts ? "texts looked through" : "texts skipped");
    }
}

// A file as an older release left it: Students with its first ten columns,
// Attendances without is_justified, no teacher subject groups or slots.
void make_old_file() {
    auto c = get_connection();
    for (auto& t : schema::tables()) {
        // Students and Attendances are created below in their narrower form; the other two stay
        // absent for the migrations to add. SQLite accepts a foreign key to a table that does not
        // exist yet, so tables that refer to Students can be created first.
        if (t.name == "Students" || t.name == "Attendances" || t.name == "TeacherSubjects" ||
            t.name == "TeacherAvailableSlots")
            continue;
        c->execute(t.create_sql);
    }
    c->execute(R"(CREATE TABLE Students (
    id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, last_name TEXT NOT NULL, code TEXT NOT NULL,
    fathers_name TEXT NOT NULL, fathers_mobile_number TEXT, mothers_mobile_number TEXT,
    student_mobile_number TEXT, birthday TEXT, classroom_name TEXT))");
    c->execute(R"(CREATE TABLE Attendances (
    id INTEGER PRIMARY KEY AUTOINCREMENT, student_id INTEGER NOT NULL, month TEXT NOT NULL,
    day INTEGER NOT NULL, is_absent BOOLEAN NOT NULL, note TEXT, UNIQUE (student_id, month, day)))");
    c->execute("INSERT INTO Stages (name) VALUES ('دوره ابتدائی')");
    c->execute("INSERT INTO StudyMajors (name) VALUES ('ریاضی')");
    // The day name contains a zero-width non-joiner, an invisible character that belongs to the
    // spelling. The test that uses this file checks that it survives, so the migrations must not
    // strip invisible characters at large.
    c->execute("INSERT INTO Days (name) VALUES ('یک\u200cشنبه')");
    c->execute(
        "INSERT INTO Teachers (gender, first_name, last_name, study_major_id, available_days, "
        "available_hours, "
        "main_subject_ids) VALUES ('زن', 'مریم', 'احمدی', '1', '1,2', 24, '3')");
    // Without a column list the values go by position, which ties this statement to the ten-column
    // table above.
    c->execute(
        "INSERT INTO Students VALUES (1, 'علی', 'رضایی', '0012', 'حسن', '0912', NULL, NULL, '1390/01/02', "
        "'هفتم1')");
    c->execute("INSERT INTO Attendances VALUES (1, 1, '2', 14, 1, 'بیمار')");
    c->commit();
}

TEST_F(SchemaTest, OldFileIsBroughtUpToDateKeepingEveryRow) {
    make_old_file();
    run_migrations();
    auto c = get_connection();
    // SQLite adds new columns at the end, and the five here end up in the same order as in a new
    // file.
    EXPECT_EQ(columns_of(*c, "Students"),
              (std::vector<std::string>{"id", "name", "last_name", "code", "fathers_name",
                                        "fathers_mobile_number", "mothers_mobile_number",
                                        "student_mobile_number", "birthday", "classroom_name", "home_phone",
                                        "health_status", "address", "important_notes", "sort"}));
    // Here the upgraded order differs from a new file: is_justified comes after note, because it
    // was appended. Code that reads Attendances by position would therefore see different columns
    // in the two kinds of file.
    EXPECT_EQ(columns_of(*c, "Attendances"), (std::vector<std::string>{"id", "student_id", "month", "day",
                                                                       "is_absent", "note", "is_justified"}));
    auto student = c->query_one("SELECT * FROM Students");
    ASSERT_TRUE(student);
    EXPECT_EQ(student->text_at(1), "علی");
    EXPECT_EQ(student->text_at(9), "هفتم1");
    // Column 14, counted from 0, is the added "sort". It has no default, so rows that were there
    // before hold NULL.
    EXPECT_TRUE(student->at(14).is_null());
    auto students_sql =
        c->query_one("SELECT sql FROM sqlite_master WHERE name = 'Students'")->text_at(0).value();
    // ALTER TABLE appends the column's text as given to the stored statement, so the lower-case
    // type shows that the declaration matches the one in kLayout.
    EXPECT_NE(students_sql.find(", sort integer"), std::string::npos) << students_sql;
    auto att = c->query_one("SELECT * FROM Attendances");
    EXPECT_EQ(att->text_at(5), "بیمار");
    // The old row gets 0 from the default of the added column; it has no value of its own for
    // is_justified.
    EXPECT_EQ(att->int_at(6), 0);
    EXPECT_EQ(c->query_one("SELECT name FROM Days")->text_at(0), "یک\u200cشنبه");

    // The new tables carry their keys: a teacher's groups and slots go with
    // the teacher, and one group is not given twice.
    c->execute("INSERT INTO TeacherSubjects (teacher_id, subject_ids) VALUES (1, '1,2')");
    c->execute(
        "INSERT INTO TeacherAvailableSlots (teacher_id, day_id, available_slots) VALUES (1, 1, '1,0')");
    // The refused insert undoes just its own statement. The two rows inserted before it remain,
    // and the delete that follows needs them.
    EXPECT_THROW(c->execute("INSERT INTO TeacherSubjects (teacher_id, subject_ids) VALUES (1, '1,2')"),
                 DatabaseError);
    c->execute("DELETE FROM Teachers WHERE id = 1");
    EXPECT_TRUE(c->query("SELECT * FROM TeacherSubjects").empty());
    EXPECT_TRUE(c->query("SELECT * FROM TeacherAvailableSlots").empty());
    // Takes back the trial rows and the deleted teacher, so the snapshot below shows the file as
    // the migration left it.
    c->rollback();
    c->close();

    auto once = snapshot();
    run_migrations();
    EXPECT_EQ(snapshot(), once);
}

TEST_F(SchemaTest, StudentsMissingOnlySortGainsItLast) {
    {
        auto c = get_connection();
        // The table already has four of the five later columns. A step that added the whole group
        // would fail on a duplicate name, so each column has to be checked by itself.
        c->execute(R"(CREATE TABLE Students (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL,
            home_phone TEXT, health_status TEXT, address TEXT, important_notes TEXT))");
        c->execute("INSERT INTO Students (name, address) VALUES ('سارا', 'تهران')");
        c->commit();
    }
    // Called directly, not through run_migrations, so the result comes from this step alone.
    migrate_students_extra_fields();
    auto c = get_connection();
    EXPECT_EQ(columns_of(*c, "Students"),
              (std::vector<std::string>{"id", "name", "home_phone", "health_status", "address",
                                        "important_notes", "sort"}));
    EXPECT_EQ(c->query_one("SELECT address FROM Students")->text_at(0), "تهران");
}

// On an empty file the widening steps must pass over the missing Students and Attendances instead
// of failing or creating them. The two new tables can still be created although Teachers and Days,
// which they refer to, are absent.
TEST_F(SchemaTest, MigrationsOnAFileWithoutTheWidenedTablesAddOnlyTheNewTables) {
    run_migrations();
    auto c = get_connection();
    EXPECT_EQ(user_tables(*c), (std::vector<std::string>{"TeacherSubjects", "TeacherAvailableSlots"}));
}

std::string file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One row in each table that holds a class's name, a teacher and a student.
void make_school_rows() {
    // Needs a file that init_db has just created: the literal ids of 1 rely on each table being
    // empty. Parents are inserted before the rows that refer to them. With one row per table, the
    // tests can update and read without a WHERE clause.
    auto c = get_connection();
    c->execute_script(R"(
        INSERT INTO Stages (name) VALUES ('متوسطه دوم');
        INSERT INTO Grades (stage_id, name) VALUES (1, 'دهم');
        INSERT INTO Majors (stage_id, name) VALUES (1, 'علوم تجربی');
        INSERT INTO StudyMajors (name) VALUES ('ریاضی');
        INSERT INTO Classrooms (grade_id, major_id, name) VALUES (1, 1, 'دهم تجربی ۱');
        INSERT INTO StudentsClassrooms (grade_id, major_id, name) VALUES (1, 1, 'دهم تجربی ۱');
        INSERT INTO Teachers (gender, first_name, last_name, study_major_id, available_days, available_hours,
            main_subject_ids) VALUES ('خانم', 'مریم', 'احمدی', '1', '1,2', 24, '');
        INSERT INTO Students (name, last_name, code, fathers_name, classroom_name)
            VALUES ('علی', 'رضایی', '0012345678', 'حسن', 'دهم تجربی ۱');
    )");
    c->commit();
}

// Has two halves. First, a file with nothing to repair must stay identical and report no tables.
// Then each case writes a damaged value, one start repairs it, and a second start must again
// report nothing and leave the bytes alone.
TEST_F(SchemaTest, TextsStoredWithANulOrAsBytesAreStoredAsTheProgramStoresThemAndNothingElseIsWritten) {
    init_db();
    make_school_rows();
    // Bytes that are no UTF-8 are not the start's to guess at.
    get_connection()->execute_script("UPDATE Students SET important_notes = X'ff00'");
    close_all_connections();
    const std::string file = current_db_path();
    const std::string clean = file_bytes(file);
    // The result's tables member names the tables whose texts were rewritten, so an empty list
    // means no repair took place.
    EXPECT_EQ(run_migrations().tables, std::vector<std::string>{});
    close_all_connections();
    EXPECT_EQ(file_bytes(file), clean);

    // The last two members are SQL expressions, not plain strings: they are pasted into
    // statements, so they can build NULs and BLOBs that a quoted literal could not hold.
    struct Case {
        const char* table;
        const char* column;
        const char* written;  // as an earlier version or another tool wrote it
        const char* stored;   // what the file then holds
    };
    // A NUL is taken out and the text on both sides joined: '00123', NUL, '45678' becomes
    // '0012345678'. A lone NUL leaves an empty string. A BLOB of valid UTF-8 becomes text. The
    // last two cases contain the byte ff, which UTF-8 never uses, so they keep both their type and
    // their zero byte.
    const Case cases[] = {
        {"Classrooms", "name", "'دهم تجربی' || char(0) || ' ۱'", "'دهم تجربی ۱'"},
        {"StudentsClassrooms", "name", "'دهم تجربی' || char(0) || ' ۱'", "'دهم تجربی ۱'"},
        {"Students", "classroom_name", "'دهم تجربی' || char(0) || ' ۱'", "'دهم تجربی ۱'"},
        {"Students", "code", "'00123' || char(0) || '45678'", "'0012345678'"},
        {"Teachers", "first_name", "'مریم' || char(0)", "'مریم'"},
        {"Teachers", "mobile_number", "'0912' || char(0) || '1234567'", "'09121234567'"},
        {"Students", "fathers_name", "char(0)", "''"},
        {"Students", "address", "CAST('تهران' AS BLOB)", "'تهران'"},
        {"Students", "important_notes", "X'ff00'", "X'ff00'"},
        {"Students", "health_status", "CAST(X'ff0041' AS TEXT)", "CAST(X'ff0041' AS TEXT)"},
    };
    {
        auto c = get_connection();
        for (const Case& k : cases)
            c->execute_script(std::string("UPDATE ") + k.table + " SET " + k.column + " = " + k.written);
        c->commit();
    }
    // Each table is named once, however many of its columns changed, and in creation order, which
    // puts Teachers before Students.
    EXPECT_EQ(run_migrations().tables,
              (std::vector<std::string>{"Classrooms", "StudentsClassrooms", "Teachers", "Students"}));
    {
        auto c = get_connection();
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.table) + "." + k.column);
            // Two checks are needed. Comparing as BLOB looks at every byte, including any after a
            // NUL, but would accept the address if it were still a BLOB; typeof tells those apart.
            // The hex column gives a readable value for the failure message.
            const auto row = c->query_one(std::string("SELECT typeof(") + k.column + ") = typeof(" +
                                          k.stored + ") AND CAST(" + k.column + " AS BLOB) = CAST(" +
                                          k.stored + " AS BLOB), hex(" + k.column + ") FROM " + k.table);
            ASSERT_TRUE(row);
            EXPECT_EQ(row->int_at(0), 1) << row->text_at(1).value_or("");
        }
    }
    close_all_connections();
    const std::string stored = file_bytes(file);
    EXPECT_EQ(run_migrations().tables, std::vector<std::string>{});
    close_all_connections();
    EXPECT_EQ(file_bytes(file), stored);
}

// Shows that the repair is all or nothing. Both tables hold a NUL but only Students refuses
// updates, so a change already made to Classrooms has to be taken back when the later one fails.
TEST_F(SchemaTest, AStartThatCannotStoreEveryTextStoresNone) {
    init_db();
    make_school_rows();
    {
        auto c = get_connection();
        // The trigger comes last in the script, because it would also abort the script's own
        // update of Students.
        c->execute_script(
            "UPDATE Classrooms SET name = 'دهم' || char(0) || ' ۱'; "
            "UPDATE Students SET classroom_name = 'دهم' || char(0) || ' ۱'; "
            "CREATE TRIGGER held BEFORE UPDATE ON Students BEGIN SELECT RAISE(ABORT, 'held'); END");
        c->commit();
    }
    EXPECT_THROW(run_migrations(), DatabaseError);
    auto c = get_connection();
    // Both arguments are BLOBs, so instr searches bytes and finds the NUL; it returns 0 when there
    // is none. A result of 1 here means the damaged name is still in place.
    EXPECT_EQ(c->query_one("SELECT instr(CAST(name AS BLOB), X'00') > 0 FROM Classrooms")->int_at(0), 1);
    EXPECT_EQ(c->query_one("SELECT instr(CAST(classroom_name AS BLOB), X'00') > 0 FROM Students")->int_at(0),
              1);
    // Foreign keys are kept on the connections that follow.
    EXPECT_EQ(c->query_one("PRAGMA foreign_keys")->int_at(0), 1);
}

// Gives each test a small set of linked rows in which a first id is 1, so the tests can refer to
// rows by literal id. There are two teachers and two subjects so that one can be deleted while the
// other remains in use.
class SchemaRulesTest : public DataDirTest {
protected:
    void SetUp() override {
        init_db();
        c = get_connection();
        // The order matters: a row that refers to another comes after it, since foreign keys are
        // enforced on these connections.
        c->execute_script(R"(
            INSERT INTO Stages (name) VALUES ('s');
            INSERT INTO School (stage_id, name, code, admin_mobile, total_slots_per_day) VALUES (1, 'n', 'c', 'm', 6);
            INSERT INTO Majors (stage_id, name) VALUES (1, 'm');
            INSERT INTO Grades (stage_id, name) VALUES (1, 'g');
            INSERT INTO StudyMajors (name) VALUES ('sm');
            INSERT INTO Days (name) VALUES ('d');
            INSERT INTO Classrooms (grade_id, major_id, name) VALUES (1, 1, 'c');
            INSERT INTO Subjects (major_id, name) VALUES (1, 'a');
            INSERT INTO Subjects (major_id, name) VALUES (1, 'b');
            INSERT INTO Teachers (gender, first_name, last_name, study_major_id, available_days, available_hours,
                                  main_subject_ids) VALUES ('g', 'f', 'l', '1', '1', 1, '1');
            INSERT INTO Teachers (gender, first_name, last_name, study_major_id, available_days, available_hours,
                                  main_subject_ids) VALUES ('g', 'f2', 'l2', '1', '1', 1, '2');
            INSERT INTO Students (name, last_name, code, fathers_name) VALUES ('n', 'l', 'c', 'f');
            INSERT INTO ExamSchedules (title) VALUES ('t');
            INSERT INTO ExamScheduleItems (schedule_id) VALUES (1);
            INSERT INTO ExamSupervisors (schedule_item_id, teacher_id) VALUES (1, 1);
            INSERT INTO Attendances (student_id, month, day, is_absent) VALUES (1, '1', 3, 1);
            INSERT INTO TeacherSubjects (teacher_id, subject_ids) VALUES (1, '1,2');
            INSERT INTO TeacherAvailableSlots (teacher_id, day_id, available_slots) VALUES (1, 1, '1');
            INSERT INTO Scores (student_id, subject_id, month, score_index) VALUES (1, 1, 'مهر', 1);
        )");
    }
    // COUNT(*) returns one row with a number even for an empty table, so both results can be
    // dereferenced. The table name is joined into the SQL and must be a literal from the test.
    std::int64_t count(const std::string& table) {
        return *c->query_one("SELECT COUNT(*) FROM " + table)->int64_at(0);
    }
    // Set in SetUp and used by the tests for all their statements. SetUp calls no commit, so
    // reading the rows through this same connection does not depend on one.
    ConnectionPtr c;
};

TEST_F(SchemaRulesTest, UniqueConstraintsRefuseASecondRow) {
    // One statement for each entry of kUniques, repeating the key of a row from SetUp. The
    // attendance and slot rows differ in their other values, which shows that the key columns
    // alone decide.
    const char* again[] = {
        "INSERT INTO Attendances (student_id, month, day, is_absent) VALUES (1, '1', 3, 0)",
        "INSERT INTO ExamSupervisors (schedule_item_id, teacher_id) VALUES (1, 1)",
        "INSERT INTO TeacherAvailableSlots (teacher_id, day_id, available_slots) VALUES (1, 1, '0')",
        "INSERT INTO TeacherSubjects (teacher_id, subject_ids) VALUES (1, '1,2')",
    };
    for (auto sql : again) EXPECT_THROW(c->execute(sql), DatabaseError) << sql;
}

TEST_F(SchemaRulesTest, DeletingATeacherTakesEveryCellNamingItAndItsGroups) {
    // Slot 1 names teacher 2 in its first half and teacher 1 in its second; slot 2 names teacher 2
    // alone. Deleting teacher 1 must remove slot 1 through teacher_id_2, whole and with teacher
    // 2's half, and leave slot 2.
    c->execute(
        "INSERT INTO Schedules (slot, day_id, classrooms_id, subject_id_1, teacher_id_1, subject_id_2, "
        "teacher_id_2) VALUES (1, 1, 1, 1, 2, 2, 1)");
    c->execute(
        "INSERT INTO Schedules (slot, day_id, classrooms_id, subject_id_1, teacher_id_1) VALUES (2, 1, 1, 1, "
        "2)");
    c->execute("DELETE FROM Teachers WHERE id = 1");
    EXPECT_EQ(count("Schedules"), 1);
    EXPECT_EQ(count("ExamSupervisors"), 0);
    EXPECT_EQ(count("TeacherSubjects"), 0);
    EXPECT_EQ(count("TeacherAvailableSlots"), 0);
    // Slot 2 is the one left, and it goes through subject_id_1. The score from SetUp also refers
    // to subject 1 and goes with it.
    c->execute("DELETE FROM Subjects WHERE id = 1");
    EXPECT_EQ(count("Schedules"), 0);
    EXPECT_EQ(count("Scores"), 0);
}

TEST_F(SchemaRulesTest, AReferredStageCannotBeDeletedAndDefaultsApply) {
    // The keys to Stages have no cascade, so the delete is refused while School, Majors and Grades
    // refer to the row.
    EXPECT_THROW(c->execute("DELETE FROM Stages WHERE id = 1"), DatabaseError);
    EXPECT_EQ(count("Stages"), 1);
    // The opposite direction: a row cannot name a stage that does not exist, and 1 is the only id
    // present.
    EXPECT_THROW(c->execute("INSERT INTO Majors (stage_id, name) VALUES (9, 'x')"), DatabaseError);
    auto s = c->query_one("SELECT hours, is_specialized, difficulty_level FROM Subjects WHERE id = 1");
    EXPECT_EQ(s->int_at(0), 2);
    // SQLite has no separate boolean storage, so DEFAULT FALSE reads back as the integer 0.
    EXPECT_EQ(s->int_at(1), 0);
    EXPECT_EQ(s->int_at(2), 2);
    auto score_time = c->query_one("SELECT recorded_at FROM Scores")->text_at(0).value();
    // CURRENT_TIMESTAMP gives "YYYY-MM-DD HH:MM:SS": 10 characters of date, a space at index 10
    // and 8 of time, 19 in all. The shape is checked because the value changes with each run.
    EXPECT_EQ(score_time.size(), 19u);
    EXPECT_EQ(score_time[10], ' ');
    // Ids are never reused after a delete.
    c->execute("DELETE FROM Attendances");
    c->execute("INSERT INTO Attendances (student_id, month, day, is_absent) VALUES (1, '1', 3, 1)");
    EXPECT_EQ(c->query_one("SELECT id FROM Attendances")->int_at(0), 2);
}

}  // namespace
}  // namespace tavirel::db
