/*
 * Answers what a score sheet shows by joining three repositories, keeping no results between
 * calls. A classroom id is first resolved to its record. That record then decides which subjects
 * apply and, by its name, which scores are read.
 */
#include "viewmodels/score_sheet_view_model.h"

#include "models/support/school_months.h"
#include "viewmodels/support/subject_applicability.h"

namespace tavirel {

ScoreSheetViewModel::ScoreSheetViewModel(std::shared_ptr<ClassroomRepositoryInterface> classroom_repo,
                                         std::shared_ptr<SubjectRepositoryInterface> subject_repo,
                                         std::shared_ptr<ScoreRepositoryInterface> score_repo)
    : classroom_repo(std::move(classroom_repo)),
      subject_repo(std::move(subject_repo)),
      score_repo(std::move(score_repo)) {}

std::vector<Classroom> ScoreSheetViewModel::get_all_classrooms() { return classroom_repo->get_all(); }

std::vector<Subject> ScoreSheetViewModel::get_subjects_for_classroom(int classroom_id) {
    const auto classroom = classroom_repo->get_by_id(classroom_id);
    if (!classroom) return {};
    std::vector<Subject> taken;
    // The repository's list is a temporary owned by this loop, so a subject that applies can be
    // moved out of it.
    for (auto& s : subject_repo->get_all())
        if (applicability::applies(s, *classroom)) taken.push_back(std::move(s));
    return taken;
}

std::vector<Score> ScoreSheetViewModel::get_scores_for_classroom_and_subject(int classroom_id,
                                                                             int subject_id) {
    const auto classroom = classroom_repo->get_by_id(classroom_id);
    // Scores are looked up by classroom name, so a classroom without one gives an empty result, as
    // an unknown id does.
    if (!classroom || !classroom->name) return {};
    std::vector<Score> out;
    // Asking month by month is what puts the result in school order.
    for (const char* month : names::school_month_names)
        for (auto& score : score_repo->get_scores_by_classroom_and_month(*classroom->name, month))
            if (score.subject_id == subject_id) out.push_back(std::move(score));
    return out;
}

}  // namespace tavirel
