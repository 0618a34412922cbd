/*
 * Runs a series of independent checks on a school for which no timetable was found and gathers
 * their findings as issue and suggestion texts. diagnose_failure calls the checks one after
 * another, joins their results and hands them to the log step; no check depends on another's
 * findings. Working days, periods per day, options and the teacher selector are read through the
 * service reference at the time of each check, while subjects and teachers come from the
 * view-models. The checks that look for candidate teachers share one helper, which asks the
 * selector period by period.
 */
#include "logic/scheduler/v2/services/scheduler_diagnostic.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>
#include <set>

#include "logic/scheduler/common/system_info.h"
#include "logic/scheduler/common/teacher_selector_v2.h"
#include "logic/scheduler/v2/services/scheduler_service_v2.h"
#include "models/support/number_format.h"
#include "repositories/support/run_cache.h"
#include "utils/logging/logger.h"
#include "viewmodels/schedule_view_model.h"
#include "viewmodels/teacher_view_model.h"

namespace tavirel::scheduler::v2 {

namespace {

// In percent. The load is rounded to one decimal and must then exceed this: 95.04 becomes 95.0 and
// passes, 95.06 becomes 95.1 and is reported.
constexpr double kCpuLimit = 95;

// Serves both the messages and the variable names of the test model, so a missing id must still
// give a text.
std::string id_text(const std::optional<int>& id) { return id ? std::to_string(*id) : "None"; }

// The class's name, or "ID " and its id when it has none.
std::string display_name(const Classroom& c) {
    if (c.name && !c.name->empty()) return *c.name;
    return "ID " + id_text(c.id);
}

std::string subject_name(const Subject& s) { return s.name.value_or(""); }

// A share in percent with one decimal, as in 96.3 or 96.0.
std::string percent_text(double value) { return numfmt::real(numfmt::round_to(value, 1)); }

// {1, 3}
std::string set_text(const std::set<int>& days) {
    std::string out = "{";
    for (auto it = days.begin(); it != days.end(); ++it) {
        if (it != days.begin()) out += ", ";
        out += std::to_string(*it);
    }
    return out + "}";
}

// Keeps repeated texts: the caller gets each finding as often as it was made, and only the log
// step drops duplicates.
void append(Diagnosis& into, Diagnosis from) {
    into.issues.insert(into.issues.end(), from.issues.begin(), from.issues.end());
    into.suggestions.insert(into.suggestions.end(), from.suggestions.begin(), from.suggestions.end());
}

// The digit-only pieces of a comma list, trimmed.
std::set<int> day_list(const std::string& text) {
    std::set<int> days;
    std::size_t start = 0;
    // The bound is inclusive so that the piece after the last comma is read too. That piece may be
    // empty, as in "1,3,", and is then dropped below; an empty text takes one pass and gives an
    // empty set.
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        std::string piece = text.substr(start, comma - start);
        const auto first = piece.find_first_not_of(" \t\r\n");
        const auto last = piece.find_last_not_of(" \t\r\n");
        piece = first == std::string::npos ? "" : piece.substr(first, last - first + 1);
        // At most nine digits are accepted, so std::stoi cannot overflow: 999999999 still fits a
        // 32-bit int. The list "1, 3,x" gives {1, 3}, since a piece with another character is
        // skipped without an error. The unsigned char parameter matters because std::isdigit is
        // undefined for negative values, which bytes of non-ASCII text can be.
        if (!piece.empty() && piece.size() < 10 &&
            std::all_of(piece.begin(), piece.end(), [](unsigned char ch) { return std::isdigit(ch); }))
            days.insert(std::stoi(piece));
        start = comma + 1;
    }
    return days;
}

}  // namespace

logging::Logger& diagnostic_logger() {
    // The static initializer runs once, so the handler is added once. Adding it on each call would
    // print every warning and error several times.
    static logging::Logger& logger = []() -> logging::Logger& {
        logging::Logger& l = logging::get_logger(DIAGNOSTIC_LOGGER_NAME);
        // Nothing configures this logger: warnings and errors reach standard
        // error as bare messages, the rest only handlers that a caller adds.
        auto console = std::make_shared<logging::StderrHandler>();
        console->setLevel(logging::WARNING);
        l.addHandler(console);
        return l;
    }();
    return logger;
}

