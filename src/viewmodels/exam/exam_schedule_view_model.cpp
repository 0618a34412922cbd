/*
 * Creates, saves, reads and deletes exam timetables, translating between the editor's rows and
 * stored items. Creating and updating both build a header and the ordered items and give them to
 * the schedule repository in one call; creating turns into updating when the major already has a
 * timetable. Deleting timetables uses both repositories, clearing the items before the timetable
 * they belong to. Calls that take an optional major reject an absent one through require_major_id,
 * except update_schedule, which passes it on as given.
 */
#include "viewmodels/exam/exam_schedule_view_model.h"

#include <stdexcept>
#include <utility>

#include "models/support/user_error.h"

namespace tavirel {

ExamScheduleViewModel::ExamScheduleViewModel(std::shared_ptr<ExamScheduleInterface> schedule_repo,
                                             std::shared_ptr<ExamScheduleItemInterface> item_repo)
    : schedule_repo_(std::move(schedule_repo)), item_repo_(std::move(item_repo)) {}

// Callers run this before any repository call and may dereference the major right after it.
void ExamScheduleViewModel::require_major_id(std::optional<int> major_id) {
    if (!major_id) throw UserError<std::invalid_argument>(major_required);
}

int ExamScheduleViewModel::create_schedule(const std::string& title,
                                           const std::optional<std::string>& description,
                                           const std::vector<ExamRow>& items, std::optional<int> major_id) {
    require_major_id(major_id);
    // One timetable per major: a second create saves into the newest one.
    auto existing = schedule_repo_->get_by_major_id(*major_id);
    // Only an entry with an id can be updated. With timetables 9 and 4 listed in that order, the
    // rows go into 9 and 9 is returned.
    if (!existing.empty() && existing.front().id) {
        const int id = *existing.front().id;
        update_schedule(id, title, description, items, major_id);
        return id;
    }
    ExamSchedule header;
    header.title = title;
    header.description = description;
    header.major_id = major_id;
    // The rows' ids are not this timetable's yet; the store adds them all.
    return schedule_repo_->create_with_items(header, convert_to_item_models(0, items));
}

void ExamScheduleViewModel::update_schedule(int id, const std::string& title,
                                            const std::optional<std::string>& description,
                                            const std::vector<ExamRow>& items, std::optional<int> major_id) {
    ExamSchedule header;
    header.id = id;
    header.title = title;
    header.description = description;
    header.major_id = major_id;
    schedule_repo_->update_with_items(header, convert_to_item_models(id, items));
}

void ExamScheduleViewModel::delete_schedule(int id) {
    // Items go first, while the timetable they point to still exists.
    item_repo_->delete_by_schedule_id(id);
    schedule_repo_->delete_(id);
}

void ExamScheduleViewModel::delete_schedules_by_major(std::optional<int> major_id) {
    require_major_id(major_id);
    // Items are deleted by timetable id, so the major's timetables are listed before
    // delete_by_major removes them; afterwards there would be no ids left to go by.
    for (const auto& schedule : schedule_repo_->get_by_major_id(*major_id))
        if (schedule.id) item_repo_->delete_by_schedule_id(*schedule.id);
    schedule_repo_->delete_by_major(*major_id);
}

void ExamScheduleViewModel::delete_schedule_item(int item_id) { item_repo_->delete_item_by_id(item_id); }

std::optional<ExamSchedule> ExamScheduleViewModel::get_schedule_by_id(int id) {
    return schedule_repo_->get_by_id(id);
}

std::optional<ExamSchedule> ExamScheduleViewModel::get_first_exam_schedule() {
    return schedule_repo_->get_first();
}

std::vector<ExamSchedule> ExamScheduleViewModel::get_all_schedules() { return schedule_repo_->get_all(); }

std::vector<ExamSchedule> ExamScheduleViewModel::get_schedules_by_major(std::optional<int> major_id) {
    require_major_id(major_id);
    return schedule_repo_->get_by_major_id(*major_id);
}

std::optional<ExamSchedule> ExamScheduleViewModel::get_by_major_id(int major_id) {
    auto schedules = schedule_repo_->get_by_major_id(major_id);
    // A major without a timetable is a normal case, and front() on an empty list would be
    // undefined behaviour.
    if (schedules.empty()) return std::nullopt;
    return schedules.front();
}

std::vector<ExamRow> ExamScheduleViewModel::get_items_by_schedule_id(int schedule_id) {
    std::vector<ExamRow> rows;
    for (const auto& item : item_repo_->get_items_by_schedule_id(schedule_id))
        rows.push_back(item_to_dict(item));
    return rows;
}

std::vector<ExamRow> ExamScheduleViewModel::get_exams_for_schedule(int schedule_id) {
    return get_items_by_schedule_id(schedule_id);
}

std::vector<ExamScheduleItem> ExamScheduleViewModel::convert_to_item_models(
    int schedule_id, const std::vector<ExamRow>& items_data) {
    std::vector<ExamScheduleItem> items;
    items.reserve(items_data.size());
    int position = 0;
    // Position in the list alone sets row_index: rows with ids 12, none and 8 get 0, 1 and 2, and
    // the ids pass through unchanged.
    for (const auto& row : items_data) {
        ExamScheduleItem item;
        item.id = row.id;
        item.schedule_id = schedule_id;
        item.row_index = position++;
        item.day_index = row.day_index;
        item.date = row.date;
        item.subject = row.subject;
        item.note = row.note;
        items.push_back(std::move(item));
    }
    return items;
}

// Absent texts become empty strings, so a row read and saved again carries "" where there was
// nothing. The timetable id and row_index are left out; the order of the list stands for the
// position.
ExamRow ExamScheduleViewModel::item_to_dict(const ExamScheduleItem& item) {
    return ExamRow{item.id, item.day_index, item.date.value_or(""), item.subject.value_or(""),
                   item.note.value_or("")};
}

}  // namespace tavirel
