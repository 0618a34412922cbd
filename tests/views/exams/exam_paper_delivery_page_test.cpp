/*
 * Drives the exam paper delivery page through its own members and compares three things after each
 * step: the text of the cells, the message card, and the rows of ExamPagerDelivery. The page's
 * teacher picker and classroom editor opener are static hooks shared by every page, so the fixture
 * swaps in a scripted picker before each test and puts the hooks back afterwards. Database rows
 * and hooks are set up before a page is constructed, because its constructor already reads them. A
 * major is then chosen in the dropdown, which builds the grid of subject and class cells that the
 * later steps click, save, clear or print.
 */
#include "views/exams/exam_paper_delivery/exam_paper_delivery_page.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "di/helper_providers.h"
#include "views/components/pdf/handle_pdf_generation.h"
#include "views/components/teacher/teacher_select_dialog.h"
#include "views/exams/exam_paper_delivery/exam_paper_delivery_pdf_exporter.h"
#include "views/exams/exam_views_fixture.h"

namespace tavirel {
namespace {

using Choice = ExamPaperDeliveryPage::TeacherChoice;

class PaperDeliveryPageTest : public testing::ExamViewsFixture {
protected:
    void SetUp() override {
        ExamViewsFixture::SetUp();
        program_picker = ExamPaperDeliveryPage::teacher_picker();
        // Each click on a cell takes the next entry of picks. An empty list answers nullopt, the
        // same as a picker closed without a choice, so a test that expects no choice need not
        // prepare one.
        ExamPaperDeliveryPage::teacher_picker() = [this](QWidget*, std::optional<int> current) {
            asked_with.push_back(current);
            std::optional<Choice> next = picks.empty() ? std::nullopt : picks.front();
            if (!picks.empty()) picks.erase(picks.begin());
            return next;
        };
    }
    void TearDown() override {
        // The replacement captures this fixture, so leaving it installed would give later pages a
        // dangling pointer.
        ExamPaperDeliveryPage::teacher_picker() = program_picker;
        ExamPaperDeliveryPage::classroom_editor_opener() = {};
        ExamViewsFixture::TearDown();
    }
    // Gives an empty string when there is no card or it has lost its parent, so a comparison with
    // an expected message fails instead of crashing.
    static QString card(const ExamPaperDeliveryPage& page) {
        return page.message_card && page.message_card->parent() ? page.message_card->label->text()
                                                                : QString();
    }
    // Reads the database and not the page, so it shows only what was saved. Each row becomes
    // "subject classroom teacher grade major", with -1 for NULL, and the ordering keeps
    // comparisons stable.
    static std::vector<std::string> stored() {
        std::vector<std::string> out;
        for (const auto& row : sql("SELECT subject_id, classroom_id, teacher_id, grade_id, major_id FROM "
                                   "ExamPagerDelivery ORDER BY subject_id, classroom_id")
                                   .rows) {
            std::string line;
            for (int i = 0; i < 5; ++i) line += (i ? " " : "") + std::to_string(row.int64_at(i).value_or(-1));
            out.push_back(line);
        }
        return out;
    }
    // Classes 10-1 and 11-1 of major 1, 10-2 of major 2; subjects of
    // major 1 ریاضی (twice) and فیزیک; teachers علی احمدی and سارا کریمی.
    void arrange() {
        c101 = add_classroom("10-1", 10, 1);
        c111 = add_classroom("11-1", 11, 1);
        c102 = add_classroom("10-2", 10, 2);
        // Only the id of the first of the two equally named subjects is kept; the grid is expected
        // to show the pair as one row under this id.
        math = add_curriculum_subject("ریاضی", 1, "10,11");
        add_curriculum_subject("ریاضی", 1, "11");
        physics = add_curriculum_subject("فیزیک", 1, "10");
        add_curriculum_subject("زیست", 2, "10");
        ali = add_teacher("علی", "احمدی");
        sara = add_teacher("سارا", "کریمی");
    }
    ExamPaperDeliveryPage::TeacherPicker program_picker;
    // An entry has two levels of empty: nullopt means the picker was closed and the cell stays as
    // it was, while a Choice whose id is nullopt empties the cell.
    std::vector<std::optional<Choice>> picks;
    std::vector<std::optional<int>> asked_with;
    int c101 = 0, c111 = 0, c102 = 0, math = 0, physics = 0, ali = 0, sara = 0;
};

TEST_F(PaperDeliveryPageTest, WithoutClassesThePageSaysHowToGetThem) {
    ExamPaperDeliveryPage page;
    EXPECT_TRUE(card(page).startsWith("هیچ کلاسی ثبت نشده"));
    EXPECT_FALSE(page.major_dropdown);
    EXPECT_FALSE(page.message_card->close_btn);
}

TEST_F(PaperDeliveryPageTest, IncompleteDerivedClassesOpenTheEditorAndBlockThePage) {
    add_student("a", "x", "7-1");
    sql("INSERT INTO StudentsClassrooms (grade_id, major_id, name) VALUES (10, NULL, '7-1')");
    int editors = 0;
    // Must be set before the page is constructed, since the check runs in the constructor. This
    // editor only counts its calls and repairs nothing, so the class still lacks its major
    // afterwards and the page stays blocked.
    ExamPaperDeliveryPage::classroom_editor_opener() = [&](QWidget*) { ++editors; };
    ExamPaperDeliveryPage page;
    EXPECT_EQ(editors, 1);
    ASSERT_EQ(AlertDialog::answers().shown.size(), 1);
    EXPECT_TRUE(AlertDialog::answers().shown[0].contains("'7-1'"));
    EXPECT_FALSE(page.major_dropdown);
    EXPECT_EQ(count("Classrooms"), 0);
}

TEST_F(PaperDeliveryPageTest, ReadyDerivedClassesBecomeClassesAsTheCheckLeftThem) {
    add_student("a", "x", "101");
    // "gone" is named by no student: the check removes it before the import.
    sql("INSERT INTO StudentsClassrooms (grade_id, major_id, name) VALUES (10, 1, '101'), (11, 1, 'gone')");
    ExamPaperDeliveryPage page;
    ASSERT_TRUE(page.major_dropdown);
    const auto rows = sql("SELECT name, grade_id, major_id FROM Classrooms").rows;
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text_at(0), "101");
    EXPECT_EQ(page.major_dropdown->itemText(0), "انتخاب رشته...");
    // The placeholder plus two majors: a major is listed even when it has no class, as only major
    // 1 has one here.
    EXPECT_EQ(page.major_dropdown->count(), 3);
}

TEST_F(PaperDeliveryPageTest, CellsAreChosenSavedClearedAndShownAgain) {
    arrange();
    ExamPaperDeliveryPage page;
    page.major_dropdown->setCurrentText("ریاضی");
    ASSERT_EQ(page.subjects.size(), 2u);  // one row per name
    ASSERT_EQ(page.combo_map.size(), 4u);
    // Cells run subject by subject, then class by class: 2 subjects times 2 classes give 4, and
    // index 1 is the first subject in the second class.
    EXPECT_EQ(page.combo_map[1].first, std::pair(math, c111));
    QPushButton* cell = page.cell(math, c101);
    EXPECT_EQ(cell->text(), "انتخاب معلم");

    picks = {Choice{ali, "علی احمدی"}, std::nullopt};
    cell->click();
    EXPECT_EQ(cell->text(), "علی احمدی");
    EXPECT_EQ(cell->property("teacher_id").toInt(), ali);
    page.cell(physics, c111)->click();  // picker closed: unchanged
    EXPECT_EQ(page.cell(physics, c111)->text(), "انتخاب معلم");
    EXPECT_TRUE(stored().empty());  // nothing is stored before Save

    page.save_assignments();
    EXPECT_EQ(card(page), "✅ اطلاعات تحویل اوراق ذخیره شد");
    // Grade 10 and major 1 belong to the class. The three cells left empty produce no rows.
    EXPECT_EQ(stored(), std::vector<std::string>{std::to_string(math) + " " + std::to_string(c101) + " " +
                                                 std::to_string(ali) + " 10 1"});

    page.refresh_list();
    cell = page.cell(math, c101);
    EXPECT_EQ(cell->text(), "علی احمدی");
    picks = {Choice{std::nullopt, "-- انتخاب معلم --"}};
    cell->click();
    // The picker is handed the teacher loaded back from the database, so it can open on the
    // current choice.
    EXPECT_EQ(asked_with.back(), ali);
    EXPECT_EQ(cell->text(), "انتخاب معلم");
    page.save_assignments();
    EXPECT_TRUE(stored().empty());  // the emptied cell's row is gone
    page.refresh_list();
    EXPECT_EQ(page.cell(math, c101)->text(), "انتخاب معلم");
}

TEST_F(PaperDeliveryPageTest, TheProgramsPickerFillsACell) {
    arrange();
    ExamPaperDeliveryPage::teacher_picker() = program_picker;
    ExamPaperDeliveryPage page;
    page.major_dropdown->setCurrentText("ریاضی");
    QPushButton* cell = page.cell(physics, c101);
    // click() blocks inside the modal dialog, so the answer has to be queued first; the zero timer
    // fires once the dialog's own event loop runs.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<TeacherSelectDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        d->combo->setCurrentIndex(d->combo->findText("سارا کریمی"));
        d->ok_btn->click();
    });
    cell->click();
    EXPECT_EQ(cell->text(), "سارا کریمی");
    EXPECT_EQ(cell->property("teacher_id").toInt(), sara);
}

