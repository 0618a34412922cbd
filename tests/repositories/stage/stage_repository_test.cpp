/*
 * Checks storing, finding, changing and deleting stages, each test starting from an empty table.
 * Several tests count on the first stages getting the ids 1, 2 and 3 in the order of creation.
 * Names need not be unique in the table, so a caller that seeds stages has to look a name up
 * before creating it.
 */
#include "repositories/stage/stage_repository.h"

#include <gtest/gtest.h>

#include "models/support/reference_names.h"
#include "repositories/repository_fixture.h"

namespace tavirel {
namespace {

class StageRepositoryTest : public testing::RepositoryTest {
protected:
    StageRepository repo;
};

TEST_F(StageRepositoryTest, EmptyTable) {
    EXPECT_EQ(repo.get_by_name(names::stage_lower_secondary), std::nullopt);
    EXPECT_EQ(repo.get_by_id(1), std::nullopt);
    EXPECT_TRUE(repo.get_all().empty());
    EXPECT_TRUE(repo.search({}).empty());
}

TEST_F(StageRepositoryTest, SeedingTwiceStoresEachStageOnce) {
    // The second pass finds each name and creates nothing. Without the lookup the table would hold
    // six rows.
    for (int pass = 0; pass < 2; ++pass)
        for (const char* name : names::stage_names)
            if (!repo.get_by_name(name)) repo.create(Stage{std::nullopt, name});
    auto all = repo.get_all();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], (Stage{1, names::stage_elementary}));
    EXPECT_EQ(all[2], (Stage{3, names::stage_upper_secondary}));
}

TEST_F(StageRepositoryTest, NamesCompareExactlyAndTheOldestWins) {
    repo.create(Stage{std::nullopt, "متوسطه اول"});
    repo.create(Stage{std::nullopt, "متوسطه اول"});
    EXPECT_EQ(repo.get_all().size(), 2u);
    // Two rows share the name, and the lookup returns the one with the lower id. A doubled inner
    // space or a trailing one makes a different name.
    EXPECT_EQ(repo.get_by_name("متوسطه اول")->id, 1);
    EXPECT_EQ(repo.get_by_name("متوسطه  اول"), std::nullopt);
    EXPECT_EQ(repo.get_by_name("متوسطه اول "), std::nullopt);
    auto found = repo.search({{"name", "متوسطه اول"}});
    EXPECT_EQ(found.size(), 2u);
    EXPECT_EQ(repo.search({}), repo.get_all());
}

TEST_F(StageRepositoryTest, UpdateAndDelete) {
    repo.create(Stage{std::nullopt, "a"});
    // The id argument picks the row; the 99 inside the record is ignored and row 1 stays row 1.
    repo.update(1, Stage{99, "b"});
    EXPECT_EQ(repo.get_by_id(1), (Stage{1, "b"}));
    // Updating or deleting a missing id does nothing and raises no error.
    repo.update(42, Stage{std::nullopt, "c"});
    repo.delete_(42);
    EXPECT_EQ(repo.get_all(), (std::vector<Stage>{{1, "b"}}));
    // A stage without a name is refused by the database.
    EXPECT_THROW(repo.create(Stage{}), db::DatabaseError);
}

TEST_F(StageRepositoryTest, StageNamedByAGradeCannotBeDeleted) {
    repo.create(Stage{std::nullopt, "a"});
    sql("INSERT INTO Grades (stage_id, name) VALUES (1, 'g')");
    // The grade still refers to the stage, so the delete fails and does not take the grade along.
    EXPECT_THROW(repo.delete_(1), db::DatabaseError);
    EXPECT_EQ(repo.get_all().size(), 1u);
}

}  // namespace
}  // namespace tavirel
