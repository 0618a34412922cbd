/*
 * Builds each class's week either by turning the last solved week or by solving a constraint model
 * for that class alone. build_for sorts the classes so that similar ones follow each other, tries
 * a rotation first and falls back to ClassModel when the checks refuse it. Accepted weeks collect
 * in valid_patterns, a map shared with the teacher selector, so the checks on a later class see
 * the earlier ones. Teacher hours are charged as soon as a week is accepted, and weeks are saved
 * after each class. Failed classes get a second pass, relaxed and then forced.
 */
#include "logic/scheduler/v3/services/scheduler_service_v3.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "logic/scheduler/common/check_classroom_forbidden_for_teacher.h"
#include "logic/scheduler/common/check_grade_forbidden_for_teacher.h"
#include "logic/scheduler/common/lesson_model.h"
#include "logic/scheduler/common/log_texts.h"
#include "logic/scheduler/common/save_patterns.h"
#include "logic/scheduler/common/system_info.h"
#include "logic/scheduler/solver/cp_model.h"
#include "models/support/id_list.h"
#include "models/support/number_format.h"
#include "models/support/user_error.h"
#include "utils/logging/setup_logger.h"
#include "viewmodels/classroom_view_model.h"
#include "viewmodels/schedule_view_model.h"
#include "viewmodels/school_view_model.h"
#include "viewmodels/teacher_view_model.h"

