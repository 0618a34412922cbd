/*
 * Fills in ClassroomForm as a user would, submits it, and compares the messages, the form_closed
 * signal and the rows in Classrooms and Schedules. A form made without an id adds a class, and one
 * made with an id loads and edits that row. Messages gather in message_box::answers().shown
 * instead of waiting for a click, so an exact comparison also proves that no further message
 * appeared. The signal spy has to be attached before the form is submitted, or the closing would
 * be missed.
 */
#include "views/organization/forms/classroom_form.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include "views/shell_fixture.h"

namespace tavirel {
namespace {

class ClassroomFormTest : public testing::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        add_school(3, 6, true);
    }
    // A text not in the list gives index -1, which clears the selection instead of failing, so the
    // texts must match the items exactly.
    static void choose(QComboBox* list, const QString& text) { list->setCurrentIndex(list->findText(text)); }
    // Writes the row directly, past the form's checks, so a test can store what the form would not
    // offer, such as grade 7 or a name over ten characters.
    static int classroom(const std::string& name, int grade, int major) {
        auto c = db::get_connection();
        const int id =
            static_cast<int>(c->execute("INSERT INTO Classrooms (grade_id, major_id, name) VALUES (?, ?, ?)",
                                        {grade, major, name})
                                 .last_insert_rowid);
        c->commit();
        return id;
    }
};

TEST_F(ClassroomFormTest, ListsOfferTheSchoolsStageWithAPlaceholderFirst) {
    ClassroomForm form;
    EXPECT_EQ(form.windowTitle(), "فرم تعریف کلاس");
    EXPECT_EQ(form.submit_btn->text(), "ثبت کلاس");
    // The placeholder and three grades; asserted because items are read by index next.
    ASSERT_EQ(form.grade_dropdown->count(), 4);
    EXPECT_EQ(form.grade_dropdown->itemText(0), "-- انتخاب کنید --");
    EXPECT_EQ(form.grade_dropdown->itemText(1), "دهم");
    EXPECT_EQ(form.major_dropdown->count(), 6);  // five majors of the upper secondary stage
    EXPECT_EQ(form.grade_dropdown->currentIndex(), 0);
    EXPECT_EQ(form.name_input->maxLength(), 10);
}

TEST_F(ClassroomFormTest, AValidClassIsAddedWithItsGridAndTheFormCloses) {
    ClassroomForm form;
    form.show();
    QSignalSpy closed(&form, &ClassroomForm::form_closed);
    // The spaces around the name are trimmed before storing, as the query for '1001' below shows.
    form.name_input->setText("  1001 ");
    choose(form.grade_dropdown, "دهم");
    choose(form.major_dropdown, "ریاضی");
    // A real click also covers the button's connection; the other tests call submit_form()
    // directly.
    form.submit_btn->click();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(form.isVisible());
    // Adding succeeds without a message, whereas a successful edit reports one.
    EXPECT_TRUE(message_box::answers().shown.isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM Classrooms WHERE name = '1001' AND grade_id = 10"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Schedules"), 36);
}

