/*
 * Creates the benchmark school through the application's own repositories and view-models, and
 * writes its finished timetable out as text. Opening comes first: it moves the data folder, starts
 * and seeds a database, quiets the scheduler's console lines and wires the view-models together.
 * Building then adds classes, asks the schedule view-model what each subject needs, and adds
 * teachers to match. That order matters, because the demand is worked out from the stored classes
 * and the staffing from the demand.
 */
#include "bench_school.h"

#include <QByteArray>
#include <algorithm>
#include <fstream>
#include <map>
#include <tuple>

#include "config/config.h"
#include "database/db.h"
#include "models/support/reference_names.h"
#include "repositories/classroom/classroom_repository.h"
#include "repositories/day/day_repository.h"
#include "repositories/major/major_repository.h"
#include "repositories/schedule/schedule_repository.h"
#include "repositories/school/school_repository.h"
#include "repositories/subject/subject_repository.h"
#include "repositories/teacher/teacher_repository.h"
#include "repositories/teacher_available_slot/teacher_available_slot_repository.h"
#include "repositories/teacher_subjects/teacher_subjects_repository.h"
#include "seeders/seeders.h"
#include "utils/logging/logger.h"
#include "utils/logging/setup_logger.h"
#include "viewmodels/classroom_view_model.h"
#include "viewmodels/day_view_model.h"
#include "viewmodels/schedule_view_model.h"
#include "viewmodels/school_view_model.h"
#include "viewmodels/subject_view_model.h"
#include "viewmodels/teacher_available_slot_viewmodel.h"
#include "viewmodels/teacher_subjects_viewmodel.h"
#include "viewmodels/teacher_view_model.h"

