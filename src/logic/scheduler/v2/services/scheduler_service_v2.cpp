#include "logic/scheduler/v2/services/scheduler_service_v2.h"

#include <QScopeGuard>
#include <algorithm>
#include <cstdio>
#include <limits>
#include <set>
#include <stdexcept>

#include "logic/scheduler/common/lesson_model.h"
#include "logic/scheduler/common/log_texts.h"
#include "logic/scheduler/common/save_patterns.h"
#include "logic/scheduler/common/system_info.h"
#include "logic/scheduler/solver/cp_model.h"
#include "models/support/number_format.h"
#include "models/support/user_error.h"
#include "utils/logging/setup_logger.h"
#include "viewmodels/classroom_view_model.h"
#include "viewmodels/schedule_view_model.h"
#include "viewmodels/school_view_model.h"
#include "viewmodels/teacher_view_model.h"

namespace tavirel::scheduler::v2 {

namespace {

namespace cp = cp_model;

logging::SafeLoggerWrapper& logger() {
    static logging::SafeLoggerWrapper log = logging::get_scheduler_logger();
    return log;
}

using lesson_model::num;
using lesson_model::wall_seconds;

std::string percent_text(double v) { return numfmt::real(v); }

// A batch looks ahead to the classes still to come once they are no more
// than a batch or this many.
constexpr std::size_t kClassesLookedAhead = 4;

// Sets the batch counters of the service for one build_for and clears them
// however it ends.
class BatchCounters {
public:
    BatchCounters(SchedulerServiceV2& service, int count) : service_(service) {
        service_.batch_count = count;
    }
    ~BatchCounters() {
        service_.current_batch = 0;
        service_.batch_count = 0;
        service_.classes_to_come.clear();
        service_.solved_ahead.reset();
    }

private:
    SchedulerServiceV2& service_;
};

}  // namespace

// --- the service -------------------------------------------------------------

SchedulerServiceV2::SchedulerServiceV2(std::shared_ptr<TeacherViewModel> teacher_vm_in,
                                       std::shared_ptr<ScheduleViewModel> schedule_vm_in,
                                       std::shared_ptr<SubjectViewModel> subject_vm_in, int num_slots_in,
                                       std::optional<SchedulerOptions> options_in,
                                       ProgressCallback progress_in, int batch_size_in,
                                       int max_subject_slots_per_day_in, bool avoid_subject_repeat_per_day_in,
                                       bool enforce_same_teacher_for_subject_in, SolverViewModels view_models)
    : teacher_vm(std::move(teacher_vm_in)),
      schedule_vm(std::move(schedule_vm_in)),
      subject_vm(std::move(subject_vm_in)) {
    view_models.teacher_vm = teacher_vm;
    view_models.schedule_vm = schedule_vm;
    const SolverViewModels vms = view_models.completed();
    teacher_subjects_vm = vms.teacher_subjects_vm;
    classroom_vm = vms.classroom_vm;
    num_slots = num_slots_in;
    options = options_in.value_or(SchedulerOptions{});
    progress_callback = std::move(progress_in);
    teacher_selector = std::make_shared<TeacherSelectorV2>(vms);
    subject_picker = std::make_shared<SubjectPicker>(schedule_vm, subject_vm, teacher_selector);
    valid_patterns = std::make_shared<Patterns>();
    school = vms.school_vm->get_single_school();
    if (!school) throw UserError<>(no_school_defined);
    work_days = vms.school_vm->get_school_work_days(*school);
    for (const auto& [day_id, name] : work_days) day_ids.push_back(day_id);
    batch_size = batch_size_in;
    max_subject_slots_per_day = max_subject_slots_per_day_in;
    avoid_subject_repeat_per_day = avoid_subject_repeat_per_day_in;
    enforce_same_teacher_for_subject = enforce_same_teacher_for_subject_in;
    logger().info(
        "برنامه\u200cریز نسخه 2 هوشمند راه\u200cاندازی شد. روزهای کاری: %s, تعداد زنگ در هر روز: %d",
        ids_text(day_ids), num_slots);
}

void SchedulerServiceV2::_report_progress(double progress, const std::string& message) {
    if (progress_callback) progress_callback(progress, message);
}

CandidateLists SchedulerServiceV2::_build_global_available_teachers_cache(
    const std::vector<Classroom>& classrooms, bool force_assign) {
    return lesson_model::candidate_lists(
        *teacher_selector, *schedule_vm, classrooms, day_ids, num_slots, force_assign,
        [](const auto& a, const auto& b) { return a.score > b.score; }, force_assign ? 9 : 3,
        [](int c_id, int sub_id, int d, int row, const std::string& error) {
            logger().exception("Error fetching teachers for class=" + num(c_id) + ", subject=" + num(sub_id) +
                               ", day=" + num(d) + ", row=" + num(row) + ": " + error);
        },
        [this](double progress, const Classroom& classroom, long long processed_items,
               long long total_items) {
            _report_progress(progress, "در حال آماده سازی کلاس " + classroom.name.value_or("") + ": " +
                                           num(processed_items) + "/" + num(total_items));
        });
}

GeneratorResult SchedulerServiceV2::build_for(const std::vector<Classroom>& classrooms, bool force_assign) {
    if (classrooms.empty()) {
        _report_progress(0.0, "کلاسی برای برنامه\u200cریزی نیست.");
        return {};
    }
    std::vector<FailedClass> failed_classes;
    const int total_classes = static_cast<int>(classrooms.size());
    patterns = Patterns{};
    valid_patterns = std::make_shared<Patterns>();
    failed_patterns = Patterns{};
    saved_weeks.clear();

    const std::size_t size = static_cast<std::size_t>(std::max(1, batch_size));
    std::vector<std::vector<Classroom>> classroom_batches;
    for (std::size_t i = 0; i < classrooms.size(); i += size)
        classroom_batches.emplace_back(
            classrooms.begin() + static_cast<long>(i),
            classrooms.begin() + static_cast<long>(std::min(classrooms.size(), i + size)));
    const int batches = static_cast<int>(classroom_batches.size());
    logger().info("تعداد %d کلاس به %d دسته با اندازه دسته %d تقسیم شد", total_classes, batches, batch_size);

    BatchCounters counters(*this, batches);
    solve_stats.clear();
    for (int k = 1; k <= batches; ++k) {
        const auto& batch = classroom_batches[static_cast<std::size_t>(k - 1)];
        current_batch = k;
        classes_to_come.clear();
        // The batches near the end find the least hours and periods left to
        // them: there a batch's answer can leave the rest no timetable.
        const std::size_t rest =
            classrooms.size() - std::min(classrooms.size(), static_cast<std::size_t>(k) * size);
        if (rest > 0 && rest <= std::max<std::size_t>(size, kClassesLookedAhead))
            classes_to_come.assign(classrooms.end() - static_cast<long>(rest), classrooms.end());
        solve_stats.emplace_back().classes = static_cast<int>(batch.size());
        logger().info("در حال پردازش دسته %d/%d با %d کلاس", k, batches, static_cast<int>(batch.size()));
        if (_solve_all_classes(batch, force_assign)) {
            logger().info("دسته %d با موفقیت حل شد", k);
            _save_patterns_to_db();
            teacher_selector->update_teacher_hours_cache(false);
        } else {
            logger().warning("دسته %d ناموفق بود", k);
            for (const auto& c : batch) {
                const int id = c.id.value_or(0);
                failed_classes.push_back({id, c.name ? *c.name : "Class_" + num(id)});
            }
        }
        // 100 (or the share of batches): this batch is done.
        _report_progress(rules.batch_report_is_share ? static_cast<double>(k) / batches : 100.0,
                         "Processing batch " + num(k) + "/" + num(batches));
    }
    const double success_rate =
        static_cast<double>(total_classes - static_cast<int>(failed_classes.size())) * 100.0 / total_classes;
    logger().info("زمانبندی تکمیل شد؛ نرخ موفقیت: %.1f%%", success_rate);
    return {*valid_patterns, failed_classes};
}

void SchedulerServiceV2::_save_patterns_to_db() {
    auto unchanged = [this](int id, const Pattern& pattern) {
        auto it = saved_weeks.find(id);
        return it != saved_weeks.end() && it->second.pattern == pattern &&
               it->second.cells == schedule_vm->get_classroom_schedule(id);
    };
    save_patterns_to_db(
        *valid_patterns, day_ids, num_slots, schedule_vm, *classroom_vm, {"کلاس ", " ذخیره شد"},
        [this](double p, const std::string& m) { _report_progress(p, m); }, unchanged);
    for (const auto& [id, pattern] : *valid_patterns)
        saved_weeks.insert_or_assign(id, SavedWeek{pattern, schedule_vm->get_classroom_schedule(id)});
}

// --- the batch model ---------------------------------------------------------

namespace {

using namespace lesson_model;

// What a lesson in its teacher's main subject earns: a whole period, a half
// period on its own.
constexpr int kWholeLessonReward = 20;
constexpr int kHalfLessonReward = 5;
// How long a batch's best timetable must stand, unbeaten by the search and
// by branch and cut, before the batch ends with it unproven.
constexpr double kUnimprovedSeconds = 5.0;
// How long a batch's answer is checked for leaving the classes to come a
// timetable, and how long a batch whose answer leaves them none looks for
// another as good.
constexpr double kCheckSeconds = 1.0;
constexpr double kAheadSeconds = 2.0;

// One batch: the local state of _solve_all_classes and its stages.
class BatchModel : public LessonModel<SchedulerServiceV2> {
public:
    BatchModel(SchedulerServiceV2& service, const std::vector<Classroom>& classrooms, bool force_assign)
        : LessonModel(service, classrooms, force_assign) {}

