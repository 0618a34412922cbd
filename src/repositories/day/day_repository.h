#pragma once

#include "repositories/day/day_repository_interface.h"

namespace tavirel {

// The weekdays of the timetable (table Days); a day's id is its weekday
// number, 1 = Saturday to 6 = Thursday. get_all has no ordering clause;
// callers that need week order use get_working_days or sort by id.
class DayRepository : public DayRepositoryInterface {
public:
    int create(const Day& entity) override;
    void update(int entity_id, const Day& updated_entity) override;
    void delete_(int entity_id) override;
    std::vector<Day> get_working_days(bool include_thursday = false) override;
    std::optional<Day> get_by_id(int entity_id) override;
    // Exact comparison, zero-width non-joiners included.
    std::optional<Day> get_by_name(const std::string& entity_name) override;
    std::vector<Day> get_all() override;
    std::vector<Day> search(const SearchArgs& kwargs) override;
};

}  // namespace tavirel
