#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "logic/scheduler/common/solver_pattern.h"

namespace tavirel {
class ClassroomViewModel;
class ScheduleViewModel;
}  // namespace tavirel

namespace tavirel::scheduler {

// How one solver generator reports a class it has written: the text before
// and after the class's name.
struct SavedClassText {
    std::string before;
    std::string after;
};

// Writes the weeks of the constraint-solver generators to the stored
// timetable, class by class in the map's order. Every period of every
// working day goes through the timetable's add_or_update as the pattern has
// it, its flags cleared: an empty entry empties both halves and a half with a
// lesson is never left marked free, so nothing of an earlier run remains;
// then the end-of-generation pass marks free what the class does not need,
// and `report` gets 1.0 with the class's text. A class no longer stored is
// skipped with an error line. A class for which `unchanged` answers true
// is not written again (its cells are what writing its week would leave);
// its report still comes. std::out_of_range for a working day that a
// pattern lacks; errors of the view-models pass.
void save_patterns_to_db(const Patterns& valid_patterns, const std::vector<int>& day_ids, int num_slots,
                         const std::shared_ptr<ScheduleViewModel>& schedule_vm,
                         ClassroomViewModel& classroom_vm, const SavedClassText& saved_text,
                         const std::function<void(double, const std::string&)>& report,
                         const std::function<bool(int classroom_id, const Pattern& pattern)>& unchanged = {});

}  // namespace tavirel::scheduler
