#pragma once

#include <optional>
#include <string>
#include <vector>

#include "models/exam/seat_assignment/room_config.h"
#include "models/support/json_writer.h"

namespace tavirel {

// The settings of an exam seat numbering.
struct SeatAssignmentConfig {
    int number_of_rooms = 0;
    bool include_student_name_on_paper = true;
    std::optional<std::string> method;  // "simultaneous" or "grouped"
    std::optional<int> room_capacity;   // never stored
    // True when all grades sit at once; the numbering goes by this, not by
    // method.
    bool simultaneous_exam = true;
    std::vector<std::vector<int>> grouped_grades;  // grade ids per group
    std::vector<RoomConfig> room_configs;          // in the order they fill

    // The stored document: "method", "simultaneous_exam",
    // "include_student_name_on_paper", "grouped_grades", "room_configs"
    // (each room {"name", "capacity"}), in that order. Throws
    // std::invalid_argument for a room without a name or a capacity.
    json::Json to_document() const;

    // Reads a stored document back. number_of_rooms is the number of rooms
    // read and room_capacity stays absent; a missing member takes its
    // default (empty method, true flags, no groups, no rooms), a null one
    // the absent value (false for the flags). Throws std::invalid_argument
    // for a document that is not an object, a "room_configs" that is not an
    // array of objects, or a room lacking "name" or "capacity";
    // nlohmann::json::exception for members of the wrong type.
    static SeatAssignmentConfig from_document(const json::Json& doc);

    bool operator==(const SeatAssignmentConfig&) const = default;
};

}  // namespace tavirel
