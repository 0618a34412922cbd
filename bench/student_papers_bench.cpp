// Student papers benchmark: classes of N students whose names are of the
// lengths schools have, each absent five to ten days of one month with a
// note. Times the month's absence report and one day's of one class and of
// all of them, and a discipline record of eight steps without and with a
// stored photo; prints the pages, the file sizes and the peak memory.
// Then times the all-students payment summary of --summary=N rows (2000;
// 0 for none) built as its page, with plain notes, with a 40-digit run in
// every 50th note, and with a long name typed without its non-joiners every
// 50 rows: a table whose widest words take break chances to fit its sheet;
// --summary-rows=plain,digits,names picks some of the three, each of which
// reads its texts afresh only where it runs first.
// --mobiles=mixed gives a third of the fathers two mobile numbers and a
// third one typed in groups, as schools type them; every one has a plain
// number otherwise. --keep copies the files into DIR, and the pages built
// as HTML. --days=FILE,FILE builds the daily report's page of each day
// of records (a JSON array of a day's absence rows, as the attendance tab
// hands them over) and prints nothing else. Not part of the test suite.
//
//   student_papers_bench [--students=38] [--classes=1,10] [--mobiles=plain|mixed] [--summary=2000]
//                        [--summary-rows=plain,digits,names] [--keep=DIR] [--days=FILE,...]

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_args.h"
#include "bench_pdf.h"
#include "bench_photo.h"
#include "config/config.h"
#include "database/db.h"
#include "di/student_record_providers.h"
#include "viewmodels/attendance_view_model.h"
#include "views/components/pdf/html_to_pdf.h"
#include "views/student_payments/export/flat_payment_report_to_pdf.h"
#include "views/students/attendance/exporter/daily_absence_pdf_exporter.h"
#include "views/students/attendance/exporter/monthly_absence_pdf_exporter.h"
#include "views/students/discipline_step/discipline_steps_pdf_exporter.h"

namespace {

using namespace tavirel;

const char* first_names[] = {
    "سیدمحمدمهدی", "فاطمه‌زهرا", "امیرحسین", "ابوالفضل", "سیدامیرعلی", "علی", "محمدرضا"};
const char* last_names[] = {"سیدحسینی‌میرعبدالوهاب‌نژاد",
                            "شریعتمداری‌لنگرودی",
                            "میرسیدعبدالله‌زاده طباطبایی",
                            "رضایی",
                            "حسین‌زاده‌خیرآبادی",
                            "امامی‌میبدی"};
const char* fathers[] = {"غلامرضا", "ابوالقاسم", "حسینعلی", "عبدالمجید", "رضا"};
const char* notes[] = {"بیماری", "تماس با ولی و پیگیری علت غیبت", "", "سفر خانوادگی"};
const char* mixed_mobiles[] = {"09121234567 - 09351234567", "0912 123 4567", "09121234567"};

// Classes 701, 702, ... of `students` each, every student absent in آبان.
void fill_school(int classes, int students, bool mixed) {
    auto conn = db::get_connection();
    db::Transaction tx(*conn);
    conn->execute("DELETE FROM Attendances");
    conn->execute("DELETE FROM Students");
    for (int c = 0; c < classes; ++c)
        for (int s = 0; s < students; ++s) {
            const int i = c * students + s;
            const auto id =
                conn->execute(
                        "INSERT INTO Students (name, last_name, code, fathers_name, "
                        "fathers_mobile_number, classroom_name) VALUES (?, ?, ?, ?, ?, ?)",
                        {std::string(first_names[i % 7]), std::string(last_names[i % 6]),
                         std::to_string(10000 + i), std::string(fathers[i % 5]),
                         std::string(mixed ? mixed_mobiles[i % 3] : "09121234567"), std::to_string(701 + c)})
                    .last_insert_rowid;
            for (int k = 0; k < 5 + i % 6; ++k)
                conn->execute(
                    "INSERT INTO Attendances (student_id, month, day, is_absent, is_justified, note) VALUES (?, "
                    "'2', ?, 1, ?, ?)",
                    {id, 1 + (i + 3 * k) % 30, k % 2, std::string(notes[(i + k) % 4])});
        }
    tx.commit();
}

template <class Exporter>
QStringList run(Exporter& exporter) {
    QSignalSpy done(&exporter, &Exporter::finished);
    exporter.start();
    if (done.isEmpty()) done.wait(900000);
    return done.isEmpty() ? QStringList() : done[0][0].toStringList();
}

void report(const char* what, const QElapsedTimer& t, const QStringList& files, const std::string& keep,
            const QString& name) {
    const QString file = files.value(0);
    std::printf("%-34s %7.2f s  %3d pages  %6.0f KiB%s\n", what, t.elapsed() / 1000.0,
                bench::pdf_pages(files), file.isEmpty() ? 0.0 : QFileInfo(file).size() / 1024.0,
                file.isEmpty() ? "  failed" : "");
    if (keep.empty() || file.isEmpty()) return;
    const QString copy = QString::fromStdString(keep) + QLatin1Char('/') + name + QStringLiteral(".pdf");
    QFile::remove(copy);
    QFile::copy(file, copy);
}

// How long the exporter takes to build its page, apart from printing it:
// the best of five, and with `first` the first of them too, which measures
// its texts afresh.
template <class Exporter>
QString built(const char* what, const Exporter& exporter, bool first = false) {
    double best = 1e9, once = 0;
    QString html;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        html = exporter._build_html();
        best = std::min(best, t.nsecsElapsed() / 1e6);
        if (i == 0) once = t.nsecsElapsed() / 1e6;
        if (html.isEmpty()) std::printf("empty page\n");
    }
    if (first)
        std::printf("%-34s %7.1f ms  (first %.1f ms)\n", what, best, once);
    else
        std::printf("%-34s %7.1f ms\n", what, best);
    return html;
}

