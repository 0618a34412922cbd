#pragma once

#include "models/grade.h"
#include "repositories/base_repository.h"

namespace tavirel {

class GradeRepositoryInterface : public BaseRepository<Grade> {
public:
    virtual std::vector<Grade> get_all_by_stage(int stage_id) = 0;
    // The lowest-id grade whose stored name contains the loosely written
    // name; absent when none does or when nothing is left of the name.
    virtual std::optional<Grade> search_fuzzy_grade(const std::string& name) = 0;
};

}  // namespace tavirel
