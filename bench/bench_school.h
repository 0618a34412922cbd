#pragma once

#include <memory>
#include <string>

#include "models/school.h"

namespace tavirel {
class SchoolViewModel;
class TeacherViewModel;
class SubjectViewModel;
class ScheduleViewModel;
class ClassroomViewModel;
class DayViewModel;
class ClassroomRepository;
}  // namespace tavirel

// The school the timetable benchmarks run on, stored in a fresh school file
// of the current data folder: the seeded curriculum of the lower secondary
// stage, `classes` classes spread over grades 7 to 9, and enough specialists:
// every subject gets teachers for its hours over the whole school, a teacher
// taking at most 24 halves (his official hours and his one subject group),
// and one more. With `marked_periods`, the k-th teacher cannot teach period
// (k + d) / 2 % periods + 1 of each day d where k + d is even.
namespace tavirel::bench {

struct BenchConfig {
    int periods = 4;
    bool thursday = false;
    // Every teacher marks a period or two of the week unavailable
    // (TeacherAvailableSlots), spread over the days and periods.
    bool marked_periods = false;
};

struct BenchSchool {
    std::shared_ptr<SchoolViewModel> school_vm;
    std::shared_ptr<ClassroomRepository> classroom_repo;
    std::shared_ptr<TeacherViewModel> teacher_vm;
    std::shared_ptr<SubjectViewModel> subject_vm;
    std::shared_ptr<ScheduleViewModel> schedule_vm;
    std::shared_ptr<ClassroomViewModel> classroom_vm;
    std::shared_ptr<DayViewModel> day_vm;
    School school;
    int classes = 0;
    int teachers = 0;
    int needed = 0;  // halves the classes' subjects ask for
};

// Points APPDATA at `data_folder` and builds the school there.
BenchSchool build_bench_school(const std::string& data_folder, int classes, const BenchConfig& config);

// Points APPDATA at `data_folder` and opens a fresh seeded school file there
// with the school record (lower secondary, `periods` a day, Thursday a
// school day or not) and the view-models over it; no class or teacher yet.
BenchSchool open_bench_school(const std::string& data_folder, int periods, bool thursday);

// The scheduler's console lines would dominate the time; they are still
// built and passed to the other handlers. TAVIREL_BENCH_WARNINGS=1 keeps
// the warnings and errors on the console, =info every line from info up
// (grep it for the look-ahead's lines).
void mute_console_log();

// Writes the stored timetable to `file`, one cell a line ordered by class,
// day and period (class, day, period, both subjects, both teachers, both
// forbidden flags; "-" for none), so that two runs compare cell for cell
// with diff.
void dump_timetable(const BenchSchool& school, const std::string& file);

}  // namespace tavirel::bench
