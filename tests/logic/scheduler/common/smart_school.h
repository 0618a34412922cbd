#pragma once

#include <string>
#include <vector>

#include "logic/scheduler/common/solver_check.h"
#include "logic/scheduler/common/solver_fixture.h"
#include "support/scoped_env.h"

namespace tavirel::testing {

// A small stored school for whole runs: five days of two periods, classes of
// grade 7 with four subjects (two of them odd) and one teacher per subject
// with hours for `classes` classes. Physics, when asked for, is specialised
// and taught only by a teacher of its priority major who lacks it among his
// main subjects, so that a class taking it fails in normal mode and is
// placed in forced mode. Solved on CBC, which proves these models optimal at
// once.
class SmartSchoolFixture : public SolverFixture {
protected:
    void SetUp() override {
        SolverFixture::SetUp();
        add_school(2, 2);
    }
    void add_subjects(int classes) {
        for (const auto& [name, hours] : std::vector<std::pair<std::string, int>>{
                 {"ریاضی", 4}, {"علوم", 4}, {"ادبیات", 3}, {"عربی", 3}}) {
            const int s = add_subject(name, hours, "7,8");
            add_subject_teacher("دبیر " + name, s, hours * classes);
        }
    }
    // Physics for grade 8 only.
    void add_physics(int classes) {
        const int physics = add_subject_full("فیزیک", 2, "8", true, "2");
        const int t = add_teacher("معلم", "فیزیک دان", "", "1,2,3,4,5", 40, "2");
        add_group(t, std::to_string(physics), 2 * classes);
    }

    ScopedEnv backend{"TAVIREL_SOLVER_BACKEND", "cbc"};
};

}  // namespace tavirel::testing
