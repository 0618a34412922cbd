#pragma once

#include <optional>
#include <string>

#include "views/student_payments/fees_fixture.h"

namespace tavirel::testing {

// Students of the class "101" (grade 10, major 3, so it takes the subjects
// made for that grade and major) and quick inserts of stored scores.
class ScoresFixture : public FeesFixture {
protected:
    void SetUp() override {
        FeesFixture::SetUp();
        sql("INSERT INTO StudentsClassrooms (grade_id, major_id, name) VALUES (10, 3, '101')");
    }

    static int add_score(int student, int subject, const std::string& month, int index,
                         std::optional<double> value,
                         const std::string& recorded_at = "2024-10-01 08:30:00") {
        return insert(
            "INSERT INTO Scores (student_id, subject_id, month, score_index, score_value, recorded_at) VALUES (?, "
            "?, ?, ?, ?, ?)",
            {student, subject, month, index, value, recorded_at});
    }
    // The stored value of one slot; no value when there is no row.
    static std::optional<double> stored(int student, int subject, const std::string& month, int index) {
        const auto r =
            sql("SELECT score_value FROM Scores WHERE student_id = ? AND subject_id = ? AND month = ? AND "
                "score_index = ?",
                {student, subject, month, index});
        return r.rows.empty() ? std::nullopt : r.rows.at(0).double_at(0);
    }
};

}  // namespace tavirel::testing
