/*
 * Examines the edit dialog on its own, without the grid: what its boxes list, what they select at
 * the start and what get_data() returns. Each test builds a Schedule, either stored or just a
 * position, and constructs the dialog from it without running it, so filters are toggled and
 * results read directly. The lists depend on the class, the day and the hours already placed,
 * which is why the rows must exist before the dialog is constructed.
 */
#include "views/schedule/pages/edit/schedule_edit_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>

#include "views/schedule/schedule_views_fixture.h"

namespace tavirel {
namespace {

class ScheduleEditDialogTest : public testing::ScheduleViewsTest {
protected:
    void SetUp() override {
        ScheduleViewsTest::SetUp();
        add_school(3, 4);
        k = add_class("الف");
        // The second argument is the subject's hours: one cell with math in both halves uses up
        // its 2.
        math = add_subject("ریاضی", 2);
        physics = add_subject("فیزیک", 3);
        add_subject("زیست", 2, "11");  // another grade: never listed for "الف"
    }
    // Includes the fixed entries, the placeholder and the free one, so the expected lists also pin
    // where these stand.
    static QStringList texts(QComboBox* box) {
        QStringList out;
        for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
        return out;
    }
    // Has no id, like a position in the grid where nothing is stored.
    static Schedule position(int klass, int day) {
        Schedule s;
        s.classrooms_id = klass;
        s.day_id = day;
        s.slot = 1;
        return s;
    }
    int k = 0, math = 0, physics = 0;
};

TEST_F(ScheduleEditDialogTest, AnswerKeysFollowTheMode) {
    ScheduleEditDialog half(nullptr, position(k, 1), true);
    std::vector<std::string> keys;
    // The order matters as well as the names, since other tests here pick answers by index: 0 is
    // subject 1 and 1 is subject 2.
    for (const auto& [key, value] : half.get_data()) keys.push_back(key);
    EXPECT_EQ(keys,
              (std::vector<std::string>{"subject_id_1", "subject_id_2", "teacher_id_1", "teacher_id_2"}));
    // isVisibleTo tells whether the box would appear with the dialog, so the dialog need not be
    // shown.
    EXPECT_TRUE(half.sub2_cb->isVisibleTo(&half));

    ScheduleEditDialog whole(nullptr, position(k, 1), false);
    keys.clear();
    for (const auto& [key, value] : whole.get_data()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"subject_id_1", "teacher_id_1"}));
    EXPECT_FALSE(whole.sub2_cb->isVisibleTo(&whole));
}

TEST_F(ScheduleEditDialogTest, AFullyPlacedSubjectIsAppendedAndSelectedUntilTheFilterChanges) {
    const int id = add_cell(k, 1, 1, math, math);  // both hours of math placed
    ScheduleEditDialog dialog(nullptr, cell(id), true);
    for (auto* box : {dialog.only_remaining_subjects_cb, dialog.only_remaining_teachers_cb,
                      dialog.only_available_today_cb})
        EXPECT_TRUE(box->isChecked());
    // Math has no hours left, so the filter leaves it out of the list. As the cell's current
    // subject it is added after the free entry, or opening the dialog would lose it.
    EXPECT_EQ(texts(dialog.sub1_cb),
              (QStringList{"-- انتخاب کنید --", "فیزیک", "نشان بعنوان آزاد و خالی", "ریاضی"}));
    EXPECT_EQ(dialog.sub1_cb->currentData().toInt(), math);

    // Refilling puts math back at its normal place, yet the selection returns to the placeholder
    // and the answer becomes empty.
    dialog.only_remaining_subjects_cb->setChecked(false);
    EXPECT_EQ(texts(dialog.sub2_cb),
              (QStringList{"-- انتخاب کنید --", "ریاضی", "فیزیک", "نشان بعنوان آزاد و خالی"}));
    EXPECT_EQ(dialog.sub1_cb->currentIndex(), 0);
    EXPECT_EQ(dialog.get_data()[0].second, std::nullopt);
}