// The service is held by reference and must outlive this object. Changes to its days, periods or
// options show in the next check, but a later change of its repeat limit does not, because that
// value is copied here.
EnhancedSchedulerDiagnostic::EnhancedSchedulerDiagnostic(SchedulerServiceV2& scheduler_service)
    : scheduler(scheduler_service),
      schedule_vm(scheduler_service.schedule_vm),
      teacher_vm(scheduler_service.teacher_vm),
      max_subject_slots_per_day(scheduler_service.max_subject_slots_per_day) {
    // Held as a replaceable function so that a caller can impose a solver status without running a
    // solve.
    solve_test_model = [](cp_model::CpSolver& solver, const cp_model::CpModel& model) {
        return solver.Solve(model);
    };
}

Diagnosis EnhancedSchedulerDiagnostic::diagnose_failure(const std::vector<Classroom>& classrooms,
                                                        bool force_assign) {
    // The diagnosis writes nothing, so the school is read once for all ten
    // checks (the answers are those of fresh reads); a generator run's own
    // reading serves when there is one.
    std::optional<repo::RunCache> school;
    // A cache is opened only when none is active, so a run that already holds one keeps using it.
    // Both this object and the snapshot below must stay in scope until the last check is done;
    // moving them into an inner block would end them early.
    if (!repo::RunCache::active()) school.emplace();
    TeacherSelectorV2::StorageSnapshot stored(*scheduler.teacher_selector);
    Diagnosis result;
    const auto [total_hours, total_capacity] = _check_total_hours(classrooms);
    // A need equal to the capacity is no finding. An empty class list gives 0 against 0 and passes
    // here; the input check reports it instead.
    if (total_hours > total_capacity) {
        result.issues.push_back("ساعات مورد نیاز کل (" + std::to_string(total_hours) +
                                ") بیش از ظرفیت موجود (" + std::to_string(total_capacity) + ") است.");
        result.suggestions.push_back(
            "ساعات دروس را کاهش دهید، کلاس\u200cهای بیشتری اضافه کنید یا تعداد روزهای کاری را افزایش "
            "دهید.");
    }
    append(result, _check_teacher_hours(classrooms));
    append(result, _check_teacher_availability(classrooms, force_assign));
    append(result, _check_system_resources());
    append(result, _check_solver_status(classrooms, force_assign));
    append(result, _check_input_data(classrooms));
    append(result, _check_daily_teacher_count(classrooms, force_assign));
    append(result, _check_odd_hours_teacher_overlap(classrooms, force_assign));
    append(result, _check_subject_repeats_coverage(classrooms, force_assign));
    append(result, _check_teacher_conflicts(classrooms, force_assign));
    _log_diagnosis(result.issues, result.suggestions);
    return result;
}

void EnhancedSchedulerDiagnostic::_log_diagnosis(const std::vector<std::string>& issues,
                                                 const std::vector<std::string>& suggestions) {
    logging::Logger& log = diagnostic_logger();
    // The issues alone decide: without one, the suggestions are not logged either.
    if (issues.empty()) {
        log.info("هیچ مشکل بحرانی یافت نشد. solver می\u200cتواند درس\u200cها را جابجا کند.");
        return;
    }
    // Each distinct text once, in the order of its first occurrence.
    auto distinct = [](const std::vector<std::string>& texts) {
        std::vector<std::string> out;
        std::set<std::string> seen;
        // insert reports true only for a text not seen before. Two classes without subjects, for
        // example, produce the same suggestion twice in the result but one line in the log.
        for (const auto& t : texts)
            if (seen.insert(t).second) out.push_back(t);
        return out;
    };
    log.error("تشخیص مشکلات زمان\u200cبندی (تمرکز روی پوشش و همزمانی):");
    for (const auto& text : distinct(issues)) log.error(" - " + text);
    // Suggestions are logged at info level, below the console handler's threshold, so standard
    // error shows the issues without them unless a caller adds a handler.
    log.info("پیشنهادها:");
    for (const auto& text : distinct(suggestions)) log.info(" - " + text);
}

