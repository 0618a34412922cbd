#pragma once

#include "repositories/grade/grade_repository_interface.h"

namespace tavirel {

// The school years (table Grades), each of one stage. No query orders its
// rows: they come by ascending id.
class GradeRepository : public GradeRepositoryInterface {
public:
    std::vector<Grade> get_all_by_stage(int stage_id) override;
    int create(const Grade& entity) override;
    void update(int entity_id, const Grade& updated_entity) override;
    void delete_(int entity_id) override;
    std::optional<Grade> get_by_id(int entity_id) override;
    std::optional<Grade> get_by_name(const std::string& entity_name) override;
    std::vector<Grade> get_all() override;
    std::vector<Grade> search(const SearchArgs& kwargs) override;
    std::optional<Grade> search_fuzzy_grade(const std::string& name) override;
};

}  // namespace tavirel
