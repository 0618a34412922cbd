// Student records benchmark: for schools of several sizes, imports a list of
// that many students (the statistics page, or the same table copied into a
// workbook) and then builds the school report over a whole school year of
// scores, absences and discipline steps. Each size and format runs in a
// child process so that its peak memory is its own. Not part of the test
// suite.
//
//   student_records_bench [--sizes=300,1000,3000] [--formats=html,xlsx] [--report=0]
//   student_records_bench --crafted=attributes:100000,shared:200,long:10

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bench_args.h"
#include "config/config.h"
#include "database/db.h"
#include "models/support/reference_names.h"
#include "models/support/school_months.h"
#include "repositories/attendance/attendance_repository.h"
#include "repositories/classroom_from_students/classroom_from_students_repository.h"
#include "repositories/discipline_step/discipline_step_repository.h"
#include "repositories/grade/grade_repository.h"
#include "repositories/major/major_repository.h"
#include "repositories/score/score_repository.h"
#include "repositories/student/student_repository.h"
#include "repositories/subject/subject_repository.h"
#include "seeders/seeders.h"
#include "viewmodels/classroom_from_students_view_model.h"
#include "viewmodels/school_report_view_model.h"
#include "viewmodels/student_view_model.h"
#include "viewmodels/support/subject_applicability.h"

