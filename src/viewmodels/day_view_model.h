#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "repositories/day/day_repository_interface.h"

namespace tavirel {

// The weekday rows of the school file (all six, whatever the school's
// Thursday setting).
class DayViewModel {
public:
    explicit DayViewModel(std::shared_ptr<DayRepositoryInterface> repo);

    std::vector<Day> get_all_days();
    std::optional<Day> get_day(int day_id);
    void add_day(const std::string& name);
    void update_day(int day_id, const std::string& name);
    void delete_day(int day_id);

    const std::shared_ptr<DayRepositoryInterface> repo;
};

}  // namespace tavirel
