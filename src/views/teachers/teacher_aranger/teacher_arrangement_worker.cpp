/*
 * Turns teachers, days and classrooms into one CP-SAT solve on this thread and reports through
 * signals. run() wraps solve() and turns exceptions into error_occurred, while a model without a
 * solution comes back through arrangement_completed with success false. The stop flag is read once
 * the model is built, during the search and after it, and when it is seen set no result or error
 * is emitted.
 */
#include "views/teachers/teacher_aranger/teacher_arrangement_worker.h"

#include <exception>

#include "di/helper_providers.h"
#include "di/viewmodel_providers.h"
#include "utils/error_text.h"
#include "utils/logging/safe_logger_wrapper.h"
#include "viewmodels/subject_view_model.h"

namespace tavirel {

namespace arrangement = scheduler::arrangement;

std::string id_list_text(const std::vector<int>& ids) {
    std::string out = "[";
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i > 0) out += ", ";
        out += std::to_string(ids[i]);
    }
    return out + "]";
}

// The inputs are taken by value and moved into const members, so run() reads its own copies
// without a lock.
TeacherArrangementWorker::TeacherArrangementWorker(std::vector<Teacher> teachers_,
                                                   std::map<int, std::string> days_,
                                                   std::vector<Classroom> classrooms_, int hours_per_day_,
                                                   int num_model_cols_)
    : teachers(std::move(teachers_)),
      days(std::move(days_)),
      classrooms(std::move(classrooms_)),
      hours_per_day(hours_per_day_),
      num_model_cols(num_model_cols_) {
    // A queued signal can carry this type between threads only once it is registered.
    qRegisterMetaType<arrangement::DayAssignments>();
}

// An exception leaving run() would end the whole program, so both handlers belong here. After a
// stop the failure is still logged but not emitted.
void TeacherArrangementWorker::run() {
    auto logger = get_scheduler_logger();
    try {
        solve();
    } catch (const std::exception& e) {
        logger->error("خطا در حل مدل: " + std::string(e.what()));
        if (!stop_requested_) emit error_occurred(texts.error + error_text(e));
    } catch (...) {
        logger->error("خطا در حل مدل: unknown error");
        if (!stop_requested_) emit error_occurred(texts.error + QStringLiteral("unknown error"));
    }
}

void TeacherArrangementWorker::solve() {
    auto logger = get_scheduler_logger();
    arrangement::PresenceInput input;
    input.teachers = teachers;
    // Map order makes the day ids ascending.
    for (const auto& [id, name] : days) input.day_ids.push_back(id);
    input.hours_per_day = hours_per_day;
    input.num_model_cols = num_model_cols;

    logger->info("شروع حل در نخ جدا... روزهای ورودی: " + id_list_text(input.day_ids));
    emit progress_updated(60, texts.preparing);

    input.school_subjects = get_subject_viewmodel()->get_subjects_for_school(classrooms);
    arrangement::PresenceModel built(input);
    logger->debug("تعداد ستون\u200cهای مدل: " + std::to_string(built.column_count()) +
                  ", معلم\u200cهای کم\u200cساعت: " + id_list_text(built.low_hour_ids()));
    std::vector<int> subject_ids;
    for (const auto& s : input.school_subjects) subject_ids.push_back(s.id.value_or(0));
    logger->debug("دروس استفاده\u200cشده در مدل: " + id_list_text(subject_ids));
    logger->debug("دروس با ساعت فرد: " + id_list_text(built.odd_hour_subject_ids()));
    logger->debug("معلم\u200cهای ورزش: " + id_list_text(built.sport_teacher_ids()));
    // The flag isn't looked at while subjects are read and the model is built, so a stop from that
    // time takes effect here.
    if (stop_requested_) return;

    emit progress_updated(80, texts.solving);
    cp_model::CpSolver solver;
    solver.parameters.max_time_in_seconds = time_limit_seconds;
    solver.parameters.num_search_workers = search_workers;
    // Closing the dialog must end a search that would otherwise run to its limit.
    solver.parameters.stop_requested = [this] { return stop_requested_.load(); };
    const auto status = solver.Solve(built.model());
    // A stopped search can still return FEASIBLE, so the flag is tested before the status;
    // otherwise a cancelled run would deliver an arrangement.
    if (stop_requested_) return;

    // FEASIBLE is a complete solution not proven best, as when the time limit ends the search
    // first.
    if (status == cp_model::OPTIMAL || status == cp_model::FEASIBLE) {
        const auto result = built.read(solver);
        std::string whole = "{";
        for (std::size_t i = 0; i < result.size(); ++i) {
            logger->debug("روز " + result[i].first + ": تخصیص\u200cها: " + id_list_text(result[i].second));
            whole += (i > 0 ? ", '" : "'") + result[i].first + "': " + id_list_text(result[i].second);
        }
        emit progress_updated(100, texts.ready);
        logger->debug("تخصیص\u200cهای نهایی: " + whole + "}");
        emit arrangement_completed(result, true, QString());
        return;
    }
    // For instance INFEASIBLE, or UNKNOWN when time ran out before a solution was found.
    const std::string name = solver.StatusName(status);
    logger->error("حل ناموفق: وضعیت " + name);
    emit arrangement_completed({}, false, texts.no_solution + QString::fromStdString(name));
}

}  // namespace tavirel
