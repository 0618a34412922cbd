/*
 * Passes day reads and writes straight to the repository, which must not be null since no call
 * checks it.
 */
#include "viewmodels/day_view_model.h"

#include <utility>

namespace tavirel {

DayViewModel::DayViewModel(std::shared_ptr<DayRepositoryInterface> repo) : repo(std::move(repo)) {}

std::vector<Day> DayViewModel::get_all_days() { return repo->get_all(); }

std::optional<Day> DayViewModel::get_day(int day_id) { return repo->get_by_id(day_id); }

void DayViewModel::add_day(const std::string& name) { repo->create(Day{std::nullopt, name}); }

// The id goes both into the call and into the record, so the two agree.
void DayViewModel::update_day(int day_id, const std::string& name) {
    repo->update(day_id, Day{day_id, name});
}

void DayViewModel::delete_day(int day_id) { repo->delete_(day_id); }

}  // namespace tavirel
