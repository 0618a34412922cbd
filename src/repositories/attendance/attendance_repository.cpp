/*
 * Stores students' absences by school month and day and builds the lists and counts drawn from
 * them. Single-record methods turn rows into Attendance objects through a fixed column list, while
 * the reports join Students and return JSON maps keyed by column name. Months are stored as text,
 * so reports that need calendar order sort by the expression from month_position. Each method
 * opens its own connection; set_absences is the one that groups several writes into a transaction.
 */
#include "repositories/attendance/attendance_repository.h"

#include <map>

#include "database/db.h"
#include "models/support/school_months.h"
#include "repositories/support/row_maps.h"

namespace tavirel {

namespace {

// Named, because a migrated file stores is_justified after note.
constexpr const char* kRecordColumns = "id, student_id, month, day, is_absent, is_justified, note";

// The school-month position of a stored month: its number when it is the
// decimal text of 1 to 12, the number of a month name, else 13 (after every
// month).
std::string month_position(const std::string& col) {
    // The column name goes into the SQL unescaped, so pass only fixed names. The tests run in
    // order: "07" is all digits and gives 7, a month name falls through to its WHEN, and "15" is
    // out of range and ends at ELSE. A NULL month fails every test and also gives 13.
    std::string sql = "(CASE WHEN " + col + " <> '' AND " + col + " NOT GLOB '*[^0-9]*' AND CAST(" + col +
                      " AS INTEGER) BETWEEN 1 AND 12 THEN CAST(" + col + " AS INTEGER)";
    for (int i = 0; i < names::school_month_count; ++i)
        sql += " WHEN " + col + " = '" + names::school_month_names[i] + "' THEN " + std::to_string(i + 1);
    return sql + " ELSE 13 END)";
}

std::vector<Attendance> records(const std::vector<db::Row>& rows) {
    std::vector<Attendance> out;
    out.reserve(rows.size());
    for (const auto& r : rows) out.push_back(Attendance::from_row(r));
    return out;
}

std::optional<Attendance> first_record(const std::optional<db::Row>& row) {
    if (!row) return std::nullopt;
    return Attendance::from_row(*row);
}

std::vector<json::Json> maps(const db::ExecResult& res) {
    std::vector<json::Json> out;
    out.reserve(res.rows.size());
    for (const auto& r : res.rows) out.push_back(row_map(res.columns, r));
    return out;
}

// student_id, month, day, the two flags as 1 or 0, note; then the extra
// values (the id of an update).
db::Params write_values(const Attendance& a, std::optional<int> id = std::nullopt) {
    // The order must follow the placeholders of both the INSERT and the UPDATE; the id goes last
    // because WHERE id = ? is the final one.
    db::Params p{a.student_id, a.month, a.day, a.is_absent ? 1 : 0, a.is_justified ? 1 : 0, a.note};
    if (id) p.emplace_back(*id);
    return p;
}

}  // namespace

std::optional<Attendance> AttendanceRepository::get_by_student_and_date(int student_id,
                                                                        const std::string& month, int day) {
    return get_by_student_and_day(student_id, month, day);
}

int AttendanceRepository::create(const Attendance& attendance) {
    auto conn = db::get_connection();
    // On a conflict with a unique key, OR REPLACE deletes the old row and inserts a new one, so
    // the record can get a new id; use the returned one afterwards.
    auto res = conn->execute(
        "INSERT OR REPLACE INTO Attendances (student_id, month, day, is_absent, is_justified, note) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        write_values(attendance));
    conn->commit();
    return static_cast<int>(res.last_insert_rowid);
}

void AttendanceRepository::update(int entity_id, const Attendance& updated) {
    auto conn = db::get_connection();
    // The row is chosen by entity_id, not by the id inside the record. An unknown id changes
    // nothing and raises no error.
    conn->execute(
        "UPDATE Attendances SET student_id = ?, month = ?, day = ?, is_absent = ?, is_justified = ?, note = "
        "? "
        "WHERE id = ?",
        write_values(updated, entity_id));
    conn->commit();
}

void AttendanceRepository::delete_(int entity_id) {
    auto conn = db::get_connection();
    conn->execute("DELETE FROM Attendances WHERE id = ?", {entity_id});
    conn->commit();
}

std::optional<Attendance> AttendanceRepository::get_by_id(int entity_id) {
    auto conn = db::get_connection();
    return first_record(conn->query_one(
        std::string("SELECT ") + kRecordColumns + " FROM Attendances WHERE id = ?", {entity_id}));
}

std::optional<Attendance> AttendanceRepository::get_by_student_and_day(int student_id,
                                                                       const std::string& month, int day) {
    auto conn = db::get_connection();
    return first_record(
        conn->query_one(std::string("SELECT ") + kRecordColumns +
                            " FROM Attendances WHERE student_id = ? AND month = ? AND day = ?",
                        {student_id, month, day}));
}

std::vector<Attendance> AttendanceRepository::get_all() {
    auto conn = db::get_connection();
    return records(conn->query(std::string("SELECT ") + kRecordColumns + " FROM Attendances"));
}

std::vector<Attendance> AttendanceRepository::search(const SearchArgs& kwargs) {
    auto conn = db::get_connection();
    // The replacement below works by position, so it relies on the query text beginning with
    // exactly "SELECT *".
    auto q = build_search_query(*conn, "Attendances", kwargs);
    // The checked query selects "*"; name the record columns instead.
    q.sql.replace(0, std::string("SELECT *").size(), std::string("SELECT ") + kRecordColumns);
    return records(conn->query(q.sql, q.params));
}

std::vector<Attendance> AttendanceRepository::get_monthly_absences(const std::string& classroom_name,
                                                                   const std::string& month) {
    auto conn = db::get_connection();
    // The columns repeat kRecordColumns in the same order, because from_row reads them all the
    // same way; the prefix is needed since both tables have an id.
    return records(
        conn->query("SELECT a.id, a.student_id, a.month, a.day, a.is_absent, a.is_justified, a.note "
                    "FROM Attendances a JOIN Students s ON a.student_id = s.id "
                    "WHERE s.classroom_name = ? AND a.month = ? AND a.is_absent = 1",
                    {classroom_name, month}));
}

std::optional<Attendance> AttendanceRepository::get_by_name(const std::string&) { return std::nullopt; }

// last_absences gives each student one row, as ROW_NUMBER never repeats a number even for equal
// dates. Joining it to all the absences keeps the count complete: absences on day 5 of month 2 and
// day 1 of month 3 give a total of 2 with month 3, day 1 as the last. The inner joins leave out
// students without an absence.
std::vector<json::Json> AttendanceRepository::get_students_absence_summary() {
    // One statement for every student: the window numbers each student's
    // absences from the latest, and rn = 1 is the last one.
    const std::string sql =
        "WITH last_absences AS ("
        " SELECT student_id, month, day, " +
        month_position("month") +
        " AS month_pos,"
        " ROW_NUMBER() OVER (PARTITION BY student_id ORDER BY " +
        month_position("month") +
        " DESC, day DESC) AS rn"
        " FROM Attendances WHERE is_absent = 1) "
        "SELECT s.id AS student_id, s.name, s.last_name, s.code, s.classroom_name,"
        " COUNT(a.id) AS total_absences, la.month AS last_absent_month, la.day AS last_absent_day "
        "FROM Students s "
        "JOIN Attendances a ON a.student_id = s.id AND a.is_absent = 1 "
        "JOIN last_absences la ON la.student_id = s.id AND la.rn = 1 "
        "GROUP BY s.id, s.name, s.last_name, la.month, la.day "
        "ORDER BY la.month_pos DESC, la.day DESC";
    auto conn = db::get_connection();
    return maps(conn->execute(sql));
}

// Sorting by position gives calendar order; as plain text, month "10" would come before "2".
std::vector<json::Json> AttendanceRepository::get_all_absences_for_student(int student_id) {
    auto conn = db::get_connection();
    return maps(
        conn->execute("SELECT month, day, is_justified, note FROM Attendances "
                      "WHERE student_id = ? AND is_absent = 1 ORDER BY " +
                          month_position("month") + " ASC, day ASC",
                      {student_id}));
}

std::vector<json::Json> AttendanceRepository::get_absences_for_date(const std::string& month,
                                                                    const db::Value& day) {
    auto conn = db::get_connection();
    return maps(conn->execute(
        "SELECT s.id AS student_id, s.name, s.last_name, s.code, s.fathers_name, s.fathers_mobile_number,"
        " s.classroom_name, a.is_justified, a.note "
        "FROM Attendances a JOIN Students s ON s.id = a.student_id "
        "WHERE a.month = ? AND a.day = ? AND a.is_absent = 1 "
        "ORDER BY s.classroom_name, s.name",
        {month, day}));
}

std::vector<json::Json> AttendanceRepository::get_absences_by_month(const std::string& month) {
    db::ExecResult res;
    {
        // The inner block releases the connection before the grouping starts; res keeps the rows.
        auto conn = db::get_connection();
        res = conn->execute(
            "SELECT s.id AS student_id, s.name, s.last_name, s.fathers_name, s.fathers_mobile_number,"
            " s.classroom_name, a.day, a.is_justified, a.note "
            "FROM Attendances a JOIN Students s ON a.student_id = s.id "
            "WHERE a.month = ? AND a.is_absent = 1 "
            "ORDER BY s.classroom_name, s.name, a.day",
            {month});
    }
    // Collects one student's rows; the note and the justified flag are added to the JSON only
    // after the last row is read.
    struct Group {
        json::Json student;
        bool justified = false;
        std::vector<std::string> notes;
    };
    std::vector<Group> groups;
    // Rows of one student need not be adjacent: two students of one class with the same first name
    // are sorted by day and can alternate. The map finds the right group again, while the vector
    // keeps the order of first appearance, and so the sorting by class and name.
    std::map<std::int64_t, std::size_t> index;  // student id -> position in groups
    for (const auto& row : res.rows) {
        auto m = row_map(res.columns, row);
        auto sid = row.int64_at(0).value_or(0);
        // emplace records the position that the new group is about to take, so the push_back below
        // must happen exactly when fresh is true.
        auto [it, fresh] = index.emplace(sid, groups.size());
        if (fresh) {
            Group g;
            g.student = json::Json::object();
            for (const char* key : {"student_id", "name", "last_name", "fathers_name",
                                    "fathers_mobile_number", "classroom_name"})
                g.student[key] = m[key];
            g.student["days"] = json::Json::array();
            groups.push_back(std::move(g));
        }
        // Taken after the push_back, which may move the vector's elements.
        auto& g = groups[it->second];
        g.student["days"].push_back(m["day"]);
        // Columns 7 and 8 are is_justified and note in the SELECT above; adding a column before
        // them shifts both. One justified day marks the student's whole month as justified.
        if (row.bool_at(7).value_or(false)) g.justified = true;
        if (auto note = row.text_at(8); note && !note->empty()) g.notes.push_back(*note);
    }
    std::vector<json::Json> out;
    out.reserve(groups.size());
    for (auto& g : groups) {
        std::string joined;
        // The separator goes only between notes, so a single note stays unchanged and no notes
        // give "".
        for (std::size_t i = 0; i < g.notes.size(); ++i) joined += (i ? " ؛ " : "") + g.notes[i];
        g.student["note"] = joined;
        g.student["is_justified"] = g.justified;
        out.push_back(std::move(g.student));
    }
    return out;
}

json::Json AttendanceRepository::get_absence_counts_for_student(int student_id) {
    auto conn = db::get_connection();
    // SUM over no rows is NULL rather than 0, hence the value_or(0) below. An absence whose
    // is_justified is NULL counts on neither side.
    auto row = conn->query_one(
        "SELECT SUM(CASE WHEN is_justified = 1 THEN 1 ELSE 0 END) AS justified_count,"
        " SUM(CASE WHEN is_justified = 0 THEN 1 ELSE 0 END) AS unjustified_count "
        "FROM Attendances WHERE student_id = ? AND is_absent = 1",
        {student_id});
    json::Json counts = json::Json::object();
    counts["justified"] = row ? row->int64_at(0).value_or(0) : 0;
    counts["unjustified"] = row ? row->int64_at(1).value_or(0) : 0;
    return counts;
}

// Applies the states in order, so for a repeated student and day the last one decides. Being
// present is stored as having no row. A day already marked absent is left alone, which keeps its
// justification and note when the same list is saved again.
void AttendanceRepository::set_absences(const std::vector<AbsenceState>& states) {
    auto conn = db::get_connection();
    // If a statement throws, the commit is not reached and none of the states is kept.
    db::Transaction tx(*conn);
    for (const auto& st : states) {
        // The same three values serve the DELETE, the SELECT and the INSERT, whose other columns
        // are literals.
        const db::Params key{st.student_id, st.month, st.day};
        if (!st.is_absent) {
            conn->execute("DELETE FROM Attendances WHERE student_id = ? AND month = ? AND day = ?", key);
            continue;
        }
        const auto row = conn->query_one(
            "SELECT id, is_absent FROM Attendances WHERE student_id = ? AND month = ? AND day = ?", key);
        if (!row)
            conn->execute(
                "INSERT INTO Attendances (student_id, month, day, is_absent, is_justified, note) "
                "VALUES (?, ?, ?, 1, 0, NULL)",
                key);
        else if (!row->bool_at(1).value_or(false))
            conn->execute("UPDATE Attendances SET is_absent = 1, is_justified = 0, note = NULL WHERE id = ?",
                          {row->int64_at(0).value_or(0)});
    }
    tx.commit();
}

}  // namespace tavirel