// A page as HTML beside the files, to compare what two builds print.
void keep_page(const QString& html, const std::string& keep, const QString& name) {
    if (keep.empty()) return;
    QFile page(QString::fromStdString(keep) + QLatin1Char('/') + name + QStringLiteral(".html"));
    if (page.open(QIODevice::WriteOnly)) page.write(html.toUtf8());
}

// The summary's records: `rows` students of one payment each, every 50th
// with a note of a 40-digit run or a long name, each run its own.
std::vector<json::Json> summary_rows(int rows, const std::string& wide) {
    std::vector<json::Json> out;
    for (int i = 0; i < rows; ++i) {
        std::string note = notes[i % 4], first = first_names[i % 7], last = last_names[i % 6];
        if (i % 50 == 7 && wide == "digits") {
            note = "کد رهگیری ";
            unsigned seed = static_cast<unsigned>(i) * 2654435761u;
            for (int k = 0; k < 40; ++k) {
                seed = seed * 1103515245u + 12345u;
                note += static_cast<char>('0' + (seed >> 16) % 10);
            }
        }
        if (i % 50 == 7 && wide == "names") {
            first = "سیدمحمدمهدیامیرحسین";
            last = "شریعتمداریخراسانیمشهدینژادیان";
        }
        json::Json payment = {{"paid_amount", 1200000 + i}, {"paid_at", "1404/07/10"}, {"note", note}};
        out.push_back(
            {{"student",
              {{"name", first},
               {"last_name", last},
               {"code", std::to_string(10000 + i)},
               {"classroom_name", std::to_string(701 + i / 38)},
               {"id", i + 1}}},
             {"payments", json::Json::array({{{"payment_item", {{"title", "شهریه"}, {"amount", 2500000}}},
                                              {"payment", payment}}})}});
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    const int students = bench::int_list_option(argc, argv, "students", {38}).front();
    const std::vector<int> classes = bench::int_list_option(argc, argv, "classes", {1, 10});
    const std::string keep = bench::text_option(argc, argv, "keep");
    const bool mixed = bench::text_option(argc, argv, "mobiles") == "mixed";
    const int summary = bench::int_list_option(argc, argv, "summary", {2000}).front();
    QTemporaryDir dir;
    qputenv("APPDATA", dir.path().toUtf8());
    qputenv("TAVIREL_DOWNLOADS_DIR", dir.filePath("Downloads").toUtf8());
    qputenv("TAVIREL_PHOTO_BASE", "http://127.0.0.1:9");
    prepare_web_engine_environment();
    QApplication app(argc, argv);
    config::reload();
    config::ensure_app_data_dir();
    db::switch_db(false);
    db::init_db();
    School school;
    school.name = "شهید بهشتی";
    school.type = "دبیرستان";
    school.academic_year = "1404-1405";

    // Days of records as schools have them: their pages, built.
    if (const std::string days = bench::text_option(argc, argv, "days"); !days.empty()) {
        for (const QString& file : QString::fromStdString(days).split(QLatin1Char(','))) {
            QFile f(file);
            if (!f.open(QIODevice::ReadOnly)) {
                std::printf("cannot read %s\n", qPrintable(file));
                return 1;
            }
            const json::Json day = json::Json::parse(f.readAll().toStdString());
            const std::vector<json::Json> records(day.begin(), day.end());
            const DailyAbsencePdfExporter daily(records, QStringLiteral("آبان"), QStringLiteral("12"),
                                                school);
            const std::string what =
                QFileInfo(file).fileName().toStdString() + ", " + std::to_string(records.size()) + " rows";
            keep_page(built(what.c_str(), daily, true), keep, QFileInfo(file).completeBaseName());
        }
        return 0;
    }

    // The web engine's start is paid once, before the first timed paper.
    {
        HtmlToPdf warm;
        QSignalSpy done(&warm, &HtmlToPdf::finished);
        QElapsedTimer t;
        t.start();
        warm.start({PdfDocument{QStringLiteral("<html><body>.</body></html>"), dir.filePath("warm.pdf"),
                                HtmlToPdf::page_layout(QPageSize::A4, QPageLayout::Portrait, QMarginsF())}});
        done.wait(600000);
        std::printf("%-34s %7.2f s\n", "web engine started", t.elapsed() / 1000.0);
    }

    for (const int n : classes) {
        fill_school(n, students, mixed);
        QElapsedTimer t;
        t.start();
        const auto absences = get_attendance_viewmodel()->get_absences_by_month("2");
        MonthlyAbsencePdfExporter monthly(absences, QStringLiteral("آبان"), school,
                                          dir.filePath(QStringLiteral("monthly_%1.pdf").arg(n)));
        const QStringList files = run(monthly);
        const std::string what = "monthly report, " + std::to_string(n) + " x " + std::to_string(students);
        report(what.c_str(), t, files, keep, QStringLiteral("monthly_%1x%2").arg(n).arg(students));
        keep_page(built("monthly page built", monthly), keep,
                  QStringLiteral("monthly_%1x%2").arg(n).arg(students));

        t.restart();
        DailyAbsencePdfExporter daily(get_attendance_viewmodel()->get_absences_for_date("2", 5),
                                      QStringLiteral("آبان"), QStringLiteral("5"), school,
                                      dir.filePath(QStringLiteral("daily_%1.pdf").arg(n)));
        const QStringList day_files = run(daily);
        const std::string day = "daily report, " + std::to_string(n) + " x " + std::to_string(students);
        report(day.c_str(), t, day_files, keep, QStringLiteral("daily_%1x%2").arg(n).arg(students));
        keep_page(built("daily page built", daily), keep, QStringLiteral("daily_%1x%2").arg(n).arg(students));
    }

    Student student;
    student.name = first_names[0];
    student.last_name = last_names[0];
    student.fathers_name = fathers[0];
    student.fathers_mobile_number = "09121234567";
    student.classroom_name = "701";
    std::vector<DisciplineStep> steps;
    for (int i = 1; i <= 8; ++i) {
        DisciplineStep s;
        s.step = i;
        s.title = "مرحله " + std::to_string(i);
        s.description = "تذکر و پیگیری با حضور ولی دانش‌آموز";
        s.completed_at = "1404/08/0" + std::to_string(i);
        s.note = notes[i % 4];
        steps.push_back(s);
    }
    for (const bool with_photo : {false, true}) {
        QElapsedTimer t;
        t.start();
        DisciplineStepsPdfExporter e(student, school, steps,
                                     with_photo ? std::optional(bench::sample_photo(1)) : std::nullopt,
                                     dir.filePath(with_photo ? "discipline_photo.pdf" : "discipline.pdf"));
        const QStringList files = run(e);
        report(with_photo ? "discipline record, photo" : "discipline record, no photo", t, files, keep,
               with_photo ? "discipline_photo" : "discipline");
    }
    const std::string kinds = bench::text_option(argc, argv, "summary-rows");
    for (const std::string& wide :
         bench::list_items<std::string>(kinds.empty() ? "plain,digits,names" : kinds)) {
        if (summary <= 0) break;
        // It starts printing when the event loop next runs, which it does not
        // here: only its page is built.
        FlatPaymentReportToPDF e(school, summary_rows(summary, wide), dir.filePath("summary.pdf"));
        const std::string what = "summary page built, " + wide;
        keep_page(built(what.c_str(), e, true), keep,
                  QStringLiteral("summary_%1").arg(QString::fromStdString(wide)));
    }
    std::printf("peak memory %ld KiB\n", bench::peak_kib());
    return 0;
}
