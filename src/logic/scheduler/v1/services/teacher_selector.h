#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/classroom.h"
#include "models/subject.h"
#include "models/teacher.h"

namespace tavirel {
class TeacherViewModel;
class ScheduleViewModel;
class TeacherAvailableSlotViewModel;
}  // namespace tavirel

namespace tavirel::scheduler::v1 {

class SubjectContinuerInterface;

// A teacher of the fallback list: priority 1 for a teacher whose own
// subjects hold the subject, 2 for one whose study major the subject lists.
struct RankedTeacher {
    Teacher teacher;
    int priority = 0;
    bool operator==(const RankedTeacher&) const = default;
};

// Who teaches a subject in a class at one period, and the questions about
// the teachers' supply that the greedy generator asks. Keeps nothing between
// calls: every answer reads the stored teachers and timetable afresh, so a
// cell written a moment earlier already counts. Every step is logged.
class TeacherSelector {
public:
    // Without `available_slot_vm`, one over its own repository reads the
    // teachers' periods.
    TeacherSelector(std::shared_ptr<TeacherViewModel> teacher_vm,
                    std::shared_ptr<ScheduleViewModel> schedule_vm,
                    std::shared_ptr<TeacherAvailableSlotViewModel> available_slot_vm = nullptr);

    // Specialists first (the first free one with hours left, in the teacher
    // list's order); only when no specialist may teach the class at all,
    // teachers of a listed study major who pass the duty test. A continuer,
    // when given, must agree in a simulated continuation.
    std::optional<Teacher> find_available_teacher(
        const Subject& subject, int day_id, int slot, const Classroom& classroom,
        SubjectContinuerInterface* continuer = nullptr,
        const std::optional<Teacher>& excludeTeacher = std::nullopt);
    // At school that day, not marked unavailable in that period, and
    // without a lesson anywhere at that period.
    bool is_teacher_available(const Teacher& teacher, int day_id, int slot);
    std::vector<RankedTeacher> get_prioritized_teachers_for_subject(
        const Subject& subject, const std::optional<Teacher>& excludeTeacher = std::nullopt);
    // Teacher id to remaining hours (official hours less every placed half).
    std::map<int, int> _build_teacher_assignment_map();
    bool _has_remaining_hours(const Teacher& teacher, const std::map<int, int>& assignment_map);

    // Present that day, not barred from the grade (when given), hours left.
    std::vector<Teacher> get_teachers_available_on_day(int day_id,
                                                       std::optional<int> grade_id = std::nullopt);
    std::vector<Teacher> get_specialized_teachers(int subject_id);
    // 0 for a teacher without a summary entry; negative when over-assigned.
    int get_remained_hours_for_teacher(int teacher_id);
    // Logs a warning when no specialist of one subject shares a presence day
    // with a specialist of the other.
    void check_specialized_teacher_overlap(const Subject& subject, const Subject& pair);
    // Throws std::invalid_argument for a presence-day item that is no number.
    bool is_teacher_sustainable(const Teacher& teacher, const Subject& subject, int current_day_id,
                                int required_slots = 2);
    // The teacher of the first half, in week order, that holds the subject.
    std::optional<Teacher> find_teacher_for_half_subject(int classroom_id, int subject_id);

    // The whole numbers of a comma-separated text (pieces trimmed, digit-only
    // pieces kept, repeats kept).
    static std::vector<int> parse_main_subject_ids(const std::optional<std::string>& main_subject_ids_str);

    const std::shared_ptr<TeacherViewModel> teacher_vm;
    const std::shared_ptr<ScheduleViewModel> schedule_vm;
    const std::shared_ptr<TeacherAvailableSlotViewModel> available_slot_vm;

    // The stored teachers, read once for a generator run.
    std::shared_ptr<const std::vector<Teacher>> teachers();

private:
    // Whether the teacher's marked periods leave that period of the day open.
    bool is_period_open(int teacher_id, int day_id, int slot);
};

}  // namespace tavirel::scheduler::v1
