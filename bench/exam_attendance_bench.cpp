// Exam attendance list benchmark: the register of the seat-numbering run's
// students with a column per lesson of the school, for schools of several
// numbers of lessons (13 as a lower secondary school has, 26 for one major
// of the upper secondary stage, 79 for three) and of students. Prints the
// time from the print button's start to the written file, the pages, the
// file's size and the peak memory of the process. Not part of the test
// suite.
//
//   exam_attendance_bench [--subjects=13,26,79] [--students=300,1200] [--keep=DIR]
//                         [--names=long]
//
// --names=long gives the students long compound family names as schools
// type them («شیخ‌الاسلامی‌گلپایگانی‌فرزانه‌پور»), which the page may
// set on two lines or more: what the names' break chances cost in sheets.
// --keep writes the PDF files to DIR (one per size, named after it) and
// leaves them there, to look at them or compare them with another build's.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_args.h"
#include "bench_pdf.h"
#include "config/config.h"
#include "database/db.h"
#include "di/di_container.h"
#include "views/components/pdf/html_to_pdf.h"
#include "views/exams/attendance_list_pdf_exporter.h"

namespace {

using namespace tavirel;

// The school's classes (one per grade) and `count` subjects of its major
// spread over the three grades, with names of every length up to past the
// twelve letters a caption holds.
void fill_school(int count) {
    auto c = db::get_connection();
    db::Transaction tx(*c);
    c->execute("DELETE FROM Subjects");
    c->execute("DELETE FROM Classrooms");
    for (int g = 10; g <= 12; ++g)
        c->execute("INSERT INTO Classrooms (grade_id, major_id, name) VALUES (?, 1, ?)",
                   {g, std::to_string(g) + "1"});
    const char* names[] = {
        "ریاضی",       "فیزیک",      "شیمی",  "زیست شناسی",    "ادبیات فارسی",     "عربی زبان قرآن",
        "دین و زندگی", "زبان خارجی", "هندسه", "آمار و احتمال", "تفکر و سبک زندگی", "آمادگی دفاعی",
        "تربیت بدنی"};
    for (int i = 0; i < count; ++i)
        c->execute(
            "INSERT INTO Subjects (stage_id, major_id, name, applicable_grades) VALUES (3, 1, ?, ?)",
            {std::string(names[i % 13]) + " " + std::to_string(i / 13 + 1), std::to_string(10 + i % 3)});
    tx.commit();
}

std::vector<SeatAssignmentResult> seated(int count, bool long_names) {
    const char* const long_last_names[] = {
        "شیخ‌الاسلامی‌گلپایگانی‌فرزانه‌پور",
        "قاضی‌زاده‌میرمحمدصادقی‌گرمرودی",
        "ابوالحسنی‌فیروزآبادی کوهپایه",
        "حسین‌زاده‌خیرآبادی",
        "میرعبدالوهاب‌حسینی‌نژاد‌اصفهانی",
        "طباطبایی‌نائینی‌پور",
        "شریعتمداری‌لنگرودی",
    };
    const char* const long_first_names[] = {"ریحانه", "معصومه", "سیدمحمدجواد", "فاطمه‌زهرا",
                                            "محمدحسین"};
    std::vector<SeatAssignmentResult> results;
    for (int i = 0; i < count; ++i) {
        Student s;
        s.name = long_names ? long_first_names[i % std::size(long_first_names)]
                 : i % 4    ? "محمدحسین"
                            : "سیدمحمدجواد";
        s.last_name =
            long_names ? long_last_names[i % std::size(long_last_names)] : "رضایی" + std::to_string(i + 1);
        s.fathers_name = "علی";
        s.fathers_mobile_number = "09121234567";
        s.classroom_name = std::to_string(10 + i % 3) + "1";
        results.push_back({1 + i / 30, 1 + i % 30, s, "اتاق " + std::to_string(1 + i / 30)});
    }
    return results;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<int> subjects = bench::int_list_option(argc, argv, "subjects", {13, 26, 79});
    const std::vector<int> students = bench::int_list_option(argc, argv, "students", {300, 1200});
    const std::string keep = bench::text_option(argc, argv, "keep");
    const bool long_names = bench::text_option(argc, argv, "names") == "long";
    QTemporaryDir dir;
    qputenv("APPDATA", dir.path().toUtf8());
    qputenv("TAVIREL_DOWNLOADS_DIR", dir.filePath("Downloads").toUtf8());
    prepare_web_engine_environment();
    QApplication app(argc, argv);
    config::reload();
    config::ensure_app_data_dir();
    db::switch_db(false);
    db::init_db();
    {
        auto c = db::get_connection();
        c->execute("INSERT OR IGNORE INTO Stages (id, name) VALUES (3, 'متوسطه دوم')");
        c->execute(
            "INSERT OR IGNORE INTO Grades (id, stage_id, name) VALUES (10, 3, 'دهم'), (11, 3, 'یازدهم'), "
            "(12, 3, 'دوازدهم')");
        c->execute("INSERT OR IGNORE INTO Majors (id, stage_id, name) VALUES (1, 3, 'ریاضی')");
        c->commit();
    }
    School school;
    school.name = "شهید بهشتی";
    school.type = "دبیرستان";
    school.academic_year = "1404-1405";
    for (int n : subjects) {
        fill_school(n);
        DIContainer::clear();  // the view-models read the school afresh
        for (int count : students) {
            QElapsedTimer t;
            t.start();
            AttendanceListPDFExporter exporter(seated(count, long_names), school);
            QSignalSpy done(&exporter, &AttendanceListPDFExporter::finished);
            exporter.start();
            if (done.isEmpty()) done.wait(900000);
            const double seconds = t.elapsed() / 1000.0;
            const QStringList files = done.isEmpty() ? QStringList() : done[0][0].toStringList();
            const QString file = files.value(0);
            std::printf("%3d lessons %5d students  %6.2f s  %3d pages  %7.0f KiB%s\n", n, count, seconds,
                        bench::pdf_pages(files), file.isEmpty() ? 0.0 : QFileInfo(file).size() / 1024.0,
                        file.isEmpty() ? "  failed" : "");
            if (!keep.empty() && !file.isEmpty()) {
                const QString copy =
                    QString::fromStdString(keep) + QStringLiteral("/attendance_%1_%2.pdf").arg(n).arg(count);
                QFile::remove(copy);
                QFile::copy(file, copy);
            }
        }
    }
    std::printf("peak memory %ld KiB\n", bench::peak_kib());
    return 0;
}
