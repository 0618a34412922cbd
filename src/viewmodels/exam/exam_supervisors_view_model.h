#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "models/support/insertion_ordered_map.h"
#include "repositories/cache_manger/cache_manager_interface.h"
#include "repositories/exam/exam_schedule/exam_schedule_item_interface.h"
#include "repositories/exam/exam_schedule/exam_supervisor_repository_interface.h"
#include "repositories/schedule/schedule_repository_interface.h"
#include "repositories/teacher/teacher_repository_interface.h"
#include "viewmodels/exam/exam_schedule_view_model.h"

namespace tavirel {

// One supervisor column of an exam: the teacher (absent for an empty slot)
// and the name shown for it.
using SupervisorSlot = std::pair<std::optional<int>, std::string>;
// Exam-row id to its slots, in the order the exams came.
using SupervisorGrid = InsertionOrderedMap<int, std::vector<SupervisorSlot>>;
// Display name to its number of filled slots, in the order first met.
using SupervisorSummary = InsertionOrderedMap<std::string, int>;

// A teacher as the supervisor lists name him.
struct NamedTeacher {
    int id = 0;
    std::string full_name;  // first name, one blank, last name

    bool operator==(const NamedTeacher&) const = default;
};

// Who supervises each exam of an exam timetable, the suggestion of
// supervisors from the weekly timetable and the footer of their letters.
class ExamSupervisorsViewModel {
public:
    static constexpr const char* empty_slot_name = "انتخاب مراقب";
    static constexpr const char* cache_key = "supervisor_designer_cache_key";

    ExamSupervisorsViewModel(std::shared_ptr<ExamScheduleItemInterface> item_repo,
                             std::shared_ptr<IExamSupervisorRepository> supervisor_repo,
                             std::shared_ptr<TeacherRepositoryInterface> teacher_repo,
                             std::shared_ptr<ScheduleRepositoryInterface> schedule_repo,
                             std::shared_ptr<CacheManagerInterface> cache);

    const std::string term_cache_key;
    const std::string note_cache_key;

    // The row's supervisors whose teacher still exists, in the store's order.
    std::vector<NamedTeacher> get_supervisors_for_item(int schedule_item_id);
    void save_footer(const std::string& term, const std::string& note);
    std::optional<std::string> get_term();
    std::optional<std::string> get_note();
    // Replaces the row's supervisors; a repeated teacher fails on the
    // store's uniqueness, and a failure keeps what was stored.
    void assign_supervisors(int schedule_item_id, const std::vector<int>& teacher_ids);
    // The same for several rows (row id, teacher ids) in one transaction.
    void assign_all_supervisors(const std::vector<std::pair<int, std::vector<int>>>& assignments);
    // Every teacher, by last name.
    std::vector<NamedTeacher> get_available_teachers();
    // Proposes supervisors for every exam: first the teachers who teach on
    // the exam's weekday, then the others, each group by fewest supervisions
    // so far (the current grid counts), ties by last name. Every exam gets
    // exactly supervisors_required slots, empty ones last. Writes nothing.
    // Throws std::invalid_argument for an exam without id or weekday.
    SupervisorGrid auto_assign_supervisors_from_schedule(
        const std::vector<ExamRow>& exams, int supervisors_required,
        const std::optional<SupervisorGrid>& current_supervisors = std::nullopt);
    // Filled slots per display name.
    static SupervisorSummary get_supervisor_assignment_summary(const std::vector<ExamRow>& exams,
                                                               const SupervisorGrid& supervisor_data);

    static std::string full_name(const Teacher& teacher);

private:
    std::shared_ptr<ExamScheduleItemInterface> item_repo_;
    std::shared_ptr<IExamSupervisorRepository> supervisor_repo_;
    std::shared_ptr<TeacherRepositoryInterface> teacher_repo_;
    std::shared_ptr<ScheduleRepositoryInterface> schedule_repo_;
    std::shared_ptr<CacheManagerInterface> cache_;
};

}  // namespace tavirel
