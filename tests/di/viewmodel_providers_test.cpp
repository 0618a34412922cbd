#include "di/viewmodel_providers.h"

#include <gtest/gtest.h>

#include "database/db.h"
#include "di/di_container.h"
#include "viewmodels/school_view_model.h"

namespace tavirel {
namespace {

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
    EXPECT_EQ(DIContainer::keys(), (std::vector<std::string>{"school_repository", "SchoolViewModel"}));
    EXPECT_EQ(vm->repo(), get_school_repository());
    db::switch_db(true);
    EXPECT_EQ(get_school_viewmodel(), vm);
    db::switch_db(false);
    EXPECT_EQ(get_school_viewmodel(), vm);
    EXPECT_EQ(DIContainer::keys().size(), 2u);
}

}  // namespace
}  // namespace tavirel