std::pair<int, int> EnhancedSchedulerDiagnostic::_check_total_hours(
    const std::vector<Classroom>& classrooms) {
    int total_hours = 0;
    // A class without an id is looked up as id 0, here and in the other checks, and a subject
    // without hours adds nothing to the need.
    for (const auto& c : classrooms)
        for (const auto& s : schedule_vm->get_classroom_subjects_by_id(c.id.value_or(0)))
            total_hours += s.hours.value_or(0);
    // Two classes, 6 days and 5 periods give 2 * 6 * 5 * 2 = 120. The factor 2 counts both halves
    // of a period.
    const int total_capacity = static_cast<int>(classrooms.size()) *
                               static_cast<int>(scheduler.day_ids.size()) * scheduler.num_slots * 2;
    diagnostic_logger().debug("ساعات مورد نیاز کل: " + std::to_string(total_hours) +
                              ", ظرفیت کل: " + std::to_string(total_capacity));
    return {total_hours, total_capacity};
}

Diagnosis EnhancedSchedulerDiagnostic::_check_teacher_hours(const std::vector<Classroom>&) {
    Diagnosis d;
    // The class list is not used: the summary is the selector's own, so a teacher can be reported
    // who has no link to the failed classes.
    for (const auto& entry : scheduler.teacher_selector->get_teachers_assignment_summary_v2()) {
        int total_remaining = 0;
        // Only the sum counts: a teacher with 0 hours left in one group and 3 in another is not
        // reported. The sum starts at 0, so a teacher without group entries is.
        for (const auto& [group, hours] : entry.remaining_hours) total_remaining += hours;
        const Teacher& t = entry.teacher;
        const std::string name = t.last_name && !t.last_name->empty() ? *t.last_name : "ID " + id_text(t.id);
        if (total_remaining <= 0) {
            d.issues.push_back("معلم " + name + " هیچ ساعات باقی\u200cمانده\u200cای ندارد.");
            d.suggestions.push_back("ساعات تخصیص\u200cیافته برای معلم " + name +
                                    " را افزایش دهید یا معلمان جدیدی اضافه کنید.");
        } else {
            diagnostic_logger().debug("معلم " + name +
                                      ": ساعات باقی\u200cمانده=" + std::to_string(total_remaining));
        }
    }
    return d;
}

Diagnosis EnhancedSchedulerDiagnostic::_check_system_resources() {
    Diagnosis d;
    const SystemProbe probe = system_probe();
    // Rounding comes before the comparison so that the message never shows two equal figures as
    // "greater than". With a threshold of 90, a reading of 90.04 becomes 90.0 and passes, while
    // 90.06 becomes 90.1 and is reported.
    const double memory = numfmt::round_to(probe.memory_percent(), 1);
    if (memory > scheduler.options.max_memory_percent) {
        d.issues.push_back("حافظه سیستم بیش از حد استفاده شده است (" + percent_text(memory) + "% > " +
                           std::to_string(scheduler.options.max_memory_percent) + "%).");
        d.suggestions.push_back(
            "برنامه\u200cهای دیگر را ببندید، سیستم را ریستارت کنید یا حافظه RAM را افزایش دهید.");
        diagnostic_logger().debug("حافظه سیستم: " + percent_text(memory) + "%");
    }
    const double cpu = numfmt::round_to(probe.cpu_percent(), 1);
    if (cpu > kCpuLimit) {
        d.issues.push_back("مصرف CPU بیش از حد بالاست (" + percent_text(cpu) + "%).");
        d.suggestions.push_back("بار پردازشی سیستم را کاهش دهید یا سرور قوی\u200cتری استفاده کنید.");
        diagnostic_logger().debug("مصرف CPU: " + percent_text(cpu) + "%");
    }
    return d;
}