TEST_F(ScheduleEditDialogTest, TeacherFiltersByHoursLeftAndPresence) {
    add_teacher("آرش", "اکبری", 20, "1,2");  // absent on Monday
    add_teacher("بهرام", "بهرامی", 0);       // no hours left
    add_teacher("جواد", "جعفری", 10, "");    // no presence days
    add_teacher("تینا", "تهرانی", 10, "3");
    // On day 3 with all filters on, only the teacher present on "3" with hours left remains.
    ScheduleEditDialog dialog(nullptr, position(k, 3), true);
    const QString placeholder = "-- انتخاب کنید --", free = "نشان بعنوان آزاد و خالی";
    EXPECT_EQ(texts(dialog.teach1_cb), (QStringList{placeholder, "تینا تهرانی", free}));
    dialog.only_available_today_cb->setChecked(false);
    // Without the day filter the two absent teachers return, but the one with 0 hours stays out.
    EXPECT_EQ(texts(dialog.teach1_cb),
              (QStringList{placeholder, "آرش اکبری", "تینا تهرانی", "جواد جعفری", free}));
    dialog.only_remaining_teachers_cb->setChecked(false);
    // All four teachers plus the placeholder and the free entry make 6.
    EXPECT_EQ(texts(dialog.teach2_cb).size(), 6);
}

// A position without a stored cell still knows its class and day; changing
// the subject filter only refills the lists.
TEST_F(ScheduleEditDialogTest, ANewPositionListsItsClassSubjectsAndTheFilterNeverAccepts) {
    ScheduleEditDialog dialog(nullptr, position(k, 1), true);
    int accepted = 0;
    QObject::connect(&dialog, &QDialog::accepted, [&] { ++accepted; });
    EXPECT_EQ(texts(dialog.sub1_cb),
              (QStringList{"-- انتخاب کنید --", "ریاضی", "فیزیک", "نشان بعنوان آزاد و خالی"}));
    dialog.only_remaining_subjects_cb->setChecked(false);
    // Switching off and on again refills the list twice; neither may close the dialog, and the
    // entries must not pile up beyond 4.
    dialog.only_remaining_subjects_cb->setChecked(true);
    EXPECT_EQ(accepted, 0);
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(dialog.sub1_cb->count(), 4);
}

TEST_F(ScheduleEditDialogTest, InitialSelection) {
    const int t = add_teacher("علی", "احمدی");
    Schedule stored = position(k, 1);
    // Neither id exists in the database. The dialog must show an "unknown" entry for each instead
    // of failing or falling back to the placeholder.
    stored.subject_id_1 = 999;
    stored.teacher_id_1 = 998;
    stored.is_forbidden_slot_2 = true;
    ScheduleEditDialog dialog(nullptr, stored, true);
    EXPECT_EQ(dialog.sub1_cb->currentText(), "درس نامشخص");
    EXPECT_EQ(dialog.teach1_cb->currentText(), "معلم نامشخص");
    // A free half opens on the free entry, so that saving keeps it free.
    EXPECT_EQ(dialog.sub2_cb->currentData().toInt(), ScheduleEditDialog::kFree);
    // The free entry is returned as -1, the value that normalise_period_answer turns into a free
    // flag.
    EXPECT_EQ(dialog.get_data()[1].second, -1);

    stored = position(k, 1);
    stored.teacher_id_2 = t;
    ScheduleEditDialog listed(nullptr, stored, true);
    EXPECT_EQ(listed.teach2_cb->currentText(), "علی احمدی");
    EXPECT_EQ(listed.teach2_cb->currentIndex(), 1);  // at its own place, nothing appended
    // This half is neither filled nor free, so it opens on the placeholder.
    EXPECT_EQ(listed.sub2_cb->currentIndex(), 0);

    listed.clear_fields();
    EXPECT_EQ(listed.result(), QDialog::Accepted);
    for (const auto& [key, value] : listed.get_data()) EXPECT_EQ(value, std::nullopt) << key;
}

}  // namespace
}  // namespace tavirel
