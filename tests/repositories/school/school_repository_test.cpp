/*
 * Checks the school table, which is meant to hold one school but can hold more rows; the one with
 * the lowest id then counts as the school. add_school_or_update_admin_data inserts when the table
 * is empty and otherwise changes just the administrator's name and mobile and the academic year.
 * The remaining cases cover plain writes, exact names and refused rows.
 */
#include "repositories/school/school_repository.h"

#include <gtest/gtest.h>

#include "repositories/repository_fixture.h"

namespace tavirel {
namespace {

class SchoolRepositoryTest : public testing::RepositoryTest {
protected:
    void SetUp() override {
        RepositoryTest::SetUp();
        arrange_basics();
    }
    // A complete, valid school in stage 3, which arrange_basics creates. Cases change single
    // fields to get one difference at a time.
    static School school(const std::string& name) {
        return School{std::nullopt, 3, name, "1234", "0912", 6, "مدیر", "1403-1404", "دبیرستان", true};
    }
    SchoolRepository repo;
};

TEST_F(SchoolRepositoryTest, EmptyTableThenUpsertInserts) {
    EXPECT_EQ(repo.get_single_school(), std::nullopt);
    EXPECT_TRUE(repo.get_all().empty());
    EXPECT_EQ(repo.add_school_or_update_admin_data(school("الف")), 1);
    auto stored = repo.get_single_school().value();
    auto want = school("الف");
    want.id = 1;
    EXPECT_EQ(stored, want);
    EXPECT_EQ(sql("SELECT is_including_thursday FROM School").rows.at(0), db::Row({1}));
}

TEST_F(SchoolRepositoryTest, UpsertRefreshesOnlyTheAdministratorData) {
    repo.create(school("الف"));
    // Differs from the stored school in each field, so a column overwritten by mistake would show
    // up. The id 99 is ignored as well.
    School other{99, 2, "ب", "9", "0935", 4, "دیگری", "1404-1405", "هنرستان", false};
    EXPECT_EQ(repo.add_school_or_update_admin_data(other), 1);
    auto want = school("الف");
    want.id = 1;
    want.admin_mobile = "0935";
    want.admin_name = "دیگری";
    want.academic_year = "1404-1405";
    EXPECT_EQ(repo.get_all(), (std::vector<School>{want}));
}

TEST_F(SchoolRepositoryTest, TwoRowsTheLowestIdIsTheSchool) {
    repo.create(school("الف"));
    repo.create(school("ب"));
    EXPECT_EQ(repo.get_all().size(), 2u);
    EXPECT_EQ(repo.get_single_school()->name, "الف");
    // The update goes to row 1 and leaves row 2 with its old mobile number.
    repo.add_school_or_update_admin_data(School{std::nullopt, 3, "x", "x", "0999", 6});
    EXPECT_EQ(repo.get_by_id(1)->admin_mobile, "0999");
    EXPECT_EQ(repo.get_by_id(2)->admin_mobile, "0912");
    EXPECT_EQ(repo.get_by_name("ب")->id, 2);
    EXPECT_EQ(repo.get_by_name("ب "), std::nullopt);
    EXPECT_EQ(repo.search({}), repo.get_all());
}

TEST_F(SchoolRepositoryTest, UpdateDeleteAndRefusals) {
    repo.create(school("الف"));
    auto changed = school("ج");
    changed.is_including_thursday = false;
    // The row is chosen by the first argument, so this 77 must not be stored.
    changed.id = 77;
    repo.update(1, changed);
    changed.id = 1;
    EXPECT_EQ(repo.get_by_id(1), changed);
    // Writes to an id that does not exist pass without an error and without effect.
    repo.update(5, school("x"));
    repo.delete_(5);
    repo.delete_(1);
    EXPECT_EQ(repo.get_single_school(), std::nullopt);
    // The table is empty again, so this call takes the insert path, where a missing code is
    // refused.
    auto bad = school("x");
    bad.code = std::nullopt;
    EXPECT_THROW(repo.add_school_or_update_admin_data(bad), db::DatabaseError);
    bad = school("x");
    bad.stage_id = 42;
    EXPECT_THROW(repo.create(bad), db::DatabaseError);
    EXPECT_TRUE(repo.get_all().empty());
    // The deleted school had id 1 and the refused rows used up no id, so the next one is 2.
    EXPECT_EQ(repo.create(school("د")), 2);
}

}  // namespace
}  // namespace tavirel
