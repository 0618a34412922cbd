#pragma once

#include <memory>
#include <vector>

#include "models/teacher_day_restriction.h"

namespace tavirel {

class SchoolViewModel;
class TeacherAvailableSlotViewModel;

// The first- and last-period limits of a teacher's days, read from his
// period availability: a day with an availability row allows its first
// period when the row opens period 1 and its last when it opens the school's
// last period of the day. Days without a row are not listed (no limit).
class TeacherDayRestrictionViewModel {
public:
    TeacherDayRestrictionViewModel(std::shared_ptr<TeacherAvailableSlotViewModel> available_slot_vm,
                                   std::shared_ptr<SchoolViewModel> school_vm);

    // One record per day with an availability row, in the rows' order; empty
    // when he has none. Without a stored school no period counts as last.
    std::vector<TeacherDayRestriction> get_restrictions_by_teacher(int teacher_id);

    const std::shared_ptr<TeacherAvailableSlotViewModel> available_slot_vm;
    const std::shared_ptr<SchoolViewModel> school_vm;
};

}  // namespace tavirel
