#include "repositories/exam/exam_schedule/exam_schedule_repository.h"

#include "database/db.h"

namespace tavirel {

namespace {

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

}  // namespace

int ExamScheduleRepository::create(const ExamSchedule& schedule) {
    auto conn = db::get_connection();
    auto res = conn->execute("INSERT INTO ExamSchedules (title, description, major_id) VALUES (?, ?, ?)",
                             {schedule.title, schedule.description, schedule.major_id});
    conn->commit();
    return static_cast<int>(res.last_insert_rowid);
}

void ExamScheduleRepository::update(const ExamSchedule& schedule) {
    auto conn = db::get_connection();
    conn->execute("UPDATE ExamSchedules SET title = ?, description = ?, major_id = ? WHERE id = ?",
                  {schedule.title, schedule.description, schedule.major_id, schedule.id});
    conn->commit();
}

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
