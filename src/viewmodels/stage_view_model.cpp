/*
 * Forwards each stage call to the repository and hands its answer back unchanged; nothing is
 * cached, so every read asks the repository again.
 */
#include "viewmodels/stage_view_model.h"

#include <utility>

namespace tavirel {

StageViewModel::StageViewModel(std::shared_ptr<StageRepositoryInterface> repo) : repo(std::move(repo)) {}

std::vector<Stage> StageViewModel::get_all_stages() { return repo->get_all(); }

std::optional<Stage> StageViewModel::get_stage(int stage_id) { return repo->get_by_id(stage_id); }

void StageViewModel::add_stage(const std::string& name) { repo->create(Stage{std::nullopt, name}); }

// The id goes in twice, as the key to update and inside the record, so both always agree.
void StageViewModel::update_stage(int stage_id, const std::string& name) {
    repo->update(stage_id, Stage{stage_id, name});
}

void StageViewModel::delete_stage(int stage_id) { repo->delete_(stage_id); }

}  // namespace tavirel
