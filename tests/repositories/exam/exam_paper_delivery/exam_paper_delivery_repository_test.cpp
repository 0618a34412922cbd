/*
 * Tests the table that holds at most one delivery row for a subject and classroom. save_or_update
 * looks the pair up and then either inserts a row or changes the one it found, so most checks save
 * twice and compare the ids. Grade and major must refer to stored rows, which SetUp creates; the
 * subject, classroom and teacher numbers are used without creating such rows.
 */
#include "repositories/exam/exam_paper_delivery/exam_paper_delivery_repository.h"

#include <gtest/gtest.h>

#include "../../school_file_fixture.h"

namespace tavirel {
namespace {

class ExamPaperDeliveryRepositoryTest : public testing::SchoolFileTest {
protected:
    ExamPaperDeliveryRepository repo;
    int grade = 0, other_grade = 0, major = 0, other_major = 0;

    void SetUp() override {
        SchoolFileTest::SetUp();
        int stage = add_stage();
        grade = add_grade(stage);
        other_grade = add_grade(stage);
        major = add_major(stage);
        other_major = add_major(stage);
    }
};

TEST_F(ExamPaperDeliveryRepositoryTest, OneRowPerSubjectAndClassroom) {
    EXPECT_FALSE(repo.get_by_subject_and_classroom(1, 2));
    repo.save_or_update(1, 2, 30, grade, major);
    auto first = repo.get_by_subject_and_classroom(1, 2);
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, (ExamPaperDelivery{first->id, 1, 2, 30, grade, major}));

    // Same pair, so teacher and grade change in place and the id stays; a different classroom, as
    // in the third save, adds a row.
    repo.save_or_update(1, 2, 31, other_grade, major);
    auto all = repo.get_all();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], (ExamPaperDelivery{first->id, 1, 2, 31, other_grade, major}));
    repo.save_or_update(1, 3, 30, grade, major);
    EXPECT_EQ(repo.get_all().size(), 2u);
}

// The row the lookup finds is the row that is updated, whatever major it
// was stored with: an update that matched the row by the major given would
// change nothing at all.
TEST_F(ExamPaperDeliveryRepositoryTest, SaveUpdatesTheRowItFound) {
    struct Case {
        std::optional<int> stored_major, given_major;
    };
    const Case cases[] = {
        {std::nullopt, major}, {major, std::nullopt}, {other_major, major}, {std::nullopt, std::nullopt}};
    int subject = 1;
    for (const auto& c : cases) {
        // Each case takes a new subject, so its first save inserts and its second one updates.
        repo.save_or_update(subject, 7, 40, grade, c.stored_major);
        auto stored = *repo.get_by_subject_and_classroom(subject, 7);
        repo.save_or_update(subject, 7, 41, other_grade, c.given_major);
        auto after = repo.get_by_subject_and_classroom(subject, 7);
        ASSERT_TRUE(after);
        EXPECT_EQ(after->id, stored.id) << subject;
        EXPECT_EQ(after->teacher_id, 41) << subject;
        EXPECT_EQ(after->grade_id, other_grade) << subject;
        // The stored major survives the update: saved with null and then with a major, it stays
        // null.
        EXPECT_EQ(after->major_id, c.stored_major) << subject;
        ++subject;
    }
    EXPECT_EQ(repo.get_all().size(), 4u);
}

TEST_F(ExamPaperDeliveryRepositoryTest, Deletes) {
    EXPECT_TRUE(repo.get_all().empty());
    EXPECT_EQ(repo.delete_all(), 0);
    repo.save_or_update(1, 1, 1, grade, major);
    repo.save_or_update(2, 1, 1, grade, other_major);
    repo.save_or_update(3, 1, 1, grade, std::nullopt);
    // The row without a major is not matched and stays, as does the one with the other major.
    repo.delete_by_major(major);
    std::vector<int> left;
    for (const auto& d : repo.get_all()) left.push_back(*d.subject_id);
    EXPECT_EQ(left, (std::vector<int>{2, 3}));
    repo.delete_(*repo.get_all()[0].id);
    repo.delete_(4242);
    // delete_all returns how many rows it removed. Of the two left, one was deleted by id and 4242
    // matched nothing, so the result is 1.
    EXPECT_EQ(repo.delete_all(), 1);
    EXPECT_TRUE(repo.get_all().empty());

    EXPECT_THROW(repo.save_or_update(1, 1, 1, 4242, major), db::DatabaseError);
    EXPECT_THROW(repo.save_or_update(1, 1, 1, grade, 4242), db::DatabaseError);
}

}  // namespace
}  // namespace tavirel
