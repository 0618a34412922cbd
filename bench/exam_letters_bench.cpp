// Exam letters benchmark: one official letter per supervising teacher (each
// with eight exams), written as PDF files of twelve letters the way the
// supervisor dialog writes them, and the supervisor table of a timetable of
// as many exams; then as many letters to question designers (one subject in
// three grades each) the way the designer tab writes them. Prints the time
// of each export, the files and the peak memory of the process. Not part of
// the test suite.
//
//   exam_letters_bench [--supervisors=12,60,240] [--keep=DIR]
//
// --keep writes the PDF files to DIR and leaves them there (to look at them
// or compare them with another build's).

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_args.h"
#include "config/config.h"
#include "database/db.h"
#include "views/components/pdf/html_to_pdf.h"
#include "views/exams/exam_supervisor/exam_supervisor_letter_exporter.h"
#include "views/exams/exam_supervisor/exam_supervisor_table_pdf_exporter.h"
#include "views/exams/question_designers/question_designer_letter_exporter.h"

namespace {

using namespace tavirel;

template <class Exporter>
void measure(const char* what, int n, Exporter& exporter) {
    QSignalSpy done(&exporter, &Exporter::finished);
    QElapsedTimer t;
    t.start();
    exporter.start();
    if (done.isEmpty()) done.wait(900000);
    const double seconds = t.elapsed() / 1000.0;
    const QStringList files = done.isEmpty() ? QStringList() : done[0][0].toStringList();
    qint64 bytes = 0;
    for (const auto& f : files) bytes += QFileInfo(f).size();
    std::printf("%-9s %4d teachers  %6.2f s  %2lld files  %7.0f KiB\n", what, n, seconds,
                static_cast<long long>(files.size()), bytes / 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<int> sizes = bench::int_list_option(argc, argv, "supervisors", {12, 60, 240});
    QTemporaryDir dir;
    qputenv("APPDATA", dir.path().toUtf8());
    const std::string keep = bench::text_option(argc, argv, "keep");
    qputenv("TAVIREL_DOWNLOADS_DIR",
            keep.empty() ? dir.filePath("Downloads").toUtf8() : QByteArray::fromStdString(keep));
    // No network: the date comes from the computer's clock.
    qputenv("TAVIREL_NTP_HOST", "127.0.0.1");
    qputenv("TAVIREL_NTP_PORT", "9");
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
            "INSERT INTO School (stage_id, name, code, admin_mobile, total_slots_per_day, type, admin_name) "
            "VALUES (3, 'شهید بهشتی', '1234', '0912', 6, 'دبیرستان', 'رضا محمدی')");
        c->commit();
    }
    const char* subjects[] = {"ریاضی", "فیزیک", "شیمی", "زیست", "ادبیات", "عربی", "دینی", "زبان"};
    for (int n : sizes) {
        SupervisorExamMap map;
        std::vector<ExamRow> exams;
        SupervisorGrid grid;
        for (int i = 1; i <= n; ++i) {
            Teacher t;
            t.id = i;
            t.gender = i % 2 ? "آقای" : "خانم";
            t.first_name = "دبیر";
            t.last_name = "شماره " + std::to_string(i);
            SupervisorEntry& entry = map[i];
            entry.teacher = t;
            for (int k = 0; k < 8; ++k)
                entry.exams.push_back({subjects[k], "1404/10/" + std::to_string(10 + k), "شنبه"});
            exams.push_back({i, i % 7, "1404/10/" + std::to_string(10 + i % 20), subjects[i % 8], ""});
            grid[i] = {{i, "دبیر شماره " + std::to_string(i)}, {std::nullopt, "انتخاب مراقب"}};
        }
        ExamSupervisorLetterHTMLExporter letters(map, {}, "نوبت اول", "ساعت ۸ صبح حضور داشته باشید.");
        measure("letters", n, letters);
        ExamSupervisorPDFExporter table(exams, grid, 7);
        measure("table", n, table);

        const std::vector<Grade> grades = {{10, 3, "دهم"}, {11, 3, "یازدهم"}, {12, 3, "دوازدهم"}};
        std::vector<Subject> designed;
        for (int k = 0; k < 8; ++k) {
            Subject s;
            s.id = k + 1;
            s.name = subjects[k];
            designed.push_back(s);
        }
        std::vector<DesignerAssignment> cells;
        for (int i = 1; i <= n; ++i)
            for (const Grade& g : grades) cells.push_back({i % 8 + 1, *g.id, 1, map[i].teacher});
        QuestionDesignerLetterHTMLExporter designers(cells, grades, designed, {}, "1404/10/20", "نوبت اول",
                                                     "فایل Word را نیز بفرستید.");
        measure("designers", n, designers);
    }
    std::printf("peak memory %ld KiB\n", bench::peak_kib());
    return 0;
}
