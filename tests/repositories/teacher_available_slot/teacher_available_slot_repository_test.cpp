/*
 * Checks how a teacher's available slots are stored per day: ids, refused duplicates, unknown
 * references and list order. Two teachers are inserted first because each slot row must refer to
 * an existing teacher and day. Returned objects are compared with stored rows, since the two can
 * differ.
 */
#include "repositories/teacher_available_slot/teacher_available_slot_repository.h"

#include <gtest/gtest.h>

#include "repositories/repository_fixture.h"

namespace tavirel {
namespace {

class TeacherAvailableSlotRepositoryTest : public testing::RepositoryTest {
protected:
    void SetUp() override {
        RepositoryTest::SetUp();
        arrange_basics();
        insert_teacher("a", "a");
        insert_teacher("b", "b");
    }
    TeacherAvailableSlotRepository repo;
};

TEST_F(TeacherAvailableSlotRepositoryTest, CreateGivesTheNewId) {
    // The 0 passed as id is not stored; the returned copy carries the assigned id 1.
    EXPECT_EQ(repo.create(TeacherAvailableSlot{0, 1, 2, "1,0,1"}), (TeacherAvailableSlot{1, 1, 2, "1,0,1"}));
    EXPECT_EQ(repo.create(TeacherAvailableSlot{std::nullopt, 1, 3, "", std::nullopt}),
              (TeacherAvailableSlot{2, 1, 3, ""}));
    // A teacher has one row per day, so this second one is refused and the next read still finds
    // "1,0,1".
    EXPECT_THROW(repo.create(TeacherAvailableSlot{0, 1, 2, "0,0,0", "x"}), db::DatabaseError);
    EXPECT_EQ(repo.get_by_teacher_and_day(1, 2), (TeacherAvailableSlot{1, 1, 2, "1,0,1"}));
    EXPECT_EQ(repo.get_by_id(2), (TeacherAvailableSlot{2, 1, 3, "", std::nullopt}));
    // Day 9, and teacher 5 in the next line, do not exist.
    EXPECT_THROW(repo.create(TeacherAvailableSlot{0, 1, 9, "1"}), db::DatabaseError);
    EXPECT_THROW(repo.create(TeacherAvailableSlot{0, 5, 1, "1"}), db::DatabaseError);
}

TEST_F(TeacherAvailableSlotRepositoryTest, UpdateAndDelete) {
    repo.create(TeacherAvailableSlot{0, 1, 1, "1"});
    repo.create(TeacherAvailableSlot{0, 1, 2, "1"});
    // The returned id comes from the argument, not from the 77 in the object.
    EXPECT_EQ(repo.update(1, TeacherAvailableSlot{77, 1, 1, "0,1", "n"}),
              (TeacherAvailableSlot{1, 1, 1, "0,1", "n"}));
    EXPECT_EQ(repo.get_by_id(1)->notes, "n");
    // Moving row 1 to day 2 would collide with row 2.
    EXPECT_THROW(repo.update(1, TeacherAvailableSlot{1, 1, 2, "1"}), db::DatabaseError);
    // For an unknown id, update echoes the slot with id 9 but stores nothing, as the count of 2
    // shows. A returned object is thus no proof of a write.
    EXPECT_EQ(repo.update(9, TeacherAvailableSlot{0, 2, 5, "1"}), (TeacherAvailableSlot{9, 2, 5, "1"}));
    repo.delete_(9);
    EXPECT_EQ(count("TeacherAvailableSlots"), 2);
    repo.delete_(1);
    EXPECT_EQ(repo.get_by_id(1), std::nullopt);
    EXPECT_EQ(repo.get_by_teacher_and_day(1, 1), std::nullopt);
}

TEST_F(TeacherAvailableSlotRepositoryTest, Orders) {
    EXPECT_TRUE(repo.get_all().empty());
    EXPECT_TRUE(repo.get_by_teacher(1).empty());
    repo.create(TeacherAvailableSlot{0, 2, 1, "a"});
    repo.create(TeacherAvailableSlot{0, 1, 5, "b"});
    repo.create(TeacherAvailableSlot{0, 1, 2, "c"});
    std::vector<int> days;
    // Packs teacher and day into one number, so teacher 1 on day 5 gives 15. The rows were
    // inserted as 21, 15, 12 and come back by teacher, then day.
    for (const auto& s : repo.get_all()) days.push_back(s.teacher_id * 10 + s.day_id);
    EXPECT_EQ(days, (std::vector<int>{12, 15, 21}));
    EXPECT_EQ(repo.get_by_teacher(1).size(), 2u);
    // Once day 5 is deleted, its slot is no longer returned and row 3 alone remains.
    sql("DELETE FROM Days WHERE id = 5");
    EXPECT_EQ(repo.get_by_teacher(1), (std::vector<TeacherAvailableSlot>{{3, 1, 2, "c"}}));
}

}  // namespace
}  // namespace tavirel