TEST_F(PaperDeliveryPageTest, AMajorWithoutClassesTakesTheOldGridAway) {
    arrange();
    sql("INSERT INTO Majors (id, stage_id, name) VALUES (3, 3, 'انسانی')");
    ExamPaperDeliveryPage page;
    page.major_dropdown->setCurrentText("ریاضی");
    picks = {Choice{sara, "سارا کریمی"}};
    page.cell(physics, c101)->click();
    page.major_dropdown->setCurrentText("انسانی");
    EXPECT_EQ(AlertDialog::answers().shown.back(),
              "برای این رشته هنوز کلاسی تعریف نشده است، از منوی سمت راست، سازمان مدرسه، نسبت به مدیریت "
              "کلاس\u200cها اقدام نمائید.");
    EXPECT_TRUE(page.combo_map.empty());
    EXPECT_FALSE(page.scroll);
    page.save_assignments();  // nothing of the other major is stored under this one
    EXPECT_TRUE(stored().empty());
    page.print_delivery_list();
    EXPECT_EQ(card(page), "ابتدا جدول را کامل کنید یا از پیشنهاد هوشمند استفاده کنید.");
    EXPECT_FALSE(page.exporter);

    page.major_dropdown->setCurrentIndex(0);
    page.save_assignments();
    EXPECT_EQ(card(page), "لطفاً یک رشته را انتخاب کنید.");
}

