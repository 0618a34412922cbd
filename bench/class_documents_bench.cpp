// Score books and file covers benchmark: classes of N students, each with a
// stored photo, 14 subjects of one to four weekly hours and a timetable that
// names a teacher for each. Times one class's score book (its reading and
// building, and the whole export) and the file covers of one class and of
// every class in one run; --by-class adds every class one run after another
// (the way the tab writes one class; its memory adds to the peak). Prints
// the times, the files and the peak memory; --keep copies the Downloads
// folder into DIR once every class was written in one run. The score book
// has as many rows per page as the class has students (at most 40), or
// --rows of them. Not part of the test suite.
//
//   class_documents_bench [--students=36,40] [--classes=10] [--rows=36] [--by-class] [--keep=DIR]

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench_args.h"
#include "bench_pdf.h"
#include "bench_photo.h"
#include "config/config.h"
#include "database/db.h"
#include "di/student_record_providers.h"
#include "utils/student_image_fetcher_thread.h"
#include "viewmodels/student_view_model.h"
#include "views/components/pdf/html_to_pdf.h"
#include "views/id_card_score_sheet/score_sheet/score_sheet_generator_to_pdf.h"
#include "views/id_card_score_sheet/student_file_cover_sheet/student_file_cover_sheet_pdf_exporter.h"

namespace {

using namespace tavirel;

void sql(const std::string& statement, const db::Params& params = {}) {
    auto c = db::get_connection();
    c->execute(statement, params);
    c->commit();
}

int insert(const std::string& statement, const db::Params& params = {}) {
    auto c = db::get_connection();
    const int id = static_cast<int>(c->execute(statement, params).last_insert_rowid);
    c->commit();
    return id;
}

struct Timetable {
    std::vector<int> subjects;
    std::vector<int> teachers;
};

// Grade 7 with 14 subjects of one to four weekly hours, a teacher each.
Timetable fill_curriculum() {
    sql("INSERT OR IGNORE INTO Stages (id, name) VALUES (2, 'متوسطه اول')");
    sql("INSERT OR IGNORE INTO Grades (id, stage_id, name) VALUES (7, 2, 'هفتم')");
    sql("INSERT OR IGNORE INTO Majors (id, stage_id, name) VALUES (1, 2, 'متوسطه اول')");
    sql("INSERT OR IGNORE INTO StudyMajors (id, name) VALUES (1, 'ریاضی')");
    sql("INSERT OR IGNORE INTO Days (id, name) VALUES (1, 'شنبه')");
    Timetable t;
    for (int s = 0; s < 14; ++s) {
        t.subjects.push_back(
            insert("INSERT INTO Subjects (major_id, name, hours, applicable_grades) VALUES (1, ?, ?, '7')",
                   {"درس شماره " + std::to_string(s + 1), 1 + s % 4}));
        t.teachers.push_back(
            insert("INSERT INTO Teachers (gender, first_name, last_name, study_major_id, available_days, "
                   "available_hours, main_subject_ids) VALUES ('خانم', 'مریم', ?, '1', '1', 24, '')",
                   {"دبیر " + std::to_string(s + 1)}));
    }
    return t;
}

// `classes` classes of `students` each, named "<students>-<k>", with their
// timetables and photos; their derived records.
std::vector<Classroom> fill_classes(const Timetable& t, int classes, int students) {
    QDir().mkpath(QString::fromStdString(StudentImageFetcherThread::photo_dir()));
    std::vector<Classroom> out;
    static int code = 0;
    for (int c = 1; c <= classes; ++c) {
        const std::string name = std::to_string(students) + "-" + std::to_string(c);
        const int timetable =
            insert("INSERT INTO Classrooms (grade_id, major_id, name) VALUES (7, 1, ?)", {name});
        for (std::size_t s = 0; s < t.subjects.size(); ++s)
            sql("INSERT INTO Schedules (slot, day_id, classrooms_id, subject_id_1, teacher_id_1) VALUES (?, 1, "
                "?, ?, ?)",
                {static_cast<int>(s + 1), timetable, t.subjects[s], t.teachers[s]});
        for (int i = 1; i <= students; ++i) {
            const std::string student_code = std::to_string(4000000 + ++code);
            sql("INSERT INTO Students (name, last_name, code, fathers_name, fathers_mobile_number, "
                "mothers_mobile_number, birthday, classroom_name, sort) VALUES ('دانش‌آموز', ?, ?, 'حسن', "
                "'09121234567', '09351234567', '1391/02/03', ?, ?)",
                {"شماره " + std::to_string(i), student_code, name, i});
            QFile f(QString::fromStdString(*StudentImageFetcherThread::photo_path(student_code)));
            if (f.open(QIODevice::WriteOnly)) f.write(bench::sample_photo(code));
        }
        Classroom derived;
        derived.id =
            insert("INSERT INTO StudentsClassrooms (grade_id, major_id, name) VALUES (7, 1, ?)", {name});
        derived.grade_id = 7;
        derived.major_id = 1;
        derived.name = name;
        out.push_back(derived);
    }
    return out;
}

// Starts (unless already started) and waits for the one `finished`.
template <class Exporter>
QStringList run(Exporter& exporter, bool start) {
    QSignalSpy done(&exporter, &Exporter::finished);
    if (start) exporter.start();
    if (done.isEmpty()) done.wait(900000);
    return done.isEmpty() ? QStringList() : done[0][0].toStringList();
}

// The value of "--name=text"; empty when not given.
QString text_option(int argc, char** argv, const char* name) {
    const QString prefix = QStringLiteral("--") + QLatin1String(name) + QLatin1Char('=');
    for (int i = 1; i < argc; ++i)
        if (const QString a = QString::fromLocal8Bit(argv[i]); a.startsWith(prefix))
            return a.mid(prefix.size());
    return {};
}

bool has_flag(int argc, char** argv, const char* flag) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], flag) == 0) return true;
    return false;
}

