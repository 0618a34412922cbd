#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/classroom.h"
#include "models/major.h"
#include "repositories/schedule/schedule_repository_interface.h"
#include "repositories/score/score_repository_interface.h"
#include "repositories/subject/subject_repository_interface.h"

namespace tavirel {

// What restoring a major's initial subjects would take with it: the
// timetable cells that name one of its subjects in either half (those halves
// are emptied) and the scores recorded for its subjects (deleted).
struct RestoreLosses {
    int timetable_cells = 0;
    int scores = 0;
    bool operator==(const RestoreLosses&) const = default;
};

// The curriculum of the current school file: every subject of every major.
class SubjectViewModel {
public:
    // The subjects the restore stores for a major (its built-in list, in
    // list order, with the major's id and stage).
    using InitialSubjects = std::function<std::vector<Subject>(const Major&)>;
    // Asked before the restore deletes anything; false leaves every subject.
    using ConfirmRestore = std::function<bool(const RestoreLosses&)>;

    // The timetable and score stores only serve the restore's count.
    explicit SubjectViewModel(std::shared_ptr<SubjectRepositoryInterface> repo,
                              std::shared_ptr<ScheduleRepositoryInterface> schedule_repo = nullptr,
                              std::shared_ptr<ScoreRepositoryInterface> score_repo = nullptr,
                              InitialSubjects initial_subjects = nullptr);

    // Stores the subject; returns every subject, the new one included.
    std::vector<Subject> create(const Subject& subject);
    std::vector<Subject> get_all_subjects();
    std::vector<Subject> get_by_major_id(std::optional<int> major_id);
    // With remove_duplicated_names, only the first subject of each name.
    std::vector<Subject> get_subjects_major(std::optional<int> major_id,
                                            bool remove_duplicated_names = false);
    std::vector<Subject> get_by_stage_id(std::optional<int> stage_id);

    // What restore_initial_subjects(major) would lose.
    RestoreLosses count_restore_losses(int major_id);
    // Replaces the subjects of this one major with its built-in list, after
    // `confirm` has seen the losses and agreed; the other majors keep theirs.
    // Returns whether anything was restored.
    bool restore_initial_subjects(const Major& major, const ConfirmRestore& confirm);

    // The subjects each list of classes takes (see subject_applicability.h).
    std::vector<std::string> get_subject_names_for_school(const std::vector<Classroom>& classroom_list);
    std::vector<Subject> get_subjects_for_school(const std::vector<Classroom>& classroom_list);
    std::vector<Subject> get_classroom_subjects(const std::optional<Classroom>& classroom);

    std::optional<Subject> get_subject_by_id(int subject_id);
    std::optional<Subject> get_subject(int subject_id);
    std::vector<Subject> get_by_multi_ids(const std::optional<std::string>& entity_ids);
    std::optional<Subject> get_by_name(const std::string& subject_name);
    // Empty for no id (absent or 0), "?" for an id no subject has.
    std::string get_subject_name(std::optional<int> subject_id);

    void add_subject(std::optional<int> stage_id, std::optional<int> major_id, const std::string& name,
                     std::optional<int> hours, bool is_specialized = false,
                     std::optional<int> difficulty_level = 2,
                     std::optional<std::string> study_major_priorities = std::nullopt,
                     std::optional<std::string> applicable_grades = std::nullopt);
    void update_subject(int subject_id, std::optional<int> stage_id, std::optional<int> major_id,
                        const std::string& name, std::optional<int> hours, bool is_specialized = false,
                        std::optional<int> difficulty_level = 2,
                        std::optional<std::string> study_major_priorities = std::nullopt,
                        std::optional<std::string> applicable_grades = std::nullopt);
    // Empties the subject's halves in the timetable; its scores go with it.
    void delete_subject(int subject_id);

    const std::shared_ptr<SubjectRepositoryInterface> repo;

private:
    std::shared_ptr<ScheduleRepositoryInterface> schedule_repo_;
    std::shared_ptr<ScoreRepositoryInterface> score_repo_;
    InitialSubjects initial_subjects_;
};

}  // namespace tavirel
