/*
 * Declares a thin layer that takes plain ids and names from callers and reaches the stages through
 * a shared repository.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "repositories/stage/stage_repository_interface.h"

namespace tavirel {

// The school stages, straight through to their store.
class StageViewModel {
public:
    explicit StageViewModel(std::shared_ptr<StageRepositoryInterface> repo);

    std::vector<Stage> get_all_stages();
    std::optional<Stage> get_stage(int stage_id);
    void add_stage(const std::string& name);
    void update_stage(int stage_id, const std::string& name);
    void delete_stage(int stage_id);

    // Must not be null, since every method calls through it; being const, it cannot be replaced
    // after construction.
    const std::shared_ptr<StageRepositoryInterface> repo;
};

}  // namespace tavirel
