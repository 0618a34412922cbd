/*
 * Answers whether a class received any lesson and converts patterns and failed classes to JSON or
 * log text. The worker uses these results for its signals and for counting the classes still
 * unplaced after a retry.
 */
#include "logic/scheduler/common/solver_pattern.h"

#include "utils/logging/log_value.h"

namespace tavirel::scheduler {

// A class may have a pattern whose periods are all absent; it counts as having no lessons, just
// like a class that is not in the map.
bool has_lessons(const Patterns& patterns, int classroom_id) {
    const Pattern* pattern = patterns.find(classroom_id);
    if (pattern == nullptr) return false;
    for (const auto& [day, day_list] : *pattern)
        for (const auto& slot : day_list)
            if (slot) return true;
    return false;
}

namespace {

json::Json id_json(const std::optional<int>& id) { return id ? json::Json(*id) : json::Json(nullptr); }

}  // namespace

json::Json patterns_to_json(const Patterns& patterns) {
    json::Json out = json::Json::object();
    for (const auto& [classroom_id, pattern] : patterns) {
        json::Json days = json::Json::object();
        for (const auto& [day_id, day_list] : pattern) {
            json::Json list = json::Json::array();
            for (const auto& slot : day_list) {
                if (!slot) {
                    // The null holds the period's place, so a list index still gives the period:
                    // index 2 is period 3.
                    list.push_back(nullptr);
                    continue;
                }
                json::Json entry = json::Json::array();
                // The order is subject then teacher, half by half. A whole-period lesson with
                // subject 5 and teacher 9 gives [5, 9, 5, 9]; the same lesson in the first half
                // alone gives [5, 9, null, null].
                entry.push_back(id_json(slot->sub_id_1));
                entry.push_back(id_json(slot->t_id_1));
                entry.push_back(id_json(slot->sub_id_2));
                entry.push_back(id_json(slot->t_id_2));
                list.push_back(std::move(entry));
            }
            days[std::to_string(day_id)] = std::move(list);
        }
        out[std::to_string(classroom_id)] = std::move(days);
    }
    return out;
}

json::Json failed_classes_to_json(const std::vector<FailedClass>& failed) {
    json::Json out = json::Json::array();
    for (const auto& f : failed) out.push_back({{"id", f.id}, {"name", f.name}});
    return out;
}

std::string names_list_text(const std::vector<FailedClass>& failed) {
    std::string out = "[";
    for (std::size_t i = 0; i < failed.size(); ++i) {
        if (i > 0) out += ", ";
        out += logging::make_log_value(failed[i].name).repr();
    }
    return out + "]";
}

}  // namespace tavirel::scheduler