namespace {

using namespace tavirel;

// The indexes i % 8 and i / 8 % 8 in student_cells are written for eight names in each of these
// two lists, so a list that shrinks would be read past its end. Together they give 64 different
// full names before the first one comes round again; the code numbers, not the names, tell
// students apart.
constexpr const char* given_names[] = {"محمد", "علی", "زهرا", "فاطمه", "رضا", "مریم", "حسین", "سارا"};
constexpr const char* family_names[] = {"رضایی", "احمدی", "کریمی", "حسینی",
                                        "موسوی", "محمدی", "جعفری", "نوری"};
// Students per class. Classes are filled in order of the student's index, so the last one may hold
// fewer.
constexpr int class_size = 30;

// What one child measured. It travels to the parent as a line of numbers, so a new field must be
// added both where main writes the line and where it reads it, in the same place. The defaults
// stay where a step was not run.
struct Result {
    int students = 0, classes = 0, stored = 0, scores = 0;
    double import_seconds = 0, report_seconds = 0, coverage = 0;
};

// Thirty students in a row share a class, and the classes go round the three grades: index 0 gives
// 701, 30 gives 801, 60 gives 901 and 90 gives 702. Index 95 is 701 + 0 * 100 + 95 / 90 = 702. The
// first digit, from which fill_school_year takes the grade, holds for indexes below 8910; there
// the count within a grade reaches 99 and 701 becomes 800.
std::string class_name(int i) {
    return std::to_string(701 + (i / class_size) % 3 * 100 + i / (3 * class_size));
}

// The cells of one student's row of the statistics table.
std::vector<std::string> student_cells(int i) {
    // Fifteen cells, in an order both formats share. Every number has a fixed width: the code has
    // ten digits and differs for each student, the mobile and the phone number have eleven. The
    // birth date keeps to months 01 to 09 and days 10 to 19, so index 9 gives 1392/01/19.
    return {std::to_string(i + 1),
            std::string(family_names[i % 8]) + " " + given_names[i / 8 % 8],
            "حسن",
            std::to_string(1000000000 + i),
            "پسر",
            "-",
            "تهران",
            "1392/0" + std::to_string(1 + i % 9) + "/1" + std::to_string(i % 10),
            "ایرانی",
            "اسلام",
            class_name(i),
            "تهران، خیابان " + std::to_string(i),
            "-",
            "0912" + std::to_string(1000000 + i),
            "021" + std::to_string(40000000 + i)};
}

// The page as the school-information system saves it: one row per student.
std::string statistics_page(int students) {
    // Texts go into the markup as they are, which works because student_cells makes none with a
    // character that HTML would need escaped. The heading row names four columns while each
    // student's row has fifteen cells.
    std::string html =
        "<html><head><meta charset=\"utf-8\"></head><body><div>مقطع: متوسطه اول</div><div>پایه: هفتم</div>"
        "<table><tr><th>ردیف</th><th>نام</th><th>نام پدر</th><th>کد</th></tr>";
    for (int i = 0; i < students; ++i) {
        html += "<tr>";
        for (const auto& cell : student_cells(i)) html += "<td>" + cell + "</td>";
        html += "</tr>";
    }
    // write_crafted looks for this closing tag to add a row of its own, so the page must keep
    // ending with it.
    return html + "</table></body></html>";
}

// One row of a sheet, every cell an inline text.
std::string cells_row(int r, const std::vector<std::string>& cells) {
    // The row carries its number, counted from 1, but the cells carry no reference: their column
    // follows from their order alone, so an empty cell must be passed as an empty text and not
    // left out. The texts are not escaped here either.
    std::string xml = "<row r=\"" + std::to_string(r) + "\">";
    for (const auto& cell : cells) xml += "<c t=\"inlineStr\"><is><t>" + cell + "</t></is></c>";
    return xml + "</row>";
}

// A workbook whose only sheet holds `sheet_data`, with the shared texts
// `shared` (the inside of <sst>) when not empty.
bool write_workbook(const QString& path, const std::string& sheet_data, const std::string& shared) {
    const std::string sheet =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet "
        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" +
        sheet_data + "</sheetData></worksheet>";
    // The parts of the package, by path within the zip. This list owns the texts until the archive
    // is closed, since libzip is given pointers into them and no copies.
    std::vector<std::pair<const char*, std::string>> members = {
        {"[Content_Types].xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default Extension=\"rels\" "
         "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/><Default "
         "Extension=\"xml\" ContentType=\"application/xml\"/><Override PartName=\"/xl/workbook.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
         "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/></Types>"},
        {"_rels/.rels",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
         "Target=\"xl/workbook.xml\"/></Relationships>"},
        {"xl/workbook.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook "
         "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets><sheet "
         "name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
         "Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" "
         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
         "Target=\"sharedStrings.xml\"/></Relationships>"},
        {"xl/worksheets/sheet1.xml", sheet}};
    // Must come before the first zip_source_buffer: growing the list may move its strings, and
    // pointers already handed out would then lead nowhere.
    if (!shared.empty())
        members.emplace_back("xl/sharedStrings.xml",
                             "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst "
                             "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" +
                                 shared + "</sst>");
    int error = 0;
    // ZIP_TRUNCATE drops whatever a file of that name held, so members of an earlier workbook
    // can't remain beside the new ones.
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip) return false;
    for (const auto& [name, text] : members) {
        // The last argument, 0, leaves the buffer with the caller: libzip doesn't free it, and
        // reads it only when the archive is closed.
        zip_source_t* source = zip_source_buffer(zip, text.data(), text.size(), 0);
        // A successful zip_file_add takes over the source; after a failed one it still belongs to
        // this function, which has to free it before the archive is dropped.
        if (!source || zip_file_add(zip, name, source, ZIP_FL_ENC_UTF_8) < 0) {
            if (source) zip_source_free(source);
            // Unlike zip_close, this gives the archive up without writing anything to the path.
            zip_discard(zip);
            return false;
        }
    }
    // The members are compressed and written at this point, so a full disk or an unwritable path
    // shows up here and not in the loop above.
    return zip_close(zip) == 0;
}

// The same table copied into a workbook's only sheet under the two header
// lines, every cell an inline text.
bool write_workbook(const QString& path, int students) {
    // Three rows stand above the students: two heading lines and the column names. That is why
    // student i goes to row i + 4, the first of them to row 4.
    std::string sheet = cells_row(1, {"رشته: متوسطه اول"}) + cells_row(2, {"پایه: هفتم"}) +
                        cells_row(3, {"ردیف", "نام", "نام پدر", "کد"});
    for (int i = 0; i < students; ++i) sheet += cells_row(i + 4, student_cells(i));
    // An empty shared text leaves the sharedStrings part out.
    return write_workbook(path, sheet, {});
}

