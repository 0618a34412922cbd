/*
 * Checks that a question designer row is keyed by subject, grade and major, with the teacher as
 * the value a repeated save replaces. Each case starts with one grade and two majors of the same
 * stage, whose ids fill the keys. Rows go in through save_or_update and are read back with the
 * keyed lookup or get_all; one case uses raw SQL instead, to put two rows under one key. The
 * second major is the near miss that must not match.
 */
#include "repositories/exam/question_designer/question_designer_repository.h"

#include <gtest/gtest.h>

#include "../../school_file_fixture.h"

namespace tavirel {
namespace {

class QuestionDesignerRepositoryTest : public testing::SchoolFileTest {
protected:
    QuestionDesignerRepository repo;
    int grade = 0, major = 0, other_major = 0;

    // The base set-up comes first because the added rows need its school file. Real ids are needed
    // since a save with an unknown grade throws.
    void SetUp() override {
        SchoolFileTest::SetUp();
        int stage = add_stage();
        grade = add_grade(stage);
        major = add_major(stage);
        other_major = add_major(stage);
    }
};

TEST_F(QuestionDesignerRepositoryTest, SecondSaveOfAKeyChangesOnlyTheTeacher) {
    repo.save_or_update(4, grade, 10, major);
    auto first = repo.get_by_subject_and_grade_and_major(4, grade, major);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->teacher_id, 10);
    repo.save_or_update(4, grade, 11, major);
    auto all = repo.get_all();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].id, first->id);
    EXPECT_EQ(all[0].teacher_id, 11);
    EXPECT_FALSE(repo.get_by_subject_and_grade_and_major(4, grade, other_major));
    EXPECT_FALSE(repo.get_by_subject_and_grade_and_major(5, grade, major));
}

// A key without a grade or a major is still one key: saving it twice keeps
// one row.
TEST_F(QuestionDesignerRepositoryTest, KeysWithAnAbsentGradeOrMajorAreFoundAgain) {
    struct Case {
        std::optional<int> grade, major;
    };
    const Case cases[] = {{std::nullopt, major}, {grade, std::nullopt}, {std::nullopt, std::nullopt}};
    int subject = 1;
    for (const auto& c : cases) {
        // The second save must find the row of the first. In SQL "= NULL" is never true, so a
        // plain comparison would miss it and add a second row, and the count of 3 below would
        // fail.
        repo.save_or_update(subject, c.grade, 20, c.major);
        repo.save_or_update(subject, c.grade, 21, c.major);
        auto found = repo.get_by_subject_and_grade_and_major(subject, c.grade, c.major);
        ASSERT_TRUE(found) << subject;
        EXPECT_EQ(found->teacher_id, 21) << subject;
        EXPECT_EQ(found->grade_id, c.grade);
        EXPECT_EQ(found->major_id, c.major);
        ++subject;
    }
    EXPECT_EQ(repo.get_all().size(), 3u);
    // An absent grade matches only an absent one.
    EXPECT_FALSE(repo.get_by_subject_and_grade_and_major(1, grade, major));
}

TEST_F(QuestionDesignerRepositoryTest, RowsSharingAKeyAllTakeTheTeacher) {
    // The table itself accepts two rows with one key, so save_or_update has to cope with them: it
    // updates both and adds no third.
    for (int i = 0; i < 2; ++i)
        insert(
            "INSERT INTO QuestionDesigners (subject_id, teacher_id, grade_id, major_id) VALUES (4, 1, ?, ?)",
            {grade, major});
    auto first = repo.get_by_subject_and_grade_and_major(4, grade, major);
    ASSERT_TRUE(first);
    repo.save_or_update(4, grade, 9, major);
    for (const auto& q : repo.get_all()) EXPECT_EQ(q.teacher_id, 9);
    EXPECT_EQ(repo.get_all().size(), 2u);
}

TEST_F(QuestionDesignerRepositoryTest, Deletes) {
    EXPECT_TRUE(repo.get_all().empty());
    EXPECT_EQ(repo.delete_all(), 0);
    repo.save_or_update(1, grade, 1, major);
    repo.save_or_update(2, grade, 1, major);
    repo.save_or_update(3, grade, 1, other_major);
    repo.save_or_update(4, grade, 1, std::nullopt);
    repo.save_or_update(5, std::nullopt, 1, major);
    // Deleting by an id or major that no row has is not an error and removes nothing.
    repo.delete_(4242);
    repo.delete_by_major(4242);
    EXPECT_EQ(repo.get_all().size(), 5u);
    // Subjects 1, 2 and 5 go. Subject 3 has the other major and subject 4 has none, so an absent
    // major is not matched.
    repo.delete_by_major(major);
    std::vector<int> left;
    for (const auto& q : repo.get_all()) left.push_back(*q.subject_id);
    EXPECT_EQ(left, (std::vector<int>{3, 4}));
    // This removes subject 3, which leaves one row for delete_all to count.
    repo.delete_(*repo.get_all()[0].id);
    EXPECT_EQ(repo.delete_all(), 1);
    EXPECT_TRUE(repo.get_all().empty());

    EXPECT_THROW(repo.save_or_update(1, 4242, 1, major), db::DatabaseError);
}

}  // namespace
}  // namespace tavirel
