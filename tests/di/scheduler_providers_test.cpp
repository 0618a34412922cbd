#include "di/scheduler_providers.h"

#include <gtest/gtest.h>

#include "di/di_container.h"
#include "di/viewmodel_providers.h"

namespace tavirel {
namespace {

TEST(SchedulerProviders, TheSolverReadsTheContainersOwnViewModels) {
    DIContainer::clear();
    const auto vms = get_solver_viewmodels();
    EXPECT_EQ(vms.teacher_vm, get_teacher_viewmodel());
    EXPECT_EQ(vms.schedule_vm, get_schedule_viewmodel());
    EXPECT_EQ(vms.teacher_subjects_vm, get_teacher_subjects_viewmodel());
    EXPECT_EQ(vms.teacher_available_slot_vm, get_teacher_available_slot_viewmodel());
    EXPECT_EQ(vms.school_vm, get_school_viewmodel());
    EXPECT_EQ(vms.classroom_vm, get_classroom_viewmodel());
    // Nothing to complete: every member is already the shared one.
    const auto completed = vms.completed();
    EXPECT_EQ(completed.teacher_subjects_vm, vms.teacher_subjects_vm);
    EXPECT_EQ(completed.classroom_vm, vms.classroom_vm);
    DIContainer::clear();
}

}  // namespace
}  // namespace tavirel
