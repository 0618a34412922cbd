// SMS recipient picker benchmark: a school of N students in classes of 30
// and 60 teachers; times opening the picker (the student, teacher and class
// lists read and built), one search of the student list and its clearing,
// and ticking every student and reading their numbers back, as a user waits
// for each. Prints the times and the peak memory. Not part of the test suite.
//
//   sms_recipients_bench [--students=300,1000,3000]

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_args.h"
#include "config/config.h"
#include "database/db.h"
#include "di/di_container.h"
#include "views/sms/recipients/dialog_select_recipients.h"
#include "views/sms/recipients/tab_students_contacts.h"

namespace {

using namespace tavirel;

using bench::peak_kib;

std::string mobile(int i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0912%07d", i);
    return buf;
}

void fill_school(int students) {
    auto c = db::get_connection();
    c->execute("DELETE FROM Students");
    c->execute("DELETE FROM Teachers");
    c->execute("INSERT OR IGNORE INTO StudyMajors (id, name) VALUES (1, 'ریاضی')");
    for (int i = 1; i <= students; ++i)
        c->execute(
            "INSERT INTO Students (name, last_name, code, fathers_name, fathers_mobile_number, "
            "mothers_mobile_number, classroom_name) VALUES (?, ?, ?, 'حسن', ?, ?, ?)",
            {std::string("دانش‌آموز"), "شماره " + std::to_string(i), std::to_string(40000 + i),
             i % 7 ? db::Value(mobile(i)) : db::Value(), mobile(500000 + i),
             "کلاس " + std::to_string(i / 30 + 1)});
    for (int i = 1; i <= 60; ++i)
        c->execute(
            "INSERT INTO Teachers (gender, first_name, last_name, study_major_id, available_days, "
            "available_hours, main_subject_ids, mobile_number) VALUES ('آقای', 'معلم', ?, '1', '1', 10, '1', ?)",
            {"شماره " + std::to_string(i), mobile(900000 + i)});
    c->commit();
}

double ms_since(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

}  // namespace

int main(int argc, char** argv) {
    const std::vector<int> sizes = bench::int_list_option(argc, argv, "students", {300, 1000, 3000});
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    qputenv("APPDATA", dir.path().toUtf8());
    QApplication app(argc, argv);
    config::reload();
    config::ensure_app_data_dir();
    db::switch_db(false);
    db::init_db();
    std::printf("%8s  %10s  %10s  %10s  %12s  %8s\n", "students", "open ms", "search ms", "clear ms",
                "tick+read ms", "numbers");
    for (int n : sizes) {
        fill_school(n);
        DIContainer::clear();
        QElapsedTimer t;
        t.start();
        SelectRecipientsDialog dialog;
        const double open_ms = ms_since(t);

        StudentsContactsTab* tab = dialog.students_tab;
        t.restart();
        tab->search_input->blockSignals(true);
        tab->search_input->setText(QStringLiteral("شماره 1"));
        tab->load_contacts();
        const double search_ms = ms_since(t);
        t.restart();
        tab->search_input->clear();
        tab->load_contacts();
        const double clear_ms = ms_since(t);

        t.restart();
        tab->select_all();
        const auto numbers = tab->get_selected_numbers();
        const double tick_ms = ms_since(t);
        std::printf("%8d  %10.1f  %10.1f  %10.1f  %12.1f  %8zu\n", n, open_ms, search_ms, clear_ms, tick_ms,
                    numbers.size());
    }
    std::printf("peak memory %ld KiB\n", peak_kib());
    return 0;
}
