#pragma once

#include "repositories/major/major_repository_interface.h"

namespace tavirel {

// The fields of study of classes (table Majors), each of one stage. No query
// orders its rows: they come by ascending id.
class MajorRepository : public MajorRepositoryInterface {
public:
    int create(const Major& entity) override;
    void update(int entity_id, const Major& updated_entity) override;
    void delete_(int entity_id) override;
    std::optional<Major> get_by_id(int entity_id) override;
    std::optional<Major> get_by_name(const std::string& entity_name) override;
    std::vector<Major> get_school_majors(const School& school) override;
    std::vector<Major> get_all() override;
    std::vector<Major> search(const SearchArgs& kwargs) override;
    std::optional<Major> search_fuzzy_major(const std::string& name) override;
};

}  // namespace tavirel
