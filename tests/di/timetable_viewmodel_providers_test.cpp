/*
 * Checks that the timetable view model and the teacher view models are supplied as shared objects,
 * and that what they hold is identical to what the matching suppliers return. A second copy of a
 * nested view model or repository would fail these pointer comparisons even if its contents were
 * equal.
 */
#include <gtest/gtest.h>

#include <memory>

#include "di/provider_test_support.h"
#include "di/viewmodel_providers.h"
#include "viewmodels/schedule_view_model.h"
#include "viewmodels/teacher_available_slot_viewmodel.h"
#include "viewmodels/teacher_subjects_viewmodel.h"
#include "viewmodels/teacher_view_model.h"

namespace tavirel {
namespace {

using TimetableViewModelProvidersTest = testing::ProviderTest;

TEST_F(TimetableViewModelProvidersTest, TheTimetableHoldsTheSharedCollaborators) {
    auto schedule = get_schedule_viewmodel();
    EXPECT_TRUE(DIContainer::contains("ScheduleViewModel"));
    EXPECT_EQ(get_schedule_viewmodel(), schedule);
    EXPECT_EQ(schedule->repo, get_schedule_repository());
    EXPECT_EQ(schedule->subject_vm, get_subject_viewmodel());
    EXPECT_EQ(schedule->classroom_repo, get_classroom_repository());
    EXPECT_EQ(schedule->teacher_vm, get_teacher_viewmodel());
    EXPECT_EQ(schedule->school_vm, get_school_viewmodel());

    EXPECT_TRUE(DIContainer::contains("TeacherViewModel"));
    EXPECT_EQ(get_teacher_viewmodel()->repo, get_teacher_repository());
    // Both sides call the supplier, so they match only if whichever call runs second gets the
    // object the first one obtained. The key is looked up afterwards, when the supplier has surely
    // run.
    EXPECT_EQ(get_teacher_subjects_viewmodel(), get_teacher_subjects_viewmodel());
    EXPECT_TRUE(DIContainer::contains("TeacherSubjectsViewModel"));
    EXPECT_EQ(get_teacher_subjects_viewmodel()->repo, get_teacher_subjects_repository());
    EXPECT_EQ(get_teacher_available_slot_viewmodel(), get_teacher_available_slot_viewmodel());
    EXPECT_TRUE(DIContainer::contains("TeacherAvailableSlotViewModel"));
    EXPECT_EQ(get_teacher_available_slot_viewmodel()->repository, get_teacher_available_slots_repository());
}

}  // namespace
}  // namespace tavirel
