/*
 * Tests the teachers tab against a stored school and its teachers: what the table shows, how the
 * search narrows it, and what the buttons open, change or write. The tab builds itself from
 * storage when constructed and again when shown, so a test that changes the school's stage by SQL
 * makes a new tab or shows the existing one before looking. A modal dialog would hold up a click,
 * so its answer is queued, or a timer armed, before the button is pressed. The print tests write
 * into a temporary folder and read back the opened URLs and the progress dialog's toasts.
 */
#include "views/teachers/define_teacher_tab.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "di/helper_providers.h"
#include "support/scoped_env.h"
#include "utils/platform.h"
#include "views/components/dialog/export_teacher_attendance_dialog.h"
#include "views/components/message_card.h"
#include "views/components/pdf/handle_pdf_generation.h"
#include "views/teachers/import_teacher_form.h"
#include "views/teachers/teacher_form.h"
#include "views/teachers/teacher_form_elementary_school.h"
#include "views/teachers/teachers_attendance/teachers_attendance_pdf_exporter.h"
#include "views/teachers/teachers_fixture.h"
#include "views/teachers/teachers_pdf_exporter.h"

namespace tavirel {
namespace {

class TeacherTabTest : public testing::TeachersFixture {
protected:
    QTemporaryDir downloads;
    // Built from downloads, so it has to be declared after it. The Downloads folder itself is not
    // created here; one test puts a plain file at that path to make the export fail.
    testing::ScopedEnv env{"TAVIREL_DOWNLOADS_DIR", downloads.filePath("Downloads").toStdString()};
    platform::UrlOpenRecorder opened;

