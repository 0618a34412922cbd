/*
 * Ranks the subjects that still have hours open in a class and hands them back best first, either
 * as one pick or as a list. Each ranking fetches the open subjects afresh from the schedule view
 * model, filters them by its own rule, scores the survivors and sorts them through one shared
 * helper. The score grows with difficulty and remaining hours; the day-aware ranking also weighs
 * which specialist teachers can work that day. The single pick and the half-slot candidates
 * consult the subjects already placed in the class on that day, while the other rankings do not.
 */
#include "logic/scheduler/v1/services/subject_picker.h"

#include <algorithm>
#include <string>

#include "logic/scheduler/common/scheduler_log.h"
#include "logic/scheduler/v1/services/teacher_selector.h"
#include "models/support/id_list.h"
#include "models/support/number_format.h"
#include "viewmodels/schedule_view_model.h"
#include "viewmodels/subject_view_model.h"
#include "viewmodels/teacher_view_model.h"

namespace tavirel::scheduler::v1 {

namespace {

// Both words are searched for as byte substrings of the subject name, so a longer name that
// contains one of them also counts as sport, while a different spelling does not.
constexpr const char* kSport = "ورزش";
constexpr const char* kPhysicalEducation = "تربیت بدنی";

// An open-subject entry with what the day-aware ranking adds to it.
struct RankedEntry {
    UnassignedSubjectInfo info;
    // Only the specialists available on the ranked day; empty when no stored teacher specializes
    // in the subject.
    std::vector<Teacher> specialized_teachers;
    // Added to the score, not subtracted, so a value that should push a subject down has to be
    // negative.
    int specialization_penalty = 0;
};

std::string name_of(const Subject& s) { return s.name.value_or(""); }

// A missing difficulty weighs the same as a stored 0: the subject is then ranked by its hours
// alone.
int difficulty_of(const Subject& s) { return s.difficulty_level.value_or(0); }

// The first two terms of every ranking's score, evaluated left to right.
double base_score(int difficulty, int hours) { return difficulty * 0.6 + hours * 0.4; }

// Untrimmed pieces of main_subject_ids against the subject id in decimal.
bool is_specialist_of(const Teacher& teacher, const Subject& subject) {
    return IdList(teacher.main_subject_ids).has_piece(subject.id.value_or(0));
}

// Highest score first. Scores are worked out once per entry before sorting, so a score function
// that writes to the log does so exactly once per entry, in incoming order.
template <class Entry, class Score>
std::vector<Entry> sorted_by_score(std::vector<Entry> entries, Score score) {
    std::vector<std::pair<double, Entry>> keyed;
    keyed.reserve(entries.size());
    // std::move is only a cast here; the entry is emptied inside emplace_back, after score(e) has
    // already read it.
    for (auto& e : entries) keyed.emplace_back(score(e), std::move(e));
    // Stability matters: entries with equal scores keep the order the view model gave them, so
    // ties resolve the same way for the same input.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<Entry> out;
    out.reserve(keyed.size());
    for (auto& k : keyed) out.push_back(std::move(k.second));
    return out;
}

}  // namespace

SubjectPicker::SubjectPicker(std::shared_ptr<ScheduleViewModel> schedule_vm,
                             std::shared_ptr<SubjectViewModel> subject_vm)
    : schedule_vm(std::move(schedule_vm)), subject_vm(std::move(subject_vm)) {}

std::optional<Subject> SubjectPicker::pick_best_subject(int classroom_id, int slot, int total_slots,
                                                        int day_id) {
    return pick_best_unassigned_subject_by_slot(classroom_id, slot, total_slots, day_id);
}

// The slot and the slot count do not affect the choice. Absent only when the class has no open
// subject; otherwise a subject is returned even if all of them were already used that day.
std::optional<Subject> SubjectPicker::pick_best_unassigned_subject_by_slot(int classroom_id, int, int,
                                                                           int day_id) {
    auto& logger = scheduler_log();
    auto entries = schedule_vm->get_unassigned_subjects_with_remaining_hours(classroom_id);
    if (entries.empty()) {
        logger.info("📭 هیچ درس تخصیص\u200cنیافته\u200cای باقی نمانده.");
        return std::nullopt;
    }
    const auto used = _get_used_subject_data(classroom_id, day_id).first;
    const auto ranked = sorted_by_score(std::move(entries), [&](const UnassignedSubjectInfo& e) {
        const int difficulty = difficulty_of(e.subject);
        // Hours can outweigh difficulty: difficulty 3 with 2 hours gives 1.8 + 0.8 = 2.6, while
        // difficulty 2 with 4 hours gives 1.2 + 1.6 = 2.8 and wins.
        const double score = base_score(difficulty, e.remaining_hours);
        logger.info("📊 " + name_of(e.subject) + ": سختی=" + std::to_string(difficulty) +
                    ", ساعات باقیمانده=" + std::to_string(e.remaining_hours) +
                    ", امتیاز=" + numfmt::real(score));
        return score;
    });
    for (const auto& e : ranked) {
        // A subject without an id is looked up as 0, which the used set never contains, so it
        // counts as unused.
        if (!used.count(e.subject.id.value_or(0))) {
            logger.info("✅ انتخاب درس: " + name_of(e.subject));
            return e.subject;
        }
    }
    logger.info("⚠️ همه دروس استفاده شده\u200cاند. انتخاب fallback: " +
                name_of(ranked.front().subject));
    // front() is valid because the empty case returned earlier and sorting drops nothing.
    return ranked.front().subject;
}

// Only the class matters here. Subjects already placed on the day stay in the list, so a caller
// that wants no repeats has to filter them itself.
std::vector<Subject> SubjectPicker::get_ranked_subjects_by_slot(int classroom_id, int, int, int) {
    auto entries = schedule_vm->get_unassigned_subjects_with_remaining_hours(classroom_id);
    const auto ranked = sorted_by_score(std::move(entries), [](const UnassignedSubjectInfo& e) {
        return base_score(difficulty_of(e.subject), e.remaining_hours);
    });
    std::vector<Subject> out;
    for (const auto& e : ranked) out.push_back(e.subject);
    return out;
}

// Returns the distinct subject ids placed in the class on the day, and their difficulty levels.
// The levels are not deduplicated: a subject found in two cells appears once in the ids but twice
// in the levels.
std::pair<std::set<int>, std::vector<int>> SubjectPicker::_get_used_subject_data(int classroom_id,
                                                                                 int day_id) {
    std::set<int> ids;
    std::vector<int> levels;
    for (const auto& cell : schedule_vm->get_classroom_schedule(classroom_id)) {
        if (cell.day_id != day_id) continue;
        // A cell can hold two subjects, and both count as used; an absent or zero id marks an
        // empty half.
        for (const auto& sid : {cell.subject_id_1, cell.subject_id_2}) {
            if (!sid || *sid == 0) continue;
            ids.insert(*sid);
            const auto subject = subject_vm->get_subject(*sid);
            if (subject && subject->difficulty_level && *subject->difficulty_level != 0)
                levels.push_back(*subject->difficulty_level);
        }
    }
    return {ids, levels};
}

// Unlike the single pick, this has no fallback: subjects already used that day are dropped even if
// that leaves the list empty.
std::vector<Subject> SubjectPicker::get_half_subject_candidates_by_slot(int classroom_id, int slot,
                                                                        int day_id) {
    auto& logger = scheduler_log();
    auto entries = schedule_vm->get_unassigned_subjects_with_remaining_hours(classroom_id);
    if (entries.empty()) {
        logger.info("📭 هیچ درس تخصیص\u200cنیافته\u200cای برای کلاس " + std::to_string(classroom_id) +
                    " باقی نمانده.");
        return {};
    }
    const auto used = _get_used_subject_data(classroom_id, day_id).first;
    std::vector<UnassignedSubjectInfo> collected;
    for (auto& e : entries) {
        if (used.count(e.subject.id.value_or(0))) continue;
        // The parity test uses hours, whereas the ranking below uses remaining_hours. A subject
        // with hours 3 qualifies and one with hours 4 does not, whatever remains of either.
        if (e.hours > 0 && e.hours % 2 != 0) collected.push_back(std::move(e));
    }
    if (collected.empty()) {
        logger.info("📭 هیچ درس با ساعت فرد برای کلاس " + std::to_string(classroom_id) + " در زنگ " +
                    std::to_string(slot) + " پیدا نشد.");
        return {};
    }
    const auto ranked = sorted_by_score(std::move(collected), [](const UnassignedSubjectInfo& e) {
        return base_score(difficulty_of(e.subject), e.remaining_hours);
    });
    std::vector<Subject> out;
    for (const auto& e : ranked) out.push_back(e.subject);
    logger.info("🔍 " + std::to_string(out.size()) + " درس کاندید برای تخصیص نصفی در کلاس " +
                std::to_string(classroom_id) + " (زنگ " + std::to_string(slot) + ")");
    for (const auto& s : out)
        logger.info("   ➖ " + name_of(s) + " (ID: " + std::to_string(s.id.value_or(0)) + ")");
    return out;
}

std::vector<Subject> SubjectPicker::get_ranked_subjects_considering_day_teachers(
    const Classroom& classroom, int day_id, TeacherSelector& teacher_selector) {
    return rank_considering_day_teachers(classroom, day_id, teacher_selector, false);
}

std::vector<Subject> SubjectPicker::get_sport_subject_considering_day_teachers(
    const Classroom& classroom, int day_id, TeacherSelector& teacher_selector) {
    return rank_considering_day_teachers(classroom, day_id, teacher_selector, true);
}

// Subjects fall into three cases: a specialist is available today (kept), specialists exist but
// none is available today (dropped), or nobody specializes (kept with a penalty). An empty result
// therefore does not mean that the class has no open hours.
std::vector<Subject> SubjectPicker::rank_considering_day_teachers(const Classroom& classroom, int day_id,
                                                                  TeacherSelector& teacher_selector,
                                                                  bool sport_only) {
    auto& logger = scheduler_log();
    const int classroom_id = classroom.id.value_or(0);
    const std::string day_text = std::to_string(day_id);
    auto entries = schedule_vm->get_unassigned_subjects_with_remaining_hours(classroom_id);
    if (entries.empty()) {
        logger.info("📭 هیچ درس تخصیص\u200cنیافته\u200cای برای کلاس " + std::to_string(classroom_id) +
                    " باقی نمانده.");
        return {};
    }
    // Narrowed by day and grade, unlike the stored list below, which is used only to learn whether
    // a specialist exists at all.
    const auto available_teachers =
        teacher_selector.get_teachers_available_on_day(day_id, classroom.grade_id);
    logger.info("available teachers in day:", available_teachers.size());
    const auto stored_teachers = teacher_selector.teachers();
    const auto& all_teachers = *stored_teachers;
    logger.info("🧑🚪 تعداد معلم\u200cهای در دسترس در روز " + day_text + ": " +
                std::to_string(available_teachers.size()));

    std::vector<RankedEntry> retained;
    for (auto& info : entries) {
        const Subject& subject = info.subject;
        // A copy, not a reference: info is moved into retained below, and the name is still logged
        // after that.
        const std::string name = name_of(subject);
        if (sport_only && name.find(kSport) == std::string::npos &&
            name.find(kPhysicalEducation) == std::string::npos)
            continue;
        const bool has_specialist =
            std::any_of(all_teachers.begin(), all_teachers.end(),
                        [&](const Teacher& t) { return is_specialist_of(t, subject); });
        if (has_specialist) {
            std::vector<Teacher> today;
            for (const auto& t : available_teachers)
                if (is_specialist_of(t, subject)) today.push_back(t);
            if (!today.empty()) {
                retained.push_back({std::move(info), std::move(today), 0});
            } else {
                logger.info("⛔ درس " + name + " معلم تخصصی دارد ولی در روز " + day_text + " نیست. حذف شد.");
            }
        } else {
            // The -2 cancels as much as five remaining hours add (5 * 0.4), so such a subject
            // usually ranks behind comparable ones with a specialist present.
            retained.push_back({std::move(info), {}, -2});
            logger.info("⚠️ درس " + name + " معلم تخصصی ندارد. نگهداری با امتیاز منفی.");
        }
    }
    if (retained.empty()) {
        logger.info("❌ هیچ درس واجد شرایط برای روز مورد نظر پیدا نشد.");
        return {};
    }

    const auto compute_priority = [&](const RankedEntry& entry) {
        const Subject& subject = entry.info.subject;
        const int difficulty = difficulty_of(subject);
        const int hours = entry.info.remaining_hours;
        // The largest bonus wins; bonuses are not summed. For day 3, a specialist who works only
        // on day 3 gives 2, one with days 3 and 5 gives 1, and both together still give 2. Three
        // or more days give nothing.
        int scarcity_bonus = 0;
        for (const auto& teacher : entry.specialized_teachers) {
            // A teacher without listed days says nothing about scarcity and adds no bonus, yet
            // still keeps the subject in the ranking.
            if (!teacher.available_days || teacher.available_days->empty()) continue;
            const auto days = IdList(teacher.available_days).ids();
            if (days.size() == 1 && days[0] == day_id)
                scarcity_bonus = std::max(scarcity_bonus, 2);
            else if (days.size() == 2 && (days[0] == day_id || days[1] == day_id))
                scarcity_bonus = std::max(scarcity_bonus, 1);
        }
        const int penalty = entry.specialization_penalty;
        // With difficulty 3 and 2 hours, a specialist free only on this day gives 1.8 + 0.8 + 2 =
        // 4.6; without any specialist the same subject gets 2.6 - 2 = 0.6. The score may be
        // negative, which only affects the order.
        const double score = difficulty * 0.6 + hours * 0.4 + scarcity_bonus + penalty;
        logger.info("📊 " + name_of(subject) + ": سختی=" + std::to_string(difficulty) +
                    ", ساعات=" + std::to_string(hours) + ", کمبود=" + std::to_string(scarcity_bonus) +
                    ", پنالتی=" + std::to_string(penalty) + ", امتیاز=" + numfmt::real(score));
        return score;
    };
    const auto sorted = sorted_by_score(std::move(retained), compute_priority);

    std::vector<Subject> result;
    for (const auto& e : sorted) result.push_back(e.info.subject);
    logger.info("✅ " + std::to_string(result.size()) + " درس برای تخصیص در روز " + day_text +
                " پس از اولویتبندی نهایی.");
    return result;
}

}  // namespace tavirel::scheduler::v1
