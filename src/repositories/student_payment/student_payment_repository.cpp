/*
 * Stores the payments students make against fee items and builds JSON accounts from them: for one
 * student, for one item and for the whole school. The account queries start from the fee items and
 * attach payments by a left join, so unpaid items show up too, with their empty amounts counted as
 * 0. Result columns are read by position, so a SELECT list and the code that reads it must change
 * together.
 */
#include "repositories/student_payment/student_payment_repository.h"

#include <map>

#include "database/db.h"
#include "repositories/support/row_maps.h"

namespace tavirel {

namespace {

// These names become the JSON keys, and their order must be that of the student columns in the
// queries of get_all_by_student and get_by_payment_item.
constexpr const char* kStudentColumns[] = {"id",
                                           "name",
                                           "last_name",
                                           "code",
                                           "fathers_name",
                                           "fathers_mobile_number",
                                           "mothers_mobile_number",
                                           "student_mobile_number",
                                           "birthday",
                                           "classroom_name"};

// The ten student columns of a row, from position `from` on, under their
// column names.
json::Json student_map(const db::Row& row, std::size_t from) {
    json::Json m = json::Json::object();
    // With from = 4, as get_by_payment_item passes it, the id is read at position 4 and
    // classroom_name at 13.
    for (std::size_t i = 0; i < std::size(kStudentColumns); ++i)
        m[kStudentColumns[i]] = value_json(row.at(from + i));
    return m;
}

// The left joins give NULL amounts for unpaid items; counting them as 0 lets the sums run without
// a special case.
std::int64_t amount_at(const db::Row& row, std::size_t i) { return row.int64_at(i).value_or(0); }

std::vector<StudentPayment> records(const std::vector<db::Row>& rows) {
    std::vector<StudentPayment> out;
    out.reserve(rows.size());
    for (const auto& r : rows) out.push_back(StudentPayment::from_row(r));
    return out;
}

std::optional<StudentPayment> record(const std::optional<db::Row>& row) {
    if (!row) return std::nullopt;
    return StudentPayment::from_row(*row);
}

// Insert and update share this order; the id is appended for the WHERE of the update only.
db::Params write_values(const StudentPayment& p, std::optional<int> id = std::nullopt) {
    db::Params v{p.student_id, p.payment_item_id, p.paid_amount, p.paid_at, p.note};
    if (id) v.emplace_back(*id);
    return v;
}

}  // namespace

void StudentPaymentRepository::create(const StudentPayment& payment) {
    auto conn = db::get_connection();
    // Where the new row breaks a uniqueness rule of the table, SQLite deletes the row in the way
    // and inserts this one. As no id is given, the replacement gets an id of its own, so an id
    // remembered from before may no longer exist.
    conn->execute(
        "INSERT OR REPLACE INTO StudentPayments (student_id, payment_item_id, paid_amount, paid_at, note) "
        "VALUES (?, ?, ?, ?, ?)",
        write_values(payment));
    conn->commit();
}

void StudentPaymentRepository::update(int payment_id, const StudentPayment& updated) {
    auto conn = db::get_connection();
    // All five columns are overwritten, so an absent note clears the stored one. Unlike create,
    // this statement does not replace another row that stands in the way.
    conn->execute(
        "UPDATE StudentPayments SET student_id = ?, payment_item_id = ?, paid_amount = ?, paid_at = ?, note "
        "= ? "
        "WHERE id = ?",
        write_values(updated, payment_id));
    conn->commit();
}

void StudentPaymentRepository::delete_(int payment_id) {
    auto conn = db::get_connection();
    conn->execute("DELETE FROM StudentPayments WHERE id = ?", {payment_id});
    conn->commit();
}

std::optional<StudentPayment> StudentPaymentRepository::get_by_id(int payment_id) {
    return record(
        db::get_connection()->query_one("SELECT * FROM StudentPayments WHERE id = ?", {payment_id}));
}

std::optional<StudentPayment> StudentPaymentRepository::get_by_student_and_item(int student_id, int item_id) {
    return record(db::get_connection()->query_one(
        "SELECT * FROM StudentPayments WHERE student_id = ? AND payment_item_id = ?", {student_id, item_id}));
}

std::optional<json::Json> StudentPaymentRepository::get_all_by_student(int student_id) {
    // Both are declared outside the block so that they outlive the connection handle, which is let
    // go before the JSON is built.
    std::vector<db::Row> rows;
    json::Json student;
    {
        auto conn = db::get_connection();
        auto srow = conn->query_one(
            "SELECT id, name, last_name, code, fathers_name, fathers_mobile_number, mothers_mobile_number,"
            " student_mobile_number, birthday, classroom_name FROM Students WHERE id = ?",
            {student_id});
        // An unknown student gives the absent value, which differs from a known student without
        // payments.
        if (!srow) return std::nullopt;
        student = student_map(*srow, 0);
        // The student belongs to the join, so every fee item gives a row:
        // one with empty payment columns when unpaid, one per payment else.
        rows = conn->query(
            "SELECT pi.id, pi.title, pi.amount, pi.due_date, pi.is_optional,"
            " sp.id, sp.paid_amount, sp.paid_at, sp.note "
            "FROM PaymentItems pi "
            "LEFT JOIN StudentPayments sp ON sp.payment_item_id = pi.id AND sp.student_id = ? "
            "ORDER BY pi.due_date",
            {student_id});
    }

    struct ItemTotal {
        std::int64_t due = 0;
        std::int64_t paid = 0;
    };
    std::vector<ItemTotal> totals;  // in the order of each item's first row
    json::Json payments = json::Json::array();
    json::Json summary = json::Json::object();
    // Maps an item's id to its place in totals. Rows are ordered by due date alone, so the rows of
    // two items due on the same day may be mixed and cannot be grouped by comparing neighbours.
    std::map<std::int64_t, std::size_t> index;
    for (const auto& r : rows) {
        json::Json item = json::Json::object();
        item["id"] = value_json(r.at(0));
        item["title"] = value_json(r.at(1));
        item["amount"] = value_json(r.at(2));
        item["due_date"] = value_json(r.at(3));
        item["is_optional"] = r.bool_at(4).value_or(false);
        // An unpaid item still gets a payment object, with an amount of 0 and the other fields
        // taken from NULL columns.
        json::Json payment = json::Json::object();
        payment["id"] = value_json(r.at(5));
        payment["paid_amount"] = amount_at(r, 6);
        payment["paid_at"] = value_json(r.at(7));
        payment["note"] = value_json(r.at(8));

        auto item_id = r.int64_at(0).value_or(0);
        // emplace adds an entry only for an item not met before. The size taken here is the index
        // that the push_back below fills, so the two must stay in step.
        auto [it, fresh] = index.emplace(item_id, totals.size());
        const auto key = std::to_string(item_id);
        if (fresh) {
            // The due amount is taken from the item's first row only, because the join repeats it
            // for every payment. An item of 500 paid with 200 and 100 gives two rows, yet counts
            // 500 due and 300 paid, not 1000 due.
            totals.push_back({amount_at(r, 2), 0});
            json::Json entry = json::Json::object();
            entry["title"] = value_json(r.at(1));
            entry["due_amount"] = amount_at(r, 2);
            entry["total_paid"] = 0;
            summary[key] = std::move(entry);
        }
        totals[it->second].paid += amount_at(r, 6);
        summary[key]["total_paid"] = totals[it->second].paid;

        json::Json line = json::Json::object();
        line["payment"] = std::move(payment);
        line["payment_item"] = std::move(item);
        // The student is copied into each line, as later lines and the account itself still need
        // it; it is moved only at the end.
        line["student"] = student;
        payments.push_back(std::move(line));
    }

    std::int64_t total_due = 0, total_paid = 0;
    // Every item is owed, optional ones included.
    for (const auto& t : totals) {
        total_due += t.due;
        total_paid += t.paid;
    }
    // Sums run over all items, so paying too much for one offsets another: dues of 500 and 300
    // with 700 and 0 paid leave 100. A negative result means more was paid than is due, and
    // has_debt is then false.
    const std::int64_t remaining = total_due - total_paid;

    json::Json account = json::Json::object();
    account["payments"] = std::move(payments);
    account["summary"] = std::move(summary);
    account["total_due"] = total_due;
    account["total_paid"] = total_paid;
    account["remaining_amount"] = remaining;
    account["has_debt"] = remaining > 0;
    account["student"] = std::move(student);
    return account;
}

std::vector<StudentPayment> StudentPaymentRepository::get_all(const std::string& search) {
    // The inner join leaves out payments whose student has no row.
    std::string sql =
        "SELECT sp.id, sp.student_id, sp.payment_item_id, sp.paid_amount, sp.paid_at, s.name, s.last_name "
        "FROM StudentPayments sp JOIN Students s ON sp.student_id = s.id";
    db::Params params;
    // Control characters alone are no search: they find nobody.
    if (!search.empty() && clean_search_text(search).empty()) return {};
    // An empty search adds no filter and lists the payments of all students.
    if (!search.empty()) {
        auto pattern = contains_pattern(search);
        sql += " WHERE s.name LIKE ? OR s.last_name LIKE ?";
        params = {pattern, pattern};
    }
    std::vector<StudentPayment> out;
    for (const auto& r : db::get_connection()->query(sql, params)) {
        // The joined row carries the student's names behind the payment columns, so the first five
        // are put into a row of their own for from_row.
        auto p = StudentPayment::from_row(db::Row({r.at(0), r.at(1), r.at(2), r.at(3), r.at(4)}));
        // A missing name counts as empty text; the space between the two stays.
        p.student_name = r.text_at(5).value_or("") + " " + r.text_at(6).value_or("");
        out.push_back(std::move(p));
    }
    return out;
}

std::vector<StudentPayment> StudentPaymentRepository::search(const SearchArgs& kwargs) {
    auto conn = db::get_connection();
    auto q = build_search_query(*conn, "StudentPayments", kwargs);
    return records(conn->query(q.sql, q.params));
}

// The number of students and the item's amount come from the caller and are not looked up here;
// they go into the result as given.
json::Json StudentPaymentRepository::get_by_payment_item(int payment_item_id, std::int64_t total_students,
                                                         std::int64_t payment_item_amount) {
    auto rows = db::get_connection()->query(
        "SELECT sp.id, sp.paid_amount, sp.paid_at, sp.note,"
        " s.id, s.name, s.last_name, s.code, s.fathers_name, s.fathers_mobile_number, "
        "s.mothers_mobile_number,"
        " s.student_mobile_number, s.birthday, s.classroom_name "
        "FROM StudentPayments sp JOIN Students s ON sp.student_id = s.id "
        "WHERE sp.payment_item_id = ?",
        {payment_item_id});
    json::Json payments = json::Json::array();
    std::int64_t total_paid = 0;
    for (const auto& r : rows) {
        auto paid = amount_at(r, 1);
        total_paid += paid;
        json::Json p = json::Json::object();
        p["payment_id"] = value_json(r.at(0));
        p["paid_amount"] = paid;
        p["paid_at"] = value_json(r.at(2));
        p["note"] = value_json(r.at(3));
        p["student"] = student_map(r, 4);
        payments.push_back(std::move(p));
    }
    json::Json out = json::Json::object();
    out["payments"] = std::move(payments);
    out["payment_item_amount"] = payment_item_amount;
    out["total_students"] = total_students;
    out["total_paid"] = total_paid;
    // Every counted student is taken to owe the full amount: 30 students and an item of 500 give
    // 15000, whatever has been paid.
    out["total_due"] = total_students * payment_item_amount;
    return out;
}

std::vector<json::Json> StudentPaymentRepository::get_students_payments_summary() {
    // The cross join pairs every student with every fee item, so 2 students and 3 items give 6
    // rows even when nobody has paid. Without fee items there are no pairs, and the list is empty
    // although students exist.
    auto rows = db::get_connection()->query(
        "SELECT s.id, s.name, s.last_name, s.code, s.classroom_name,"
        " pi.id as item_id, pi.title, pi.amount, pi.due_date, pi.is_optional,"
        " sp.id as payment_id, sp.paid_amount, sp.paid_at, sp.note "
        "FROM Students s CROSS JOIN PaymentItems pi "
        "LEFT JOIN StudentPayments sp ON sp.student_id = s.id AND sp.payment_item_id = pi.id "
        "ORDER BY s.last_name, s.name, pi.due_date");
    std::vector<json::Json> out;
    // Maps a student's id to the entry in out. Two students with equal names are sorted among each
    // other by due date, so their rows may alternate; the map still collects each one's lines.
    // Entries keep the order in which students first appear, which is the order by name.
    std::map<std::int64_t, std::size_t> index;
    for (const auto& r : rows) {
        auto sid = r.int64_at(0).value_or(0);
        auto [it, fresh] = index.emplace(sid, out.size());
        if (fresh) {
            json::Json student = json::Json::object();
            student["id"] = value_json(r.at(0));
            student["name"] = value_json(r.at(1));
            student["last_name"] = value_json(r.at(2));
            student["code"] = value_json(r.at(3));
            student["classroom_name"] = value_json(r.at(4));
            json::Json entry = json::Json::object();
            entry["student"] = std::move(student);
            entry["payments"] = json::Json::array();
            entry["total_paid"] = 0;
            out.push_back(std::move(entry));
        }
        // The reference is taken after the push_back above, which may move the vector's elements,
        // and it is taken afresh for every row.
        auto& entry = out[it->second];
        json::Json item = json::Json::object();
        item["item_id"] = value_json(r.at(5));
        item["title"] = value_json(r.at(6));
        item["amount"] = value_json(r.at(7));
        item["due_date"] = value_json(r.at(8));
        item["is_optional"] = r.bool_at(9).value_or(false);
        json::Json payment = json::Json::object();
        payment["payment_id"] = value_json(r.at(10));
        payment["paid_amount"] = amount_at(r, 11);
        payment["paid_at"] = value_json(r.at(12));
        payment["note"] = value_json(r.at(13));
        json::Json line = json::Json::object();
        line["payment_item"] = std::move(item);
        line["payment"] = std::move(payment);
        entry["payments"].push_back(std::move(line));
        // The running total lives in the JSON entry itself, so it is read back as a 64-bit number
        // before adding. Payments of 200 and 100 for one item make two lines and a total of 300;
        // the item's amount is repeated in both and is not summed.
        entry["total_paid"] = entry["total_paid"].get<std::int64_t>() + amount_at(r, 11);
    }
    return out;
}

}  // namespace tavirel
