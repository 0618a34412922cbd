#include "viewmodels/teacher_day_restriction_viewmodel.h"

#include "viewmodels/school_view_model.h"
#include "viewmodels/teacher_available_slot_viewmodel.h"

namespace tavirel {

TeacherDayRestrictionViewModel::TeacherDayRestrictionViewModel(
    std::shared_ptr<TeacherAvailableSlotViewModel> available_slot_vm_in,
    std::shared_ptr<SchoolViewModel> school_vm_in)
    : available_slot_vm(std::move(available_slot_vm_in)), school_vm(std::move(school_vm_in)) {}

std::vector<TeacherDayRestriction> TeacherDayRestrictionViewModel::get_restrictions_by_teacher(
    int teacher_id) {
    const auto rows = available_slot_vm->get_slots_by_teacher(teacher_id);
    std::vector<TeacherDayRestriction> out;
    if (rows.empty()) return out;
    const auto school = school_vm->get_single_school();
    const int periods = school ? school->total_slots_per_day.value_or(0) : 0;
    for (const auto& row : rows) {
        TeacherDayRestriction r;
        r.day_id = row.day_id;
        const auto flags = TeacherAvailableSlot::period_flags(row.available_slots, periods);
        if (!flags.empty()) {
            r.can_take_first_slot = flags.front();
            r.can_take_last_slot = flags.back();
        }
        out.push_back(r);
    }
    return out;
}

}  // namespace tavirel
