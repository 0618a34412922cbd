/*
 * Stores exam timetable headers and, for the two calls that take items, saves the timetable's rows
 * along with them. Those two calls run under a db::Transaction and share insert_item, which leaves
 * the commit to them; the other writers run one statement and commit it themselves. The readers
 * append their condition and order to one common SELECT and turn the result into models through
 * records or record.
 */
#include "repositories/exam/exam_schedule/exam_schedule_repository.h"

#include <set>
#include <stdexcept>

#include "database/db.h"

namespace tavirel {

namespace {

// Callers append their clause directly to this text, so the clause has to begin with a space.
constexpr const char* kColumns = "SELECT id, title, description, created_at, major_id FROM ExamSchedules";

std::vector<ExamSchedule> records(const std::vector<db::Row>& rows) {
    std::vector<ExamSchedule> out;
    out.reserve(rows.size());
    for (const auto& r : rows) out.push_back(ExamSchedule::from_row(r));
    return out;
}

std::optional<ExamSchedule> record(const std::optional<db::Row>& row) {
    if (!row) return std::nullopt;
    return ExamSchedule::from_row(*row);
}

// Does not commit, so that the row stands or falls with the caller's transaction. The item's own
// id and schedule_id are not used; the database gives the new row its id.
void insert_item(db::Connection& conn, int schedule_id, const ExamScheduleItem& item) {
    conn.execute(
        "INSERT INTO ExamScheduleItems (schedule_id, row_index, day_index, date, subject, note) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        {schedule_id, item.row_index, item.day_index, item.date, item.subject, item.note});
}

}  // namespace

int ExamScheduleRepository::create(const ExamSchedule& schedule) {
    auto conn = db::get_connection();
    auto res = conn->execute("INSERT INTO ExamSchedules (title, description, major_id) VALUES (?, ?, ?)",
                             {schedule.title, schedule.description, schedule.major_id});
    conn->commit();
    return static_cast<int>(res.last_insert_rowid);
}

// An absent id is bound as NULL, which "=" matches with no row, so nothing changes and no error is
// raised. update_with_items throws in that case instead.
void ExamScheduleRepository::update(const ExamSchedule& schedule) {
    auto conn = db::get_connection();
    conn->execute("UPDATE ExamSchedules SET title = ?, description = ?, major_id = ? WHERE id = ?",
                  {schedule.title, schedule.description, schedule.major_id, schedule.id});
    conn->commit();
}

int ExamScheduleRepository::create_with_items(const ExamSchedule& schedule,
                                              const std::vector<ExamScheduleItem>& items) {
    auto conn = db::get_connection();
    db::Transaction tx(*conn);
    auto res = conn->execute("INSERT INTO ExamSchedules (title, description, major_id) VALUES (?, ?, ?)",
                             {schedule.title, schedule.description, schedule.major_id});
    // The header has to go in first, because the rows below are stored under the id it receives
    // here.
    const int id = static_cast<int>(res.last_insert_rowid);
    for (const auto& item : items) insert_item(*conn, id, item);
    tx.commit();
    return id;
}

// Works in two passes over the items: the first decides which of them keep their stored row, the
// second writes them. Between the two, the stored rows that nobody claimed are deleted. Header and
// rows become permanent together at tx.commit().
void ExamScheduleRepository::update_with_items(const ExamSchedule& schedule,
                                               const std::vector<ExamScheduleItem>& items) {
    if (!schedule.id) throw std::invalid_argument("an exam timetable to update needs its id");
    const int schedule_id = *schedule.id;
    auto conn = db::get_connection();
    db::Transaction tx(*conn);
    conn->execute("UPDATE ExamSchedules SET title = ?, description = ?, major_id = ? WHERE id = ?",
                  {schedule.title, schedule.description, schedule.major_id, schedule_id});
    // The ids this timetable has before any change to its rows; they are the ones an item may
    // claim.
    std::set<int> stored;
    for (const auto& r : conn->query("SELECT id FROM ExamScheduleItems WHERE schedule_id = ?", {schedule_id}))
        stored.insert(r.int_at(0).value_or(0));
    // An id is kept once; a repeat, or an id of another timetable, is a new row.
    std::set<int> kept;
    // The decision is recorded per position because kept alone cannot tell a repeat from the first
    // use once the pass is over.
    std::vector<bool> in_place;
    in_place.reserve(items.size());
    for (const auto& item : items) {
        // The order of the tests matters: an id enters kept only after it was found in stored, and
        // insert reports false for a repeat. With stored ids 4, 5, 6 and items carrying 5, 5, 9
        // and none, the results are true, false, false, false; rows 4 and 6 are deleted, row 5 is
        // updated and three rows are added.
        const bool keep = item.id && stored.count(*item.id) && kept.insert(*item.id).second;
        in_place.push_back(keep);
    }
    // Has to wait until all items were seen, or a row claimed by a later item would be lost. With
    // an empty items list this removes all the stored rows.
    for (int id : stored)
        if (!kept.count(id)) conn->execute("DELETE FROM ExamScheduleItems WHERE id = ?", {id});
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto& item = items[i];
        // Updating leaves the row's id as it is, and the supervisors refer to the row by that id.
        if (in_place[i])
            conn->execute(
                "UPDATE ExamScheduleItems SET row_index = ?, day_index = ?, date = ?, subject = ?, note = ? "
                "WHERE id = ?",
                {item.row_index, item.day_index, item.date, item.subject, item.note, item.id});
        else
            insert_item(*conn, schedule_id, item);
    }
    tx.commit();
}

// The statement names the header alone; that its rows and their supervisors go too rests on the
// database's own rules, not on code here.
void ExamScheduleRepository::delete_(int schedule_id) {
    auto conn = db::get_connection();
    conn->execute("DELETE FROM ExamSchedules WHERE id = ?", {schedule_id});
    conn->commit();
}

void ExamScheduleRepository::delete_by_major(int major_id) {
    auto conn = db::get_connection();
    conn->execute("DELETE FROM ExamSchedules WHERE major_id = ?", {major_id});
    conn->commit();
}

// The inserts above do not write created_at, so the order rests on the value the table supplies.
// Timetables with equal created_at come in no defined order.
std::vector<ExamSchedule> ExamScheduleRepository::get_by_major_id(int major_id) {
    return records(db::get_connection()->query(
        std::string(kColumns) + " WHERE major_id = ? ORDER BY created_at DESC", {major_id}));
}

std::optional<ExamSchedule> ExamScheduleRepository::get_by_id(int schedule_id) {
    return record(db::get_connection()->query_one(std::string(kColumns) + " WHERE id = ?", {schedule_id}));
}

std::optional<ExamSchedule> ExamScheduleRepository::get_first() {
    return record(
        db::get_connection()->query_one(std::string(kColumns) + " ORDER BY created_at ASC LIMIT 1"));
}

std::vector<ExamSchedule> ExamScheduleRepository::get_all() {
    return records(db::get_connection()->query(std::string(kColumns) + " ORDER BY created_at DESC"));
}

}  // namespace tavirel
