#pragma once

#include <optional>

#include "models/exam/seat_assignment/seat_assignment_config.h"

namespace tavirel {

// Keeps the last seat-numbering settings of the school file.
class SeatAssignmentConfigRepositoryInterface {
public:
    virtual ~SeatAssignmentConfigRepositoryInterface() = default;
    // Overwrites the newest stored settings, or stores the first.
    virtual void save(const SeatAssignmentConfig& config) = 0;
    // The newest stored settings, or the absent value.
    virtual std::optional<SeatAssignmentConfig> load() = 0;
    virtual void delete_all() = 0;
};

}  // namespace tavirel
