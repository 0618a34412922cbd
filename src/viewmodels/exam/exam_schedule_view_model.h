#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/exam/exam_schedule/exam_schedule.h"
#include "models/exam/exam_schedule/exam_schedule_item.h"
#include "repositories/exam/exam_schedule/exam_schedule_interface.h"
#include "repositories/exam/exam_schedule/exam_schedule_item_interface.h"

namespace tavirel {

// One exam of a timetable as the editor's table holds it. Rows read back
// carry their stored id; handing it back on saving keeps that row, and the
// supervisors assigned to it, instead of making a new one.
struct ExamRow {
    std::optional<int> id;
    std::optional<int> day_index;  // 0 = Saturday ... 6 = Friday
    std::string date;              // Jalali, as typed
    std::string subject;
    std::string note;

    bool operator==(const ExamRow&) const = default;
};

// The exam timetables, one per major, with their ordered rows.
class ExamScheduleViewModel {
public:
    static constexpr const char* major_required = "major_id لازم است.";

    ExamScheduleViewModel(std::shared_ptr<ExamScheduleInterface> schedule_repo,
                          std::shared_ptr<ExamScheduleItemInterface> item_repo);

    // Stores a new timetable for the major, or saves into the major's newest
    // one when it has one; returns that timetable's id. Throws
    // std::invalid_argument for an absent major, before touching the store.
    int create_schedule(const std::string& title, const std::optional<std::string>& description,
                        const std::vector<ExamRow>& items, std::optional<int> major_id);
    // Header and rows in one transaction; rows keep their ids (see ExamRow),
    // rows left out are deleted, and the table's order becomes row_index.
    void update_schedule(int id, const std::string& title, const std::optional<std::string>& description,
                         const std::vector<ExamRow>& items, std::optional<int> major_id);
    void delete_schedule(int id);
    void delete_schedules_by_major(std::optional<int> major_id);
    // The other rows keep their row_index.
    void delete_schedule_item(int item_id);
    std::optional<ExamSchedule> get_schedule_by_id(int id);
    // The oldest timetable of all majors.
    std::optional<ExamSchedule> get_first_exam_schedule();
    // Newest first.
    std::vector<ExamSchedule> get_all_schedules();
    std::vector<ExamSchedule> get_schedules_by_major(std::optional<int> major_id);
    // The major's newest timetable.
    std::optional<ExamSchedule> get_by_major_id(int major_id);
    // In row order.
    std::vector<ExamRow> get_items_by_schedule_id(int schedule_id);
    std::vector<ExamRow> get_exams_for_schedule(int schedule_id);

    // Records in table order, row_index counting from 0.
    static std::vector<ExamScheduleItem> convert_to_item_models(int schedule_id,
                                                                const std::vector<ExamRow>& items_data);
    static ExamRow item_to_dict(const ExamScheduleItem& item);

private:
    static void require_major_id(std::optional<int> major_id);

    std::shared_ptr<ExamScheduleInterface> schedule_repo_;
    std::shared_ptr<ExamScheduleItemInterface> item_repo_;
};

}  // namespace tavirel
