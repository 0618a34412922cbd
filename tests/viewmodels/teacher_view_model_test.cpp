#include "viewmodels/teacher_view_model.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "database/sqlite_connection.h"
#include "repositories/teacher/teacher_repository.h"
#include "viewmodels/staff_fixture.h"

namespace tavirel {
namespace {

class TeacherViewModelTest : public testing::StaffFileFixture {
protected:
    TeacherViewModel vm{std::make_shared<TeacherRepository>()};

    std::optional<std::string> stored_days(int id) {
        return sql("SELECT available_days FROM Teachers WHERE id = ?", {id}).rows.at(0).text_at(0);
    }
};

TEST_F(TeacherViewModelTest, ReadsPresenceDaysItemByItem) {
    struct Case {
        std::optional<std::string> stored;
        std::vector<int> days;
        std::vector<int> present;  // of days 1..6
    };
    const std::vector<Case> cases = {
        {"1, 3,x,,5", {1, 3, 5}, {1, 3, 5}},
        {"3,3", {3, 3}, {3}},
        {"12", {12}, {}},
        {"", {}, {1, 2, 3, 4, 5, 6}},
        {std::string(TeacherViewModel::no_presence_day), {}, {}},
    };
    for (const auto& c : cases) {
        const int id = add_teacher("علی", "احمدی");
        sql("UPDATE Teachers SET available_days = ? WHERE id = ?", {c.stored, id});
        EXPECT_EQ(vm.get_teacher_days(id), c.days) << c.stored.value_or("<null>");
        const Teacher t = vm.get_teacher(id).value();
        std::vector<int> present;
        for (int d = 1; d <= 6; ++d)
            if (vm.is_teacher_present_on_day(t, d)) present.push_back(d);
        EXPECT_EQ(present, c.present) << c.stored.value_or("<null>");
    }
    Teacher absent;
    EXPECT_TRUE(vm.is_teacher_present_on_day(absent, 4));
    EXPECT_TRUE(vm.get_teacher_days(999).empty());
}

TEST_F(TeacherViewModelTest, WritesPresenceDaysSorted) {
    const int id = add_teacher("علی", "احمدی", "1,2", 20);
    struct Case {
        std::vector<int> days;
        std::string stored;
    };
    for (const Case& c : std::vector<Case>{{{5, 1, 3}, "1,3,5"}, {{10, 9}, "9,10"}, {{3, 3}, "3,3"}}) {
        auto written = vm.update_teacher_days(id, c.days);
        ASSERT_TRUE(written);
        EXPECT_EQ(written->available_days, c.stored);
        EXPECT_EQ(stored_days(id), c.stored);
    }
    // The other columns are written back as they were.
    auto t = vm.get_teacher(id).value();
    EXPECT_EQ(t.first_name, "علی");
    EXPECT_EQ(t.available_hours, 20);
}

TEST_F(TeacherViewModelTest, ATeacherArrangedOnNoDayIsPresentOnNoDay) {
    const int id = add_teacher("علی", "احمدی", "1,2");
    vm.update_teacher_days(id, {});
    const Teacher t = vm.get_teacher(id).value();
    for (int d = 1; d <= 6; ++d) EXPECT_FALSE(vm.is_teacher_present_on_day(t, d)) << d;
    EXPECT_TRUE(vm.get_teacher_days(id).empty());
}

TEST_F(TeacherViewModelTest, UnknownIdsWriteNothing) {
    const int id = add_teacher("علی", "احمدی", "1,2", 20);
    EXPECT_FALSE(vm.update_teacher_days(id + 1, {3}));
    EXPECT_FALSE(vm.update_teacher_hours(id + 1, 5));
    EXPECT_EQ(vm.get_teacher_name(id + 1), "");
    EXPECT_FALSE(vm.get_teacher_by_id(id + 1));
    vm.delete_teacher(id + 1);
    EXPECT_EQ(count("Teachers"), 1);
    EXPECT_EQ(stored_days(id), "1,2");

    EXPECT_EQ(vm.update_teacher_hours(id, 0)->available_hours, 0);
    EXPECT_EQ(sql("SELECT available_hours FROM Teachers").rows.at(0).int_at(0), 0);
}

TEST_F(TeacherViewModelTest, NamesForDisplay) {
    const int id = add_teacher("علی", "احمدی");
    EXPECT_EQ(vm.get_teacher_name(id), "علی احمدی");
    EXPECT_EQ(vm.get_teacher_name(id, false), " آقای احمدی");
}

TEST_F(TeacherViewModelTest, AddAndUpdateWriteTheValuesAsGiven) {
    Teacher added = vm.add_teacher("خانم", "زهرا", "کریمی", "2", "1,3", 18, "4,5", "7", "0912", "3");
    ASSERT_TRUE(added.id);
    EXPECT_EQ(vm.get_teacher(*added.id), added);
    EXPECT_EQ(added.limited_to_classrooms, "3");

    Teacher updated =
        vm.update_teacher(*added.id, "خانم", "زهرا", "کریمی", "2", "1,3", 18, "4,5", "7", "0912");
    EXPECT_EQ(vm.get_teacher(*added.id), updated);
    EXPECT_FALSE(vm.get_teacher(*added.id)->limited_to_classrooms);

    // An unknown id changes no row and still gives the record built.
    Teacher ghost = vm.update_teacher(999, "آقای", "x", "y", "1", "1", 1, "1", std::nullopt, std::nullopt);
    EXPECT_EQ(ghost.id, 999);
    EXPECT_EQ(count("Teachers"), 1);

    EXPECT_THROW(vm.add_teacher("آقای", std::nullopt, "y", "1", "1", 1, "1", std::nullopt, std::nullopt),
                 db::DatabaseError);

    // A value far longer than its field is refused with its reason; nothing changes.
    const std::string long_name(300, 'x');
    try {
        vm.update_teacher(*added.id, "خانم", "زهرا", long_name, "2", "1,3", 18, "4,5", "7", "0912");
        ADD_FAILURE() << "stored";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), "«نام خانوادگی» بیش از 200 نویسه است؛ اطلاعات ذخیره نشد.");
    }
    EXPECT_THROW(vm.add_teacher("آقای", "علی", "رضایی", "1", "1", 1, "1", std::nullopt, std::string(60, '9')),
                 std::invalid_argument);
    EXPECT_EQ(vm.get_teacher(*added.id), updated);
    EXPECT_EQ(count("Teachers"), 1);
}

