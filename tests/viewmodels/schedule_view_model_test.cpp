/*
 * Checks that a class's grid of cells follows the school's week. Adding a class through the
 * classroom view-model creates a cell for each day and period; a later call to
 * create_default_schedule_for_classroom adds the positions that are missing and removes those
 * outside the week, without touching the rest. The tests change School or Schedules by SQL, call
 * again and compare what cells() reads back. Changing the school row alone doesn't alter a grid,
 * so the call has to follow it.
 */
#include "viewmodels/schedule_view_model.h"

#include <gtest/gtest.h>

#include "database/db.h"
#include "repositories/classroom/classroom_repository.h"
#include "repositories/schedule/schedule_repository.h"
#include "repositories/school/school_repository.h"
#include "seeders/seeders.h"
#include "support/temp_data_dir.h"
#include "viewmodels/classroom_view_model.h"

namespace tavirel {
namespace {

class DefaultGridTest : public testing::DataDirTest {
protected:
    void SetUp() override {
        // The tables must exist before the seeders fill them, and the reference rows come before
        // the school row and the classes, which name a stage, a grade and a major by id.
        db::init_db();
        seed_days();
        seed_stages();
        seed_majors();
        seed_grades();
        set_school(4, false);
    }
    void set_school(int periods, bool thursday) {
        auto c = db::get_connection();
        // The old row is deleted first, so the school is replaced and never stands beside a second
        // one.
        c->execute("DELETE FROM School");
        c->execute(
            "INSERT INTO School (stage_id, name, code, admin_mobile, total_slots_per_day, "
            "is_including_thursday) "
            "VALUES (3, 'دبیرستان', '123', '0912', ?, ?)",
            {periods, thursday});
        c->commit();
    }
    // "day.slot" of every cell of the class, in storage order, "*" marking a
    // cell that holds anything.
    std::vector<std::string> cells(int classroom_id) {
        std::vector<std::string> out;
        for (auto& s : schedule_repo->search({{"classrooms_id", classroom_id}}))
            out.push_back(std::to_string(*s.day_id) + "." + std::to_string(*s.slot) +
                          (s.subject_id_1 || s.subject_id_2 || s.teacher_id_1 || s.teacher_id_2 ||
                                   s.is_forbidden_slot_1 || s.is_forbidden_slot_2
                               ? "*"
                               : ""));
        return out;
    }
    void exec(const std::string& sql) {
        auto c = db::get_connection();
        c->execute(sql);
        c->commit();
    }