    // Cells without an item are skipped, so the last column, which holds a widget with the
    // buttons, adds no text: a table of 6 columns gives 5 texts. An item with empty text still
    // counts and keeps its place in the list.
    static QStringList row_texts(QTableWidget* t, int row) {
        QStringList out;
        for (int c = 0; c < t->columnCount(); ++c)
            if (auto* item = t->item(row, c)) out << item->text();
        return out;
    }
    // Expects an item in column 0 of each row, since the pointer is used without a check.
    static QStringList names(QTableWidget* t) {
        QStringList out;
        for (int r = 0; r < t->rowCount(); ++r) out << t->item(r, 0)->text();
        return out;
    }
    // The buttons sit inside the cell widget of the last column, so they are found by caption
    // whatever the number of columns. The result is null when the row has no such widget or no
    // button with that caption.
    static QPushButton* row_button(QTableWidget* t, int row, const QString& caption) {
        QWidget* cell = t->cellWidget(row, t->columnCount() - 1);
        if (!cell) return nullptr;
        for (auto* b : cell->findChildren<QPushButton*>())
            if (b->text() == caption) return b;
        return nullptr;
    }
    // Reloads directly after setting the text, so that the tests need not wait for the delayed
    // reload that typing starts.
    static void search(DefineTeacherTab& tab, const QString& text) {
        tab.search_input->setText(text);
        tab.load_teachers();
    }
    // The next modal dialog of the given type, once it runs.
    template <typename Dialog>
    static void when_shown(std::function<void(Dialog*)> act) {
        // Must be armed before the click that opens the dialog. The click does not return while
        // the dialog runs, and it is the dialog's own event loop that fires this timer, when the
        // dialog is the active modal widget. A dialog of another type is left alone. act is
        // captured by value because this function has returned by then.
        QTimer::singleShot(0, [act] {
            if (auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget())) act(d);
        });
    }
};

TEST_F(TeacherTabTest, WithoutASchoolOnlyTheWarningShows) {
    DefineTeacherTab tab;
    // A null table marks the state without a school; after the school is stored and the tab shown,
    // the same member has to be set.
    EXPECT_EQ(tab.table, nullptr);
    ASSERT_EQ(tab.layout->count(), 1);
    auto* label = qobject_cast<QLabel*>(tab.layout->itemAt(0)->widget());
    ASSERT_TRUE(label);
    EXPECT_EQ(
        label->text(),
        "⚠️ لطفاً ابتدا مدرسه را از بخش 'تعریف مدرسه' ثبت کنید.");

    add_school();
    tab.show();  // every show builds the tab again from the stored data
    ASSERT_TRUE(tab.table);
    EXPECT_EQ(tab.table->columnCount(), 6);
    EXPECT_EQ(tab.total_label->text(), "تعداد کل معلمان: 0");
}

TEST_F(TeacherTabTest, RowsOfARegularAndOfAnElementarySchool) {
    add_school(3);
    const int math = add_subject("ریاضی", 3, 4);
    const int math_again = add_subject(" ریاضی", 3, 2);
    const int physics = add_subject("فیزیک", 3, 3);
    const int a = add_classroom("دهم الف");
    // The subject list has five parts and shows three entries. The stored order is kept, so
    // physics comes first; the two mathematics subjects differ by a leading space and appear as
    // one name; an id with no subject behind it gives a question mark.
    add_teacher(
        "علی", "احمدی", "09121111111", "1,2", 24,
        std::to_string(physics) + ", " + std::to_string(math) + ",," + std::to_string(math_again) + ",999",
        std::nullopt, std::to_string(a) + ",777," + std::to_string(a));
    add_teacher("سارا", "بهرامی", "09", "1", 8, "", std::nullopt, std::nullopt, "خانم",
                "3");  // "09": an import's no-number-yet
    {
        DefineTeacherTab tab;
        EXPECT_EQ(tab.table->horizontalHeaderItem(4)->text(), "درس\u200cهای اصلی");
        EXPECT_EQ(tab.table->columnWidth(4), 500);
        ASSERT_EQ(tab.table->rowCount(), 2);
        EXPECT_EQ(row_texts(tab.table, 0),
                  (QStringList{"علی احمدی", "09121111111", "ریاضی", "24", "فیزیک, ریاضی, ?"}));
        EXPECT_EQ(row_texts(tab.table, 1), (QStringList{"سارا بهرامی", "", "تجربی", "8", ""}));
        EXPECT_EQ(tab.table->rowHeight(0), 40);
        EXPECT_TRUE(row_button(tab.table, 1, "ویرایش"));
        EXPECT_TRUE(row_button(tab.table, 1, "حذف"));
        EXPECT_EQ(tab.total_label->text(), "تعداد کل معلمان: 2");
    }
    // Stage 1 makes the school elementary. The first tab is already gone with its block, and the
    // new one reads the stage as it is built. The extra column goes in at index 4 and moves the
    // main subjects from 4 to 5.
    sql("UPDATE School SET stage_id = 1");
    DefineTeacherTab tab;
    EXPECT_TRUE(tab.is_elementary_school);
    ASSERT_EQ(tab.table->columnCount(), 7);
    EXPECT_EQ(tab.table->horizontalHeaderItem(4)->text(), "محدود شده به");
    EXPECT_EQ(row_texts(tab.table, 0)[4], "دهم الف, دهم الف");  // the deleted class left out, repeats kept
    EXPECT_EQ(row_texts(tab.table, 0)[5], "فیزیک, ریاضی, ?");
}

TEST_F(TeacherTabTest, SearchByNameOrMobile) {
    add_school();
    add_teacher("Ali", "Karimi", "09121234567");
    add_teacher("مریم", "احمدی", "09351112222");
    // A teacher without a stored number, so that the searches by digits also meet an empty mobile.
    add_teacher("رضا", "توکلی", std::nullopt);
    DefineTeacherTab tab;
    struct Case {
        QString text;
        QStringList found;
        QString label;
    };
    // Blanks alone count as no search. Otherwise the text is trimmed at its ends and looked for,
    // ignoring case, as one piece in "first last" or in the mobile. Two inner spaces or the family
    // name first therefore find nothing, and Persian digits do not match a number stored in Latin
    // ones. Ali was stored first but is listed last, so the rows do not follow the order of
    // storing.
    const std::vector<Case> cases = {
        {"   ", {"مریم احمدی", "رضا توکلی", "Ali Karimi"}, "تعداد کل معلمان: 3"},
        {"ALI", {"Ali Karimi"}, "🔍 جستجوی «ALI» در لیست معلمان، 1 نتیجه داشت."},
        {" مریم احمدی ", {"مریم احمدی"}, "🔍 جستجوی «مریم احمدی» در لیست معلمان، 1 نتیجه داشت."},
        {"مریم  احمدی", {}, "🔍 جستجوی «مریم  احمدی» در لیست معلمان، نتیجه\u200cای نداشت. "},
        {"احمدی مریم", {}, "🔍 جستجوی «احمدی مریم» در لیست معلمان، نتیجه\u200cای نداشت. "},
        {"0912", {"Ali Karimi"}, "🔍 جستجوی «0912» در لیست معلمان، 1 نتیجه داشت."},
        {"۰۹۱۲", {}, "🔍 جستجوی «۰۹۱۲» در لیست معلمان، نتیجه\u200cای نداشت. "},
        {"ی", {"مریم احمدی", "رضا توکلی"}, "🔍 جستجوی «ی» در لیست معلمان، 2 نتیجه داشت."},
    };
    for (const auto& c : cases) {
        search(tab, c.text);
        EXPECT_EQ(names(tab.table), c.found) << c.text.toStdString();
        EXPECT_EQ(tab.total_label->text(), c.label);
    }

    // After narrowing, each row's buttons act on the teacher it shows.
    search(tab, "رضا");
    // The answer is queued first because the question is asked during the click. After the
    // deletion the table reloads with the search still in force, so the label reports no result
    // although two teachers remain.
    ConfirmDialog::answers().queue(true);
    row_button(tab.table, 0, "حذف")->click();
    EXPECT_EQ(tab.total_label->text(), "🔍 جستجوی «رضا» در لیست معلمان، نتیجه\u200cای نداشت. ");
    EXPECT_EQ(count("Teachers"), 2);
    search(tab, "");
    // A declined question has to leave the stored teachers as they are.
    ConfirmDialog::answers().queue(false);
    row_button(tab.table, 0, "حذف")->click();
    EXPECT_EQ(count("Teachers"), 2);
    EXPECT_EQ(ConfirmDialog::answers().shown.back(), "آیا از حذف این مورد مطمئن هستید؟");
}

TEST_F(TeacherTabTest, TypingReloadsHalfASecondLater) {
    add_school();
    add_teacher("مریم", "احمدی");
    add_teacher("رضا", "توکلی");
    DefineTeacherTab tab;
    tab.search_input->setText("ر");
    tab.search_input->setText("رض");
    tab.search_input->setText("رضا");
    EXPECT_EQ(tab.table->rowCount(), 2);  // not yet
    // The event loop has not run since the typing, so no timer could fire before this wait. 700 ms
    // leaves 200 ms beyond the half second.
    QTest::qWait(700);
    EXPECT_EQ(names(tab.table), QStringList{"رضا توکلی"});
}

TEST_F(TeacherTabTest, AddingNeedsAClassroomAndOpensTheFormOfTheSchoolsKind) {
    add_school(3);
    const int id = add_teacher("علی", "احمدی");
    DefineTeacherTab tab;
    // No classroom is stored yet, so the click ends in an alert and form_page stays null.
    tab.add_button->click();
    EXPECT_EQ(tab.form_page, nullptr);
    ASSERT_FALSE(AlertDialog::answers().shown.isEmpty());
    EXPECT_TRUE(AlertDialog::answers().shown.back().startsWith("لطفا ابتدا کلاس\u200cها را تعریف کنید"));

    row_button(tab.table, 0, "ویرایش")->click();  // editing needs no classroom
    auto* form = qobject_cast<TeacherForm*>(tab.form_page.data());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->teacher_id, id);
    EXPECT_TRUE(form->isVisible());
    // The form is not modal, so opening it does not hold up the click, and the test can go on
    // using the tab.
    EXPECT_FALSE(form->isModal());

