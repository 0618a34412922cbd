/*
 * Ranks what a class could still be taught at one period. Both public queries go through one pass,
 * which reads the subjects with hours left from the schedule view-model, drops those already
 * stored on that day, asks the teacher selector for candidates, then scores and sorts what
 * remains. Nothing is written back, and each call reads the timetable again through the
 * view-model.
 */
#include "logic/scheduler/v2/services/subject_picker.h"

#include <algorithm>

#include "models/support/number_format.h"
#include "utils/logging/setup_logger.h"
#include "viewmodels/schedule_view_model.h"

namespace tavirel::scheduler::v2 {

namespace {

logging::SafeLoggerWrapper& logger() {
    static logging::SafeLoggerWrapper log = logging::get_scheduler_logger();
    return log;
}

std::string number(int n) { return std::to_string(n); }

}  // namespace

SubjectPicker::SubjectPicker(std::shared_ptr<ScheduleViewModel> schedule_vm_in,
                             std::shared_ptr<SubjectViewModel> subject_vm_in,
                             std::shared_ptr<TeacherSelectorV2> teacher_selector_in)
    : schedule_vm(std::move(schedule_vm_in)),
      subject_vm(std::move(subject_vm_in)),
      teacher_selector(std::move(teacher_selector_in)) {}

// An empty result means that no hours are left or that every remaining subject was filtered out;
// only the first case returns early with its own log line.
std::vector<RankedSubject> SubjectPicker::rank(int classroom_id, int day_id, int slot, bool odd_only) {
    const auto unassigned = schedule_vm->get_unassigned_subjects_with_remaining_hours(classroom_id);
    if (unassigned.empty()) {
        logger().info("📭 هیچ درس تخصیص\u200cنیافته\u200cای برای کلاس " + number(classroom_id) +
                      " باقی نمانده.");
        return {};
    }
    const auto used = _get_used_subjects_in_day(classroom_id, day_id);
    std::vector<RankedSubject> entries;
    for (const auto& item : unassigned) {
        const Subject& subject = item.subject;
        // A subject without an id cannot be matched against the day's cells, so it stays in the
        // running.
        if (subject.id && used.count(*subject.id)) continue;
        // With 3 hours left a subject passes the odd filter, with 4 it is dropped. Testing this
        // before the teacher lookup spares that call.
        if (odd_only && item.remaining_hours % 2 == 0) continue;
        auto teachers = teacher_selector->get_available_teachers(subject, day_id, slot, classroom_id);
        if (teachers.empty()) {
            if (!odd_only)
                logger().info("⛔ درس " + subject.name.value_or("") + " معلم در دسترس ندارد در روز " +
                              number(day_id) + " زنگ " + number(slot) + ".");
            continue;
        }
        // The score counts the teachers, so it must be taken before the next statement moves the
        // list away.
        const double score = _compute_subject_score(item, teachers);
        entries.push_back({subject, score, std::move(teachers)});
    }
    // The stable sort keeps subjects of equal score in the order the view-model gave them.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.score > b.score; });
    const std::string what = odd_only ? " درس با ساعات فرد برای کلاس " : " درس کاندید برای کلاس ";
    logger().info((odd_only ? "🔍 " : "✅ ") + number(static_cast<int>(entries.size())) + what +
                  number(classroom_id) + " در روز " + number(day_id) + " زنگ " + number(slot) + ".");
    return entries;
}

std::vector<RankedSubject> SubjectPicker::get_ranked_subjects(int classroom_id, int day_id, int slot) {
    return rank(classroom_id, day_id, slot, false);
}

std::vector<RankedSubject> SubjectPicker::get_half_subject_candidates(int classroom_id, int day_id,
                                                                      int slot) {
    return rank(classroom_id, day_id, slot, true);
}

double SubjectPicker::_compute_subject_score(const UnassignedSubjectInfo& item,
                                             const std::vector<CandidateEntry>& available_teachers) {
    const Subject& subject = item.subject;
    const int hours = item.remaining_hours;
    const int difficulty = subject.difficulty_level.value_or(0);
    const int teacher_count = static_cast<int>(available_teachers.size());
    // Three teachers, 4 hours left and difficulty 2 give 1.5 + 1.2 + 0.4 = 3.1. More available
    // teachers raise the score, and a missing difficulty counts as 0.
    const double score = teacher_count * 0.5 + hours * 0.3 + difficulty * 0.2;
    logger().info("📊 درس " + subject.name.value_or("") + ": معلمان=" + number(teacher_count) + ", ساعات=" +
                  number(hours) + ", سختی=" + number(difficulty) + ", امتیاز=" + numfmt::real(score));
    return score;
}

std::set<int> SubjectPicker::_get_used_subjects_in_day(int classroom_id, int day_id) {
    std::set<int> used;
    for (const auto& cell : schedule_vm->get_classroom_schedule(classroom_id)) {
        if (cell.day_id != day_id) continue;
        // A cell can hold two subjects, and either one rules its subject out for the day. An id of
        // 0 is treated like an absent one.
        if (cell.subject_id_1 && *cell.subject_id_1 != 0) used.insert(*cell.subject_id_1);
        if (cell.subject_id_2 && *cell.subject_id_2 != 0) used.insert(*cell.subject_id_2);
    }
    return used;
}

}  // namespace tavirel::scheduler::v2
