/*
 * Builds teacher, subject and free-slot records from database rows written out in the tests, and
 * compares them field by field. A row with too few columns must throw, not give a half-filled
 * record. One more test runs stored mobile numbers through the accessor that hides placeholders.
 * No database is opened.
 */
#include <gtest/gtest.h>

#include "models/teacher.h"
#include "models/teacher_available_slot.h"
#include "models/teacher_subject.h"

namespace tavirel {
namespace {

TEST(Teacher, FromRowKeepsStudyMajorAsText) {
    const db::Value null;
    auto t =
        Teacher::from_row(db::Row({4, "خانم", "مریم", "احمدی", 2, "1,2,3", 24, "5,6", null, "0912", null}));
    EXPECT_EQ(t.id, 4);
    // The row holds the integer 2, yet the field must read as the text "2".
    EXPECT_EQ(t.study_major_id, "2");
    EXPECT_EQ(t.available_hours, 24);
    EXPECT_EQ(t.forbidden_grade_ids, std::nullopt);
    EXPECT_EQ(t.mobile_number, "0912");
    EXPECT_EQ(Teacher{}, Teacher{});
    EXPECT_THROW(Teacher::from_row(db::Row({4, "خانم", "مریم"})), std::out_of_range);
}

TEST(Teacher, APlaceholderMobileIsNoNumber) {
    const std::vector<std::pair<std::optional<std::string>, std::optional<std::string>>> cases = {
        {std::nullopt, std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"09", std::nullopt},
        {" 09 ", std::nullopt},
        {"09121234567", "09121234567"},
        {"091", "091"},  // a number begun is data, checked where it is typed
    };
    for (const auto& [stored, shown] : cases) {
        Teacher t;
        // The stored text may be absent, blank or a bare prefix with spaces round it; these all
        // come back as nullopt.
        t.mobile_number = stored;
        EXPECT_EQ(t.known_mobile_number(), shown) << stored.value_or("(none)");
    }
}

TEST(TeacherSubject, ComparesEveryField) {
    TeacherSubject a{1, 2, "1,2,3", 6, std::nullopt};
    TeacherSubject b = a;
    EXPECT_EQ(a, b);
    // An empty note and an absent one are different values, so this line alone makes the two
    // records unequal.
    b.notes = "";
    EXPECT_NE(a, b);
    EXPECT_EQ(TeacherSubject::from_row(db::Row({1, 2, "1,2,3", 6, db::Value()})), a);
}

TEST(TeacherAvailableSlot, FromRow) {
    TeacherAvailableSlot want{3, 2, 6, "1,0,1", "n"};
    EXPECT_EQ(TeacherAvailableSlot::from_row(db::Row({3, 2, 6, "1,0,1", "n"})), want);
    EXPECT_THROW(TeacherAvailableSlot::from_row(db::Row({3, 2, 6, "1,0,1"})), std::out_of_range);
}

}  // namespace
}  // namespace tavirel
