// Start-up benchmark: what a user waits for between starting the program and
// seeing the home page. For a school of N students (a third of them with a
// photo, one in twenty born today) and 40 teachers it times building the
// shell with its main window and home page, the first show (the first
// screen of the home page), and the rows that follow in later turns of the
// event loop, one by one; then, after some idle seconds at the home page,
// the web engine processes running and the resident memory of the program
// and of those processes; with --shot, the same once scrolled down to the
// sample cards, and a picture of the window then. Before all that, the first start's building of
// the two school files in an empty data folder. Prints the times and the
// peak memory of the process. Not part of the test suite.
//
//   home_page_bench [--students=40,200,1000] [--idle=10] [--shot=DIR]

#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_args.h"
#include "config/clock.h"
#include "config/config.h"
#include "database/db.h"
#include "di/di_container.h"
#include "seeders/setup.h"
#include "utils/date_time_service.h"
#include "utils/jalali_date.h"
#include "utils/student_image_fetcher_thread.h"
#include "views/app_shell.h"
#include "views/components/dialog/student_selection_dialog.h"
#include "views/components/pdf/html_to_pdf.h"
#include "views/dashboard/dashboard.h"
#include "views/id_card_score_sheet/student_card_slideshow.h"
#include "views/window_openers.h"

namespace {

using namespace tavirel;

using bench::peak_kib;

void fill_school(int n, const std::string& today) {
    auto c = db::get_connection();
    c->execute("DELETE FROM Students");
    QDir().mkpath(QString::fromStdString(StudentImageFetcherThread::photo_dir()));
    QImage image(300, 400, QImage::Format_RGB32);
    for (int i = 0; i < n; ++i) {
        const std::string code = std::to_string(4000000 + i);
        c->execute(
            "INSERT INTO Students (name, last_name, code, fathers_name, fathers_mobile_number, birthday, "
            "classroom_name) VALUES (?, ?, ?, 'حسن', '09121234567', ?, ?)",
            {std::string("دانش‌آموز"), "شماره " + std::to_string(i), code,
             i % 20 == 0 ? "1391/" + today : std::string("1391/02/03"), "کلاس " + std::to_string(i % 12)});
        if (i % 3 == 0) {
            image.fill(QColor::fromHsv((i * 37) % 360, 80, 220));
            image.save(QString::fromStdString(*StudentImageFetcherThread::photo_path(code)), "JPG", 85);
        }
    }
    c->commit();
}

double ms(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

// Resident size in KiB of one process, from /proc; 0 when it is gone.
long rss_kib(const QString& pid) {
    QFile f(QStringLiteral("/proc/") + pid + QStringLiteral("/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

struct WebEngineProcesses {
    int count = 0;
    long rss_kib = 0;
};

// The web engine's helper processes below this one (their parent is this
// process or the zygote it started).
WebEngineProcesses web_engine_processes() {
    WebEngineProcesses found;
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        pid.toInt(&number);
        if (!number) continue;
        QFile cmd(QStringLiteral("/proc/") + pid + QStringLiteral("/cmdline"));
        if (!cmd.open(QIODevice::ReadOnly) || !cmd.readAll().contains("QtWebEngineProcess")) continue;
        // Only the helpers of this benchmark, found through their parents.
        QString parent = pid;
        bool ours = false;
        for (int depth = 0; depth < 4 && !ours; ++depth) {
            QFile stat(QStringLiteral("/proc/") + parent + QStringLiteral("/stat"));
            if (!stat.open(QIODevice::ReadOnly)) break;
            const QByteArray text = stat.readAll();
            parent = QString::fromLatin1(text.mid(text.lastIndexOf(')') + 2).split(' ').value(1));
            ours = parent.toLongLong() == static_cast<long long>(getpid());
        }
        if (!ours) continue;
        ++found.count;
        found.rss_kib += rss_kib(pid);
    }
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<int> sizes = bench::int_list_option(argc, argv, "students", {40, 200, 1000});
    const int idle_s = bench::int_list_option(argc, argv, "idle", {10}).at(0);
    QString shot_dir;
    for (int i = 1; i < argc; ++i)
        if (QString::fromLocal8Bit(argv[i]).startsWith(QStringLiteral("--shot=")))
            shot_dir = QString::fromLocal8Bit(argv[i]).mid(7);
    QTemporaryDir dir;
    qputenv("APPDATA", dir.path().toUtf8());
    // Nothing is reached: no time server, web service or photo service.
    qputenv("TAVIREL_API_BASE", "http://127.0.0.1:9");
    qputenv("TAVIREL_NTP_HOST", "127.0.0.1");
    qputenv("TAVIREL_NTP_PORT", "9");
    qputenv("TAVIREL_PHOTO_BASE", "http://127.0.0.1:9");
    qputenv("TAVIREL_PRODUCT_URL", "http://127.0.0.1:9");
    prepare_web_engine_environment();
    config::reload();
    // A first start: both school files built in the empty data folder.
    QElapsedTimer first;
    first.start();
    if (auto failure = prepare_data_folder()) {
        std::printf("%s\n", failure->c_str());
        return 1;
    }
    prepare_school_files();
    std::printf("first start, both school files built: %.1f ms\n", ms(first));
    QApplication app(argc, argv);
    app.setLayoutDirection(Qt::RightToLeft);
    db::switch_db(false);
    install_window_openers();
    {
        auto c = db::get_connection();
        c->execute("INSERT OR IGNORE INTO Stages (id, name) VALUES (1, 'متوسطه دوم')");
        c->execute(
            "INSERT INTO School (stage_id, name, code, admin_mobile, total_slots_per_day, admin_name, "
            "academic_year, type, is_including_thursday) VALUES (1, 'شهید بهشتی', '12345', '0912', 6, "
            "'مدیر', '1404-1405', 'دبیرستان', 0)");
        c->execute("INSERT OR IGNORE INTO StudyMajors (id, name) VALUES (1, 'ریاضی')");
        for (int i = 0; i < 40; ++i)
            c->execute(
                "INSERT INTO Teachers (gender, first_name, last_name, study_major_id, available_days, available_hours, main_subject_ids, mobile_number) VALUES ('آقای', ?, ?, '1', '1,2,3', 24, '', '0935')",
                {std::string("دبیر"), "شماره " + std::to_string(i)});
        c->commit();
    }
    const auto today = JalaliDate::from_gregorian(clock::now_local().date()).value_or(JalaliDate{});
    char month_day[8];
    std::snprintf(month_day, sizeof month_day, "%02d/%02d", today.month, today.day);

    QElapsedTimer t;
    t.start();
    AccurateDateTimeService::instance(true);
    std::printf("date service, first use (no time server answers): %.1f ms\n\n", ms(t));

    std::printf("%8s %10s %14s %12s %14s %12s %6s\n", "students", "shell ms", "first show ms", "rest ms",
                "slowest row ms", "slowest row", "rows");
    for (int n : sizes) {
        fill_school(n, month_day);
        DIContainer::clear();
        t.restart();
        AppShell shell;
        const double shell_ms = ms(t);
        shell.resize(1280, 900);
        t.restart();
        shell.show();
        const double show_ms = ms(t);
        auto* page = shell.findChild<Dashboard*>();
        if (!page) {
            std::printf("%8d no home page\n", n);
            continue;
        }
        double rest_ms = 0, slowest = 0;
        int rows = 0, slowest_row = 0;
        while (page->rows_pending() > 0) {
            const int before = page->rows_pending();
            t.restart();
            QApplication::processEvents();
            const double step = ms(t);
            if (page->rows_pending() < before) {
                rows += before - page->rows_pending();
                if (step > slowest) {
                    slowest = step;
                    slowest_row = 11 - page->rows_pending();
                }
            }
            rest_ms += step;
        }
        std::printf("%8d %10.1f %14.1f %12.1f %14.1f %12d %6d\n", n, shell_ms, show_ms, rest_ms, slowest,
                    slowest_row, rows);
        {
            QEventLoop idle;
            QTimer::singleShot(idle_s * 1000, &idle, &QEventLoop::quit);
            idle.exec();
        }
        const WebEngineProcesses helpers = web_engine_processes();
        std::printf("%8s after %d s at the home page: %ld KiB resident, %d web engine processes of %ld KiB\n",
                    "", idle_s, rss_kib(QStringLiteral("self")), helpers.count, helpers.rss_kib);
        if (!shot_dir.isEmpty()) {
            // Scrolled down to the sample cards, which then start the web engine.
            if (auto* cards = page->findChild<StudentCardSlideshow*>()) {
                if (auto* scroll = page->findChild<QScrollArea*>()) scroll->ensureWidgetVisible(cards);
                QEventLoop shown;
                QTimer::singleShot(3000, &shown, &QEventLoop::quit);
                shown.exec();
                const WebEngineProcesses later = web_engine_processes();
                std::printf(
                    "%8s scrolled to the sample cards: %ld KiB resident, %d web engine processes of %ld "
                    "KiB\n",
                    "", rss_kib(QStringLiteral("self")), later.count, later.rss_kib);
                QDir().mkpath(shot_dir);
                shell.grab().save(QDir(shot_dir).filePath(QStringLiteral("home_page_cards_%1.png").arg(n)));
            }
        }
        shell.close();
        QApplication::processEvents();
        t.restart();
        { StudentSelectionDialog picker(false); }
        std::printf("%8s then the certificate card's student picker %.1f ms\n", "", ms(t));
    }
    std::printf("peak memory %ld KiB\n", peak_kib());
    return 0;
}
