/*
 * Checks how SubjectForm turns a Subject into widgets and back, mostly by submitting the form and
 * reading the row again through the subject view model. Without a subject the form adds, and with
 * one it edits. Two fields are lists kept as comma-separated text, so the tests follow both the
 * reading of untidy text and the tidy text written back. The school passed in decides which majors
 * and grades are offered and which stage is saved.
 */
#include "views/organization/forms/subject_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>

#include "di/viewmodel_providers.h"
#include "viewmodels/school_view_model.h"
#include "viewmodels/subject_view_model.h"
#include "views/shell_fixture.h"

namespace tavirel {
namespace {

class SubjectFormTest : public testing::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        add_school(3, 6, true);
        // value() throws when no school is stored, so add_school has to run first.
        school = get_school_viewmodel()->get_single_school().value();
    }
    static Subject stored(int id) { return get_subject_viewmodel()->get_subject(id).value(); }
    // Writes the row directly with stage 2, unlike the school's stage 3, and stores an absent
    // optional as NULL. That gives the edit tests rows the form itself would not write.
    static int subject_with(std::optional<int> major, std::optional<int> level,
                            std::optional<std::string> study, std::optional<std::string> grades,
                            std::optional<int> hours = 3) {
        auto c = db::get_connection();
        const int id = static_cast<int>(
            c->execute(
                 "INSERT INTO Subjects (stage_id, major_id, name, hours, is_specialized, difficulty_level, "
                 "study_major_priorities, applicable_grades) VALUES (2, ?, 'نگارش', ?, 1, ?, ?, ?)",
                 {major, hours, level, study, grades})
                .last_insert_rowid);
        c->commit();
        return id;
    }
    // Finds a box by its grade_id property, not by its position. The result is null for a grade
    // without a box, so callers that dereference it must ask for one the school's stage offers.
    static QCheckBox* grade_box(SubjectForm& f, int grade_id) {
        for (QCheckBox* b : f.grade_checkboxes)
            if (b->property("grade_id").toInt() == grade_id) return b;
        return nullptr;
    }
    School school;
};

