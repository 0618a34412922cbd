#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "models/score.h"
#include "models/student.h"
#include "models/support/json_writer.h"
#include "repositories/score/score_repository_interface.h"
#include "repositories/student/student_repository_interface.h"
#include "repositories/subject/subject_repository_interface.h"

namespace tavirel {

// The monthly scores of one student while a page shows or edits them, and
// the batch entry of a class in one subject.
class ScoreViewModel {
public:
    // Score indexes 1 to 5 of one month; an empty slot holds no value.
    using Slots = std::array<std::optional<double>, 5>;
    // One subject's scores by month, in order of first appearance. Subjects
    // are told apart by id, so two of one name never share scores.
    struct SubjectScores {
        int subject_id = 0;
        std::string name;
        std::vector<std::pair<std::string, Slots>> months;
        const Slots* find(const std::string& month) const;
        Slots& at(const std::string& month);  // adds the month when missing
    };
    static constexpr const char* unknown_subject = "نامشخص";

    explicit ScoreViewModel(std::optional<Student> student = std::nullopt,
                            std::shared_ptr<ScoreRepositoryInterface> score_repo = nullptr,
                            std::shared_ptr<StudentRepositoryInterface> student_repo = nullptr,
                            std::shared_ptr<SubjectRepositoryInterface> subject_repo = nullptr);

    // The nine months of score entry, مهر to خرداد.
    static std::vector<std::string> get_months();

    // One student.
    void load_existing_scores();
    // Sets one slot of the grid (indexes 1 to 5; others are ignored); the
    // store is written by save_all_scores.
    void add_score(int subject_id, const std::string& month, int score_index, double score_value);
    // Deletes the first stored score of that cell at once and empties its
    // slot.
    void delete_score_if_exists(int subject_id, const std::string& month, int score_index);
    // Writes every filled slot: the stored row of its cell is updated, or a
    // row is added. Empty slots are left alone.
    void save_all_scores();
    std::string get_subject_name_by_id(int subject_id);
    // Every student of the class with the mean of all their valued scores
    // (0.0 without any), unsorted.
    std::vector<std::pair<Student, double>> calculate_student_averages_in_class(
        const std::string& classroom_name);
    // One row per subject: subject, student_name, classroom_name and
    // "<month>_<n>" for the nine months and five slots.
    std::vector<json::Json> get_scores_table() const;
    const SubjectScores* find_subject(int subject_id) const;

    // A class in one subject.
    void load_existing_scores_for_students(const std::vector<Student>& students, int subject_id);
    // The loaded stored value; pending changes are not consulted.
    std::optional<double> get_score(int student_id, int subject_id, const std::string& month,
                                    int score_index) const;
    // For one cell the last of these two calls wins.
    void add_score_for_student(int student_id, int subject_id, const std::string& month, int score_index,
                               double score_value);
    void delete_score_for_student(int student_id, int subject_id, const std::string& month, int score_index);
    // Writes the pending changes, each under the subject it was entered
    // for, and then the pending deletions; the pending work stays, so saving
    // again reaches the same state.
    void save_scores_batch(int selected_subject_id);
    std::vector<Score> get_recent_scores(int limit = 5);

    std::optional<Student> student;
    std::vector<SubjectScores> scores_by_subject_and_month;
    std::map<int, std::string> subject_cache;
    std::shared_ptr<ScoreRepositoryInterface> score_repo;
    std::shared_ptr<StudentRepositoryInterface> student_repo;
    std::shared_ptr<SubjectRepositoryInterface> subject_repo;

private:
    SubjectScores& subject_entry(int subject_id);

    struct Change {
        int student_id;
        int subject_id;
        std::string month;
        int score_index;
        double value;
    };
    // Stored values of the loaded class: student -> month -> index -> value.
    std::map<int, std::map<std::string, std::map<int, std::optional<double>>>> batch_scores_;
    // Pending values in the order their cells were first recorded.
    std::vector<Change> batch_changes_;
    std::set<std::tuple<int, int, std::string, int>> batch_deletions_;
};

}  // namespace tavirel
