/*
 * Picks one of three fixed class lists by the stage of the current school and adds each entry
 * through the classroom view model.
 */
#include "viewmodels/seeders/classroom_seeder.h"

#include <stdexcept>
#include <vector>

#include "models/support/reference_names.h"
#include "models/support/user_error.h"
#include "viewmodels/classroom_view_model.h"
#include "viewmodels/school_view_model.h"

namespace tavirel {

namespace {

// One class to add; the three values go to add_classroom in this order.
struct SampleClass {
    int grade_id;
    int major_id;
    const char* name;
};

// Major ids of a new file: 1 elementary, 2 lower secondary, 4 experimental
// sciences.
const std::vector<SampleClass> kElementary = {{1, 1, "اول"}, {2, 1, "دوم"}, {5, 1, "پنجم"}, {6, 1, "ششم"}};
// Three parallel classes of one grade, told apart by the digit in the name.
const std::vector<SampleClass> kLowerSecondary = {{7, 2, "هفتم1"}, {7, 2, "هفتم2"}, {7, 2, "هفتم3"}};
const std::vector<SampleClass> kUpperSecondary = {
    {10, 4, "دهم تجربی"}, {11, 4, "یازدهم تجربی"}, {12, 4, "دوازدهم تجربی"}};

}  // namespace

void seed_classrooms(SchoolViewModel& school_vm, ClassroomViewModel& classroom_vm) {
    auto school = school_vm.get_single_school();
    if (!school) throw UserError<>(no_school_defined);
    // The last list is also the default: a school with no stage, or with one other than the first
    // two, gets the upper secondary classes.
    const auto& classes = school->stage_id == names::stage_id_elementary        ? kElementary
                          : school->stage_id == names::stage_id_lower_secondary ? kLowerSecondary
                                                                                : kUpperSecondary;
    // Existing classes are not checked for, so a second run passes the same list again.
    for (const auto& c : classes) classroom_vm.add_classroom(c.grade_id, c.major_id, c.name);
}

}  // namespace tavirel
