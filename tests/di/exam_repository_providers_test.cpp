#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "di/di_container.h"
#include "di/repository_providers.h"

namespace tavirel {
namespace {

class ExamRepositoryProvidersTest : public ::testing::Test {
protected:
    void SetUp() override { DIContainer::clear(); }
    void TearDown() override { DIContainer::clear(); }
};

template <class F>
std::function<const void*()> address_of(F provider) {
    return [provider] { return static_cast<const void*>(provider().get()); };
}

TEST_F(ExamRepositoryProvidersTest, OneSharedInstancePerKey) {
    const std::pair<const char*, std::function<const void*()>> providers[] = {
        {"exam_schedule_repo", address_of(get_exam_schedule_repository)},
        {"exam_schedule_item_repo", address_of(get_exam_schedule_item_repository)},
        {"exam_supervisor_repo", address_of(get_exam_supervisor_repository)},
        {"question_designer_repo", address_of(get_question_designer_repository)},
        {"exam_paper_delivery_repo", address_of(get_exam_paper_delivery_repository)},
        {"seat_assignment", address_of(get_seat_assignment_repository)},
    };
    for (const auto& [key, provider] : providers) {
        EXPECT_FALSE(DIContainer::contains(key)) << key;
        const void* first = provider();
        ASSERT_NE(first, nullptr) << key;
        EXPECT_TRUE(DIContainer::contains(key)) << key;
        EXPECT_EQ(provider(), first) << key;
    }
    EXPECT_EQ(DIContainer::keys().size(), std::size(providers));
}

}  // namespace
}  // namespace tavirel