namespace tavirel::scheduler::v3 {

namespace {

namespace cp = cp_model;

logging::SafeLoggerWrapper& logger() {
    static logging::SafeLoggerWrapper log = logging::get_scheduler_logger();
    return log;
}

using scheduler::lesson_model::num;
using scheduler::lesson_model::wall_seconds;

// Missing ids are spelled None in the log, which keeps them apart from a stored 0.
std::string id_text(const std::optional<int>& id) { return id ? num(*id) : "None"; }

// A subject or teacher of an entry counts when it is there and not 0.
bool given(const std::optional<int>& id) { return id && *id != 0; }

// A half lesson prints its empty half as None: subject 4 with teacher 9 in the first half reads
// (4, 9, None, None).
std::string entry_text(const PeriodSlot& slot) {
    if (!slot) return "None";
    return "(" + id_text(slot->sub_id_1) + ", " + id_text(slot->t_id_1) + ", " + id_text(slot->sub_id_2) +
           ", " + id_text(slot->t_id_2) + ")";
}

std::string day_text(const std::vector<PeriodSlot>& day) {
    std::string out = "[";
    for (std::size_t i = 0; i < day.size(); ++i) out += (i ? ", " : "") + entry_text(day[i]);
    return out + "]";
}

std::string set_text(const std::set<int>& ids) {
    if (ids.empty()) return "set()";
    std::string out = "{";
    bool first = true;
    for (int id : ids) {
        out += (first ? "" : ", ") + num(id);
        first = false;
    }
    return out + "}";
}

// Hours are counted in half periods throughout: a full period is worth 2, so a subject with 3
// hours takes one full period and one half. An absent number counts as 0.
int hours_of(const Subject& s) { return s.hours.value_or(0); }

// Comma-separated presence days; an empty or absent text counts none.
int presence_day_count(const Teacher& t) {
    return static_cast<int>(IdList(t.available_days).pieces().size());
}

}  // namespace

// --- set-up and candidates ---------------------------------------------------

SchedulerServiceV3::SchedulerServiceV3(std::shared_ptr<TeacherViewModel> teacher_vm_in,
                                       std::shared_ptr<ScheduleViewModel> schedule_vm_in,
                                       std::shared_ptr<SubjectViewModel> subject_vm_in, int num_slots_in,
                                       std::optional<SchedulerOptions> options_in,
                                       ProgressCallback progress_in, scheduler::SolverViewModels view_models)
    : teacher_vm(std::move(teacher_vm_in)),
      schedule_vm(std::move(schedule_vm_in)),
      subject_vm(std::move(subject_vm_in)),
      num_slots(num_slots_in),
      options(options_in.value_or(SchedulerOptions{})),
      progress_callback(std::move(progress_in)) {
    // The view models passed on their own replace those in the bundle before the selector is built
    // from it.
    view_models.teacher_vm = teacher_vm;
    view_models.schedule_vm = schedule_vm;
    const scheduler::SolverViewModels vms = view_models.completed();
    classroom_vm = vms.classroom_vm;
    school_vm = vms.school_vm;
    teacher_selector = std::make_shared<TeacherSelectorV2>(vms);
    valid_patterns = std::make_shared<Patterns>();
    const auto school = school_vm->get_single_school();
    if (!school) throw UserError<>(no_school_defined);
    // The order of day_ids is the order in which the other methods walk the week, and a rotation
    // carries its shift along it.
    for (const auto& [day_id, name] : school_vm->get_school_work_days(*school)) day_ids.push_back(day_id);
    // A day of n lessons has n - 1 turns that differ from the base: 6 periods allow 5 rotations. A
    // school without a period count gives -1, and then each class is solved on its own.
    max_rotations = school->total_slots_per_day.value_or(0) - 1;
    logger().info(
        "برنامه\u200cریز الگویاب مقداردهی اولیه شد. روزهای کاری: %s، نیم\u200cخانه\u200cها در هر روز: %d",
        ids_text(day_ids), num_slots);
}

void SchedulerServiceV3::_report_progress(double progress, const std::string& message) {
    if (progress_callback) progress_callback(progress, message);
}

CandidateLists SchedulerServiceV3::_build_global_available_teachers_cache(
    const std::vector<Classroom>& classrooms, bool force_assign) {
    // Best first: score, then presence days, then official hours (a teacher
    // without official hours counts as having none).
    auto better = [](const CandidateEntry& a, const CandidateEntry& b) {
        // Compared left to right: on an equal score a teacher with 4 presence days comes before
        // one with 3, whatever their hours. Equal keys make neither better, as a sort order
        // requires.
        const auto key = [](const CandidateEntry& e) {
            return std::make_tuple(e.score, presence_day_count(e.teacher),
                                   e.teacher.available_hours.value_or(0) / 100.0);
        };
        return key(a) > key(b);
    };
    return scheduler::lesson_model::candidate_lists(
        *teacher_selector, *schedule_vm, classrooms, day_ids, num_slots, force_assign, better, 5,
        [](int c_id, int sub_id, int d, int row, const std::string& error) {
            logger().exception("خطا در دریافت معلمان برای کلاس=" + num(c_id) + "، درس=" + num(sub_id) +
                               "، روز=" + num(d) + "، ردیف=" + num(row) + ": " + error);
        },
        [this](double progress, const Classroom& classroom, long long processed_items,
               long long total_items) {
            _report_progress(progress, "در حال آماده سازی " + classroom.name.value_or("") + ": " +
                                           num(processed_items) + "/" + num(total_items));
        });
}

// --- rotation and its checks -------------------------------------------------

Pattern SchedulerServiceV3::_rotate_pattern(const Pattern& base_pattern, int rotation) {
    _report_progress(71, "استفاده از الگوی پیدا شده برای کلاس بعدی...");
    Pattern rotated;
    // The shift runs on from day to day in reduced form: rotation 4 turns a day of 3 lessons by 1,
    // and the next day starts from 1.
    int shift = rotation;
    for (int d : day_ids) {
        // at needs an entry for each working day, which weeks built by read_solution and by this
        // method have.
        const std::vector<PeriodSlot>& day = base_pattern.at(d);
        std::vector<PeriodSlot> lessons;
        for (const auto& entry : day)
            if (entry) lessons.push_back(entry);
        const int n = static_cast<int>(lessons.size());
        // Gaps are taken out before the turn and only counted, so they end up behind the lessons:
        // with 6 periods, A B C D and two gaps turned by 1 become B C D A and two gaps.
        int e = static_cast<int>(day.size()) - n;
        logger().info("روز " + num(d) + ": زنگ\u200cهای پر=" + num(n) + "، زنگ\u200cهای  خالی=" + num(e));
        std::vector<PeriodSlot> turned;
        if (n > 0) {
            // The second modulo brings a negative shift back into 0 to n - 1: -1 with 3 lessons
            // gives 2.
            shift = ((shift % n) + n) % n;
            turned.insert(turned.end(), lessons.begin() + shift, lessons.end());
            turned.insert(turned.end(), lessons.begin(), lessons.begin() + shift);
        } else {
            shift = 0;
        }
        std::vector<PeriodSlot> built;
        std::size_t k = 0;
        for (int s = 0; s < num_slots; ++s) {
            // For a base day of num_slots entries at most one gap is left here; a longer day can
            // owe more, and the resize below cuts the surplus.
            if (s == num_slots - 1 && e > 0) {
                built.insert(built.end(), static_cast<std::size_t>(e), std::nullopt);
                e = 0;
            } else if (k < turned.size()) {
                built.push_back(turned[k++]);
            } else if (e > 0) {
                built.emplace_back();
                --e;
            } else {
                // Only a base day shorter than num_slots gets here: its lessons and gaps are both
                // used up.
                built.emplace_back();
                logger().warning("روز " + num(d) + "، زنگ " + num(s + 1) + ":  زنگ خالی غیرمنتظره اضافه شد");
            }
        }
        logger().info("روز " + num(d) + " بعد از چرخش: " + day_text(built));
        built.resize(static_cast<std::size_t>(std::max(0, num_slots)));
        rotated[d] = std::move(built);
    }
    return rotated;
}

// Runs the checks in order and refuses at the first that fails, after which build_for solves the
// class separately. teacher_hours holds the hours each teacher has left per group. Neither the
// week nor those hours are changed here; charging follows once the week is accepted.
bool SchedulerServiceV3::_validate_rotated_pattern(int classroom_id, const Pattern& pattern,
                                                   const HoursCache& teacher_hours,
                                                   const std::vector<Subject>& subjects) {
    const std::string c = num(classroom_id);
    std::set<int> class_subjects;
    for (const auto& s : subjects) class_subjects.insert(s.id.value_or(0));
    std::set<int> pattern_subjects;
    std::map<int, int> pattern_hours;
    // Halves the week takes from each teacher group.
    std::map<std::pair<int, std::string>, int> group_need;

    // 1. Subjects, hours and groups of the week.
    for (int d : day_ids) {
        for (const auto& entry : pattern.at(d)) {
            if (!entry) continue;
            const std::pair<std::optional<int>, std::optional<int>> halves[2] = {
                {entry->sub_id_1, entry->t_id_1}, {entry->sub_id_2, entry->t_id_2}};
            for (const auto& [s, t] : halves) {
                // An empty half takes no hours and no teacher.
                if (!given(s)) continue;
                pattern_subjects.insert(*s);
                const auto group = teacher_selector->_find_group_for_subject(t, s);
                if (!group) {
                    logger().error("No group found for teacher " + id_text(t) + ", subject " + num(*s));
                    return false;
                }
                // One unit per half: a full period names its subject in both halves and so adds 2
                // to the subject and 2 to the teacher's group.
                ++pattern_hours[*s];
                ++group_need[{*t, *group}];
            }
        }
    }

    // 2. Similarity of the subject sets; two empty sets are alike.
    std::size_t common = 0;
    for (int s : pattern_subjects) common += class_subjects.count(s);
    // Dividing by the larger set makes a surplus on either side count: class {1, 2, 3, 4} against
    // week {1, 2, 3, 5} shares 3 of 4, a similarity of 0.75.
    const std::size_t larger = std::max(class_subjects.size(), pattern_subjects.size());
    const double similarity = larger == 0 ? 1.0 : static_cast<double>(common) / static_cast<double>(larger);
    if (similarity < options.pattern_similarity_threshold) {
        logger().warning("الگوی چرخیده برای کلاس " + c +
                         " شباهت ندارد: میزان شباهت=" + numfmt::fixed(similarity, 2) +
                         "، الگو=" + set_text(pattern_subjects) + "، کلاس=" + set_text(class_subjects));
        return false;
    }

    // 3. Every subject with exactly its hours, and nothing the class does not take.
    for (const auto& subject : subjects) {
        const int id = subject.id.value_or(0);
        auto it = pattern_hours.find(id);
        // A subject missing from the week counts 0 units, which passes only when it has no hours.
        const int units = it == pattern_hours.end() ? 0 : it->second;
        if (units != hours_of(subject)) {
            logger().warning("ساعات درس " + subject.name.value_or("") + " (شناسه: " + num(id) +
                             ") در الگو (" + num(units) + ") با کلاس (" + num(hours_of(subject)) +
                             ") مطابقت ندارد");
            return false;
        }
    }
    // The loop above walks the class's own subjects and would not notice an extra one in the week.
    for (int s : pattern_subjects) {
        if (!class_subjects.count(s)) {
            logger().warning("درس " + num(s) + " در الگوی چرخیده هست ولی کلاس " + c + " آن را ندارد");
            return false;
        }
    }

    // 4. Teacher groups over the whole week.
    for (const auto& [key, need] : group_need) {
        // A teacher or group missing from the cache has nothing left, and need is at least 1, so
        // the week is refused.
        int remaining = 0;
        if (auto t = teacher_hours.find(key.first); t != teacher_hours.end())
            if (auto g = t->second.find(key.second); g != t->second.end()) remaining = g->second;
        if (remaining < need) {
            logger().warning("معلم " + num(key.first) + " ساعت کافی برای گروه " + key.second + " در کلاس " +
                             c + " ندارد: باقیمانده=" + num(remaining) + "، موردنیاز=" + num(need));
            return false;
        }
    }

    // 5. Each teacher in each period: no other class at the same time, and
    // allowed in this class, on this day and in this period.
    // Nothing is written while the copy is looked at.
    TeacherSelectorV2::StorageSnapshot snapshot(*teacher_selector);
    const auto classroom = classroom_vm->get_classroom(classroom_id);
    // One verdict per teacher, since the same one can fill many periods of the week.
    std::map<int, bool> allowed_here;
    auto barred = [&](int teacher_id) {
        auto it = allowed_here.find(teacher_id);
        if (it == allowed_here.end()) {
            const scheduler::TeacherMeta* m = teacher_selector->meta(teacher_id);
            const bool allowed = m && !scheduler::is_grade_forbidden_for_teacher(classroom, m->teacher) &&
                                 !scheduler::is_classroom_forbidden_for_teacher(classroom, m->teacher);
            it = allowed_here.emplace(teacher_id, allowed).first;
        }
        return !it->second;
    };
    for (int d : day_ids) {
        const auto& day = pattern.at(d);
        for (int s = 0; s < static_cast<int>(day.size()); ++s) {
            const auto& entry = day[static_cast<std::size_t>(s)];
            if (!entry) continue;
            const std::optional<int> t1 = entry->t_id_1;
            const std::optional<int> t2 = entry->t_id_2;
            for (const auto& [other_id, other] : *valid_patterns) {
                // An earlier week of this very class must not count as a clash with itself.
                if (other_id == classroom_id) continue;
                auto other_day = other.find(d);
                if (other_day == other.end() || s >= static_cast<int>(other_day->second.size())) continue;
                const auto& o = other_day->second[static_cast<std::size_t>(s)];
                if (!o) continue;
                // Two empty optionals compare equal, so without given two periods lacking a
                // teacher would clash. Halves are compared crosswise: a teacher in the first half
                // here and the second half there still blocks the period.
                const bool clash = (given(t1) && (t1 == o->t_id_1 || t1 == o->t_id_2)) ||
                                   (given(t2) && (t2 == o->t_id_1 || t2 == o->t_id_2));
                if (clash) {
                    logger().warning("تداخل معلم در کلاس " + c + " و " + num(other_id) + " در روز " + num(d) +
                                     " زنگ " + num(s + 1));
                    return false;
                }
            }
            for (const auto& t : {t1, t2}) {
                if (!given(t)) continue;
                if (barred(*t)) {
                    logger().warning("معلم " + num(*t) + " برای کلاس " + c + " مجاز نیست");
                    return false;
                }
                // barred has already refused a teacher without a profile, so meta is not null
                // here. The selector counts periods from 1, the pattern from 0.
                if (!teacher_selector->is_teacher_available(teacher_selector->meta(*t)->teacher, d, s + 1)) {
                    logger().warning("معلم " + num(*t) + " در روز " + num(d) + " زنگ " + num(s + 1) +
                                     " برای کلاس " + c + " در دسترس نیست");
                    return false;
                }
            }
        }
    }
    return true;
}

// Charges a rotated week, which has not been through read_solution, as a solved one is charged
// there: 1 per half, so a full period comes to 2 through two calls.
void SchedulerServiceV3::_update_teacher_hours_for_pattern(int /*classroom_id*/, const Pattern& pattern) {
    for (int d : day_ids) {
        for (const auto& entry : pattern.at(d)) {
            if (!entry) continue;
            if (given(entry->t_id_1) && given(entry->sub_id_1))
                teacher_selector->update_teacher_hours(*entry->t_id_1, 1, *entry->sub_id_1);
            if (given(entry->t_id_2) && given(entry->sub_id_2))
                teacher_selector->update_teacher_hours(*entry->t_id_2, 1, *entry->sub_id_2);
        }
    }
}

// --- class by class ----------------------------------------------------------

GeneratorResult SchedulerServiceV3::build_for(const std::vector<Classroom>& classrooms, bool force_assign) {
    // Returns before the maps are emptied, so the weeks of the previous run stay in the service.
    if (classrooms.empty()) {
        _report_progress(0.0, "کلاسی برای برنامه\u200cریزی نیست.");
        return {};
    }
    const int total_classes = static_cast<int>(classrooms.size());
    std::vector<FailedClass> failed_classes;
    patterns = Patterns{};
    // Emptied in place: the teacher model may be reading this very map.
    *valid_patterns = Patterns{};
    // With no weeks noted, the first save of a run treats none of its weeks as unchanged.
    saved_weeks.clear();
    std::optional<Pattern> base_pattern;
    int rotation_count = 0;
    solve_stats.clear();
    rotations_accepted = 0;

    auto entry_of = [](const Classroom& c) {
        const int id = c.id.value_or(0);
        return FailedClass{id, c.name ? *c.name : "Class_" + num(id)};
    };
    auto accept_solved = [&] {
        for (const auto& [id, pattern] : patterns) valid_patterns->insert_or_assign(id, pattern);
    };

    struct Ordered {
        Classroom classroom;
        // Grade, number of subjects, hours. Classes alike in all three stand next to each other,
        // and a rotated week is accepted only when the subjects and their hours match.
        std::tuple<int, std::size_t, int> key;
    };
    std::vector<Ordered> ordered;
    for (const auto& c : classrooms) {
        const auto subjects = schedule_vm->get_classroom_subjects_by_id(c.id.value_or(0));
        int hours = 0;
        for (const auto& s : subjects) hours += hours_of(s);
        ordered.push_back({c, {c.grade_id.value_or(0), subjects.size(), hours}});
    }
    // Stable, so classes with equal keys keep the caller's order.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Ordered& a, const Ordered& b) { return a.key < b.key; });

    for (int i = 0; i < total_classes; ++i) {
        const Classroom& classroom = ordered[static_cast<std::size_t>(i)].classroom;
        const int id = classroom.id.value_or(0);
        logger().info("در حال پردازش کلاس %d/%d (شناسه: %s، پایه: %d)", i + 1, total_classes, id,
                      classroom.grade_id.value_or(0));
        // With max_rotations 5, one solved week can serve five more classes before the next is
        // solved afresh. The count grows only on an accepted rotation; if a refused class cannot
        // be solved either, the next class tries the same turn of the same base.
        if (base_pattern && rotation_count < max_rotations) {
            Pattern rotated_pattern = _rotate_pattern(*base_pattern, rotation_count + 1);
            const HoursCache teacher_hours = teacher_selector->teacher_hours_cache;
            const auto subjects = schedule_vm->get_classroom_subjects_by_id(id);
            if (_validate_rotated_pattern(id, rotated_pattern, teacher_hours, subjects)) {
                logger().info("استفاده از الگوی چرخیده برای کلاس %s", id);
                patterns.insert_or_assign(id, rotated_pattern);
                // Later clash checks read valid_patterns, so the week has to be there before the
                // next class starts.
                valid_patterns->insert_or_assign(id, rotated_pattern);
                _update_teacher_hours_for_pattern(id, rotated_pattern);
                ++rotation_count;
                ++rotations_accepted;
            } else {
                logger().info("الگوی چرخیده برای کلاس %s نامعتبر است، جداگانه حل می\u200cشود.", id);
                if (_solve_all_classes({classroom}, force_assign)) {
                    accept_solved();
                    rotation_count = 0;
                    // After a solve patterns holds just the class solved, because read_solution
                    // starts it afresh, so the entry is there to become the new base.
                    base_pattern = *patterns.find(id);
                } else {
                    failed_classes.push_back(entry_of(classroom));
                }
            }
        } else if (_solve_all_classes({classroom}, force_assign)) {
            accept_solved();
            base_pattern = *patterns.find(id);
            rotation_count = 0;
            _report_progress(80, "یک الگوی جدید برای برنامه تولید شد...");
        } else {
            failed_classes.push_back(entry_of(classroom));
        }
        // Runs after each class, failed ones included, so weeks already accepted are handed over
        // for saving before the next class is tried.
        _save_patterns_to_db();
        teacher_selector->update_teacher_hours_cache(false);
        _report_progress(static_cast<double>(i + 1) / total_classes,
                         "در حال پردازش کلاس " + num(i + 1) + "/" + num(total_classes));
    }

    if (!failed_classes.empty()) {
        logger().info("در حال پردازش %d کلاس ناموفق...", static_cast<int>(failed_classes.size()));
        std::vector<FailedClass> remaining_failed;
        for (const auto& entry : failed_classes) {
            const auto classroom = classroom_vm->get_classroom(entry.id);
            // The second call runs only when the first fails: relaxed swaps in the other daily
            // cap, forced drops the cap and the same-teacher rule. A class that is not found stays
            // in the failed list.
            const bool placed = classroom && (_solve_all_classes({*classroom}, false, true) ||
                                              _solve_all_classes({*classroom}, true, false));
            if (placed) {
                accept_solved();
                _save_patterns_to_db();
            } else {
                remaining_failed.push_back(entry);
            }
            _report_progress(1.0, "در حال پردازش کلاس " + entry.name);
        }
        failed_classes = std::move(remaining_failed);
    }

    // Ten classes with one failure give 90.0; total_classes is at least 1 after the early return.
    const double success_rate =
        static_cast<double>(total_classes - static_cast<int>(failed_classes.size())) * 100.0 / total_classes;
    logger().info("زمانبندی تکمیل شد؛ نرخ موفقیت: %.1f%%", success_rate);
    return {*valid_patterns, failed_classes};
}

void SchedulerServiceV3::_save_patterns_to_db() {
    // A week counts as unchanged only if both the week and the stored cells equal those noted
    // after the last save. A cell changed in between therefore makes the class count as changed.
    auto unchanged = [this](int id, const Pattern& pattern) {
        auto it = saved_weeks.find(id);
        return it != saved_weeks.end() && it->second.pattern == pattern &&
               it->second.cells == schedule_vm->get_classroom_schedule(id);
    };
    scheduler::save_patterns_to_db(
        *valid_patterns, day_ids, num_slots, schedule_vm, *classroom_vm, {" کلاس ", " ذخیره شد."},
        [this](double p, const std::string& m) { _report_progress(p, m); }, unchanged);
    // Noted after the save and read back through the view model, so the next comparison sets
    // stored cells against stored cells.
    for (const auto& [id, pattern] : *valid_patterns)
        saved_weeks.insert_or_assign(id, SavedWeek{pattern, schedule_vm->get_classroom_schedule(id)});
}

// --- the model of one call ---------------------------------------------------

namespace {

using namespace scheduler::lesson_model;

// The state of one _solve_all_classes call, stage by stage.
class ClassModel : public LessonModel<SchedulerServiceV3> {
public:
    ClassModel(SchedulerServiceV3& service, const std::vector<Classroom>& classrooms, bool force_assign,
               bool relaxed)
        : LessonModel(service, classrooms, force_assign), relaxed_(relaxed) {}

