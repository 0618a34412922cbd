/*
 * Checks how the exam records start out, how they are built from database rows, and how the
 * seating configuration passes through its JSON document form. The configuration tests write an
 * object with to_document and read it back with from_document. Room count and capacity are not
 * stored as such in that document, so the round trip is compared only after both are copied over
 * by hand.
 */
#include <gtest/gtest.h>

#include "models/exam/exam_paper_delivery.h"
#include "models/exam/exam_schedule/exam_schedule.h"
#include "models/exam/exam_schedule/exam_schedule_item.h"
#include "models/exam/question_designer.h"
#include "models/exam/seat_assignment/seat_assignment_config.h"
#include "models/exam/seat_assignment/seat_assignment_result.h"

namespace tavirel {
namespace {

TEST(ExamRecords, Defaults) {
    ExamScheduleItem item;
    EXPECT_EQ(item.schedule_id, 0);
    EXPECT_EQ(item.row_index, 0);
    EXPECT_EQ(item.day_index, 0);
    EXPECT_EQ(item.date, "");
    EXPECT_EQ(item.subject, "");
    EXPECT_EQ(item.note, "");
    EXPECT_EQ(item, ExamScheduleItem{});

    ExamSchedule head;
    EXPECT_EQ(head.title, "");
    EXPECT_FALSE(head.id || head.description || head.created_at || head.major_id);
}

// The trailing nulls must arrive as absent optionals, while the 10 just before the null in the
// delivery row still lands in grade_id.
TEST(ExamRecords, AbsentGradeAndMajorFromRow) {
    auto q = QuestionDesigner::from_row(db::Row({1, 4, 9, db::Value(), db::Value()}));
    EXPECT_FALSE(q.grade_id || q.major_id);
    auto d = ExamPaperDelivery::from_row(db::Row({1, 4, 2, 9, 10, db::Value()}));
    EXPECT_EQ(d.grade_id, 10);
    EXPECT_FALSE(d.major_id);
}

TEST(SeatAssignmentConfig, DocumentRoundTrip) {
    SeatAssignmentConfig c;
    c.number_of_rooms = 7;
    c.method = "grouped";
    c.room_capacity = 30;
    c.simultaneous_exam = false;
    c.grouped_grades = {{10, 11}, {12}};
    c.room_configs = {{"کلاس ۱", 30}, {"سالن", 12}};
    auto doc = c.to_document();
    EXPECT_EQ(
        json::dump(doc),
        "{\"method\": \"grouped\", \"simultaneous_exam\": false, \"include_student_name_on_paper\": true, "
        "\"grouped_grades\": [[10, 11], [12]], \"room_configs\": [{\"name\": \"کلاس ۱\", \"capacity\": 30}, "
        "{\"name\": \"سالن\", \"capacity\": 12}]}");
    auto back = SeatAssignmentConfig::from_document(doc);
    // The document carries no room count, so it comes back as the number of room_configs entries:
    // two rooms give 2, not the 7 set above.
    EXPECT_EQ(back.number_of_rooms, 2);
    EXPECT_FALSE(back.room_capacity);
    back.number_of_rooms = c.number_of_rooms;
    back.room_capacity = c.room_capacity;
    EXPECT_EQ(back, c);
}

TEST(SeatAssignmentConfig, MissingAndNullMembers) {
    auto empty = SeatAssignmentConfig::from_document(json::Json::object());
    EXPECT_EQ(empty.method, "");
    EXPECT_TRUE(empty.simultaneous_exam);
    EXPECT_TRUE(empty.include_student_name_on_paper);
    EXPECT_TRUE(empty.grouped_grades.empty());
    EXPECT_TRUE(empty.room_configs.empty());
    EXPECT_EQ(empty.number_of_rooms, 0);

    // A null method stays absent, whereas a missing one reads as empty text. For grouped_grades
    // null and missing both give an empty list.
    auto nulls = SeatAssignmentConfig::from_document(
        json::Json::parse(R"({"method": null, "grouped_grades": null, "room_configs": []})"));
    EXPECT_FALSE(nulls.method);
    EXPECT_TRUE(nulls.grouped_grades.empty());

    // room_configs is stricter than grouped_grades: null is refused, and each entry must be an
    // object that has a capacity.
    const char* bad[] = {
        R"([])",
        R"({"room_configs": null})",
        R"({"room_configs": 3})",
        R"({"room_configs": [5]})",
        R"({"room_configs": [{"name": "a"}]})",
    };
    for (const char* text : bad)
        EXPECT_THROW(SeatAssignmentConfig::from_document(json::Json::parse(text)), std::invalid_argument)
            << text;

    // The name is optional in memory but required in the document, so writing fails instead of
    // storing a null name.
    SeatAssignmentConfig nameless;
    nameless.method = "simultaneous";
    nameless.room_configs = {{std::nullopt, 20}};
    EXPECT_THROW(nameless.to_document(), std::invalid_argument);
}

TEST(SeatAssignmentResult, GroupsMayShareSeats) {
    SeatAssignmentResult first{1, 1, Student{}, "الف"};
    SeatAssignmentResult second = first;
    first.student.id = 1;
    second.student.id = 2;
    EXPECT_EQ(first.seat_number, second.seat_number);
    EXPECT_NE(first, second);
}

}  // namespace
}  // namespace tavirel
