/*
 * Tests the teacher form in which hours are given per group of subjects. Subjects of one major
 * with the same trimmed name and the same base hours share one spin box, whose value must be a
 * multiple of those base hours. Submitting validates everything, then writes the teacher and one
 * TeacherSubjects row for each group with hours; the official hours and main subjects are derived
 * from those groups. Values live in the boxes of all majors, although one major is shown at a
 * time, so a save covers majors that are currently hidden.
 */
#include "views/teachers/teacher_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>

#include "views/components/input/no_wheel_spin_box.h"
#include "views/components/subject_hours_widget.h"
#include "views/pasted_text.h"
#include "views/teachers/teachers_fixture.h"

namespace tavirel {
namespace {

class TeacherFormTest : public testing::TeachersFixture {
protected:
    int hendese = 0, physics3 = 0, physics4 = 0, adabiat = 0, adabiat_spaced = 0, biology = 0;

    void SetUp() override {
        TeachersFixture::SetUp();
        add_school(3, 4, false);
        // Major 3 holds each grouping case: one subject alone, two of the same name with different
        // hours, and two whose names differ only by blanks. Major 4 has a single subject, used for
        // saves across majors.
        hendese = add_subject("هندسه", 3, 2);
        physics3 = add_subject("فیزیک", 3, 3);
        physics4 = add_subject("فیزیک", 3, 4);
        adabiat = add_subject("ادبیات", 3, 2);
        adabiat_spaced = add_subject(" ادبیات ", 3, 2);
        biology = add_subject("زیست", 4, 4);
        add_classroom("دهم ریاضی");
    }

