#pragma once

#include <memory>

namespace tavirel {
class TeacherViewModel;
class ScheduleViewModel;
class TeacherSubjectsViewModel;
class TeacherAvailableSlotViewModel;
class SchoolViewModel;
class ClassroomViewModel;
}  // namespace tavirel

namespace tavirel::scheduler {

// The shared view-models that the solver's teacher model reads. The
// generation page hands over the ones it holds (the container's); a member
// left empty is completed from the others, or else made over its own
// repository (these view-models keep no state, so any instance answers the
// same).
struct SolverViewModels {
    std::shared_ptr<TeacherViewModel> teacher_vm;
    std::shared_ptr<ScheduleViewModel> schedule_vm;
    std::shared_ptr<TeacherSubjectsViewModel> teacher_subjects_vm;
    std::shared_ptr<TeacherAvailableSlotViewModel> teacher_available_slot_vm;
    std::shared_ptr<SchoolViewModel> school_vm;
    std::shared_ptr<ClassroomViewModel> classroom_vm;

    // Every member set; needs at least schedule_vm.
    SolverViewModels completed() const;
};

}  // namespace tavirel::scheduler
