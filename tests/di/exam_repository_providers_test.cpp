#include <gtest/gtest.h>

#include <memory>

#include "di/provider_test_support.h"
#include "di/repository_providers.h"

namespace tavirel {
namespace {

using ExamRepositoryProvidersTest = testing::ProviderTest;
using testing::address_of;

TEST_F(ExamRepositoryProvidersTest, OneSharedInstancePerKey) {
    const testing::KeyedProvider providers[] = {
        {"exam_schedule_repo", address_of(get_exam_schedule_repository)},
        {"exam_schedule_item_repo", address_of(get_exam_schedule_item_repository)},
        {"exam_supervisor_repo", address_of(get_exam_supervisor_repository)},
        {"question_designer_repo", address_of(get_question_designer_repository)},
        {"exam_paper_delivery_repo", address_of(get_exam_paper_delivery_repository)},
        {"seat_assignment", address_of(get_seat_assignment_repository)},
    };
    testing::expect_one_instance_per_new_key(providers);
}

}  // namespace
}  // namespace tavirel
