/*
 * Turns a list of students into seat records by the room settings in config, and those records
 * into card texts. A plan needs config first, from set_config or load_config;
 * generate_seating_plan then checks the settings, lets seat() append records to assignments, and
 * sorts them. The cards are made from whatever records the caller passes in, not from the stored
 * result. Saving, loading and deleting concern the settings only, never the plan.
 */
#include "viewmodels/exam/seat_assignment_view_model.h"

#include <algorithm>
#include <map>
#include <utility>

namespace tavirel {

namespace {

// Texts of the reasons a run fails.
constexpr const char* no_rooms = "هیچ اتاقی تعریف نشده است.";
constexpr const char* rooms_ran_out = "تعداد اتاق\u200cها کافی نیست.";
constexpr const char* no_groups = "هیچ گروهی برای حالت ترکیبی تعریف نشده است.";
constexpr const char* nothing_to_save = "تنظیمی برای ذخیره وجود ندارد.";
constexpr const char* nothing_stored = "تنظیمی یافت نشد.";

}  // namespace

SeatAssignmentViewModel::SeatAssignmentViewModel(
    std::shared_ptr<SeatAssignmentConfigRepositoryInterface> repo)
    : repo(std::move(repo)) {}

void SeatAssignmentViewModel::set_config(const SeatAssignmentConfig& new_config) { config = new_config; }

void SeatAssignmentViewModel::clean_result() { assignments.clear(); }

// Needs a config with at least one room, which generate_seating_plan checks beforehand. in_room is
// the place the next student would take in the current room, and a missing capacity counts as 0.
// With capacities 2 and 3, start number 10 and four students, room 1 gets seats 10 and 11, and
// room 2 gets 12 and 13. Room and seat counters are local, so another call begins again at the
// first room.
bool SeatAssignmentViewModel::seat(const std::vector<const Student*>& students, int start_seat_number) {
    const auto& rooms = config->room_configs;
    std::size_t room = 0;
    int in_room = 1;
    int seat_number = start_seat_number;
    for (const Student* student : students) {
        // The room moved into is used whatever its capacity.
        if (in_room > rooms[room].capacity.value_or(0)) {
            if (++room >= rooms.size()) return false;
            in_room = 1;
        }
        assignments.push_back({static_cast<int>(room) + 1, seat_number, *student, rooms[room].name});
        ++seat_number;
        ++in_room;
    }
    return true;
}

bool SeatAssignmentViewModel::generate_seating_plan(const std::vector<Student>& students,
                                                    int start_seat_number) {
    assignments.clear();
    error_message.reset();
    if (!config || config->room_configs.empty()) {
        error_message = no_rooms;
        return false;
    }
    const auto& rooms = config->room_configs;

    if (config->simultaneous_exam) {
        // Summed in a wide signed type, so that large capacities do not overflow int and the
        // comparison with the student count stays signed.
        long long total = 0;
        for (const auto& room : rooms) total += room.capacity.value_or(0);
        if (total < static_cast<long long>(students.size())) {
            error_message = "ظرفیت کل اتاق\u200cها (" + std::to_string(total) +
                            ") کمتر از تعداد دانش\u200cآموزان (" + std::to_string(students.size()) + ") است.";
            return false;
        }
        std::vector<const Student*> all;
        all.reserve(students.size());
        for (const auto& s : students) all.push_back(&s);
        if (!seat(all, start_seat_number)) {
            error_message = rooms_ran_out;
            assignments.clear();
            return false;
        }
    } else {
        const auto& groups = config->grouped_grades;
        if (groups.empty()) {
            error_message = no_groups;
            return false;
        }
        for (std::size_t k = 0; k < groups.size(); ++k) {
            const auto& group = groups[k];
            // Members keep the order of the students list; a student without a grade id belongs to
            // no group.
            std::vector<const Student*> members;
            for (const auto& s : students)
                if (s.grade && s.grade->id &&
                    std::find(group.begin(), group.end(), *s.grade->id) != group.end())
                    members.push_back(&s);
            if (members.empty()) continue;
            if (!seat(members, start_seat_number)) {
                // Groups without members are skipped but still numbered, so the number in the
                // message is the group's position in the settings.
                error_message = "تعداد اتاق\u200cها برای گروه " + std::to_string(k + 1) + " کافی نیست.";
                // A plan that leaves a group unseated must not be printed.
                assignments.clear();
                return false;
            }
        }
    }

    // Groups were appended one after another, so records sharing a seat lie apart until now; a
    // stable sort brings them together without changing the group order.
    std::stable_sort(assignments.begin(), assignments.end(), [](const auto& a, const auto& b) {
        return std::pair(a.room_number, a.seat_number) < std::pair(b.room_number, b.seat_number);
    });
    return true;
}

std::vector<std::string> SeatAssignmentViewModel::generate_cards(
    const std::vector<SeatAssignmentResult>& assignments) {
    // The ordered map puts the cards in room, then seat order even for unsorted input, while
    // students sharing a seat keep their input order. The room is part of the key but not of the
    // card text.
    std::map<std::pair<int, int>, std::vector<const SeatAssignmentResult*>> seats;
    for (const auto& a : assignments) seats[{a.room_number, a.seat_number}].push_back(&a);
    std::vector<std::string> cards;
    cards.reserve(seats.size());
    for (const auto& [key, records] : seats) {
        std::string card = std::to_string(key.second);
        for (const auto* r : records) {
            const auto& s = r->student;
            const std::string grade = s.grade && s.grade->name ? *s.grade->name : "-";
            card += "\n" + grade + " | " + s.name.value_or("") + " " + s.last_name.value_or("");
        }
        cards.push_back(std::move(card));
    }
    return cards;
}

// Success does not clear an earlier error_message, so it is meaningful only after a false return.
bool SeatAssignmentViewModel::save_config() {
    if (!config) {
        error_message = nothing_to_save;
        return false;
    }
    repo->save(*config);
    return true;
}

// When nothing is stored, the config in memory stays as it was.
bool SeatAssignmentViewModel::load_config() {
    auto stored = repo->load();
    if (!stored) {
        error_message = nothing_stored;
        return false;
    }
    config = std::move(*stored);
    return true;
}

// Only the stored settings go; config stays in memory and could be saved again.
bool SeatAssignmentViewModel::delete_config() {
    repo->delete_all();
    return true;
}

}  // namespace tavirel
