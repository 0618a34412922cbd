#pragma once

#include "models/major.h"
#include "models/school.h"
#include "repositories/base_repository.h"

namespace tavirel {

class MajorRepositoryInterface : public BaseRepository<Major> {
public:
    // The lowest-id major whose stored name contains the loosely written
    // name; absent when none does or when nothing is left of the name.
    virtual std::optional<Major> search_fuzzy_major(const std::string& name) = 0;
    // The majors of the school's stage (only its stage_id is read).
    virtual std::vector<Major> get_school_majors(const School& school) = 0;
};

}  // namespace tavirel
