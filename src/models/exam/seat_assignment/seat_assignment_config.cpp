/*
 * Converts the seat-numbering settings to a JSON document and back. Writing is stricter than
 * reading: a room whose name or capacity is null can be loaded, but to_document throws until both
 * are set. The room count and room_capacity are not written.
 */
#include "models/exam/seat_assignment/seat_assignment_config.h"

#include <stdexcept>

namespace tavirel {

json::Json SeatAssignmentConfig::to_document() const {
    json::Json rooms = json::Json::array();
    for (const auto& room : room_configs) {
        if (!room.name || !room.capacity)
            throw std::invalid_argument("an exam room needs a name and a capacity");
        json::Json r = json::Json::object();
        r["name"] = *room.name;
        r["capacity"] = *room.capacity;
        rooms.push_back(std::move(r));
    }
    json::Json doc = json::Json::object();
    // An absent method becomes null and an empty one "", so from_document can tell them apart.
    doc["method"] = method ? json::Json(*method) : json::Json(nullptr);
    doc["simultaneous_exam"] = simultaneous_exam;
    doc["include_student_name_on_paper"] = include_student_name_on_paper;
    doc["grouped_grades"] = grouped_grades;
    doc["room_configs"] = std::move(rooms);
    return doc;
}

namespace {

// Missing gives true, null gives false, and a value that is not a JSON boolean, even 1, makes get
// throw.
bool flag(const json::Json& doc, const char* key) {
    auto it = doc.find(key);
    if (it == doc.end()) return true;
    if (it->is_null()) return false;
    return it->get<bool>();
}

}  // namespace

SeatAssignmentConfig SeatAssignmentConfig::from_document(const json::Json& doc) {
    if (!doc.is_object()) throw std::invalid_argument("the seat-numbering settings are not a JSON object");
    SeatAssignmentConfig c;
    if (auto it = doc.find("room_configs"); it != doc.end()) {
        if (!it->is_array()) throw std::invalid_argument("\"room_configs\" is not a list of rooms");
        for (const auto& r : *it) {
            // Only the presence of both keys is required here; null values pass and leave the
            // room's fields absent.
            if (!r.is_object() || !r.contains("name") || !r.contains("capacity"))
                throw std::invalid_argument("an exam room lacks \"name\" or \"capacity\"");
            RoomConfig room;
            if (!r["name"].is_null()) room.name = r["name"].get<std::string>();
            if (!r["capacity"].is_null()) room.capacity = r["capacity"].get<int>();
            c.room_configs.push_back(std::move(room));
        }
    }
    // Counted from the rooms just read, so three rooms give 3 whatever else the document holds.
    c.number_of_rooms = static_cast<int>(c.room_configs.size());
    if (auto it = doc.find("method"); it == doc.end())
        c.method = "";
    else if (!it->is_null())
        c.method = it->get<std::string>();
    c.include_student_name_on_paper = flag(doc, "include_student_name_on_paper");
    c.simultaneous_exam = flag(doc, "simultaneous_exam");
    // Missing and null both leave the list empty; [[10], [11, 12]] gives two groups.
    if (auto it = doc.find("grouped_grades"); it != doc.end() && !it->is_null())
        c.grouped_grades = it->get<std::vector<std::vector<int>>>();
    return c;
}

}  // namespace tavirel
