/*
 * Covers the form where a teacher's free slots are ticked for each school day. Construction reads
 * the stored rows into check boxes, and submit_form compares the boxes with the table: a day that
 * forbids something is written, and a day that is fully available has no row. The tests therefore
 * store rows first, then build the form, change boxes, submit and read the table back as one line
 * of text.
 */
#include "views/teachers/teacher_available_slot_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QSignalSpy>

#include "views/teachers/teachers_fixture.h"

namespace tavirel {
namespace {

class AvailableSlotFormTest : public testing::TeachersFixture {
protected:
    int teacher = 0;
    void SetUp() override {
        TeachersFixture::SetUp();
        // Three slots a day and no Thursday: flag lists have three entries, and day 6 has no boxes
        // unless a test switches Thursday on.
        add_school(3, 3, false);
        teacher = add_teacher("علی", "احمدی");
    }
    int add_row(int day, const std::string& flags, const std::string& note = "یادداشت") {
        return insert(
            "INSERT INTO TeacherAvailableSlots (teacher_id, day_id, available_slots, notes) VALUES (?, ?, ?, "
            "?)",
            {teacher, day, flags, note});
    }
    static std::vector<bool> shown(TeacherAvailableSlotForm& f, int day) {
        std::vector<bool> out;
        for (auto* b : f.slot_checkboxes.at(day)) out.push_back(b->isChecked());
        return out;
    }
    // Joins all rows as day=flags~note in the order of the days. An empty table gives "" instead
    // of null, so "nothing stored" can be compared like any other result.
    std::string rows() {
        return text(
                   "SELECT ifnull(group_concat(day_id || '=' || available_slots || '~' || ifnull(notes, ''), "
                   "';'),"
                   " '') FROM (SELECT * FROM TeacherAvailableSlots ORDER BY day_id)")
            .value_or("");
    }
};

TEST_F(AvailableSlotFormTest, ReadsEveryWrittenAndLooseForm) {
    struct Case {
        std::optional<std::string> stored;
        std::vector<bool> flags;
    };
    const bool T = true, F = false;
    // Short lists are filled up with available and long ones are cut, so "0" gives F, T, T and
    // "0,0,0,0,1" gives three F. Any number but zero means available, and "00" is zero. An empty,
    // negative, fractional or non-numeric entry makes the entire text unreadable, and all slots
    // then count as available.
    const std::vector<Case> cases = {
        {"1,0,1", {T, F, T}}, {"101", {T, F, T}},        {"1-0-1", {T, F, T}}, {"1 , 0 , 1", {T, F, T}},
        {"", {T, T, T}},      {std::nullopt, {T, T, T}}, {"0", {F, T, T}},     {"0,0,0,0,1", {F, F, F}},
        {"2,00", {T, F, T}},  {"1,,0", {T, T, T}},       {"1,0,", {T, T, T}},  {"1,x,0", {T, T, T}},
        {"-1,0", {T, T, T}},  {"1.5,0", {T, T, T}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TeacherAvailableSlotForm::_parse_available_slots(c.stored, 3), c.flags)
            << c.stored.value_or("<null>");
}

TEST_F(AvailableSlotFormTest, SavesOnlyTheDaysThatForbidSomething) {
    const int monday = add_row(3, "101");            // equivalent, rewritten in the written form
    const int tuesday = add_row(4, "1,1,0");         // cleared by the user: deleted
    const int wednesday = add_row(5, "0,1,1", "x");  // unchanged: kept with its note
    add_row(6, "0,0,0");                             // Thursday is not a school day here: untouched
    add_row(1, "1,,1");                              // unreadable: shown available, deleted

    TeacherAvailableSlotForm f(teacher);
    EXPECT_EQ(f.windowTitle(), "زمان\u200cهای در دسترس برای علی احمدی");
    ASSERT_EQ(f.slot_checkboxes.size(), 5u);
    EXPECT_EQ(shown(f, 3), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(shown(f, 1), (std::vector<bool>{true, true, true}));

    // Ticking the only forbidden slot of day 4 makes the day fully available, so its row must go.
    // Day 2 has no row yet and gets one with a single slot left.
    f.slot_checkboxes.at(4)[2]->setChecked(true);
    f.slot_checkboxes.at(2)[0]->setChecked(false);
    f.slot_checkboxes.at(2)[1]->setChecked(false);
    QSignalSpy closed(&f, &TeacherAvailableSlotForm::form_closed);
    f.submit_form();
    EXPECT_EQ(last_box(), "زمان\u200cهای در دسترس با موفقیت ذخیره شدند.");
    EXPECT_EQ(closed.count(), 1);
    // Days 2 and 3 were written, so their notes are generated from the count of free slots,
    // replacing the old note of day 3. Day 5 did not change and keeps "x"; day 6 keeps its row
    // although the form never showed it.
    EXPECT_EQ(rows(), "2=0,0,1~زنگهای در دسترس: 1/3;3=1,0,1~زنگهای در دسترس: 2/3;5=0,1,1~x;6=0,0,0~یادداشت");
    // The rewritten and the unchanged day keep their row ids: existing rows are updated in place,
    // not deleted and inserted again.
    EXPECT_EQ(text("SELECT id FROM TeacherAvailableSlots WHERE day_id = 3"), std::to_string(monday));
    EXPECT_EQ(text("SELECT id FROM TeacherAvailableSlots WHERE day_id = 5"), std::to_string(wednesday));
    EXPECT_FALSE(text("SELECT id FROM TeacherAvailableSlots WHERE id = ?", {tuesday}).has_value());
}

TEST_F(AvailableSlotFormTest, NothingToSaveStillConfirmsAndThursdayHasItsRow) {
    // The setting has to be changed before the form is built, since the constructor creates the
    // day rows.
    sql("UPDATE School SET is_including_thursday = 1");
    TeacherAvailableSlotForm f(teacher);
    ASSERT_EQ(f.slot_checkboxes.size(), 6u);
    QSignalSpy closed(&f, &TeacherAvailableSlotForm::form_closed);
    f.submit_form();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(rows(), "");

    TeacherAvailableSlotForm again(teacher);
    // A day without any free slot is the opposite of one without a row. It must be stored as 0,0,0
    // and read back as three empty boxes, not fall into the default of all available.
    for (auto* b : again.slot_checkboxes.at(6)) b->setChecked(false);
    again.submit_form();
    EXPECT_EQ(rows(), "6=0,0,0~زنگهای در دسترس: 0/3");
    TeacherAvailableSlotForm reopened(teacher);
    EXPECT_EQ(shown(reopened, 6), (std::vector<bool>{false, false, false}));
}

TEST_F(AvailableSlotFormTest, AFailedSaveKeepsTheDialogOpen) {
    TeacherAvailableSlotForm f(teacher);
    f.show();
    f.slot_checkboxes.at(1)[0]->setChecked(false);
    // Writes are blocked after the form has loaded, so the failure can only come from the save. A
    // slot was unticked first, because without a change there would be nothing to write.
    break_writes("TeacherAvailableSlots");
    QSignalSpy closed(&f, &TeacherAvailableSlotForm::form_closed);
    f.submit_form();
    EXPECT_EQ(closed.count(), 0);
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(last_box().startsWith("خطایی رخ داد: ")) << last_box().toStdString();
    EXPECT_EQ(count("TeacherAvailableSlots"), 0);
}

TEST_F(AvailableSlotFormTest, LooksLikeTheProgramsDialog) {
    // Six slots a day match the six flags of the row stored next, so the picture shows free and
    // forbidden slots side by side.
    sql("UPDATE School SET total_slots_per_day = 6");
    add_row(2, "1,1,0,0,1,1");
    TeacherAvailableSlotForm f(teacher);
    f.resize(800, 500);
    testing::grab_to(f, "teacher_available_slot_form.png");
}

}  // namespace
}  // namespace tavirel
