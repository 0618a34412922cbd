/*
 * Assigns teachers to exams as supervisors: it stores and reads the assignments, proposes a
 * balanced grid from the weekly timetable, and keeps two footer texts in the cache. The proposal
 * only reads; its grid reaches the repository when a caller passes the chosen teacher ids to
 * assign_all_supervisors. Saving replaces an exam's earlier supervisors rather than adding to
 * them. The summary counts slots in whatever grid it is given, stored or not.
 */
#include "viewmodels/exam/exam_supervisors_view_model.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <unordered_map>

#include "database/db.h"
#include "viewmodels/exam/footer_texts.h"

namespace tavirel {

// Two keys made from one base keep the term and the note from overwriting each other.
ExamSupervisorsViewModel::ExamSupervisorsViewModel(std::shared_ptr<ExamScheduleItemInterface> item_repo,
                                                   std::shared_ptr<IExamSupervisorRepository> supervisor_repo,
                                                   std::shared_ptr<TeacherRepositoryInterface> teacher_repo,
                                                   std::shared_ptr<ScheduleRepositoryInterface> schedule_repo,
                                                   std::shared_ptr<CacheManagerInterface> cache)
    : term_cache_key(std::string(cache_key) + "-term"),
      note_cache_key(std::string(cache_key) + "-note"),
      item_repo_(std::move(item_repo)),
      supervisor_repo_(std::move(supervisor_repo)),
      teacher_repo_(std::move(teacher_repo)),
      schedule_repo_(std::move(schedule_repo)),
      cache_(std::move(cache)) {}

std::string ExamSupervisorsViewModel::full_name(const Teacher& teacher) {
    return teacher.first_name.value_or("") + " " + teacher.last_name.value_or("");
}

std::vector<NamedTeacher> ExamSupervisorsViewModel::get_supervisors_for_item(int schedule_item_id) {
    std::vector<NamedTeacher> out;
    for (int teacher_id : supervisor_repo_->get_teacher_ids_by_schedule_item(schedule_item_id)) {
        // Ids whose teacher is not found are left out, so the result can be shorter than the
        // stored list.
        auto teacher = teacher_repo_->get_by_id(teacher_id);
        if (!teacher || !teacher->id) continue;
        out.push_back({*teacher->id, full_name(*teacher)});
    }
    return out;
}

void ExamSupervisorsViewModel::save_footer(const std::string& term, const std::string& note) {
    cache_->save(term_cache_key, term);
    cache_->save(note_cache_key, note);
}

std::optional<std::string> ExamSupervisorsViewModel::get_term() {
    return load_footer_text(*cache_, term_cache_key);
}

std::optional<std::string> ExamSupervisorsViewModel::get_note() {
    return load_footer_text(*cache_, note_cache_key);
}

void ExamSupervisorsViewModel::assign_supervisors(int schedule_item_id, const std::vector<int>& teacher_ids) {
    // A list of one, so the same replacement and all-or-nothing rules hold.
    assign_all_supervisors({{schedule_item_id, teacher_ids}});
}

void ExamSupervisorsViewModel::assign_all_supervisors(
    const std::vector<std::pair<int, std::vector<int>>>& assignments) {
    // All or nothing: a failure part way must not leave an exam with some
    // or none of its supervisors.
    db::WriteBatch batch;
    for (const auto& [schedule_item_id, teacher_ids] : assignments) {
        // Old rows go before new ones are created, so an empty teacher list leaves the exam with
        // no supervisors.
        supervisor_repo_->delete_by_schedule_item_id(schedule_item_id);
        for (int teacher_id : teacher_ids) {
            ExamSupervisor supervisor;
            supervisor.schedule_item_id = schedule_item_id;
            supervisor.teacher_id = teacher_id;
            supervisor_repo_->create(supervisor);
        }
    }
    // Must stay after both loops: an exception above leaves the method before it, and the batch is
    // not committed.
    batch.commit();
}

std::vector<NamedTeacher> ExamSupervisorsViewModel::get_available_teachers() {
    std::vector<NamedTeacher> out;
    for (const auto& teacher : teacher_repo_->get_all())
        if (teacher.id) out.push_back({*teacher.id, full_name(teacher)});
    return out;
}

SupervisorGrid ExamSupervisorsViewModel::auto_assign_supervisors_from_schedule(
    const std::vector<ExamRow>& exams, int supervisors_required,
    const std::optional<SupervisorGrid>& current_supervisors) {
    // Checked for all exams up front, because id and day_index are dereferenced below without
    // another test.
    for (const auto& exam : exams)
        if (!exam.id || !exam.day_index)
            throw std::invalid_argument("an exam to supervise needs its id and weekday");

    const auto cells = schedule_repo_->get_all();
    const auto teachers = teacher_repo_->get_all();

    std::vector<NamedTeacher> teacher_list;
    for (const auto& teacher : teachers)
        if (teacher.id) teacher_list.push_back({*teacher.id, full_name(teacher)});

    // Presence comes from the timetable alone: a cell of weekday d (Saturday
    // = 1) puts its teachers in school on exam weekday d - 1.
    std::unordered_map<int, std::set<int>> teacher_day_map;
    // A cell with day_id 3 marks both its teachers present on day 2; a cell without a day says
    // nothing about presence.
    for (const auto& cell : cells) {
        if (!cell.day_id) continue;
        for (const auto& teacher_id : {cell.teacher_id_1, cell.teacher_id_2})
            if (teacher_id) teacher_day_map[*teacher_id].insert(*cell.day_id - 1);
    }

    // Slots already held in the given grid count as use, including those of the exams about to be
    // filled; slots without a teacher do not.
    std::unordered_map<int, int> teacher_usage_count;
    if (current_supervisors)
        for (const auto& [exam_id, exam_slots] : *current_supervisors)
            for (const auto& [teacher_id, name] : exam_slots)
                if (teacher_id) ++teacher_usage_count[*teacher_id];

    // Raised to 0 before the cast, since a negative int would become a huge size_t and the padding
    // loop below would run on and on.
    const auto required = static_cast<std::size_t>(std::max(supervisors_required, 0));
    SupervisorGrid result;
    for (const auto& exam : exams) {
        const int day = *exam.day_index;
        std::vector<NamedTeacher> preferred_teachers, other_teachers;
        for (const auto& t : teacher_list) {
            auto it = teacher_day_map.find(t.id);
            const bool present = it != teacher_day_map.end() && it->second.count(day);
            (present ? preferred_teachers : other_teachers).push_back(t);
        }

        std::vector<SupervisorSlot> selected;
        std::set<int> used_ids;
        // Least used first; the counts are taken once, before this group's
        // choices, and equal counts keep last-name order.
        auto fill_slots = [&](const std::vector<NamedTeacher>& candidates) {
            // With two places and present teachers A used twice, B once and C once, the order is
            // B, C, A, so B and C are taken and both stand at 2 for the next exam. The pointers
            // refer into candidates, which must not change during the call.
            std::vector<std::pair<int, const NamedTeacher*>> ordered;
            ordered.reserve(candidates.size());
            for (const auto& c : candidates) ordered.emplace_back(teacher_usage_count[c.id], &c);
            std::stable_sort(ordered.begin(), ordered.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            for (const auto& [count, candidate] : ordered) {
                if (selected.size() >= required) return;
                if (used_ids.count(candidate->id)) continue;
                selected.emplace_back(candidate->id, candidate->full_name);
                used_ids.insert(candidate->id);
                ++teacher_usage_count[candidate->id];
            }
        };
        // Teachers not in school that day only get places the present ones left open, however low
        // their counts. What neither group fills is padded with slots that have no teacher id, so
        // each exam ends up with exactly the required number.
        fill_slots(preferred_teachers);
        fill_slots(other_teachers);
        while (selected.size() < required) selected.emplace_back(std::nullopt, empty_slot_name);
        result[*exam.id] = std::move(selected);
    }
    return result;
}

SupervisorSummary ExamSupervisorsViewModel::get_supervisor_assignment_summary(
    const std::vector<ExamRow>&, const SupervisorGrid& supervisor_data) {
    // A teacher with no slot is missing from the counts rather than listed with 0, and padded
    // slots are not counted.
    SupervisorSummary counts;
    for (const auto& [exam_id, exam_slots] : supervisor_data)
        for (const auto& [teacher_id, name] : exam_slots)
            if (teacher_id) ++counts[name];
    return counts;
}

}  // namespace tavirel