void copy_tree(const QDir& from, const QString& to) {
    QDir().mkpath(to);
    for (const QFileInfo& f : from.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = QDir(to).filePath(f.fileName());
        if (f.isDir()) {
            copy_tree(QDir(f.filePath()), target);
        } else {
            QFile::remove(target);
            QFile::copy(f.filePath(), target);
        }
    }
}

qint64 kib_of(const QStringList& files) {
    qint64 bytes = 0;
    for (const auto& f : files) bytes += QFileInfo(f).size();
    return bytes / 1024;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<int> sizes = bench::int_list_option(argc, argv, "students", {36, 40});
    const int classes = bench::int_list_option(argc, argv, "classes", {10}).at(0);
    const int rows_per_page = bench::int_list_option(argc, argv, "rows", {0}).at(0);
    QTemporaryDir dir;
    qputenv("APPDATA", dir.path().toUtf8());
    qputenv("TAVIREL_DOWNLOADS_DIR", dir.filePath("Downloads").toUtf8());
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
    const Timetable curriculum = fill_curriculum();
    auto students_vm = get_student_viewmodel();
    for (int n : sizes) {
        const std::vector<Classroom> classrooms = fill_classes(curriculum, classes, n);
        const int rows = rows_per_page > 0 ? rows_per_page : std::min(n, 40);

        QElapsedTimer t;
        t.start();
        ScoreSheetGeneratorToPDF book(school, classrooms.front(), "یادداشت", {}, 19, 12, rows);
        const double built = t.elapsed() / 1000.0;
        const QStringList book_files = run(book, false);
        std::printf(
            "score book     %3d students  read and built %5.2f s  in all %6.2f s  %lld file  %3d pages  "
            "%5lld KiB  (%lld KiB of HTML)\n",
            static_cast<int>(book.students.size()), built, t.elapsed() / 1000.0,
            static_cast<long long>(book_files.size()), bench::pdf_pages(book_files), kib_of(book_files),
            static_cast<long long>(book.html.toUtf8().size() / 1024));

        t.restart();
        {
            StudentFileCoverSheetPDFExporter one(
                QString::fromStdString(*classrooms.front().name),
                students_vm->get_student_list_by_classroom_name(classrooms.front().name.value()), school);
            run(one, true);
        }
        std::printf("file covers    %3d students  one class %6.2f s\n", n, t.elapsed() / 1000.0);

        // Every class in one run, the files of all of them side by side.
        t.restart();
        std::vector<FileCoverClass> all;
        for (const Classroom& c : classrooms)
            all.push_back({QString::fromStdString(*c.name),
                           students_vm->get_student_list_by_classroom_name(c.name.value())});
        StudentFileCoverSheetPDFExporter covers(std::move(all), school);
        int classes_told = 0;
        QObject::connect(&covers, &StudentFileCoverSheetPDFExporter::class_finished, [&] { ++classes_told; });
        const QStringList written = run(covers, true);
        std::printf(
            "file covers   %4d students  %d classes %6.2f s  %lld files  %6lld KiB  (%d classes told)\n",
            n * classes, classes, t.elapsed() / 1000.0, static_cast<long long>(written.size()),
            static_cast<long long>(kib_of(written)), classes_told);
        if (const QString keep = text_option(argc, argv, "keep"); !keep.isEmpty())
            copy_tree(QDir(dir.filePath("Downloads")), keep);

        if (!has_flag(argc, argv, "--by-class")) continue;
        // The same, one run of the exporter for each class.
        qint64 files = 0;
        t.restart();
        for (const Classroom& c : classrooms) {
            StudentFileCoverSheetPDFExporter one(
                QString::fromStdString(*c.name),
                students_vm->get_student_list_by_classroom_name(c.name.value()), school);
            files += run(one, true).size();
        }
        std::printf("file covers   %4d students  %d classes %6.2f s  %lld files  class after class\n",
                    n * classes, classes, t.elapsed() / 1000.0, static_cast<long long>(files));
    }
    std::printf("peak memory %ld KiB\n", bench::peak_kib());
    return 0;
}
