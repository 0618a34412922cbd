/*
 * Covers the classroom table that is matched by name: create_or_update_by_name either changes the
 * row with that exact name or adds one, and returns its id in both cases. The plain create skips
 * that matching, which is how duplicate names arise here. The last test shows that this table,
 * StudentsClassrooms, is separate from Classrooms and its schedule cells.
 */
#include "repositories/classroom_from_students/classroom_from_students_repository.h"

#include <gtest/gtest.h>

#include "repositories/repository_fixture.h"

namespace tavirel {
namespace {

class ClassroomFromStudentsRepositoryTest : public testing::RepositoryTest {
protected:
    void SetUp() override {
        RepositoryTest::SetUp();
        arrange_basics();
    }
    ClassroomFromStudentsRepository repo;
};

TEST_F(ClassroomFromStudentsRepositoryTest, CreateOrUpdateKeepsOneRowPerName) {
    EXPECT_EQ(repo.create_or_update_by_name(Classroom{std::nullopt, 1, 1, "دهم ریاضی"}), 1);
    // The name decides the row, so the 9 is ignored and id 1 comes back with its grade changed to
    // 2.
    EXPECT_EQ(repo.create_or_update_by_name(Classroom{9, 2, 1, "دهم ریاضی"}), 1);
    EXPECT_EQ(repo.get_all(), (std::vector<Classroom>{{1, 2, 1, "دهم ریاضی"}}));
    // A null major overwrites the stored one; it does not mean "leave as it is".
    EXPECT_EQ(repo.create_or_update_by_name(Classroom{std::nullopt, 2, std::nullopt, "دهم ریاضی"}), 1);
    EXPECT_EQ(repo.get_by_id(1), (Classroom{1, 2, std::nullopt, "دهم ریاضی"}));
    // Case and a trailing space make other classes.
    EXPECT_EQ(repo.create_or_update_by_name(Classroom{std::nullopt, 1, 1, "دهم ریاضی "}), 2);
    EXPECT_EQ(repo.create_or_update_by_name(Classroom{std::nullopt, 1, 1, "10a"}), 3);
    EXPECT_EQ(repo.create_or_update_by_name(Classroom{std::nullopt, 1, 1, "10A"}), 4);
    EXPECT_EQ(repo.get_by_name("10a")->id, 3);
    // No partial match here: "10" is part of "10a" and "10A" but finds neither.
    EXPECT_EQ(repo.get_by_name("10"), std::nullopt);
    EXPECT_THROW(repo.create_or_update_by_name(Classroom{std::nullopt, 9, 1, "x"}), db::DatabaseError);
    EXPECT_THROW(repo.create_or_update_by_name(Classroom{}), db::DatabaseError);
    EXPECT_EQ(count("StudentsClassrooms"), 4);
}

TEST_F(ClassroomFromStudentsRepositoryTest, DuplicateNamesFindTheOldest) {
    // Three filler rows take ids 1 to 3, so the two rows named "a" get 4 and 6.
    for (int i = 0; i < 3; ++i)
        repo.create(Classroom{std::nullopt, std::nullopt, std::nullopt, "x" + std::to_string(i)});
    EXPECT_EQ(repo.create(Classroom{std::nullopt, std::nullopt, std::nullopt, "a"}), 4);
    repo.create(Classroom{std::nullopt, std::nullopt, std::nullopt, "b"});
    EXPECT_EQ(repo.create(Classroom{std::nullopt, std::nullopt, std::nullopt, "a"}), 6);
    EXPECT_EQ(repo.get_by_id(4), (Classroom{4, std::nullopt, std::nullopt, "a"}));
    EXPECT_EQ(repo.create_or_update_by_name(Classroom{std::nullopt, 1, 2, "a"}), 4);
    EXPECT_EQ(repo.get_by_name("a"), (Classroom{4, 1, 2, "a"}));
    // Only the oldest duplicate was updated; row 6 still has no grade.
    EXPECT_EQ(repo.get_by_id(6)->grade_id, std::nullopt);
}

TEST_F(ClassroomFromStudentsRepositoryTest, OrderWritesAndIndependence) {
    EXPECT_TRUE(repo.get_all().empty());
    repo.create(Classroom{std::nullopt, 1, 1, "Class B"});
    repo.create(Classroom{std::nullopt, 1, 1, "class a"});
    repo.create(Classroom{std::nullopt, 1, 2, "\u0628"});
    repo.create(Classroom{std::nullopt, 1, 2, "\u0627"});
    std::vector<std::string> got;
    for (const auto& c : repo.get_all()) got.push_back(*c.name);
    EXPECT_EQ(got, (std::vector<std::string>{"class a", "Class B", "\u0627", "\u0628"}));
    EXPECT_EQ(repo.search({{"major_id", 2}}).size(), 2u);
    repo.update(1, Classroom{7, 2, 2, "C"});
    EXPECT_EQ(repo.get_by_id(1), (Classroom{1, 2, 2, "C"}));
    repo.update(40, Classroom{std::nullopt, 2, 2, "Q"});
    // This row gets id 1 in Classrooms, the same number as the row deleted below, and its schedule
    // cell refers to that number. A delete reaching into the wrong table would bring one of the
    // last two counts to 0.
    sql("INSERT INTO Classrooms (grade_id, major_id, name) VALUES (2, 2, 'C')");
    sql("INSERT INTO Schedules (slot, day_id, classrooms_id) VALUES (1, 1, 1)");
    repo.delete_(1);
    repo.delete_(40);
    EXPECT_EQ(count("StudentsClassrooms"), 3);
    EXPECT_EQ(count("Classrooms"), 1);
    EXPECT_EQ(count("Schedules"), 1);
}

}  // namespace
}  // namespace tavirel
