/*
 * Holds the database layout as constant data: SQL text for creating tables and an index, plus
 * lists of what to add to files that predate parts of that layout. Nothing here opens or changes a
 * database; callers run the SQL themselves. Each list is built on the first call of its accessor
 * and then shared by reference for the rest of the program. The lists depend on one another by
 * name: the added tables and columns, the index and the phone fields repeat names spelled out in
 * the CREATE statements, and no code checks that they agree, so a rename has to be made in each
 * place.
 */
#include "database/schema.h"

#include <stdexcept>

namespace tavirel::db::schema {

namespace {

// Builds the list by value; tables() calls it once and keeps the result. Each entry pairs a name
// with a statement that repeats that name, and create_statement() searches by the first while
// SQLite creates the second, so the two must match. Since every statement says IF NOT EXISTS,
// running one against a file that already has the table does nothing. A column added only here
// therefore reaches new files but not existing ones, which get theirs through
// columns_added_at_start().
std::vector<Table> make_tables() {
    // Parents come before the tables that reference them: Stages before Grades, Grades before
    // Classrooms, Classrooms before Schedules. SQLite accepts a CREATE TABLE whose parent is
    // absent, but with foreign keys enforced, rows cannot be inserted until the parent exists.
    // AUTOINCREMENT keeps the id of a deleted row from being given out again and records the
    // highest id in sqlite_sequence, which Connection::highest_sequence() reads. SQLite keeps the
    // column text as written, including case and spacing, so even a cosmetic edit changes the
    // schema text stored in new files.
    return {
        {"Stages", R"(CREATE TABLE IF NOT EXISTS Stages (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL
))"},
        {"School", R"(CREATE TABLE IF NOT EXISTS School (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    stage_id INTEGER NOT NULL,
    name TEXT NOT NULL,
    code TEXT NOT NULL,
    admin_mobile TEXT NOT NULL,
    total_slots_per_day INTEGER NOT NULL,
    admin_name TEXT,
    academic_year TEXT,
    type TEXT,
    is_including_thursday INTEGER NOT NULL DEFAULT 0,
    FOREIGN KEY (stage_id) REFERENCES Stages(id)
))"},
        {"Majors", R"(CREATE TABLE IF NOT EXISTS Majors (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    stage_id INTEGER NOT NULL,
    name TEXT NOT NULL,
    FOREIGN KEY (stage_id) REFERENCES Stages(id)
))"},
        {"Grades", R"(CREATE TABLE IF NOT EXISTS Grades (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    stage_id INTEGER NOT NULL,
    name TEXT NOT NULL,
    FOREIGN KEY (stage_id) REFERENCES Stages(id)
))"},
        {"Classrooms", R"(CREATE TABLE IF NOT EXISTS Classrooms (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    grade_id INTEGER NOT NULL,
    major_id INTEGER NOT NULL,
    name TEXT NOT NULL,
    FOREIGN KEY (grade_id) REFERENCES Grades(id),
    FOREIGN KEY (major_id) REFERENCES Majors(id)
))"},
        {"StudentsClassrooms", R"(CREATE TABLE IF NOT EXISTS StudentsClassrooms (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    grade_id INTEGER,
    major_id INTEGER,
    name TEXT NOT NULL,
    FOREIGN KEY (grade_id) REFERENCES Grades(id),
    FOREIGN KEY (major_id) REFERENCES Majors(id)
))"},
        {"StudyMajors", R"(CREATE TABLE IF NOT EXISTS StudyMajors (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL
))"},
        {"Subjects", R"(CREATE TABLE IF NOT EXISTS Subjects (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    stage_id INTEGER,
    major_id INTEGER,
    name TEXT NOT NULL,
    hours INTEGER DEFAULT 2,
    is_specialized BOOLEAN DEFAULT FALSE,
    difficulty_level INTEGER DEFAULT 2,
    study_major_priorities TEXT,
    applicable_grades TEXT,
    FOREIGN KEY (major_id) REFERENCES Majors(id)
))"},
        {"Days", R"(CREATE TABLE IF NOT EXISTS Days (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name Text Not Null
))"},
        {"Teachers", R"(CREATE TABLE IF NOT EXISTS Teachers (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    gender TEXT NOT NULL,
    first_name TEXT NOT NULL,
    last_name TEXT NOT NULL,
    study_major_id TEXT NOT NULL,
    available_days TEXT NOT NULL,
    available_hours INTEGER NOT NULL,
    main_subject_ids TEXT NOT NULL,
    forbidden_grade_ids TEXT,
    mobile_number TEXT,
    limited_to_classrooms TEXT,
    FOREIGN KEY (study_major_id) REFERENCES StudyMajors(id)
))"},
        {"Schedules", R"(CREATE TABLE IF NOT EXISTS Schedules (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    slot INTEGER NOT NULL,
    day_id INTEGER NOT NULL,
    classrooms_id INTEGER NOT NULL,
    subject_id_1 INTEGER,
    subject_id_2 INTEGER,
    teacher_id_1 INTEGER,
    teacher_id_2 INTEGER,
    is_forbidden_slot_1 BOOLEAN DEFAULT 0,
    is_forbidden_slot_2 BOOLEAN DEFAULT 0,
    FOREIGN KEY (day_id) REFERENCES Days(id) ON DELETE CASCADE,
    FOREIGN KEY (classrooms_id) REFERENCES Classrooms(id) ON DELETE CASCADE,
    FOREIGN KEY (subject_id_1) REFERENCES Subjects(id) ON DELETE CASCADE,
    FOREIGN KEY (subject_id_2) REFERENCES Subjects(id) ON DELETE CASCADE,
    FOREIGN KEY (teacher_id_1) REFERENCES Teachers(id) ON DELETE CASCADE,
    FOREIGN KEY (teacher_id_2) REFERENCES Teachers(id) ON DELETE CASCADE
))"},
        {"Students", R"(CREATE TABLE IF NOT EXISTS Students (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL,
    last_name TEXT NOT NULL,
    code TEXT NOT NULL,
    fathers_name TEXT NOT NULL,
    fathers_mobile_number TEXT,
    mothers_mobile_number TEXT,
    student_mobile_number TEXT,
    birthday TEXT,
    classroom_name TEXT,
    home_phone TEXT,
    health_status TEXT,
    address TEXT,
    important_notes TEXT,
    sort integer
))"},
        {"Users", R"(CREATE TABLE IF NOT EXISTS Users (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL,
    last_name TEXT NOT NULL,
    mobile TEXT NOT NULL
))"},
        {"AppMeta", R"(CREATE TABLE IF NOT EXISTS AppMeta (
    key TEXT PRIMARY KEY,
    value TEXT NOT NULL
))"},
        {"CacheManager", R"(CREATE TABLE IF NOT EXISTS CacheManager (
    key TEXT PRIMARY KEY,
    value TEXT NOT NULL,
    updated_at TEXT NOT NULL
))"},
        {"DisciplineSteps", R"(CREATE TABLE IF NOT EXISTS DisciplineSteps (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    student_id INTEGER NOT NULL,
    title TEXT NOT NULL,
    description TEXT,
    note TEXT,
    completed_at TEXT,
    recorded_at TEXT,
    step INTEGER,
    FOREIGN KEY (student_id) REFERENCES Students(id) ON DELETE CASCADE
))"},
        {"Scores", R"(CREATE TABLE IF NOT EXISTS Scores (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    student_id INTEGER NOT NULL,
    subject_id INTEGER NOT NULL,
    month TEXT NOT NULL,
    score_index INTEGER NOT NULL,
    score_value REAL,
    recorded_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP,
    FOREIGN KEY (student_id) REFERENCES Students(id) ON DELETE CASCADE,
    FOREIGN KEY (subject_id) REFERENCES Subjects(id) ON DELETE CASCADE
))"},
        {"SeatAssignments", R"(CREATE TABLE IF NOT EXISTS SeatAssignments (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    config_json TEXT NOT NULL,
    created_at DATETIME DEFAULT CURRENT_TIMESTAMP
))"},
        {"QuestionDesigners", R"(CREATE TABLE IF NOT EXISTS QuestionDesigners (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    subject_id INTEGER NOT NULL,
    teacher_id INTEGER NOT NULL,
    grade_id INTEGER,
    major_id INTEGER,
    FOREIGN KEY (grade_id) REFERENCES Grades(id),
    FOREIGN KEY (major_id) REFERENCES Majors(id)
))"},
        {"ExamPagerDelivery", R"(CREATE TABLE IF NOT EXISTS ExamPagerDelivery (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    subject_id INTEGER NOT NULL,
    classroom_id INTEGER NOT NULL,
    teacher_id INTEGER NOT NULL,
    grade_id INTEGER,
    major_id INTEGER,
    FOREIGN KEY (grade_id) REFERENCES Grades(id),
    FOREIGN KEY (major_id) REFERENCES Majors(id)
))"},
        {"ExamSchedules", R"(CREATE TABLE IF NOT EXISTS ExamSchedules (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    title TEXT NOT NULL,
    description TEXT,
    created_at DATETIME DEFAULT CURRENT_TIMESTAMP,
    major_id INTEGER,
    FOREIGN KEY (major_id) REFERENCES Majors(id)
))"},
        {"ExamScheduleItems", R"(CREATE TABLE IF NOT EXISTS ExamScheduleItems (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    schedule_id INTEGER NOT NULL,
    row_index INTEGER,
    day_index INTEGER,
    date TEXT,
    subject TEXT,
    note TEXT,
    FOREIGN KEY (schedule_id) REFERENCES ExamSchedules(id) ON DELETE CASCADE
))"},
        {"ExamSupervisors", R"(CREATE TABLE IF NOT EXISTS ExamSupervisors (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    schedule_item_id INTEGER NOT NULL,
    teacher_id INTEGER NOT NULL,
    FOREIGN KEY (schedule_item_id) REFERENCES ExamScheduleItems(id) ON DELETE CASCADE,
    FOREIGN KEY (teacher_id) REFERENCES Teachers(id) ON DELETE CASCADE,
    UNIQUE (schedule_item_id, teacher_id)
))"},
        {"Attendances", R"(CREATE TABLE IF NOT EXISTS Attendances (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    student_id INTEGER NOT NULL,
    month TEXT NOT NULL,
    day INTEGER NOT NULL,
    is_absent BOOLEAN NOT NULL,
    is_justified BOOLEAN DEFAULT 0,
    note TEXT,
    UNIQUE (student_id, month, day)
))"},
        {"PaymentItems", R"(CREATE TABLE IF NOT EXISTS PaymentItems (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    title TEXT NOT NULL,
    description TEXT,
    amount INTEGER NOT NULL,
    due_date TEXT,
    is_optional BOOLEAN DEFAULT 0,
    created_at TEXT DEFAULT CURRENT_TIMESTAMP
))"},
        {"StudentPayments", R"(CREATE TABLE IF NOT EXISTS StudentPayments (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    student_id INTEGER NOT NULL,
    payment_item_id INTEGER NOT NULL,
    paid_amount INTEGER NOT NULL,
    paid_at TEXT DEFAULT CURRENT_TIMESTAMP,
    note TEXT,
    FOREIGN KEY (student_id) REFERENCES Students(id) ON DELETE CASCADE,
    FOREIGN KEY (payment_item_id) REFERENCES PaymentItems(id) ON DELETE CASCADE
))"},
        {"TeacherSubjects", R"(CREATE TABLE IF NOT EXISTS TeacherSubjects (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    teacher_id INTEGER NOT NULL,
    subject_ids TEXT NOT NULL,
    allocated_hours INTEGER NOT NULL DEFAULT 0,
    notes TEXT,
    FOREIGN KEY (teacher_id) REFERENCES Teachers(id) ON DELETE CASCADE,
    UNIQUE (teacher_id, subject_ids)
))"},
        {"TeacherAvailableSlots", R"(CREATE TABLE IF NOT EXISTS TeacherAvailableSlots (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    teacher_id INTEGER NOT NULL,
    day_id INTEGER NOT NULL,
    available_slots TEXT NOT NULL,
    notes TEXT,
    FOREIGN KEY (teacher_id) REFERENCES Teachers(id) ON DELETE CASCADE,
    FOREIGN KEY (day_id) REFERENCES Days(id) ON DELETE CASCADE,
    UNIQUE (teacher_id, day_id)
))"},
    };
}

}  // namespace

