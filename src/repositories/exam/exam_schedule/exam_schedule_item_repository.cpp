/*
 * Stores and reads the rows of a timetable by its schedule id, without touching the header table.
 * Each writer commits its own work, so a delete_by_schedule_id followed by create_many makes two
 * transactions, not one.
 */
#include "repositories/exam/exam_schedule/exam_schedule_item_repository.h"

#include "database/db.h"

namespace tavirel {

// The schedule_id argument is bound for the whole list, and an id carried by an item is ignored:
// the rows are added as new ones. An empty list inserts nothing.
void ExamScheduleItemRepository::create_many(int schedule_id, const std::vector<ExamScheduleItem>& items) {
    auto conn = db::get_connection();
    // One transaction: a failing row leaves none of the call's rows behind.
    for (const auto& item : items)
        conn->execute(
            "INSERT INTO ExamScheduleItems (schedule_id, row_index, day_index, date, subject, note) "
            "VALUES (?, ?, ?, ?, ?, ?)",
            {schedule_id, item.row_index, item.day_index, item.date, item.subject, item.note});
    conn->commit();
}

void ExamScheduleItemRepository::delete_by_schedule_id(int schedule_id) {
    auto conn = db::get_connection();
    conn->execute("DELETE FROM ExamScheduleItems WHERE schedule_id = ?", {schedule_id});
    conn->commit();
}

void ExamScheduleItemRepository::delete_item_by_id(int item_id) {
    auto conn = db::get_connection();
    conn->execute("DELETE FROM ExamScheduleItems WHERE id = ?", {item_id});
    conn->commit();
}

// Rows that share a row_index come in no defined order among themselves, since nothing else is
// sorted on.
std::vector<ExamScheduleItem> ExamScheduleItemRepository::get_items_by_schedule_id(int schedule_id) {
    auto rows = db::get_connection()->query(
        "SELECT id, schedule_id, row_index, day_index, date, subject, note FROM ExamScheduleItems "
        "WHERE schedule_id = ? ORDER BY row_index ASC",
        {schedule_id});
    std::vector<ExamScheduleItem> out;
    out.reserve(rows.size());
    for (const auto& r : rows) out.push_back(ExamScheduleItem::from_row(r));
    return out;
}

}  // namespace tavirel
