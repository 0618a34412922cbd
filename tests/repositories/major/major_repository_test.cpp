/*
 * Checks the major table: the majors of a school's stage, exact and fuzzy names, and the limits on
 * writes. Rows are created in a fixed order on an empty file, so the expected ids follow from that
 * order. The fuzzy lookup drops the word "دوره" from the text and looks for the rest inside the
 * stored names, lowest id first.
 */
#include "repositories/major/major_repository.h"

#include <gtest/gtest.h>

#include "models/support/reference_names.h"
#include "repositories/repository_fixture.h"

namespace tavirel {
namespace {

class MajorRepositoryTest : public testing::RepositoryTest {
protected:
    void SetUp() override {
        RepositoryTest::SetUp();
        sql("INSERT INTO Stages (name) VALUES ('s1'), ('s2'), ('s3')");
    }
    MajorRepository repo;
};

TEST_F(MajorRepositoryTest, SchoolMajorsAndExactName) {
    School school;
    school.stage_id = 3;
    EXPECT_TRUE(repo.get_school_majors(school).empty());
    repo.create(Major{std::nullopt, 1, names::major_elementary});
    repo.create(Major{std::nullopt, 3, names::major_mathematics});
    repo.create(Major{std::nullopt, 3, names::major_humanities});
    repo.create(Major{std::nullopt, 3, names::major_mathematics});
    // Only stage_id of the school is set, and it picks ids 2, 3 and 4. The major of stage 1 is
    // left out, so index 1 holds id 3.
    auto majors = repo.get_school_majors(school);
    ASSERT_EQ(majors.size(), 3u);
    EXPECT_EQ(majors[1], (Major{3, 3, names::major_humanities}));
    EXPECT_EQ(repo.get_by_name(names::major_mathematics)->id, 2);
    // The exact lookup does not trim: one trailing space is enough to miss.
    EXPECT_EQ(repo.get_by_name("ریاضی "), std::nullopt);
    repo.update(1, Major{9, 2, "x"});
    EXPECT_EQ(repo.get_by_id(1), (Major{1, 2, "x"}));
    // Id 4 was the highest, but the next major still gets 5, as ids are not reused.
    repo.delete_(4);
    repo.create(Major{std::nullopt, 3, "y"});
    EXPECT_EQ(repo.get_all().back().id, 5);
    EXPECT_THROW(repo.create(Major{std::nullopt, 7, "x"}), db::DatabaseError);
    sql("INSERT INTO Subjects (major_id, name) VALUES (2, 'x')");
    // A subject still refers to major 2, so it cannot be deleted.
    EXPECT_THROW(repo.delete_(2), db::DatabaseError);
}

TEST_F(MajorRepositoryTest, FuzzyLookup) {
    repo.create(Major{std::nullopt, 1, names::major_elementary});  // "دوره ابتدائی"
    repo.create(Major{std::nullopt, 2, "متوسطه اول"});
    repo.create(Major{std::nullopt, 3, "متوسطه دوم"});
    // "متوسطه" is part of both names and gives the lower id, 2. "دوره" alone leaves nothing to
    // look for and finds nothing, although the name of major 1 contains it.
    const std::pair<std::string, std::optional<int>> cases[] = {
        {"متوسطه دوره اول", 2},
        {"متوسطه دوم", 3},
        {"متوسطه", 2},
        {"ابتدائی", 1},
        {"دوره ابتدائی", 1},
        {"ابتدایی", std::nullopt},  // Persian yeh where the name has the hamza form
        {"", std::nullopt},
        {" دوره ", std::nullopt},
        {"متوسطه _وم", std::nullopt},
        {"_", std::nullopt},
    };
    for (const auto& [input, want] : cases) {
        auto got = repo.search_fuzzy_major(input);
        EXPECT_EQ(got ? got->id : std::nullopt, want) << "[" << input << "]";
    }
}

}  // namespace
}  // namespace tavirel
