/*
 * Runs the school and grade view-models against a database holding the reference rows of the
 * fixture. The grade view-model is given the school one, because its list of the school's grades
 * depends on the stage of the stored school. The tests therefore follow a school from absent to
 * added, updated and deleted, and then look at the answers worked out from a School value alone.
 * The last test changes the database file under a live view-model.
 */
#include "viewmodels/school_view_model.h"

#include <gtest/gtest.h>

#include "repositories/grade/grade_repository.h"
#include "repositories/school/school_repository.h"
#include "viewmodels/grade_view_model.h"
#include "viewmodels/structure_file_fixture.h"

namespace tavirel {
namespace {

class SchoolViewModelTest : public testing::StructureFileFixture {
protected:
    void SetUp() override {
        StructureFileFixture::SetUp();
        arrange_reference();
    }
    std::shared_ptr<SchoolViewModel> vm =
        std::make_shared<SchoolViewModel>(std::make_shared<SchoolRepository>());
    // Must be declared after vm: members are built in order of declaration, and this one takes a
    // copy of that pointer.
    GradeViewModel grades{std::make_shared<GradeRepository>(), vm};
};

// Lookups give an empty result, false or a fallback name, but whatever needs the school's own data
// throws.
TEST_F(SchoolViewModelTest, WithoutASchoolOnlyTheLookupsAnswer) {
    EXPECT_FALSE(vm->get_single_school());
    EXPECT_FALSE(vm->is_school_setup_complete());
    EXPECT_EQ(vm->get_school_name(1), "نامشخص");
    EXPECT_THROW(vm->get_total_slots_per_day(), std::runtime_error);
    EXPECT_THROW(grades.get_school_all_grades(), std::runtime_error);
}

TEST_F(SchoolViewModelTest, AddUpdateAndReadTheSchool) {
    vm->add_school(2, "شهید", "123", "0912", 6, "مدیر", "1403-1404", "دولتی", true);
    const auto school = vm->get_single_school().value();
    EXPECT_EQ(school, (School{1, 2, "شهید", "123", "0912", 6, "مدیر", "1403-1404", "دولتی", true}));
    EXPECT_TRUE(vm->is_school_setup_complete());
    EXPECT_EQ(vm->get_total_slots_per_day(), 6);

    // Here the id comes first. All the other values are replaced, and std::nullopt clears the
    // principal's name instead of keeping the old one.
    vm->update_school(1, 3, "نمونه", "9", "0935", 4, std::nullopt, "1404-1405", "غیرانتفاعی", false);
    EXPECT_EQ(vm->get_school(1),
              (School{1, 3, "نمونه", "9", "0935", 4, std::nullopt, "1404-1405", "غیرانتفاعی", false}));
    EXPECT_EQ(vm->get_school_name(1), "نمونه");
    EXPECT_EQ(vm->get_all_schools().size(), 1u);

    // The grades of the school's stage only.
    std::vector<int> ids;
    // The update moved the school from stage 2 to stage 3, so three of the six grades remain.
    for (const auto& g : grades.get_school_all_grades()) ids.push_back(g.id.value());
    EXPECT_EQ(ids, (std::vector<int>{10, 11, 12}));
    EXPECT_EQ(grades.get_all_grades().size(), 6u);
    EXPECT_EQ(grades.get_grade_name_by_id(11), "یازدهم");
    // An unknown grade gives a dash, unlike an unknown school, which gives a word.
    EXPECT_EQ(grades.get_grade_name_by_id(99), "\u2014");
    // The grade's id is the second argument, after the stage.
    grades.update_grade(2, 9, 5, "نهم جدید");
    EXPECT_EQ(grades.get_grade(9), (Grade{9, 2, "نهم جدید"}));

    vm->delete_school(1);
    EXPECT_FALSE(vm->get_single_school());
}

TEST_F(SchoolViewModelTest, WorkDaysFollowThursdayAndAreFreshCopies) {
    School school;
    school.is_including_thursday = true;
    auto six = vm->get_school_work_days(school);
    ASSERT_EQ(six.size(), 6u);
    EXPECT_EQ(six.begin()->first, 1);
    EXPECT_EQ(six.at(6), "پنجشنبه");
    // Day names are compared to the character: day 4 is written with a zero-width non-joiner, days
    // 2 and 6 without one.
    EXPECT_EQ(six.at(4), "سه\u200cشنبه");
    EXPECT_EQ(six.at(2).find("\u200c"), std::string::npos);
    EXPECT_EQ(six.at(6).find("\u200c"), std::string::npos);
    // Emptying the returned map must not reach the view-model, or the next call would give no
    // days.
    six.clear();
    EXPECT_EQ(vm->get_school_work_days(school).size(), 6u);

    school.is_including_thursday = false;
    const auto five = vm->get_school_work_days(school);
    EXPECT_EQ(five.size(), 5u);
    EXPECT_EQ(five.rbegin()->first, 5);
}

TEST_F(SchoolViewModelTest, ElementaryIsStageOne) {
    School school;
    // The first pair is spelled out so that the list's type can be deduced; the bare braces after
    // it then convert. A school without a stage is not elementary.
    for (auto [stage, elementary] :
         {std::pair{std::optional<int>(1), true}, {2, false}, {3, false}, {std::optional<int>(), false}}) {
        school.stage_id = stage;
        EXPECT_EQ(vm->is_elementary_school(school), elementary);
    }
}

TEST_F(SchoolViewModelTest, AnswersForWhicheverFileIsCurrent) {
    vm->add_school(2, "اصلی", "1", "0912", 6, "م", "1403-1404", "دولتی", false);
    db::switch_db(true);
    // The second file needs its tables before it can be asked for a school. The view-model is not
    // rebuilt at either switch, so it must not hold on to the school it read before.
    db::init_db();
    EXPECT_FALSE(vm->get_single_school());
    db::switch_db(false);
    EXPECT_EQ(vm->get_single_school()->name, "اصلی");
}

}  // namespace
}  // namespace tavirel