Diagnosis EnhancedSchedulerDiagnostic::_check_input_data(const std::vector<Classroom>& classrooms) {
    Diagnosis d;
    // There is no early return: the class loop below simply has nothing to do, and missing
    // teachers are still reported in the same call.
    if (classrooms.empty()) {
        d.issues.push_back("هیچ کلاسی ارائه نشده.");
        d.suggestions.push_back("کلاس\u200cها را اضافه کنید.");
    }
    for (const auto& c : classrooms) {
        if (!schedule_vm->get_classroom_subjects_by_id(c.id.value_or(0)).empty()) continue;
        // Differs from display_name: a class without a name appears as its bare id, without the
        // "ID " prefix.
        const std::string name = c.name && !c.name->empty() ? *c.name : id_text(c.id);
        d.issues.push_back("کلاس '" + name + "' بدون درس است.");
        d.suggestions.push_back("دروس را تعریف کنید.");
    }
    if (teacher_vm->get_all_teachers().empty()) {
        d.issues.push_back("هیچ معلمی تعریف نشده.");
        d.suggestions.push_back("معلمان را اضافه کنید.");
    }
    return d;
}

bool EnhancedSchedulerDiagnostic::day_has_candidate(const Subject& subject, int day_id,
                                                    const Classroom& classroom, bool force_assign) {
    // Periods count from 1 to num_slots inclusive. With no periods the loop does not run and the
    // answer is false, so the checks built on this helper see no available day at all.
    for (int slot = 1; slot <= scheduler.num_slots; ++slot)
        if (!scheduler.teacher_selector
                 ->get_available_teachers(subject, day_id, slot, classroom, force_assign)
                 .empty())
            return true;
    return false;
}

Diagnosis EnhancedSchedulerDiagnostic::_check_teacher_availability(const std::vector<Classroom>& classrooms,
                                                                   bool force_assign) {
    Diagnosis d;
    for (const auto& c : classrooms) {
        const std::string name = display_name(c);
        for (const auto& s : schedule_vm->get_classroom_subjects_by_id(c.id.value_or(0))) {
            std::set<int> available_days;
            // The whole set is collected although the finding only needs to know whether it is
            // empty, because the debug line lists the days. An empty list of working days also
            // ends in a finding for each subject.
            for (int day_id : scheduler.day_ids)
                if (day_has_candidate(s, day_id, c, force_assign)) available_days.insert(day_id);
            if (available_days.empty()) {
                d.issues.push_back("برای درس '" + subject_name(s) + "' در کلاس '" + name +
                                   "' هیچ روزی با معلم در دسترس وجود ندارد.");
                d.suggestions.push_back("معلمان درس '" + subject_name(s) +
                                        "' را برای روزهای بیشتر مجاز کنید.");
            } else {
                diagnostic_logger().debug("درس '" + subject_name(s) + "' در کلاس '" + name +
                                          "': روزهای در دسترس=" + set_text(available_days));
            }
        }
    }
    return d;
}

Diagnosis EnhancedSchedulerDiagnostic::_check_solver_status(const std::vector<Classroom>& classrooms, bool) {
    Diagnosis d;
    // No constraint is added to this model, so every assignment of its variables solves it. The
    // outcome tells whether the solver can finish a model of this size on this machine, not
    // whether the timetable itself is possible.
    cp_model::CpModel model;
    cp_model::CpSolver solver;
    // A configured limit of zero or less becomes one second, so the solver still gets time to
    // answer.
    solver.parameters.max_time_in_seconds = std::max(1, scheduler.options.max_solver_time);
    solver.parameters.num_search_workers = 8;
    // One variable per class, day and period: 10 classes, 6 days and 5 periods make 300. The
    // period number starts at 0 here, unlike the selector's periods, but it only enters the
    // variable's name.
    for (const auto& c : classrooms)
        for (int day_id : scheduler.day_ids)
            for (int s = 0; s < scheduler.num_slots; ++s)
                model.NewBoolVar("test_c" + id_text(c.id) + "_d" + std::to_string(day_id) + "_s" +
                                 std::to_string(s));
    const cp_model::CpSolverStatus status = solve_test_model(solver, model);
    if (status == cp_model::OPTIMAL || status == cp_model::FEASIBLE) return d;
    const std::string status_name = solver.StatusName(status);
    d.issues.push_back("Solver به دلیل '" + status_name + "' موفق به یافتن راه\u200cحل نشد.");
    // A status other than these two adds an issue without a suggestion, so the two lists of a
    // Diagnosis need not have the same length and must not be paired by index.
    if (status == cp_model::INFEASIBLE)
        d.suggestions.push_back(
            "محدودیت\u200cهای مدل را بررسی کنید، ممکن است ترکیبی از محدودیت\u200cها ناسازگار باشد.");
    else if (status == cp_model::UNKNOWN)
        d.suggestions.push_back("زمان حل را افزایش دهید یا مدل را ساده\u200cتر کنید.");
    diagnostic_logger().debug("وضعیت Solver: " + status_name);
    return d;
}

