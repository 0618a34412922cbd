#pragma once

#include <memory>
#include <set>
#include <vector>

#include "logic/scheduler/common/teacher_selector_v2.h"
#include "models/subject.h"

namespace tavirel {
class ScheduleViewModel;
class SubjectViewModel;
struct UnassignedSubjectInfo;
}  // namespace tavirel

namespace tavirel::scheduler::v2 {

// A subject that a class may take at one period, with the teachers offered.
struct RankedSubject {
    Subject subject;
    double score = 0;
    std::vector<CandidateEntry> available_teachers;
};

// Ranks a class's subjects that still miss hours for one period: by the
// teachers the solver's teacher model offers there, the hours left and the
// difficulty. Subjects already stored on that day are not offered again.
class SubjectPicker {
public:
    SubjectPicker(std::shared_ptr<ScheduleViewModel> schedule_vm,
                  std::shared_ptr<SubjectViewModel> subject_vm,
                  std::shared_ptr<TeacherSelectorV2> teacher_selector);

    // Highest score first; `slot` is the period number from 1.
    std::vector<RankedSubject> get_ranked_subjects(int classroom_id, int day_id, int slot);
    // Only subjects with an odd number of hours left (one of them can fill
    // a single half).
    std::vector<RankedSubject> get_half_subject_candidates(int classroom_id, int day_id, int slot);
    double _compute_subject_score(const UnassignedSubjectInfo& item,
                                  const std::vector<CandidateEntry>& available_teachers);
    std::set<int> _get_used_subjects_in_day(int classroom_id, int day_id);

    std::shared_ptr<ScheduleViewModel> schedule_vm;
    std::shared_ptr<SubjectViewModel> subject_vm;
    std::shared_ptr<TeacherSelectorV2> teacher_selector;

private:
    std::vector<RankedSubject> rank(int classroom_id, int day_id, int slot, bool odd_only);
};

}  // namespace tavirel::scheduler::v2
