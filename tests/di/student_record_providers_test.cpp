/*
 * Checks that the suppliers of student-record view models hand out one stored object per container
 * key, and that those objects hold the very repositories the repository suppliers return. The
 * first test walks a table of keys and suppliers, then looks inside the objects. The second covers
 * the score view model, which is kept once per student id instead of once for the program.
 */
#include "di/student_record_providers.h"

#include <gtest/gtest.h>

#include "di/repository_providers.h"
#include "di/viewmodel_providers.h"
#include "provider_test_support.h"
#include "viewmodels/attendance_view_model.h"
#include "viewmodels/discipline_step_viewmodel.h"
#include "viewmodels/school_report_view_model.h"
#include "viewmodels/score_sheet_view_model.h"
#include "viewmodels/score_view_model.h"
#include "viewmodels/student_payment/payment_item_view_model.h"
#include "viewmodels/student_payment/student_payment_view_model.h"
#include "viewmodels/student_view_model.h"

namespace tavirel {
namespace {

using testing::ProviderTest;

TEST_F(ProviderTest, StudentRecordViewModelsAreSharedAndHoldTheSharedRepositories) {
    // Suppliers return different types, so each is reduced to a function yielding a plain address,
    // which is enough to compare identity. The score supplier is wrapped in a lambda to call it
    // without a student, which leaves its key with nothing after the underscore.
    const std::pair<const char*, std::function<const void*()>> providers[] = {
        {"StudentViewModel", testing::address_of(get_student_viewmodel)},
        {"PaymentItemViewModel", testing::address_of(get_payment_item_viewmodel)},
        {"StudentPaymentViewModel", testing::address_of(get_student_payment_viewmodel)},
        {"AttendanceViewModel", testing::address_of(get_attendance_viewmodel)},
        {"DisciplineStepViewModel", testing::address_of(get_discipline_step_viewmodel)},
        {"SchoolReportViewModel", testing::address_of(get_school_report_viewmodel)},
        {"ScoreSheetViewModel", testing::address_of(get_score_sheet_viewmodel)},
        {"ScoreViewModel_", testing::address_of([] { return get_score_viewmodel(); })},
    };
    for (const auto& [key, provider] : providers) {
        const void* first = provider();
        // Stops the test on null, because a supplier returning null twice would pass the identity
        // check below.
        ASSERT_NE(first, nullptr) << key;
        EXPECT_TRUE(DIContainer::contains(key)) << key;
        EXPECT_EQ(provider(), first) << key;
    }
    EXPECT_EQ(get_payment_item_viewmodel()->repo, get_payment_item_repository());
    EXPECT_EQ(get_student_payment_viewmodel()->repo, get_student_payment_repository());
    EXPECT_EQ(get_attendance_viewmodel()->repo, get_attendance_repository());
    EXPECT_EQ(get_discipline_step_viewmodel()->repo, get_discipline_step_repository());
    EXPECT_EQ(get_discipline_step_viewmodel()->templates.size(), 8u);
    const auto students = get_student_viewmodel();
    EXPECT_EQ(students->student_repo, get_student_repository());
    EXPECT_EQ(students->classroom_from_student_vm, get_classroom_from_students_viewmodel());
    const auto report = get_school_report_viewmodel();
    EXPECT_EQ(report->student_repo, get_student_repository());
    EXPECT_EQ(report->classroom_repo, get_classroom_from_students_repository());
}

TEST_F(ProviderTest, ScoreViewModelsAreKeptByStudentId) {
    Student ali;
    ali.id = 7;
    ali.classroom_name = "701";
    Student copy = ali;
    copy.classroom_name = "702";  // the same student, read again later
    Student reza;
    reza.id = 8;
    const auto first = get_score_viewmodel(ali);
    EXPECT_TRUE(DIContainer::contains("ScoreViewModel_7"));
    // The id alone picks the entry: both students have id 7, so the differing classroom does not
    // lead to a second object.
    EXPECT_EQ(get_score_viewmodel(copy), first);
    // Asking again also replaces the student held, so the object made with "701" now shows "702"
    // to everyone who kept it.
    EXPECT_EQ(first->student->classroom_name, "702");
    EXPECT_NE(get_score_viewmodel(reza), first);
    EXPECT_EQ(get_score_viewmodel(), get_score_viewmodel(std::nullopt));
    EXPECT_NE(get_score_viewmodel(), first);
    EXPECT_FALSE(get_score_viewmodel()->student);
    EXPECT_EQ(first->score_repo, get_score_repository());
}

}  // namespace
}  // namespace tavirel
