#pragma once

#include "models/school.h"
#include "repositories/base_repository.h"

namespace tavirel {

class SchoolRepositoryInterface : public BaseRepository<School> {
public:
    // The school row of the file (the lowest id), absent while no school is
    // defined.
    virtual std::optional<School> get_single_school() = 0;
    // With a school row present, refreshes only its administrator's mobile
    // and name and the academic year; otherwise stores the whole record.
    // Returns the row's id.
    virtual std::optional<int> add_school_or_update_admin_data(const School& entity) = 0;
};

}  // namespace tavirel