    bool solve();
    // A batch solved early, at its turn: what it reported then is reported
    // now, and its answer looked on from and merged as a solved batch's.
    bool take_at_its_turn();
    // The look at the classes to come and the merge of the answer kept.
    bool settle();
    bool solves(const std::vector<Classroom>& classrooms, bool force_assign) const {
        if (force_assign != force_assign_ || classrooms.size() != classrooms_.size()) return false;
        for (std::size_t i = 0; i < classrooms.size(); ++i)
            if (classrooms[i].id != classrooms_[i].id) return false;
        return true;
    }

private:
    // What a model is for: the batch itself; the batch with the classes to
    // come, for a timetable of the batch as good as `at_least` that leaves
    // them room; the classes to come alone, to learn whether the batch's
    // answer leaves them a timetable; or the next batch early, as its own
    // turn will solve it, which answers the same question batch by batch.
    // The ahead and check models earn nothing and are neither counted nor
    // reported.
    enum class Role { batch, ahead, check, early };
    BatchModel(SchedulerServiceV2& service, const std::vector<Classroom>& classrooms, bool force_assign,
               Role role)
        : LessonModel(service, classrooms, force_assign), role_(role) {}

    void build();
    // The classes to come are not proven without a timetable once
    // `answer`'s is taken: the answer is merged as a solved batch's would be,
    // their lists and model built and searched for one timetable, and all of
    // it undone.
    bool leaves_room_for_the_rest(BatchModel& answer);
    // The batch and the classes to come in one model, the batch at least as
    // good as this answer; null where no such timetable is found in time.
    std::unique_ptr<BatchModel> with_room_for_the_rest();