// The reference stays valid until the program's static objects are destroyed, so callers may keep
// it, or references to its entries, without copying the long SQL strings.
const std::vector<Table>& tables() {
    // Initialisation of a local static runs once even when several threads make the first call
    // together. The vector is const afterwards, so concurrent readers need no lock.
    static const std::vector<Table> all = make_tables();
    return all;
}

// Scans the list in order and returns a reference into the static vector, not a copy. The
// comparison is exact and case-sensitive, unlike SQLite's own table names: "Grades" matches the
// fourth entry, while "grades" matches none and ends in the exception.
const std::string& create_statement(const std::string& table) {
    for (const auto& t : tables())
        if (t.name == table) return t.create_sql;
    // Reached only once every entry has been compared. With a reference as return type there is no
    // empty result to hand back, so an unknown name has to surface as an exception.
    throw std::out_of_range("no table " + table + " in the school schema");
}

// The name, table and column fields restate what the SQL says and must be kept in step with it by
// hand. The index is not UNIQUE, so two students may share a code. IF NOT EXISTS looks at the
// index name alone: changing the indexed column under the same name would leave the old index in
// files that already have it.
const std::vector<Index>& indexes() {
    // An import looks every row's student up by code.
    static const std::vector<Index> all = {
        {"Students_code", "Students", "code", "CREATE INDEX IF NOT EXISTS Students_code ON Students (code)"},
    };
    return all;
}

