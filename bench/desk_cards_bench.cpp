// Desk cards benchmark: the cards of a seat-numbering run written to PDF as
// the seat-number tab writes them, for a simultaneous run of 400 students in
// four rooms (names short, and of real length: last names of 3 to 25
// letters) and a grouped run of 90 desks shared by two or three grades,
// and a run of 120 seats of short names with a handful past the 30 letters
// a word may run (one a room's sheet); then the seat list of the long
// names' run, of the few longest and of the desks of three grades.
// Prints the time to build the page, the time from the start to the written
// file, the pages, the file's size and the peak memory of the process. Not
// part of the test suite.
//
//   desk_cards_bench [--seats=400] [--desks=90] [--keep=DIR]
//
// --keep writes the PDF files to DIR (one per case, named after it) and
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
#include "views/components/pdf/html_to_pdf.h"
#include "views/exams/seat_assignment/seat_assignment_pdf_exporter.h"
#include "views/exams/seat_assignment/seat_card_pdf_exporter.h"

namespace {

using namespace tavirel;

const Grade grades[] = {{10, 3, "دهم"}, {11, 3, "یازدهم"}, {12, 3, "دوازدهم"}};

// Last names of 3 to 25 letters, as a school's register has them.
const char* const long_last_names[] = {"شریعتمداری‌لنگرودی",
                                       "میرسیدعبدالله‌زاده طباطبایی",
                                       "نور",
                                       "حسینی‌نژاد",
                                       "امیرحسینی‌فیروزآبادی",
                                       "سیدحسینی‌میرعبدالوهاب‌نژاد",
                                       "کاظمی",
                                       "قاضی‌زاده‌هاشمی"};
const char* const long_first_names[] = {"سیدمحمدمهدی", "امیرعلی", "محمدحسین", "سیدابوالفضل"};

Student student(int i, bool long_name, int grade) {
    Student s;
    s.name = long_name ? long_first_names[i % 4] : "علی";
    s.last_name = long_name ? long_last_names[i % 8] : "رضایی";
    s.fathers_name = long_name ? "سیدعبدالحسین" : "حسن";
    s.classroom_name = std::to_string(10 + grade) + (long_name ? " ریاضی ۲" : "1");
    s.grade = grades[grade];
    return s;
}

// A simultaneous run: `count` seats over four rooms, one student each.
std::vector<SeatAssignmentResult> simultaneous(int count, bool long_names) {
    std::vector<SeatAssignmentResult> results;
    const int per_room = (count + 3) / 4;
    for (int i = 0; i < count; ++i)
        results.push_back({1 + i / per_room, i + 1, student(i, long_names, i % 3),
                           "سالن " + std::to_string(1 + i / per_room)});
    return results;
}

// Names past the 30 letters the page lets a word run, with their fathers'.
const char* const longest_names[][3] = {
    {"سیدعبدالکریم", "نوربخش‌شهرستانکی‌لاریجانی",
     "امام‌جمعه‌زاده‌سیدحسن‌آبادی‌زواره‌ای"},
    {"محدثه", "امام‌جمعه‌زاده‌سیدحسن‌آبادی‌زواره‌ای",
     "حاج‌سیدجوادی‌امیرابراهیمی‌قزوینی"},
    {"مهسا", "کلانتری‌معتمدالدوله‌سبزواری‌نیشابوری",
     "سیدمحمدتقی‌عبدالکریم‌غلامرضا"},
    {"علی", "عبدالحسینخانمیرزابهبهانیشیرازیکرمانی", "سیدعبدالحسین"}};

// `count` seats of short names, every `every`-th of them one of the
// longest names.
std::vector<SeatAssignmentResult> a_few_longest(int count, int every) {
    std::vector<SeatAssignmentResult> results = simultaneous(count, false);
    for (int i = 0; i < count; i += every) {
        const auto& n = longest_names[(i / every) % 4];
        results[static_cast<std::size_t>(i)].student.name = n[0];
        results[static_cast<std::size_t>(i)].student.last_name = n[1];
        results[static_cast<std::size_t>(i)].student.fathers_name = n[2];
    }
    return results;
}

// A grouped run: `desks` desks, each shared by `shared` grades; two desks of
// three hold names of real length.
std::vector<SeatAssignmentResult> grouped(int desks, int shared) {
    std::vector<SeatAssignmentResult> results;
    for (int i = 0; i < desks; ++i)
        for (int g = 0; g < shared; ++g)
            results.push_back({1 + i / 30, i + 1, student(i * shared + g, i % 3 != 0, g),
                               "کلاس " + std::to_string(1 + i / 30)});
    return results;
}

template <class Exporter>
void measure(const char* what, Exporter& exporter, std::size_t seats, const std::string& keep) {
    QElapsedTimer build;
    build.start();
    const QString html = exporter._build_html();
    const double build_ms = build.nsecsElapsed() / 1e6;
    QElapsedTimer t;
    t.start();
    QSignalSpy done(&exporter, &Exporter::finished);
    exporter.start();
    if (done.isEmpty()) done.wait(900000);
    const double seconds = t.elapsed() / 1000.0;
    const QStringList files = done.isEmpty() ? QStringList() : done[0][0].toStringList();
    const QString file = files.value(0);
    std::printf("%-22s %4zu seats  build %7.2f ms  %6.2f s  %3d pages  %6.0f KiB  %7lld chars%s\n", what,
                seats, build_ms, seconds, bench::pdf_pages(files),
                file.isEmpty() ? 0.0 : QFileInfo(file).size() / 1024.0, static_cast<long long>(html.size()),
                file.isEmpty() ? "  failed" : "");
    if (!keep.empty() && !file.isEmpty()) {
        const QString copy = QString::fromStdString(keep) + QStringLiteral("/%1.pdf").arg(what);
        QFile::remove(copy);
        QFile::copy(file, copy);
    }
}

void cards(const char* what, const std::vector<SeatAssignmentResult>& results, const School& school,
           const std::string& keep) {
    SeatCardPDFExporter exporter(results, {}, nullptr, school, true);
    measure(what, exporter, results.size(), keep);
}

void seat_list(const char* what, const std::vector<SeatAssignmentResult>& results, const School& school,
               bool simultaneous, const std::string& keep) {
    SeatAssignmentPDFExporter exporter(results, school, {}, nullptr, simultaneous);
    measure(what, exporter, results.size(), keep);
}

}  // namespace

