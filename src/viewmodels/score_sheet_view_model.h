#pragma once

#include <memory>
#include <vector>

#include "models/classroom.h"
#include "models/score.h"
#include "models/subject.h"
#include "repositories/classroom/classroom_repository_interface.h"
#include "repositories/score/score_repository_interface.h"
#include "repositories/subject/subject_repository_interface.h"

namespace tavirel {

// The classrooms, their subjects and their scores for a score sheet.
class ScoreSheetViewModel {
public:
    ScoreSheetViewModel(std::shared_ptr<ClassroomRepositoryInterface> classroom_repo,
                        std::shared_ptr<SubjectRepositoryInterface> subject_repo,
                        std::shared_ptr<ScoreRepositoryInterface> score_repo);

    std::vector<Classroom> get_all_classrooms();
    // The subjects of the classroom's grade and major, in stored order;
    // none for an unknown classroom.
    std::vector<Subject> get_subjects_for_classroom(int classroom_id);
    // The subject's scores of the students named after the classroom, month
    // by month in school order.
    std::vector<Score> get_scores_for_classroom_and_subject(int classroom_id, int subject_id);

    const std::shared_ptr<ClassroomRepositoryInterface> classroom_repo;
    const std::shared_ptr<SubjectRepositoryInterface> subject_repo;
    const std::shared_ptr<ScoreRepositoryInterface> score_repo;
};

}  // namespace tavirel
