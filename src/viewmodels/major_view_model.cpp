/*
 * Passes reads and writes of majors to the repository and keeps no copy of them. New majors go in
 * without an id, while an update carries the id both as the key and inside the record.
 */
#include "viewmodels/major_view_model.h"

#include <utility>

namespace tavirel {

MajorViewModel::MajorViewModel(std::shared_ptr<MajorRepositoryInterface> repo) : repo(std::move(repo)) {}

std::vector<Major> MajorViewModel::get_all_majors() { return repo->get_all(); }

std::vector<Major> MajorViewModel::get_school_majors(const School& school) {
    return repo->get_school_majors(school);
}

std::optional<Major> MajorViewModel::get_major(int major_id) { return repo->get_by_id(major_id); }

// Two cases stay distinct: no such row gives the dash, a row without a name gives an empty text.
std::string MajorViewModel::get_major_name_by_id(int major_id) {
    const auto major = get_major(major_id);
    if (!major) return unknown_name;
    return major->name.value_or("");
}

void MajorViewModel::add_major(int stage_id, const std::string& name) {
    repo->create(Major{std::nullopt, stage_id, name});
}

void MajorViewModel::update_major(int major_id, int stage_id, const std::string& name) {
    repo->update(major_id, Major{major_id, stage_id, name});
}

void MajorViewModel::delete_major(int major_id) { repo->delete_(major_id); }

}  // namespace tavirel