TEST_F(SubjectFormTest, AddModeDefaultsAndTheSavedEncoding) {
    SubjectForm form(std::nullopt, school);
    EXPECT_EQ(form.windowTitle(), "فرم تعریف درس");
    EXPECT_EQ(form.layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(form.hours_input->value(), 2);
    EXPECT_EQ(form.difficulty_combo->currentText(), "2");
    EXPECT_EQ(form.difficulty_combo->count(), 5);
    ASSERT_EQ(form.grade_checkboxes.size(), 3u);
    // There is no placeholder here: a major is already selected when the form opens.
    EXPECT_EQ(form.major_combo->currentData().toInt(), 3);

    QSignalSpy closed(&form, &SubjectForm::form_closed);
    form.name_input->setText("  منطق نوین ");
    form.major_combo->setCurrentIndex(form.major_combo->findData(5));
    form.hours_input->setValue(4);
    // Grade 12 is ticked before 10, yet "10,12" is saved: the order of clicks does not count.
    grade_box(form, 12)->setChecked(true);
    grade_box(form, 10)->setChecked(true);
    form.cb_experimental->setChecked(true);
    form.cb_human->setChecked(true);
    form.submit_form();
    EXPECT_EQ(message_box::answers().shown, QStringList{"درس جدید با موفقیت افزوده شد."});
    EXPECT_EQ(closed.count(), 1);
    const auto saved = get_subject_viewmodel()->get_by_name("منطق نوین").value();
    // The id is taken from the saved row because the database assigns it; every other field is
    // compared with what was entered or left at its default.
    EXPECT_EQ(saved, (Subject{saved.id, 3, 5, "منطق نوین", 4, false, 2, "1,3", "10,12"}));
}

TEST_F(SubjectFormTest, RefusalsComeInOrderAndStoreNothing) {
    // Compared with a count taken beforehand, so the table need not be empty at the start.
    const auto before = count("SELECT COUNT(*) FROM Subjects");
    SubjectForm form(std::nullopt, school);
    QSignalSpy closed(&form, &SubjectForm::form_closed);
    form.name_input->setText("   ");
    // Both the name and the grades are missing here, but only the name is reported: checking stops
    // at the first refusal.
    form.submit_form();
    form.name_input->setText("فلسفه");
    form.submit_form();
    EXPECT_EQ(message_box::answers().shown,
              (QStringList{"نام درس را وارد کنید.", "حداقل یک پایه را انتخاب کنید."}));
    EXPECT_EQ(closed.count(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Subjects"), before);

    // A stage without majors.
    School other = school;
    // With no major to select, the major is refused although no grade is ticked either, so the
    // order is name, major, grades.
    other.stage_id = 99;
    SubjectForm empty(std::nullopt, other);
    empty.name_input->setText("فلسفه");
    message_box::answers().shown.clear();
    empty.submit_form();
    EXPECT_EQ(message_box::answers().shown, QStringList{"رشته را انتخاب کنید."});
}

TEST_F(SubjectFormTest, EditingKeepsAMajorOutsideTheListAndALevelOutsideTheRange) {
    // Major 2 belongs to the lower secondary stage; level 6 is above the list.
    const int id = subject_with(2, 6, "3, 1,x,", "10,7");
    // The untidy "3, 1,x," is read as 3 and 1: the space is ignored, and the "x" and the empty
    // last piece are dropped.
    SubjectForm form(stored(id), school);
    EXPECT_EQ(form.major_combo->currentData().toInt(), 2);
    EXPECT_EQ(form.major_combo->currentText(), "متوسطه اول");
    EXPECT_EQ(form.difficulty_combo->currentText(), "6");
    EXPECT_TRUE(form.cb_human->isChecked());
    EXPECT_FALSE(form.cb_math->isChecked());
    EXPECT_TRUE(form.cb_experimental->isChecked());
    EXPECT_TRUE(grade_box(form, 10)->isChecked());
    EXPECT_EQ(form.hours_input->value(), 3);

    // Submitted unchanged, so any difference in the stored row comes from the form's own reading
    // and writing.
    form.submit_form();
    EXPECT_EQ(message_box::answers().shown, QStringList{"اطلاعات درس با موفقیت ویرایش شد."});
    const Subject after = stored(id);
    EXPECT_EQ(after.major_id, 2);
    EXPECT_EQ(after.difficulty_level, 6);
    EXPECT_EQ(after.study_major_priorities, "1,3");
    // A grade of another stage has no box and is not written back.
    EXPECT_EQ(after.applicable_grades, "10");
    // The row was inserted with stage 2; saving gives it the school's stage.
    EXPECT_EQ(after.stage_id, 3);
}

TEST_F(SubjectFormTest, AbsentValuesShowTheDefaults) {
    const int id = subject_with(3, std::nullopt, std::nullopt, "11", std::nullopt);
    SubjectForm form(stored(id), school);
    EXPECT_EQ(form.hours_input->value(), 2);
    EXPECT_EQ(form.difficulty_combo->currentText(), "2");
    // Still five items: an absent level adds none to the list, unlike level 6 in the test above.
    EXPECT_EQ(form.difficulty_combo->count(), 5);
    form.submit_form();
    // The NULL comes back as an empty string, and the missing hours as the default of 2 that was
    // shown.
    EXPECT_EQ(stored(id).study_major_priorities, "");
    EXPECT_EQ(stored(id).hours, 2);

    // Level 0 and 11 hours are both out of range but treated differently: the level falls back to
    // 2, the hours are clamped to 10.
    const int big = subject_with(3, 0, "", "11", 11);
    SubjectForm clamped(stored(big), school);
    EXPECT_EQ(clamped.hours_input->value(), 10);
    EXPECT_EQ(clamped.difficulty_combo->currentText(), "2");
}

TEST_F(SubjectFormTest, WithoutASchoolTheDialogIsEmpty) {
    SubjectForm form(std::nullopt, std::nullopt);
    // No widgets or layout are built, so the form's pointers stay null and must not be used.
    EXPECT_EQ(form.name_input, nullptr);
    EXPECT_EQ(form.layout(), nullptr);
}

}  // namespace
}  // namespace tavirel