// Every student gets four scores a month in the subjects of the class's
// grade, five absences and one discipline step.
int fill_school_year() {
    auto conn = db::get_connection();
    // The major is used below without a test for its absence, so it must be in the database
    // already; run_one calls seedAll and imports the students first.
    const auto subjects = SubjectRepository().get_all();
    const auto major = MajorRepository().get_by_name(names::major_lower_secondary);
    // Classes 7xx, 8xx and 9xx are of the seventh, eighth and ninth grade.
    for (const auto& row : conn->query("SELECT DISTINCT classroom_name FROM Students")) {
        // A student without a class name counts as being in a class named "7", which the digit
        // rule below puts in the seventh grade.
        const std::string name = row.text_at(0).value_or("7");
        // The grade's index comes from the first digit of the class name: "802" gives 6 + ('8' -
        // '7') = 7, the eighth name of the list. As the row is made by a SELECT on Grades, a grade
        // name not found there inserts nothing.
        conn->execute(
            "INSERT INTO StudentsClassrooms (grade_id, major_id, name) "
            "SELECT id, ?, ? FROM Grades WHERE name = ?",
            {major->id, name, names::grade_names[6 + (name[0] - '7')]});
    }
    // Grades by class name, read back from the table so that classes stored before this function
    // ran are in it too. Of two rows with one name, the one read last wins.
    std::map<std::string, std::optional<int>> grade_of;
    for (const auto& row : conn->query("SELECT name, grade_id FROM StudentsClassrooms"))
        grade_of[row.text_at(0).value_or("")] = row.int_at(1);
    int scores = 0;
    const auto all = conn->query("SELECT id, classroom_name FROM Students");
    for (const auto& s : all) {
        const int id = s.int_at(0).value();
        // A class name that is not in the map yields an empty grade, which is passed on to
        // applicability::applies as it is.
        const auto grade = grade_of[s.text_at(1).value_or("")];
        for (int m = 0; m < 9; ++m) {
            for (const auto& subject : subjects) {
                if (!applicability::applies(subject, grade, major->id)) continue;
                // The counter moves with k, so it counts the rows inserted: 4 for each subject
                // that applies in each of nine months, or 36 per subject and student. Values run
                // from 10 to 19; student 7 gets 18, 19, 10 and 11.
                for (int k = 1; k <= 4; ++k, ++scores)
                    conn->execute(
                        "INSERT INTO Scores (student_id, subject_id, month, score_index, score_value) "
                        "VALUES (?, ?, ?, ?, ?)",
                        {id, subject.id, names::school_month_names[m], k, 10 + (id + k) % 10});
            }
        }
        // The five absences fall on days 1 to 5 of a single month, and the id spreads the students
        // over months 1 to 9: student 7 is absent in month 8. The month is stored here as a number
        // in text form, whereas Scores holds its name.
        for (int d = 1; d <= 5; ++d)
            conn->execute("INSERT INTO Attendances (student_id, month, day, is_absent) VALUES (?, ?, ?, 1)",
                          {id, std::to_string(1 + id % 9), d});
        // The date lies within the period run_one asks the report for.
        conn->execute(
            "INSERT INTO DisciplineSteps (student_id, title, completed_at, step) VALUES (?, 'تذکر', "
            "'1404/08/01', 1)",
            {id});
    }
    conn->commit();
    return scores;
}

