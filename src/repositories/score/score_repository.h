/*
 * Declares the score storage that works on the database behind the abstract interface. Rows are
 * addressed by their id for change and removal, while the finders narrow by student, subject,
 * month or class. Callers that hold the interface reach these methods by virtual dispatch.
 */
#pragma once

#include "repositories/score/score_repository_interface.h"

namespace tavirel {

class ScoreRepository : public ScoreRepositoryInterface {
public:
    // Returns the new row's id; recorded_at comes from the database.
    int create(const Score& entity) override;
    // Leaves recorded_at as it was.
    void update(int entity_id, const Score& updated_entity) override;
    void delete_(int entity_id) override;
    std::optional<Score> get_by_id(int entity_id) override;
    // A score has no name: always the absent value.
    std::optional<Score> get_by_name(const std::string& entity_name) override;
    std::vector<Score> get_all() override;
    std::vector<Score> search(const SearchArgs& kwargs) override;
    // C++ takes a default argument from the static type of the call, not from the override. This
    // 5, and the nullopt month further down, must therefore equal the interface's, or one call
    // would act differently through a base reference.
    std::vector<Score> get_recent_scores(int limit = 5) override;
    std::vector<Score> get_scores_by_student(int student_id) override;
    std::optional<Score> get_score(int student_id, int subject_id, const std::string& month,
                                   int score_index) override;
    std::vector<Score> get_scores_by_student_and_subject(int student_id, int subject_id) override;
    std::vector<Score> get_scores_by_classroom_and_month(const std::string& classroom_name,
                                                         const std::string& month) override;
    void delete_scores_by_student_and_subject(
        int student_id, int subject_id, const std::optional<std::string>& month = std::nullopt) override;
};

}  // namespace tavirel
