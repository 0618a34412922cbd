#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "di/di_container.h"
#include "di/viewmodel_providers.h"
#include "viewmodels/classroom_from_students_view_model.h"
#include "viewmodels/day_view_model.h"
#include "viewmodels/major_view_model.h"
#include "viewmodels/stage_view_model.h"
#include "viewmodels/study_major_view_model.h"
#include "viewmodels/subject_view_model.h"

namespace tavirel {
namespace {

class StructureViewModelProvidersTest : public ::testing::Test {
protected:
    void SetUp() override { DIContainer::clear(); }
    void TearDown() override { DIContainer::clear(); }
};

template <class F>
std::function<const void*()> address_of(F provider) {
    return [provider] { return static_cast<const void*>(provider().get()); };
}

TEST_F(StructureViewModelProvidersTest, OneSharedInstancePerKeyOverTheSharedRepositories) {
    const std::pair<const char*, std::function<const void*()>> providers[] = {
        {"StageViewModel", address_of(get_stage_viewmodel)},
        {"DayViewModel", address_of(get_day_viewmodel)},
        {"MajorViewModel", address_of(get_major_viewmodel)},
        {"StudyMajorViewModel", address_of(get_study_major_viewmodel)},
        {"SubjectViewModel", address_of(get_subject_viewmodel)},
        {"ClassroomFromStudentsViewModel", address_of(get_classroom_from_students_viewmodel)},
    };
    for (const auto& [key, provider] : providers) {
        const void* first = provider();
        ASSERT_NE(first, nullptr) << key;
        EXPECT_TRUE(DIContainer::contains(key)) << key;
        EXPECT_EQ(provider(), first) << key;
    }
    EXPECT_EQ(get_subject_viewmodel()->repo, get_subject_repository());
    EXPECT_EQ(get_classroom_from_students_viewmodel()->student_repo, get_student_repository());
    EXPECT_EQ(get_major_viewmodel()->repo, get_major_repository());
}

}  // namespace
}  // namespace tavirel
