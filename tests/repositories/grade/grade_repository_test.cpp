/*
 * Checks the grade table's reads, writes and fuzzy name lookup against a fresh school file with
 * three stages. Ids are predictable because the file starts empty and numbers rows from 1, and
 * many expectations rest on that. get_by_name wants the full name, while search_fuzzy_grade first
 * tidies the text and then looks for it inside the stored names.
 */
#include "repositories/grade/grade_repository.h"

#include <gtest/gtest.h>

#include "repositories/repository_fixture.h"

namespace tavirel {
namespace {

class GradeRepositoryTest : public testing::RepositoryTest {
protected:
    void SetUp() override {
        RepositoryTest::SetUp();
        // Grades must point at an existing stage. These get ids 1 to 3, so stage 9 further down is
        // refused.
        sql("INSERT INTO Stages (name) VALUES ('s1'), ('s2'), ('s3')");
    }
    GradeRepository repo;
};

TEST_F(GradeRepositoryTest, ListsAndExactName) {
    EXPECT_TRUE(repo.get_all().empty());
    repo.create(Grade{std::nullopt, 3, "دهم"});
    repo.create(Grade{std::nullopt, 3, "یازدهم"});
    repo.create(Grade{std::nullopt, 2, "نهم"});
    repo.create(Grade{std::nullopt, 3, "دهم"});
    EXPECT_EQ(repo.get_all_by_stage(3).size(), 3u);
    EXPECT_TRUE(repo.get_all_by_stage(1).empty());
    // Two grades share this name, with ids 1 and 4; the lower id is returned.
    EXPECT_EQ(repo.get_by_name("دهم")->id, 1);
    EXPECT_EQ(repo.get_by_name("یازدهم")->id, 2);
    EXPECT_EQ(repo.search({{"stage_id", 2}}), (std::vector<Grade>{{3, 2, "نهم"}}));
}

TEST_F(GradeRepositoryTest, WritesAndIdsThatAreNeverReused) {
    repo.create(Grade{std::nullopt, 1, "اول"});
    repo.create(Grade{std::nullopt, 1, "دوم"});
    // Row 2 had the highest id, yet the next grade gets 3 and not 2. Old references can therefore
    // never land on a new grade.
    repo.delete_(2);
    repo.create(Grade{std::nullopt, 1, "سوم"});
    EXPECT_EQ(repo.get_by_name("سوم")->id, 3);
    // The first argument picks the row; the 7 inside the grade is ignored.
    repo.update(1, Grade{7, 2, "هفتم"});
    EXPECT_EQ(repo.get_by_id(1), (Grade{1, 2, "هفتم"}));
    // Updating or deleting an id that does not exist does nothing and does not throw.
    repo.update(50, Grade{std::nullopt, 2, "x"});
    repo.delete_(50);
    EXPECT_EQ(repo.get_all().size(), 2u);
    EXPECT_THROW(repo.create(Grade{std::nullopt, 9, "x"}), db::DatabaseError);
    EXPECT_THROW(repo.create(Grade{std::nullopt, std::nullopt, "x"}), db::DatabaseError);
    sql("INSERT INTO Majors (stage_id, name) VALUES (1, 'm')");
    sql("INSERT INTO Classrooms (grade_id, major_id, name) VALUES (1, 1, 'c')");
    // A classroom still refers to grade 1, so the delete is refused and both grades stay.
    EXPECT_THROW(repo.delete_(1), db::DatabaseError);
    EXPECT_EQ(repo.get_all().size(), 2u);
}

TEST_F(GradeRepositoryTest, FuzzyLookup) {
    for (const char* name : {"دهم", "یازدهم", "دوازدهم"}) repo.create(Grade{std::nullopt, 3, name});
    // The word "دوره" and surplus white space, including the no-break space, are dropped before
    // the search. Other extra words stay, so "پایه دهم" finds nothing. "یازده" is a part of
    // "یازدهم" and does find it.
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"دهم", "دهم"},
        {"  دوره   دهم  ", "دهم"},
        {"دهم دوره", "دهم"},
        {"\tدهم\u00a0\n", "دهم"},
        {"یازده", "یازدهم"},
        {"پایه دهم", std::nullopt},
        {"دوازده\u200cهم", std::nullopt},
        // Nothing left to look for finds nothing.
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"دوره", std::nullopt},
        // Wildcards in the text are taken literally.
        {"ی_زدهم", std::nullopt},
        {"%", std::nullopt},
        {"د%م", std::nullopt},
    };
    for (const auto& [input, want] : cases) {
        auto got = repo.search_fuzzy_grade(input);
        EXPECT_EQ(got ? got->name : std::nullopt, want) << "[" << input << "]";
    }
}

TEST_F(GradeRepositoryTest, FuzzyLookupTakesTheLowestId) {
    for (const char* name : {"دوازدهم", "یازدهم", "دهم"}) repo.create(Grade{std::nullopt, 3, name});
    // "دهم" is also the ending of "دوازدهم" and "یازدهم". All three rows match, and id 1 wins over
    // the exact name at id 3.
    EXPECT_EQ(repo.search_fuzzy_grade("دهم")->name, "دوازدهم");
    EXPECT_EQ(GradeRepository().search_fuzzy_grade("دهم")->id, 1);
}

}  // namespace
}  // namespace tavirel
