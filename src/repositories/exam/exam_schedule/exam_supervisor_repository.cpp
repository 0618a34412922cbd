/*
 * Keeps the pairs of exam row and supervising teacher in ExamSupervisors. There are two ways to
 * add: create inserts one pair and lets a conflict surface as an error, while create_many passes
 * over pairs that are already there. Removal goes by exam row, or by exam row and teacher
 * together, and each writer commits before returning.
 */
#include "repositories/exam/exam_schedule/exam_supervisor_repository.h"

#include "database/db.h"

namespace tavirel {

int ExamSupervisorRepository::create(const ExamSupervisor& supervisor) {
    auto conn = db::get_connection();
    conn->execute("INSERT INTO ExamSupervisors (schedule_item_id, teacher_id) VALUES (?, ?)",
                  {supervisor.schedule_item_id, supervisor.teacher_id});
    conn->commit();
    // The id belongs to the connection's latest insert, so no other insert may be placed on this
    // connection between the one above and this read.
    return static_cast<int>(conn->last_insert_rowid());
}

void ExamSupervisorRepository::create_many(int schedule_item_id, const std::vector<int>& teacher_ids) {
    std::vector<db::Params> pairs;
    pairs.reserve(teacher_ids.size());
    for (int teacher_id : teacher_ids) pairs.push_back({schedule_item_id, teacher_id});
    auto conn = db::get_connection();
    // With teacher_ids 2, 2, 5 and teacher 5 already stored for the row, one pair is added, the
    // first 2. In SQLite, OR IGNORE does not cover foreign key violations, which still fail where
    // they are enforced.
    conn->execute_many("INSERT OR IGNORE INTO ExamSupervisors (schedule_item_id, teacher_id) VALUES (?, ?)",
                       pairs);
    conn->commit();
}

void ExamSupervisorRepository::delete_by_schedule_item_id(int schedule_item_id) {
    auto conn = db::get_connection();
    conn->execute("DELETE FROM ExamSupervisors WHERE schedule_item_id = ?", {schedule_item_id});
    conn->commit();
}

void ExamSupervisorRepository::delete_specific(int schedule_item_id, int teacher_id) {
    auto conn = db::get_connection();
    conn->execute("DELETE FROM ExamSupervisors WHERE schedule_item_id = ? AND teacher_id = ?",
                  {schedule_item_id, teacher_id});
    conn->commit();
}

std::vector<int> ExamSupervisorRepository::get_teacher_ids_by_schedule_item(int schedule_item_id) {
    auto rows = db::get_connection()->query(
        "SELECT teacher_id FROM ExamSupervisors WHERE schedule_item_id = ?", {schedule_item_id});
    std::vector<int> ids;
    ids.reserve(rows.size());
    // A NULL teacher_id would come back as 0 instead of being left out, so the list has one entry
    // per stored row.
    for (const auto& r : rows) ids.push_back(r.int_at(0).value_or(0));
    return ids;
}

std::vector<ExamSupervisor> ExamSupervisorRepository::get_all() {
    auto rows = db::get_connection()->query("SELECT id, schedule_item_id, teacher_id FROM ExamSupervisors");
    std::vector<ExamSupervisor> out;
    out.reserve(rows.size());
    for (const auto& r : rows) out.push_back(ExamSupervisor::from_row(r));
    return out;
}

}  // namespace tavirel
