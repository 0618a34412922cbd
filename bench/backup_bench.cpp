// Backup and restore benchmark: a data folder with a school of N students
// (a third with a photo) in classes of 30, 40 teachers and a school year of
// attendance (every student on every school day of nine months). Prints the
// size of the folder and of its archive, the time of a backup and of a
// restore (medians of the runs) and the peak memory of the process. Not part
// of the test suite.
//
//   backup_bench [--students=1000] [--repeat=3]

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_args.h"
#include "bench_photo.h"
#include "config/config.h"
#include "database/db.h"
#include "utils/student_image_fetcher_thread.h"
#include "views/backup_password/backup/backup_restore_utils.h"

namespace {

using namespace tavirel;

constexpr int kTeachers = 40;
// With the school days below this makes 9 * 26 = 234 attendance rows for a student, or 234,000 for
// 1000 students.
constexpr int kMonths = 9;
constexpr int kSchoolDays = 26;  // days of a month with a lesson

// Returns the number of attendance rows written.
int fill_school(int students) {
    auto conn = db::get_connection();
    // One transaction holds all the inserts. With a commit for each row, filling the school would
    // take far longer than the backups being measured.
    db::Transaction tx(*conn);
    // OR IGNORE leaves a row that is already there as it is, so this works whether or not the new
    // database comes with these entries.
    conn->execute("INSERT OR IGNORE INTO Stages (id, name) VALUES (2, 'متوسطه اول')");
    conn->execute("INSERT OR IGNORE INTO Grades (id, stage_id, name) VALUES (7, 2, 'هفتم')");
    conn->execute("INSERT OR IGNORE INTO Majors (id, stage_id, name) VALUES (1, 2, 'متوسطه اول')");
    conn->execute("INSERT OR IGNORE INTO StudyMajors (id, name) VALUES (1, 'ریاضی')");
    conn->execute(
        "INSERT INTO School (stage_id, name, code, admin_mobile, total_slots_per_day, admin_name, "
        "academic_year, type, is_including_thursday) VALUES (2, 'شهید بهشتی', '1234', '0912', 6, 'مدیر', "
        "'1404-1405', 'دبیرستان', 0)");
    for (int i = 0; i < kTeachers; ++i)
        conn->execute(
            "INSERT INTO Teachers (gender, first_name, last_name, study_major_id, available_days, "
            "available_hours, main_subject_ids, mobile_number) VALUES ('آقای', ?, ?, '1', '1,2,3', 24, '', "
            "'0935')",
            {std::string("دبیر"), "شماره " + std::to_string(i)});
    // QFile doesn't create missing folders, and a photo that can't be opened below is passed over
    // in silence. Without this step the archive could end up with no photos at all.
    QDir().mkpath(QString::fromStdString(StudentImageFetcherThread::photo_dir()));
    int rows = 0;
    for (int s = 0; s < students; ++s) {
        // Students 0 to 29 go to class 701, 30 to 59 to class 702, and so on. The class row is
        // written with its first student, before any student names it.
        const std::string classroom = std::to_string(701 + s / 30);
        if (s % 30 == 0)
            conn->execute("INSERT INTO StudentsClassrooms (grade_id, major_id, name) VALUES (7, 1, ?)",
                          {classroom});
        // The code is unique for each student and also decides the path of the photo.
        const std::string code = std::to_string(4000000 + s);
        const auto id =
            conn->execute(
                    "INSERT INTO Students (name, last_name, code, fathers_name, "
                    "fathers_mobile_number, classroom_name) VALUES (?, ?, ?, 'حسن', "
                    "'09121234567', ?)",
                    {std::string("دانش‌آموز"), "شماره " + std::to_string(s), code, classroom})
                .last_insert_rowid;
        for (int m = 1; m <= kMonths; ++m)
            for (int d = 1; d <= kSchoolDays; ++d) {
                // About one day in 23 is an absence, spread by student and month. Student 0 in
                // month 1 is absent on day 16, as 0 + 7 + 16 = 23.
                conn->execute(
                    "INSERT INTO Attendances (student_id, month, day, is_absent) VALUES (?, ?, ?, ?)",
                    {id, std::to_string(m), d, (s + m * 7 + d) % 23 == 0 ? 1 : 0});
                ++rows;
            }
        if (s % 3 == 0) {
            // The path comes from the program's own function, so the photos lie where the program
            // keeps them and are part of the folder to be archived.
            QFile photo(QString::fromStdString(*StudentImageFetcherThread::photo_path(code)));
            if (photo.open(QIODevice::WriteOnly)) photo.write(bench::sample_photo(s));
        }
    }
    tx.commit();
    conn->close();
    return rows;
}

double ms(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

// Sorts its own copy, so the caller's list keeps the order of the runs. An even count gives the
// upper of the two middle values: 10, 20, 30, 40 gives 30. An empty list gives 0.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Adds up the lengths of the files in all subfolders, hidden ones too. This is the size of the
// contents, not the space taken on the disk.
qint64 folder_bytes(const QString& dir) {
    qint64 n = 0;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) n += QFileInfo(it.next()).size();
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    // Just the first number of the list counts, as each process measures one school size.
    const int students = bench::int_list_option(argc, argv, "students", {1000}).front();
    const int repeat = std::max(1, bench::int_list_option(argc, argv, "repeat", {3}).front());
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // Set before config::reload() and the first database call, so that the data folder is looked
    // up inside the temporary folder.
    qputenv("APPDATA", dir.filePath("appdata").toUtf8());
    config::reload();
    config::ensure_app_data_dir();
    db::switch_db(false);
    db::init_db();
    // init_db runs once under each setting of switch_db. The last switch goes back to false, so
    // fill_school writes to the same database as the first init_db.
    db::switch_db(true);
    db::init_db();
    db::switch_db(false);
    const int rows = fill_school(students);
    // Closed before the folder is measured, archived and written over, so that no open connection
    // still holds the database files.
    db::close_all_connections();
    const QString data = QString::fromStdString(config::app_data_dir());
    // This peak is the mark to compare with the one printed at the end: a peak can't fall, so a
    // rise between the two comes from the backups and restores.
    std::printf("%d students, %d teachers, %d attendance rows; data folder %.1f MB; peak %ld KiB\n", students,
                kTeachers, rows, folder_bytes(data) / 1e6, bench::peak_kib());

    // The archive lies beside the appdata folder and not in it, so a backup doesn't pack the
    // archive of the run before.
    const QString zip = dir.filePath("backup.zip");
    std::vector<double> backups, restores;
    // Each restore writes over the folder that was just archived, so from the second run on the
    // backup packs restored data.
    for (int r = 0; r < repeat; ++r) {
        QElapsedTimer t;
        t.start();
        backup_folder(data, zip);
        backups.push_back(ms(t));
        t.restart();
        restore_backup(zip, data);
        restores.push_back(ms(t));
        std::printf("run %d: backup %8.1f ms, restore %8.1f ms\n", r + 1, backups.back(), restores.back());
    }
    std::printf("archive %.1f MB\n", QFileInfo(zip).size() / 1e6);
    std::printf("backup  median %8.1f ms\n", median(backups));
    std::printf("restore median %8.1f ms\n", median(restores));
    std::printf("peak memory %ld KiB\n", bench::peak_kib());
    return 0;
}
