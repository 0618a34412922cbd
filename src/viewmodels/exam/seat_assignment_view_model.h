#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/exam/seat_assignment/seat_assignment_config.h"
#include "models/exam/seat_assignment/seat_assignment_result.h"
#include "repositories/exam/seat_assignment/seat_assignment_config_repository_interface.h"

namespace tavirel {

// Gives every student of an exam a room and a seat number, by the settings
// in `config`, and keeps the last result for the printouts. A failed step
// returns false and leaves its Persian reason in `error_message`.
class SeatAssignmentViewModel {
public:
    explicit SeatAssignmentViewModel(std::shared_ptr<SeatAssignmentConfigRepositoryInterface> repo);

    std::shared_ptr<SeatAssignmentConfigRepositoryInterface> repo;
    std::optional<SeatAssignmentConfig> config;
    std::vector<SeatAssignmentResult> assignments;
    std::optional<std::string> error_message;

    void set_config(const SeatAssignmentConfig& new_config);
    void clean_result();
    // Simultaneous: one seat per student, numbers running on from room to
    // room. Grouped: each grade group is seated over the same rooms from the
    // first seat number again, so groups share seats. The result is sorted
    // by room, then seat, groups in order within a seat. A failed run leaves
    // no result.
    bool generate_seating_plan(const std::vector<Student>& students, int start_seat_number = 1);
    // One card text per room and seat: the seat number, then a line
    // "grade | name last name" per student sitting there.
    static std::vector<std::string> generate_cards(const std::vector<SeatAssignmentResult>& assignments);
    bool save_config();
    bool load_config();
    bool delete_config();

private:
    // Seats the students from the first room on; false when the rooms run
    // out, with the records placed so far appended.
    bool seat(const std::vector<const Student*>& students, int start_seat_number);
};

}  // namespace tavirel
