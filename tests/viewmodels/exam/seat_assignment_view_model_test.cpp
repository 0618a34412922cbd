/*
 * Checks how students are spread over exam rooms, how the seats become printed cards, and how the
 * room setup is stored and read back. Planning tests pass a null repository: set_config() hands
 * over the rooms, generate_seating_plan() fills assignments or error_message, and generate_cards()
 * turns assignments into texts. The storage test uses real repositories on the exam fixture.
 * There, one view model writes and a second one reads, so the values have to travel through the
 * store.
 */
#include "viewmodels/exam/seat_assignment_view_model.h"

#include <gtest/gtest.h>

#include <tuple>

#include "exam_file_fixture.h"
#include "repositories/exam/seat_assignment/seat_assignment_config_repository.h"

namespace tavirel {
namespace {

// Id and last name are the same for each student made here, so tests tell them apart by first
// name. A grade other than 10 gets the second label, and an empty grade_id leaves the student
// without a grade.
Student student(const std::string& name, std::optional<int> grade_id) {
    Student s;
    s.id = 0;
    s.name = name;
    s.last_name = "x";
    if (grade_id) s.grade = Grade{grade_id, 3, grade_id == 10 ? "دهم" : "یازدهم"};
    return s;
}

// Students p1..p<n> of grade 10 followed by q1..q<m> of grade 11.
std::vector<Student> students(int p, int q = 0) {
    std::vector<Student> out;
    for (int i = 1; i <= p; ++i) out.push_back(student("p" + std::to_string(i), 10));
    for (int i = 1; i <= q; ++i) out.push_back(student("q" + std::to_string(i), 11));
    return out;
}

// The room count is taken from the list, so the two cannot disagree. The groups are used by the
// cases with simultaneous set to false.
SeatAssignmentConfig rooms(std::vector<RoomConfig> list, bool simultaneous = true,
                           std::vector<std::vector<int>> groups = {}) {
    SeatAssignmentConfig c;
    c.number_of_rooms = static_cast<int>(list.size());
    c.simultaneous_exam = simultaneous;
    c.grouped_grades = std::move(groups);
    c.room_configs = std::move(list);
    return c;
}

// Five seats in total, so five students fit exactly and six are one too many.
const std::vector<RoomConfig> a3_b2 = {{"A", 3}, {"B", 2}};

using Seat = std::tuple<int, int, std::string, std::string>;  // room, seat, room name, student

// An empty expected list goes both with a refused plan and with a plan for no students; ok and
// error tell the two apart.
struct SeatingCase {
    const char* name;
    SeatAssignmentConfig config;
    std::vector<Student> students;
    bool ok;
    std::vector<Seat> expected;
    std::optional<std::string> error;
};

class SeatingTest : public ::testing::TestWithParam<SeatingCase> {};

TEST_P(SeatingTest, Numbers) {
    const auto& c = GetParam();
    SeatAssignmentViewModel vm(nullptr);
    vm.set_config(c.config);
    // A leftover message from an earlier run has to be gone after a success and replaced after a
    // failure, so the error comparison below covers both.
    vm.error_message = "earlier";
    EXPECT_EQ(vm.generate_seating_plan(c.students, 101), c.ok);
    std::vector<Seat> got;
    for (const auto& a : vm.assignments)
        got.emplace_back(a.room_number, a.seat_number, a.room_name.value_or(""), *a.student.name);
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(vm.error_message, c.error);
    // Planning must leave the configuration as it was given.
    EXPECT_EQ(vm.config, c.config);
}

// In grouped mode each group walks the rooms from the first number again: p1 to p3 take 101 to 103
// in A, p4 takes 104 in B, while q1 and q2 share 101 and 102. In simultaneous mode one sequence
// runs through all students. Group numbers in errors count from 1 and include groups without
// students: 12 is empty, 11 fits, and the three students of 10 exceed two seats, so group 3 is
// named and no partial plan remains.
INSTANTIATE_TEST_SUITE_P(
    Cases, SeatingTest,
    ::testing::Values(
        SeatingCase{"GroupedWorkedExample",
                    rooms(a3_b2, false, {{10}, {11}}),
                    students(4, 2),
                    true,
                    {{1, 101, "A", "p1"},
                     {1, 101, "A", "q1"},
                     {1, 102, "A", "p2"},
                     {1, 102, "A", "q2"},
                     {1, 103, "A", "p3"},
                     {2, 104, "B", "p4"}},
                    std::nullopt},
        SeatingCase{"SimultaneousFillsToTheLastSeat",
                    rooms(a3_b2),
                    students(3, 2),
                    true,
                    {{1, 101, "A", "p1"},
                     {1, 102, "A", "p2"},
                     {1, 103, "A", "p3"},
                     {2, 104, "B", "q1"},
                     {2, 105, "B", "q2"}},
                    std::nullopt},
        SeatingCase{
            "SimultaneousOneStudentTooMany",
            rooms(a3_b2),
            students(6),
            false,
            {},
            "ظرفیت کل اتاق‌ها (5) کمتر از تعداد دانش‌آموزان (6) "
            "است."},
        SeatingCase{"RoomsGoInTheGivenOrder",
                    rooms({{"Z", 1}, {"A", 5}}),
                    students(2),
                    true,
                    {{1, 101, "Z", "p1"}, {2, 102, "A", "p2"}},
                    std::nullopt},
        SeatingCase{"SimultaneousNoStudents", rooms(a3_b2), {}, true, {}, std::nullopt},
        SeatingCase{"GroupedNoStudents", rooms(a3_b2, false, {{10}}), {}, true, {}, std::nullopt},
        SeatingCase{"NoRooms", rooms({}), students(1), false, {}, "هیچ اتاقی تعریف نشده است."},
        SeatingCase{"GroupedWithoutGroups",
                    rooms(a3_b2, false),
                    students(1),
                    false,
                    {},
                    "هیچ گروهی برای حالت ترکیبی تعریف نشده است."},
        SeatingCase{"UngroupedStudentsGetNoSeat",
                    rooms(a3_b2, false, {{11}}),
                    {student("p1", 10), student("n", std::nullopt), student("q1", 11)},
                    true,
                    {{1, 101, "A", "q1"}},
                    std::nullopt},
        SeatingCase{"AGroupRunsOutLeavingNothingToPrint",
                    rooms({{"A", 1}, {"B", 1}}, false, {{12}, {11}, {10}}),
                    students(3, 1),
                    false,
                    {},
                    "تعداد اتاق‌ها برای گروه 3 کافی نیست."}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a first number, four students get 1 to 3 in room A and 4 in room B.
TEST(SeatAssignmentViewModel, NumberingStartsAtOneByDefault) {
    SeatAssignmentViewModel vm(nullptr);
    vm.set_config(rooms(a3_b2));
    ASSERT_TRUE(vm.generate_seating_plan(students(4)));
    EXPECT_EQ(vm.assignments.front().seat_number, 1);
    EXPECT_EQ(vm.assignments.back().seat_number, 4);
    vm.clean_result();
    EXPECT_TRUE(vm.assignments.empty());
}

// Assignments with the same seat number are joined on one card, one line per student. Six
// assignments on the numbers 101 to 104 therefore give four cards, the first two with two lines.
TEST(SeatAssignmentViewModel, CardsPerSeat) {
    SeatAssignmentViewModel vm(nullptr);
    vm.set_config(rooms(a3_b2, false, {{10}, {11}}));
    ASSERT_TRUE(vm.generate_seating_plan(students(4, 2), 101));
    EXPECT_EQ(SeatAssignmentViewModel::generate_cards(vm.assignments),
              (std::vector<std::string>{"101\nدهم | p1 x\nیازدهم | q1 x", "102\nدهم | p2 x\nیازدهم | q2 x",
                                        "103\nدهم | p3 x", "104\nدهم | p4 x"}));
    EXPECT_TRUE(SeatAssignmentViewModel::generate_cards({}).empty());
}

class SeatConfigStorageTest : public testing::ExamFileFixture {};

TEST_F(SeatConfigStorageTest, SaveLoadAndDelete) {
    SeatAssignmentViewModel vm(std::make_shared<SeatAssignmentConfigRepository>());
    EXPECT_FALSE(vm.save_config());
    EXPECT_EQ(vm.error_message, "تنظیمی برای ذخیره وجود ندارد.");
    EXPECT_FALSE(vm.load_config());
    EXPECT_EQ(vm.error_message, "تنظیمی یافت نشد.");
    // A failed load on a fresh view model must not leave a default configuration behind.
    EXPECT_FALSE(vm.config);

    auto stored = rooms({{"کلاس ۱", 30}, {"نمازخانه", 60}}, false, {{10, 11}});
    // rooms() does not set the method, so it is given a value here to have it compared after the
    // round trip.
    stored.method = "grouped";
    vm.set_config(stored);
    EXPECT_TRUE(vm.save_config());
    vm.generate_seating_plan(students(2), 1);
    const auto seated = vm.assignments;

    SeatAssignmentViewModel other(std::make_shared<SeatAssignmentConfigRepository>());
    // Starts with a different setup, so the equality below holds only if loading replaces it.
    other.config = rooms(a3_b2);
    EXPECT_TRUE(other.load_config());
    EXPECT_EQ(other.config, stored);
    // Loading swaps the configuration but leaves a finished seating in place.
    EXPECT_TRUE(vm.load_config());
    EXPECT_EQ(vm.assignments, seated);

    EXPECT_TRUE(vm.delete_config());
    EXPECT_FALSE(other.load_config());
    EXPECT_EQ(other.config, stored);  // a failed load keeps what was there
}

}  // namespace
}  // namespace tavirel
