// Timetable page benchmark: what the user waits for on the weekly timetable
// page itself, apart from a run. For schools of several sizes, with a greedy
// timetable stored, it times building the page (which reads and checks the
// whole stored timetable for its status), a rebuild of its content (done at
// every showing, at the start and end of a run and after a clear) and a
// rebuild of the report grid (done at every resize). Offscreen; not part of
// the test suite.
//
//   schedule_page_bench [--sizes=8,16,30,60] [--repeat=5]

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "bench_args.h"
#include "bench_school.h"
#include "database/db.h"
#include "di/di_container.h"
#include "logic/scheduler/v1/core/schedule_generator.h"
#include "views/schedule/generate_schedule.h"

namespace {

using namespace tavirel;
using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::vector<int> sizes = {8, 16, 30, 60};
    int repeat = 5;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--sizes=", 0) == 0) {
            sizes = bench::list_items(arg.substr(8));
        } else if (arg.rfind("--repeat=", 0) == 0) {
            repeat = std::max(1, std::stoi(arg.substr(9)));
        } else {
            std::fprintf(stderr, "usage: %s [--sizes=8,16,30,60] [--repeat=5]\n", argv[0]);
            return 2;
        }
    }
    QApplication app(argc, argv);
    bench::mute_console_log();
    std::printf("%-8s %-9s %-8s %-14s %-16s %-14s\n", "classes", "teachers", "cells", "construct_ms",
                "refresh_ms_mean", "grid_ms_mean");
    for (int size : sizes) {
        QTemporaryDir dir;
        auto s = bench::build_bench_school(dir.path().toStdString(), size, {});
        scheduler::v1::ScheduleGenerator(s.classroom_vm, s.schedule_vm, s.teacher_vm, s.day_vm, s.subject_vm,
                                         s.school)
            .generate_all();
        db::close_all_connections();
        DIContainer::clear();

        auto start = Clock::now();
        auto* page = new GenerateSchedulePage;
        const double construct = ms_since(start);
        page->resize(1200, 900);
        double refresh = 0, grid = 0;
        for (int r = 0; r < repeat; ++r) {
            start = Clock::now();
            page->refresh_ui();
            refresh += ms_since(start);
            start = Clock::now();
            page->build_grid();
            grid += ms_since(start);
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        std::printf("%-8d %-9d %-8zu %-14.1f %-16.1f %-14.1f\n", size, s.teachers,
                    s.schedule_vm->get_all_schedules().size(), construct, refresh / repeat, grid / repeat);
        std::fflush(stdout);
        delete page;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        db::close_all_connections();
        DIContainer::clear();
    }
    return 0;
}
