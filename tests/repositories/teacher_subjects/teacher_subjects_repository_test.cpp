/*
 * Tests rows that give a teacher a group of subjects as comma-separated text with allocated hours.
 * Lookup by subject has to treat that text as a list of ids, whereas uniqueness treats it as plain
 * text. Expected ids follow the insertion order within each test.
 */
#include "repositories/teacher_subjects/teacher_subjects_repository.h"

#include <gtest/gtest.h>

#include "repositories/repository_fixture.h"

namespace tavirel {
namespace {

class TeacherSubjectsRepositoryTest : public testing::RepositoryTest {
protected:
    void SetUp() override {
        RepositoryTest::SetUp();
        arrange_basics();
        insert_teacher("a", "a");
        insert_teacher("b", "b");
    }
    static std::vector<int> ids(const std::vector<TeacherSubject>& list) {
        std::vector<int> out;
        for (const auto& t : list) out.push_back(t.id.value());
        return out;
    }
    TeacherSubjectsRepository repo;
};

TEST_F(TeacherSubjectsRepositoryTest, EmptyTable) {
    EXPECT_TRUE(repo.get_by_teacher(1).empty());
    EXPECT_TRUE(repo.get_all().empty());
    EXPECT_EQ(repo.get_by_id(1), std::nullopt);
    EXPECT_EQ(repo.get_by_teacher_and_subject(1, 1), std::nullopt);
}

TEST_F(TeacherSubjectsRepositoryTest, GroupOfASubjectMatchesWholeIds) {
    repo.create(TeacherSubject{0, 2, "1,2", 4});    // 1, another teacher
    repo.create(TeacherSubject{0, 1, "11,12", 3});  // 2
    repo.create(TeacherSubject{0, 1, "10,21", 2});  // 3
    repo.create(TeacherSubject{0, 1, "5,1", 6});    // 4
    // Each case holds teacher, subject and the expected row id. For teacher 1 and subject 1 the
    // answer is row 4: "11,12" and "10,21" contain the digit 1 but not the id 1, and row 1 belongs
    // to teacher 2.
    const std::tuple<int, int, std::optional<int>> cases[] = {
        {1, 1, 4}, {1, 12, 2},           {1, 11, 2},           {1, 21, 3}, {1, 5, 4}, {1, 2, std::nullopt},
        {2, 2, 1}, {2, 5, std::nullopt}, {3, 1, std::nullopt},
    };
    for (const auto& [teacher, subject, want] : cases) {
        auto got = repo.get_by_teacher_and_subject(teacher, subject);
        // got->id is itself optional, so a missing row and an expected std::nullopt compare equal.
        EXPECT_EQ(got ? got->id : std::nullopt, want) << "teacher " << teacher << " subject " << subject;
    }
    EXPECT_EQ(repo.get_by_teacher_and_subject(1, 1), (TeacherSubject{4, 1, "5,1", 6}));
}

TEST_F(TeacherSubjectsRepositoryTest, OneRowPerTeacherAndText) {
    repo.create(TeacherSubject{std::nullopt, 1, "1,2", 4, "n"});
    repo.create(TeacherSubject{std::nullopt, 2, "1,2", 4});
    repo.create(TeacherSubject{std::nullopt, 1, "2,1", 2});
    // The pair of teacher and exact text is unique. "2,1" was accepted beside "1,2" although it
    // names the same subjects, and teacher 2 may hold the same text as teacher 1.
    EXPECT_THROW(repo.create(TeacherSubject{std::nullopt, 1, "1,2", 9}), db::DatabaseError);
    EXPECT_THROW(repo.update(3, TeacherSubject{3, 1, "1,2", 9}), db::DatabaseError);
    // Teacher 7 does not exist.
    EXPECT_THROW(repo.create(TeacherSubject{std::nullopt, 7, "1", 1}), db::DatabaseError);
    EXPECT_EQ(repo.get_by_id(1), (TeacherSubject{1, 1, "1,2", 4, "n"}));
    // The argument selects the row, so 99 is ignored, and the note "n" is cleared because the new
    // object has none.
    repo.update(1, TeacherSubject{99, 1, "3", 5});
    EXPECT_EQ(repo.get_by_id(1), (TeacherSubject{1, 1, "3", 5}));
    // Row 40 does not exist, so neither call changes the table.
    repo.update(40, TeacherSubject{std::nullopt, 1, "8", 5});
    repo.delete_(40);
    repo.create(TeacherSubject{std::nullopt, 1, "4", 1});
    EXPECT_EQ(ids(repo.get_by_teacher(1)), (std::vector<int>{1, 3, 4}));
    // Sorted by teacher first: rows 1, 3 and 4 of teacher 1 precede row 2 of teacher 2. The
    // refused inserts used up no id, so the last row got 4.
    EXPECT_EQ(ids(repo.get_all()), (std::vector<int>{1, 3, 4, 2}));
    repo.delete_(3);
    EXPECT_EQ(ids(repo.get_by_teacher(1)), (std::vector<int>{1, 4}));
}

}  // namespace
}  // namespace tavirel
