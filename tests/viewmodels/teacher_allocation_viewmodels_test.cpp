#include <gtest/gtest.h>

#include "database/sqlite_connection.h"
#include "repositories/teacher_available_slot/teacher_available_slot_repository.h"
#include "repositories/teacher_subjects/teacher_subjects_repository.h"
#include "utils/logging/setup_logger.h"
#include "viewmodels/staff_fixture.h"
#include "viewmodels/teacher_available_slot_viewmodel.h"
#include "viewmodels/teacher_subjects_viewmodel.h"

namespace tavirel {
namespace {

class TeacherSubjectsViewModelTest : public testing::StaffFileFixture {
protected:
    TeacherSubjectsViewModel vm{std::make_shared<TeacherSubjectsRepository>()};
};

TEST_F(TeacherSubjectsViewModelTest, UpdateOrCreateMatchesTheGroupTextExactly) {
    const int t = add_teacher("علی", "احمدی");
    vm.add_teacher_subject(t, "1,2", 4);
    vm.add_teacher_subject(t, "3", 2, "یادداشت");
    const auto before = vm.get_teacher_subjects_by_teacher(t);
    ASSERT_EQ(before.size(), 2u);
    const int g12 = *before[0].id, g3 = *before[1].id;

    EXPECT_EQ(vm.update_or_create_teacher_subject(t, "1,2", 6), "updated");
    EXPECT_EQ(vm.get_teacher_subject_by_id(g12)->allocated_hours, 6);
    EXPECT_EQ(vm.update_or_create_teacher_subject(t, "2,1", 3), "created");
    EXPECT_EQ(vm.update_or_create_teacher_subject(t, "3", 5), "updated");
    EXPECT_EQ(vm.get_teacher_subject_by_id(g3)->notes, std::nullopt);
    EXPECT_EQ(vm.get_teacher_subjects_by_teacher(t).size(), 3u);

    const int other = add_teacher("رضا", "بهرامی");
    EXPECT_EQ(vm.update_or_create_teacher_subject(other, "1,2", 2), "created");
    EXPECT_EQ(vm.get_all_teacher_subjects().size(), 4u);
    EXPECT_THROW(vm.add_teacher_subject(other, "1,2", 2), db::DatabaseError);
}

TEST_F(TeacherSubjectsViewModelTest, FindsTheGroupHoldingTheSubjectAsAWholeItem) {
    const int t = add_teacher("علی", "احمدی");
    vm.add_teacher_subject(t, "13,14", 4);
    EXPECT_FALSE(vm.get_teacher_subject(t, 3));
    vm.add_teacher_subject(t, "3,4", 4);
    EXPECT_EQ(vm.get_teacher_subject(t, 3)->subject_ids, "3,4");

    const int id = *vm.get_teacher_subject(t, 3)->id;
    vm.update_teacher_subject(id, t, "3,4", 8);
    EXPECT_EQ(vm.get_teacher_subject_by_id(id)->allocated_hours, 8);
    vm.delete_teacher_subject(id);
    vm.delete_teacher_subject(999);
    EXPECT_FALSE(vm.get_teacher_subject_by_id(id));
}

// Keeps the messages the scheduler logger passes on.
class Recorder : public logging::LogHandler {
public:
    std::vector<std::string> lines;

protected:
    void emit_(const logging::LogRecord& record) override { lines.push_back(record.message); }
};

class TeacherAvailableSlotViewModelTest : public testing::StaffFileFixture {
protected:
    void SetUp() override {
        StaffFileFixture::SetUp();
        logging::get_scheduler_logger().addHandler(recorder);
    }
    void TearDown() override { logging::get_scheduler_logger().removeHandler(recorder); }

    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    TeacherAvailableSlotViewModel vm{std::make_shared<TeacherAvailableSlotRepository>()};
};

TEST_F(TeacherAvailableSlotViewModelTest, LogsEveryWriteBeforeTheStoreSeesIt) {
    const int t = add_teacher("علی", "احمدی");
    auto created = vm.create_slot(t, 2, "1,0,1,1,1,1");
    ASSERT_TRUE(created.id);
    EXPECT_EQ(vm.get_slot_by_id(*created.id), created);
    EXPECT_THROW(vm.create_slot(t, 2, "1,1"), db::DatabaseError);

    auto updated = vm.update_slot(*created.id, t, 2, "0,0", "۰ از ۲");
    EXPECT_EQ(vm.get_slot_by_teacher_and_day(t, 2), updated);
    vm.delete_slot(99);
    EXPECT_EQ(vm.get_slots_by_teacher(t).size(), 1u);
    vm.delete_slot(*created.id);
    EXPECT_TRUE(vm.get_slots_by_teacher(t).empty());
    EXPECT_TRUE(vm.get_all_slots().empty());

    const std::string ts = std::to_string(t), id = std::to_string(*created.id);
    EXPECT_EQ(recorder->lines, (std::vector<std::string>{
                                   "Creating available slots for teacher " + ts + " on day 2: 1,0,1,1,1,1",
                                   "Creating available slots for teacher " + ts + " on day 2: 1,1",
                                   "Updating available slots " + id + " for teacher " + ts + " on day 2: 0,0",
                                   "Deleting available slots 99",
                                   "Deleting available slots " + id,
                               }));
}

}  // namespace
}  // namespace tavirel
