/*
 * Checks which days count as working days and how days are found by name. Each test begins with an
 * empty table, and seed fills it in the order of names::day_names, so ids run from 1 and Thursday
 * is 6. The working-day list leaves out that one id unless the caller passes true.
 */
#include "repositories/day/day_repository.h"

#include <gtest/gtest.h>

#include "models/support/reference_names.h"
#include "repositories/repository_fixture.h"

namespace tavirel {
namespace {

class DayRepositoryTest : public testing::RepositoryTest {
protected:
    void seed() {
        // The lookup before the insert makes a second call add nothing, so ids stay 1 to 6.
        for (const char* name : names::day_names)
            if (!repo.get_by_name(name)) repo.create(Day{std::nullopt, name});
    }
    static std::vector<int> ids(const std::vector<Day>& days) {
        std::vector<int> out;
        for (const auto& d : days) out.push_back(d.id.value());
        return out;
    }
    DayRepository repo;
};

TEST_F(DayRepositoryTest, WorkingDaysOfASeededFile) {
    seed();
    seed();
    EXPECT_EQ(ids(repo.get_working_days(false)), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(ids(repo.get_working_days()), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(ids(repo.get_working_days(true)), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(repo.get_by_id(6)->name, names::day_thursday);
}

TEST_F(DayRepositoryTest, ThursdayIsKnownByItsIdAlone) {
    seed();
    repo.create(Day{std::nullopt, names::day_thursday});  // id 7
    repo.update(6, Day{std::nullopt, "جمعه"});
    repo.update(2, Day{std::nullopt, names::day_thursday});
    // Rows 2 and 7 now bear Thursday's name and are still listed, while row 6, renamed, is left
    // out: the filter looks at the id and not at the name.
    EXPECT_EQ(ids(repo.get_working_days()), (std::vector<int>{1, 2, 3, 4, 5, 7}));
    EXPECT_EQ(ids(repo.get_working_days(true)), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(DayRepositoryTest, NamesCompareExactly) {
    seed();
    EXPECT_EQ(repo.get_by_name(names::day_sunday)->id, 2);
    // Neither the spelling with a space nor the joined one finds the stored name.
    EXPECT_EQ(repo.get_by_name("یک شنبه"), std::nullopt);
    EXPECT_EQ(repo.get_by_name("یکشنبه"), std::nullopt);
    EXPECT_EQ(repo.get_by_name(names::day_tuesday)->id, 4);
    EXPECT_EQ(repo.search({{"name", names::day_tuesday}}), (std::vector<Day>{{4, names::day_tuesday}}));
}

TEST_F(DayRepositoryTest, EmptyTable) {
    EXPECT_TRUE(repo.get_working_days(true).empty());
    EXPECT_TRUE(repo.get_all().empty());
    EXPECT_TRUE(repo.search({}).empty());
    EXPECT_EQ(repo.get_by_id(1), std::nullopt);
    EXPECT_EQ(repo.get_by_name(names::day_saturday), std::nullopt);
}

}  // namespace
}  // namespace tavirel