    bool prepare();
    bool infeasible_by_construction();
    void add_variables();
    void add_day_caps();
    void add_empty_periods();
    void add_same_teacher();
    void add_teacher_loads();
    void add_objective();
    // The search decides the rewarded variables first, most rewarded first,
    // towards taken: the order the gecode backend gives a model that
    // maximises `objective_`.
    void add_rewards_first();
    bool run_solver();
    // Where the solve is reported: the batch's entry of solve_stats, or the
    // early batch's own until its turn.
    BatchSolveStats* stats();
    // The batch's own model, solved for its answer: with its objective and
    // the batch's time.
    bool counted() const { return role_ == Role::batch || role_ == Role::early; }
    // `log`: each lesson and the batch's end go to the log.
    void read_solution(bool log = true);

    Role role_ = Role::batch;
    cp::CpSolverStatus status_ = cp::UNKNOWN;
    // Whether the solver ran; an early batch's own report, its log lines
    // and its progress (each after the lines logged before it), and the
    // seconds its work took, held for its turn.
    bool solver_ran_ = false;
    BatchSolveStats own_stats_;
    struct HeldReport {
        double progress;
        std::string message;
        std::size_t after_lines;
    };
    std::vector<logging::LogRecord> lines_held_;
    std::vector<HeldReport> progress_held_;
    double own_seconds_ = 0;
    bool avoid_subject_repeat_per_day_ = true;
    bool enforce_same_teacher_for_subject_ = true;
    int max_slots_ = 3;
    double start_total_ = 0;
    long long total_needed_hours_ = 0;
    long long total_slots_ = 0;
    cp::LinearExpr objective_;
    cp::CpSolver solver_;
    std::map<int, int> empty_slots_per_class_;
    std::vector<Classroom> with_rest_;
    int64_t at_least_ = 0;
    const CandidateLists* known_ = nullptr;
    // A check led by the rewards, as the batch of the classes to come will be.
    bool rewards_first_ = false;
};

// A batch solved early, with the classes it is for, and the one after it
// solved early from its answer.
struct EarlyBatch {
    std::vector<Classroom> classes;
    std::unique_ptr<BatchModel> model;
    std::shared_ptr<EarlyBatch> then;
};

// The service's state that a solved batch changes, put back on leaving.
class BatchState {
public:
    explicit BatchState(SchedulerServiceV2& sv)
        : sv_(sv),
          valid_(*sv.valid_patterns),
          patterns_(sv.patterns),
          selector_patterns_(sv.teacher_selector->patterns),
          hours_(sv.teacher_selector->teacher_hours_cache),
          progress_(std::exchange(sv.progress_callback, {})) {}
    ~BatchState() {
        *sv_.valid_patterns = std::move(valid_);
        sv_.patterns = std::move(patterns_);
        sv_.teacher_selector->patterns = std::move(selector_patterns_);
        sv_.teacher_selector->teacher_hours_cache = std::move(hours_);
        sv_.progress_callback = std::move(progress_);
    }
    BatchState(const BatchState&) = delete;
    BatchState& operator=(const BatchState&) = delete;

private:
    SchedulerServiceV2& sv_;
    Patterns valid_;
    Patterns patterns_;
    std::shared_ptr<const Patterns> selector_patterns_;
    HoursCache hours_;
    SchedulerServiceV2::ProgressCallback progress_;
};

bool BatchModel::solve() {
    // Nothing is written to storage while a batch is built and solved.
    TeacherSelectorV2::StorageSnapshot snapshot(*sv_.teacher_selector);
    if (!prepare()) return false;
    build();
    if (!run_solver()) return false;
    if (role_ != Role::batch) return true;
    return settle();
}

bool BatchModel::settle() {
    // Of a batch's many equally good timetables, some take from their
    // teachers the very periods and hours that the classes still to come can
    // only have from them, and those then have no timetable at all. Where the
    // answer found does that, one as good that leaves them a timetable is
    // taken instead, if a short search finds it.
    std::unique_ptr<BatchModel> instead;
    if (!sv_.classes_to_come.empty() && !leaves_room_for_the_rest(*this)) instead = with_room_for_the_rest();
    if (instead) {
        // The batches solved early were solved for the answer now replaced.
        sv_.solved_ahead.reset();
        // The batch's total time runs from its own start.
        instead->start_total_ = start_total_;
        instead->read_solution();
        if (!sv_.solve_stats.empty())
            sv_.solve_stats.back().objective =
                static_cast<double>(instead->solver_.Value(instead->objective_));
    } else {
        read_solution();
    }
    return true;
}

bool BatchModel::leaves_room_for_the_rest(BatchModel& answer) {
    // A batch solved early learnt then what its answer leaves the next.
    if (const auto held = std::static_pointer_cast<EarlyBatch>(sv_.solved_ahead);
        held && held->model->solves(sv_.classes_to_come, force_assign_))
        return held->model->status_ != cp::INFEASIBLE;
    // The look writes nothing; a batch solved early logs at its turn.
    logging::LogHold quiet(logger().logger(), logging::LogHold::Mode::drop);
    BatchState undo(sv_);
    answer.read_solution(false);
    // The look at the next batch alone builds that batch's own model: solved
    // early, as its turn would solve it, it is not solved again there while
    // this answer stands. Where more follow, the next one's own look goes on
    // from its answer; where that finds them no room, the classes to come
    // are looked at together, for another answer of the next batch may leave
    // it.
    const std::size_t size = static_cast<std::size_t>(std::max(1, sv_.batch_size));
    auto held = std::make_shared<EarlyBatch>();
    held->classes.assign(
        sv_.classes_to_come.begin(),
        sv_.classes_to_come.begin() + static_cast<long>(std::min(size, sv_.classes_to_come.size())));
    held->model.reset(new BatchModel(sv_, held->classes, force_assign_, Role::early));
    BatchModel& early = *held->model;
    bool solved = false;
    {
        logging::LogHold lines(logger().logger(), logging::LogHold::Mode::keep);
        sv_.progress_callback = [&early, &lines](double p, const std::string& m) {
            early.progress_held_.push_back({p, m, lines.records().size()});
        };
        solved = early.solve();
        sv_.progress_callback = {};
        early.own_seconds_ = wall_seconds() - early.start_total_;
        early.lines_held_ = lines.take();
    }
    if (early.solver_ran_) sv_.solved_ahead = held;
    if (held->classes.size() == sv_.classes_to_come.size() || (!solved && early.status_ == cp::INFEASIBLE))
        return solved || early.status_ != cp::INFEASIBLE;
    if (solved) {
        bool room = false;
        {
            // The next batch's own classes to come, while its look runs.
            const std::vector<Classroom> all = sv_.classes_to_come;
            const auto restore = qScopeGuard([&] { sv_.classes_to_come = all; });
            sv_.classes_to_come.erase(sv_.classes_to_come.begin(),
                                      sv_.classes_to_come.begin() + static_cast<long>(size));
            sv_.solved_ahead.reset();
            room = leaves_room_for_the_rest(early);
        }
        held->then = std::static_pointer_cast<EarlyBatch>(std::exchange(sv_.solved_ahead, held));
        if (room) return true;
    }
    BatchModel next(sv_, sv_.classes_to_come, force_assign_, Role::check);
    // Without an objective gecode takes the lessons in the model's order, and
    // on a ten-class check finds no timetable in its whole second where the
    // batch of those classes, led by its rewards, finds one at once. The cbc
    // backend's dives follow a model's strategies in place of their own
    // orders, so its checks stay as they are.
    next.rewards_first_ = answer.solver_.BackendName() == "gecode";
    return next.solve() || next.status_ != cp::INFEASIBLE;
}

std::unique_ptr<BatchModel> BatchModel::with_room_for_the_rest() {
    logging::LogHold quiet(logger().logger(), logging::LogHold::Mode::drop);
    BatchState undo(sv_);
    with_rest_ = classrooms_;
    with_rest_.insert(with_rest_.end(), sv_.classes_to_come.begin(), sv_.classes_to_come.end());
    std::unique_ptr<BatchModel> both(new BatchModel(sv_, with_rest_, force_assign_, Role::ahead));
    for (const auto& c : sv_.classes_to_come) both->unscored_.insert(c.id.value_or(0));
    both->at_least_ = solver_.Value(objective_);
    both->known_ = &available_teachers_cache_;
    if (!both->solve()) return nullptr;
    return both;
}

bool BatchModel::take_at_its_turn() {
    TeacherSelectorV2::StorageSnapshot snapshot(*sv_.teacher_selector);
    // What it logged and reported then, in the order it did, now under its
    // own heading; its total time is that of its own work, then and now.
    auto report = progress_held_.begin();
    for (std::size_t i = 0; i <= lines_held_.size(); ++i) {
        for (; report != progress_held_.end() && report->after_lines == i; ++report)
            sv_._report_progress(report->progress, report->message);
        if (i < lines_held_.size()) logger()->output(std::move(lines_held_[i]));
    }
    lines_held_.clear();
    progress_held_.clear();
    start_total_ = wall_seconds() - own_seconds_;
    if (!sv_.solve_stats.empty()) {
        const int classes = sv_.solve_stats.back().classes;
        sv_.solve_stats.back() = own_stats_;
        sv_.solve_stats.back().classes = classes;
    }
    if (status_ != cp::OPTIMAL && status_ != cp::FEASIBLE) return false;
    return settle();
}

void BatchModel::build() {
    add_variables();
    // A period where no lesson can stand in the first half is not occupied
    // (it must not count towards the week's lessons) unless the rules leave
    // it free.
    add_occupancy(sv_.rules.unteachable_period_is_empty);
    add_subject_hours([](int, const Subject&) { return true; });
    add_teacher_clashes();
    add_group_budgets({});
    add_day_caps();
    add_empty_periods();
    add_same_teacher();
    add_teacher_loads();
    if (sv_.implied_rows) add_half_parity();
    add_objective();
    if (sv_.implied_rows && counted()) add_objective_steps(objective_, kHalfLessonReward);
    // No search order of its own: of a batch's many equally good timetables,
    // those a reward-first order leads to leave the later batches of small
    // batches without a timetable far more often than the solver's own orders
    // do, and find the best ones no sooner. A check only asks whether there
    // is one.
    if (role_ == Role::check && rewards_first_) add_rewards_first();
}

bool BatchModel::prepare() {
    // Mode.
    if (!sv_.rules.cap_from_settings) {
        avoid_subject_repeat_per_day_ = !force_assign_;
        enforce_same_teacher_for_subject_ = true;
        max_slots_ = force_assign_ ? 4 : 3;
    } else if (force_assign_) {
        avoid_subject_repeat_per_day_ = false;
        enforce_same_teacher_for_subject_ = sv_.enforce_same_teacher_for_subject;
        max_slots_ = std::max(sv_.max_subject_slots_per_day, 4);
    } else {
        avoid_subject_repeat_per_day_ = sv_.avoid_subject_repeat_per_day;
        enforce_same_teacher_for_subject_ = sv_.enforce_same_teacher_for_subject;
        max_slots_ = sv_.max_subject_slots_per_day;
    }
    sv_.max_subject_slots_per_day = max_slots_;

    const int n = static_cast<int>(classrooms_.size());
    logger().info("شروع برنامه\u200cریز برای %d کلاس", n);
    sv_._report_progress(5, " شروع برنامه\u200cریزی برای " + num(n) + " کلاس");
    start_total_ = wall_seconds();

    const double memory = system_probe().memory_percent();
    if (memory > sv_.options.max_memory_percent) {
        logger().warning("حد حافظه فراتر رفت: استفاده کنونی %s%% > آستانه %s%%", percent_text(memory),
                         sv_.options.max_memory_percent);
        sv_._report_progress(
            0.0,
            "توقف به خاطر پر شدن مموری، کامپیوتر ظرفیت پردازش نداشت، برنامه\u200cهای دیگر را ببندید و "
            "دوباره امتحان کنید.");
        return false;
    }

    load_classes(known_);

    for (const auto& [c, subjects] : subjects_per_class_)
        for (const auto& s : subjects) total_needed_hours_ += s.hours.value_or(0);
    total_slots_ = period_count();
    if (total_needed_hours_ > total_slots_ * 2) {
        logger().warning("کل ساعات مورد نیاز از ظرفیت فراتر رفت: مورد نیاز=%d، ظرفیت=%d", total_needed_hours_,
                         total_slots_ * 2);
        status_ = cp::INFEASIBLE;
        return false;
    }
    if (sv_.rules.prechecks && infeasible_by_construction()) {
        status_ = cp::INFEASIBLE;
        return false;
    }

    solver_.parameters.max_time_in_seconds = std::max(1, sv_.options.max_solver_time);
    solver_.parameters.num_search_workers = sv_.options.num_search_workers;
    // Over many 30-class runs a batch's best timetable came at most about four
    // seconds after the one before it, while the proof that nothing beats it
    // a step below the relaxation's bound took up to twenty: the batch ends
    // with a best that has stood kUnimprovedSeconds.
    solver_.parameters.max_time_without_improvement_in_seconds = kUnimprovedSeconds;
    if (!counted()) {
        solver_.parameters.max_time_in_seconds = std::min(
            role_ == Role::check ? kCheckSeconds : kAheadSeconds, solver_.parameters.max_time_in_seconds);
    }

    const int days = static_cast<int>(sv_.day_ids.size());
    for (int c : classroom_ids_) {
        const int total_subject_hours = class_hours(c);
        const int total_available_half_slots = days * sv_.num_slots * 2;
        const int empty_half_slots = total_available_half_slots - total_subject_hours;
        empty_slots_per_class_[c] = empty_half_slots;
        logger().info("کلاس " + num(c) + ": کل ساعات درس=" + num(total_subject_hours) +
                      "، تک زنگ\u200cهای خالی=" + num(empty_half_slots));
    }
    return true;
}

// What no solver search can mend, answered before a model is built: a week
// whose hours cannot fill every period but the last of each day, a period
// that must be taught but has no teacher, a subject with more hours than its
// free periods, the day cap or its teachers' budgets leave room for.
bool BatchModel::infeasible_by_construction() {
    // What a look at the classes to come finds is theirs to tell, when
    // their own batch comes.
    auto warn = [this](const std::string& text) {
        if (role_ == Role::batch) logger().warning(text);
    };
    const int days = static_cast<int>(sv_.day_ids.size());
    const int periods_per_day = sv_.num_slots;
    const bool capped = avoid_subject_repeat_per_day_;
    const int cap = capped ? max_slots_ : std::numeric_limits<int>::max() / 4;
    for (int c : classroom_ids_) {
        const auto& subjects = subjects_per_class_.at(c);
        const int hours = class_hours(c);
        const int needed_periods = (hours + 1) / 2;
        if (needed_periods < days * (periods_per_day - 1) || needed_periods > days * periods_per_day) {
            warn("کلاس " + num(c) + ": " + num(hours) + " ساعت هفتگی با " + num(days) + " روز و " +
                 num(periods_per_day) + " زنگ جور نمی\u200cشود؛ باید میان " +
                 num(2 * days * (periods_per_day - 1) - 1) + " و " + num(2 * days * periods_per_day) +
                 " باشد.");
            return true;
        }
        for (int d : sv_.day_ids) {
            for (int s = 0; s + 1 < periods_per_day; ++s) {
                // A subject without hours has variables but never a lesson.
                const bool taught = std::any_of(subjects.begin(), subjects.end(), [&](const Subject& u) {
                    return u.hours.value_or(0) > 0 && !candidates(c, u.id.value_or(0), d, s).empty();
                });
                if (!taught) {
                    warn("کلاس " + num(c) + " روز " + num(d) + " زنگ " + num(s + 1) +
                         " هیچ معلم در دسترسی ندارد و این زنگ نباید خالی بماند.");
                    return true;
                }
            }
        }
        for (const auto& u : subjects) {
            const int h = u.hours.value_or(0);
            if (h <= 0) continue;
            const int sub = u.id.value_or(0);
            long long halves = 0;
            long long whole_periods = 0;
            std::set<int> teachers;
            for (int d : sv_.day_ids) {
                int periods = 0;
                for (int s = 0; s < periods_per_day; ++s) {
                    const auto& list = candidates(c, sub, d, s);
                    if (list.empty()) continue;
                    ++periods;
                    for (const auto& e : list) teachers.insert(e.teacher.id.value_or(0));
                }
                halves += std::min(2 * periods, cap);
                whole_periods += std::min(periods, cap / 2);
            }
            if (halves < h || whole_periods < h / 2) {
                warn("کلاس " + num(c) + ": درس " + u.name.value_or("") + " با " + num(h) +
                     " ساعت در زنگ\u200cهای دارای معلم فقط " +
                     num(std::min<long long>(halves, 2 * whole_periods + 1)) + " ساعت جا دارد.");
                return true;
            }
            long long budget = 0;
            for (int t : teachers) {
                const long long b = sv_.teacher_selector->_get_remaining_hours_for_subject(t, sub);
                budget = enforce_same_teacher_for_subject_ ? std::max(budget, b) : budget + b;
            }
            if (budget < h) {
                warn("کلاس " + num(c) + ": درس " + u.name.value_or("") + " با " + num(h) +
                     " ساعت، معلمان آن فقط " + num(budget) + " ساعت در گروه خود مانده دارند.");
                return true;
            }
        }
    }
    return false;
}

void BatchModel::add_variables() {
    LessonModel::add_variables();
    logger().info("متغیرها: کامل=%d، تک=%d، تک زنگ=%d، اشغال شده=%d", assign_full_.size(),
                  assign_single_.size(), assign_half_.size(), slot_occupied_.size());
}

void BatchModel::add_day_caps() {
    if (!avoid_subject_repeat_per_day_) return;
    logger().info("محدودیت اجتناب از تکرار درس در روز فعال شد با حداکثر %d تک زنگ در روز",
                  sv_.max_subject_slots_per_day);
    LessonModel::add_day_caps(sv_.max_subject_slots_per_day);
}

void BatchModel::add_empty_periods() {
    const int days = static_cast<int>(sv_.day_ids.size());
    const int last_slot_idx = sv_.num_slots - 1;
    for (int c : classroom_ids_) {
        const int empty_half_slots = empty_slots_per_class_.at(c);
        cp::LinearExpr total_occupied;
        for (int d : sv_.day_ids) {
            for (int s = 0; s < sv_.num_slots; ++s) {
                const auto& occupied = slot_occupied_.at({c, d, s});
                if (s != last_slot_idx) model_.Add(cp::LinearExpr(occupied) == 1);
                total_occupied += occupied;
            }
        }
        const int total_available_half_slots = days * sv_.num_slots * 2;
        // The lessons' halves; where the rules allow it, an odd total leaves
        // one half of one occupied period empty.
        const int hours = total_available_half_slots - empty_half_slots;
        model_.Add(2 * total_occupied == hours + (sv_.rules.odd_week_allowed && hours % 2 != 0 ? 1 : 0));
    }
}

void BatchModel::add_same_teacher() {
    if (!enforce_same_teacher_for_subject_) return;
    LessonModel::add_same_teacher(true, {});
    logger().info("محدودیت اعمال معلم یکسان برای درس اعمال شد.");
}

// With one teacher per subject, the chosen teacher gives all of the
// subject's hours and every other candidate none. Each timetable meets this
// already; written out, it lets branch and cut prove a batch optimal in a
// few seconds where it otherwise searched for half a minute or more.
void BatchModel::add_teacher_loads() {
    if (!enforce_same_teacher_for_subject_) return;
    std::map<Ctsub, cp::LinearExpr> load;
    for (const auto& v : assign_full_) load[{v.key.c, v.key.sub, v.key.t}] += 2 * cp::LinearExpr(v.var);
    for (const auto& v : assign_single_) {
        load[{v.key.c, v.key.sub1, v.key.t1}] += v.var;
        load[{v.key.c, v.key.sub2, v.key.t2}] += v.var;
    }
    for (const auto& v : assign_half_) load[{v.key.c, v.key.sub, v.key.t}] += v.var;
    std::map<CSub, int> hours;
    for (const auto& [c, subjects] : subjects_per_class_)
        for (const auto& u : subjects) hours[{c, u.id.value_or(0)}] = u.hours.value_or(0);
    for (const auto& [key, chosen] : chosen_teacher_) {
        const int h = hours[{std::get<0>(key), std::get<1>(key)}];
        model_.Add(load[key] == h * cp::LinearExpr(chosen));
    }
}

void BatchModel::add_objective() {
    std::vector<cp::LinearExpr> slot_priority_terms;
    std::vector<cp::LinearExpr> objective_terms;
    const int n = sv_.num_slots;
    for (int c : classroom_ids_) {
        if (unscored_.count(c)) continue;
        for (int d : sv_.day_ids) {
            for (int s = 0; s < n; ++s) {
                const int weight = (s > 0 && s < n - 1) ? 200 : s == 0 ? 100 : 0;
                slot_priority_terms.push_back(weight * cp::LinearExpr(slot_occupied_.at({c, d, s})));
            }
        }
    }
    // A split period counts only when both its teachers are candidates
    // there, each main subject on its own.
    add_main_subject_terms(objective_terms, kWholeLessonReward, kHalfLessonReward,
                           [&](const Var<SingleKey>& v, auto& terms) {
                               const auto& k = v.key;
                               const Teacher* teacher1 = teacher_of(k.c, k.sub1, k.d, k.s, k.t1);
                               const Teacher* teacher2 = teacher_of(k.c, k.sub2, k.d, k.s, k.t2);
                               if (teacher1 == nullptr || teacher2 == nullptr) return;
                               if (teaches_main(teacher1, k.sub1))
                                   terms.push_back(10 * cp::LinearExpr(v.var));
                               if (teaches_main(teacher2, k.sub2))
                                   terms.push_back(10 * cp::LinearExpr(v.var));
                           });
    objective_ = cp::sum(objective_terms) + cp::sum(slot_priority_terms);
    if (role_ == Role::ahead) {
        model_.Add(objective_ >= at_least_);
    } else if (counted() && (!objective_terms.empty() || !slot_priority_terms.empty())) {
        model_.Maximize(objective_);
    }
}

void BatchModel::add_rewards_first() {
    std::map<int, cp::BoolVar> by_index;
    for (const auto& [at, v] : slot_occupied_) by_index.emplace(v.index(), v);
    for (const auto& v : assign_full_) by_index.emplace(v.var.index(), v.var);
    for (const auto& v : assign_single_) by_index.emplace(v.var.index(), v.var);
    for (const auto& v : assign_half_) by_index.emplace(v.var.index(), v.var);
    std::map<int, int64_t> reward;
    for (const auto& t : objective_.terms()) reward[t.var] += t.coeff;
    // By reward, and within one reward in the order the variables were made.
    std::vector<std::pair<int64_t, int>> order;
    for (const auto& [var, r] : reward)
        if (r > 0 && by_index.count(var)) order.emplace_back(r, var);
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<cp::BoolVar> literals;
    literals.reserve(order.size());
    for (const auto& [r, var] : order) literals.push_back(by_index.at(var));
    if (literals.empty()) return;
    model_.AddDecisionStrategy(literals, cp::DecisionStrategyProto::CHOOSE_FIRST,
                               cp::DecisionStrategyProto::SELECT_MAX_VALUE);
}

bool BatchModel::run_solver() {
    logger().info("شروع برنامه\u200cریزی...");
    sv_._report_progress(71, "تحلیل عمیق در حال انجام است، لطفاً شکیبا باشید...");
    if (sv_.before_solve && counted()) sv_.before_solve(model_);
    if (sv_.before_look && !counted()) sv_.before_look(model_);
    const double t0 = wall_seconds();
    const auto status = solver_.Solve(model_);
    status_ = status;
    solver_ran_ = true;
    const double t1 = wall_seconds();
    const std::string status_name = solver_.StatusName(status);
    if (!counted()) return status == cp::OPTIMAL || status == cp::FEASIBLE;
    if (BatchSolveStats* kept = stats()) {
        BatchSolveStats& stats = *kept;
        stats.status = status_name;
        stats.backend = solver_.BackendName();
        stats.first_solution_seconds = solver_.TimeToFirstSolution();
        stats.best_solution_seconds = solver_.TimeToBestSolution();
        stats.solve_seconds = solver_.WallTime();
        stats.objective = (status == cp::OPTIMAL || status == cp::FEASIBLE) ? solver_.ObjectiveValue() : 0;
    }
    logger().info("برنامه\u200cریزی پایان یافت: وضعیت=%s، زمان حل=%.2f ثانیه", "--", t1 - t0);
    if (status != cp::OPTIMAL && status != cp::FEASIBLE) {
        logger().warning("حل ناموفق بود. وضعیت: %s", status_name);
        return false;
    }
    return true;
}

BatchSolveStats* BatchModel::stats() {
    if (role_ == Role::early) return &own_stats_;
    return sv_.solve_stats.empty() ? nullptr : &sv_.solve_stats.back();
}

void BatchModel::read_solution(bool log) {
    Patterns fresh;
    for (const auto& [c, week] : empty_weeks())
        if (!unscored_.count(c)) fresh.insert_or_assign(c, week);
    const int days = static_cast<int>(sv_.day_ids.size());
    auto is_set = [&](const cp::BoolVar& v) { return solver_.Value(v) == 1; };
    auto info = [log](const std::string& text) {
        if (log) logger().info(text);
    };
    for (int c : classroom_ids_) {
        if (unscored_.count(c)) continue;
        std::map<int, Subject> subjects;
        for (const auto& s : subjects_per_class_.at(c)) subjects[s.id.value_or(0)] = s;
        const int empty_half_slots = empty_slots_per_class_.at(c);
        Pattern& pattern = *fresh.find(c);
        int empty_count = 0;
        for (int d : sv_.day_ids) {
            for (int s = 0; s < sv_.num_slots; ++s) {
                const Cds at{c, d, s};
                const std::string where = " در کلاس " + num(c) + " روز " + num(d) + " زنگ " + num(s + 1);
                PeriodSlot& entry = pattern[d][static_cast<std::size_t>(s)];
                if (const auto* v = first_chosen(full_at_, assign_full_, at, is_set)) {
                    const auto& k = v->key;
                    entry = PeriodEntry{k.sub, k.t, k.sub, k.t};
                    info("تخصیص کامل: " + subject_name(subjects, k.sub) + " به " + teacher_name(k.t) + where);
                    sv_.teacher_selector->update_teacher_hours(k.t, 2, k.sub);
                    continue;
                }
                if (const auto* v = first_chosen(single_at_, assign_single_, at, is_set)) {
                    const auto& k = v->key;
                    entry = PeriodEntry{k.sub1, k.t1, k.sub2, k.t2};
                    info("تخصیص تک: " + subject_name(subjects, k.sub1) + "/" +
                         subject_name(subjects, k.sub2) + " به " + teacher_name(k.t1) + "/" +
                         teacher_name(k.t2) + where);
                    sv_.teacher_selector->update_teacher_hours(k.t1, 1, k.sub1);
                    sv_.teacher_selector->update_teacher_hours(k.t2, 1, k.sub2);
                    continue;
                }
                // Each half holds at most one half lesson, and two of them
                // (different subjects) may share the period: both are kept.
                const Var<HalfKey>* halves[2];
                chosen_halves(at, is_set, halves);
                if (halves[0] == nullptr && halves[1] == nullptr) {
                    ++empty_count;
                    info("زنگ خالی: کلاس " + num(c) + " روز " + num(d) + " زنگ " + num(s + 1));
                    continue;
                }
                PeriodEntry e;
                for (const auto* v : halves) {
                    if (v == nullptr) continue;
                    const auto& k = v->key;
                    if (k.first) {
                        e.sub_id_1 = k.sub;
                        e.t_id_1 = k.t;
                    } else {
                        e.sub_id_2 = k.sub;
                        e.t_id_2 = k.t;
                    }
                    info("تخصیص تک زنگ: " + subject_name(subjects, k.sub) + " به " + teacher_name(k.t) +
                         where + " (نیمه " + (k.first ? "اول" : "دوم") + ")");
                    sv_.teacher_selector->update_teacher_hours(k.t, 1, k.sub);
                }
                entry = e;
            }
        }
        // An odd week leaves half a period over, which no period's count
        // shows.
        if (empty_count != empty_half_slots / 2) {
            if (log)
                logger().error("ناسازگاری در تک زنگ\u200cهای خالی برای کلاس " + num(c) +
                               ": مورد انتظار=" + num(empty_half_slots) + "، واقعی=" + num(empty_count * 2));
        } else {
            info("کلاس " + num(c) + ": تک زنگ\u200cهای خالی=" + num(empty_half_slots) +
                 "، اختصاص داده شده=" + num(days * sv_.num_slots - empty_count));
        }
    }
    for (const auto& [c, pattern] : fresh) sv_.valid_patterns->insert_or_assign(c, pattern);
    sv_.patterns = std::move(fresh);
    sv_.teacher_selector->patterns = sv_.valid_patterns;
    if (log) logger().info("حل با موفقیت انجام شد. زمان کل: %.2fs", wall_seconds() - start_total_);
}

}  // namespace

bool SchedulerServiceV2::_solve_all_classes(const std::vector<Classroom>& classrooms, bool force_assign) {
    const auto held = std::static_pointer_cast<EarlyBatch>(std::exchange(solved_ahead, nullptr));
    if (held && held->model->solves(classrooms, force_assign)) {
        solved_ahead = held->then;
        return held->model->take_at_its_turn();
    }
    return BatchModel(*this, classrooms, force_assign).solve();
}

}  // namespace tavirel::scheduler::v2
