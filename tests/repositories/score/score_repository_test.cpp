/*
 * Checks how scores are stored, ordered, filtered and removed, against a real school file. The
 * fixture adds two students of class 7A and two subjects before each test, and the tests refer to
 * them by the ids kept in its fields. Scores go in through the repository when its own behaviour
 * matters, or through a raw insert when a test needs to choose the creation time. Results are then
 * read back through the repository's lookups.
 */
#include "repositories/score/score_repository.h"

#include <gtest/gtest.h>

#include "../school_file_fixture.h"
#include "config/clock.h"

namespace tavirel {
namespace {

class ScoreRepositoryTest : public testing::SchoolFileTest {
protected:
    ScoreRepository repo;
    // Zero until SetUp fills them; gtest builds a new fixture object for each test, so no id
    // carries over.
    int ali = 0, reza = 0, math = 0, physics = 0;

    void SetUp() override {
        // The base set-up has to run first, because the inserts below need the school file it
        // prepares.
        SchoolFileTest::SetUp();
        ali = add_student("علی", "احمدی", "1", "7A");
        reza = add_student("رضا", "رضایی", "2", "7A");
        math = add_subject("ریاضی");
        physics = add_subject("فیزیک");
    }

    // Leaves id and recorded_at alone; passing std::nullopt as the value makes a score position
    // with no mark in it.
    static Score score(int student, int subject, const std::string& month, int index,
                       std::optional<double> value) {
        Score s;
        s.student_id = student;
        s.subject_id = subject;
        s.month = month;
        s.score_index = index;
        s.score_value = value;
        return s;
    }

    // A row with a chosen creation time, as a batch save of that second leaves it.
    static void stored_at(int student, int subject, const std::string& at) {
        // Raw SQL is needed here because create() stamps the time from the clock itself. Month,
        // index and value are the same in every row, so only student, subject and time tell rows
        // apart.
        insert(
            "INSERT INTO Scores (student_id, subject_id, month, score_index, score_value, recorded_at)"
            " VALUES (?, ?, 'مهر', 1, 15, ?)",
            {student, subject, at});
    }
};

TEST_F(ScoreRepositoryTest, CreateIgnoresTheRecordsIdAndTime) {
    // Late evening in UTC, past midnight in Tehran: stored as UTC.
    clock::ScopedFixedClock fixed(QDateTime(QDate(2026, 12, 26), QTime(21, 5, 30), QTimeZone::utc()));
    auto s = score(ali, math, "مهر", 1, 18.5);
    s.id = 99;
    s.recorded_at = "1999-01-01 00:00:00";
    int id = repo.create(s);
    auto back = repo.get_score(ali, math, "مهر", 1);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->id, id);
    EXPECT_NE(back->id, 99);
    ASSERT_TRUE(back->recorded_at);
    // 21:05:30 UTC is 00:35:30 on the 27th in Tehran, so a stamp in local time would differ in
    // both date and hour. The 1999 time set on the record is dropped.
    EXPECT_EQ(*back->recorded_at, "2026-12-26 21:05:30");
    EXPECT_EQ(back->score_value, 18.5);

