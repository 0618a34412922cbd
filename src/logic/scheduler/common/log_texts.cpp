/*
 * Builds the bracketed, comma-separated lists and the joined names that log lines print; an empty
 * vector gives "[]".
 */
#include "logic/scheduler/common/log_texts.h"

#include "utils/logging/log_value.h"

namespace tavirel::scheduler {

std::string ids_text(const std::vector<int>& ids) {
    std::string out = "[";
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i) out += ", ";
        out += std::to_string(ids[i]);
    }
    return out + "]";
}

std::string full_name(const Teacher& teacher) {
    // The blank is added even when a part is absent, so a teacher with no first name gets a text
    // that begins with a blank.
    return teacher.first_name.value_or("") + " " + teacher.last_name.value_or("");
}

std::string names_text(const std::vector<Teacher>& teachers) {
    std::string out = "[";
    for (std::size_t i = 0; i < teachers.size(); ++i) {
        if (i) out += ", ";
        out += logging::make_log_value(full_name(teachers[i])).repr();
    }
    return out + "]";
}

}  // namespace tavirel::scheduler
