#pragma once

#include "repositories/exam/seat_assignment/seat_assignment_config_repository_interface.h"

namespace tavirel {

class SeatAssignmentConfigRepository : public SeatAssignmentConfigRepositoryInterface {
public:
    static constexpr const char* TABLE_NAME = "SeatAssignments";

    // Throws, writing nothing, for settings that cannot be stored (a room
    // without a name or a capacity).
    void save(const SeatAssignmentConfig& config) override;
    // Throws nlohmann::json::exception for stored text that is not JSON and
    // std::invalid_argument for a document of the wrong shape.
    std::optional<SeatAssignmentConfig> load() override;
    void delete_all() override;
};

}  // namespace tavirel
