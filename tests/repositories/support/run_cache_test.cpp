#include "repositories/support/run_cache.h"

#include <gtest/gtest.h>

#include <thread>

#include "repositories/repository_fixture.h"
#include "repositories/schedule/schedule_repository.h"
#include "repositories/subject/subject_repository.h"

namespace tavirel {
namespace {

class RunCacheTest : public testing::RepositoryTest {
protected:
    void SetUp() override {
        RepositoryTest::SetUp();
        arrange_basics();
        sql("INSERT INTO Classrooms (grade_id, major_id, name) VALUES (1, 1, 'c1')");
        sql("INSERT INTO Subjects (major_id, name) VALUES (1, 'old')");
        for (int i = 0; i < 7; ++i) insert_teacher("f", "l" + std::to_string(i));
        sql("INSERT INTO Schedules (slot, day_id, classrooms_id, subject_id_1) VALUES (1, 1, 1, 1)");
    }
    // A write of another thread, which a run does not watch.
    static void rename_elsewhere(const std::string& name) {
        std::thread([&] {
            auto c = db::get_connection();
            c->execute("UPDATE Subjects SET name = ? WHERE id = 1", {name});
            c->commit();
        }).join();
    }
    SubjectRepository subjects;
    ScheduleRepository cells;
};

TEST_F(RunCacheTest, ReadsComeFromMemoryUntilTheThreadWritesAnything) {
    repo::RunCache run;
    EXPECT_EQ(subjects.get_by_id(1)->name, "old");
    rename_elsewhere("new");
    EXPECT_EQ(subjects.get_by_id(1)->name, "old");
    // A cell write is mirrored and keeps the other reads.
    Schedule cell = *cells.get_by_id(1);
    cell.teacher_id_1 = std::nullopt;
    cells.update(1, cell);
    EXPECT_EQ(subjects.get_by_id(1)->name, "old");
    // Any other write of the thread, a raw statement included, drops them.
    sql("UPDATE Classrooms SET name = 'c9' WHERE id = 1");
    EXPECT_EQ(subjects.get_by_id(1)->name, "new");
    // Another school file is read from the file.
    db::switch_db(true);
    db::init_db();
    EXPECT_FALSE(repo::RunCache::active());
    EXPECT_FALSE(subjects.get_by_id(1));
    db::switch_db();
    EXPECT_TRUE(repo::RunCache::active());
}

TEST_F(RunCacheTest, HeldCellsFollowWhatTheFileKeeps) {
    repo::RunCache run;
    const Schedule before = *cells.get_by_id(1);
    {
        db::WriteBatch batch;
        cells.add_or_update(1, 1, 1, 1, std::nullopt, 5, std::nullopt);
        cells.add_or_update(2, 1, 1, 1, std::nullopt, 5, std::nullopt);
        EXPECT_EQ(cells.get_by_id(1)->teacher_id_1, 5);
        EXPECT_EQ(cells.search({{"classrooms_id", "1"}, {"DAY_ID", 1.0}}).size(), 2u);
    }
    // The batch was left without commit: neither write is held any more.
    EXPECT_EQ(cells.get_by_id(1), before);
    EXPECT_EQ(cells.get_all().size(), 1u);
    // A statement of the caller's own on the cells is read back.
    sql("UPDATE Schedules SET teacher_id_1 = 7 WHERE id = 1");
    EXPECT_EQ(cells.get_first_teacher_id_by_subject_and_classroom(1, 1), 7);
    EXPECT_THROW(cells.search({{"no_such_column", 1}}), std::invalid_argument);
}

}  // namespace
}  // namespace tavirel
