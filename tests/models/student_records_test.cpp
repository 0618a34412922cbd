/*
 * Checks the records kept about a student: the student, attendance, discipline steps, payments and
 * scores. Most are built by from_row, which reads values by position, so the tests fix how many
 * entries each record needs, which ones may be left out, and how nulls and flags are read. For
 * Student they also cover the way back, through to_row and to_dict.
 */
#include <gtest/gtest.h>

#include "models/attendance.h"
#include "models/discipline_step.h"
#include "models/score.h"
#include "models/student.h"
#include "models/student_payment/payment_item.h"
#include "models/student_payment/student_payment.h"

namespace tavirel {
namespace {

// Cuts a full row of 17 values down to the first width ones, to imitate a narrower table. A width
// above 17 would add nulls at the end.
db::Row students_row(std::size_t width) {
    std::vector<db::Value> v = {7,      "علی",        "احمدی", "c7",  "رضا", "0912",  "0913",
                                "0914", "1390/01/01", "7A",    "021", "خوب", "تهران", "یادداشت",
                                3,      "تذکر",       2};
    v.resize(width);
    return db::Row(v);
}

// Ten entries are the least a student needs. Wider rows fill more fields: fifteen reach sort, and
// seventeen also reach the last discipline title and step number. Fields beyond the end of the row
// stay absent.
TEST(Student, FromRowFillsTheFieldsTheRowReaches) {
    auto ten = Student::from_row(students_row(10));
    EXPECT_EQ(ten.classroom_name, "7A");
    EXPECT_FALSE(ten.home_phone || ten.health_status || ten.address || ten.important_notes || ten.sort);

    auto fifteen = Student::from_row(students_row(15));
    EXPECT_EQ(fifteen.sort, 3);
    EXPECT_EQ(fifteen.important_notes, "یادداشت");
    EXPECT_FALSE(fifteen.last_discipline_title || fifteen.last_discipline_step_number);

    auto seventeen = Student::from_row(students_row(17));
    EXPECT_EQ(seventeen.last_discipline_title, "تذکر");
    EXPECT_EQ(seventeen.last_discipline_step_number, 2);

    EXPECT_THROW(Student::from_row(students_row(9)), std::out_of_range);
}

TEST(Student, RowAndDictionaryForms) {
    auto s = Student::from_row(students_row(17));
    auto row = s.to_row();
    // The id is not part of this row, so each value sits one place earlier than in the row read:
    // sort moves from index 14 to 13. The two discipline fields are left out as well.
    ASSERT_EQ(row.size(), 14u);
    EXPECT_EQ(row[0], db::Value("علی"));
    EXPECT_EQ(row[2], db::Value("c7"));
    EXPECT_EQ(row[13], db::Value(3));

    // A record of an unmigrated file carries absent values in the later places.
    auto short_row = Student::from_row(students_row(10)).to_row();
    for (std::size_t i = 9; i < 14; ++i) EXPECT_TRUE(short_row[i].is_null()) << i;

    auto d = s.to_dict();
    // The number of entries is fixed, whatever the record holds; absent fields are written as
    // null, as the empty student below shows.
    ASSERT_EQ(d.size(), 18u);
    EXPECT_EQ(d.begin().key(), "id");
    EXPECT_EQ(d["student_id"], 7);
    EXPECT_EQ(d["last_discipline_step_number"], 2);

    auto empty = Student{}.to_dict();
    ASSERT_EQ(empty.size(), 18u);
    for (const auto& [k, v] : empty.items()) EXPECT_TRUE(v.is_null()) << k;
}

TEST(Attendance, FromRowTurnsTheFlagsIntoBooleans) {
    // A null flag reads as false, while a null note stays absent.
    auto a = Attendance::from_row(db::Row({1, 4, "3", 12, 1, db::Value(), db::Value()}));
    EXPECT_TRUE(a.is_absent);
    EXPECT_FALSE(a.is_justified);
    EXPECT_EQ(a.month, "3");
    EXPECT_FALSE(a.note);
    // Any non-zero flag counts as true, here a 2.
    EXPECT_TRUE(Attendance::from_row(db::Row({1, 4, "3", 12, 0, 2, "n"})).is_justified);
    // The note may be null but its place must exist, so six entries are too few.
    EXPECT_THROW(Attendance::from_row(db::Row({1, 4, "3", 12, 1, 0})), std::out_of_range);

    Attendance fresh;
    fresh.student_id = 4;
    fresh.month = "1";
    fresh.day = 2;
    fresh.is_absent = true;
    EXPECT_FALSE(fresh.is_justified);
    EXPECT_FALSE(fresh.note || fresh.id);
}

TEST(DisciplineStep, DefaultsAndCompletion) {
    DisciplineStep d;
    d.student_id = 1;
    d.title = "تذکر";
    EXPECT_EQ(d.description, "");
    EXPECT_EQ(d.note, "");
    EXPECT_FALSE(d.completed_at || d.recorded_at || d.id || d.step);
    EXPECT_FALSE(d.is_completed());
    // Completion depends on completed_at being present, not on its content, so even an empty text
    // marks the step as done.
    d.completed_at = "";
    EXPECT_TRUE(d.is_completed());
}

TEST(PaymentRecords, FromRowWidths) {
    auto required = PaymentItem::from_row(db::Row({1, "شهریه", db::Value(), 3000000, "1404/07/01", 0, "t"}));
    EXPECT_FALSE(required.is_optional);
    EXPECT_EQ(required.amount, 3000000);
    EXPECT_TRUE(PaymentItem::from_row(db::Row({1, "کمک", db::Value(), 5, db::Value(), 1, "t"})).is_optional);
    // A payment item takes exactly seven entries. Six fail and so do eight, unlike Schedule and
    // Day rows, where extra entries are ignored.
    EXPECT_THROW(PaymentItem::from_row(db::Row({1, "x", db::Value(), 5, db::Value(), 1})), std::out_of_range);
    EXPECT_THROW(PaymentItem::from_row(db::Row({1, "x", db::Value(), 5, db::Value(), 1, "t", 9})),
                 std::out_of_range);

    // The note may be left out of the row, which gives empty text; a sixth entry that is null
    // gives an absent note instead.
    auto five = StudentPayment::from_row(db::Row({2, 3, 4, 500, "1404/08/01"}));
    EXPECT_EQ(five.note, "");
    auto six = StudentPayment::from_row(db::Row({2, 3, 4, 500, "1404/08/01", db::Value()}));
    EXPECT_FALSE(six.note);
    EXPECT_THROW(StudentPayment::from_row(db::Row({2, 3, 4, 500})), std::out_of_range);

    // Amounts are whole toman, wider than 32 bits when a school asks for it.
    auto big = StudentPayment::from_row(db::Row({2, 3, 4, 5'000'000'000LL, "x"}));
    EXPECT_EQ(big.paid_amount, 5'000'000'000LL);
}

TEST(Score, FromRowKeepsAnEmptyScoreAbsent) {
    // A null score must stay absent and not become 0, which would be a real mark.
    auto s = Score::from_row(db::Row({1, 2, 3, "مهر", 1, db::Value(), "2025-01-01 10:00:00"}));
    EXPECT_FALSE(s.score_value);
    EXPECT_EQ(s.month, "مهر");
    EXPECT_EQ(Score::from_row(db::Row({1, 2, 3, "مهر", 1, 18.5, "t"})).score_value, 18.5);
}

}  // namespace
}  // namespace tavirel
