#pragma once

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "models/support/id_list.h"
#include "viewmodels/classroom_view_model.h"
#include "viewmodels/schedule_view_model.h"
#include "viewmodels/teacher_available_slot_viewmodel.h"
#include "viewmodels/teacher_subjects_viewmodel.h"
#include "viewmodels/teacher_view_model.h"

namespace tavirel::testing {

// An account of the stored timetable of the given classes made without the
// generator's code, one line per problem: a teacher in two classes in the
// same half of a period, a class whose subject does not get exactly its
// hours, a teacher on a day he is not at school or in a period his
// availability row closes, a group taught beyond its allocated hours (every
// class of the school counted), a lesson whose subject is in none of its
// teacher's groups, and a period with no lesson before a later one of the
// same day.
inline std::vector<std::string> solver_problems(ScheduleViewModel& schedule_vm, TeacherViewModel& teacher_vm,
                                                TeacherSubjectsViewModel& groups_vm,
                                                TeacherAvailableSlotViewModel& slots_vm,
                                                const std::vector<int>& classes) {
    std::vector<std::string> problems;
    auto at = [](int day, int slot) { return std::to_string(day) + "." + std::to_string(slot); };
    const std::set<int> checked(classes.begin(), classes.end());

    std::map<std::tuple<int, int, int, int>, std::set<int>> busy;  // (day, slot, half, teacher) -> classes
    std::map<std::pair<int, int>, int> placed;                     // (class, subject) -> halves
    std::map<std::pair<int, std::string>, int> group_load;         // (teacher, group) -> halves
    std::map<std::pair<int, int>, std::vector<int>> filled;        // (class, day) -> filled periods
    std::map<std::pair<int, int>, std::vector<int>> empty;         // (class, day) -> empty periods
    for (const auto& cell : schedule_vm.get_all_schedules()) {
        const int day = *cell.day_id, slot = *cell.slot, cls = *cell.classrooms_id;
        const std::optional<int> subjects[2] = {cell.subject_id_1, cell.subject_id_2};
        const std::optional<int> ids[2] = {cell.teacher_id_1, cell.teacher_id_2};
        if (checked.count(cls)) (subjects[0] || subjects[1] ? filled : empty)[{cls, day}].push_back(slot);
        for (int h = 0; h < 2; ++h) {
            if (!subjects[h]) continue;
            ++placed[{cls, *subjects[h]}];
            if (!ids[h]) {
                problems.push_back("lesson without teacher in class " + std::to_string(cls) + " at " +
                                   at(day, slot));
                continue;
            }
            const int t = *ids[h];
            busy[{day, slot, h, t}].insert(cls);
            const auto teacher = teacher_vm.get_teacher(t);
            if (!teacher) {
                problems.push_back("unknown teacher " + std::to_string(t));
                continue;
            }
            const auto days = IdList(teacher->available_days).ids();
            if (teacher->available_days && !teacher->available_days->empty() &&
                std::find(days.begin(), days.end(), day) == days.end())
                problems.push_back("teacher " + std::to_string(t) + " placed on day " + std::to_string(day));
            if (const auto row = slots_vm.get_slot_by_teacher_and_day(t, day)) {
                const auto flags = IdList(row->available_slots).pieces();
                if (slot - 1 < static_cast<int>(flags.size()) &&
                    flags[static_cast<std::size_t>(slot - 1)] == "0")
                    problems.push_back("teacher " + std::to_string(t) + " placed in closed period " +
                                       at(day, slot));
            }
            bool in_group = false;
            for (const auto& g : groups_vm.get_teacher_subjects_by_teacher(t)) {
                const auto members = IdList(g.subject_ids).ids();
                if (std::find(members.begin(), members.end(), *subjects[h]) != members.end()) {
                    ++group_load[{t, g.subject_ids}];
                    in_group = true;
                    break;
                }
            }
            if (!in_group)
                problems.push_back("teacher " + std::to_string(t) + " teaches subject " +
                                   std::to_string(*subjects[h]) + " outside his groups");
        }
    }
    for (const auto& [key, cls] : busy)
        if (cls.size() > 1)
            problems.push_back("teacher " + std::to_string(std::get<3>(key)) + " in two classes at " +
                               at(std::get<0>(key), std::get<1>(key)) + " half " +
                               std::to_string(std::get<2>(key) + 1));
    for (const auto& [key, load] : group_load) {
        for (const auto& g : groups_vm.get_teacher_subjects_by_teacher(key.first))
            if (g.subject_ids == key.second && load > g.allocated_hours)
                problems.push_back("teacher " + std::to_string(key.first) + " teaches " +
                                   std::to_string(load) + " hours of group " + key.second + " allocated " +
                                   std::to_string(g.allocated_hours));
    }
    for (int cls : classes) {
        for (const auto& s : schedule_vm.get_classroom_subjects_by_id(cls)) {
            const int got = placed[{cls, *s.id}];
            if (got != *s.hours)
                problems.push_back("class " + std::to_string(cls) + " has " + std::to_string(got) + " of " +
                                   std::to_string(*s.hours) + " hours of " + s.name.value_or(""));
        }
    }
    for (const auto& [key, periods] : empty) {
        const auto it = filled.find(key);
        if (it == filled.end()) continue;
        const int last_filled = *std::max_element(it->second.begin(), it->second.end());
        for (int slot : periods)
            if (slot < last_filled)
                problems.push_back("class " + std::to_string(key.first) + " has an empty period " +
                                   at(key.second, slot) + " before a lesson");
    }
    return problems;
}

}  // namespace tavirel::testing
