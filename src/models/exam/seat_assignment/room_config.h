#pragma once

#include <optional>
#include <string>

namespace tavirel {

// One exam room: its name on the seat lists and cards, and its seats.
struct RoomConfig {
    std::optional<std::string> name;
    std::optional<int> capacity;

    bool operator==(const RoomConfig&) const = default;
};

}  // namespace tavirel
