#pragma once

#include "repositories/stage/stage_repository_interface.h"

namespace tavirel {

// The school stages (table Stages). No query orders its rows: they come by
// ascending id, so a name shared by several rows finds the oldest.
class StageRepository : public StageRepositoryInterface {
public:
    int create(const Stage& entity) override;
    void update(int entity_id, const Stage& updated_entity) override;
    void delete_(int entity_id) override;
    std::optional<Stage> get_by_id(int entity_id) override;
    // Exact comparison: no trimming, no normalisation.
    std::optional<Stage> get_by_name(const std::string& entity_name) override;
    std::vector<Stage> get_all() override;
    std::vector<Stage> search(const SearchArgs& kwargs) override;
};

}  // namespace tavirel
