/*
 * Tests the dialog that assigns teachers to the exams of a timetable, from the grid of slot
 * buttons down to the ExamSupervisors rows and the printed files. A click on a slot asks the
 * teacher picker, and its answer changes the grid, is stored at once and renews the summary. Most
 * checks look at the same change in several places: button, summary, letter map and database. The
 * picker is a replaceable function shared by all dialogs, so one test scripts its answers while
 * another runs the real one.
 */
#include "views/exams/exam_supervisor/exam_supervisor_assign_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <set>

#include "di/helper_providers.h"
#include "views/components/pdf/handle_pdf_generation.h"
#include "views/components/teacher/teacher_select_dialog.h"
#include "views/exams/exams_fixture.h"

namespace tavirel {
namespace {

// Gives every test three teachers and one timetable with two exams on different days, and puts the
// shared picker back afterwards.
class ExamSupervisorAssignDialogTest : public testing::ExamsFixture {
protected:
    void SetUp() override {
        ExamsFixture::SetUp();
        a = add_teacher("علی", "رضایی");
        // The angle brackets in the last name show whether text placed in HTML is escaped.
        b = add_teacher("مریم", "<کاظمی>");
        c = add_teacher("حسن", "نوری");
        schedule = add_schedule(1);
        exam1 = add_exam(schedule, 0, 0, "1404/10/01", "ریاضی");
        exam2 = add_exam(schedule, 1, 1, "1404/10/02", "فیزیک");
        // teacher_picker() gives access to the shared function itself, so a replacement would
        // outlast the test unless the old one is kept here.
        saved_picker = ExamSupervisorAssignDialog::teacher_picker();
    }
    void TearDown() override {
        // A scripted picker captures this fixture, so leaving it in place would let a later test
        // call into a destroyed object.
        ExamSupervisorAssignDialog::teacher_picker() = saved_picker;
        ExamsFixture::TearDown();
    }

    // The next answers of the picker, and what it was asked.
    struct Asked {
        // Empty when the clicked slot holds no teacher.
        std::optional<int> current;
        std::vector<int> exclude;
        QString filter_text;
    };
    // Hands out the answers in order, one per click. There must be at least as many answers as
    // clicks, since front() on an empty vector is undefined. A nullopt answer means cancelled,
    // while a TeacherPick without an id means "no teacher".
    void answer_picker(std::vector<std::optional<TeacherPick>> answers) {
        ExamSupervisorAssignDialog::teacher_picker() = [this, answers](QWidget*, std::optional<int> current,
                                                                       const std::vector<int>& exclude,
                                                                       const QString& filter) mutable {
            // Each request is recorded before it is answered, so asked[n] belongs to answer n.
            asked.push_back({current, exclude, filter});
            auto next = answers.front();
            answers.erase(answers.begin());
            return next;
        };
    }
    // The result is a set, so comparisons don't depend on the order of slots or rows.
    static std::set<int> stored(int item_id) {
        std::set<int> ids;
        for (const auto& r :
             sql("SELECT teacher_id FROM ExamSupervisors WHERE schedule_item_id = ?", {item_id}).rows)
            ids.insert(static_cast<int>(r.int64_at(0).value_or(0)));
        return ids;
    }
    static QString message(const ExamSupervisorAssignDialog& d) {
        return d.message_card ? d.message_card->label->text() : QString();
    }
    static QString summary(const ExamSupervisorAssignDialog& d) { return d.summary_label->text(); }

