#include "viewmodels/school_view_model.h"

#include <stdexcept>

namespace tavirel {

SchoolViewModel::SchoolViewModel(std::shared_ptr<SchoolRepositoryInterface> repo) : repo_(std::move(repo)) {}

std::optional<School> SchoolViewModel::get_single_school() { return repo_->get_single_school(); }

int SchoolViewModel::get_total_slots_per_day() {
    auto school = get_single_school();
    if (!school) throw std::runtime_error("no school is defined in the current school file");
    if (!school->total_slots_per_day) throw std::runtime_error("the school has no periods per day");
    return *school->total_slots_per_day;
}

}  // namespace tavirel