namespace tavirel::bench {

void mute_console_log() {
    logging::get_scheduler_logger();
    const QByteArray wanted = qgetenv("TAVIREL_BENCH_WARNINGS");
    // An unset variable, or a value other than "info" and "1", gives CRITICAL, so ordinary errors
    // are hidden from the console too.
    const int level = wanted == "info" ? logging::INFO : wanted == "1" ? logging::WARNING : logging::CRITICAL;
    // Only handlers already attached are changed; one added later keeps its own level.
    for (const auto& h : logging::get_logger(logging::SCHEDULER_LOGGER_NAME).handlers())
        if (std::dynamic_pointer_cast<logging::StderrHandler>(h)) h->setLevel(level);
}

BenchSchool open_bench_school(const std::string& data_folder, int periods, bool thursday) {
    // Must come before the reload, so that the configuration and the database opened after it use
    // the new folder.
    qputenv("APPDATA", QByteArray::fromStdString(data_folder));
    config::reload();
    config::ensure_app_data_dir();
    db::switch_db(false);
    db::init_db();
    seedAll();
    mute_console_log();

    // The view-models share one set of instances, built in dependency order: the schedule
    // view-model takes the four before it, and the class view-model takes the schedule one. The
    // school copy and the counts keep their defaults here; build_bench_school fills them in.
    BenchSchool s;
    s.school_vm = std::make_shared<SchoolViewModel>(std::make_shared<SchoolRepository>());
    s.school_vm->add_school(names::stage_id_lower_secondary, "مدرسه آزمون", "12345", "09120000000", periods,
                            "مدیر", "1404-1405", "دبیرستان", thursday);
    s.classroom_repo = std::make_shared<ClassroomRepository>();
    s.teacher_vm = std::make_shared<TeacherViewModel>(std::make_shared<TeacherRepository>());
    s.subject_vm = std::make_shared<SubjectViewModel>(std::make_shared<SubjectRepository>());
    s.schedule_vm = std::make_shared<ScheduleViewModel>(std::make_shared<ScheduleRepository>(), s.subject_vm,
                                                        s.classroom_repo, s.teacher_vm, s.school_vm);
    s.classroom_vm = std::make_shared<ClassroomViewModel>(s.classroom_repo, s.schedule_vm, s.subject_vm);
    s.day_vm = std::make_shared<DayViewModel>(std::make_shared<DayRepository>());
    return s;
}

BenchSchool build_bench_school(const std::string& data_folder, int classes, const BenchConfig& config) {
    BenchSchool s = open_bench_school(data_folder, config.periods, config.thursday);
    TeacherSubjectsViewModel groups(std::make_shared<TeacherSubjectsRepository>());
    TeacherAvailableSlotViewModel marked(std::make_shared<TeacherAvailableSlotRepository>());

    const auto major = MajorRepository().get_by_name(names::major_lower_secondary);
    // value() throws if seeding left no such major, which ends the run before any class is added.
    const int major_id = major.value().id.value();
    static const char* const grade_names[] = {"هفتم", "هشتم", "نهم"};
    for (int i = 0; i < classes; ++i) {
        // Grades go round 7, 8, 9 and the number rises after each round: i = 4 gives grade 8,
        // number 2.
        const int grade = 7 + i % 3;
        s.classroom_vm->add_classroom(grade, major_id,
                                      std::string(grade_names[grade - 7]) + " " + std::to_string(i / 3 + 1));
    }

    const int days = config.thursday ? 6 : 5;
    std::string all_days;
    for (int d = 1; d <= days; ++d) all_days += (d > 1 ? "," : "") + std::to_string(d);
    s.classes = classes;
    std::map<std::string, int> teachers_per_name;
    for (const auto& subject : s.subject_vm->get_all_subjects()) {
        if (subject.major_id != major_id) continue;
        const int needed = s.schedule_vm->get_total_needed_hours_for_subject(*subject.id);
        if (!needed) continue;
        // Rounds up, with a whole spare teacher at exact multiples: 23 needs 1 teacher, 24 gets 2,
        // 50 gets 3.
        const int count = needed / 24 + 1;
        for (int i = 0; i < count; ++i) {
            // The counter is kept by name across subjects, so two subjects with the same name
            // still give their teachers different last names.
            const std::string last = *subject.name + " " + std::to_string(++teachers_per_name[*subject.name]);
            const Teacher t =
                s.teacher_vm->add_teacher("آقای", "دبیر", last, "1", all_days, 24,
                                          std::to_string(*subject.id), std::nullopt, "09120000000");
            groups.add_teacher_subject(*t.id, std::to_string(*subject.id), 24);
            if (config.marked_periods) {
                // Zero-based index of this teacher over all subjects, since the count is raised
                // only at the end of the loop body.
                const int k = s.teachers;
                for (int d = 1; d <= days; ++d) {
                    if ((k + d) % 2 != 0) continue;
                    std::string flags;
                    // One flag per period, "0" for the blocked one. With 4 periods, k = 1 and d =
                    // 3 block period 4 / 2 % 4 + 1 = 3, giving "1,1,0,1".
                    for (int p = 1; p <= config.periods; ++p)
                        flags += std::string(p > 1 ? "," : "") +
                                 (p == (k + d) / 2 % config.periods + 1 ? "0" : "1");
                    marked.create_slot(*t.id, d, flags);
                }
            }
            ++s.teachers;
        }
    }
    // Summed before anything is scheduled, so the remaining hours are the full demand.
    for (const auto& c : s.classroom_vm->get_all_classrooms())
        s.needed += s.schedule_vm->get_remaining_hours_total_for_classroom(*c.id);
    s.school = s.school_vm->get_single_school().value();
    return s;
}

void dump_timetable(const BenchSchool& school, const std::string& file) {
    auto cells = school.schedule_vm->get_all_schedules();
    // The id comes last to settle ties: std::sort does not keep equal elements in order, and two
    // cells may share class, day and period.
    const auto key = [](const Schedule& c) { return std::tuple(c.classrooms_id, c.day_id, c.slot, c.id); };
    std::sort(cells.begin(), cells.end(),
              [&](const Schedule& a, const Schedule& b) { return key(a) < key(b); });
    const auto text = [](const std::optional<int>& v) { return v ? std::to_string(*v) : std::string("-"); };
    std::ofstream out(file);
    for (const auto& c : cells)
        out << text(c.classrooms_id) << ' ' << text(c.day_id) << ' ' << text(c.slot) << ' '
            << text(c.subject_id_1) << ' ' << text(c.subject_id_2) << ' ' << text(c.teacher_id_1) << ' '
            << text(c.teacher_id_2) << ' ' << c.is_forbidden_slot_1 << ' ' << c.is_forbidden_slot_2 << '\n';
}

}  // namespace tavirel::bench
