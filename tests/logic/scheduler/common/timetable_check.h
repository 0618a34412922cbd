/*
 * Rebuilds who teaches what and when from the stored cells of a timetable and describes each
 * broken rule in a line of text. One pass over the cells checks each half period's teacher against
 * that teacher's own limits and fills two tallies. After the pass, the first tally yields the
 * double bookings, and the second is compared with the hours each class needs. An empty result
 * means that none of these checks failed.
 */
#pragma once

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "models/support/id_list.h"
#include "viewmodels/classroom_view_model.h"
#include "viewmodels/schedule_view_model.h"
#include "viewmodels/teacher_view_model.h"

namespace tavirel::testing {

// An account of a stored timetable made without the generator's code: every
// problem found is one line of text.
inline std::vector<std::string> independent_problems(ScheduleViewModel& schedule_vm,
                                                     TeacherViewModel& teacher_vm,
                                                     ClassroomViewModel& classroom_vm,
                                                     bool expect_all_hours = true) {
    std::vector<std::string> problems;
    std::map<int, Teacher> teachers;
    for (const auto& t : teacher_vm.get_all_teachers()) teachers[*t.id] = t;
    std::map<int, Classroom> classes;
    for (const auto& c : classroom_vm.get_all_classrooms()) classes[*c.id] = c;

    // (day, period, half, teacher) -> classes holding it
    std::map<std::tuple<int, int, int, int>, std::set<int>> busy;
    std::map<std::pair<int, int>, int> placed;  // (class, subject) -> halves
    for (const auto& cell : schedule_vm.get_all_schedules()) {
        const int day = *cell.day_id, slot = *cell.slot, cls = *cell.classrooms_id;
        const std::optional<int> subjects[2] = {cell.subject_id_1, cell.subject_id_2};
        const std::optional<int> ids[2] = {cell.teacher_id_1, cell.teacher_id_2};
        for (int h = 0; h < 2; ++h) {
            // Each half counts as one: a cell with the same subject in both halves adds 2 to it, a
            // cell with two subjects adds 1 to each. A lesson without a teacher is counted too.
            if (subjects[h]) ++placed[{cls, *subjects[h]}];
            if (subjects[h] && !ids[h])
                problems.push_back("lesson without teacher in class " + std::to_string(cls) + " at " +
                                   std::to_string(day) + "." + std::to_string(slot));
            if (!ids[h]) continue;
            // A half with a teacher but no subject still makes the teacher busy. The set merges
            // repeated cells of one class, so a size above 1 means different classes.
            busy[{day, slot, h, *ids[h]}].insert(cls);
            const Teacher& t = teachers.at(*ids[h]);
            const auto days = IdList(t.available_days).ids();
            // A null or empty day list sets no limit.
            if (t.available_days && !t.available_days->empty() &&
                std::find(days.begin(), days.end(), day) == days.end())
                problems.push_back("teacher " + std::to_string(*t.id) + " placed on day " +
                                   std::to_string(day));
            const auto grades = IdList(t.forbidden_grade_ids).ids();
            if (std::find(grades.begin(), grades.end(), *classes.at(cls).grade_id) != grades.end())
                problems.push_back("teacher " + std::to_string(*t.id) + " in a forbidden grade");
            const auto allowed = IdList(t.limited_to_classrooms).ids();
            if (!allowed.empty() && std::find(allowed.begin(), allowed.end(), cls) == allowed.end())
                problems.push_back("teacher " + std::to_string(*t.id) + " outside his classes");
        }
    }
    for (const auto& [key, cls] : busy)
        if (cls.size() > 1)
            problems.push_back("teacher " + std::to_string(std::get<3>(key)) + " in two classes at " +
                               std::to_string(std::get<0>(key)) + "." + std::to_string(std::get<1>(key)));
    for (const auto& [id, c] : classes) {
        for (const auto& s : schedule_vm.get_classroom_subjects_by_id(id)) {
            const int need = *s.hours;
            // A subject that was never placed gets a fresh 0 here, so it shows up as 0 of its
            // hours.
            const int got = placed[{id, *s.id}];
            // With a need of 2, a count of 3 is reported in either mode, a count of 1 just when
            // all hours are expected.
            if (got > need || (expect_all_hours && got < need))
                problems.push_back("class " + *c.name + " has " + std::to_string(got) + " of " +
                                   std::to_string(need) + " hours of " + *s.name);
        }
    }
    return problems;
}

}  // namespace tavirel::testing
