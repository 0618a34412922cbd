#pragma once

#include <functional>
#include <memory>
#include <string>

#include "logic/scheduler/common/generation_progress.h"
#include "logic/scheduler/common/mark_as_free_slot_handler.h"
#include "logic/scheduler/v1/handlers/elementary_slot_handler.h"
#include "logic/scheduler/v1/handlers/full_slot_handler.h"
#include "logic/scheduler/v1/handlers/last_resort_slot_handler.h"
#include "models/school.h"

namespace tavirel {
class ClassroomViewModel;
class ScheduleViewModel;
class TeacherViewModel;
class DayViewModel;
class SubjectViewModel;
}  // namespace tavirel

namespace tavirel::scheduler::v1 {

// What the worker runs; the greedy generator is one.
class ScheduleGeneratorInterface {
public:
    using ProgressCallback = std::function<void(int percent, const std::string& message)>;
    virtual ~ScheduleGeneratorInterface() = default;
    virtual void generate_all(int max_attempts = 1, const ProgressCallback& progress_callback = {}) = 0;
};

// One greedy run: whole-week passes of the slot handlers (day by day, period
// by period, class by class), then the free halves of every class, then the
// run's database connections are closed. Progress runs from 10 to 90.
class ScheduleGenerator : public ScheduleGeneratorInterface {
public:
    static constexpr int WEIGHT_FILL = 5;
    static constexpr int WEIGHT_LAST = 1;
    static constexpr int WEIGHT_ELEMENTARY = 5;
    static constexpr int WEIGHT_SPORT = 1;
    static constexpr double WEIGHT_FREE = 0.5;

    ScheduleGenerator(std::shared_ptr<ClassroomViewModel> classroom_vm,
                      std::shared_ptr<ScheduleViewModel> schedule_vm,
                      std::shared_ptr<TeacherViewModel> teacher_vm, std::shared_ptr<DayViewModel> day_vm,
                      std::shared_ptr<SubjectViewModel> subject_vm, const School& school);
    ScheduleGenerator(const ScheduleGenerator&) = delete;
    ScheduleGenerator& operator=(const ScheduleGenerator&) = delete;

    void generate_all(int max_attempts = 1, const ProgressCallback& progress_callback = {}) override;

    // Test seams for the time estimate and the random choice of messages.
    void set_progress_clock(GenerationProgress::Clock clock) { clock_ = std::move(clock); }
    void set_progress_pick(GenerationProgress::Pick pick) { pick_ = std::move(pick); }

    const std::shared_ptr<ClassroomViewModel> classroom_vm;
    const std::shared_ptr<ScheduleViewModel> schedule_vm;
    const std::shared_ptr<TeacherViewModel> teacher_vm;
    const std::shared_ptr<DayViewModel> day_vm;
    const std::shared_ptr<SubjectViewModel> subject_vm;
    const bool can_use_half_assign_strategy;
    const bool is_elementary_school;
    LastResortSlotHandler last_resort_handler;
    FullSlotHandler full_slot_handler;
    ElementarySlotHandler elementary_handler;
    MarkAsFreeSlotHandler mark_as_free_handler;

private:
    GenerationProgress::Clock clock_;
    GenerationProgress::Pick pick_;
};

}  // namespace tavirel::scheduler::v1
