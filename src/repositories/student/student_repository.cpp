/*
 * Stores students, looking a code up before a record is written so that two students do not share
 * one. Rows that are read become Student records, and most lists then pass through one shared
 * ordering step. Single-table writes end with a commit on the connection, while the deletes use a
 * transaction because they change Attendances as well as Students.
 */
#include "repositories/student/student_repository.h"

#include <QString>
#include <algorithm>

#include "database/db.h"
#include "models/support/persian_sorter.h"

namespace tavirel {

namespace {

// Student::to_row supplies the values for these fourteen placeholders in this column order. The
// UPDATE in update binds the same list, so a new column must be added to to_row and both
// statements at the same position.
constexpr const char* kInsert =
    "INSERT INTO Students (name, last_name, code, fathers_name, fathers_mobile_number, mothers_mobile_number,"
    " student_mobile_number, birthday, classroom_name, home_phone, health_status, address, important_notes, "
    "sort)"
    " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

std::vector<Student> records(const std::vector<db::Row>& rows) {
    std::vector<Student> out;
    out.reserve(rows.size());
    for (const auto& r : rows) out.push_back(Student::from_row(r));
    return out;
}

// Persian order of the last name, or the school's order where an empty
// sort counts as 0 (so such students come first); both stable.
std::vector<Student> ordered(std::vector<Student> students, bool sort_by_farsi) {
    if (sort_by_farsi) return PersianSorter::sort(students, &Student::last_name);
    // Sorts 3, absent, -1 and 0 come out as -1, absent, 0, 3. The absent one and the 0 tie, so
    // they keep the order the query gave them.
    std::stable_sort(students.begin(), students.end(), [](const Student& a, const Student& b) {
        return a.sort.value_or(0) < b.sort.value_or(0);
    });
    return students;
}

}  // namespace

int StudentRepository::create(const Student& entity) {
    auto conn = db::get_connection();
    // A record without a code binds NULL, which equals nothing in SQL, so it is not taken for a
    // duplicate and is inserted.
    if (conn->query_one("SELECT id FROM Students WHERE code = ?", {entity.code})) return 0;
    auto res = conn->execute(kInsert, entity.to_row());
    conn->commit();
    return static_cast<int>(res.last_insert_rowid);
}

Student StudentRepository::update_or_create(const Student& entity) {
    // The returned record is the caller's copy with only the id filled in. Fields that were absent
    // stay absent in it, even where the row keeps a stored value.
    Student out = entity;
    auto conn = db::get_connection();
    if (auto found = conn->query_one("SELECT id FROM Students WHERE code = ?", {entity.code})) {
        out.id = found->int_at(0);
        // An import carries only some columns; the ones it leaves absent
        // (phones, address, notes, ...) keep what is stored.
        conn->execute(
            "UPDATE Students SET name = COALESCE(?, name), last_name = COALESCE(?, last_name),"
            " fathers_name = COALESCE(?, fathers_name),"
            " fathers_mobile_number = COALESCE(?, fathers_mobile_number),"
            " mothers_mobile_number = COALESCE(?, mothers_mobile_number),"
            " student_mobile_number = COALESCE(?, student_mobile_number), birthday = COALESCE(?, birthday),"
            " classroom_name = COALESCE(?, classroom_name), home_phone = COALESCE(?, home_phone),"
            " health_status = COALESCE(?, health_status), address = COALESCE(?, address),"
            " important_notes = COALESCE(?, important_notes), sort = COALESCE(?, sort) "
            "WHERE code = ?",
            {entity.name, entity.last_name, entity.fathers_name, entity.fathers_mobile_number,
             entity.mothers_mobile_number, entity.student_mobile_number, entity.birthday,
             entity.classroom_name, entity.home_phone, entity.health_status, entity.address,
             entity.important_notes, entity.sort, entity.code});
    } else {
        out.id = static_cast<int>(conn->execute(kInsert, entity.to_row()).last_insert_rowid);
    }
    // One commit serves both branches, the update and the insert.
    conn->commit();
    return out;
}

int StudentRepository::get_student_count() {
    // COUNT(*) gives one row even for an empty table; the fallbacks to 0 only unwrap the
    // optionals.
    auto row = db::get_connection()->query_one("SELECT COUNT(*) FROM Students");
    return row ? row->int_at(0).value_or(0) : 0;
}

std::vector<Student> StudentRepository::get_all(bool sort_by_farsi) {
    // The school's order is left to SQL here and does not go through ordered, which would put
    // absent sorts among the zeros. Sorts 2, absent, 1 give 1, 2, absent here, but absent, 1, 2
    // there.
    if (sort_by_farsi) return ordered(records(db::get_connection()->query("SELECT * FROM Students")), true);
    // Students without a sort number last; "IS NULL" first works on every
    // SQLite, also before NULLS LAST existed.
    return records(db::get_connection()->query("SELECT * FROM Students ORDER BY sort IS NULL, sort ASC"));
}

std::optional<Student> StudentRepository::get_by_id(int student_id) {
    auto row = db::get_connection()->query_one("SELECT * FROM Students WHERE id = ?", {student_id});
    if (!row) return std::nullopt;
    return Student::from_row(*row);
}

std::vector<Student> StudentRepository::get_by_name(const std::string& student_name, bool sort_by_farsi) {
    // Text that was typed but cleans to nothing finds nobody, while a truly empty text goes on to
    // the query. A student whose name is NULL is not matched by LIKE.
    if (!student_name.empty() && clean_search_text(student_name).empty()) return {};
    return ordered(records(db::get_connection()->query("SELECT * FROM Students WHERE name LIKE ?",
                                                       {contains_pattern(student_name)})),
                   sort_by_farsi);
}

std::vector<Student> StudentRepository::get_by_classroom_name(const std::string& classroom_name,
                                                              bool sort_by_farsi) {
    // QString strips every kind of whitespace at the ends, SQLite's TRIM only spaces. Comparing
    // the untouched text as well still finds a class stored with, say, a trailing tab when it is
    // passed exactly so. A stored "7A " is found by " 7A" through the second test.
    const auto trimmed = QString::fromStdString(classroom_name).trimmed().toStdString();
    return ordered(records(db::get_connection()->query(
                       "SELECT * FROM Students WHERE classroom_name = ? OR TRIM(classroom_name) = ?",
                       {classroom_name, trimmed})),
                   sort_by_farsi);
}

void StudentRepository::update(int student_id, const Student& entity) {
    // The student's own row is excluded by its id, so saving with an unchanged code passes.
    auto conn = db::get_connection();
    // Codes identify students; one may not take another's.
    if (conn->query_one("SELECT id FROM Students WHERE code = ? AND id <> ?", {entity.code, student_id}))
        throw DuplicateStudentCodeError(entity.code.value_or(""));
    // The id goes last because WHERE holds the fifteenth placeholder. Absent fields are written as
    // NULL here, unlike in update_or_create, so the caller must pass the complete record.
    auto params = entity.to_row();
    params.emplace_back(student_id);
    conn->execute(
        "UPDATE Students SET name = ?, last_name = ?, code = ?, fathers_name = ?, fathers_mobile_number = ?,"
        " mothers_mobile_number = ?, student_mobile_number = ?, birthday = ?, classroom_name = ?, home_phone "
        "= ?,"
        " health_status = ?, address = ?, important_notes = ?, sort = ? WHERE id = ?",
        params);
    conn->commit();
}

void StudentRepository::delete_(int student_id) {
    auto conn = db::get_connection();
    // Attendance rows carry no link that cascades; they go in the same
    // transaction, so no absence outlives its student.
    db::Transaction transaction(*conn);
    conn->execute("DELETE FROM Attendances WHERE student_id = ?", {student_id});
    conn->execute("DELETE FROM Students WHERE id = ?", {student_id});
    transaction.commit();
}

void StudentRepository::delete_students_by_classroom(const std::string& classroom_name) {
    const QString wanted = QString::fromStdString(classroom_name).trimmed();
    // A blank name stops here; otherwise it would equal every blank class name and delete those
    // students.
    if (wanted.isEmpty()) return;
    auto conn = db::get_connection();
    db::Transaction tx(*conn);
    // Names are compared in C++ so that both sides are trimmed by the same QString rule. Each id
    // gets a parameter list of its own, one per run of the statement: ids 4 and 9 become {4} and
    // {9}.
    std::vector<db::Params> ids;
    for (const auto& row :
         conn->query("SELECT id, classroom_name FROM Students WHERE classroom_name IS NOT NULL"))
        if (QString::fromStdString(row.text_at(1).value_or("")).trimmed() == wanted)
            ids.push_back({row.int64_at(0).value_or(0)});
    // Nothing has been written at this point, so leaving without a commit loses nothing.
    if (ids.empty()) return;
    conn->execute_many("DELETE FROM Attendances WHERE student_id = ?", ids);
    conn->execute_many("DELETE FROM Students WHERE id = ?", ids);
    tx.commit();
}

std::vector<Student> StudentRepository::search(const SearchArgs& kwargs) {
    auto conn = db::get_connection();
    auto q = build_search_query(*conn, "Students", kwargs);
    // Rows come back as the query gives them, without the ordering step of the text search.
    return records(conn->query(q.sql, q.params));
}

std::vector<Student> StudentRepository::search(const std::string& query, bool sort_by_farsi) {
    // Nothing typed (control characters count for nothing) finds nobody.
    if (clean_search_text(query).empty()) return {};
    const auto pattern = contains_pattern(query);
    std::string sql = "SELECT * FROM Students WHERE ";
    const char* columns[] = {"name",
                             "last_name",
                             "code",
                             "fathers_name",
                             "fathers_mobile_number",
                             "mothers_mobile_number",
                             "birthday",
                             "classroom_name",
                             "address",
                             "important_notes"};
    db::Params params;
    // Placeholders and parameters grow in the same loop, so their numbers stay equal; the first
    // two columns give "name LIKE ? OR last_name LIKE ?". Only the fixed column names are joined
    // into the SQL, while the typed text is bound.
    for (std::size_t i = 0; i < std::size(columns); ++i) {
        sql += std::string(i ? " OR " : "") + columns[i] + " LIKE ?";
        params.emplace_back(pattern);
    }
    return ordered(records(db::get_connection()->query(sql, params)), sort_by_farsi);
}

}  // namespace tavirel