// Meant to run in a process of its own, as it changes the environment and the database the whole
// process uses. Only the import and the report are timed; writing the list, seeding and filling
// the year stay outside both clocks.
Result run_one(int students, bool workbook, bool with_report) {
    QTemporaryDir dir;
    // Set before the config is reloaded and the database opened, so that both steps already find
    // the temporary directory. dir is declared first and therefore removed last, after all that
    // uses it is gone.
    qputenv("APPDATA", dir.path().toUtf8());
    config::reload();
    config::ensure_app_data_dir();
    db::switch_db(false);
    db::init_db();
    seedAll();

    const QString page = dir.filePath(workbook ? "list.xlsx" : "page.html");
    if (workbook) {
        // An empty Result has 0 students, so a list that could not be written shows as a row of
        // zeros.
        if (!write_workbook(page, students)) return {};
    } else {
        QFile f(page);
        if (!f.open(QIODevice::WriteOnly)) return {};
        f.write(QByteArray::fromStdString(statistics_page(students)));
        // Closing flushes the buffered page, which the import then opens by its path.
        f.close();
    }

    // One student repository serves the class view model, the import and the report.
    auto student_repo = std::make_shared<StudentRepository>();
    auto classrooms = std::make_shared<ClassroomFromStudentsViewModel>(
        std::make_shared<ClassroomFromStudentsRepository>(), std::make_shared<SubjectRepository>(),
        std::make_shared<GradeRepository>(), student_repo);
    StudentViewModel vm(std::make_shared<MajorRepository>(), student_repo, classrooms,
                        std::make_shared<GradeRepository>());
    Result r;
    r.students = students;
    auto start = std::chrono::steady_clock::now();
    const auto imported =
        workbook ? vm.import_from_excel(page.toStdString()) : vm.import_from_html(page.toStdString());
    r.import_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The count the import gives, not the number of rows written, so the two columns can be
    // compared in the output.
    r.stored = imported.count;
    r.classes = static_cast<int>(imported.classrooms.size());
    // Scores, report time and coverage keep their zeros in this case.
    if (!with_report) {
        db::close_all_connections();
        return r;
    }

    r.scores = fill_school_year();
    SchoolReportViewModel report(
        student_repo, std::make_shared<ScoreRepository>(), std::make_shared<AttendanceRepository>(),
        std::make_shared<DisciplineStepRepository>(), std::make_shared<SubjectRepository>(),
        std::make_shared<ClassroomFromStudentsRepository>());
    start = std::chrono::steady_clock::now();
    // From the first day of month 7 to the last of month 3 of the next year: nine months, as many
    // as fill_school_year gives scores for.
    const auto made = report.generate_report("1404/07/01", "1405/03/31");
    r.report_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.coverage = made.summary.score_coverage_percent.get<double>();
    // Closed before dir goes out of scope and deletes its files.
    db::close_all_connections();
    return r;
}

// A file crafted to keep a reader busy or to fill the memory, imported as
// the import form does: "attributes" is the statistics page of 30 students
// whose one extra cell has `size` attributes; "shared" a workbook whose one
// shared text of `size` megabytes is used by 100,000 cells; "long" the
// workbook of 30 students in which one name cell holds `size` megabytes.
struct Crafted {
    double import_seconds = 0;
    int stored = 0, skipped = 0;
    long long longest = 0;  // the longest stored name, in characters
    // The error, else the first reason for skipping a row, else "ok". It may contain spaces, so it
    // has to stay the last item of the line the child sends.
    std::string outcome;
};

// Writes the crafted file of `kind` into `dir` and gives its path; empty
// when it could not be written.
QString write_crafted(const QTemporaryDir& dir, const std::string& kind, int size) {
    // Any kind other than "attributes" and "shared" is made as "long".
    const bool page = kind == "attributes";
    const QString path = dir.filePath(page ? "page.html" : "list.xlsx");
    if (page) {
        std::string html = statistics_page(30);
        // Each attribute gets a name of its own, so a parser can't fold them into one. Size 3
        // gives a cell with a0, a1 and a2, all with empty values.
        std::string cell = "<tr><td";
        for (int i = 0; i < size; ++i) cell += " a" + std::to_string(i) + "=\"\"";
        // Searching from the end puts the extra row last in the table, after the 30 students.
        html.insert(html.rfind("</table>"), cell + ">x</td></tr>");
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) return {};
        f.write(QByteArray::fromStdString(html));
    } else if (kind == "shared") {
        std::string sheet;
        // With t="s" the value is an index into the shared texts, so every row points to text 0.
        // The file stays small, but at size 200 a reader that copied the text into each cell would
        // need 209,715,200 bytes 100,000 times, some 21 TB.
        for (int r = 1; r <= 100'000; ++r)
            sheet += "<row r=\"" + std::to_string(r) + "\"><c t=\"s\"><v>0</v></c></row>";
        // The size is widened before the shift, as 2048 << 20 would no longer fit an int.
        // Megabytes are 1,048,576 characters here and 1,000,000 in the "long" kind.
        const std::string shared =
            "<si><t>" + std::string(static_cast<std::size_t>(size) << 20, 'x') + "</t></si>";
        if (!write_workbook(path, sheet, shared)) return {};
    } else {
        std::string sheet;
        // This sheet has no heading rows, so student i is in row i + 1 and the long name in row 8.
        for (int i = 0; i < 30; ++i) {
            auto cells = student_cells(i);
            if (i == 7)
                cells[1] = std::string(family_names[0]) + " " +
                           std::string(static_cast<std::size_t>(size) * 1'000'000, 'x');
            sheet += cells_row(i + 1, cells);
        }
        if (!write_workbook(path, sheet, {})) return {};
    }
    return path;
}

