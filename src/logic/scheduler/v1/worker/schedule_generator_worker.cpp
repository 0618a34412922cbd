/*
 * Drives one greedy generation as a chain of steps: analyse teacher demand, get it confirmed,
 * generate, then count the hours left unplaced. A step that fails, is declined or is followed by a
 * cancellation ends run_steps early, so the closing 100 percent is sent only after a full
 * placement. receive_decision stores its answer in the flag that the confirmation step is given.
 */
#include "logic/scheduler/v1/worker/schedule_generator_worker.h"

#include "viewmodels/classroom_view_model.h"
#include "viewmodels/day_view_model.h"
#include "viewmodels/schedule_view_model.h"

namespace tavirel::scheduler::v1 {

ScheduleGeneratorWorker::ScheduleGeneratorWorker(
    std::shared_ptr<ClassroomViewModel> classroom_vm_in, std::shared_ptr<ScheduleViewModel> schedule_vm_in,
    std::shared_ptr<TeacherViewModel> teacher_vm_in, std::shared_ptr<DayViewModel> day_vm_in,
    std::shared_ptr<SubjectViewModel> subject_vm_in, School school_in,
    std::shared_ptr<TeacherDemandAnalyzerInterface> analyzer_in, GeneratorFactory generator_factory_in)
    : classroom_vm(std::move(classroom_vm_in)),
      schedule_vm(std::move(schedule_vm_in)),
      teacher_vm(std::move(teacher_vm_in)),
      day_vm(std::move(day_vm_in)),
      subject_vm(std::move(subject_vm_in)),
      school(std::move(school_in)),
      analyzer(std::move(analyzer_in)),
      generator_factory(std::move(generator_factory_in)) {
    // Uses the members because the parameters were moved from above. Without a supplied analyzer,
    // schedule_vm and day_vm must not be null, as both are dereferenced here.
    if (!analyzer)
        analyzer = std::make_shared<TeacherDemandAnalyzer>(schedule_vm, schedule_vm->classroom_repo,
                                                           day_vm->repo, teacher_vm, schedule_vm->school_vm);
    if (!generator_factory) {
        // Captures this, so a copy of the factory must not be called after the worker is gone.
        generator_factory = [this]() -> std::unique_ptr<ScheduleGeneratorInterface> {
            return std::make_unique<ScheduleGenerator>(classroom_vm, schedule_vm, teacher_vm, day_vm,
                                                       subject_vm, school);
        };
    }
}

void ScheduleGeneratorWorker::receive_decision(bool proceed) {
    store_answer(_should_continue_after_report, proceed);
}

void ScheduleGeneratorWorker::run_steps() {
    if (is_cancelled()) {
        emit progress(0, CANCELLED_BEFORE_START);
        return;
    }
    emit progress(2, QStringLiteral("در حال بررسی نیاز معلم\u200cها..."));

    json::Json result;
    if (!guarded("خطا در تحلیل نیاز معلم\u200cها:",
                 [&] { result = analyzer->analyze_teacher_supply_vs_demand(); }))
        return;
    // Checked before the confirmation, so a cancelled run doesn't go on to ask about its report.
    if (is_cancelled()) {
        emit progress(0, CANCELLED);
        return;
    }

    if (!confirm_teacher_demand(result, _should_continue_after_report)) return;
    // A cancellation may have come in during the confirmation, and generation must not start after
    // it.
    if (is_cancelled()) {
        emit progress(0, CANCELLED);
        return;
    }

    const bool generated = guarded("خطا در تولید برنامه:", [&] {
        // The generator lives only inside this step, so it is destroyed before the leftover hours
        // are counted and nothing of it carries over to another run.
        auto generator = generator_factory();
        generator->generate_all(1, [this](int percent, const std::string& message) {
            emit progress(percent, QString::fromStdString(message));
        });
    });
    if (!generated) return;
    if (is_cancelled()) {
        emit progress(0, CANCELLED);
        return;
    }
    // Hours the greedy placement could not fit make the timetable partial,
    // which the run's end must say.
    int missing = 0;
    // With either view-model null the count is skipped and missing stays 0. The guard is evaluated
    // last, so the return below is taken only when the counting itself failed.
    if (classroom_vm && schedule_vm && !guarded("خطا در بررسی برنامه تولیدشده:", [&] {
            for (const auto& classroom : classroom_vm->get_all_classrooms())
                if (classroom.id)
                    missing += schedule_vm->get_remaining_hours_total_for_classroom(*classroom.id);
        }))
        return;
    // The sum covers the whole school: classes with 2, 0 and 3 hours left report 5, and the
    // completion message is not sent.
    if (missing > 0) {
        report_missing_hours(missing);
        return;
    }
    emit progress(100, QStringLiteral("✅ تولید کامل شد."));
}

}  // namespace tavirel::scheduler::v1
