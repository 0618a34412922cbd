/*
 * Exercises the classroom repository on the database the base fixture sets up: ids, name lookup,
 * ordering, filters, and the cells deleted along with a class. Rows go in through add and are read
 * back through the repository, so the literal ids in the expectations follow insertion order,
 * starting at 1. After SetUp, grades and majors 1 and 2 are accepted as references, while grade 9
 * is refused.
 */
#include "repositories/classroom/classroom_repository.h"

#include <gtest/gtest.h>

#include "repositories/repository_fixture.h"

namespace tavirel {
namespace {

class ClassroomRepositoryTest : public testing::RepositoryTest {
protected:
    void SetUp() override {
        RepositoryTest::SetUp();
        arrange_basics();
    }
    int add(const std::string& name, int grade_id = 1, int major_id = 1) {
        return repo.create(Classroom{std::nullopt, grade_id, major_id, name});
    }
    static std::vector<std::string> names_of(const std::vector<Classroom>& list) {
        std::vector<std::string> out;
        for (const auto& c : list) out.push_back(c.name.value());
        return out;
    }
    ClassroomRepository repo;
};

TEST_F(ClassroomRepositoryTest, CreateReturnsIdsThatAreNeverReused) {
    EXPECT_EQ(add("a"), 1);
    EXPECT_EQ(add("b"), 2);
    repo.delete_(2);
    // Row 2 was the highest and is gone, yet the next id is 3; taking the highest id plus one
    // would give 2 again.
    EXPECT_EQ(add("c"), 3);
    EXPECT_THROW(add("x", 9), db::DatabaseError);
    EXPECT_THROW(repo.create(Classroom{std::nullopt, 1, std::nullopt, "x"}), db::DatabaseError);
    // The first argument picks the row; the 50 inside the object is ignored.
    repo.update(1, Classroom{50, 2, 2, "z"});
    EXPECT_EQ(repo.get_by_id(1), (Classroom{1, 2, 2, "z"}));
    // An unknown id is no error and inserts nothing, so rows 1 and 3 remain.
    repo.update(60, Classroom{std::nullopt, 2, 2, "q"});
    repo.delete_(60);
    EXPECT_EQ(repo.get_all().size(), 2u);
}

TEST_F(ClassroomRepositoryTest, NameLookup) {
    for (const char* name : {"x", "7A10", "A1", "7A1", "7_B", "هفتم ی"}) add(name);
    // 7A10 has id 2 and would contain 7A1 (id 4): the exact name wins.
    const std::pair<std::string, std::optional<int>> cases[] = {
        {"7A1", 4},
        {"7A10", 2},
        {"A10", 2},  // no exact name: the first class containing it
        {"a1", 2},   // LIKE folds A-Z only
        {"7a1", 2},
        {"7%1", 2},  // "%" and "_" keep their LIKE meaning
        {"7_1", 2},
        {"7_B", 5},  // an exact name first
        {"7_", 2},
        {"هفتم ي", std::nullopt},  // Arabic yeh does not find the Persian one
        {"zz", std::nullopt},
    };
    for (const auto& [text, want] : cases) {
        auto got = repo.get_by_name(text);
        EXPECT_EQ(got ? got->id : std::nullopt, want) << text;
    }
}

TEST_F(ClassroomRepositoryTest, OrderAndFilters) {
    EXPECT_TRUE(repo.get_all().empty());
    EXPECT_EQ(repo.get_by_name(""), std::nullopt);
    add("Class B", 1, 1);
    add("class a", 2, 1);
    add("\u0628", 1, 2);  // beh
    add("\u0627", 2, 2);  // alef
    add("\u067e", 2, 1);  // peh, far above in code points
    // Case is ignored for Latin letters; comparing bytes would put "Class B" first.
    EXPECT_EQ(names_of(repo.get_all()),
              (std::vector<std::string>{"class a", "Class B", "\u0627", "\u0628", "\u067e"}));
    // Every name contains the empty text, so the lowest id wins, not the first in sort order.
    EXPECT_EQ(repo.get_by_name("")->id, 1);
    // This list follows ids (3, then 4), unlike get_all, which sorts by name.
    EXPECT_EQ(names_of(repo.get_classrooms_by_major_id(2)), (std::vector<std::string>{"\u0628", "\u0627"}));
    EXPECT_TRUE(repo.get_classrooms_by_major_id(7).empty());
    // Both filters must hold: row 1 fails on grade, row 4 on major.
    EXPECT_EQ(names_of(repo.search({{"major_id", 1}, {"grade_id", 2}})),
              (std::vector<std::string>{"class a", "\u067e"}));
    EXPECT_EQ(repo.search({}).size(), 5u);
}

TEST_F(ClassroomRepositoryTest, DeletingAClassDeletesItsCells) {
    add("a");
    add("b");
    sql("INSERT INTO Schedules (slot, day_id, classrooms_id) VALUES (1, 1, 1), (2, 1, 1), (1, 1, 2)");
    repo.delete_(1);
    EXPECT_EQ(count("Schedules"), 1);
}

}  // namespace
}  // namespace tavirel