// Imports the file at `path` into a new school, as the import form does.
Crafted run_crafted(const QString& path) {
    QTemporaryDir dir;
    qputenv("APPDATA", dir.path().toUtf8());
    config::reload();
    config::ensure_app_data_dir();
    db::switch_db(false);
    db::init_db();
    seedAll();
    // write_crafted picks the extension by kind, and the extension alone decides here which import
    // runs.
    const bool page = path.endsWith(QLatin1String(".html"));
    auto student_repo = std::make_shared<StudentRepository>();
    auto classrooms = std::make_shared<ClassroomFromStudentsViewModel>(
        std::make_shared<ClassroomFromStudentsRepository>(), std::make_shared<SubjectRepository>(),
        std::make_shared<GradeRepository>(), student_repo);
    StudentViewModel vm(std::make_shared<MajorRepository>(), student_repo, classrooms,
                        std::make_shared<GradeRepository>());
    Crafted c;
    const auto start = std::chrono::steady_clock::now();
    StudentImportResult r;
    // A reader may give up by throwing, for example std::bad_alloc. The message then becomes the
    // outcome, the counts stay 0 and the time until the throw is still reported.
    try {
        r = page ? vm.import_from_html(path.toStdString()) : vm.import_from_excel(path.toStdString());
    } catch (const std::exception& e) {
        r.error = e.what();
    }
    c.import_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    c.stored = r.count;
    c.skipped = r.skipped;
    c.outcome = r.error ? *r.error : (r.skip_reasons.empty() ? "ok" : r.skip_reasons.front());
    auto conn = db::get_connection();
    // The inner MAX goes over the rows, the outer one takes the greater of the two columns. With
    // no student stored the result is null and longest becomes 0.
    if (auto row = conn->query_one("SELECT MAX(MAX(length(name)), MAX(length(last_name))) FROM Students"))
        c.longest = row->int64_at(0).value_or(0);
    conn->close();
    db::close_all_connections();
    return c;
}

}  // namespace

