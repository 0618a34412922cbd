/*
 * Checks which entries the view model suppliers put into the container, in what order, and that
 * nested view models are the shared ones. The tests compare the container's key list, so they
 * depend on starting from an empty container.
 */
#include "di/viewmodel_providers.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "database/db.h"
#include "di/di_container.h"
#include "viewmodels/classroom_view_model.h"
#include "viewmodels/grade_view_model.h"
#include "viewmodels/schedule_view_model.h"
#include "viewmodels/school_view_model.h"

namespace tavirel {
namespace {

// The container outlives a single test, so it is emptied on both sides of each one. Switching the
// database back here also covers a test that ends between its own two switches.
class ViewModelProvidersTest : public ::testing::Test {
protected:
    void SetUp() override { DIContainer::clear(); }
    void TearDown() override {
        db::switch_db(false);
        DIContainer::clear();
    }
};

TEST_F(ViewModelProvidersTest, TheSchoolViewModelHoldsTheSharedRepositoryAndSurvivesASwitchOfSchool) {
    auto vm = get_school_viewmodel();
    // Comparing the whole list shows that the repository is stored before its holder and that
    // nothing else was created.
    EXPECT_EQ(DIContainer::keys(), (std::vector<std::string>{"school_repository", "SchoolViewModel"}));
    EXPECT_EQ(vm->repo(), get_school_repository());
    db::switch_db(true);
    EXPECT_EQ(get_school_viewmodel(), vm);
    db::switch_db(false);
    EXPECT_EQ(get_school_viewmodel(), vm);
    EXPECT_EQ(DIContainer::keys().size(), 2u);
}

TEST_F(ViewModelProvidersTest, NestedViewModelsAreTheSharedOnesAndStoredBeforeTheirHolders) {
    auto classroom = get_classroom_viewmodel();
    // The chain in the order the suppliers are asked for; helpers that the
    // classes themselves take in between do not count here.
    const std::vector<std::string> chain = {"classroom_repo",    "schedule_repository", "subject_repository",
                                            "SubjectViewModel",  "teacher_repository",  "TeacherViewModel",
                                            "school_repository", "SchoolViewModel",     "ScheduleViewModel",
                                            "ClassroomViewModel"};
    std::vector<std::string> made;
    // Filtering keeps the container's own order, so the comparison with the chain fails on a
    // missing key as well as on a misplaced one.
    for (const auto& k : DIContainer::keys())
        if (std::find(chain.begin(), chain.end(), k) != chain.end()) made.push_back(k);
    EXPECT_EQ(made, chain);

    EXPECT_EQ(classroom->schedule_vm(), get_schedule_viewmodel());
    EXPECT_EQ(classroom->subject_vm(), get_subject_viewmodel());
    EXPECT_EQ(get_schedule_viewmodel()->subject_vm, classroom->subject_vm());
    EXPECT_EQ(get_schedule_viewmodel()->classroom_repo, get_classroom_repository());
    // Counted after the suppliers above have run, so the difference shows only what the grade view
    // model adds; the school view model it holds is already stored.
    std::size_t before = DIContainer::keys().size();
    auto grade = get_grade_viewmodel();
    EXPECT_EQ(grade->school_vm, get_schedule_viewmodel()->school_vm);
    EXPECT_EQ(DIContainer::keys().size(), before + 2);  // grade_grade, GradeViewModel
}

}  // namespace
}  // namespace tavirel