Diagnosis EnhancedSchedulerDiagnostic::_check_daily_teacher_count(const std::vector<Classroom>& classrooms,
                                                                  bool) {
    Diagnosis d;
    for (int day_id : scheduler.day_ids) {
        // Counts the subjects of all the classes, not their hours and not only those taught on
        // this day, so the figure is the same for each day. It is a rough need, as the messages
        // say.
        int daily_needed = 0;
        for (const auto& c : classrooms)
            daily_needed +=
                static_cast<int>(schedule_vm->get_classroom_subjects_by_id(c.id.value_or(0)).size());
        // A set of ids counts a teacher once. Teachers without an id all share the entry 0 and
        // count as one.
        std::set<int> available_teachers;
        for (const auto& t : teacher_vm->get_all_teachers())
            if (scheduler.teacher_selector->is_teacher_available(t, day_id, 1))
                available_teachers.insert(t.id.value_or(0));
        // The need per period keeps its fraction below: 12 subjects over 5 periods need 2.4
        // teachers, so 2 are too few and 3 are enough. Integer division would round this to 2 and
        // let 2 teachers pass.
        const int available = static_cast<int>(available_teachers.size());
        // Without periods there is no per-period need to compare; the
        // capacity finding already names that cause.
        if (scheduler.num_slots > 0 &&
            available < static_cast<double>(daily_needed) / static_cast<double>(scheduler.num_slots)) {
            d.issues.push_back("در روز " + std::to_string(day_id) + "، تعداد معلمان در دسترس (" +
                               std::to_string(available) + ") کمتر از نیاز تقریبی است.");
            d.suggestions.push_back("معلمان بیشتری برای روز " + std::to_string(day_id) +
                                    " مجاز کنید یا کلاس\u200cها را توزیع کنید.");
        }
        diagnostic_logger().debug("روز " + std::to_string(day_id) +
                                  ": معلمان در دسترس=" + std::to_string(available) +
                                  ", نیاز تقریبی=" + std::to_string(daily_needed));
    }
    return d;
}

Diagnosis EnhancedSchedulerDiagnostic::_check_odd_hours_teacher_overlap(
    const std::vector<Classroom>& classrooms, bool force_assign) {
    Diagnosis d;
    for (const auto& c : classrooms) {
        const std::string name = display_name(c);
        std::vector<Subject> odd_subjects;
        for (const auto& s : schedule_vm->get_classroom_subjects_by_id(c.id.value_or(0)))
            if (s.hours.value_or(0) % 2 != 0) odd_subjects.push_back(s);
        // One odd subject alone has no partner to compare with, so the candidate queries are
        // skipped for this class.
        if (odd_subjects.size() < 2) continue;
        // Entry i holds the days of odd_subjects[i], so both vectors must be filled in the same
        // order. Asking once per subject also spares the pair loop from repeating the selector
        // queries for each partner.
        std::vector<std::set<int>> teacher_days;
        for (const auto& s : odd_subjects) {
            std::set<int> days;
            for (int day_id : scheduler.day_ids)
                if (day_has_candidate(s, day_id, c, force_assign)) days.insert(day_id);
            teacher_days.push_back(std::move(days));
        }
        for (std::size_t i = 0; i < odd_subjects.size(); ++i) {
            // Starting at i + 1 visits each pair once and never pairs a subject with itself: three
            // odd subjects give three comparisons.
            for (std::size_t j = i + 1; j < odd_subjects.size(); ++j) {
                std::set<int> overlap_days;
                // set_intersection needs sorted input, which std::set provides. Days {1, 3} and
                // {3, 5} share {3}; a subject with no days at all shares none and is reported with
                // each of its partners.
                std::set_intersection(teacher_days[i].begin(), teacher_days[i].end(), teacher_days[j].begin(),
                                      teacher_days[j].end(), std::inserter(overlap_days, overlap_days.end()));
                const std::string first = subject_name(odd_subjects[i]);
                const std::string second = subject_name(odd_subjects[j]);
                if (overlap_days.empty()) {
                    d.issues.push_back("دروس فرد '" + first + "' و '" + second + "' در کلاس '" + name +
                                       "' هیچ روز مشترکی برای مچینگ نیم\u200cاسلات ندارند.");
                    d.suggestions.push_back(
                        "معلمان '" + first + "' و '" + second +
                        "' را برای روزهای مشترک مجاز کنید تا نیم\u200cاسلات\u200cها مچ شوند.");
                } else {
                    diagnostic_logger().debug("دروس '" + first + "' و '" + second +
                                              "': روزهای مشترک=" + set_text(overlap_days));
                }
            }
        }
    }
    return d;
}

