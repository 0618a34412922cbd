// Attendance and class-list benchmark: a school of C classes of N students
// each with absences spread over the school year. Prints the time of what
// the user waits for on these pages (opening the class and the student
// absence grids, saving a class's month, the absence list's query and its
// first rows, one class list written as PDF) and the peak memory of the
// process. Not part of the test suite.
//
//   attendance_bench [--classes=40] [--students=35] [--long-names=0]
//
// With --long-names=1 the students' family and fathers' names are long,
// some typed without their non-joiners, as the class list plans them.

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "bench_args.h"
#include "config/config.h"
#include "database/db.h"
#include "di/student_record_providers.h"
#include "repositories/attendance/attendance_repository_interface.h"
#include "viewmodels/attendance_view_model.h"
#include "views/components/pdf/html_to_pdf.h"
#include "views/students/attendance/attendance_by_student.h"
#include "views/students/attendance/students_with_absent.h"
#include "views/students/attendance/submit_attendance_dialog.h"
#include "views/students/student_list_maker_exporter/studentList_generator_to_pdf.h"

namespace {

using namespace tavirel;

using bench::peak_kib;

int option(int argc, char** argv, const std::string& name, int fallback) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--" + name + "=", 0) == 0) return std::atoi(a.substr(name.size() + 3).c_str());
    }
    return fallback;
}

// Every student absent on a few days of each of the nine months.
// Family names longer than the page lets a word run, with and without
// their non-joiners, and shorter ones.
const char* const long_names[] = {"سیدحسینیمیرعبدالوهابنژاداصفهانی",
                                  "اعتمادالسلطنه‌حسینقلی‌زاده‌کرمانی",
                                  "گلپایگانیطباطباییزادهمعتمدالدوله",
                                  "حاج‌سیدجوادی‌امیرابراهیمی‌قزوینی",
                                  "طهماسبقلیخانبیگلربیگیقراگوزلوهمدانی",
                                  "شریعتمداری‌لنگرودی",
                                  "رضایی"};

int fill_school(int classes, int students, bool long_named) {
    auto conn = db::get_connection();
    db::Transaction tx(*conn);
    int absences = 0;
    conn->execute("INSERT INTO Stages (id, name) VALUES (2, 'متوسطه اول')");
    conn->execute("INSERT INTO Grades (id, stage_id, name) VALUES (7, 2, 'هفتم')");
    conn->execute("INSERT INTO Majors (id, stage_id, name) VALUES (1, 2, 'متوسطه اول')");
    for (int c = 1; c <= classes; ++c) {
        const std::string name = std::to_string(700 + c);
        conn->execute("INSERT INTO StudentsClassrooms (grade_id, major_id, name) VALUES (7, 1, ?)", {name});
        for (int s = 1; s <= students; ++s) {
            const auto id = conn->execute(
                                    "INSERT INTO Students (name, last_name, code, fathers_name, "
                                    "fathers_mobile_number, classroom_name) VALUES (?, ?, ?, ?, "
                                    "'09121234567', ?)",
                                    {"نام" + std::to_string(s),
                                     long_named ? std::string(long_names[s % std::size(long_names)])
                                                : "خانوادگی" + std::to_string(s),
                                     std::to_string(c * 1000 + s),
                                     long_named ? std::string(long_names[(s + 3) % std::size(long_names)])
                                                : std::string("حسن"),
                                     name})
                                .last_insert_rowid;
            for (int m = 1; m <= 9; ++m)
                for (int d = 1 + (s + m) % 5; d <= 31; d += 11) {
                    conn->execute(
                        "INSERT INTO Attendances (student_id, month, day, is_absent) VALUES (?, ?, ?, 1)",
                        {id, std::to_string(m), d});
                    ++absences;
                }
        }
    }
    conn->execute(
        "INSERT INTO School (stage_id, name, code, admin_mobile, total_slots_per_day, admin_name, "
        "academic_year, type, is_including_thursday) VALUES (2, 'شهید بهشتی', '1234', '0912', 6, 'مدیر', "
        "'1404-1405', 'دبیرستان', 0)");
    tx.commit();
    return absences;
}

double ms(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

}  // namespace

int main(int argc, char** argv) {
    const int classes = option(argc, argv, "classes", 40);
    const int students = option(argc, argv, "students", 35);
    const bool long_named = option(argc, argv, "long-names", 0) != 0;
    QTemporaryDir dir;
    qputenv("APPDATA", dir.path().toUtf8());
    qputenv("TAVIREL_DOWNLOADS_DIR", dir.filePath("Downloads").toUtf8());
    // Photos are never fetched from the network here.
    qputenv("TAVIREL_PHOTO_BASE", "http://127.0.0.1:9");
    prepare_web_engine_environment();
    QApplication app(argc, argv);
    config::reload();
    config::ensure_app_data_dir();
    db::switch_db(false);
    db::init_db();
    const int absences = fill_school(classes, students, long_named);
    std::printf("%d classes of %d students, %d absences\n", classes, students, absences);

    QElapsedTimer t;
    t.start();
    {
        AttendanceDialog grid;
        std::printf("class grid opened          %8.1f ms  (%d rows, %d check boxes)\n", ms(t),
                    grid.table->rowCount(), grid.table->rowCount() * 31);
    }
    t.restart();
    {
        AttendanceByStudentDialog grid({{"student_id", 1}, {"name", "نام1"}, {"last_name", "خانوادگی1"}});
        std::printf("student grid opened        %8.1f ms\n", ms(t));
    }
    std::vector<AbsenceState> month;
    for (int s = 1; s <= students; ++s)
        for (int d = 1; d <= 31; ++d) month.push_back({s, "1", d, d % 2 == 0});
    t.restart();
    get_attendance_viewmodel()->save_absences(month);
    std::printf("class month saved          %8.1f ms  (%zu days in one transaction)\n", ms(t), month.size());

    t.restart();
    const auto summary = get_attendance_viewmodel()->get_total_absences_per_student_sorted();
    std::printf("absence summary read       %8.1f ms  (%zu students)\n", ms(t), summary.size());
    t.restart();
    {
        StudentsWithAbsent list;
        const bool shown = QTest::qWaitFor(
            [&] { return list.table->rowCount() >= std::min<int>(20, summary.size()); }, 60000);
        std::printf("absence list, first rows   %8.1f ms  (%d rows%s, 150 ms of it the batch delay)\n", ms(t),
                    list.table->rowCount(), shown ? "" : ", not all in time");
    }

    StudentListConfig config;
    config.title = "لیست حضور";
    config.fields["code"] = true;
    config.fields["father_name"] = true;
    config.custom_columns = {"نمره ۱", "نمره ۲"};
    School school;
    school.name = "شهید بهشتی";
    school.type = "دبیرستان";
    school.academic_year = "1404-1405";
    Classroom cls;
    cls.name = "701";
    t.restart();
    StudentListGeneratorToPDF exporter(school, cls, config, {}, 14, 40);
    QSignalSpy done(&exporter, &StudentListGeneratorToPDF::finished);
    done.wait(600000);
    std::printf("class list PDF written     %8.1f ms  (%s)\n", ms(t),
                done.isEmpty() || done[0][0].toStringList().isEmpty() ? "failed" : "1 file");
    std::printf("peak memory %ld KiB\n", peak_kib());
    return 0;
}
