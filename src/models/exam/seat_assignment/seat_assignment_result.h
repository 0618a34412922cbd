#pragma once

#include <optional>
#include <string>

#include "models/student.h"

namespace tavirel {

// One seated student of a seat numbering.
struct SeatAssignmentResult {
    int room_number = 0;  // 1-based position in the settings' room_configs
    int seat_number = 0;
    Student student;
    std::optional<std::string> room_name;

    bool operator==(const SeatAssignmentResult&) const = default;
};

}  // namespace tavirel
