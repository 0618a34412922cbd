/*
 * Compares, for each working day, how many teachers the classes need with how many can cover a
 * full day, and proposes moves from surplus days to shortage days. Demand and supply are computed
 * separately over the same day list and joined by day id. The differences fill the report and also
 * become the shortage and surplus lists from which the suggestions are made. The result is JSON
 * with a "report" and a "suggestions" part; no teacher or timetable is changed.
 */
#include "logic/scheduler/common/teacher_demand_analyzer.h"

#include <algorithm>

#include "models/support/id_list.h"
#include "repositories/classroom/classroom_repository_interface.h"
#include "repositories/day/day_repository_interface.h"
#include "viewmodels/schedule_view_model.h"
#include "viewmodels/school_view_model.h"
#include "viewmodels/teacher_view_model.h"

namespace tavirel::scheduler {

namespace {

std::vector<int> presence_days(const Teacher& teacher) { return IdList(teacher.available_days).ids(); }

bool present_on(const std::vector<int>& days, int day_id) {
    return std::find(days.begin(), days.end(), day_id) != days.end();
}

}  // namespace

// The first parameter has its own name so that total_slots reads the member and not a moved-from
// parameter. Members are initialised in declaration order, so schedule_vm must stay declared
// before total_slots. The slot count and the school are read once here; later changes to them do
// not reach an existing analyzer.
TeacherDemandAnalyzer::TeacherDemandAnalyzer(std::shared_ptr<ScheduleViewModel> schedule_vm_in,
                                             std::shared_ptr<ClassroomRepositoryInterface> classroom_repo,
                                             std::shared_ptr<DayRepositoryInterface> days_repo,
                                             std::shared_ptr<TeacherViewModel> teacher_vm,
                                             std::shared_ptr<SchoolViewModel> school_vm)
    : schedule_vm(std::move(schedule_vm_in)),
      classroom_repo(std::move(classroom_repo)),
      days_repo(std::move(days_repo)),
      teacher_vm(std::move(teacher_vm)),
      total_slots(schedule_vm->get_total_slots_per_day()),
      school(school_vm->get_single_school()) {}

json::Json TeacherDemandAnalyzer::analyze_teacher_supply_vs_demand() {
    const auto classrooms = classroom_repo->get_all();
    const auto teachers = teacher_vm->get_all_teachers();
    // Without a stored school, Thursday is not requested as a working day.
    const auto days = days_repo->get_working_days(school ? school->is_including_thursday : false);
    const auto demand = get_teacher_demand_by_week(classrooms, days);
    const auto supply = count_available_teachers_per_day(teachers, days);

    json::Json report = json::Json::object();
    std::vector<DayGap> shortage_days;
    std::vector<DayGap> surplus_days;
    for (const auto& d : demand) {
        const int needed = d.count;
        int available = 0;
        for (const auto& s : supply) {
            if (s.day_id == d.day_id) {
                available = s.count;
                break;
            }
        }
        std::string status;
        // The gap is stored as a positive number in either list. With 10 needed, 8 available gives
        // a shortage of 2 and 12 available a surplus of 2; equal counts enter neither list and so
        // play no part in the suggestions.
        if (available < needed) {
            status = "⚠️ کمبود (" + std::to_string(needed - available) + ")";
            shortage_days.emplace_back(d.day_id, d.day_name, needed - available);
        } else if (available > needed) {
            status = "ℹ️ مازاد (" + std::to_string(available - needed) + ")";
            surplus_days.emplace_back(d.day_id, d.day_name, available - needed);
        } else {
            status = "✅ تعادل";
        }
        // Entries are keyed by day name, so names must differ for each day to keep its own entry.
        report[d.day_name] = {{"needed", needed}, {"available", available}, {"status", status}};
    }
    json::Json result = json::Json::object();
    result["report"] = std::move(report);
    result["suggestions"] = _generate_reallocation_suggestions(teachers, shortage_days, surplus_days);
    return result;
}

// Counts one teacher per class per day, so each day has the same demand: 10 classes need 10
// teachers on every working day, whatever their lessons are.
std::vector<TeacherDemandAnalyzer::DayCount> TeacherDemandAnalyzer::get_teacher_demand_by_week(
    const std::vector<Classroom>& classrooms, const std::vector<Day>& days) {
    std::vector<DayCount> out;
    for (const auto& day : days)
        out.push_back({day.id.value_or(0), day.name.value_or(""), static_cast<int>(classrooms.size())});
    return out;
}

std::vector<TeacherDemandAnalyzer::DayCount> TeacherDemandAnalyzer::count_available_teachers_per_day(
    const std::vector<Teacher>& teachers, const std::vector<Day>& days) {
    // Hours are counted as two per period, so 6 periods a day require 12. A teacher with fewer
    // available hours is not counted even on a day of presence, and absent hours count as 0.
    const int full_day_hours = 2 * total_slots;
    std::vector<DayCount> out;
    for (const auto& day : days) {
        const int day_id = day.id.value_or(0);
        int count = 0;
        for (const auto& teacher : teachers)
            if (present_on(presence_days(teacher), day_id) &&
                teacher.available_hours.value_or(0) >= full_day_hours)
                ++count;
        out.push_back({day_id, day.name.value_or(""), count});
    }
    return out;
}

// For each shortage day, goes through the surplus days in order and names teachers who are present
// on the surplus day but not on the shortage day, until the gap is covered or the candidates run
// out. A shortage of 2 gives at most two lines for that day.
std::vector<std::string> TeacherDemandAnalyzer::_generate_reallocation_suggestions(
    const std::vector<Teacher>& teachers, const std::vector<DayGap>& shortage_days,
    const std::vector<DayGap>& surplus_days) {
    std::vector<std::string> suggestions;
    for (const auto& [shortage_id, shortage_name, needed_count] : shortage_days) {
        int moved = 0;
        for (const auto& [surplus_id, surplus_name, surplus] : surplus_days) {
            if (moved >= needed_count) break;
            for (const auto& teacher : teachers) {
                const auto days = presence_days(teacher);
                if (present_on(days, surplus_id) && !present_on(days, shortage_id)) {
                    suggestions.push_back("📌 پیشنهاد: انتقال موقت " + teacher.first_name.value_or("") + " " +
                                          teacher.last_name.value_or("") + " از روز " + surplus_name +
                                          " به " + shortage_name);
                    ++moved;
                    // Leaves the teacher loop only; the same test at the top of the surplus loop
                    // then ends the search for this shortage day.
                    if (moved >= needed_count) break;
                }
            }
        }
    }
    // Ensures that the returned list holds at least one line to show.
    if (suggestions.empty()) suggestions.push_back("✅ در حال حاضر هیچ پیشنهاد جابه\u200cجایی لازم نیست.");
    return suggestions;
}

}  // namespace tavirel::scheduler
