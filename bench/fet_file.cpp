/*
 * Turns a benchmark school's timetable into an input file for the FET timetabling program. Half a
 * period is the smallest lesson, so each period becomes two FET hours, and lesson lengths, allowed
 * starts and closed times are all counted in those hours. The writer first gathers days, names and
 * lessons from the view-models, then builds the whole XML text in memory, and only then opens the
 * output file. The day and name tables filled at the start decide which ids the later sections may
 * refer to.
 */
#include "fet_file.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include "models/teacher_available_slot.h"
#include "repositories/teacher_available_slot/teacher_available_slot_repository.h"
#include "viewmodels/classroom_view_model.h"
#include "viewmodels/day_view_model.h"
#include "viewmodels/schedule_view_model.h"
#include "viewmodels/subject_view_model.h"
#include "viewmodels/teacher_view_model.h"

namespace tavirel::bench {

namespace {

// Works byte by byte on the input and never rescans its output, so the ampersand of an inserted
// entity is not escaped again. UTF-8 letters pass unchanged, since no byte of a multi-byte
// character equals one of these ASCII signs.
std::string xml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#x27;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Only the text is escaped; the element name goes in as given and must already be valid XML. Empty
// text still yields an opening and a closing element.
std::string tag(const char* name, const std::string& text) {
    return std::string("<") + name + ">" + xml(text) + "</" + name + ">";
}

}  // namespace

// Throws std::runtime_error when a lesson refers to an unknown record or the output stream fails.
// The summary counts the activities written and their length in FET hours, not in periods.
FetFileSummary write_fet_file(const BenchSchool& s, const std::string& path) {
    const auto days = s.day_vm->get_all_days();
    std::vector<int> day_ids;
    std::map<int, std::string> day_name;
    const int school_days = s.school.is_including_thursday ? 6 : 5;
    for (const auto& d : days) {
        // Day ids run up to 5, or 6 with Thursday; a day beyond that gets no name, and the later
        // sections use this to leave it out.
        if (!d.id || *d.id > school_days) continue;
        day_ids.push_back(*d.id);
        day_name[*d.id] = "d" + std::to_string(*d.id);
    }
    const int periods = s.schedule_vm->get_total_slots_per_day();
    const int hours = periods * 2;
    // Hours are counted from 0 but named from 1: period 2, counted from 0, covers hours 4 and 5,
    // named h5 and h6.
    const auto hour_name = [](int h) { return "h" + std::to_string(h + 1); };

    std::map<int, std::string> teacher_name, subject_name, class_name;
    std::map<int, Teacher> teachers;
    for (const auto& t : s.teacher_vm->get_all_teachers()) {
        // Names are built from ids, so two records with the same real name stay distinct. The id
        // is read unchecked here and in the loops below, so each record must have one.
        teacher_name[*t.id] = "t" + std::to_string(*t.id);
        teachers[*t.id] = t;
    }
    for (const auto& sub : s.subject_vm->get_all_subjects())
        subject_name[*sub.id] = "s" + std::to_string(*sub.id);
    for (const auto& c : s.classroom_vm->get_all_classrooms())
        class_name[*c.id] = "c" + std::to_string(*c.id);

    struct Activity {
        int teacher, subject, classroom, duration;
    };
    std::vector<Activity> activities;
    FetFileSummary summary;
    for (const auto& cell : s.schedule_vm->get_all_schedules()) {
        if (!cell.classrooms_id) continue;
        // Both halves must have the same subject and the same teacher, all set, to make one lesson
        // of two hours. The same subject with two teachers gives two lessons of one hour each.
        const bool whole = cell.subject_id_1 && cell.subject_id_1 == cell.subject_id_2 &&
                           cell.teacher_id_1 == cell.teacher_id_2 && cell.teacher_id_1;
        if (whole) {
            activities.push_back({*cell.teacher_id_1, *cell.subject_id_1, *cell.classrooms_id, 2});
            continue;
        }
        // A half without a subject or a teacher is a gap and produces no activity.
        if (cell.subject_id_1 && cell.teacher_id_1)
            activities.push_back({*cell.teacher_id_1, *cell.subject_id_1, *cell.classrooms_id, 1});
        if (cell.subject_id_2 && cell.teacher_id_2)
            activities.push_back({*cell.teacher_id_2, *cell.subject_id_2, *cell.classrooms_id, 1});
    }

    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<fet version=\"6.8.5\">\n";
    out << tag("Institution_Name", "Tavirel benchmark school") << "\n" << tag("Comments", "") << "\n";
    out << "<Days_List>\n" << tag("Number_of_Days", std::to_string(day_ids.size())) << "\n";
    for (int d : day_ids) out << "<Day>" << tag("Name", day_name[d]) << "</Day>\n";
    out << "</Days_List>\n<Hours_List>\n" << tag("Number_of_Hours", std::to_string(hours)) << "\n";
    for (int h = 0; h < hours; ++h) out << "<Hour>" << tag("Name", hour_name(h)) << "</Hour>\n";
    out << "</Hours_List>\n<Subjects_List>\n";
    for (const auto& [id, name] : subject_name) out << "<Subject>" << tag("Name", name) << "</Subject>\n";
    out << "</Subjects_List>\n<Activity_Tags_List>\n</Activity_Tags_List>\n<Teachers_List>\n";
    for (const auto& [id, name] : teacher_name) out << "<Teacher>" << tag("Name", name) << "</Teacher>\n";
    out << "</Teachers_List>\n<Students_List>\n";
    for (const auto& [id, name] : class_name)
        out << "<Year>" << tag("Name", name) << tag("Number_of_Students", "0") << "</Year>\n";
    out << "</Students_List>\n<Activities_List>\n";
    int next_id = 0;
    for (const auto& a : activities) {
        // Checked before the lookups below, because operator[] on a map would add a missing id
        // with an empty name instead of failing.
        if (!teacher_name.count(a.teacher) || !subject_name.count(a.subject) ||
            !class_name.count(a.classroom))
            throw std::runtime_error("a lesson names a record that is not there");
        const std::string d = std::to_string(a.duration);
        // Total duration equals duration and the group is 0, so each activity stands alone and is
        // not part of a split lesson.
        out << "<Activity>" << tag("Teacher", teacher_name[a.teacher])
            << tag("Subject", subject_name[a.subject]) << tag("Students", class_name[a.classroom])
            << tag("Duration", d) << tag("Total_Duration", d) << tag("Id", std::to_string(++next_id))
            << tag("Activity_Group_Id", "0") << tag("Active", "true") << tag("Comments", "")
            << "</Activity>\n";
        summary.hours += a.duration;
    }
    summary.activities = next_id;
    out << "</Activities_List>\n<Buildings_List>\n</Buildings_List>\n<Rooms_List>\n</Rooms_List>\n";
    out << "<Time_Constraints_List>\n<ConstraintBasicCompulsoryTime>" << tag("Weight_Percentage", "100")
        << tag("Active", "true") << tag("Comments", "") << "</ConstraintBasicCompulsoryTime>\n";
    // A whole-period lesson starts where one of our periods starts.
    out << "<ConstraintActivitiesPreferredStartingTimes>" << tag("Weight_Percentage", "100")
        << tag("Teacher_Name", "") << tag("Students_Name", "") << tag("Subject_Name", "")
        << tag("Activity_Tag_Name", "") << tag("Duration", "2")
        << tag("Number_of_Preferred_Starting_Times", std::to_string(day_ids.size() * periods));
    // Writes one start per day and period, matching the count announced above: 5 days of 4 periods
    // give 20. Starts fall on h1, h3, h5 and so on; from h2 a two-hour lesson would straddle two
    // periods.
    for (int d : day_ids)
        for (int p = 0; p < periods; ++p)
            out << "<Preferred_Starting_Time>" << tag("Preferred_Starting_Day", day_name[d])
                << tag("Preferred_Starting_Hour", hour_name(2 * p)) << "</Preferred_Starting_Time>";
    out << tag("Active", "true") << tag("Comments", "") << "</ConstraintActivitiesPreferredStartingTimes>\n";
    // The periods each teacher marked unavailable, both FET hours of each.
    std::map<int, std::set<std::pair<int, int>>> closed;
    for (const auto& slot : TeacherAvailableSlotRepository().get_all()) {
        const auto open = TeacherAvailableSlot::period_flags(slot.available_slots, periods);
        for (int p = 0; p < periods; ++p)
            if (!open[static_cast<std::size_t>(p)]) {
                // Days are not filtered yet, so this may hold days that the file does not list.
                closed[slot.teacher_id].emplace(slot.day_id, 2 * p);
                closed[slot.teacher_id].emplace(slot.day_id, 2 * p + 1);
            }
    }
    for (const auto& [id, t] : teachers) {
        // FET takes one list of not-available times per teacher: the absent
        // days whole, and the marked periods of the others.
        std::set<std::pair<int, int>> times;
        const std::string present = t.available_days.value_or("");
        // An empty list means no day is closed, not that the teacher is always absent. With five
        // days, "1,3" closes every hour of days 2, 4 and 5.
        if (!present.empty()) {
            std::set<int> on;
            std::stringstream in(present);
            for (std::string item; std::getline(in, item, ',');)
                if (!item.empty()) on.insert(std::stoi(item));
            for (int d : day_ids)
                if (!on.count(d))
                    for (int h = 0; h < hours; ++h) times.emplace(d, h);
        }
        // Days outside the exported week are dropped here, as they have no name to write. A time
        // already closed by an absent day is kept once by the set, so the announced count matches
        // the entries.
        if (auto it = closed.find(id); it != closed.end())
            for (const auto& [d, h] : it->second)
                if (day_name.count(d)) times.emplace(d, h);
        if (times.empty()) continue;
        out << "<ConstraintTeacherNotAvailableTimes>" << tag("Weight_Percentage", "100")
            << tag("Teacher", teacher_name[id])
            << tag("Number_of_Not_Available_Times", std::to_string(times.size()));
        for (const auto& [d, h] : times)
            out << "<Not_Available_Time>" << tag("Day", day_name[d]) << tag("Hour", hour_name(h))
                << "</Not_Available_Time>";
        out << tag("Active", "true") << tag("Comments", "") << "</ConstraintTeacherNotAvailableTimes>\n";
    }
    out << "</Time_Constraints_List>\n<Space_Constraints_List>\n<ConstraintBasicCompulsorySpace>"
        << tag("Weight_Percentage", "100") << tag("Active", "true") << tag("Comments", "")
        << "</ConstraintBasicCompulsorySpace>\n</Space_Constraints_List>\n</fet>\n";
    std::ofstream file(path);
    file << out.str();
    if (!file) throw std::runtime_error("cannot write " + path);
    return summary;
}

}  // namespace tavirel::bench