TEST_F(ClassroomFormTest, IncompleteInputIsRefusedWithOneWarning) {
    struct Case {
        QString name;
        QString grade;
        QString major;
    };
    // Each case leaves out exactly one value: a name blank once trimmed, then the grade, then the
    // major.
    const Case cases[] = {{"   ", "دهم", "ریاضی"},
                          {"1001", "-- انتخاب کنید --", "ریاضی"},
                          {"1001", "دهم", "-- انتخاب کنید --"}};
    for (const auto& c : cases) {
        ClassroomForm form;
        QSignalSpy closed(&form, &ClassroomForm::form_closed);
        form.name_input->setText(c.name);
        choose(form.grade_dropdown, c.grade);
        choose(form.major_dropdown, c.major);
        // Cleared in each round, so the comparison below means one warning per submission.
        message_box::answers().shown.clear();
        form.submit_form();
        EXPECT_EQ(message_box::answers().shown,
                  QStringList{"لطفاً تمام فیلد\u200cها را به\u200cدرستی تکمیل کنید."});
        EXPECT_EQ(closed.count(), 0);
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM Classrooms"), 0);
}

TEST_F(ClassroomFormTest, EditingShowsTheStoredClassAndKeepsItsCells) {
    // Added through the form and not by classroom(), so that the class has its 36 schedule cells
    // before it is edited.
    ClassroomForm add;
    add.name_input->setText("1001");
    choose(add.grade_dropdown, "دهم");
    choose(add.major_dropdown, "ریاضی");
    add.submit_form();
    const int id = count("SELECT id FROM Classrooms");

    ClassroomForm form(id);
    EXPECT_EQ(form.submit_btn->text(), "ویرایش کلاس");
    EXPECT_EQ(form.name_input->text(), "1001");
    EXPECT_EQ(form.grade_dropdown->currentText(), "دهم");
    EXPECT_EQ(form.major_dropdown->currentText(), "ریاضی");
    QSignalSpy closed(&form, &ClassroomForm::form_closed);
    choose(form.grade_dropdown, "یازدهم");
    form.submit_form();
    // The list was not cleared after the adding above, so a single entry also shows that adding
    // was silent.
    EXPECT_EQ(message_box::answers().shown, QStringList{"کلاس با موفقیت ویرایش شد."});
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(count("SELECT grade_id FROM Classrooms"), 11);
    // Still 36: the edit neither removed the cells nor made a second set, which would give 72.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Schedules"), 36);
}

TEST_F(ClassroomFormTest, AStoredGradeOutsideTheStageLeavesThePlaceholderAndALongNameIsCut) {
    const int id = classroom("کلاس خیلی طولانی", 7, 2);
    ClassroomForm form(id);
    // The input's limit of ten characters cuts the text as it is loaded; the tenth is the space
    // after the second word.
    EXPECT_EQ(form.name_input->text(), "کلاس خیلی ");
    EXPECT_EQ(form.grade_dropdown->currentIndex(), 0);
    EXPECT_EQ(form.major_dropdown->currentIndex(), 0) << "major 2 is of another stage";
}

TEST_F(ClassroomFormTest, TwoClassesMayHaveTheSameName) {
    const int first = classroom("1001", 10, 3);
    const int second = classroom("1002", 10, 3);
    {
        ClassroomForm add;
        add.name_input->setText(" 1001  ");
        choose(add.grade_dropdown, "دهم");
        choose(add.major_dropdown, "ریاضی");
        add.submit_form();
    }
    {
        ClassroomForm rename(second);
        rename.name_input->setText("1001");
        rename.submit_form();
    }
    // One message for two submissions: the added class is silent, the renamed one reports its
    // edit.
    EXPECT_EQ(message_box::answers().shown, QStringList{"کلاس با موفقیت ویرایش شد."});
    // The inserted class, the one added by the form and the renamed one: the name is no unique
    // key.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Classrooms WHERE name = '1001'"), 3);
    (void)first;
}

TEST_F(ClassroomFormTest, AStorageErrorIsShownAndTheFormStaysOpen) {
    ClassroomForm form;
    form.show();
    QSignalSpy closed(&form, &ClassroomForm::form_closed);
    form.name_input->setText("1001");
    choose(form.grade_dropdown, "دهم");
    choose(form.major_dropdown, "ریاضی");
    // Dropped only once the form is filled in, so the failure falls in the saving, which writes
    // the class's cells to this table.
    db::get_connection()->execute_script("DROP TABLE Schedules");
    form.submit_form();
    ASSERT_EQ(message_box::answers().shown.size(), 1);
    // Only the prefix is compared, leaving the wording of the error open.
    EXPECT_TRUE(message_box::answers().shown[0].startsWith("❌ "));
    EXPECT_EQ(closed.count(), 0);
    EXPECT_TRUE(form.isVisible());
}

TEST_F(ClassroomFormTest, AClassDeletedMeanwhileIsNotReportedAsEdited) {
    const int id = classroom("1001", 10, 5);
    ClassroomForm form(id);
    QSignalSpy closed(&form, &ClassroomForm::form_closed);
    auto c = db::get_connection();
    // The form has already loaded the row. An UPDATE that matches no row is no SQL error, so
    // success cannot be concluded from the lack of one.
    c->execute("DELETE FROM Classrooms WHERE id = ?", {id});
    c->commit();
    form.submit_form();
    EXPECT_EQ(message_box::answers().shown, QStringList{"❌ این کلاس دیگر وجود ندارد."});
    EXPECT_EQ(closed.count(), 0);
}

}  // namespace
}  // namespace tavirel