    // Finds a box by major and displayed name, hours suffix included, and returns null when there
    // is no such group. The major need not be the one on screen.
    static QSpinBox* hours(TeacherForm& f, int major_id, const QString& display) {
        auto* row = f.subject_hours_widgets[major_id].find(display);
        return row ? (*row)->hours_input : nullptr;
    }
    // Completes everything but the hours: mobile number and days already pass in a new form. A
    // test that wants a successful save only has to add hours to a group.
    static void fill_identity(TeacherForm& f) {
        f.gender_dropdown->setCurrentIndex(1);
        f.first_name_input->setText("  مریم ");
        f.last_name_input->setText("رضایی");
        f.major_dropdown->setCurrentText("ریاضی");
    }
    static void select_major(TeacherForm& f, int major_id) {
        f.major_combo->setCurrentIndex(f.major_combo->findData(major_id));
    }
};

TEST_F(TeacherFormTest, NewFormShowsGroupsOfTheFirstMajor) {
    TeacherForm f;
    EXPECT_EQ(f.windowTitle(), "فرم تعریف معلم");
    EXPECT_EQ(f.gender_dropdown->currentText(), "-- انتخاب کنید --");
    EXPECT_EQ(f.mobile_input->text(), "09");
    EXPECT_EQ(f.major_dropdown->currentText(), "-- انتخاب کنید --");
    ASSERT_EQ(f.day_checkboxes.size(), 5u);
    for (auto* box : f.day_checkboxes) EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(f.day_checkboxes[3]->text(), "سه\u200cشنبه");
    ASSERT_EQ(f.forbidden_grade_checkboxes.size(), 3u);  // the grades of stage 3
    EXPECT_EQ(f.forbidden_grade_checkboxes[0]->property("grade_id").toInt(), 10);

    EXPECT_EQ(f.major_combo->currentData().toInt(), 3);
    // Sorted by stored name: the spaced name first; one group per trimmed
    // name and hours; the hours suffix wherever two subjects share a name.
    std::vector<QString> displays;
    for (const auto& [display, row] : f.subject_hours_widgets[3]) displays.push_back(display);
    EXPECT_EQ(displays,
              (std::vector<QString>{"ادبیات (2 ساعته)", "فیزیک (3 ساعته)", "فیزیک (4 ساعته)", "هندسه"}));
    QSpinBox* adab = hours(f, 3, "ادبیات (2 ساعته)");
    ASSERT_TRUE(adab);
    const QString ids = QString::number(adabiat) + "," + QString::number(adabiat_spaced);
    // The box carries the ids of both subjects in ascending order, and this text is what gets
    // stored in subject_ids.
    EXPECT_EQ(adab->property("subject_ids").toString(), ids);
    // Stepping follows the base hours, so the arrows move from one valid value to the next: by 2
    // here and by 3 for the next group. Typed values are not bound by it, hence the check on
    // submit.
    EXPECT_EQ(adab->singleStep(), 2);
    EXPECT_EQ(adab->maximum(), 100);
    EXPECT_EQ(hours(f, 3, "فیزیک (3 ساعته)")->singleStep(), 3);
    // The fourth group sits in the fourth column of the first row, so the grid is filled in the
    // order of the sorted names.
    EXPECT_EQ(f.subject_layout->itemAtPosition(0, 3)->widget(),
              *f.subject_hours_widgets[3].find(QString("هندسه")));
    EXPECT_EQ(f.total_hours_label->text(),
              "مجموع ساعات تخصیص داده شده در تمام رشته\u200cها و پایه\u200cها: 0");
}

TEST_F(TeacherFormTest, SavesANewTeacherWithGroupsOfTwoMajors) {
    TeacherForm f;
    QSignalSpy closed(&f, &TeacherForm::form_closed);
    fill_identity(f);
    hours(f, 3, "فیزیک (3 ساعته)")->setValue(6);
    // Switching majors back and forth must neither lose the 6 hours entered before nor leave them
    // out of the total: 6 + 4 = 10.
    select_major(f, 4);
    hours(f, 4, "زیست")->setValue(4);
    select_major(f, 3);
    EXPECT_EQ(hours(f, 3, "فیزیک (3 ساعته)")->value(), 6);  // kept while another major was shown
    EXPECT_TRUE(f.total_hours_label->text().endsWith(": 10"));
    f.day_checkboxes[4]->setChecked(false);
    f.forbidden_grade_checkboxes[1]->setChecked(true);

    f.submit_form();
    ASSERT_EQ(closed.count(), 1) << last_box().toStdString();
    ASSERT_EQ(count("Teachers"), 1);
    const auto row =
        sql("SELECT gender, first_name, last_name, study_major_id, available_days, available_hours, "
            "main_subject_ids, forbidden_grade_ids, mobile_number, limited_to_classrooms "
            "FROM Teachers")
            .rows.at(0);
    EXPECT_EQ(row.text_at(0), "آقای");
    EXPECT_EQ(row.text_at(1), "مریم");
    EXPECT_EQ(row.text_at(3), "2");
    EXPECT_EQ(row.text_at(4), "1,2,3,4");
    // There is no box for official hours in this check: the stored 10 is the sum over both majors.
    EXPECT_EQ(row.int_at(5), 10);
    EXPECT_EQ(row.text_at(6), std::to_string(physics3) + "," + std::to_string(biology));
    EXPECT_EQ(row.text_at(7), "11");
    EXPECT_EQ(row.text_at(8), "09");
    EXPECT_FALSE(row.text_at(9).has_value());
    // Ordering by id inside the subquery fixes the order of the joined text. The group of major 3
    // is written before that of major 4.
    EXPECT_EQ(text("SELECT group_concat(subject_ids || ':' || allocated_hours, ';') FROM "
                   "(SELECT * FROM TeacherSubjects ORDER BY id)"),
              std::to_string(physics3) + ":6;" + std::to_string(biology) + ":4");
}

TEST_F(TeacherFormTest, LoadsAStoredTeacherAndBringsItsGroupsInLine) {
    // The stored 10 hours do not fit the groups inserted below, and the day list holds a day
    // without a box and a letter. Loading has to cope with it, and saving brings it in line.
    const int id = add_teacher("علی", "احمدی", "0912", "1, 3,6,x", 10, "1", "12", "5", "خانم", "3");
    // The ids are stored in reverse order, which must still match the group; the save then writes
    // them in ascending order.
    const std::string adab_reversed = std::to_string(adabiat_spaced) + "," + std::to_string(adabiat);
    const int bio_row =
        insert("INSERT INTO TeacherSubjects (teacher_id, subject_ids, allocated_hours) VALUES (?, ?, 8)",
               {id, std::to_string(biology)});
    insert("INSERT INTO TeacherSubjects (teacher_id, subject_ids, allocated_hours) VALUES (?, ?, 4)",
           {id, adab_reversed});
    insert("INSERT INTO TeacherSubjects (teacher_id, subject_ids, allocated_hours) VALUES (?, ?, 3)",
           {id, std::to_string(hendese) + "," + std::to_string(biology)});  // of two majors: no group
    insert("INSERT INTO TeacherSubjects (teacher_id, subject_ids, allocated_hours) VALUES (?, ?, 2)",
           {id, std::to_string(hendese)});

    TeacherForm f(id);
    EXPECT_EQ(f.first_name_input->text(), "علی");
    EXPECT_EQ(f.gender_dropdown->currentText(), "خانم");
    EXPECT_EQ(f.major_dropdown->currentText(), "تجربی");
    std::vector<bool> days;
    for (auto* box : f.day_checkboxes) days.push_back(box->isChecked());
    EXPECT_EQ(days, (std::vector<bool>{true, false, true, false, false}));  // 6 has no box here
    EXPECT_TRUE(f.forbidden_grade_checkboxes[2]->isChecked());
    EXPECT_EQ(f.major_combo->currentData().toInt(), 3);  // always opens on the first major
    EXPECT_EQ(hours(f, 3, "ادبیات (2 ساعته)")->value(), 4);
    EXPECT_EQ(hours(f, 3, "هندسه")->value(), 2);
    EXPECT_EQ(hours(f, 4, "زیست")->value(), 8);
    // The total counts the groups that have a box, 4 + 2 + 8 = 14. The 3 hours of the row spanning
    // two majors belong to none of them and are left out.
    EXPECT_TRUE(f.total_hours_label->text().endsWith(": 14"));

    // A group set to 0 loses its row on saving, which also shows that the row is deleted and not
    // stored with 0 hours.
    hours(f, 3, "هندسه")->setValue(0);
    f.major_dropdown->setCurrentIndex(0);  // the stored study major must be chosen again
    f.submit_form();
    EXPECT_TRUE(last_box().contains("گرایش تحصیلی"));
    f.major_dropdown->setCurrentText("تجربی");
    // Typed blanks are removed before the number is stored.
    f.mobile_input->setText("0912 123 4567");
    QSignalSpy closed(&f, &TeacherForm::form_closed);
    f.submit_form();
    ASSERT_EQ(closed.count(), 1);
    EXPECT_EQ(text("SELECT mobile_number FROM Teachers"), "09121234567");

    const std::string adab_sorted = std::to_string(adabiat) + "," + std::to_string(adabiat_spaced);
    // Two of the four rows remain. The one set to 0 and the one spanning two majors are gone, and
    // the reversed ids are now sorted.
    EXPECT_EQ(text("SELECT group_concat(subject_ids || ':' || allocated_hours, ';') FROM "
                   "(SELECT * FROM TeacherSubjects ORDER BY id)"),
              std::to_string(biology) + ":8;" + adab_sorted + ":4");
    // The unchanged group keeps its row and id, so saving does not simply delete all rows and
    // insert them anew.
    EXPECT_EQ(text("SELECT id FROM TeacherSubjects WHERE allocated_hours = 8"), std::to_string(bio_row));
    // Official hours are now 8 + 4 = 12 instead of the stored 10, day 6 is dropped, and the class
    // limit "5" is cleared to null. Main subjects follow the order of the majors, not that of the
    // rows.
    EXPECT_EQ(text("SELECT available_days || '|' || available_hours || '|' || main_subject_ids || '|' || "
                   "ifnull(limited_to_classrooms, 'null') FROM Teachers"),
              "1,3|12|" + adab_sorted + "," + std::to_string(biology) + "|null");
}

TEST_F(TeacherFormTest, RefusesIncompleteInputAndListsEveryMissingEntry) {
    const QString heading = "لطفاً فیلد\u200cهای زیر را تکمیل کنید:\n\n - ";
    const QString invalid =
        "ساعات نامعتبر برای دروس زیر، در صورت نیاز می\u200cتوانید تعداد واحد درس را از لیست دروس اصلاح کنید، خرد "
        "کردن "
        "واحد درس ممکن نیست:\n - ";
    struct Case {
        std::function<void(TeacherForm&)> arrange;
        QString message;
    };
    // The first case leaves the form untouched; mobile number and days are not reported because
    // their starting values pass. The second breaks several entries at once and expects them all
    // in one message, with the invalid hours last.
    const std::vector<Case> cases = {
        {[](TeacherForm&) {},
         heading +
             "نام\n - نام خانوادگی\n - دروس تخصصی (حداقل یک درس با ساعت غیرصفر)\n - آقا یا خانم؟ انتخاب "
             "کنید\n - گرایش تحصیلی"},
        {[](TeacherForm& f) {
             fill_identity(f);
             f.first_name_input->setText("   ");
             f.mobile_input->clear();
             for (auto* b : f.day_checkboxes) b->setChecked(false);
             hours(f, 3, "هندسه")->setValue(5);
             // 100 is the top of the box and no multiple of 3, as 5 is none of 2. The message
             // names the groups in their displayed order, not the order in which they were set.
             hours(f, 3, "فیزیک (3 ساعته)")->setValue(100);
         },
         heading + "نام\n - شماره موبایل\n - روزهای در دسترس\n - " + invalid +
             "فیزیک (3 ساعته) (باید مضربی از 3 باشد)\n - هندسه (باید مضربی از 2 باشد)"},
    };
    for (const auto& c : cases) {
        TeacherForm f;
        QSignalSpy closed(&f, &TeacherForm::form_closed);
        c.arrange(f);
        f.submit_form();
        EXPECT_EQ(closed.count(), 0);
        EXPECT_EQ(last_box(), c.message);
        EXPECT_EQ(count("Teachers"), 0);
    }
}

TEST_F(TeacherFormTest, AMobileIsKeptInLatinDigitsAndAnyOtherTextAsTyped) {
    struct Case {
        QString typed;
        std::string stored;
    };
    // Only a complete mobile number is rewritten: blanks go, Persian and Arabic digits become
    // Latin, and +98 becomes 0. Anything else is stored as typed, so "0912345", "abc" and a number
    // starting with 08 are accepted unchanged.
    const Case cases[] = {
        {"۰۹۱۲ ۳۴۵ ۶۷۸۹", "09123456789"}, {"+989123456789", "09123456789"},
        {"٠٩١٢٣٤٥٦٧٨٩", "09123456789"},   {"09", "09"},  // the untouched start: no number yet
        {"0912345", "0912345"},           {"abc", "abc"},
        {"08123456789", "08123456789"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Rows that refer to a teacher are deleted before the teachers. Each case then starts
        // empty, and the count of 1 proves that this save wrote.
        sql("DELETE FROM TeacherSubjects");
        sql("DELETE FROM Teachers");
        TeacherForm f;
        fill_identity(f);
        hours(f, 3, "فیزیک (3 ساعته)")->setValue(3);
        f.mobile_input->setText(c.typed);
        f.submit_form();
        ASSERT_EQ(count("Teachers"), 1) << last_box().toStdString();
        EXPECT_EQ(text("SELECT mobile_number FROM Teachers"), c.stored);
    }
}

TEST_F(TeacherFormTest, ANulPastedIntoABoxIsLeftOutAndTheRestStored) {
    using testing::with_nul;
    struct Case {
        // A pointer to member picks the box, so one loop covers three boxes and their columns.
        QLineEdit* TeacherForm::*box;
        const char* column;
        QString pasted;
        std::string stored;
    };
    const Case cases[] = {
        {&TeacherForm::first_name_input, "first_name", with_nul("مر", "یم"), "مریم"},
        {&TeacherForm::last_name_input, "last_name", with_nul("", "رضایی "), "رضایی"},
        {&TeacherForm::mobile_input, "mobile_number", with_nul("0912", "3456789"), "09123456789"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        sql("DELETE FROM TeacherSubjects");
        sql("DELETE FROM Teachers");
        TeacherForm f;
        fill_identity(f);
        hours(f, 3, "فیزیک (3 ساعته)")->setValue(3);
        testing::paste_into(f.*c.box, c.pasted);
        // Confirms that the box really holds the NUL. If pasting had already removed it, the check
        // on the stored text would prove nothing about saving.
        ASSERT_EQ((f.*c.box)->text(), c.pasted);
        f.submit_form();
        ASSERT_EQ(count("Teachers"), 1) << last_box().toStdString();
        EXPECT_EQ(text(std::string("SELECT ") + c.column + " FROM Teachers"), c.stored);
    }
}

TEST_F(TeacherFormTest, GroupWithoutBaseHoursTakesAnyHours) {
    // With base hours of 0 there is no multiple to check against. The step falls back to 1 and any
    // value passes, here 5.
    const int free_subject = add_subject("کارگاه", 3, 0);
    TeacherForm f;
    fill_identity(f);
    QSpinBox* box = hours(f, 3, "کارگاه");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->singleStep(), 1);
    box->setValue(5);
    QSignalSpy closed(&f, &TeacherForm::form_closed);
    f.submit_form();
    ASSERT_EQ(closed.count(), 1) << last_box().toStdString();
    EXPECT_EQ(text("SELECT subject_ids || ':' || allocated_hours FROM TeacherSubjects"),
              std::to_string(free_subject) + ":5");
}

TEST_F(TeacherFormTest, StorageErrorsAreShownAndTheFormStaysOpen) {
    TeacherForm f;
    f.show();
    fill_identity(f);
    hours(f, 3, "هندسه")->setValue(2);
    break_writes("Teachers");
    QSignalSpy closed(&f, &TeacherForm::form_closed);
    f.submit_form();
    EXPECT_EQ(closed.count(), 0);
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(last_box().contains("ذخیره نشد") && !last_box().contains("disk is full"))
        << last_box().toStdString();

    // A failure after the teacher was written: the next save updates him.
    heal_writes("Teachers");
    break_writes("TeacherSubjects");
    // This time the teacher himself is written and only his subjects fail. The form then holds his
    // id, so the third save updates him instead of adding a second teacher.
    f.submit_form();
    EXPECT_EQ(closed.count(), 0);
    EXPECT_EQ(count("Teachers"), 1);
    ASSERT_TRUE(f.teacher_id.has_value());
    heal_writes("TeacherSubjects");
    f.submit_form();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(count("Teachers"), 1);
    EXPECT_EQ(count("TeacherSubjects"), 1);
}

TEST_F(TeacherFormTest, ThursdayAndTheAvailabilityButtonOfANewTeacher) {
    sql("UPDATE School SET is_including_thursday = 1");
    // Id 0 is treated like no id: the form opens as for a new teacher, with teacher_id empty.
    TeacherForm f(0);
    ASSERT_EQ(f.day_checkboxes.size(), 6u);
    EXPECT_EQ(f.day_checkboxes[5]->text(), "پنجشنبه");
    EXPECT_FALSE(f.teacher_id.has_value());
    // Slots are stored per teacher, so the availability form needs one that is saved. Until then
    // the button only shows a notice.
    f.open_restriction_form();
    ASSERT_FALSE(AlertDialog::answers().shown.isEmpty());
    EXPECT_EQ(AlertDialog::answers().shown.back(), "لطفاً ابتدا معلم را ثبت کنید.");
}

TEST_F(TeacherFormTest, LooksLikeTheProgramsForm) {
    // The 6 hours agree with the group stored next, two steps of the 3-hour subject, so the
    // picture shows a loaded teacher with a total that fits.
    const int id = add_teacher("علی", "احمدی", "09121234567", "1,2,3", 6);
    insert("INSERT INTO TeacherSubjects (teacher_id, subject_ids, allocated_hours) VALUES (?, ?, 6)",
           {id, std::to_string(physics3)});
    TeacherForm f(id);
    f.resize(1400, 760);
    testing::grab_to(f, "teacher_form.png");
}

}  // namespace
}  // namespace tavirel
