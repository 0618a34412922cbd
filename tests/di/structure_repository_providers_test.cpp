#include <gtest/gtest.h>

#include <memory>

#include "di/provider_test_support.h"
#include "di/repository_providers.h"

namespace tavirel {
namespace {

using StructureRepositoryProvidersTest = testing::ProviderTest;
using testing::address_of;

TEST_F(StructureRepositoryProvidersTest, OneSharedInstancePerKey) {
    const testing::KeyedProvider providers[] = {
        {"teacher_repository", address_of(get_teacher_repository)},
        {"subject_repository", address_of(get_subject_repository)},
        {"study_major", address_of(get_study_major_repository)},
        {"stage_repository", address_of(get_stage_repository)},
        {"school_repository", address_of(get_school_repository)},
        {"schedule_repository", address_of(get_schedule_repository)},
        {"major_repository", address_of(get_major_repository)},
        {"grade_grade", address_of(get_grade_grade_repository)},
        {"classroom_repo", address_of(get_classroom_repository)},
        {"classroom_from_students_repo", address_of(get_classroom_from_students_repository)},
        {"day_repository", address_of(get_day_repository)},
        {"TeacherSubjectsRepository", address_of(get_teacher_subjects_repository)},
        {"TeacherAvailableSlotRepository", address_of(get_teacher_available_slots_repository)},
    };
    testing::expect_one_instance_per_new_key(providers);
}

}  // namespace
}  // namespace tavirel