// Runs in one of two modes: with --crafted the sizes, formats and report options have no effect.
// An unknown argument prints the usage and ends with 2, while a failed run is shown in its row and
// doesn't change the exit code.
int main(int argc, char** argv) {
    std::vector<int> sizes = {300, 1000, 3000};
    std::vector<std::string> formats = {"html"};
    bool with_report = true;
    std::vector<std::string> crafted;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // rfind with position 0 tests for a prefix, and the number given to substr is that
        // prefix's length, so the two must change together.
        if (arg.rfind("--sizes=", 0) == 0) {
            sizes = bench::list_items(arg.substr(8));
        } else if (arg.rfind("--formats=", 0) == 0) {
            formats = bench::list_items<std::string>(arg.substr(10));
        } else if (arg.rfind("--report=", 0) == 0) {
            // Exactly "0" turns the report off; any other value leaves it on.
            with_report = arg.substr(9) != "0";
        } else if (arg.rfind("--crafted=", 0) == 0) {
            crafted = bench::list_items<std::string>(arg.substr(10));
        } else {
            std::fprintf(stderr,
                         "usage: %s [--sizes=300,1000,3000] [--formats=html,xlsx] [--report=0]\n"
                         "       %s --crafted=attributes:100000,shared:200,long:10\n",
                         argv[0], argv[0]);
            return 2;
        }
    }
    if (!crafted.empty()) {
        std::printf("%-11s %-8s %-8s %-9s %-7s %-8s %-12s %-10s %s\n", "crafted", "size", "file_MiB",
                    "import_s", "stored", "skipped", "longest", "peak_MiB", "outcome");
        // Emptied before the first fork, so that no child starts with a copy of the unprinted
        // heading in its buffer.
        std::fflush(stdout);
        for (const std::string& item : crafted) {
            // "shared:200" gives the kind "shared" and size 200; an item without a colon is all
            // kind and gets size 1.
            const auto colon = item.find(':');
            const std::string kind = item.substr(0, colon);
            const int size = colon == std::string::npos ? 1 : std::stoi(item.substr(colon + 1));
            // Made here, so that the child's peak is the import's alone.
            const QTemporaryDir files;
            const QString path = write_crafted(files, kind, size);
            if (path.isEmpty()) {
                std::printf("%-11s %-8d not written\n", kind.c_str(), size);
                continue;
            }
            const double file_mb = static_cast<double>(QFileInfo(path).size()) / (1 << 20);
            const auto run = bench::run_in_child([&] {
                const Crafted c = run_crafted(path);
                std::ostringstream line;
                line << c.import_seconds << ' ' << c.stored << ' ' << c.skipped << ' ' << c.longest << ' '
                     << c.outcome;
                return line.str();
            });
            // A run that sent nothing leaves every field at its default, and the row then shows
            // zeros with "run failed".
            std::istringstream in(run.text);
            Crafted c;
            in >> c.import_seconds >> c.stored >> c.skipped >> c.longest;
            // Skips the blank after the last number, then takes the rest of the line, so an
            // outcome of several words arrives whole.
            std::getline(in >> std::ws, c.outcome);
            std::printf("%-11s %-8d %-8.2f %-9.2f %-7d %-8d %-12lld %-10.1f %s\n", kind.c_str(), size,
                        file_mb, c.import_seconds, c.stored, c.skipped, c.longest,
                        static_cast<double>(run.peak_kib) / 1024.0,
                        run.ok ? c.outcome.c_str() : "run failed");
            std::fflush(stdout);
        }
        return 0;
    }
    std::printf("%-6s %-9s %-8s %-8s %-10s %-9s %-10s %-10s %s\n", "format", "students", "classes", "stored",
                "import_s", "scores", "report_s", "peak_MiB", "coverage");
    std::fflush(stdout);
    for (const std::string& format : formats)
        for (int size : sizes) {
            int pipe_fd[2];
            if (pipe(pipe_fd) != 0) return 1;
            const pid_t pid = fork();
            if (pid == 0) {
                // The child only writes and the parent only reads, so each closes the end it
                // doesn't use.
                close(pipe_fd[0]);
                const Result r = run_one(size, format == "xlsx", with_report);
                std::ostringstream line;
                // The order of the values must match the extraction in the parent below.
                line << r.students << ' ' << r.classes << ' ' << r.stored << ' ' << r.import_seconds << ' '
                     << r.scores << ' ' << r.report_seconds << ' ' << r.coverage << '\n';
                const std::string text = line.str();
                if (write(pipe_fd[1], text.data(), text.size()) < 0) _exit(1);
                // _exit skips the exit handlers and the flushing of stdio buffers inherited from
                // the parent; run_one has already cleaned up after itself by returning.
                _exit(0);
            }
            // Without this the parent would hold a write end itself, and the read loop below would
            // never see the end of the pipe.
            close(pipe_fd[1]);
            std::string text;
            char buffer[512];
            // Reading goes on until the child closes its end, and comes before the wait so that a
            // child can't block on a full pipe while the parent waits for it.
            for (ssize_t n; (n = read(pipe_fd[0], buffer, sizeof buffer)) > 0;)
                text.append(buffer, static_cast<std::size_t>(n));
            close(pipe_fd[0]);
            int status = 0;
            struct rusage usage {};
            // wait4 reports the usage of this one child, which keeps a larger earlier run from
            // hiding the peak of a smaller one.
            wait4(pid, &status, 0, &usage);
            // Covers a child ended by a signal, one that left with an error code and one that sent
            // nothing; the remaining sizes still run.
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.empty()) {
                std::printf("%-6s %-9d run failed\n", format.c_str(), size);
                continue;
            }
            std::istringstream in(text);
            Result r;
            in >> r.students >> r.classes >> r.stored >> r.import_seconds >> r.scores >> r.report_seconds >>
                r.coverage;
            // ru_maxrss is in KiB on Linux, hence the division to get MiB.
            std::printf("%-6s %-9d %-8d %-8d %-10.2f %-9d %-10.2f %-10.1f %.2f\n", format.c_str(), r.students,
                        r.classes, r.stored, r.import_seconds, r.scores, r.report_seconds,
                        static_cast<double>(usage.ru_maxrss) / 1024.0, r.coverage);
            std::fflush(stdout);
        }
    return 0;
}