    // Database ids, filled anew by SetUp for each test.
    int a = 0, b = 0, c = 0, schedule = 0, exam1 = 0, exam2 = 0;
    std::vector<Asked> asked;
    TeacherPicker saved_picker;
};

// The grid is as wide as the exam with the most supervisors, and an exam with fewer gets empty
// slots for the rest.
TEST_F(ExamSupervisorAssignDialogTest, EveryExamGetsAsManySlotsAsTheFullestOne) {
    // Six more teachers join the three from SetUp. The next loop relies on their ids running from
    // 1 to 9.
    for (int i = 0; i < 6; ++i) add_teacher("دبیر", "شماره" + std::to_string(i));
    for (int id = 1; id <= 9; ++id) add_supervisor(exam1, id);
    add_supervisor(exam2, c);
    {
        // The inner scope destroys this dialog before another one is opened, so whatever it might
        // write on closing would show in the checks after it.
        ExamSupervisorAssignDialog dialog(schedule);
        EXPECT_EQ(dialog.windowTitle(), "تخصیص مراقبین آزمون");
        EXPECT_EQ(dialog.supervisors_required, 9);
        // Two exams with nine slots each make 18 buttons, keyed by exam id and column.
        EXPECT_EQ(dialog.combo_map.size(), 18u);
        for (const auto& [exam, exam_slots] : dialog.supervisor_data) EXPECT_EQ(exam_slots.size(), 9u);
        // Columns count from 0, so this is the ninth slot; the second exam has a teacher only in
        // column 0.
        const QPushButton* empty = dialog.combo_map.at({exam2, 8});
        EXPECT_EQ(empty->text(), "انتخاب مراقب");
        EXPECT_TRUE(empty->styleSheet().contains("#ffebee"));
        // An empty slot has no teacher_id property at all, rather than one set to 0.
        EXPECT_FALSE(empty->property("teacher_id").isValid());
        const QPushButton* filled = dialog.combo_map.at({exam2, 0});
        EXPECT_EQ(filled->text(), "حسن نوری");
        EXPECT_EQ(filled->property("teacher_id").toInt(), c);
        EXPECT_TRUE(filled->styleSheet().contains("#c8e6c9"));

        // Columns come and go on the screen only; the last one stays.
        for (int i = 0; i < 8; ++i) dialog.remove_column(0);
        EXPECT_EQ(dialog.supervisors_required, 1);
        dialog.remove_column(0);
        EXPECT_EQ(message(dialog), "حداقل یک ستون باید باقی بماند");
        EXPECT_EQ(dialog.supervisors_required, 1);
        dialog.add_column_button->click();
        EXPECT_EQ(dialog.supervisors_required, 2);
        // Two exams times two columns; the buttons and supervisor_data have to keep the same
        // width.
        EXPECT_EQ(dialog.combo_map.size(), 4u);
        EXPECT_EQ(dialog.supervisor_data.find(exam1)->size(), 2u);
    }
    // Closed without saving: every stored teacher is back.
    ExamSupervisorAssignDialog again(schedule);
    EXPECT_EQ(again.supervisors_required, 9);
    EXPECT_EQ(stored(exam1).size(), 9u);

    // Without a timetable: an empty grid of seven columns.
    ExamSupervisorAssignDialog none(std::nullopt);
    EXPECT_TRUE(none.exams.empty());
    EXPECT_EQ(none.supervisors_required, 7);
    EXPECT_TRUE(none.combo_map.empty());
}

// Five clicks use up five scripted answers: a teacher, a cancel, the same teacher again, "no
// teacher", and another teacher. No save button is involved.
TEST_F(ExamSupervisorAssignDialogTest, APickedTeacherIsStoredAtOnceAndHiddenFromTheRowsOtherSlots) {
    add_supervisor(exam1, a);
    ExamSupervisorAssignDialog dialog(schedule);
    dialog.exam_type_edit->setText("نوبت اول");
    answer_picker({TeacherPick{b, "مریم <کاظمی>"}, std::nullopt, TeacherPick{b, "مریم <کاظمی>"},
                   TeacherPick{std::nullopt, "-- انتخاب معلم --"}, TeacherPick{c, "حسن نوری"}});

    dialog.combo_map.at({exam1, 1})->click();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_FALSE(asked[0].current);
    // Teacher a sits in column 0 of the same row; the list holds the teachers of the other slots.
    EXPECT_EQ(asked[0].exclude, std::vector<int>{a});
    EXPECT_EQ(asked[0].filter_text, "عدم نمایش معلمان انتخاب شده روز جاری");
    EXPECT_EQ(stored(exam1), (std::set<int>{a, b}));
    EXPECT_EQ(message(dialog), "✔️ اطلاعات مراقبین ذخیره شد.");
    EXPECT_EQ(dialog.combo_map.at({exam1, 1})->text(), "مریم <کاظمی>");
    // The typed term was stored before the summary made its fields anew.
    EXPECT_EQ(dialog.exam_type_edit->text(), "نوبت اول");
    EXPECT_EQ(dialog.supervisor_vm->get_term(), "نوبت اول");
    // The summary is HTML, so the brackets must be escaped there, while the button above shows the
    // plain name.
    EXPECT_TRUE(summary(dialog).contains("<tr><td>مریم &lt;کاظمی&gt;</td><td>1</td></tr>"));

    // Cancelled: nothing changes.
    dialog.combo_map.at({exam1, 2})->click();
    EXPECT_EQ(dialog.combo_map.at({exam1, 2})->text(), "انتخاب مراقب");
    EXPECT_EQ(asked[1].exclude, (std::vector<int>{a, b}));

    // The same teacher twice in one exam: stored once, listed twice in his letter.
    dialog.combo_map.at({exam1, 2})->click();
    EXPECT_EQ(stored(exam1), (std::set<int>{a, b}));
    SupervisorExamMap map = dialog.build_supervisor_exam_map();
    ASSERT_TRUE(map.find(b));
    // The map is built from the grid, where b holds columns 1 and 2, so the exam counts twice
    // although the store names him once.
    EXPECT_EQ(map.find(b)->exams.size(), 2u);
    // Day index 0 is Saturday, and the letter gets its name rather than the number.
    EXPECT_EQ(map.find(b)->exams[0], (SupervisedExam{"ریاضی", "1404/10/01", "شنبه"}));
    EXPECT_EQ(map.find(b)->teacher.last_name, "<کاظمی>");
    EXPECT_EQ(map.begin()->first, a);  // teachers in the order first met

    // "No teacher" empties the slot and takes him out of the store.
    dialog.combo_map.at({exam1, 0})->click();
    // A filled slot passes its teacher along as the current choice.
    EXPECT_EQ(asked[3].current, a);
    EXPECT_EQ(dialog.combo_map.at({exam1, 0})->text(), "انتخاب مراقب");
    EXPECT_EQ(stored(exam1), std::set<int>{b});

    // A row whose slots are all empty hides nobody.
    dialog.combo_map.at({exam2, 3})->click();
    // Teacher b still supervises the first exam, but exclusion looks at one row only, so he may be
    // picked here.
    EXPECT_TRUE(asked[4].exclude.empty());
    EXPECT_EQ(stored(exam2), std::set<int>{c});
}

// Runs the real picker, as no script is installed, to check that the exclude list and the filter
// text arrive in its widgets.
TEST_F(ExamSupervisorAssignDialogTest, ASlotOpensTheTeacherPickerWithTheRowsOtherTeachersHidden) {
    add_supervisor(exam1, a);
    ExamSupervisorAssignDialog dialog(schedule);
    bool seen = false;
    // Queued before the click, because the click returns only after the modal picker has closed.
    QTimer::singleShot(0, [&] {
        auto* picker = qobject_cast<TeacherSelectDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(picker);
        seen = true;
        ASSERT_TRUE(picker->filter_checkbox);
        EXPECT_EQ(picker->filter_checkbox->text(), "عدم نمایش معلمان انتخاب شده روز جاری");
        EXPECT_EQ(picker->combo->count(), 3);  // the first row, then Maryam and Hasan
        // Looking the teacher up by id keeps the test independent of the order of names in the
        // list.
        picker->combo->setCurrentIndex(picker->combo->findData(c));
        picker->accept();
    });
    dialog.combo_map.at({exam1, 1})->click();
    EXPECT_TRUE(seen);
    EXPECT_EQ(dialog.combo_map.at({exam1, 1})->text(), "حسن نوری");
    EXPECT_EQ(stored(exam1), (std::set<int>{a, c}));
}

// Covers the refusals of an empty grid first, then follows one suggestion through the store, the
// summary and both prints.
TEST_F(ExamSupervisorAssignDialogTest, TheSuggestionFillsEveryExamAndThePrintsFollowIt) {
    std::vector<QString> toasts;
    {
        ExamSupervisorAssignDialog empty(std::nullopt);
        empty.auto_assign_button->click();
        EXPECT_EQ(message(empty),
                  "پیشنهاد مناسبی ارئه نشد از وجود برنامه هفتگی اطمینان حاصل کنید، منو > برنامه هفتگی");
        empty.letter_button->click();
        EXPECT_EQ(message(empty), "ابتدا جدول را کامل کنید یا از پیشنهاد هوشمند استفاده کنید.");
        // The refused click must stop before an exporter is created.
        EXPECT_FALSE(empty.letter_exporter);
    }
    // Hasan teaches on Sunday, the second exam's day.
    add_cell(add_classroom("10-1"), 2, add_subject("فیزیک"), c);
    ExamSupervisorAssignDialog dialog(schedule);
    QObject::connect(get_pdf_progress_dialog(), &PDFProgressDialog::toast_requested, &dialog,
                     [&](const QString& m, const QString&, int, QWidget*) { toasts.push_back(m); });
    // Typed but not saved by hand: the suggestion has to carry the note into the view model, where
    // it is checked below.
    dialog.extra_note_edit->setPlainText("ساعت ۸ صبح");
    dialog.auto_assign_button->click();
    EXPECT_EQ(message(dialog), "✅ مراقبین پیشنهادی بر اساس برنامه درسی تکمیل شدند.");
    // His lesson falls on the day of the second exam, and he is expected in its first slot.
    EXPECT_EQ(dialog.combo_map.at({exam2, 0})->property("teacher_id").toInt(), c);
    // Three teachers fill columns 0 to 2. Column 3 stays empty because nobody is suggested twice
    // for the same exam.
    EXPECT_EQ(dialog.combo_map.at({exam1, 3})->text(), "انتخاب مراقب");  // three teachers only
    EXPECT_EQ(stored(exam1), (std::set<int>{a, b, c}));
    // The same teachers serve again in the other exam, which is why the summary counts two for
    // Hasan.
    EXPECT_EQ(stored(exam2), (std::set<int>{a, b, c}));
    EXPECT_TRUE(summary(dialog).contains("<tr><td>حسن نوری</td><td>2</td></tr>"));
    EXPECT_EQ(dialog.supervisor_vm->get_note(), "ساعت ۸ صبح");

    dialog.print_table_button->click();  // returns once the progress dialog closed
    // The dialog keeps the exporter as a member, so it can still be inspected after printing.
    ASSERT_TRUE(dialog.table_exporter);
    EXPECT_TRUE(QFile::exists(download("جدول_مراقبین_امتحانات.pdf")));
    dialog.letter_button->click();
    ASSERT_TRUE(dialog.letter_exporter);
    EXPECT_EQ(dialog.letter_exporter->note, "ساعت ۸ صبح");
    const QString letters = download("نامه_مراقبین_امتحانات_1.pdf");
    ASSERT_TRUE(QFile::exists(letters));
    // Each teacher gets one letter covering both of his exams, so there are three letters and not
    // six.
    EXPECT_EQ(page_count(letters), 2);  // three letters, two to a page
    EXPECT_EQ(toasts,
              (std::vector<QString>{"1 فایل PDF با موفقیت ذخیره شد.", "1 فایل PDF با موفقیت ذخیره شد."}));

    dialog.save_and_close_button->click();
    // A dialog starts out with the result Rejected, so Accepted shows that the button closed it
    // through accept.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace tavirel
