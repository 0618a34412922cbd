#pragma once

#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "models/classroom.h"
#include "models/subject.h"

namespace tavirel {
class ScheduleViewModel;
class SubjectViewModel;
}  // namespace tavirel

namespace tavirel::scheduler::v1 {

class TeacherSelector;

// Which open subjects of a class to offer for an empty period of a day, best
// first. Difficult subjects, subjects with many hours left and subjects
// whose present specialist comes on few days rank high; a subject that no
// teacher teaches stays in, pushed down. Reads everything afresh per call.
class SubjectPicker {
public:
    SubjectPicker(std::shared_ptr<ScheduleViewModel> schedule_vm,
                  std::shared_ptr<SubjectViewModel> subject_vm);

    // Earlier rankings by difficulty and hours left only (slot and
    // total_slots change nothing).
    std::optional<Subject> pick_best_subject(int classroom_id, int slot, int total_slots, int day_id);
    std::optional<Subject> pick_best_unassigned_subject_by_slot(int classroom_id, int slot, int total_slots,
                                                                int day_id);
    std::vector<Subject> get_ranked_subjects_by_slot(int classroom_id, int slot, int total_slots, int day_id);
    // The subject ids in either half of the class's cells that day, and the
    // difficulty levels (set and not 0) of those halves in week order.
    std::pair<std::set<int>, std::vector<int>> _get_used_subject_data(int classroom_id, int day_id);
    // Open subjects with odd weekly hours not yet placed in the class that day.
    std::vector<Subject> get_half_subject_candidates_by_slot(int classroom_id, int slot, int day_id);

    std::vector<Subject> get_ranked_subjects_considering_day_teachers(const Classroom& classroom, int day_id,
                                                                      TeacherSelector& teacher_selector);
    // The same ranking over the subjects whose name holds "ورزش" or "تربیت بدنی".
    std::vector<Subject> get_sport_subject_considering_day_teachers(const Classroom& classroom, int day_id,
                                                                    TeacherSelector& teacher_selector);

    const std::shared_ptr<ScheduleViewModel> schedule_vm;
    const std::shared_ptr<SubjectViewModel> subject_vm;

private:
    std::vector<Subject> rank_considering_day_teachers(const Classroom& classroom, int day_id,
                                                       TeacherSelector& teacher_selector, bool sport_only);
};

}  // namespace tavirel::scheduler::v1
