/*
 * Drives the question designers page through its header, grid and buttons against a stored school,
 * with the teacher picker and the classroom editor replaced by functions the fixture controls.
 * Choosing a cell changes the page alone; saving writes the grid to QuestionDesigners, and
 * printing letters saves first while printing the table does not. Suggesting and deleting change
 * the store and read the grid again after a delay, which SetUp sets to 0 so that processEvents is
 * enough to see it. Tests compare cells, the message card and stored rows.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

#include "di/helper_providers.h"
#include "views/components/pdf/handle_pdf_generation.h"
#include "views/components/teacher/teacher_select_dialog.h"
#include "views/exams/exam_views_fixture.h"
#include "views/exams/question_designers/question_designer_letter_exporter.h"
#include "views/exams/question_designers/question_designer_main_page.h"
#include "views/exams/question_designers/question_designer_table_pdf_exporter.h"
#include "views/students/student_window_openers.h"

namespace tavirel {
namespace {

class QuestionDesignerPageTest : public testing::ExamViewsFixture {
protected:
    void SetUp() override {
        ExamViewsFixture::SetUp();
        // The picker, the editor opener and the delay are shared by the whole program, so the real
        // functions are kept here for TearDown. The replacements point to this fixture and must
        // not outlive it.
        program_picker = cell_teacher_picker();
        cell_teacher_picker() = [this](QWidget*, std::optional<int> current) {
            asked_with.push_back(current);
            // An empty queue answers like a closed picker, which leaves the cell as it is. This
            // differs from a TeacherChoice without an id, which clears the cell.
            std::optional<TeacherChoice> next = picks.empty() ? std::nullopt : picks.front();
            if (!picks.empty()) picks.erase(picks.begin());
            return next;
        };
        program_editor = classroom_editor_opener();
        classroom_editor_opener() = [this](QWidget*, bool) { ++editors; };
        QuestionDesignerPage::reload_delay_ms() = 0;
    }
    void TearDown() override {
        cell_teacher_picker() = program_picker;
        classroom_editor_opener() = program_editor;
        QuestionDesignerPage::reload_delay_ms() = 1000;
        ExamViewsFixture::TearDown();
    }
    static QString card(const QuestionDesignerPage& page) {
        return page.message_card && page.message_card->parent() ? page.message_card->label->text()
                                                                : QString();
    }
    // Rows as "subject grade teacher major".
    static std::vector<std::string> stored() {
        std::vector<std::string> out;
        for (
            const auto& row :
            sql("SELECT subject_id, grade_id, teacher_id, major_id FROM QuestionDesigners ORDER BY subject_id, "
                "grade_id, major_id")
                .rows) {
            std::string line;
            // NULL columns read as -1, so they show up in a comparison. Subject 3, grade 10,
            // teacher 2 and major 1 give "3 10 2 1", the form row() builds.
            for (int i = 0; i < 4; ++i) line += (i ? " " : "") + std::to_string(row.int64_at(i).value_or(-1));
            out.push_back(line);
        }
        return out;
    }
    static std::string row(int subject, int grade, int teacher, int major) {
        return std::to_string(subject) + " " + std::to_string(grade) + " " + std::to_string(teacher) + " " +
               std::to_string(major);
    }
    // A class of major 1; subjects of major 1 ریاضی (twice) and فیزیک, of
    // major 2 زیست; teachers علی احمدی and سارا کریمی.
    void arrange() {
        c101 = add_classroom("10-1", 10, 1);
        math = add_curriculum_subject("ریاضی", 1, "10,11");
        // The id of this second ریاضی is not kept: the grid shows one row per name, under the id
        // of the first.
        add_curriculum_subject("ریاضی", 1, "11");
        physics = add_curriculum_subject("فیزیک", 1, "10");
        biology = add_curriculum_subject("زیست", 2, "10");
        ali = add_teacher("علی", "احمدی");
        sara = add_teacher("سارا", "کریمی");
    }
    void choose(QuestionDesignerPage& page, int subject, int grade, std::optional<int> teacher,
                const QString& name) {
        // Replaces whatever is queued, so the click below gets exactly this answer; the picker is
        // called within click(), so the cell has changed on return.
        picks = {TeacherChoice{teacher, name}};
        page.cell(subject, grade)->click();
    }

    CellTeacherPicker program_picker;
    ClassroomEditorOpener program_editor;
    std::vector<std::optional<TeacherChoice>> picks;
    std::vector<std::optional<int>> asked_with;
    int editors = 0;
    int c101 = 0, math = 0, physics = 0, biology = 0, ali = 0, sara = 0;
};

// The check runs while the page is built, so its effects are read straight after the constructor.
// With a timetable class present the derived ones are left alone. Without one, derived classes
// named by a student are imported when they have a grade and a major; one without a major brings
// up an alert whose yes opens the classroom editor; nothing to import gives the card and the alert
// beside the page.
TEST_F(QuestionDesignerPageTest, TheClassCheckImportsReadyDerivedClassesOrSaysWhy) {
    struct Case {
        const char* name;
        bool timetable_class;
        const char* derived;  // rows of StudentsClassrooms, or none
        const char* student_class;
        std::vector<std::string> classes_after;
        bool error_card;
        int editors;
    };
    const std::vector<Case> cases = {
        {"a timetable class exists", true, "(10, 1, '101'), (NULL, NULL, 'x')", "101", {"10-1"}, false, 0},
        // "gone" is named by no student: the check drops it before the import.
        {"ready derived classes", false, "(10, 1, '101'), (11, 1, 'gone')", "101", {"101"}, false, 0},
        {"nothing at all", false, nullptr, nullptr, {}, true, 0},
        {"a class without a major", false, "(10, NULL, '<b>7-1</b>')", "<b>7-1</b>", {}, false, 1},
    };
    for (const Case& c : cases) {
        // The rounds share one file, so rows, answers and the editor count from the round before
        // must go first. The default answer is set after the clearing, as the fixture's SetUp also
        // does.
        sql("DELETE FROM Classrooms");
        sql("DELETE FROM StudentsClassrooms");
        sql("DELETE FROM Students");
        clear_answers();
        AlertDialog::answers().set_default(true);
        editors = 0;
        if (c.timetable_class) add_classroom("10-1");
        if (c.derived)
            sql(std::string("INSERT INTO StudentsClassrooms (grade_id, major_id, name) VALUES ") + c.derived);
        if (c.student_class) add_student("a", "x", c.student_class);

        QuestionDesignerPage page;
        std::vector<std::string> classes;
        for (const auto& r : sql("SELECT name FROM Classrooms ORDER BY id").rows)
            classes.push_back(*r.text_at(0));
        EXPECT_EQ(classes, c.classes_after) << c.name;
        EXPECT_EQ(editors, c.editors) << c.name;
        ASSERT_TRUE(page.major_dropdown) << c.name;  // the header is built in every case
        EXPECT_EQ(card(page).startsWith("هیچ کلاسی ثبت نشده، کلاس\u200cها"), c.error_card) << c.name;
        EXPECT_EQ(bool(page.no_class_alert), c.error_card) << c.name;
        if (c.error_card) {
            EXPECT_FALSE(page.message_card->close_btn);
            EXPECT_TRUE(page.no_class_alert->isVisible());  // beside the page, not modal
            EXPECT_FALSE(page.no_class_alert->isModal());
        }
        if (c.editors) {
            ASSERT_EQ(AlertDialog::answers().shown.size(), 1) << c.name;
            // Named as typed: the dialog reads markup.
            EXPECT_TRUE(AlertDialog::answers().shown[0].contains("&#x27;&lt;b&gt;7-1&lt;/b&gt;&#x27;"));
        }
    }
}

TEST_F(QuestionDesignerPageTest, TheHeaderStartsAtThePromptAndRestoresSavedTexts) {
    arrange();
    {
        // Each page lives in its own block, so the second one can take the texts from the store
        // alone.
        QuestionDesignerPage page;
        EXPECT_EQ(page.major_dropdown->currentText(), "انتخاب رشته...");
        EXPECT_EQ(page.major_dropdown->count(), 3);
        EXPECT_FALSE(page.scroll);
        EXPECT_FALSE(page.major_id);
        EXPECT_EQ(page.exam_deadline_edit->text(), "");
        EXPECT_EQ(page.exam_deadline_edit->placeholderText(), "۱۴۰۴/۰۵/۱۰ مثلا ");
        EXPECT_EQ(page.exam_type_edit->placeholderText(), "مثلاً نوبت اول");
        QStringList captions;
        // No major is chosen yet, so there are no grid cells among the buttons. The order matters
        // to the store failure test, which takes the letters button by index 3.
        for (auto* b : page.findChildren<QPushButton*>()) captions << b->text();
        EXPECT_EQ(captions,
                  (QStringList{"پیشنهاد از برنامه", "حذف همه", "چاپ جدول", "چاپ نامه به طراح", "ذخیره"}));

        page.major_dropdown->setCurrentText("ریاضی");
        // The blanks around the text are there to be trimmed; the second page must show it without
        // them.
        page.exam_type_edit->setText("  نوبت اول ");
        page.exam_deadline_edit->setText("1404/10/20");
        page.save_assignments();
        EXPECT_EQ(card(page), "اطلاعات ذخیره شد.");
    }
    {
        QuestionDesignerPage page;
        EXPECT_EQ(page.exam_type_edit->text(), "نوبت اول");
        EXPECT_EQ(page.exam_deadline_edit->text(), "1404/10/20");
        EXPECT_EQ(page.extra_note_edit->text(), "");
    }
}

TEST_F(QuestionDesignerPageTest, TheGridShowsTheMajorsSubjectsByTheSchoolsGrades) {
    arrange();
    sql("INSERT INTO Stages (id, name) VALUES (1, 'ابتدایی')");
    sql("INSERT INTO Grades (id, stage_id, name) VALUES (7, 1, 'هفتم')");  // another stage's grade
    add_curriculum_subject("<i>هنر</i>", 1, "10");
    QuestionDesignerPage page;
    // Stored after the page read its teachers: this one is not in its list.
    const int unlisted = add_teacher("تازه", "وارد");
    // Three rows: ریاضی in grade 11 by سارا for major 1, فیزیک in grade 10 by the unlisted teacher
    // for major 1, and ریاضی in grade 10 by علی for major 2. Only the first may show in the grid
    // of major 1.
    sql("INSERT INTO QuestionDesigners (subject_id, teacher_id, grade_id, major_id) VALUES (?, ?, 11, 1), (?, ?, "
        "10, 1), (?, ?, 10, 2)",
        {math, sara, physics, unlisted, math, ali});
    page.major_dropdown->setCurrentText("ریاضی");
    EXPECT_EQ(page.major_id, 1);
    // Four subjects of major 1 are stored, but two share the name ریاضی; with the grades 10, 11
    // and 12 of the school's stage this makes 3 x 3 = 9 cells.
    ASSERT_EQ(page.subjects.size(), 3u);  // one row per name
    ASSERT_EQ(page.grades.size(), 3u);
    ASSERT_EQ(page.combo_map.size(), 9u);
    const auto labels = page.scroll->findChildren<QLabel*>();
    const auto art =
        std::find_if(labels.begin(), labels.end(), [](QLabel* l) { return l->text() == "<i>هنر</i>"; });
    ASSERT_NE(art, labels.end());
    EXPECT_EQ((*art)->textFormat(), Qt::PlainText);           // a name is shown as typed
    // Cell k belongs to row k / 3 and grade k % 3, so entry 1 is the first subject in the second
    // grade.
    EXPECT_EQ(page.combo_map[1].first, std::pair(math, 11));  // row by row, then by grade
    EXPECT_EQ(page.cell(math, 11)->text(), "سارا کریمی");
    EXPECT_EQ(page.cell(math, 11)->property("teacher_id").toInt(), sara);
    EXPECT_EQ(page.cell(math, 10)->text(), "انتخاب معلم");     // major 2's designer is not this grid's
    EXPECT_EQ(page.cell(physics, 10)->text(), "انتخاب معلم");  // its teacher is not listed
    EXPECT_FALSE(page.cell(physics, 10)->property("teacher_id").isValid());

    // Back at the prompt nothing changes; another major replaces the grid.
    QPointer<QScrollArea> first = page.scroll;
    page.major_dropdown->setCurrentIndex(0);
    EXPECT_EQ(page.scroll, first);
    EXPECT_EQ(page.major_id, 1);
    page.major_dropdown->setCurrentText("تجربی");
    EXPECT_NE(page.scroll, first);
    EXPECT_EQ(page.cell(biology, 10)->text(), "انتخاب معلم");
    // Deferred deletes wait for an event loop, which does not run here; sending them by hand lets
    // the count show that one grid is left.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(page.findChildren<QScrollArea*>().size(), 1);
}

TEST_F(QuestionDesignerPageTest, ChosenCellsAreSavedAndAClearedCellLosesItsRow) {
    arrange();
    QuestionDesignerPage page;
    page.major_dropdown->setCurrentText("ریاضی");
    choose(page, math, 10, ali, "علی احمدی");
    // فیزیک is stored for grade 10 alone, yet the grid has a cell for each subject in each of the
    // school's grades, so 12 can be chosen.
    choose(page, physics, 12, sara, "سارا کریمی");
    picks = {std::nullopt};  // the picker closed: unchanged
    page.cell(physics, 12)->click();
    EXPECT_EQ(page.cell(physics, 12)->text(), "سارا کریمی");
    EXPECT_EQ(asked_with.back(), sara);
    EXPECT_TRUE(stored().empty());  // nothing is stored before Save

    page.save_assignments();
    EXPECT_EQ(stored(), (std::vector<std::string>{row(math, 10, ali, 1), row(physics, 12, sara, 1)}));

    // Read back from the store first, so the cell cleared next is one that was saved and not just
    // chosen.
    page.refresh_list();
    // A choice without an id clears the cell: it goes back to its own prompt and does not take
    // over the text that came with the choice.
    choose(page, math, 10, std::nullopt, "-- انتخاب معلم --");
    EXPECT_EQ(page.cell(math, 10)->text(), "انتخاب معلم");
    page.save_assignments();
    EXPECT_EQ(stored(), std::vector<std::string>{row(physics, 12, sara, 1)});
    page.refresh_list();
    EXPECT_EQ(page.cell(math, 10)->text(), "انتخاب معلم");
}

TEST_F(QuestionDesignerPageTest, EveryActionWantsAMajorInTheSelector) {
    arrange();
    // With this lesson and the values filled in below, each action would have something to do, so
    // the refusal can come only from the selector.
    sql("INSERT INTO Schedules (slot, day_id, classrooms_id, subject_id_1, teacher_id_1) VALUES (1, 1, ?, ?, ?)",
        {c101, math, ali});
    QuestionDesignerPage page;
    page.major_dropdown->setCurrentText("ریاضی");
    choose(page, physics, 10, sara, "سارا کریمی");
    page.save_assignments();
    page.exam_type_edit->setText("نوبت اول");
    page.exam_deadline_edit->setText("1404/10/20");
    // The page keeps its major_id as well, so the actions have to ask the selector and not that
    // field.
    page.major_dropdown->setCurrentIndex(0);  // the grid of ریاضی stays on screen

    using Action = void (*)(QuestionDesignerPage&);
    const std::pair<const char*, Action> actions[] = {
        {"save", [](QuestionDesignerPage& p) { p.save_assignments(); }},
        {"suggest", [](QuestionDesignerPage& p) { p.handle_auto_fill(); }},
        {"delete all", [](QuestionDesignerPage& p) { p.delete_all_assignments(); }},
        {"letters", [](QuestionDesignerPage& p) { p.print_letter(); }},
        {"table", [](QuestionDesignerPage& p) { p.export_table_to_pdf(); }},
    };
    ConfirmDialog::answers().set_default(true);
    for (const auto& [name, action] : actions) {
        // Overwrites the card, so the text left by the previous action cannot pass for this one's.
        show_message(page, "x");
        action(page);
        EXPECT_EQ(card(page), "لطفاً یک رشته را انتخاب کنید.") << name;
    }
    // Delete all must refuse before it asks; the default yes would otherwise have removed the row.
    EXPECT_TRUE(ConfirmDialog::answers().shown.isEmpty());
    EXPECT_EQ(stored(), std::vector<std::string>{row(physics, 10, sara, 1)});
    EXPECT_FALSE(page.letter_exporter);
    EXPECT_FALSE(page.table_exporter);
    EXPECT_FALSE(QFile::exists(download("لیست_طراحان_سوالات_امتحانی.pdf")));
}

TEST_F(QuestionDesignerPageTest, SuggestionFillsOnlyEmptyPairsAndDeleteAllClearsOneMajor) {
    arrange();
    // Slot 1 holds two lessons, ریاضی with سارا and فیزیک with علی; slot 2 repeats ریاضی with
    // سارا. For grade 10 that proposes two pairs, and the repeat adds nothing.
    sql("INSERT INTO Schedules (slot, day_id, classrooms_id, subject_id_1, teacher_id_1, subject_id_2, teacher_id_2) "
        "VALUES (1, 1, ?, ?, ?, ?, ?), (2, 1, ?, ?, ?, NULL, NULL)",
        {c101, math, sara, physics, ali, c101, math, sara});
    // فیزیک in grade 10 already has سارا, so علی's proposal for it must be dropped; the زیست row
    // of major 2 has to outlive the deletion further down.
    sql("INSERT INTO QuestionDesigners (subject_id, teacher_id, grade_id, major_id) VALUES (?, ?, 10, 1), (?, ?, 10, "
        "2)",
        {physics, sara, biology, ali});
    QuestionDesignerPage page;
    page.major_dropdown->setCurrentText("ریاضی");
    choose(page, math, 11, ali, "علی احمدی");  // unsaved

    page.handle_auto_fill();
    EXPECT_EQ(card(page), "✅ با موفقیت درج شد.");
    EXPECT_EQ(page.cell(math, 11)->text(), "علی احمدی");  // the grid is read again a moment later
    QApplication::processEvents();
    EXPECT_EQ(page.cell(math, 10)->text(), "سارا کریمی");
    EXPECT_EQ(page.cell(physics, 10)->text(), "سارا کریمی");  // a stored pair is never changed
    EXPECT_EQ(page.cell(math, 11)->text(), "انتخاب معلم");    // the unsaved choice is gone

    choose(page, math, 11, ali, "علی احمدی");
    // Both pairs are stored by now, so nothing is inserted and no reload follows; the unsaved
    // choice made just before survives.
    page.handle_auto_fill();
    EXPECT_EQ(card(page), "پیشنهاد نشد. از وجود برنامه هفتگی مطمئن شوید.");
    QApplication::processEvents();
    EXPECT_EQ(page.cell(math, 11)->text(), "علی احمدی");  // nothing stored: the grid stays

    page.exam_type_edit->setText("نوبت دوم");
    ConfirmDialog::answers().queue(false);
    page.delete_all_assignments();
    EXPECT_EQ(stored().size(), 3u);
    ConfirmDialog::answers().queue(true);
    page.delete_all_assignments();
    EXPECT_EQ(ConfirmDialog::answers().shown.back(), "آیا از پاک کردن این جدول مطمئن هستید؟");
    EXPECT_EQ(card(page), "🗑️ جدول تخصیص این رشته پاک شد.");
    EXPECT_EQ(stored(), std::vector<std::string>{row(biology, 10, ali, 2)});
    QApplication::processEvents();
    EXPECT_EQ(page.cell(math, 10)->text(), "انتخاب معلم");
    EXPECT_EQ(page.exam_type_edit->text(), "نوبت دوم");
}

TEST_F(QuestionDesignerPageTest, LettersSaveFirstThenWantTheTermDeadlineAndACell) {
    arrange();
    // Declared before the page, which is the receiver of the connection: the page goes first and
    // ends the connection, so the lambda cannot write to a dead vector.
    std::vector<QString> toasts;
    QuestionDesignerPage page;
    QObject::connect(get_pdf_progress_dialog(), &PDFProgressDialog::toast_requested, &page,
                     [&](const QString& m, const QString&, int, QWidget*) { toasts.push_back(m); });
    page.major_dropdown->setCurrentText("ریاضی");
    choose(page, math, 10, ali, "علی احمدی");
    page.exam_type_edit->setText("نوبت اول");

    page.print_letter();  // no deadline: the grid and the texts are stored all the same
    EXPECT_EQ(card(page), "لطفاً فیلد\u200cهای نوبت و مهلت را کامل کنید.");
    EXPECT_EQ(stored(), std::vector<std::string>{row(math, 10, ali, 1)});
    EXPECT_FALSE(page.letter_exporter);

    page.exam_deadline_edit->setText(" 1404/10/20 ");
    choose(page, math, 10, std::nullopt, "-- انتخاب معلم --");
    // The save comes before the check for cells, so the cleared cell loses its stored row although
    // no letter is made.
    page.print_letter();
    EXPECT_EQ(card(page), "ابتدا جدول را کامل کنید یا از پیشنهاد هوشمند استفاده کنید.");
    EXPECT_TRUE(stored().empty());

    // A teacher added after the page read its list is saved, not written to.
    const int later = add_teacher("تازه", "وارد");
    choose(page, math, 10, ali, "علی احمدی");
    choose(page, math, 11, ali, "علی احمدی");
    choose(page, physics, 10, later, "تازه وارد");
    page.extra_note_edit->setText("با سپاس");
    page.print_letter();
    ASSERT_TRUE(page.letter_exporter);
    // علی has ریاضی in two grades, which makes one letter naming both. The later teacher's فیزیک
    // gives no letter but its row is stored, hence the three rows below.
    ASSERT_EQ(page.letter_exporter->letters.size(), 1u);
    EXPECT_EQ(page.letter_exporter->letters[0].grades, "<strong>دهم</strong>، <strong>یازدهم</strong>");
    EXPECT_EQ(page.letter_exporter->until_date, "1404/10/20");
    EXPECT_EQ(page.letter_exporter->note, "با سپاس");
    EXPECT_EQ(stored().size(), 3u);
    // One toast in all: the two refused attempts above raised none.
    EXPECT_EQ(toasts, std::vector<QString>{"1 فایل PDF با موفقیت ذخیره شد."});
    const QString text = testing::pdf_plain_text(download("نامه_به_طراحان_سوالات_امتحانی_1.pdf"));
    for (const char* word : {"احمدی", "ریاضی", "یازدهم", "سپاس"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("تازه"));
    EXPECT_EQ(opened.opened().size(), 1u);
}

TEST_F(QuestionDesignerPageTest, TheTablePrintsTheGridAsShown) {
    arrange();
    QuestionDesignerPage page;
    page.major_dropdown->setCurrentText("ریاضی");
    choose(page, physics, 11, sara, "سارا کریمی");  // chosen, not saved
    page.export_table_to_pdf();
    ASSERT_TRUE(page.table_exporter);
    EXPECT_EQ(page.table_exporter->major_name, "ریاضی");
    // One entry out of the whole grid, as cells without a teacher are left out of the results.
    ASSERT_EQ(page.table_exporter->results.size(), 1u);
    EXPECT_EQ(page.table_exporter->results[0].grade_id, 11);
    EXPECT_TRUE(stored().empty());
    const QString text = testing::pdf_plain_text(download("لیست_طراحان_سوالات_امتحانی.pdf"));
    EXPECT_TRUE(text.contains("کریمی")) << text.toStdString();

    page.setLayoutDirection(Qt::RightToLeft);  // as the program's window has it
    page.show();
    page.resize(1100, 600);
    QDir().mkpath("/tmp/shots-34q");
    page.grab().save("/tmp/shots-34q/question_designers.png");
}

TEST_F(QuestionDesignerPageTest, AStoreFailureWhilePrintingShowsAnErrorCard) {
    arrange();
    QuestionDesignerPage page;
    page.major_dropdown->setCurrentText("ریاضی");
    choose(page, math, 10, ali, "علی احمدی");
    page.exam_type_edit->setText("نوبت اول");
    page.exam_deadline_edit->setText("1404/10/20");
    sql("DROP TABLE School");  // the letters read the school's head and name
    // Index 3 is the letters button in the caption order checked above. Going through the click
    // tests what the button is connected to, which has to turn the failure into a card.
    page.findChildren<QPushButton*>()[3]->click();
    EXPECT_TRUE(card(page).startsWith("❌ ")) << card(page).toStdString();
    EXPECT_TRUE(card(page).contains("ساختار فایل مدرسه") && !card(page).contains("School"))
        << card(page).toStdString();
    EXPECT_FALSE(page.letter_exporter);
    // The progress dialog is shared, so one left open by a failed export would stay on screen
    // after the error.
    EXPECT_FALSE(get_pdf_progress_dialog()->isVisible());
}

}  // namespace
}  // namespace tavirel