    repo.create(score(ali, math, "مهر", 2, std::nullopt));
    // A missing mark is stored as a row of its own and reads back unset, unlike the next line,
    // where there is no row at all.
    EXPECT_FALSE(repo.get_score(ali, math, "مهر", 2)->score_value);
    EXPECT_FALSE(repo.get_score(ali, math, "آبان", 1));
    // No student has the id 4242, so the database refuses the row.
    EXPECT_THROW(repo.create(score(4242, math, "مهر", 1, 10)), db::DatabaseError);
    // Scores have no name: the lookup finds nothing even though rows with this month exist.
    EXPECT_FALSE(repo.get_by_name("مهر"));
}

TEST_F(ScoreRepositoryTest, UpdateKeepsTheCreationTimeAndItsPlaceAmongRecentScores) {
    stored_at(ali, math, "2025-01-01 08:00:00");
    stored_at(reza, math, "2025-01-02 08:00:00");
    auto old = repo.get_scores_by_student(ali)[0];
    // The copy still carries the old recorded_at, and the update must leave the stored one as it
    // was.
    auto changed = old;
    changed.score_value = 20;
    repo.update(*old.id, changed);
    auto back = *repo.get_by_id(*old.id);
    EXPECT_EQ(back.score_value, 20);
    EXPECT_EQ(back.recorded_at, "2025-01-01 08:00:00");
    auto recent = repo.get_recent_scores();
    ASSERT_EQ(recent.size(), 2u);
    // The later score comes first. Had the update renewed the time, the edited score of 2025-01-01
    // would have moved ahead of it.
    EXPECT_EQ(recent[0].student_id, reza);
    EXPECT_EQ(recent[1], back);
}

TEST_F(ScoreRepositoryTest, RecentScoresOfOneSecondComeByStudentThenSubject) {
    std::vector<int> students = {ali, reza};
    for (int i = 0; i < 3; ++i) students.push_back(add_student("x", "y", "s" + std::to_string(i)));
    stored_at(ali, math, "2025-01-01 08:00:00");
    // Ten scores of one batch, inserted out of order.
    for (int i = 4; i >= 0; --i)
        for (int subject : {physics, math}) stored_at(students[i], subject, "2025-03-01 10:00:00");

    // Without an argument the list stops at five. The ten scores of the newest second fill it, so
    // it ends after the third student's first subject and the January score is left out.
    auto recent = repo.get_recent_scores();
    std::vector<std::pair<int, int>> got;
    for (const auto& s : recent) got.emplace_back(*s.student_id, *s.subject_id);
    EXPECT_EQ(got, (std::vector<std::pair<int, int>>{
                       {ali, math}, {ali, physics}, {reza, math}, {reza, physics}, {students[2], math}}));
    // Zero means no rows, while a negative limit lifts the limit. There are 11 rows: one from
    // January and ten from the batch, so 300 also returns 11.
    EXPECT_TRUE(repo.get_recent_scores(0).empty());
    EXPECT_EQ(repo.get_recent_scores(-1).size(), 11u);
    EXPECT_EQ(repo.get_recent_scores(300).size(), 11u);
}

// Student, subject, month and index together are not a unique key, so saving a position again adds
// a row and replaces nothing.
TEST_F(ScoreRepositoryTest, DuplicatePositionsAreBothKept) {
    repo.create(score(ali, math, "مهر", 1, 10));
    repo.create(score(ali, math, "مهر", 1, 12));
    EXPECT_TRUE(repo.get_score(ali, math, "مهر", 1));
    EXPECT_EQ(repo.get_scores_by_student(ali).size(), 2u);
}

TEST_F(ScoreRepositoryTest, DeleteBySubjectWithAndWithoutMonth) {
    struct Case {
        std::optional<std::string> month;
        std::size_t math_left;
    };
    // Ali starts with two math scores. A month that has one removes just that one and leaves 1; an
    // empty or unset month removes both; a month without scores removes nothing and leaves 2.
    const Case cases[] = {{"مهر", 1}, {"", 0}, {std::nullopt, 0}, {"دی", 2}};
    for (const auto& c : cases) {
        {
            // Each case starts with no scores. The inner block lets go of the connection before
            // the repository is used.
            auto conn = db::get_connection();
            conn->execute("DELETE FROM Scores");
            conn->commit();
        }
        repo.create(score(ali, math, "مهر", 1, 10));
        repo.create(score(ali, math, "آبان", 1, 11));
        repo.create(score(ali, physics, "مهر", 1, 12));
        repo.create(score(reza, math, "مهر", 1, 13));
        repo.delete_scores_by_student_and_subject(ali, math, c.month);
        EXPECT_EQ(repo.get_scores_by_student_and_subject(ali, math).size(), c.math_left)
            << c.month.value_or("<none>");
        // The other subject and the other student must keep their score in every case, also when
        // no month is given.
        EXPECT_EQ(repo.get_scores_by_student_and_subject(ali, physics).size(), 1u);
        EXPECT_EQ(repo.get_scores_by_student(reza).size(), 1u);
    }
}

TEST_F(ScoreRepositoryTest, ClassroomAndMonthMatchExactly) {
    int other = add_student("سارا", "سعیدی", "3", "7B");
    repo.create(score(ali, math, "مهر", 1, 10));
    repo.create(score(reza, physics, "مهر", 2, 11));
    repo.create(score(reza, physics, "آبان", 1, 11));
    repo.create(score(other, math, "مهر", 1, 12));
    EXPECT_EQ(repo.get_scores_by_classroom_and_month("7A", "مهر").size(), 2u);
    // The class name is not trimmed, and a month given as a number does not match one stored by
    // name.
    EXPECT_TRUE(repo.get_scores_by_classroom_and_month("7A ", "مهر").empty());
    EXPECT_TRUE(repo.get_scores_by_classroom_and_month("7A", "1").empty());
}

TEST_F(ScoreRepositoryTest, SearchByColumns) {
    repo.create(score(ali, math, "مهر", 1, 10));
    repo.create(score(ali, math, "مهر", 2, std::nullopt));
    repo.create(score(reza, math, "آبان", 1, 11));
    // No filters means no condition, so the result equals the full list, order included.
    EXPECT_EQ(repo.search({}), repo.get_all());
    auto hits = repo.search({{"month", "مهر"}, {"score_index", 2}});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_FALSE(hits[0].score_value);
    // A null filter value matches nothing, not even the second score, whose value is null.
    EXPECT_TRUE(repo.search({{"score_value", db::Value()}}).empty());
    // An unknown column name is refused with an exception and not taken as a search without hits.
    EXPECT_THROW(repo.search({{"nope", 1}}), std::invalid_argument);
}

TEST_F(ScoreRepositoryTest, DeletingAStudentOrSubjectTakesItsScores) {
    repo.create(score(ali, math, "مهر", 1, 10));
    repo.create(score(reza, physics, "مهر", 1, 10));
    // Plain SQL deletes the parents, so the cascade is the database's own work. One score goes
    // with its student, the other with its subject.
    insert("DELETE FROM Students WHERE id = ?", {ali});
    insert("DELETE FROM Subjects WHERE id = ?", {physics});
    EXPECT_TRUE(repo.get_all().empty());
}

}  // namespace
}  // namespace tavirel
