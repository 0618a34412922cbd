#pragma once

#include "models/day.h"
#include "repositories/base_repository.h"

namespace tavirel {

class DayRepositoryInterface : public BaseRepository<Day> {
public:
    // Every stored day by ascending id; without Thursday (the day whose id
    // is 6, whatever its name) unless include_thursday.
    virtual std::vector<Day> get_working_days(bool include_thursday = false) = 0;
};

}  // namespace tavirel
