/*
 * Turns a benchmark school into the input of the weekly arrangement, copying teachers, days and
 * subjects into new records; fields not set here keep their defaults.
 */
#include "presence_school.h"

#include <string>

namespace tavirel::bench {

scheduler::arrangement::PresenceInput presence_input(const BenchSchool& school) {
    scheduler::arrangement::PresenceInput input;
    for (const auto& t : school.teachers) {
        Teacher teacher;
        teacher.id = t.id;
        int hours = 0;
        for (const auto& g : t.groups) hours += g.hours;
        teacher.available_hours = hours;
        std::string mains;
        // The comma goes before every id but the first: 3 and 7 give "3,7", no main subjects an
        // empty string.
        for (int id : t.main_subjects) mains += (mains.empty() ? "" : ",") + std::to_string(id);
        teacher.main_subject_ids = mains;
        input.teachers.push_back(teacher);
    }
    input.day_ids = school.days;
    for (const auto& [id, s] : school.subjects) {
        Subject subject;
        subject.id = id;
        subject.hours = s.hours;
        input.school_subjects.push_back(subject);
    }
    input.hours_per_day = 2 * school.num_slots;
    input.num_model_cols = static_cast<int>(school.classes.size());
    return input;
}

}  // namespace tavirel::bench
