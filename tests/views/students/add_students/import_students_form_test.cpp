/*
 * Runs the form that imports students from spreadsheets and HTML pages, with real files and its
 * real worker thread. A path enters through handle_file, the chooser or a drop; a refused one ends
 * there with a message box, an accepted one starts a worker whose report arrives through the event
 * loop and ends in import_ended. Tests therefore wait on that signal before they read the tables,
 * the boxes or the buttons. Messages of the import go to message_box, those about unfinished
 * classes to AlertDialog. The cancel tests fix the moment of the stop, so that they do not depend
 * on speed.
 */
#include "views/students/add_students/import_students_form.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUrl>

#include "support/crafted_workbook.h"
#include "support/test_data.h"
#include "viewmodels/student_import_worker.h"
#include "views/components/input/file_drop_text_edit.h"
#include "views/components/progress_view.h"
#include "views/students/add_students/add_student_form.h"
#include "views/students/add_students/add_students.h"
#include "views/students/students_fixture.h"

namespace tavirel {
namespace {

// Does not check that the file exists; missing.html is asked for on purpose.
QString students_file(const std::string& name) {
    return QString::fromStdString(testing::test_data_path("students/" + name));
}

// Sends the enter event before the drop, as a real drag does. The events just point to data, which
// stays the caller's and must outlive the call.
void drop(QWidget* target, QMimeData* data) {
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent ev(QPointF(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &ev);
}

class ImportStudentsFormTest : public testing::StudentsFixture {
protected:
    // The form at rest: it can take a file and shows nothing of an import. isHidden is asked
    // because the form is never shown, so isVisible would be false for all its widgets.
    static bool idle(const ImportStudentsForm& form) {
        return !form.drop_area->isHidden() && !form.file_btn->isHidden() && form.progress->isHidden() &&
               form.cancel_btn->isHidden() && form.finish_btn->isHidden();
    }
    static QStringList boxes() { return message_box::answers().shown; }
    // Hands the form a file and waits for the import it starts, if any.
    static void take(ImportStudentsForm& form, const QString& path) {
        // Connected before the file is handed over, so that the end of the import cannot be
        // missed.
        QSignalSpy ended(&form, &ImportStudentsForm::import_ended);
        form.handle_file(path);
        // Null after a refused file, for which no signal would come and the wait would run to its
        // limit.
        if (form.running_import()) {
            // wait runs the event loop, which the worker's report needs, and gives up after 20
            // seconds.
            EXPECT_TRUE(ended.wait(20000)) << path.toStdString();
        }
    }
};

TEST_F(ImportStudentsFormTest, OnlySpreadsheetsAndPagesAreTaken) {
    ImportStudentsForm form;
    struct Case {
        QString path;
        bool taken;
    };
    // The suffix alone decides, in upper or lower case. The two accepted files do not exist, which
    // shows that a missing file is found out by the import and not at this check.
    const Case cases[] = {{"/tmp/a.txt", false},
                          {"", false},
                          {"/tmp/a.csv", false},
                          {"/tmp/missing.XLSX", true},
                          {"/tmp/missing.htm", true}};
    for (const auto& c : cases) {
        message_box::answers().shown.clear();
        // The previous case may have left the form in its ended state, and the refused cases
        // expect it at rest.
        form.reset_ui();
        form.handle_file(c.path);
        // The path keeps its left-to-right order inside the Persian line.
        EXPECT_EQ(form.drop_area->toPlainText(), "📄 فایل انتخاب شده:\n\u2066" + c.path + "\u2069");
        if (c.taken) {
            EXPECT_FALSE(idle(form)) << c.path.toStdString();
            EXPECT_EQ(form.status_label->text(), "در حال خواندن فایل:\n\u2066" + c.path + "\u2069");
            // Early enough even after handle_file: the report is delivered by the event loop,
            // which does not run before wait.
            QSignalSpy ended(&form, &ImportStudentsForm::import_ended);
            EXPECT_TRUE(ended.wait(20000));
        } else {
            EXPECT_TRUE(idle(form)) << c.path.toStdString();
            EXPECT_EQ(boxes(), QStringList{"فقط فایل اکسل یا HTML مجاز است."});
        }
    }
}

TEST_F(ImportStudentsFormTest, APageAndASpreadsheetFillTheRegisterAndTheClasses) {
    struct Case {
        std::string file;
        QString success;
        QString left_out;  // what the summary says of the rows left out, if it is known
    };
    const Case cases[] = {
        {"statistics_page.html", "✅ تعداد 2 دانش\u200Cآموز از HTML وارد /بروز رسانی شد.",
         "\n⚠️ تعداد 1 ردیف وارد نشد:\n• ردیف 4: "},
        {"student_list.xlsx", "✅ تعداد ", ""},
    };
    for (const auto& c : cases) {
        // Both tables are emptied for each file, so the counts belong to that file alone.
        sql("DELETE FROM Students");
        sql("DELETE FROM StudentsClassrooms");
        ImportStudentsForm form;
        message_box::answers().shown.clear();
        editors.clear();
        take(form, students_file(c.file));
        ASSERT_FALSE(boxes().isEmpty()) << c.file;
        // Only the start is compared, because the number of students in the spreadsheet is not
        // fixed here.
        EXPECT_TRUE(boxes()[0].startsWith(c.success)) << boxes()[0].toStdString();
        if (!c.left_out.isEmpty()) {
            EXPECT_TRUE(boxes()[0].contains(c.left_out)) << boxes()[0].toStdString();
        }
        EXPECT_GT(count("Students"), 0);
        EXPECT_EQ(form.progress->progress_bar->value(), 100);
        // Done, it still reads as the notice it started with.
        EXPECT_EQ(form.status_label->text(),
                  "در حال خواندن فایل:\n\u2066" + students_file(c.file) + "\u2069");
        EXPECT_FALSE(form.finish_btn->isHidden());
        // The cancel button stays after the end, when it clears the form instead of stopping
        // anything.
        EXPECT_FALSE(form.cancel_btn->isHidden());
        form.finish_btn->click();
        EXPECT_TRUE(idle(form));
        EXPECT_TRUE(form.drop_area->toPlainText().isEmpty());
        EXPECT_EQ(form.progress->progress_bar->value(), 0);
    }
    // The page's classes got its grade and major, so nothing was missing.
    const auto classes = sql("SELECT name, grade_id, major_id FROM StudentsClassrooms ORDER BY name").rows;
    // Keeps the loop below from passing on an empty list. The tables were emptied at the start of
    // each pass, so these rows come from the last case.
    ASSERT_FALSE(classes.empty());
    for (const auto& row : classes) EXPECT_TRUE(row.int_at(1) && row.int_at(2)) << *row.text_at(0);
}

TEST_F(ImportStudentsFormTest, AFileThatGivesNoStudentsIsAnError) {
    // Three ways to get no students: a page without a table, a damaged workbook and a file that is
    // not there. Each has an accepted suffix, so the import starts and fails in the worker.
    for (const std::string file : {"no_table.html", "truncated.xlsx", "missing.html"}) {
        ImportStudentsForm form;
        message_box::answers().shown.clear();
        AlertDialog::answers().shown.clear();
        editors.clear();
        take(form, students_file(file));
        // One box, and not a success; its wording is left open because it differs with the cause.
        ASSERT_EQ(boxes().size(), 1) << file;
        EXPECT_FALSE(boxes()[0].startsWith("✅")) << file;
        EXPECT_FALSE(boxes()[0].isEmpty());
        EXPECT_TRUE(editors.empty()) << file;  // nothing was stored: no readiness check
        // A failed import ends like a finished one: the form waits for the user to clear it.
        EXPECT_FALSE(form.finish_btn->isHidden());
        EXPECT_EQ(count("Students"), 0);
    }
}

TEST_F(ImportStudentsFormTest, ARowThatCannotBeStoredIsTheErrorAndTheRowsBeforeItStay) {
    // SQLite's words stay in the log, also when they quote a Persian value
    // of the file's own definitions.
    for (const char* refusal : {"'refused'", "'CHECK constraint failed: id <= 3 OR name = ''علی'''"}) {
        SCOPED_TRACE(refusal);
        // The row stored in the first pass would otherwise still be counted in the second.
        sql("DELETE FROM Students");
        sql("DROP TRIGGER IF EXISTS refuse");
        // The WHEN clause limits the refusal to one code, so the page's other student goes in and
        // the failure comes in the middle of the list.
        sql(std::string("CREATE TRIGGER refuse BEFORE INSERT ON Students WHEN NEW.code = '0012345678' "
                        "BEGIN SELECT RAISE(ABORT, ") +
            refusal + "); END");
        ImportStudentsForm form;
        message_box::answers().shown.clear();
        editors.clear();
        const QString page = students_file("statistics_page.html");
        take(form, page);
        EXPECT_EQ(boxes(),
                  QStringList{"خطا در ذخیره دانش\u200Cآموزان: این اطلاعات با اطلاعات ثبت\u200cشده\u200cی "
                              "دیگری نمی\u200cخواند و ذخیره نشد."});
        // The student stored before the refused row stays; the import is not rolled back as a
        // whole.
        EXPECT_EQ(count("Students"), 1);
        // The import ended in its error: no class from it and no readiness check.
        EXPECT_EQ(count("StudentsClassrooms"), 0);
        EXPECT_TRUE(editors.empty());
        EXPECT_EQ(form.status_label->text(), "در حال خواندن فایل:\n\u2066" + page + "\u2069");
        EXPECT_FALSE(form.finish_btn->isHidden());
        EXPECT_FALSE(form.cancel_btn->isHidden());
    }
}

// A table whose every row holds a value longer than its field was found:
// the user reads why each row was left out, not that there was no table.
TEST_F(ImportStudentsFormTest, AListWhoseEveryRowIsTooLongSaysWhy) {
    // One character over the limit of 200, in Latin letters, so characters and bytes are equally
    // many.
    const std::string long_name(201, 'x');
    // The cells of one row of the statistics table.
    const auto row = [](const std::string& name, const std::string& father, const std::string& code) {
        // Fifteen cells in the table's fixed order; the name, the father's name and the code are
        // the second to fourth.
        return std::vector<std::string>{"1",    name,    father,       code,          "پسر",
                                        "-",    "تهران", "1392/01/14", "ایرانی",      "اسلام",
                                        "1001", "تهران", "-",          "09121234567", ""};
    };
    // The first row breaks the limit with its name, the second with the father's name, so the two
    // reasons must name different fields.
    const std::vector<std::vector<std::string>> rows = {row(long_name, "حسن", "1234567890"),
                                                        row("کریمی زهرا", long_name, "0012345678")};
    QTemporaryDir dir;
    std::string page = "<html><body><p>پایه: دهم</p><table>";
    std::string sheet;
    // Page and workbook are built from the same cells, which is why both cases can expect the same
    // reasons. There is no header row, so the first student is row 1 in both.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        page += "<tr>";
        for (const auto& cell : rows[r]) page += "<td>" + cell + "</td>";
        page += "</tr>";
        sheet += testing::inline_row(static_cast<int>(r + 1), rows[r]);
    }
    page += "</table></body></html>";
    const QString workbook = dir.filePath("long.xlsx");
    ASSERT_TRUE(testing::write_crafted_xlsx(workbook, sheet));
    QFile html(dir.filePath("long.html"));
    ASSERT_TRUE(html.open(QIODevice::WriteOnly));
    html.write(QByteArray::fromStdString(page));
    // Closing writes out what is still buffered before the import reads the file.
    html.close();
    const QString reasons =
        "\n⚠️ تعداد 2 ردیف وارد نشد:\n• ردیف 1: «نام» بیش از 200 نویسه است"
        "\n• ردیف 2: «نام پدر» بیش از 200 نویسه است";
    struct Case {
        QString path;
        QString success;
    };
    const Case cases[] = {
        {html.fileName(), "✅ تعداد 0 دانش\u200Cآموز از HTML وارد /بروز رسانی شد."},
        {workbook, "✅ تعداد 0 دانش\u200Cآموز از اکسل وارد/بروز رسانی شد."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        ImportStudentsForm form;
        message_box::answers().shown.clear();
        take(form, c.path);
        ASSERT_FALSE(boxes().isEmpty());
        // The table was found, so the message is the usual summary with a count of 0 and a reason
        // for each row, not an error.
        EXPECT_EQ(boxes()[0], c.success + reasons);
        EXPECT_EQ(count("Students"), 0);
        EXPECT_FALSE(form.finish_btn->isHidden());
    }
}

TEST_F(ImportStudentsFormTest, ADroppedPageIsImportedAndItsFileRemoved) {
    QFile page(students_file("statistics_page.html"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    ImportStudentsForm form;
    QMimeData html;
    html.setHtml(QString::fromUtf8(page.readAll()));
    // Set up before the drop, since the drop itself starts the import.
    QSignalSpy ended(&form, &ImportStudentsForm::import_ended);
    // A text edit is a scroll area and receives its drops on the viewport.
    drop(form.drop_area->viewport(), &html);
    ASSERT_TRUE(ended.wait(20000));
    EXPECT_EQ(count("Students"), 2);
    // The label has a notice on its first line and the path after it. Taking the part after the
    // line break and removing the two direction characters around the path leaves a name that can
    // be looked up.
    const QString shown =
        form.status_label->text().section('\n', 1).remove(QChar(0x2066)).remove(QChar(0x2069));
    EXPECT_TRUE(shown.endsWith(".html"));
    EXPECT_TRUE(FileDropTextEdit::is_drop_file(shown));
    // The file was written just to carry the dropped page to the import, so it must be gone once
    // that has ended.
    EXPECT_FALSE(QFile::exists(shown));

    // Dropped text is refused, and its file goes as well.
    form.reset_ui();
    message_box::answers().shown.clear();
    QMimeData text;
    text.setText("علی احمدی");
    // No wait is needed: a refusal happens within the drop, before any worker starts.
    drop(form.drop_area->viewport(), &text);
    EXPECT_EQ(boxes(), QStringList{"فقط فایل اکسل یا HTML مجاز است."});
    const QString refused =
        form.drop_area->toPlainText().section('\n', 1).remove(QChar(0x2066)).remove(QChar(0x2069));
    EXPECT_TRUE(refused.endsWith(".txt"));
    EXPECT_FALSE(QFile::exists(refused));
    EXPECT_TRUE(idle(form));
}

TEST_F(ImportStudentsFormTest, TheFileChooserGoesThroughTheSameCheck) {
    ImportStudentsForm form;
    // An empty answer is a cancelled chooser: no box appears and the form stays at rest.
    file_dialog::answers().queue(QString());
    form.select_excel_file();
    EXPECT_TRUE(idle(form));
    EXPECT_TRUE(form.drop_area->toPlainText().isEmpty());
    file_dialog::answers().queue("/tmp/list.pdf");
    form.select_excel_file();
    EXPECT_EQ(boxes(), QStringList{"فقط فایل اکسل یا HTML مجاز است."});
    // Titles are recorded for cancelled choosers too, so the first entry belongs to the first
    // call.
    EXPECT_EQ(file_dialog::answers().shown.first(), "انتخاب فایل اکسل");
}

TEST_F(ImportStudentsFormTest, AListWithoutGradeLeavesTheClassesToTheEditor) {
    // The spreadsheet's classes are new and its grade is unknown here.
    sql("DELETE FROM Grades");
    ImportStudentsForm form;
    take(form, students_file("student_list.xlsx"));
    ASSERT_FALSE(boxes().isEmpty());
    EXPECT_TRUE(boxes()[0].startsWith("✅ تعداد "));
    // The students are stored in spite of the missing grade, and one class editor is opened
    // afterwards.
    EXPECT_EQ(editors, std::vector<bool>{true});
    ASSERT_FALSE(AlertDialog::answers().shown.isEmpty());
    EXPECT_TRUE(AlertDialog::answers().shown.last().contains("پایه یا رشته ندارد"));
}

TEST_F(ImportStudentsFormTest, TheCancelButtonStopsARunningImportAndSaysHowManyStayed) {
    ImportStudentsForm form;
    message_box::answers().shown.clear();
    QSignalSpy ended(&form, &ImportStudentsForm::import_ended);
    // The page comes through a pipe, so that the worker waits for it
    // however fast or slow the machine: stopped before its first row.
    QTemporaryDir dir;
    const QString pipe = dir.filePath("statistics_page.html");
    // A named pipe blocks its reader until a writer opens it, so the import stays running for as
    // long as the test needs. The name ends in .html to pass the suffix check.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QFile page(students_file("statistics_page.html"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    form.handle_file(pipe);
    ASSERT_TRUE(form.running_import());
    EXPECT_TRUE(form.finish_btn->isHidden());
    // The worker is still waiting for the page here, so the stop is asked for before any row can
    // be read.
    form.cancel_btn->click();
    EXPECT_EQ(form.status_label->text(), "در حال توقف...");
    {
        // The block closes the pipe at its end. Without that the reader would get no end of file
        // and could wait on for more of the page.
        QFile writer(pipe);
        ASSERT_TRUE(writer.open(QIODevice::WriteOnly));
        writer.write(page.readAll());
    }
    ASSERT_TRUE(ended.wait(20000));
    EXPECT_FALSE(form.running_import());
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(
        boxes()[0],
        "⏹ واردسازی متوقف شد؛ 0 دانش\u200Cآموز پیش از توقف وارد/بروز رسانی شد و ثبت\u200Cشده ماند.");
    EXPECT_EQ(count("Students"), 0);
    EXPECT_FALSE(form.finish_btn->isHidden());
    // Once ended, the same button clears the form again.
    form.cancel_btn->click();
    EXPECT_TRUE(idle(form));
}

TEST_F(ImportStudentsFormTest, AStopAskedForAfterTheLastRowLeavesTheImportWhole) {
    ImportStudentsForm form;
    message_box::answers().shown.clear();
    QSignalSpy ended(&form, &ImportStudentsForm::import_ended);
    const QString page = students_file("statistics_page.html");
    form.handle_file(page);
    ASSERT_TRUE(form.running_import());
    // The worker is done, its report not yet read.
    form.running_import()->wait();
    form.cancel_btn->click();
    ASSERT_TRUE(ended.wait(20000));
    ASSERT_EQ(boxes().size(), 1);
    // The stop came too late to prevent anything, so the summary must report both students and not
    // a stopped import.
    EXPECT_TRUE(boxes()[0].startsWith("✅ تعداد 2 ")) << boxes()[0].toStdString();
    EXPECT_EQ(form.status_label->text(), "در حال خواندن فایل:\n\u2066" + page + "\u2069");
    EXPECT_EQ(count("Students"), 2);
}

TEST_F(ImportStudentsFormTest, ClosingTheFormDuringAnImportStopsAndWaitsForIt) {
    message_box::answers().shown.clear();
    {
        ImportStudentsForm form;
        // No event is processed between here and the end of the block, so the form is destroyed
        // while it still counts the import as running.
        form.handle_file(students_file("student_list.xlsx"));
        ASSERT_TRUE(form.running_import());
    }
    // Its report has no form to go to: no box is shown.
    QCoreApplication::processEvents();
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(ImportStudentsFormTest, TheAddStudentsPageOpensOnTheImport) {
    AddStudents page;
    auto* tabs = page.findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(tabs->tabText(0), "📂 ورود گروهی از اکسل یا انتخاب و کشیدن از دفتر آمار");
    EXPECT_EQ(tabs->tabText(1), "📝 افزودن دستی تکی");
    EXPECT_TRUE(qobject_cast<ImportStudentsForm*>(tabs->widget(0)));
    auto* form = qobject_cast<AddStudentForm*>(tabs->widget(1));
    ASSERT_TRUE(form);
    // Without a student the form on the second tab adds and does not edit.
    EXPECT_FALSE(form->student);
    EXPECT_TRUE(idle(*qobject_cast<ImportStudentsForm*>(tabs->widget(0))));
}

}  // namespace
}  // namespace tavirel