// Both names are also entries of make_tables(), so create_statement() can supply their SQL; a name
// added here without an entry there would make that lookup throw.
const std::vector<std::string>& tables_added_at_start() {
    static const std::vector<std::string> names = {"TeacherSubjects", "TeacherAvailableSlots"};
    return names;
}

// These are column names of the Students statement and must match it. They are not adjacent there:
// birthday and classroom_name stand between student_mobile_number and home_phone. An older file
// may lack home_phone until the columns from columns_added_at_start() are in place, and a query
// naming it before then fails.
const std::vector<std::string>& student_phone_columns() {
    static const std::vector<std::string> names = {"fathers_mobile_number", "mothers_mobile_number",
                                                   "student_mobile_number", "home_phone"};
    return names;
}

// Each type repeats the column's declaration in make_tables(), so old and new files agree on
// affinity and default. SQLite appends an added column at the end of its table. The five Students
// columns are listed in the order that ends their CREATE statement, but is_justified lands after
// note in an upgraded file and before it in a new one, so Attendances columns are best read by
// name.
const std::vector<AddedColumn>& columns_added_at_start() {
    // Every entry is either nullable or has a constant default, which SQLite requires when adding
    // a column to a table with rows: existing attendances read 0 for is_justified, and existing
    // students read NULL for the rest. The fields are bare pointers, so they need text that
    // outlives the list, as string literals do.
    static const std::vector<AddedColumn> cols = {
        {"Attendances", "is_justified", "BOOLEAN DEFAULT 0"},
        {"Students", "home_phone", "TEXT"},
        {"Students", "health_status", "TEXT"},
        {"Students", "address", "TEXT"},
        {"Students", "important_notes", "TEXT"},
        {"Students", "sort", "integer"},
    };
    return cols;
}

}  // namespace tavirel::db::schema