Diagnosis EnhancedSchedulerDiagnostic::_check_subject_repeats_coverage(
    const std::vector<Classroom>& classrooms, bool force_assign) {
    Diagnosis d;
    // A limit below one period a day would divide by zero; the generator
    // places at least one period of a subject on a day it uses.
    const int limit = std::max(1, max_subject_slots_per_day);
    for (const auto& c : classrooms) {
        const std::string name = display_name(c);
        for (const auto& s : schedule_vm->get_classroom_subjects_by_id(c.id.value_or(0))) {
            const int hours = s.hours.value_or(0);
            // Counted in forced mode as well, where it serves only the debug line at the end of
            // the loop.
            int available_days = 0;
            for (int day_id : scheduler.day_ids)
                if (day_has_candidate(s, day_id, c, force_assign)) ++available_days;
            // Forced mode lifts the limit: no least number of days.
            std::string min_days_text = "nan";
            if (!force_assign) {
                // Adding limit - 1 before the division rounds up: with a limit of 3, 7 hours give
                // 9 / 3 = 3 days and 6 hours give 8 / 3, rounded down to 2. Zero hours give 0
                // days, so such a subject is never reported here.
                const int min_days_needed = static_cast<int>(
                    std::floor(static_cast<double>(hours + limit - 1) / static_cast<double>(limit)));
                min_days_text = std::to_string(min_days_needed);
                if (available_days < min_days_needed) {
                    d.issues.push_back("درس '" + subject_name(s) + "' در کلاس '" + name + "' با ساعات " +
                                       std::to_string(hours) + " و محدودیت " + std::to_string(limit) +
                                       " اسلات/روز، نیاز به حداقل " + min_days_text + " روز دارد اما فقط " +
                                       std::to_string(available_days) + " روز در دسترس است.");
                    d.suggestions.push_back("روزهای در دسترس برای درس '" + subject_name(s) +
                                            "' را افزایش دهید یا محدودیت تکرار را کاهش دهید (یا force_assign "
                                            "استفاده کنید).");
                }
            }
            diagnostic_logger().debug("درس '" + subject_name(s) + "': حداقل روزهای لازم=" + min_days_text +
                                      ", روزهای در دسترس=" + std::to_string(available_days));
        }
    }
    return d;
}

Diagnosis EnhancedSchedulerDiagnostic::_check_teacher_conflicts(const std::vector<Classroom>& classrooms,
                                                                bool force_assign) {
    static const std::string kNoTeacher = "عدم در دسترس بودن معلم در این اسلات";
    Diagnosis d;
    for (const auto& c : classrooms) {
        const std::string name = display_name(c);
        for (const auto& s : schedule_vm->get_classroom_subjects_by_id(c.id.value_or(0))) {
            // Works day by day, so a subject without a candidate on all of 6 working days yields
            // six findings here, besides the single one from the availability check.
            for (int day_id : scheduler.day_ids) {
                const std::string day_key =
                    "درس '" + subject_name(s) + "' در کلاس '" + name + "'، روز " + std::to_string(day_id);
                std::vector<std::string> reasons;
                int no_teacher_slots = 0;
                for (int slot = 1; slot <= scheduler.num_slots; ++slot) {
                    if (!scheduler.teacher_selector->get_available_teachers(s, day_id, slot, c, force_assign)
                             .empty())
                        continue;
                    ++no_teacher_slots;
                    // The reason is stored once however many periods lack a teacher, so the joined
                    // text does not repeat it.
                    if (std::find(reasons.begin(), reasons.end(), kNoTeacher) == reasons.end())
                        reasons.push_back(kNoTeacher);
                }
                // A day is reported only when all its periods lack a candidate: 4 of 5 is no
                // finding. With zero periods both numbers are 0, so the day is reported with an
                // empty reason.
                if (no_teacher_slots != scheduler.num_slots) continue;
                std::string joined;
                for (std::size_t i = 0; i < reasons.size(); ++i) joined += (i ? ", " : "") + reasons[i];
                const std::string issue = day_key + ": هیچ اسلاتی در دسترس نیست - " + joined;
                d.issues.push_back(issue);
                d.suggestions.push_back(
                    "برای " + day_key +
                    "، محدودیت\u200cهای اسلات را بررسی کنید (solver می\u200cتواند به روزهای "
                    "دیگر منتقل کند مگر اینکه همه روزها مشکل داشته باشند).");
                diagnostic_logger().debug(issue);
            }
        }
    }
    return d;
}

