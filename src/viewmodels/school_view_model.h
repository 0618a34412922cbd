#pragma once

#include <memory>
#include <optional>

#include "models/school.h"
#include "repositories/school/school_repository_interface.h"

namespace tavirel {

// Reads the school record of the current school file; keeps no copy, so
// after a switch of file the next call answers for the other school.
class SchoolViewModel {
public:
    explicit SchoolViewModel(std::shared_ptr<SchoolRepositoryInterface> repo);

    // The school of the current file, or absent when none is defined.
    std::optional<School> get_single_school();
    // The school's periods per day; throws std::runtime_error when the file
    // has no school.
    int get_total_slots_per_day();

    const std::shared_ptr<SchoolRepositoryInterface>& repo() const { return repo_; }

private:
    std::shared_ptr<SchoolRepositoryInterface> repo_;
};

}  // namespace tavirel
