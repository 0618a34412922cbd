/*
 * Runs the timetable service over the whole school and turns its result into progress messages,
 * log lines and a list of failed classes. generate_all stores the caller's callback, lets the
 * service build everything in one call and then walks the classes to report steps; the service's
 * own messages arrive meanwhile through _internal_progress. retry_with_force works on the same
 * service and reports through the callback stored by the earlier run. Once the work has started,
 * both methods close the database connections and reset current_classroom, whether it succeeds or
 * throws.
 */
#include "logic/scheduler/v3/core/schedule_generator_v3.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <stdexcept>

#include "database/db.h"
#include "repositories/support/run_cache.h"
#include "utils/logging/setup_logger.h"
#include "viewmodels/classroom_view_model.h"
#include "viewmodels/schedule_view_model.h"

namespace tavirel::scheduler::v3 {

namespace {

logging::SafeLoggerWrapper& logger() {
    static logging::SafeLoggerWrapper log = logging::get_scheduler_logger();
    return log;
}

std::string num(long long n) { return std::to_string(n); }

// Only differences between two readings matter to the time estimate, so the epoch itself plays no
// part.
double wall_seconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The clashes as "{(day, period): [(teacher, class), ...], ...}".
std::string conflicts_text(const ConflictCells& conflicts) {
    std::string out = "{";
    bool first_group = true;
    for (const auto& [key, entries] : conflicts) {
        out += (first_group ? "(" : ", (") + num(key.first) + ", " + num(key.second) + "): [";
        first_group = false;
        // A clash without a class id prints 0. Teacher 7 in class 12 on day 2, period 3 reads {(2,
        // 3): [(7, 12)]}.
        for (std::size_t i = 0; i < entries.size(); ++i)
            out += (i ? ", (" : "(") + num(entries[i].first) + ", " +
                   num(entries[i].second.classrooms_id.value_or(0)) + ")";
        out += "]";
    }
    return out + "}";
}

}  // namespace

std::string progress_tip(double remaining, const std::function<std::size_t(std::size_t)>& pick) {
    // Whole minutes, cut rather than rounded: 150 seconds show as 2 and pick from the second
    // group, being above 60 but not above 180.
    const std::string minutes = num(static_cast<long long>(remaining / 60));
    std::vector<std::string> tips;
    if (remaining <= 60) {
        tips = {" 🎯 امکان ارسال پیامک سریع به دانش\u200cآموزان در برنامه وجود دارد.",
                " 🚀 پس از تولید می\u200cتوانید برنامه را بصورت دستی ویرایش کنید",
                " 🏁 صدور سریع گواهی اشتغال به تحصیل....."};
    } else if (remaining <= 180) {
        tips = {" ⏳ " + minutes + " امکان تولید دفتر نمره کامل در برنامه وجود دارد.",
                " مدیریت آسان حضور و غیاب\u200cها و گزارشات کامل و آماده در برنامه وجود دارد.",
                " 📌 تا " + minutes +
                    " دقیقه دیگر تمام است، با اطلاع\u200cرسانی پیامکی زمان و انرژی خود را حفظ کنید....."};
    } else if (remaining <= 600) {
        tips = {
            " ☕ " + minutes + " دقیقه مانده... مدیریت دریافت\u200cها با گزارشات جامع در تاویرل",
            " 📚 " + minutes +
                " دقیقه... با ثبت دقیق مراحل انضباطی در تاویرل کسی شلوغ نخواهد کرد، منوی دانش\u200cآموز، انضباط ",
            " 📚 " + minutes +
                " دقیقه مانده. صدور کارت دانش\u200cآموزی فقط با یک کلیک است و حس ارزشمندی به دانش\u200cآموز می\u200cدهد. ",
            " 📚 " + minutes + " دقیقه مانده. تولید آلبوم در تاویرل فقط با یک کلیک امکان\u200cپذیر است. ",
            " 📚 " + minutes +
                " دقیقه مانده. وقتی به دانش\u200cآموز کارت شناسایی می\u200cدهید، مواظب خواهد بود آن را از دست ندهد! پس "
                "آرام\u200cتر و درس خوان تر می\u200cشود. ",
            " 📚 " + minutes + " دقیقه... دیگر تمام است، پردازش سنگین  جریان است ",
            " 📚 " + minutes +
                " دقیقه... ویرایشگر دستی تداخل\u200cها و ساعات و دروس مانده را اعلام می\u200cکند. ",
            " 🕰 تقریباً " + minutes +
                " دقیقه مانده، آیا می\u200cدانستی تولید دفتر نمره با نام و... در تاویرل در کمتر از 5 "
                "دقیقه است!"};
    } else {
        tips = {" 🚗 حدود " + minutes + " دقیقه پیش رو داریم... پس از تولید از ویرایشگر برنامه استفاده کنید",
                " 🛠 یه کم سنگینه، بخصوص اگر معلمان کامل نباشند — " +
                    minutes + " دقیقه مانده.",
                " 🌄 کمی صبر کنید برنامه در چند فرمت آماده می\u200cشود — " + minutes + " دقیقه."};
    }
    // Each branch above fills the list, so size() - 1 cannot wrap; an index past the end from a
    // replaced pick falls back to the last tip.
    return tips[std::min(pick(tips.size()), tips.size() - 1)];
}

ScheduleGeneratorV3::ScheduleGeneratorV3(std::shared_ptr<ClassroomViewModel> classroom_vm_in,
                                         std::shared_ptr<ScheduleViewModel> schedule_vm_in,
                                         std::shared_ptr<TeacherViewModel> teacher_vm_in,
                                         std::shared_ptr<DayViewModel> day_vm_in,
                                         std::shared_ptr<SubjectViewModel> subject_vm_in,
                                         const School& school_in, std::optional<SchedulerOptions> options,
                                         scheduler::SolverViewModels view_models)
    : classroom_vm(std::move(classroom_vm_in)),
      schedule_vm(std::move(schedule_vm_in)),
      teacher_vm(std::move(teacher_vm_in)),
      day_vm(std::move(day_vm_in)),
      subject_vm(std::move(subject_vm_in)),
      school(school_in) {
    // A class view model already in the bundle wins; otherwise the service gets the generator's
    // own.
    view_models.classroom_vm = view_models.classroom_vm ? view_models.classroom_vm : classroom_vm;
    // The callback holds this, so the object must stay in place while the service lives; the
    // deleted copy constructor also rules out an implicit move.
    teacherScheduler = std::make_unique<SchedulerServiceV3>(
        teacher_vm, schedule_vm, subject_vm, school.total_slots_per_day.value_or(0), options,
        [this](double percent, const std::string& msg) { _internal_progress(percent, msg); }, view_models);
    clock_ = wall_seconds;
    // Held by a shared pointer, so copies of the function draw from one random sequence.
    auto engine = std::make_shared<std::mt19937>(std::random_device{}());
    // count must be at least 1, since count - 1 wraps round for 0; progress_tip passes the size of
    // a list that is not empty.
    pick_ = [engine](std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(*engine);
    };
}

// Clips the percent to 0 to 100 and cuts the fraction, so 71.9 goes out as 71. generate_all sets
// current_classroom only after build_for has returned, so messages sent during the build carry the
// general wording.
void ScheduleGeneratorV3::_internal_progress(double percent, const std::string& msg) {
    if (!progress_callback) return;
    const std::string text = current_classroom
                                 ? "در حال پردازش کلاس " + current_classroom->name.value_or("") + ": " + msg
                                 : "در حال پردازش: " + msg;
    progress_callback(static_cast<int>(std::trunc(std::clamp(percent, 0.0, 100.0))), text);
}

GeneratorResult ScheduleGeneratorV3::generate_all(ProgressCallback progress_callback_in) {
    // The school read once for the run; its cells kept true as it writes.
    repo::RunCache school;
    // Kept in the object and not just for this call: the service's callback and a later retry read
    // it.
    progress_callback = std::move(progress_callback_in);
    const std::vector<Classroom> classes = classroom_vm->get_all_classrooms();
    if (classes.empty()) {
        logger().info("ℹ️ هیچ کلاسی برای برنامه\u200cریزی یافت نشد.");
        return {};
    }

    // A class weighs as many subjects as it takes: with classes of 6 and 4 subjects the first step
    // brings the share to 0.6.
    long long total_weight = 0;
    for (const auto& c : classes)
        total_weight +=
            static_cast<long long>(schedule_vm->get_classroom_subjects_by_id(c.id.value_or(0)).size());
    long long current_weight = 0;
    std::optional<double> heavy_start_time;
    int completed_heavy_steps = 0;
    const int total_heavy_steps = static_cast<int>(classes.size());

    // An exception from the caller's callback is dropped here, so it cannot turn a finished build
    // into a failed run.
    auto safe_progress = [this](int percent, const std::string& msg) {
        if (!progress_callback) return;
        try {
            progress_callback(std::min(std::max(percent, 0), 60), msg);
        } catch (...) {
        }
    };
    auto step_done = [&](const Classroom& classroom, std::string msg, bool is_heavy) {
        current_weight += static_cast<long long>(
            schedule_vm->get_classroom_subjects_by_id(classroom.id.value_or(0)).size());
        if (is_heavy) {
            ++completed_heavy_steps;
            if (!heavy_start_time) heavy_start_time = clock_();
            const double elapsed = clock_() - *heavy_start_time;
            // 30 seconds after 3 of 10 steps give 10 per step and 70 for the 7 left. The count was
            // raised above, so it is at least 1 here.
            const double per_step = elapsed / completed_heavy_steps;
            const double remaining = per_step * (total_heavy_steps - completed_heavy_steps);
            msg += progress_tip(remaining, pick_);
        }
        // Classes without any subject weigh nothing: their share of the
        // steps stands in then.
        const double done = total_weight > 0
                                ? static_cast<double>(current_weight) / static_cast<double>(total_weight)
                                : static_cast<double>(completed_heavy_steps) / total_heavy_steps;
        safe_progress(10 + static_cast<int>(done * 80), msg);
    };
    // The success line only for a whole timetable: classes left out are
    // reported by the run that follows, and a failure by its error.
    auto finish = [&](bool whole) {
        if (whole) safe_progress(100, "🎉 تولید برنامه کامل شد. حالا می\u200cتوانید ویرایش کنید.");
        // Reached on success and on failure, after the last database read of the run.
        db::close_all_connections();
        current_classroom.reset();
    };

    GeneratorResult out;
    try {
        // All classes are built in this one call; the loop below reports on them afterwards, in
        // the order of the class list.
        GeneratorResult result = teacherScheduler->build_for(classes);
        for (const auto& classroom : classes) {
            current_classroom = classroom;
            step_done(classroom, "📘 تولید برنامه برای " + classroom.name.value_or(""), true);
        }
        if (!result.failed_classes.empty())
            logger().warning(
                "⚠️ " + num(static_cast<long long>(result.failed_classes.size())) +
                " کلاس برنامه\u200cریزی نشدند: " + scheduler::names_list_text(result.failed_classes));
        // Clashes are looked for once the build is done and only logged: they neither fail the run
        // nor change the result.
        const ConflictCells conflicts = schedule_vm->detect_conflicts();
        if (!conflicts.empty()) logger().warning("⚠️ تداخل\u200cها: " + conflicts_text(conflicts));
        safe_progress(95, "✅ تقریباً همه چیز آماده شد... آخرین بررسی\u200cها.");
        out = std::move(result);
    } catch (...) {
        logger().exception("Error generating schedules");
        finish(false);
        // Rethrown as it came, so the caller still sees the original exception type; the
        // connections are closed first.
        throw;
    }
    finish(out.failed_classes.empty());
    return out;
}

// Builds the given classes again with the forced flag. The result holds only weeks of these
// classes, since build_for empties its maps at the start; an empty list gives an empty result.
Patterns ScheduleGeneratorV3::retry_with_force(const std::vector<FailedClass>& failed_classes) {
    repo::RunCache school;
    auto finish = [&] {
        db::close_all_connections();
        current_classroom.reset();
    };
    Patterns out;
    try {
        if (failed_classes.empty()) {
            logger().info(
                "ℹ️ هیچ کلاس ناموفقی برای retry با force وجود ندارد.");
        } else {
            std::vector<Classroom> classes;
            for (const auto& entry : failed_classes) {
                // Id 0 stands for a class without an id, and a class that can no longer be found
                // is passed over too. Both end up among the still failed classes below.
                if (entry.id == 0) continue;
                if (auto c = classroom_vm->get_classroom_by_id(entry.id)) classes.push_back(*c);
            }
            logger().info("🔄 اجرای حالت force برای " + num(static_cast<long long>(failed_classes.size())) +
                          " کلاس: " + scheduler::names_list_text(failed_classes));
            out = teacherScheduler->build_for(classes, true).patterns;
            std::vector<FailedClass> still_failed;
            for (const auto& entry : failed_classes) {
                const Pattern* p = out.find(entry.id);
                // No entry and an empty week both count as not placed.
                if (p == nullptr || p->empty()) still_failed.push_back(entry);
            }
            if (!still_failed.empty())
                logger().warning("⚠️ حتی با force، " +
                                 num(static_cast<long long>(still_failed.size())) +
                                 " کلاس برنامه\u200cریزی نشدند: " + scheduler::names_list_text(still_failed));
        }
    } catch (...) {
        logger().exception("Error retrying failed classes with force");
        finish();
        throw;
    }
    finish();
    return out;
}

}  // namespace tavirel::scheduler::v3