int main(int argc, char** argv) {
    const int seats = bench::int_list_option(argc, argv, "seats", {400}).front();
    const int desks = bench::int_list_option(argc, argv, "desks", {90}).front();
    const std::string keep = bench::text_option(argc, argv, "keep");
    QTemporaryDir dir;
    qputenv("APPDATA", dir.path().toUtf8());
    qputenv("TAVIREL_DOWNLOADS_DIR", dir.filePath("Downloads").toUtf8());
    prepare_web_engine_environment();
    QApplication app(argc, argv);
    School school;
    school.name = "نمونه دولتی شهید بهشتی";  // two lines beside the seat's circle
    school.type = "دبیرستان";
    cards("short_names", simultaneous(seats, false), school, keep);
    cards("long_names", simultaneous(seats, true), school, keep);
    cards("a_few_longest_names", a_few_longest(120, 20), school, keep);
    cards("two_grades_a_desk", grouped(desks, 2), school, keep);
    cards("three_grades_a_desk", grouped(desks, 3), school, keep);
    seat_list("list_long_names", simultaneous(seats, true), school, true, keep);
    seat_list("list_a_few_longest", a_few_longest(120, 20), school, true, keep);
    seat_list("list_three_grades", grouped(desks, 3), school, false, keep);
    std::printf("peak memory %ld KiB\n", bench::peak_kib());
    return 0;
}
