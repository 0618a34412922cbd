/*
 * Runs the sample class seeder against a database with reference data and compares the classes it
 * leaves behind. The stage of the stored school decides which classes are made, so set_stage has
 * to come before the seeder. The classroom view-model also creates the weekly slots, whose number
 * depends on the school's days and slots per day.
 */
#include "viewmodels/seeders/classroom_seeder.h"

#include <gtest/gtest.h>

#include "database/db.h"
#include "repositories/classroom/classroom_repository.h"
#include "repositories/schedule/schedule_repository.h"
#include "repositories/school/school_repository.h"
#include "seeders/seeders.h"
#include "support/temp_data_dir.h"
#include "viewmodels/classroom_view_model.h"
#include "viewmodels/school_view_model.h"

namespace tavirel {
namespace {

class ClassroomSeederTest : public testing::DataDirTest {
protected:
    void SetUp() override {
        db::init_db();
        seedAll();
    }
    // Replaces the school instead of adding one, so there is a single stage to follow. Six slots a
    // day with Thursday included give 6 * 6 = 36 slots a week.
    void set_stage(int stage) {
        auto c = db::get_connection();
        c->execute("DELETE FROM School");
        c->execute(
            "INSERT INTO School (stage_id, name, code, admin_mobile, total_slots_per_day, "
            "is_including_thursday) "
            "VALUES (?, 'مدرسه', '1', '0912', 6, 1)",
            {stage});
        c->commit();
    }
    // Describes a class as grade|major|name|slots, in order of creation. The LEFT JOIN keeps a
    // class without slots in the list with a count of 0, where a plain join would hide it.
    std::vector<std::string> classes() {
        std::vector<std::string> out;
        for (auto& r : db::get_connection()->query(
                 "SELECT c.grade_id, c.major_id, c.name, COUNT(s.id) FROM Classrooms c "
                 "LEFT JOIN Schedules s ON s.classrooms_id = c.id GROUP BY c.id ORDER BY c.id"))
            out.push_back(*r.text_at(0) + "|" + *r.text_at(1) + "|" + *r.text_at(2) + "|" + *r.text_at(3));
        return out;
    }

    std::shared_ptr<ClassroomRepository> classroom_repo = std::make_shared<ClassroomRepository>();
    std::shared_ptr<SchoolViewModel> school_vm =
        std::make_shared<SchoolViewModel>(std::make_shared<SchoolRepository>());
    // Declared last because it is built from the repository and the school view-model above.
    ClassroomViewModel classroom_vm{
        classroom_repo,
        std::make_shared<ScheduleViewModel>(std::make_shared<ScheduleRepository>(), nullptr, classroom_repo,
                                            nullptr, school_vm),
        nullptr};
};

TEST_F(ClassroomSeederTest, SampleClassesFollowTheSchoolsStage) {
    const std::pair<int, std::vector<std::string>> cases[] = {
        {1, {"1|1|اول|36", "2|1|دوم|36", "5|1|پنجم|36", "6|1|ششم|36"}},
        {2, {"7|2|هفتم1|36", "7|2|هفتم2|36", "7|2|هفتم3|36"}},
        {3, {"10|4|دهم تجربی|36", "11|4|یازدهم تجربی|36", "12|4|دوازدهم تجربی|36"}},
    };
    for (const auto& [stage, expected] : cases) {
        // Classes of the stage before must go, since the seeder adds to what is there.
        db::get_connection()->execute_script("DELETE FROM Classrooms;");
        set_stage(stage);
        seed_classrooms(*school_vm, classroom_vm);
        EXPECT_EQ(classes(), expected) << stage;
    }
}

TEST_F(ClassroomSeederTest, EveryCallAddsTheClassesAgainAndNoSchoolIsAnError) {
    set_stage(3);
    seed_classrooms(*school_vm, classroom_vm);
    seed_classrooms(*school_vm, classroom_vm);
    // Three classes for each call: existing ones are neither looked for nor replaced.
    EXPECT_EQ(classes().size(), 6u);
    db::get_connection()->execute_script("DELETE FROM School;");
    EXPECT_THROW(seed_classrooms(*school_vm, classroom_vm), std::runtime_error);
    // The failed call left no class behind.
    EXPECT_EQ(classes().size(), 6u);
}

}  // namespace
}  // namespace tavirel