TEST_F(TeacherViewModelTest, ListsAndSearchesInFamilyNameOrder) {
    add_teacher("رضا", "یزدانی");
    add_teacher("علی", "احمدی");
    add_teacher("سارا", "بهرامی");
    std::vector<std::string> order;
    for (const auto& t : vm.get_all_teachers()) order.push_back(*t.last_name);
    EXPECT_EQ(order, (std::vector<std::string>{"احمدی", "بهرامی", "یزدانی"}));
    auto found = vm.search_teachers("ر");  // رضا and سارا, by family name
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].last_name, "بهرامی");
    EXPECT_EQ(found[1].last_name, "یزدانی");
    EXPECT_EQ(vm.search_teachers("100%").size(), 0u);
}

TEST_F(TeacherViewModelTest, GuessesTheStudyMajorByTheFirstKeywordOfTheTable) {
    const std::vector<std::pair<std::optional<std::string>, int>> cases = {
        {std::nullopt, 1},    {"", 1},           {"   ", 1},        {"ادبیات فارسی", 1}, {"آمار و ریاضی", 2},
        {"فیزیک و ریاضی", 2}, {"زیست شناسی", 3}, {"علوم تجربی", 1}, {"تربیت بدنی", 1},   {"شیمی", 3},
        {"رياضي", 1},  // Arabic yeh: no match
    };
    for (const auto& [field, id] : cases)
        EXPECT_EQ(vm.guess_study_major_id(field), id) << field.value_or("<null>");
}

}  // namespace
}  // namespace tavirel