    bool solve();

private:
    bool prepare();
    void add_variables();
    bool add_weekly_hours();
    void add_group_budgets();
    void add_day_caps();
    void add_same_teacher();
    void add_objective();
    bool run_solver();
    void read_solution();

    // Selects which of the two daily caps prepare takes from the options.
    const bool relaxed_;

    bool avoid_subject_repeat_per_day_ = true;
    bool enforce_same_teacher_for_subject_ = true;
    int max_slots_per_day_ = 3;
    double start_total_ = 0;
    // A member because the search order is built from it after add_objective has returned.
    cp::LinearExpr objective_;
    cp::CpSolver solver_;
};

// The stages depend on this order: constraints need the variables, and add_search_order takes the
// objective built just before it. A false from prepare, the weekly hours or the solver ends the
// call before read_solution, so valid_patterns gains no week from a failed attempt.
bool ClassModel::solve() {
    // Nothing is written to storage while the model is built and solved.
    TeacherSelectorV2::StorageSnapshot snapshot(*sv_.teacher_selector);
    if (!prepare()) return false;
    add_variables();
    add_occupancy(false);
    if (!add_weekly_hours()) return false;
    add_teacher_clashes();
    add_group_budgets();
    add_day_caps();
    add_same_teacher();
    add_objective();
    add_search_order(objective_);
    if (!run_solver()) return false;
    read_solution();
    return true;
}

bool ClassModel::prepare() {
    // Relaxed mode keeps the per-day cap, at its relaxed height.
    avoid_subject_repeat_per_day_ = !force_assign_;
    // Forced mode gives up both rules, so a subject may pile up on one day and be shared between
    // teachers.
    enforce_same_teacher_for_subject_ = !force_assign_;
    max_slots_per_day_ =
        relaxed_ ? sv_.options.max_subject_slots_per_day_relaxed : sv_.options.max_subject_slots_per_day;

    const int n = static_cast<int>(classrooms_.size());
    logger().info(
        "شروع برنامه\u200cریز برای کلاس\u200cها (تعداد: %d، تخصیص اجباری=%s، حالت انعطاف\u200cپذیر=%s)", n,
        force_assign_, relaxed_);
    sv_._report_progress(5, "شروع برنامه\u200cریز برای " + num(n) + " کلاس");
    start_total_ = wall_seconds();

    const double memory = scheduler::system_probe().memory_percent();
    // Gives up before the model takes more memory. A class refused here in build_for's main loop
    // comes up again in its second pass.
    if (memory > sv_.options.max_memory_percent) {
        logger().warning("محدودیت حافظه رد شد: استفاده فعلی %s%% > آستانه %s%%", numfmt::real(memory),
                         sv_.options.max_memory_percent);
        sv_._report_progress(0, "به دلیل محدودیت حافظه متوقف شد");
        return false;
    }

    load_classes();

    long long total_needed_hours = 0;
    for (int c : classroom_ids_)
        for (const auto& s : subjects_per_class_.at(c)) total_needed_hours += hours_of(s);
    const long long total_slots = period_count();
    // Each period has two halves, so 30 periods hold 60 hours: a need of 61 is refused without a
    // solve, while exactly 60 goes on.
    if (total_needed_hours > total_slots * 2) {
        logger().warning("کل ساعات موردنیاز از ظرفیت بیشتر است: موردنیاز=%d، ظرفیت=%d", total_needed_hours,
                         total_slots * 2);
        return false;
    }

    // Held between 1 and 300 seconds: an option of 0 becomes 1 and 600 becomes 300.
    solver_.parameters.max_time_in_seconds = std::max(1, std::min(sv_.options.max_solver_time, 300));
    solver_.parameters.num_search_workers = sv_.options.num_search_workers;
    solver_.parameters.log_search_progress = sv_.options.enable_verbose_logging;
    return true;
}

void ClassModel::add_variables() {
    LessonModel::add_variables();
    logger().info("متغیرها: کامل=%d، تکی=%d، نیمتک=%d، اشغالشده=%d", assign_full_.size(),
                  assign_single_.size(), assign_half_.size(), slot_occupied_.size());
}

bool ClassModel::add_weekly_hours() {
    return add_subject_hours([](int c, const Subject& subject) {
        const int hours = hours_of(subject);
        // A subject of 0 hours asks for no teacher, so it must not fail the class.
        if (hours <= 0) return true;
        // Without a single teacher the class would be solved without this
        // subject.
        logger().warning("درس " + subject.name.value_or("") + " (شناسه: " + num(subject.id.value_or(0)) +
                         ") در کلاس " + num(c) + " هیچ معلم در دسترسی ندارد و " + num(hours) +
                         " ساعت آن پر نمی\u200cشود؛ کلاس برنامه\u200cریزی نشد.");
        return false;
    });
}

void ClassModel::add_group_budgets() {
    LessonModel::add_group_budgets([](int t, const std::string& g, int max_hours) {
        logger().debug("محدودیت برای معلم " + num(t) + "، گروه " + g +
                       " اضافه شد: حداکثر_ساعت=" + num(max_hours));
    });
}

void ClassModel::add_day_caps() {
    // In forced mode no cap is added at all, and the height set in prepare goes unused.
    if (!avoid_subject_repeat_per_day_) return;
    logger().info("محدودیت تکرار درس در یک روز فعال شد با حداکثر %d تک\u200cزنگ در روز", max_slots_per_day_);
    LessonModel::add_day_caps(max_slots_per_day_);
}

void ClassModel::add_same_teacher() {
    if (!enforce_same_teacher_for_subject_) return;
    LessonModel::add_same_teacher(false, [](int c, int sub) {
        logger().warning("معلم مجازی برای درس " + num(sub) + " در کلاس " + num(c) + " پیدا نشد.");
    });
    logger().info("محدودیت معلم یکسان برای درس اعمال شد.");
}

void ClassModel::add_objective() {
    std::vector<cp::LinearExpr> slot_priority_terms;
    std::vector<cp::LinearExpr> objective_terms;
    const int n = sv_.num_slots;
    for (int c : classroom_ids_)
        for (int d : sv_.day_ids)
            for (int s = 0; s < n; ++s) {
                // Six periods weigh 5, 10, 10, 10, 10, 0: the middle pays most and the last
                // nothing, which draws gaps towards the end of the day. With a single period the
                // first test wins and it weighs 5.
                const int weight = s == 0 ? 5 : s < n - 1 ? 10 : 0;
                if (weight)
                    slot_priority_terms.push_back(weight * cp::LinearExpr(slot_occupied_.at({c, d, s})));
            }
    // A split period earns one term, weighted by its halves in a main
    // subject.
    add_main_subject_terms(objective_terms, 20, 5, [&](const Var<SingleKey>& v, auto& terms) {
        const auto& k = v.key;
        // Two halves that count as main give 20, one gives 10, and with none the period adds no
        // term.
        const int weight = (teaches_main(teacher_of(k.c, k.sub1, k.d, k.s, k.t1), k.sub1) ? 10 : 0) +
                           (teaches_main(teacher_of(k.c, k.sub2, k.d, k.s, k.t2), k.sub2) ? 10 : 0);
        if (weight) terms.push_back(weight * cp::LinearExpr(v.var));
    });
    objective_ = cp::sum(objective_terms) + cp::sum(slot_priority_terms);
    // Without any term there is nothing to maximise, and the solver only looks for a week that
    // keeps the rules.
    if (!objective_terms.empty() || !slot_priority_terms.empty()) model_.Maximize(objective_);
}

bool ClassModel::run_solver() {
    logger().info("شروع حل...");
    // An optional hook that sees the complete model, with constraints, objective and search order
    // in place.
    if (sv_.before_solve) sv_.before_solve(model_);
    const double t0 = wall_seconds();
    const auto status = solver_.Solve(model_);
    const double t1 = wall_seconds();
    const std::string status_name = solver_.StatusName(status);
    // Recorded before the status is looked at, so failed solves are listed as well; attempts that
    // end before the solver leave no entry.
    SolveStats& stats = sv_.solve_stats.emplace_back();
    // build_for passes one class at a time, so the first id names the whole solve.
    stats.classroom_id = classroom_ids_.empty() ? 0 : classroom_ids_.front();
    stats.relaxed = relaxed_;
    stats.forced = force_assign_;
    stats.status = status_name;
    stats.backend = solver_.BackendName();
    stats.time_limit = solver_.parameters.max_time_in_seconds;
    stats.first_solution_seconds = solver_.TimeToFirstSolution();
    stats.best_solution_seconds = solver_.TimeToBestSolution();
    stats.solve_seconds = solver_.WallTime();
    if (status == cp::OPTIMAL || status == cp::FEASIBLE) stats.objective = solver_.ObjectiveValue();
    logger().info("برنامه\u200cریزی تمام شد: وضعیت=%s، زمان حل=%.2fs", "--", t1 - t0);
    // FEASIBLE is a full solution not proven to be the best, for instance because time ran out; it
    // is accepted just like OPTIMAL.
    if (status == cp::OPTIMAL || status == cp::FEASIBLE) return true;
    logger().warning("حل ناموفق بود. وضعیت: %s", status_name);
    if (status == cp::INFEASIBLE) logger().error("محدودیت\u200cهای غیرقابل اجرا: " + model_.Validate());
    return false;
}

void ClassModel::read_solution() {
    // Started afresh, so after the call patterns holds just the classes of this solve, which
    // build_for relies on when it copies them.
    sv_.patterns = empty_weeks();
    auto chosen = [&](const cp::BoolVar& v) { return solver_.Value(v) == 1; };
    for (int c : classroom_ids_) {
        std::map<int, Subject> subjects;
        for (const auto& s : subjects_per_class_.at(c)) subjects[s.id.value_or(0)] = s;
        Pattern& pattern = *sv_.patterns.find(c);
        for (int d : sv_.day_ids) {
            for (int s = 0; s < sv_.num_slots; ++s) {
                const Cds at{c, d, s};
                const std::string where = " در کلاس " + num(c) + " روز " + num(d);
                PeriodSlot& entry = pattern[d][static_cast<std::size_t>(s)];
                // Full lesson, split period and single halves are tried in this order, and the
                // first that is chosen settles the period.
                if (const auto* v = first_chosen(full_at_, assign_full_, at, chosen)) {
                    const auto& k = v->key;
                    // A full lesson fills both halves with the same subject and teacher and is
                    // charged 2 hours in one call.
                    entry = PeriodEntry{k.sub, k.t, k.sub, k.t};
                    logger().info("تخصیص کامل: " + subject_name(subjects, k.sub) + " to " +
                                  teacher_name(k.t) + where + " زنگ " + num(s + 1));
                    sv_.teacher_selector->update_teacher_hours(k.t, 2, k.sub);
                    continue;
                }
                if (const auto* v = first_chosen(single_at_, assign_single_, at, chosen)) {
                    const auto& k = v->key;
                    entry = PeriodEntry{k.sub1, k.t1, k.sub2, k.t2};
                    logger().info("تخصیص کامل: " + subject_name(subjects, k.sub1) + "/" +
                                  subject_name(subjects, k.sub2) + " به " + teacher_name(k.t1) + "/" +
                                  teacher_name(k.t2) + where + " زنگ " + num(s + 1));
                    sv_.teacher_selector->update_teacher_hours(k.t1, 1, k.sub1);
                    sv_.teacher_selector->update_teacher_hours(k.t2, 1, k.sub2);
                    continue;
                }
                // A half lesson in each half (two subjects) is kept whole:
                // both halves are written and both charged.
                const Var<HalfKey>* halves[2];
                chosen_halves(at, chosen, halves);
                if (halves[0] == nullptr && halves[1] == nullptr) {
                    logger().info("زنگ\u200cهای خالی: کلاس " + num(c) + " روز " + num(d) + " زنگ " +
                                  num(s + 1));
                    continue;
                }
                // Either half may stay empty: one chosen half fills its own two fields, leaves the
                // others unset and costs 1 hour.
                PeriodEntry e;
                for (const auto* v : halves) {
                    if (v == nullptr) continue;
                    const auto& k = v->key;
                    (k.first ? e.sub_id_1 : e.sub_id_2) = k.sub;
                    (k.first ? e.t_id_1 : e.t_id_2) = k.t;
                    logger().info("تخصیص تک زنگ: " + subject_name(subjects, k.sub) + " به " +
                                  teacher_name(k.t) + where + " slot " + num(s + 1) + " (half " +
                                  (k.first ? "first" : "second") + ")");
                    sv_.teacher_selector->update_teacher_hours(k.t, 1, k.sub);
                }
                entry = e;
            }
        }
    }
    // Merged, not replaced: weeks of classes placed earlier stay, and an older week of the same
    // class is overwritten.
    for (const auto& [c, pattern] : sv_.patterns) sv_.valid_patterns->insert_or_assign(c, pattern);
    // The selector gets the map itself rather than a copy, so weeks added later by rotation show
    // up there without another call.
    sv_.teacher_selector->patterns = sv_.valid_patterns;
    logger().info("تخصیص موفق، زمان حل: %.2fs", wall_seconds() - start_total_);
}

}  // namespace

bool SchedulerServiceV3::_solve_all_classes(const std::vector<Classroom>& classrooms, bool force_assign,
                                            bool relaxed) {
    // Each attempt gets a model of its own, so a failed one leaves no variables or constraints
    // behind for the next.
    return ClassModel(*this, classrooms, force_assign, relaxed).solve();
}

}  // namespace tavirel::scheduler::v3
