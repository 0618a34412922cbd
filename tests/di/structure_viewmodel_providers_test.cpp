#include <gtest/gtest.h>

#include <memory>

#include "database/db.h"
#include "di/provider_test_support.h"
#include "di/viewmodel_providers.h"
#include "seeders/curriculum.h"
#include "seeders/seeders.h"
#include "support/temp_data_dir.h"
#include "viewmodels/classroom_from_students_view_model.h"
#include "viewmodels/classroom_view_model.h"
#include "viewmodels/day_view_model.h"
#include "viewmodels/grade_view_model.h"
#include "viewmodels/major_view_model.h"
#include "viewmodels/school_view_model.h"
#include "viewmodels/stage_view_model.h"
#include "viewmodels/study_major_view_model.h"
#include "viewmodels/subject_view_model.h"
#include "viewmodels/switch_school_view_model.h"

namespace tavirel {
namespace {

using StructureViewModelProvidersTest = testing::ProviderTest;
using testing::address_of;

TEST_F(StructureViewModelProvidersTest, OneSharedInstancePerKeyOverTheSharedRepositories) {
    const testing::KeyedProvider providers[] = {
        {"SchoolViewModel", address_of(get_school_viewmodel)},
        {"GradeViewModel", address_of(get_grade_viewmodel)},
        {"ClassroomViewModel", address_of(get_classroom_viewmodel)},
        {"SwitchSchoolViewModel", address_of(get_switch_school_viewmodel)},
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
    EXPECT_EQ(get_grade_viewmodel()->school_vm, get_school_viewmodel());
    EXPECT_EQ(get_classroom_viewmodel()->subject_vm(), get_subject_viewmodel());
    EXPECT_EQ(get_classroom_viewmodel()->schedule_vm(), get_schedule_viewmodel());
}

using SubjectRestoreProviderTest = testing::SeededProviderTest;

TEST_F(SubjectRestoreProviderTest, RestoreStoresTheBuiltInListOfThatMajorOnly) {
    auto vm = get_subject_viewmodel();
    const auto before = vm->get_all_subjects().size();
    const auto major = get_major_viewmodel()->get_major(5).value();
    ASSERT_EQ(major.name, "ریاضی");
    const auto* expected = curriculum::for_major("ریاضی");
    ASSERT_TRUE(expected);

    const int first_other = vm->get_by_major_id(4).front().id.value();
    vm->add_subject(3, 5, "درس اضافه", 2);
    EXPECT_TRUE(vm->restore_initial_subjects(major, [](const RestoreLosses&) { return true; }));

    const auto restored = vm->get_by_major_id(5);
    ASSERT_EQ(restored.size(), expected->subjects->size());
    EXPECT_EQ(restored.front().name, expected->subjects->front().name);
    EXPECT_EQ(restored.front().stage_id, expected->stage_id);
    EXPECT_EQ(vm->get_all_subjects().size(), before);
    EXPECT_EQ(vm->get_by_major_id(4).front().id, first_other);
}

}  // namespace
}  // namespace tavirel