// The tests run from the teacher's own limits to existing bookings, and the first match is
// returned. A teacher who is barred from the day and also booked in that period therefore gets the
// day as the reason. If nothing matches, the closing text says the reason is unknown.
std::string EnhancedSchedulerDiagnostic::_get_conflict_reason(const Teacher& teacher, int day_id, int slot) {
    const TeacherSelectorV2& selector = *scheduler.teacher_selector;
    // The first and last period flags of the day come from the teacher's
    // per-period availability; a day without a row allows both.
    bool can_first = true;
    bool can_last = true;
    // A teacher without an id has no metadata to look up, so both flags stay true.
    if (const TeacherMeta* meta = teacher.id ? selector.meta(*teacher.id) : nullptr) {
        auto day = meta->slot_restrictions.find(day_id);
        if (day != meta->slot_restrictions.end() && !day->second.empty()) {
            can_first = day->second.front();
            // The lower bound of 1 keeps last - 1 from wrapping around when there are no periods.
            // A row shorter than the day says nothing about its last period, which then counts as
            // allowed: 4 entries for 5 periods leave can_last true.
            const auto last = static_cast<std::size_t>(std::max(scheduler.num_slots, 1));
            can_last = last <= day->second.size() ? day->second[last - 1] : true;
        }
    }
    if (slot == 1 && !can_first) return "محدودیت زنگ اول روز";
    if (slot == scheduler.num_slots && !can_last) return "محدودیت زنگ آخر روز";
    // An empty text means no limit on days. A non-empty text without a readable number yields an
    // empty set, so it rules out each day.
    const std::string days = teacher.available_days.value_or("");
    if (!days.empty() && !day_list(days).count(day_id))
        return "معلم در روز " + std::to_string(day_id) + " در دسترس نیست";
    for (const auto& cell : schedule_vm->get_teacher_schedule(teacher.id.value_or(0)))
        if (cell.day_id == day_id && cell.slot == slot)
            return "معلم قبلاً در زنگ " + std::to_string(slot) + " روز " + std::to_string(day_id) +
                   " تخصیص یافته است";
    if (selector.patterns) {
        for (const auto& [classroom_id, pattern] : *selector.patterns) {
            auto day = pattern.find(day_id);
            // The slot is checked against 1 before the cast, since 0 or a negative number would
            // become a huge or wrong index. Periods start at 1 and the vector at 0, so period 3 is
            // read from index 2. A day or period that the pattern does not cover is skipped, not
            // treated as a conflict.
            if (day == pattern.end() || slot < 1 || static_cast<std::size_t>(slot) > day->second.size())
                continue;
            const PeriodSlot& entry = day->second[static_cast<std::size_t>(slot - 1)];
            if (!entry) continue;
            // The id is tested first because two empty optionals compare equal; a teacher without
            // an id must not match an entry whose id is also empty. Either of the entry's two ids
            // is enough for a conflict.
            if (teacher.id && (entry->t_id_1 == teacher.id || entry->t_id_2 == teacher.id))
                return "معلم در زنگ " + std::to_string(slot) + " روز " + std::to_string(day_id) +
                       " در کلاس دیگری تخصیص یافته است";
        }
    }
    return "دلیل نامشخص";
}

}  // namespace tavirel::scheduler::v2
