#pragma once

#include "repositories/school/school_repository_interface.h"

namespace tavirel {

// The one row that describes the school (table School). Nothing in the
// table keeps it to one row; the reads take the lowest id.
class SchoolRepository : public SchoolRepositoryInterface {
public:
    int create(const School& entity) override;
    void update(int entity_id, const School& updated_entity) override;
    std::optional<int> add_school_or_update_admin_data(const School& entity) override;
    void delete_(int entity_id) override;
    std::optional<School> get_single_school() override;
    std::optional<School> get_by_id(int entity_id) override;
    std::optional<School> get_by_name(const std::string& entity_name) override;
    std::vector<School> get_all() override;
    std::vector<School> search(const SearchArgs& kwargs) override;
};

}  // namespace tavirel