    sql("UPDATE School SET stage_id = 1");
    add_classroom("اول الف", 1, 1);
    add_subject("قرآن", 1, 2, "1");
    // The tab was built for a regular school. This is its first show, which builds it again and
    // picks up the new stage; without it the add button would go by the old kind.
    tab.show();
    tab.add_button->click();
    auto* elementary = qobject_cast<TeacherFormElementarySchool*>(tab.form_page.data());
    ASSERT_TRUE(elementary);
    EXPECT_FALSE(elementary->teacher_id.has_value());

    // A save in the form shows the new teacher in the table.
    elementary->gender_dropdown->setCurrentIndex(1);
    elementary->first_name_input->setText("حسن");
    elementary->last_name_input->setText("زمانی");
    elementary->major_dropdown->setCurrentIndex(1);
    elementary->submit_form();
    EXPECT_EQ(names(tab.table), (QStringList{"علی احمدی", "حسن زمانی"}));
}

TEST_F(TeacherTabTest, ShowingTheTabAgainStartsAfresh) {
    add_school();
    add_teacher("علی", "احمدی");
    DefineTeacherTab tab;
    tab.show();
    search(tab, "xyz");
    // A show on a visible widget sends no show event, so the tab has to be hidden before it can
    // start afresh.
    tab.hide();
    tab.show();
    QApplication::processEvents();
    EXPECT_EQ(tab.search_input->text(), "");
    EXPECT_EQ(tab.table->rowCount(), 1);
    // Building again has to replace the old content, not add to it: after two shows one card is
    // left, not several.
    EXPECT_EQ(tab.findChildren<MessageCard*>().size(), 1u);
}