TEST_F(PaperDeliveryPageTest, SuggestFillsEveryMajorAndDeleteAllClearsOnlyTheChosenOne) {
    arrange();
    const int biology =
        static_cast<int>(sql("SELECT id FROM Subjects WHERE name = 'زیست'").rows[0].int64_at(0).value());
    // The first lesson names the same subject and teacher in both halves, which must give one
    // delivery row, not two. With the lesson of major 2 that makes the two rows expected below,
    // although only major 1 is selected.
    sql("INSERT INTO Schedules (slot, day_id, classrooms_id, subject_id_1, teacher_id_1, subject_id_2, teacher_id_2) "
        "VALUES (1, 1, ?, ?, ?, ?, ?), (2, 1, ?, ?, ?, NULL, NULL)",
        {c101, math, sara, math, sara, c102, biology, ali});
    ExamPaperDeliveryPage page;
    page.major_dropdown->setCurrentText("ریاضی");
    page.handle_auto_fill();
    EXPECT_EQ(card(page), "✅ با موفقیت درج شد.");
    EXPECT_EQ(page.cell(math, c101)->text(), "سارا کریمی");
    EXPECT_EQ(stored().size(), 2u);
    // Both suggestions are already stored, so a second run finds nothing to add and reports that.
    page.handle_auto_fill();
    EXPECT_EQ(card(page),
              "پیشنهاد مناسبی ارائه نشد؛ از وجود برنامه هفتگی اطمینان حاصل کنید (منو > برنامه هفتگی)");

    // Answers are queued before the call that asks for confirmation; a refusal must leave both
    // rows in place.
    ConfirmDialog::answers().queue(false);
    page.delete_all_assignments();
    EXPECT_EQ(stored().size(), 2u);
    ConfirmDialog::answers().queue(true);
    page.delete_all_assignments();
    EXPECT_EQ(card(page), "🗑️ تمام اطلاعات این رشته حذف شد");
    ASSERT_EQ(stored().size(), 1u);  // major 2's row stays
    EXPECT_EQ(page.cell(math, c101)->text(), "انتخاب معلم");
}

TEST_F(PaperDeliveryPageTest, ThePrintShowsTheGridAsOnScreen) {
    arrange();
    std::vector<QString> toasts;
    ExamPaperDeliveryPage page;
    // Using the page as context ends the connection with it, and the page is destroyed before
    // toasts because it is declared later.
    QObject::connect(get_pdf_progress_dialog(), &PDFProgressDialog::toast_requested, &page,
                     [&](const QString& m, const QString&, int, QWidget*) { toasts.push_back(m); });
    page.major_dropdown->setCurrentText("ریاضی");
    page.print_delivery_list();
    EXPECT_EQ(card(page), "ابتدا جدول را کامل کنید یا از پیشنهاد هوشمند استفاده کنید.");
    EXPECT_FALSE(page.exporter);

    picks = {Choice{ali, "علی احمدی"}};
    page.cell(physics, c111)->click();  // chosen, not saved
    page.print_delivery_list();
    ASSERT_TRUE(page.exporter);
    // Of the four cells only the filled one is exported, and it comes from the grid, as nothing
    // was saved.
    ASSERT_EQ(page.exporter->results.size(), 1u);
    EXPECT_EQ(page.exporter->results[0].teacher_name, "علی احمدی");
    const QString text = testing::pdf_plain_text(download(ExamPaperDeliveryPDFExporter::file_name));
    EXPECT_TRUE(text.contains("احمدی"));
    EXPECT_TRUE(text.contains("فیزیک"));
    // Exactly one toast: the earlier attempt with an empty grid stopped before producing a file.
    EXPECT_EQ(toasts, std::vector<QString>{"1 فایل PDF با موفقیت ذخیره شد."});

    page.show();
    page.resize(1100, 500);
    // Saving an image does not create missing directories, so the path is made first. The picture
    // is only for viewing; no check depends on it.
    QDir().mkpath("/tmp/shots-33");
    page.grab().save("/tmp/shots-33/paper_delivery.png");
}

}  // namespace
}  // namespace tavirel