    std::shared_ptr<ScheduleRepository> schedule_repo = std::make_shared<ScheduleRepository>();
    std::shared_ptr<ClassroomRepository> classroom_repo = std::make_shared<ClassroomRepository>();
    std::shared_ptr<SchoolViewModel> school_vm =
        std::make_shared<SchoolViewModel>(std::make_shared<SchoolRepository>());
    // The subject and teacher view-models are null, so tests can only make calls on vm that do
    // without them, such as building the grid.
    std::shared_ptr<ScheduleViewModel> vm =
        std::make_shared<ScheduleViewModel>(schedule_repo, nullptr, classroom_repo, nullptr, school_vm);
    // Takes vm so that a new class gets its grid, and therefore must be declared after it.
    ClassroomViewModel classrooms{classroom_repo, vm, nullptr};
};

TEST_F(DefaultGridTest, ANewClassGetsAnEmptyGridDayByDay) {
    int id = classrooms.add_classroom(10, 4, "دهم تجربی");
    EXPECT_EQ(cells(id), (std::vector<std::string>{"1.1", "1.2", "1.3", "1.4", "2.1", "2.2", "2.3",
                                                   "2.4", "3.1", "3.2", "3.3", "3.4", "4.1", "4.2",
                                                   "4.3", "4.4", "5.1", "5.2", "5.3", "5.4"}));
    set_school(6, true);
    int other = classrooms.add_classroom(10, 4, "دهم تجربی");
    // The same grade, major and name may be added twice; the result is a second class with its own
    // grid.
    EXPECT_NE(other, id);
    // With Thursday as the sixth day and six periods, 6 x 6 = 36 cells, the last being 6.6.
    EXPECT_EQ(cells(other).size(), 36u);
    EXPECT_EQ(cells(other).back(), "6.6");
}

TEST_F(DefaultGridTest, ACompleteGridIsLeftAsItIs) {
    int id = classrooms.add_classroom(10, 4, "c");
    exec("UPDATE Schedules SET is_forbidden_slot_1 = 1 WHERE day_id = 2 AND slot = 3");
    // This puts a second cell at (1,1), a position inside the week. Doubles aren't removed, so the
    // count stays 20 + 1 = 21.
    exec("INSERT INTO Schedules (slot, day_id, classrooms_id, is_forbidden_slot_2) VALUES (1, 1, " +
         std::to_string(id) + ", 1)");
    auto before = cells(id);
    vm->create_default_schedule_for_classroom(id);
    EXPECT_EQ(cells(id), before);
    EXPECT_EQ(before.size(), 21u);
}

TEST_F(DefaultGridTest, AMissingPositionIsAddedAndTheLessonsStay) {
    int id = classrooms.add_classroom(10, 4, "c");
    // Marking each cell first lets the old rows be told from any that are added later, which are
    // empty and carry no "*".
    exec("UPDATE Schedules SET is_forbidden_slot_1 = 1");
    exec("DELETE FROM Schedules WHERE day_id = 5 AND slot = 4");
    vm->create_default_schedule_for_classroom(id);
    auto now = cells(id);
    ASSERT_EQ(now.size(), 20u);
    // 19 marked cells survive out of 20, and the last one reads "5.4" without a "*": it is new,
    // empty and stored at the end.
    EXPECT_EQ(std::count_if(now.begin(), now.end(), [](auto& c) { return c.back() == '*'; }), 19);
    EXPECT_EQ(now.back(), "5.4");
}

TEST_F(DefaultGridTest, AChangedWeekDropsOnlyTheCellsOutsideIt) {
    int id = classrooms.add_classroom(10, 4, "c");
    exec("UPDATE Schedules SET is_forbidden_slot_2 = 1");

    set_school(4, true);  // Thursday added: four new empty cells
    vm->create_default_schedule_for_classroom(id);
    auto now = cells(id);
    ASSERT_EQ(now.size(), 24u);
    EXPECT_EQ(std::vector<std::string>(now.end() - 4, now.end()),
              (std::vector<std::string>{"6.1", "6.2", "6.3", "6.4"}));
    // The 20 old cells keep their mark; the four for Thursday are added unmarked.
    EXPECT_EQ(std::count_if(now.begin(), now.end(), [](auto& c) { return c.back() == '*'; }), 20);

    set_school(3, false);  // Thursday and the fourth period gone
    vm->create_default_schedule_for_classroom(id);
    now = cells(id);
    // Five days of three periods leave 15 cells. All are still marked, so they are the original
    // rows and not a grid made afresh.
    EXPECT_EQ(now.size(), 15u);
    EXPECT_TRUE(std::all_of(now.begin(), now.end(), [](auto& c) { return c.back() == '*'; }));

    // With no periods no position fits, so the whole grid goes. The second call starts from no
    // cells and must leave it so.
    set_school(0, false);
    vm->create_default_schedule_for_classroom(id);
    EXPECT_TRUE(cells(id).empty());
    vm->create_default_schedule_for_classroom(id);
    EXPECT_TRUE(cells(id).empty());
}

TEST_F(DefaultGridTest, WithoutASchoolTheClassStaysWithoutCells) {
    exec("DELETE FROM School");
    EXPECT_THROW(classrooms.add_classroom(10, 4, "c"), std::runtime_error);
    // The class row is already stored when making its grid throws, so one class remains, without
    // cells.
    EXPECT_EQ(classroom_repo->get_all().size(), 1u);
    EXPECT_TRUE(schedule_repo->get_all().empty());
    EXPECT_THROW(school_vm->get_total_slots_per_day(), std::runtime_error);
    // Asking for the school gives an empty optional, whereas asking for its periods throws.
    EXPECT_EQ(school_vm->get_single_school(), std::nullopt);
}

}  // namespace
}  // namespace tavirel
