#include "viewmodels/teacher_day_restriction_viewmodel.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "repositories/school/school_repository.h"
#include "repositories/teacher_available_slot/teacher_available_slot_repository.h"
#include "viewmodels/school_view_model.h"
#include "viewmodels/staff_fixture.h"
#include "viewmodels/teacher_available_slot_viewmodel.h"

namespace tavirel {
namespace {

class TeacherDayRestrictionViewModelTest : public testing::StaffFileFixture {
protected:
    std::shared_ptr<TeacherAvailableSlotViewModel> slot_vm =
        std::make_shared<TeacherAvailableSlotViewModel>(std::make_shared<TeacherAvailableSlotRepository>());
    TeacherDayRestrictionViewModel vm{
        slot_vm, std::make_shared<SchoolViewModel>(std::make_shared<SchoolRepository>())};
};

TEST_F(TeacherDayRestrictionViewModelTest, TheFirstAndTheSchoolsLastFlagOfEachRowAreTheDaysLimits) {
    add_school(3, 4);
    struct Case {
        const char* text;
        bool first;
        bool last;
    };
    const std::vector<Case> cases =
        {
            {"0,1,1,1", false, true},  {"1,1,1,0", true, false},  {"1,0,0,1", true, true},
            {"0110", false, false},    {"0-1-1-0", false, false}, {"", true, true},
            {"1,x,1,0", true, true},    // a flag that is no number opens every period
            {"1,1", true, true},        // missing flags are open
            {"1,1,1,1,0", true, true},  // a flag past the fourth period is not the last
        };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        sql("DELETE FROM Teachers");
        const int t = add_teacher("علی", "احمدی");
        slot_vm->create_slot(t, 2, c.text);
        EXPECT_EQ(vm.get_restrictions_by_teacher(t),
                  (std::vector<TeacherDayRestriction>{{2, c.first, c.last}}));
    }
    const int free = add_teacher("رضا", "بی قید");
    EXPECT_TRUE(vm.get_restrictions_by_teacher(free).empty()) << "a day without a row has no limit";
}

}  // namespace
}  // namespace tavirel
