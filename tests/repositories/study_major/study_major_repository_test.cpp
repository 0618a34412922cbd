/*
 * Runs a study major repository against the fixture's database and checks which ids rows receive,
 * which writes are refused and what reads return afterwards. Each test builds its rows step by
 * step, so later expectations depend on the ids given to earlier inserts.
 */
#include "repositories/study_major/study_major_repository.h"

#include <gtest/gtest.h>

#include "repositories/repository_fixture.h"

namespace tavirel {
namespace {

class StudyMajorRepositoryTest : public testing::RepositoryTest {
protected:
    StudyMajorRepository repo;
};

TEST_F(StudyMajorRepositoryTest, IdsGivenOrAssigned) {
    EXPECT_TRUE(repo.get_all().empty());
    EXPECT_EQ(repo.get_by_id(1), std::nullopt);
    repo.create(StudyMajor{std::nullopt, "انسانی"});
    EXPECT_EQ(repo.get_by_id(1), (StudyMajor{1, "انسانی"}));
    repo.create(StudyMajor{5, "ریاضی"});
    EXPECT_EQ(repo.get_by_name("ریاضی"), (StudyMajor{5, "ریاضی"}));
    // Id 5 is taken, so the insert is refused and the next read still finds the first name.
    EXPECT_THROW(repo.create(StudyMajor{5, "تجربی"}), db::DatabaseError);
    EXPECT_EQ(repo.get_by_id(5)->name, "ریاضی");
    repo.delete_(5);
    repo.create(StudyMajor{std::nullopt, "تجربی"});
    // Deleting row 5 does not free its id: the next assigned one is 6.
    EXPECT_EQ(repo.get_by_name("تجربی")->id, 6);
    EXPECT_THROW(repo.create(StudyMajor{}), db::DatabaseError);
}

TEST_F(StudyMajorRepositoryTest, RenameSearchAndDelete) {
    repo.create(StudyMajor{std::nullopt, "a"});
    repo.create(StudyMajor{std::nullopt, "a"});
    // The argument 2 picks the row; the 7 inside the object is ignored.
    repo.update(2, StudyMajor{7, "b"});
    repo.update(9, StudyMajor{std::nullopt, "c"});
    repo.delete_(9);
    EXPECT_EQ(repo.get_all(), (std::vector<StudyMajor>{{1, "a"}, {2, "b"}}));
    EXPECT_EQ(repo.search({}), repo.get_all());
    EXPECT_EQ(repo.search({{"name", "b"}}), (std::vector<StudyMajor>{{2, "b"}}));
    sql("INSERT INTO Teachers (gender, first_name, last_name, study_major_id, available_days, "
        "available_hours, "
        "main_subject_ids) VALUES ('', 'f', 'l', '1', '1', 2, '1')");
    // Teacher row refers to study major 1, which blocks its deletion.
    EXPECT_THROW(repo.delete_(1), db::DatabaseError);
    EXPECT_EQ(repo.get_all().size(), 2u);
}

}  // namespace
}  // namespace tavirel
