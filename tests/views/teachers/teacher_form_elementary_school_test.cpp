/*
 * Exercises the teacher form in its elementary mode and in the mode used for other stages. The
 * school's stage decides which boxes exist: classrooms in elementary mode, forbidden grades
 * otherwise. The form builds its choices from the stored subjects and classes, loads a teacher if
 * given an id, and on submit_form either lists the missing entries, reports a storage error or
 * saves and emits form_closed. Results are read straight from the Teachers table, so the stored
 * text format is checked along with the behaviour.
 */
#include "views/teachers/teacher_form_elementary_school.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>

#include "views/teachers/teachers_fixture.h"

namespace tavirel {
namespace {

class ElementaryFormTest : public testing::TeachersFixture {
protected:
    int math = 0, math_spaced = 0, quran = 0, sport = 0;
    int class_a = 0, class_b = 0, unnamed = 0;

    void SetUp() override {
        TeachersFixture::SetUp();
        add_school(1, 5, true, "دبستان امید");
        // The two subjects named alike except for blanks become one check box that carries both
        // ids. The subject of grade 3 and the one of major 2 get no box, because there is no class
        // they could be taught in.
        math = add_subject("ریاضی", 1, 4, "1,2");
        quran = add_subject("قرآن", 1, 2, "1");
        math_spaced = add_subject(" ریاضی ", 1, 4, "2");
        sport = add_subject("ورزش", 1, 2, "3");  // no class of grade 3
        add_subject("علوم", 2, 2, "1");          // another major
        class_a = add_classroom("اول الف", 1, 1);
        class_b = add_classroom("دوم الف", 2, 1);
        unnamed = add_classroom("", 1, 1);
    }
    // Fills in what a new form lacks. The stray blanks around the names are deliberate, since the
    // stored names are expected without them.
    static void fill(TeacherFormElementarySchool& f) {
        f.gender_dropdown->setCurrentIndex(2);
        f.first_name_input->setText(" زهرا");
        f.last_name_input->setText("محمدی ");
        f.major_dropdown->setCurrentText("انسانی");
    }
    static QStringList texts(const std::vector<QCheckBox*>& boxes) {
        QStringList out;
        for (auto* b : boxes) out << b->text();
        return out;
    }
};

TEST_F(ElementaryFormTest, NewTeacherOfAnElementarySchool) {
    TeacherFormElementarySchool f;
    EXPECT_TRUE(f.is_elementary_school);
    EXPECT_EQ(f.hours_input->value(), 25);
    EXPECT_EQ(f.hours_input->maximum(), 40);
    EXPECT_EQ(f.mobile_input->text(), "09");
    ASSERT_EQ(f.day_checkboxes.size(), 6u);
    for (auto* b : f.day_checkboxes) EXPECT_TRUE(b->isChecked());
    EXPECT_TRUE(f.forbidden_grade_checkboxes.empty());
    EXPECT_EQ(texts(f.subject_checkboxes), (QStringList{"ریاضی", "قرآن"}));
    for (auto* b : f.subject_checkboxes) EXPECT_TRUE(b->isChecked());
    // The box keeps every id of its group, so one tick later stores both subjects.
    EXPECT_EQ(f.subject_checkboxes[0]->property("subject_ids").toList(), (QVariantList{math, math_spaced}));
    // By name, the empty one first, offered under its place in the list.
    EXPECT_EQ(texts(f.limited_classroom_checkboxes), (QStringList{"کلاس 1", "اول الف", "دوم الف"}));

    QSignalSpy closed(&f, &TeacherFormElementarySchool::form_closed);
    fill(f);
    f.subject_checkboxes[1]->setChecked(false);
    // The boxes are ticked last to first, yet the ids are stored in the order of the boxes: the
    // unnamed class before class_b.
    f.limited_classroom_checkboxes[2]->setChecked(true);
    f.limited_classroom_checkboxes[0]->setChecked(true);
    f.day_checkboxes[1]->setChecked(false);
    f.submit_form();
    ASSERT_EQ(closed.count(), 1) << last_box().toStdString();
    // In SQL, joining with null gives null, so this match also shows that no column is null. The
    // empty part before 09 is forbidden_grade_ids, stored as an empty text.
    EXPECT_EQ(
        text("SELECT gender || '|' || first_name || '|' || last_name || '|' || study_major_id || '|' || "
             "available_days || '|' || available_hours || '|' || main_subject_ids || '|' || "
             "forbidden_grade_ids || '|' || mobile_number || '|' || limited_to_classrooms FROM Teachers"),
        "خانم|زهرا|محمدی|1|1,3,4,5,6|25|" + std::to_string(math) + "," + std::to_string(math_spaced) +
            "||09|" + std::to_string(unnamed) + "," + std::to_string(class_b));
}

TEST_F(ElementaryFormTest, LoadsWhatWasStoredAndSavesItTidy) {
    // The stored row is untidy on purpose: blanks, a letter and day 7 among the days, hours above
    // the maximum, one id of a group of two, a forbidden grade, an unknown class 99 and no gender.
    const int id = add_teacher("علی", "رضایی", "09121234567", " 2,3 ,x,7", 45, std::to_string(math_spaced),
                               "1", std::to_string(class_a) + ", 99", "", "3");
    TeacherFormElementarySchool f(id);
    std::vector<bool> days;
    for (auto* b : f.day_checkboxes) days.push_back(b->isChecked());
    EXPECT_EQ(days, (std::vector<bool>{false, true, true, false, false, false}));
    // 45 is cut to the maximum of the box, and the save below stores the 40 that is shown.
    EXPECT_EQ(f.hours_input->value(), 40);
    // One stored id of the group is enough to tick its box. Saving then writes both ids of the
    // group.
    EXPECT_TRUE(f.subject_checkboxes[0]->isChecked());
    EXPECT_FALSE(f.subject_checkboxes[1]->isChecked());
    EXPECT_TRUE(f.limited_classroom_checkboxes[1]->isChecked());
    EXPECT_EQ(f.gender_dropdown->currentIndex(), 0);
    EXPECT_EQ(f.major_dropdown->currentText(), "تجربی");

    QSignalSpy closed(&f, &TeacherFormElementarySchool::form_closed);
    f.submit_form();
    // Only the gender stops the save, so what was loaded satisfies the other checks. The form
    // stays usable, and the second attempt goes through.
    EXPECT_EQ(closed.count(), 0);
    EXPECT_EQ(last_box(), "لطفاً فیلد\u200cهای زیر را تکمیل کنید:\n\n - آقا یا خانم؟ انتخاب کنید");
    f.gender_dropdown->setCurrentIndex(1);
    f.submit_form();
    ASSERT_EQ(closed.count(), 1);
    // What had no box is gone after the save: day 7, the letter, class 99 and the forbidden grade,
    // which elementary mode does not offer.
    EXPECT_EQ(text("SELECT available_days || '|' || available_hours || '|' || main_subject_ids || '|' || "
                   "forbidden_grade_ids || '|' || limited_to_classrooms FROM Teachers"),
              "2,3|40|" + std::to_string(math) + "," + std::to_string(math_spaced) + "||" +
                  std::to_string(class_a));
}

TEST_F(ElementaryFormTest, MissingEntriesInTheirOrder) {
    TeacherFormElementarySchool f;
    fill(f);
    // Hours start at 25 in this mode, so they are missing only if set to 0. This entry is checked
    // alone, then the remaining ones together.
    f.hours_input->setValue(0);
    f.submit_form();
    EXPECT_EQ(last_box(), "لطفاً فیلد\u200cهای زیر را تکمیل کنید:\n\n - ساعات ابلاغ");

    f.hours_input->setValue(20);
    // A name made of blanks counts as missing, just like the cleared last name. The message lists
    // the entries in a fixed order that the comparison below includes.
    f.first_name_input->setText("  ");
    f.last_name_input->clear();
    for (auto* b : f.day_checkboxes) b->setChecked(false);
    for (auto* b : f.subject_checkboxes) b->setChecked(false);
    f.submit_form();
    EXPECT_EQ(
        last_box(),
        "لطفاً فیلد\u200cهای زیر را تکمیل کنید:\n\n - نام\n - نام خانوادگی\n - روزهای در دسترس\n - دروس تخصصی");
    EXPECT_EQ(count("Teachers"), 0);
}

TEST_F(ElementaryFormTest, OutsideElementaryModeGradesReplaceClassrooms) {
    // Stage 3 switches elementary mode off. The class and the subject added next share grade 10
    // and major 3, so the form has a subject to offer there.
    sql("UPDATE School SET stage_id = 3, is_including_thursday = 0");
    add_classroom("دهم ریاضی", 10, 3);
    add_subject("هندسه", 3, 2, "10");
    TeacherFormElementarySchool f;
    EXPECT_FALSE(f.is_elementary_school);
    EXPECT_EQ(f.hours_input->value(), 0);
    EXPECT_EQ(f.day_checkboxes.size(), 5u);
    EXPECT_TRUE(f.limited_classroom_checkboxes.empty());
    EXPECT_EQ(texts(f.forbidden_grade_checkboxes), (QStringList{"دهم", "یازدهم", "دوازدهم"}));
    for (auto* b : f.subject_checkboxes) EXPECT_FALSE(b->isChecked());

    fill(f);
    // Outside elementary mode the hours start at 0 and the subjects unticked, so both have to be
    // set for the save to pass.
    f.hours_input->setValue(24);
    f.subject_checkboxes.back()->setChecked(true);
    f.forbidden_grade_checkboxes[2]->setChecked(true);
    f.submit_form();
    EXPECT_EQ(
        text("SELECT forbidden_grade_ids || '|' || ifnull(limited_to_classrooms, 'null') FROM Teachers"),
        "12|null");
}

TEST_F(ElementaryFormTest, AStorageErrorKeepsTheFormOpen) {
    const int id = add_teacher("علی", "رضایی");
    break_writes("Teachers", "database is locked");
    // Loading works while writes are blocked, so the form opens normally and only submit_form
    // meets the error.
    TeacherFormElementarySchool f(id);
    f.show();
    fill(f);
    QSignalSpy closed(&f, &TeacherFormElementarySchool::form_closed);
    f.submit_form();
    EXPECT_EQ(closed.count(), 0);
    EXPECT_TRUE(f.isVisible());
    // The user is told that nothing was stored, without the text the database reported.
    EXPECT_TRUE(last_box().contains("ذخیره نشد") && !last_box().contains("database is locked"));
}

TEST_F(ElementaryFormTest, LooksLikeTheProgramsForm) {
    TeacherFormElementarySchool f;
    f.resize(1300, 720);
    testing::grab_to(f, "teacher_form_elementary.png");
}

}  // namespace
}  // namespace tavirel
