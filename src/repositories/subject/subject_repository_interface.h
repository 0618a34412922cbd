#pragma once

#include "models/subject.h"
#include "repositories/base_repository.h"

namespace tavirel {

class SubjectRepositoryInterface : public BaseRepository<Subject> {
public:
    // The subjects named in an id list ("1, 2,3"): parts that are not plain
    // decimal digits (of any script) once trimmed are skipped. Each subject
    // comes once, by ascending id; no valid id gives an empty list without
    // touching the database.
    virtual std::vector<Subject> get_by_multi_ids(const std::optional<std::string>& entity_ids) = 0;
    // The same for a list of values: integers from 0 up and digit texts are
    // taken; negatives, reals, null and anything else are skipped.
    virtual std::vector<Subject> get_by_multi_ids(const std::vector<db::Value>& entity_ids) = 0;
    virtual std::vector<Subject> get_by_major_id(std::optional<int> major_id) = 0;
    virtual std::vector<Subject> get_by_stage_id(std::optional<int> stage_id) = 0;
    virtual void delete_all() = 0;
};

}  // namespace tavirel
