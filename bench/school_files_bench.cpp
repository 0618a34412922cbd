// Start-up benchmark of the school files: what the start does to both files
// before the application exists (the check, the migrations and the texts),
// for a school of N students that an earlier start made: classes of 30, 200
// teachers with their subject lists, a week's timetable, a school year of
// absences and of monthly scores, fees and payments, cached replies. It
// times the start on the files as the end of the last session noted them;
// on the same files without that note (the first start after an update, or
// after another program wrote to them), whose texts the start looks
// through; on the files holding what an earlier version stored with NULs
// (one class's name in its three tables, a student's code, a teacher's
// first name, two subject lists of one teacher that agree once the NUL is
// dropped); and the start after that one's session. The variants alternate
// run by run; it prints their medians and minima, the values holding a NUL
// after each start, the file's size and the peak memory. Not part of the
// test suite.
//
//   school_files_bench [--students=5000] [--repeat=7]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_args.h"
#include "config/config.h"
#include "database/db.h"
#include "seeders/setup.h"

namespace {

using namespace tavirel;

constexpr int kClassSize = 30;
constexpr int kTeachers = 200;
constexpr int kSubjects = 10;
constexpr int kMonths = 8;
constexpr int kScoresPerMonth = 2;
constexpr int kAbsencesPerStudent = 10;

void fill_school(int students) {
    auto conn = db::get_connection();
    db::Transaction tx(*conn);
    const int classes = (students + kClassSize - 1) / kClassSize;
    conn->execute_script(R"(
        INSERT INTO School (stage_id, name, code, admin_mobile, total_slots_per_day, admin_name,
            academic_year, type, is_including_thursday)
            VALUES (3, 'شهید بهشتی', '1234', '09120000000', 7, 'مدیر', '1404-1405', 'دبیرستان', 0);
        CREATE TEMP TABLE n (i INTEGER PRIMARY KEY);
        WITH RECURSIVE k(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM k WHERE i < 999999)
            INSERT INTO temp.n SELECT i FROM k;
    )");
    conn->execute(
        "INSERT INTO StudentsClassrooms (grade_id, major_id, name) SELECT 10 + i % 3, 3 + i % 3, "
        "'کلاس ' || (i + 1) FROM temp.n WHERE i < ?",
        {classes});
    conn->execute(
        "INSERT INTO Classrooms (grade_id, major_id, name) SELECT grade_id, major_id, name FROM "
        "StudentsClassrooms ORDER BY id");
    conn->execute(
        "INSERT INTO Teachers (gender, first_name, last_name, study_major_id, available_days, "
        "available_hours, main_subject_ids, forbidden_grade_ids, mobile_number, limited_to_classrooms) "
        "SELECT CASE i % 2 WHEN 0 THEN 'آقای' ELSE 'خانم' END, 'دبیر', 'شماره ' || i, '1', '1,2,3,4,5', 24, "
        "(1 + i % 170) || ',' || (1 + (i + 7) % 170), '', '0935' || (1000000 + i), '' FROM temp.n WHERE i < ?",
        {kTeachers});
    conn->execute(
        "INSERT INTO TeacherSubjects (teacher_id, subject_ids, allocated_hours, notes) SELECT id, "
        "main_subject_ids, 12, NULL FROM Teachers");
    conn->execute(
        "INSERT INTO TeacherAvailableSlots (teacher_id, day_id, available_slots) SELECT t.id, d.id, "
        "'1,1,1,1,1,1,1' FROM Teachers t, Days d");
    conn->execute(
        "INSERT INTO Schedules (slot, day_id, classrooms_id, subject_id_1, teacher_id_1) SELECT s.i + 1, d.id, "
        "c.id, 1 + (c.id + s.i + d.id) % 170, 1 + (c.id * 7 + s.i + d.id) % ? FROM Classrooms c, Days d, "
        "temp.n s WHERE s.i < 7",
        {kTeachers});
    conn->execute(
        "INSERT INTO Students (name, last_name, code, fathers_name, fathers_mobile_number, "
        "mothers_mobile_number, student_mobile_number, birthday, classroom_name, home_phone, health_status, "
        "address, important_notes, sort) SELECT 'دانش‌آموز', 'شماره ' || i, (4000000000 + i), 'پدر ' || i, "
        "'0912' || (1000000 + i), '0935' || (1000000 + i), '', '1389/0' || (1 + i % 9) || '/1' || (i % 9), "
        "'کلاس ' || (1 + i / ?), '021' || (30000000 + i), 'سالم', 'تهران، خیابان آزادی، کوچه ' || i, '', "
        "1 + i % ? FROM temp.n WHERE i < ?",
        {kClassSize, kClassSize, students});
    conn->execute(
        "INSERT INTO Scores (student_id, subject_id, month, score_index, score_value) SELECT s.id, 1 + j.i, "
        "CASE m.i WHEN 0 THEN 'مهر' WHEN 1 THEN 'آبان' WHEN 2 THEN 'آذر' WHEN 3 THEN 'دی' WHEN 4 THEN "
        "'بهمن' WHEN 5 THEN 'اسفند' WHEN 6 THEN 'فروردین' ELSE 'اردیبهشت' END, k.i + 1, 10 + (s.id + j.i + "
        "m.i + k.i) % 11 FROM Students s, temp.n j, temp.n m, temp.n k WHERE j.i < ? AND m.i < ? AND k.i < ?",
        {kSubjects, kMonths, kScoresPerMonth});
    conn->execute(
        "INSERT INTO Attendances (student_id, month, day, is_absent, is_justified, note) SELECT s.id, "
        "'' || (1 + (s.id + a.i) % 9), 1 + (s.id * 3 + a.i * 7) % 29, 1, a.i % 3 = 0, CASE a.i % 3 WHEN 0 "
        "THEN 'بیمار' END FROM Students s, temp.n a WHERE a.i < ? ORDER BY 1, 2, 3",
        {kAbsencesPerStudent});
    conn->execute(
        "INSERT INTO DisciplineSteps (student_id, title, description, note, completed_at, recorded_at, step) "
        "SELECT id, 'تذکر شفاهی', 'تأخیر', '', '1404/08/01', '1404/08/02', 1 FROM Students WHERE id % 10 = 0");
    conn->execute_script(R"(
        INSERT INTO PaymentItems (title, description, amount, due_date, is_optional)
            VALUES ('شهریه نیمسال اول', '', 5000000, '1404/07/01', 0),
                   ('شهریه نیمسال دوم', '', 5000000, '1404/11/01', 0),
                   ('کمک به مدرسه', '', 1000000, '', 1);
        INSERT INTO StudentPayments (student_id, payment_item_id, paid_amount, note)
            SELECT s.id, p.id, 2500000, '' FROM Students s, PaymentItems p WHERE p.id < 3;
        INSERT INTO CacheManager (key, value, updated_at)
            SELECT 'reply_' || i, '[' || substr(replace(hex(zeroblob(50000)), '00', '{"id": 1, "text": "پیام"}, '),
                   1, 100000) || '{}]', '2025-10-01 10:00:00' FROM temp.n WHERE i < 5;
        DROP TABLE temp.n;
    )");
    tx.commit();
}

// What an earlier version stored with NULs: a class's name in its three
// tables, a code, a teacher's first name, and a subject list of a teacher
// stored twice, once without the NUL.
void store_as_an_earlier_version(const std::string& path) {
    db::Connection c(path);
    c.execute_script(R"(
        BEGIN;
        UPDATE Classrooms SET name = 'کلاس' || char(0) || ' 1' WHERE name = 'کلاس 1';
        UPDATE StudentsClassrooms SET name = 'کلاس' || char(0) || ' 1' WHERE name = 'کلاس 1';
        UPDATE Students SET classroom_name = 'کلاس' || char(0) || ' 1' WHERE classroom_name = 'کلاس 1';
        UPDATE Students SET code = '40000' || char(0) || '00007' WHERE id = 8;
        UPDATE Teachers SET first_name = 'مریم' || char(0) WHERE id = 2;
        INSERT INTO TeacherSubjects (teacher_id, subject_ids, allocated_hours)
            SELECT teacher_id, substr(subject_ids, 1, 1) || char(0) || substr(subject_ids, 2), 4
            FROM TeacherSubjects WHERE teacher_id = 3;
        COMMIT;
    )");
    c.close();
}

// Values of the changed columns that hold a NUL.
long long values_with_nul(const std::string& path) {
    db::Connection c(path);
    const auto row = c.query_one(
        "SELECT (SELECT count(*) FROM Classrooms WHERE instr(CAST(name AS BLOB), X'00')) + "
        "(SELECT count(*) FROM StudentsClassrooms WHERE instr(CAST(name AS BLOB), X'00')) + "
        "(SELECT count(*) FROM Students WHERE instr(CAST(classroom_name AS BLOB), X'00') OR "
        "instr(CAST(code AS BLOB), X'00')) + "
        "(SELECT count(*) FROM Teachers WHERE instr(CAST(first_name AS BLOB), X'00')) + "
        "(SELECT count(*) FROM TeacherSubjects WHERE instr(CAST(subject_ids AS BLOB), X'00'))");
    c.close();
    return row ? static_cast<long long>(row->int64_at(0).value_or(-1)) : -1;
}

bool copy_file(const QString& from, const QString& to) {
    QFile::remove(to);
    return QFile::copy(from, to);
}

double ms(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

struct Timed {
    std::vector<double> ms;
    long long nuls_after = 0;
};

void print(const char* what, const Timed& t) {
    std::printf("%-46s median %8.1f ms  min %8.1f ms  values with a NUL after: %lld\n", what,
                bench::median(t.ms), t.ms.empty() ? 0.0 : *std::min_element(t.ms.begin(), t.ms.end()),
                t.nuls_after);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int students = bench::int_list_option(argc, argv, "students", {5000}).at(0);
    const int repeat = bench::int_list_option(argc, argv, "repeat", {7}).at(0);
    QTemporaryDir dir;
    qputenv("APPDATA", dir.path().toUtf8());
    config::reload();
    if (auto failure = prepare_data_folder()) {
        std::printf("%s\n", failure->c_str());
        return 1;
    }
    prepare_school_files();
    QElapsedTimer t;
    t.start();
    fill_school(students);
    db::close_all_connections();
    std::printf("school of %d students filled in %.0f ms\n", students, ms(t));

    const QString main = QString::fromStdString(config::db_path_main());
    const QString aux = QString::fromStdString(config::db_path_aux());
    const QString kept_main = dir.filePath("main.kept"), kept_aux = dir.filePath("aux.kept");
    if (!copy_file(main, kept_main) || !copy_file(aux, kept_aux)) return 1;
    {
        db::Connection c(main.toStdString());
        const auto rows = c.query_one(
            "SELECT (SELECT count(*) FROM Students), (SELECT count(*) FROM Scores), (SELECT count(*) FROM "
            "Attendances), (SELECT count(*) FROM Schedules)");
        c.close();
        const auto n = [&](std::size_t i) { return static_cast<long long>(rows->int64_at(i).value_or(0)); };
        std::printf("main file %.1f MB: %lld students, %lld scores, %lld absences, %lld timetable cells\n\n",
                    QFileInfo(main).size() / 1e6, n(0), n(1), n(2), n(3));
    }

    Timed as_left, looked_through, with_nuls, after_that;
    const auto start = [&](Timed& into) {
        QElapsedTimer run;
        run.start();
        prepare_school_files();
        into.ms.push_back(ms(run));
        db::close_all_connections();
        into.nuls_after = values_with_nul(main.toStdString());
    };
    const auto fresh_copies = [&] { return copy_file(kept_main, main) && copy_file(kept_aux, aux); };
    for (int r = 0; r < repeat; ++r) {
        if (!fresh_copies()) return 1;
        note_school_files_as_left();
        start(as_left);
        if (!fresh_copies()) return 1;
        start(looked_through);
        if (!fresh_copies()) return 1;
        store_as_an_earlier_version(main.toStdString());
        store_as_an_earlier_version(aux.toStdString());
        start(with_nuls);
        note_school_files_as_left();
        start(after_that);
    }
    print("start, files as the last session left them", as_left);
    print("start, files no session noted", looked_through);
    print("start, files an earlier version left NULs in", with_nuls);
    print("the start after that one's session", after_that);
    std::printf("peak memory %ld KiB\n", bench::peak_kib());
    return 0;
}
