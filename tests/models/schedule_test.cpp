/*
 * Checks how a timetable row becomes a Schedule and how its two halves are summed up in one
 * SlotStatus. from_row fills the fields by position, and get_slot_status then works from the two
 * subjects and the two forbidden flags. The status tests set those fields directly, so they do not
 * depend on the row reader.
 */
#include "models/schedule.h"

#include <gtest/gtest.h>

namespace tavirel {
namespace {

TEST(Schedule, FromRowFlagsByTruth) {
    const db::Value null;
    struct Case {
        db::Value flag1, flag2;
        bool want1, want2;
    };
    // Flags count as true by value: 2 is true and null is false. Text is read as well, and "0" is
    // false although it is not empty.
    const Case cases[] = {
        {0, 1, false, true},
        {null, null, false, false},
        {2, 0, true, false},
        {"1", "0", true, false},
    };
    for (const auto& c : cases) {
        auto s = Schedule::from_row(db::Row({7, 3, 2, 5, 11, null, 4, null, c.flag1, c.flag2}));
        EXPECT_EQ(s.is_forbidden_slot_1, c.want1);
        EXPECT_EQ(s.is_forbidden_slot_2, c.want2);
        EXPECT_EQ(s.id, 7);
        EXPECT_EQ(s.slot, 3);
        EXPECT_EQ(s.day_id, 2);
        EXPECT_EQ(s.classrooms_id, 5);
        EXPECT_EQ(s.subject_id_1, 11);
        EXPECT_EQ(s.subject_id_2, std::nullopt);
        EXPECT_EQ(s.teacher_id_1, 4);
    }
}

// The second flag is the tenth entry, so nine entries must fail instead of leaving it at a
// default. An eleventh is ignored.
TEST(Schedule, FromRowNeedsTenEntriesAndIgnoresMore) {
    EXPECT_THROW(Schedule::from_row(db::Row({1, 1, 1, 1, 1, 1, 1, 1, 0})), std::out_of_range);
    auto s = Schedule::from_row(db::Row({1, 1, 1, 1, 1, 1, 1, 1, 0, 1, "extra"}));
    EXPECT_TRUE(s.is_forbidden_slot_2);
}

TEST(Schedule, SlotStatus) {
    struct Case {
        const char* what;
        std::optional<int> subject1, subject2, teacher1;
        bool forbidden1, forbidden2;
        SlotStatus want;
    };
    // Two forbidden halves are decided first, whatever subjects they hold. Otherwise a half is
    // filled when it is forbidden or has a subject: first forbidden with nothing in the second
    // gives SECOND_EMPTY. A subject is judged by its presence, not its value, so id 0 fills a
    // half.
    const Case cases[] = {
        {"nothing", {}, {}, {}, false, false, SlotStatus::BOTH_EMPTY},
        {"teacher alone does not fill a half", {}, {}, 4, false, false, SlotStatus::BOTH_EMPTY},
        {"both forbidden beats subjects", 3, 3, 4, true, true, SlotStatus::BOTH_FORBIDDEN},
        {"first forbidden, second empty", {}, {}, {}, true, false, SlotStatus::SECOND_EMPTY},
        {"first empty, second forbidden", {}, {}, {}, false, true, SlotStatus::FIRST_EMPTY},
        {"first forbidden, second subject", {}, 3, {}, true, false, SlotStatus::NONE_EMPTY},
        {"subject without teacher", 3, 3, {}, false, false, SlotStatus::NONE_EMPTY},
        {"subject id 0 is a subject", 0, {}, {}, false, false, SlotStatus::SECOND_EMPTY},
        {"second only", {}, 3, {}, false, false, SlotStatus::FIRST_EMPTY},
    };
    for (const auto& c : cases) {
        Schedule s;
        s.subject_id_1 = c.subject1;
        s.subject_id_2 = c.subject2;
        s.teacher_id_1 = c.teacher1;
        s.is_forbidden_slot_1 = c.forbidden1;
        s.is_forbidden_slot_2 = c.forbidden2;
        EXPECT_EQ(s.get_slot_status(), c.want) << c.what;
    }
    EXPECT_STREQ(slot_status_value(SlotStatus::BOTH_EMPTY), "both_empty");
    // This text is in capitals, unlike "both_empty", so code that compares the texts has to match
    // each spelling exactly.
    EXPECT_STREQ(slot_status_value(SlotStatus::BOTH_FORBIDDEN), "BOTH_FORBIDDEN");
}

}  // namespace
}  // namespace tavirel
