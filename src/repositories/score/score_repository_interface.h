#pragma once

#include <optional>
#include <string>
#include <vector>

#include "models/score.h"
#include "repositories/base_repository.h"

namespace tavirel {

// Storage of monthly scores. One score per student, subject, month and
// position is kept by the writers (look up, then update or create); the
// table does not enforce it.
class ScoreRepositoryInterface : public BaseRepository<Score> {
public:
    virtual std::vector<Score> get_scores_by_student(int student_id) = 0;
    virtual std::vector<Score> get_scores_by_student_and_subject(int student_id, int subject_id) = 0;
    // Every score of that month of the students whose class name equals
    // classroom_name exactly.
    virtual std::vector<Score> get_scores_by_classroom_and_month(const std::string& classroom_name,
                                                                 const std::string& month) = 0;
    // Without a month (absent or empty), every month of that subject goes.
    virtual void delete_scores_by_student_and_subject(
        int student_id, int subject_id, const std::optional<std::string>& month = std::nullopt) = 0;
    // Newest first; scores of the same second by student id, then subject
    // id. A negative limit means no limit.
    virtual std::vector<Score> get_recent_scores(int limit = 5) = 0;
    virtual std::optional<Score> get_score(int student_id, int subject_id, const std::string& month,
                                           int score_index) = 0;
};

}  // namespace tavirel
