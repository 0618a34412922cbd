/*
 * Checks both ways of entering scores: one student over all subjects, and one subject over many
 * students. In both, scores are loaded into the view-model, edited there and written by a save, so
 * the tests compare the stored rows after saving with the edits made. A score belongs to a
 * student, subject id, month and slot from 1 to 5. Rows in other slots stay in the database
 * untouched.
 */
#include "viewmodels/score_view_model.h"

#include <gtest/gtest.h>

#include "repositories/score/score_repository.h"
#include "viewmodels/student_fixture.h"

namespace tavirel {
namespace {

class ScoreViewModelTest : public testing::StudentFixture {
protected:
    void SetUp() override {
        StudentFixture::SetUp();
        ali = student("علی", "احمدی", "1", "701");
        reza = student("رضا", "بهرامی", "2", "701");
        math = add_subject("ریاضی", 1, "7");
        // Two subjects of one name, as two majors may have.
        lit_a = add_subject("ادبیات", 1, "7");
        lit_b = add_subject("ادبیات", 2, "10");
    }
    // Writes straight to the table, past the view-model, so that slots outside 1 to 5 can be
    // stored too. Returns the new row's id.
    static int score(int student_id, int subject, const std::string& month, int index,
                     std::optional<double> value) {
        return insert(
            "INSERT INTO Scores (student_id, subject_id, month, score_index, score_value) VALUES (?, ?, ?, "
            "?, ?)",
            {student_id, subject, month, index, value});
    }
    // (subject, month, index, value) of every stored score of a student.
    static std::vector<std::tuple<int, std::string, int, std::optional<double>>> stored(int student_id) {
        std::vector<std::tuple<int, std::string, int, std::optional<double>>> out;
        for (const auto& r :
             sql("SELECT subject_id, month, score_index, score_value FROM Scores WHERE student_id "
                 "= ? ORDER BY subject_id, month, score_index, id",
                 {student_id})
                 .rows)
            out.emplace_back(r.int_at(0).value(), r.text_at(1).value(), r.int_at(2).value(), r.double_at(3));
        return out;
    }
    ScoreViewModel for_student(int id) {
        return ScoreViewModel(students->get_by_id(id), repo, students, std::make_shared<SubjectRepository>());
    }
    std::shared_ptr<ScoreRepository> repo = std::make_shared<ScoreRepository>();
    int ali = 0, reza = 0, math = 0, lit_a = 0, lit_b = 0;
};

TEST_F(ScoreViewModelTest, LoadEditAndSaveOneStudent) {
    score(ali, math, "مهر", 1, 18);
    score(ali, math, "مهر", 6, 20);  // outside the five slots: never touched
    score(ali, lit_a, "آبان", 2, 15);
    auto vm = for_student(ali);
    vm.load_existing_scores();
    ASSERT_EQ(vm.scores_by_subject_and_month.size(), 2u);
    // Slot 1 lies at index 0.
    EXPECT_EQ(vm.find_subject(math)->find("مهر")->at(0), 18);
    EXPECT_EQ(vm.get_subject_name_by_id(999), ScoreViewModel::unknown_subject);

    vm.add_score(math, "مهر", 5, 0);  // a zero is a score
    // Slots 0 and 6 are ignored without an error; the stored list below has no 11.
    vm.add_score(math, "مهر", 0, 11);
    vm.add_score(math, "مهر", 6, 11);
    vm.add_score(lit_b, "مهر", 1, 19);
    // The deletion reaches the table at the save, which removes the only row of lit_a.
    vm.delete_score_if_exists(lit_a, "آبان", 2);
    vm.save_all_scores();
    EXPECT_EQ(stored(ali), (std::vector<std::tuple<int, std::string, int, std::optional<double>>>{
                               {math, "مهر", 1, 18},
                               {math, "مهر", 5, 0},
                               {math, "مهر", 6, 20},
                               {lit_b, "مهر", 1, 19},  // not under the other literature
                           }));
    // Saving again rewrites, never doubles.
    vm.save_all_scores();
    EXPECT_EQ(stored(ali).size(), 4u);

    // Another page deleted a score: a new load does not bring it back.
    sql("DELETE FROM Scores WHERE subject_id = ?", {lit_b});
    // A load replaces what was held before. If it merged instead, the score of lit_b would still
    // be in memory and the save would write it back, giving 4 rows.
    vm.load_existing_scores();
    vm.save_all_scores();
    EXPECT_EQ(stored(ali).size(), 3u);
}

TEST_F(ScoreViewModelTest, AveragesAndTable) {
    score(ali, math, "مهر", 1, 10);
    score(ali, lit_a, "آبان", 1, 15);
    score(ali, lit_a, "آبان", 2, std::nullopt);
    auto vm = for_student(ali);
    auto averages = vm.calculate_student_averages_in_class("701");
    ASSERT_EQ(averages.size(), 2u);
    EXPECT_EQ(averages[0].first.id, ali);
    // (10 + 15) / 2. The row without a value is left out; counted as zero it would give 25 / 3.
    EXPECT_DOUBLE_EQ(averages[0].second, 12.5);
    // A student without scores stays in the list with 0.
    EXPECT_DOUBLE_EQ(averages[1].second, 0.0);
    EXPECT_TRUE(vm.calculate_student_averages_in_class("999").empty());

    // The table is built from loaded scores, so it is empty before the load although rows are
    // stored.
    EXPECT_TRUE(vm.get_scores_table().empty());
    vm.load_existing_scores();
    const auto table = vm.get_scores_table();
    ASSERT_EQ(table.size(), 2u);
    // Three describing fields and 45 score fields, nine months of five slots. Empty slots have
    // their field too, holding null.
    EXPECT_EQ(table[1].size(), 3u + 45u);
    EXPECT_EQ(table[1]["subject"], "ادبیات");
    EXPECT_EQ(table[1]["student_name"], "علی احمدی");
    EXPECT_EQ(table[1]["آبان_1"], 15.0);
    EXPECT_TRUE(table[1]["آبان_2"].is_null());
    EXPECT_TRUE(table[1]["مهر_1"].is_null());
}

TEST_F(ScoreViewModelTest, BatchEntryOfAClass) {
    const int kept = score(ali, math, "مهر", 1, 10);
    // A fixed old time marks this row, so that a later rewrite of it would show.
    sql("UPDATE Scores SET recorded_at = '2024-01-01 08:00:00' WHERE id = ?", {kept});
    score(ali, math, "مهر", 2, 12);
    score(ali, math, "مهر", 0, 9);
    // Batch entry needs no current student, and this test gives no subject repository either.
    ScoreViewModel vm(std::nullopt, repo, students);
    vm.load_existing_scores_for_students(students->get_all(), math);
    EXPECT_EQ(vm.get_score(ali, math, "مهر", 1), 10);
    // The row in slot 0 exists but is not loaded, and so the save leaves it alone.
    EXPECT_FALSE(vm.get_score(ali, math, "مهر", 0));
    EXPECT_FALSE(vm.get_score(reza, math, "مهر", 1));

    vm.add_score_for_student(ali, math, "مهر", 1, 17);  // update
    vm.delete_score_for_student(ali, math, "مهر", 2);   // delete
    // For one slot the last edit wins, in both orders: deleting then adding stores 14, adding then
    // deleting stores nothing.
    vm.delete_score_for_student(reza, math, "مهر", 1);  // deleted, then given a value
    vm.add_score_for_student(reza, math, "مهر", 1, 14);
    vm.add_score_for_student(reza, math, "مهر", 3, 11);  // given a value, then deleted
    vm.delete_score_for_student(reza, math, "مهر", 3);
    vm.delete_score_for_student(reza, math, "آبان", 4);  // nothing stored there
    vm.save_scores_batch(math);
    // The second save must change nothing: no doubled rows and no repeated deletion of a new
    // value.
    vm.save_scores_batch(math);

    using Rows = std::vector<std::tuple<int, std::string, int, std::optional<double>>>;
    EXPECT_EQ(stored(ali), (Rows{{math, "مهر", 0, 9}, {math, "مهر", 1, 17}}));
    EXPECT_EQ(stored(reza), (Rows{{math, "مهر", 1, 14}}));
    // The same id with its old time shows that the changed score was updated in place, not deleted
    // and inserted again.
    EXPECT_EQ(sql("SELECT recorded_at FROM Scores WHERE id = ?", {kept}).rows.at(0).text_at(0),
              "2024-01-01 08:00:00");
    EXPECT_LE(vm.get_recent_scores().size(), 5u);
    EXPECT_EQ(vm.get_recent_scores(1).size(), 1u);
}

TEST_F(ScoreViewModelTest, ABatchValueStaysWithTheSubjectItWasEnteredFor) {
    ScoreViewModel vm(std::nullopt, repo, students);
    vm.load_existing_scores_for_students(students->get_all(), lit_a);
    vm.add_score_for_student(ali, lit_a, "مهر", 1, 16);
    vm.save_scores_batch(math);  // the page has moved on to another subject
    using Rows = std::vector<std::tuple<int, std::string, int, std::optional<double>>>;
    // The subject given to the save does not relabel the value: it is stored under lit_a, and
    // nothing appears under math.
    EXPECT_EQ(stored(ali), (Rows{{lit_a, "مهر", 1, 16}}));
}

}  // namespace
}  // namespace tavirel
