#include "viewmodels/study_major_view_model.h"

#include <utility>

namespace tavirel {

StudyMajorViewModel::StudyMajorViewModel(std::shared_ptr<StudyMajorRepositoryInterface> repo)
    : repo(std::move(repo)) {}

std::vector<StudyMajor> StudyMajorViewModel::get_all_study_majors() { return repo->get_all(); }

std::optional<StudyMajor> StudyMajorViewModel::get_study_major(int study_major_id) {
    return repo->get_by_id(study_major_id);
}

void StudyMajorViewModel::add_study_major(const std::string& name) {
    repo->create(StudyMajor{std::nullopt, name});
}

void StudyMajorViewModel::update_study_major(int study_major_id, const std::string& name) {
    repo->update(study_major_id, StudyMajor{study_major_id, name});
}

void StudyMajorViewModel::delete_study_major(int study_major_id) { repo->delete_(study_major_id); }

std::string StudyMajorViewModel::get_study_major_name_by_id(int study_major_id) {
    const auto found = repo->get_by_id(study_major_id);
    if (!found) return "";
    return found->name.value_or("");
}

}  // namespace tavirel