TEST_F(TeacherTabTest, StorageErrorsAreShownNotFatal) {
    add_school();
    const int id = add_teacher("علی", "احمدی");
    DefineTeacherTab tab;
    // Makes writes to the table fail with this text. The user has to be told that nothing was
    // saved, without seeing the storage's own wording, and the row has to stay.
    break_writes("Teachers", "database disk image is malformed");
    ConfirmDialog::answers().queue(true);
    tab.delete_teacher(id);
    EXPECT_TRUE(last_box().contains("ذخیره نشد") && !last_box().contains("malformed"));
    EXPECT_EQ(tab.table->rowCount(), 1);
}

TEST_F(TeacherTabTest, ImportArrangeAndPrintTools) {
    add_school(3, 4, false);
    DefineTeacherTab tab;

    // Closing the import dialog reloads the table, also without an import.
    add_teacher("علی", "احمدی");
    // The teacher was added after the tab was built, so the row can appear only through the reload
    // that follows the dialog, even a rejected one.
    when_shown<ImportTeacherForm>([](ImportTeacherForm* d) { d->reject(); });
    tab.import_teacher_button->click();
    EXPECT_EQ(tab.table->rowCount(), 1);

    std::vector<bool> arranged;
    // The opener is shared by all tabs, so the real one is kept and put back once both clicks are
    // recorded; later tests would otherwise call a lambda whose captures are gone.
    const auto real_opener = DefineTeacherTab::arrange_dialog_opener();
    DefineTeacherTab::arrange_dialog_opener() = [&](const School&, bool elementary) {
        arranged.push_back(elementary);
    };
    tab.arrange_button->click();
    sql("UPDATE School SET stage_id = 1");
    // The first click reported false for stage 3. The tab must be built again before the second
    // can report true for stage 1.
    tab.show();
    tab.arrange_button->click();
    DefineTeacherTab::arrange_dialog_opener() = real_opener;
    EXPECT_EQ(arranged, (std::vector<bool>{false, true}));

    // The register: declined writes nothing; accepted writes the fixed file.
    const QString register_path = downloads.filePath("Downloads/دفتر_حضور_غیاب_پرسنل.pdf");
    when_shown<ExportTeacherAttendanceDialog>([](ExportTeacherAttendanceDialog* d) { d->reject(); });
    tab.teacher_attendance_export_button->click();
    // Declining has to stop before an exporter is made, not just before the file is written.
    EXPECT_EQ(tab.teacher_attendance_exporter, nullptr);
    EXPECT_FALSE(QFile::exists(register_path));

    std::vector<QString> toasts;
    auto* progress = get_pdf_progress_dialog();
    // With the tab as context object, the connection ends when the tab is destroyed, whatever the
    // life of the progress dialog.
    QObject::connect(
        progress, &PDFProgressDialog::toast_requested, &tab,
        [&](const QString& message, const QString&, int, QWidget*) { toasts.push_back(message); });
    when_shown<ExportTeacherAttendanceDialog>(
        [](ExportTeacherAttendanceDialog* d) { d->accepted_clicked(); });
    tab.teacher_attendance_export_button->click();
    ASSERT_TRUE(tab.teacher_attendance_exporter);
    // The dialog was accepted as it opened, so these are its starting choices handed on to the
    // exporter.
    EXPECT_EQ(tab.teacher_attendance_exporter->column_min_height, 30);
    EXPECT_TRUE(tab.teacher_attendance_exporter->show_mobile);
    EXPECT_TRUE(QFile::exists(register_path));
    // One URL after two clicks: the declined export opened nothing.
    ASSERT_EQ(opened.opened().size(), 1u);
    EXPECT_EQ(opened.opened()[0].toLocalFile(), register_path);

    // The list: every stored teacher whatever the search says.
    add_teacher("مریم", "بهرامی");
    search(tab, "مریم");
    tab.print_button->click();
    ASSERT_TRUE(tab.exporter);
    EXPECT_EQ(tab.exporter->teachers.size(), 2u);
    EXPECT_TRUE(QFile::exists(tab.exporter->output_path));
    EXPECT_EQ(opened.opened().size(), 2u);
    // One toast came from the register and one from the list, so index 1 is the list's.
    ASSERT_EQ(toasts.size(), 2u);
    EXPECT_EQ(toasts[1], "1 فایل PDF با موفقیت ذخیره شد.");
}

