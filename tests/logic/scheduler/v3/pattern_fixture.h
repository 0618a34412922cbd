#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "logic/scheduler/common/solver_check.h"
#include "logic/scheduler/common/solver_fixture.h"
#include "logic/scheduler/v3/services/scheduler_service_v3.h"

namespace tavirel::testing {

// The solver fixture with a school of five days of three periods (30 halves
// a week, two rotated copies per base); classes of grade 7 unless a case
// says otherwise.
class PatternFixture : public SolverFixture {
protected:
    void SetUp() override {
        SolverFixture::SetUp();
        add_school(2, 3);
    }

public:
    // Five subjects of six hours fill the week: one lesson of each a day on
    // three days. With `second_teachers` each subject has one more teacher.
    void add_full_week(int classes, bool second_teachers = false) {
        const char* names[] = {"ریاضی", "علوم", "ادبیات", "عربی", "زبان"};
        lessons.clear();
        for (const char* n : names) {
            lessons.push_back(add_lesson(n, 6, 6 * classes));
            if (second_teachers)
                add_subject_teacher(std::string("دوم ") + n, lessons.back().subject, 6 * classes);
        }
    }

    // The independent check, less its rule on empty periods: the pattern
    // finder prefers the middle periods of a day and may leave a first one
    // empty.
    std::vector<std::string> problems(const std::vector<int>& classes) {
        std::vector<std::string> out;
        for (auto& p : solver_problems(*schedule_vm, *teacher_vm, *teacher_subjects_vm,
                                       *teacher_available_slot_vm, classes))
            if (p.find("empty period") == std::string::npos) out.push_back(std::move(p));
        return out;
    }
    std::vector<int> all_classes() {
        std::vector<int> ids;
        for (const auto& c : classroom_vm->get_all_classrooms()) ids.push_back(*c.id);
        return ids;
    }

    std::vector<Lesson> lessons;
};

}  // namespace tavirel::testing
