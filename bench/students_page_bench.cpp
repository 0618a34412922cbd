// Students page benchmark: a school of N students (a third with a stored
// photo) and the waits of the students page: building the page, reading the
// list, building every row batch by batch, a search, and one enrollment
// certificate written as PDF. Prints the times and the peak memory of the
// process. Not part of the test suite.
//
//   students_page_bench [--students=40,200,1000] [--long-name-mb=10]

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_args.h"
#include "config/config.h"
#include "database/db.h"
#include "utils/student_image_fetcher_thread.h"
#include "views/components/pdf/html_to_pdf.h"
#include "views/students/enrollment_certificate/enrollment_certificate_exporter.h"
#include "views/students/students_list.h"
#include "views/students/students_main_window.h"

namespace {

using namespace tavirel;

using bench::peak_kib;

// With `long_name` characters, the first student's family name is that
// long, as an import that let such a cell through stored it.
void fill_school(int n, std::size_t long_name) {
    // Codes restart at 4000000 for each size, so the rows of the size before must go first. Photo
    // files are not removed; an equal code writes over its own file.
    auto c = db::get_connection();
    c->execute("DELETE FROM Students");
    QDir().mkpath(QString::fromStdString(StudentImageFetcherThread::photo_dir()));
    QImage image(300, 400, QImage::Format_RGB32);
    for (int i = 0; i < n; ++i) {
        const std::string code = std::to_string(4000000 + i);
        // With `long_name` set, i = 0 gets that many 'x' characters; the other rows keep their
        // number. The remainder by 12 spreads the students over 12 classrooms, 0 to 11.
        c->execute(
            "INSERT INTO Students (name, last_name, code, fathers_name, fathers_mobile_number, birthday, "
            "classroom_name) VALUES (?, ?, ?, 'حسن', '09121234567', '1391/02/03', ?)",
            {std::string("دانش‌آموز"),
             i == 0 && long_name ? std::string(long_name, 'x') : "شماره " + std::to_string(i), code,
             "کلاس " + std::to_string(i % 12)});
        // For 40 students this takes i = 0, 3, ... 39, which makes 14 photos. The hue changes with
        // i, so the images differ: i = 3 gives hue 111.
        if (i % 3 == 0) {
            image.fill(QColor::fromHsv((i * 37) % 360, 80, 220));
            image.save(QString::fromStdString(*StudentImageFetcherThread::photo_path(code)), "JPG", 85);
        }
    }
    c->commit();
}

// Counts from nanoseconds to keep the fraction that elapsed() would drop: 2,500,000 ns gives 2.5.
double ms(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

}  // namespace

int main(int argc, char** argv) {
    const std::vector<int> sizes = bench::int_list_option(argc, argv, "students", {40, 200, 1000});
    // The cast comes before the multiplication, so the product is formed in size_t and not in int.
    // A value of 10 gives 10,000,000 characters; the default 0 leaves the first name as usual.
    const std::size_t long_name =
        static_cast<std::size_t>(bench::int_list_option(argc, argv, "long-name-mb", {0}).front()) * 1'000'000;
    // Declared before the application and the pages, so the folder is removed only after they are
    // gone.
    QTemporaryDir dir;
    // Must be set before config::reload() below, which reads APPDATA; otherwise the benchmark
    // would empty the Students table in the user's own data folder.
    qputenv("APPDATA", dir.path().toUtf8());
    qputenv("TAVIREL_DOWNLOADS_DIR", dir.filePath("Downloads").toUtf8());
    qputenv("TAVIREL_PHOTO_BASE", "http://127.0.0.1:9");  // nothing is downloaded
    prepare_web_engine_environment();
    QApplication app(argc, argv);
    config::reload();
    config::ensure_app_data_dir();
    db::switch_db(false);
    db::init_db();
    {
        auto c = db::get_connection();
        // The stage comes first because the School row refers to it by stage_id 1. OR IGNORE lets
        // a row already there stand.
        c->execute("INSERT OR IGNORE INTO Stages (id, name) VALUES (1, 'متوسطه دوم')");
        c->execute(
            "INSERT INTO School (stage_id, name, code, admin_mobile, total_slots_per_day, admin_name, "
            "academic_year, type, is_including_thursday) VALUES (1, 'شهید بهشتی', '12345', '0912', 6, "
            "'مدیر', '1404-1405', 'دبیرستان', 0)");
        c->commit();
    }
    std::printf("%8s %10s %10s %12s %10s %10s %10s\n", "students", "page ms", "read ms", "all rows ms",
                "batch ms", "paint ms", "search ms");
    for (int n : sizes) {
        fill_school(n, long_name);
        QElapsedTimer t;
        t.start();
        // A fresh page for each size, destroyed at the end of the round, so no rows or widgets
        // carry over into the next measurement.
        StudentsMainWindow page;
        const double page_ms = ms(t);
        auto* list = page.findChild<StudentsList*>();
        t.restart();
        list->load_students();
        const double read_ms = ms(t);
        int batches = 0;
        t.restart();
        // Relies on each batch raising loaded_count, or the loop would not end. Rows that
        // load_students() may already have built count in the read time, not here.
        while (list->loaded_count < static_cast<int>(list->all_students.size())) {
            list->_append_students_batch();
            ++batches;
        }
        const double rows_ms = ms(t);
        // The first showing lays out and paints every visible cell.
        page.resize(1280, 800);
        t.restart();
        page.show();
        // No event loop runs at this point, so the events posted by show() are handled here;
        // grab() then renders the page into a pixmap within the same timing.
        QApplication::processEvents();
        const QPixmap shown = page.grab();
        const double paint_ms = ms(t);
        // With the signals blocked, setting the text cannot start a search through a connected
        // slot, so the timed load_students() call is the one that does the work.
        list->search_input->blockSignals(true);
        list->search_input->setText(QStringLiteral("شماره 1"));
        list->search_input->blockSignals(false);
        t.restart();
        list->load_students();
        const double search_ms = ms(t);
        // The batch column is an average, 500 ms over 20 batches giving 25.00; with no batch run
        // it prints 0 instead of dividing by zero.
        std::printf("%8d %10.1f %10.1f %12.1f %10.2f %10.1f %10.1f\n", n, page_ms, read_ms, rows_ms,
                    batches ? rows_ms / batches : 0.0, paint_ms, search_ms);
    }

    Student s;
    s.name = "علی";
    s.last_name = "احمدی";
    // The code fill_school() gives to i = 0, a student with a stored photo.
    s.code = "4000000";
    s.fathers_name = "حسن";
    School school;
    school.name = "شهید بهشتی";
    school.code = "12345";
    school.type = "دبیرستان";
    school.academic_year = "1404-1405";
    QElapsedTimer t;
    t.start();
    EnrollmentCertificateExporter certificate(school,
                                              {.student = s, .grade_name = "دهم", .major_name = "ریاضی"});
    // Connected before start(), so a signal sent from within start() is caught as well.
    QSignalSpy done(&certificate, &EnrollmentCertificateExporter::finished);
    certificate.start();
    // wait() waits for a further signal, so calling it after finished has already come would sit
    // out the whole 120 seconds.
    if (done.isEmpty()) done.wait(120000);
    // The emptiness test comes first because done[0][0] exists only after a signal. A timeout and
    // an empty file list both print "no file".
    std::printf("enrollment certificate %.2f s, %s\n", t.elapsed() / 1000.0,
                done.isEmpty() || done[0][0].toStringList().isEmpty() ? "no file" : "1 file");
    std::printf("peak memory %ld KiB\n", peak_kib());
    return 0;
}