TEST_F(TeacherTabTest, AFailedPrintClosesTheProgressWithTheErrorToast) {
    add_school();
    add_teacher("علی", "احمدی");
    // Downloads cannot be made: a file stands where the folder should be.
    QFile blocker(downloads.filePath("Downloads"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    DefineTeacherTab tab;
    std::vector<QString> toasts;
    QObject::connect(
        get_pdf_progress_dialog(), &PDFProgressDialog::toast_requested, &tab,
        [&](const QString& message, const QString&, int, QWidget*) { toasts.push_back(message); });
    tab.print_button->click();  // returns only once the progress dialog has closed
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0], "❌ خطا در ذخیره فایل\u200cهای PDF. لطفاً دوباره تلاش کنید.");
    EXPECT_TRUE(opened.opened().empty());

    // The table still holds the row, since nothing has reloaded it. The alert shows that printing
    // asks storage and not the table, and the toast count that no export was begun.
    sql("DELETE FROM Teachers");
    tab.print_button->click();
    EXPECT_EQ(AlertDialog::answers().shown.back(), "هیچ معلمی برای چاپ وجود ندارد!");
    EXPECT_EQ(toasts.size(), 1u);
}

TEST_F(TeacherTabTest, LooksLikeTheProgramsTab) {
    add_school(3);
    const int math = add_subject("ریاضی", 3, 4);
    const int physics = add_subject("فیزیک", 3, 3);
    add_teacher("علی", "احمدی", "09121111111", "1,2", 24,
                std::to_string(math) + "," + std::to_string(physics));
    add_teacher("مریم", "رضایی", "09352223333", "1,2,3", 12, std::to_string(physics), std::nullopt,
                std::nullopt, "خانم", "3");
    add_teacher("حسن", "کاظمی", "09193334444", "4,5", 18, std::to_string(math), std::nullopt, std::nullopt,
                "آقای", "1");
    DefineTeacherTab tab;
    tab.resize(1300, 800);
    testing::grab_to(tab, "teachers_tab.png");
    // The header's sections reach across the whole table: no blank, unlabelled strip beside them.
    EXPECT_EQ(tab.table->horizontalHeader()->length(), tab.table->viewport()->width());
    // The subjects column keeps its 500 while the header fills the width, so the stretch has to
    // come from other columns.
    EXPECT_EQ(tab.table->columnWidth(4), 500);
}

}  // namespace
}  // namespace tavirel
