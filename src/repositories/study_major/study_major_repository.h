#pragma once

#include "repositories/study_major/study_major_repository_interface.h"

namespace tavirel {

// The teachers' fields of study (table StudyMajors).
class StudyMajorRepository : public StudyMajorRepositoryInterface {
public:
    // Writes the record's own id too: an absent id lets the database assign
    // the next one, a stored id is refused by the key.
    int create(const StudyMajor& entity) override;
    void update(int entity_id, const StudyMajor& updated_entity) override;
    void delete_(int entity_id) override;
    std::optional<StudyMajor> get_by_id(int entity_id) override;
    std::optional<StudyMajor> get_by_name(const std::string& entity_name) override;
    std::vector<StudyMajor> get_all() override;
    std::vector<StudyMajor> search(const SearchArgs& kwargs) override;
};

}  // namespace tavirel
