#pragma once

#include <functional>
#include <memory>
#include <string>

#include "logic/scheduler/common/solver_view_models.h"
#include "logic/scheduler/v1/core/schedule_generator.h"
#include "logic/scheduler/v2/core/schedule_generator_v2.h"
#include "models/school.h"

namespace tavirel::scheduler::v2 {

// The two generators that can serve one run of the smart button, over the
// same view-models and school: the batch generator, which the worker drives,
// and the greedy generator, built beside it.
class HybridScheduleGenerator {
public:
    using ProgressCallback = std::function<void(int percent, const std::string& message)>;

    HybridScheduleGenerator(std::shared_ptr<ClassroomViewModel> classroom_vm,
                            std::shared_ptr<ScheduleViewModel> schedule_vm,
                            std::shared_ptr<TeacherViewModel> teacher_vm,
                            std::shared_ptr<DayViewModel> day_vm,
                            std::shared_ptr<SubjectViewModel> subject_vm, const School& school,
                            int batch_size, int max_subject_slots_per_day = 3,
                            bool avoid_subject_repeat_per_day = true,
                            bool enforce_same_teacher_for_subject = true, SolverViewModels view_models = {});

    // A whole run without questions: batch generation, a forced retry of the
    // classes that failed, the merged result. The callback gets the batch
    // generator's reports and at the end 100 with "تکمیل هیبریدی".
    // max_attempts_old is not used.
    GeneratorResult generate_all_hybrid(int max_attempts_old = 1,
                                        const ProgressCallback& progress_callback = {});

    const std::shared_ptr<ClassroomViewModel> classroom_vm;
    const std::shared_ptr<ScheduleViewModel> schedule_vm;
    const std::shared_ptr<TeacherViewModel> teacher_vm;
    const std::shared_ptr<DayViewModel> day_vm;
    const std::shared_ptr<SubjectViewModel> subject_vm;
    const School school;
    const int batch_size;
    bool auto_fill_fail_items = false;
    std::unique_ptr<ScheduleGeneratorV2> new_generator;
    std::unique_ptr<v1::ScheduleGenerator> old_generator;
};

}  // namespace tavirel::scheduler::v2
