#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "logic/scheduler/common/greedy_fixture.h"
#include "logic/scheduler/common/solver_check.h"
#include "logic/scheduler/common/solver_view_models.h"
#include "logic/scheduler/solver/cp_model.h"
#include "logic/scheduler/solver/model_data.h"
#include "repositories/teacher_available_slot/teacher_available_slot_repository.h"
#include "repositories/teacher_subjects/teacher_subjects_repository.h"
#include "viewmodels/teacher_available_slot_viewmodel.h"
#include "viewmodels/teacher_subjects_viewmodel.h"

namespace tavirel::testing {

// The greedy fixture's school file and view-models, with the teachers'
// subject groups and period availability that the solver reads.
class SolverFixture : public GreedyFixture {
protected:
    static int add_subject_full(const std::string& name, int hours, const std::string& grades,
                                bool specialized, const std::string& study_majors = "", int major_id = 1,
                                int difficulty = 2) {
        return insert(
            "INSERT INTO Subjects (stage_id, major_id, name, hours, is_specialized, difficulty_level, "
            "study_major_priorities, applicable_grades) VALUES (2, ?, ?, ?, ?, ?, ?, ?)",
            {major_id, name, hours, specialized, difficulty, study_majors, grades});
    }
    static int add_group(int teacher_id, const std::string& subject_ids, int hours) {
        return insert(
            "INSERT INTO TeacherSubjects (teacher_id, subject_ids, allocated_hours) VALUES (?, ?, ?)",
            {teacher_id, subject_ids, hours});
    }
    static int add_availability(int teacher_id, int day_id, const std::string& flags) {
        return insert(
            "INSERT INTO TeacherAvailableSlots (teacher_id, day_id, available_slots) VALUES (?, ?, ?)",
            {teacher_id, day_id, flags});
    }
    // A teacher of one subject with a group of `hours` for it.
    static int add_subject_teacher(const std::string& last, int subject_id, int hours,
                                   const std::string& days = "1,2,3,4,5",
                                   const std::string& study_major = "1") {
        const int t = add_teacher("معلم", last, std::to_string(subject_id), days, 40, study_major);
        add_group(t, std::to_string(subject_id), hours);
        return t;
    }

public:
    struct Lesson {
        int subject;
        int teacher;
    };
    // A subject with one teacher who holds a group of `group_hours` for it.
    static Lesson add_lesson(const std::string& name, int hours, int group_hours,
                             const std::string& grades = "7", int major_id = 1) {
        const int s = add_subject(name, hours, grades, major_id);
        return {s, add_subject_teacher("دبیر " + name, s, group_hours)};
    }
    // Four subjects, two of them odd: 4 + 4 + 3 + 3 = 14 hours, each with
    // one teacher holding hours for `classes` classes.
    void add_standard_subjects(int classes = 1) {
        math = add_lesson("ریاضی", 4, 4 * classes);
        science = add_lesson("علوم", 4, 4 * classes);
        persian = add_lesson("ادبیات", 3, 3 * classes);
        arabic = add_lesson("عربی", 3, 3 * classes);
    }
    Lesson math{}, science{}, persian{}, arabic{};

    // The stored timetable of `classes`, checked without the generators' code.
    std::vector<std::string> problems(const std::vector<int>& classes) {
        return solver_problems(*schedule_vm, *teacher_vm, *teacher_subjects_vm, *teacher_available_slot_vm,
                               classes);
    }

    // A before_solve hook that rules out every shared period and puts
    // `first` in the first half and `second` in the second half of the
    // first period of day 1 of the class: only two half lessons give that.
    static std::function<void(cp_model::CpModel&)> two_half_lessons_in_first_period(int classroom_id,
                                                                                    Lesson first,
                                                                                    Lesson second) {
        const std::string prefix = "half_c" + std::to_string(classroom_id);
        const std::string first_name = prefix + "_sub" + std::to_string(first.subject) + "_d1_s0_t" +
                                       std::to_string(first.teacher) + "_firstTrue";
        const std::string second_name = prefix + "_sub" + std::to_string(second.subject) + "_d1_s0_t" +
                                        std::to_string(second.teacher) + "_firstFalse";
        return [first_name, second_name](cp_model::CpModel& model) {
            const auto& vars = model.data().vars;
            for (int i = 0; i < static_cast<int>(vars.size()); ++i) {
                const std::string& name = vars[static_cast<std::size_t>(i)].name;
                auto var = [&] { return cp_model::LinearExpr(model.GetBoolVarFromProtoIndex(i)); };
                if (name.rfind("single_", 0) == 0) model.Add(var() == 0);
                if (name == first_name || name == second_name) model.Add(var() == 1);
            }
        };
    }

protected:
    scheduler::SolverViewModels view_models() const {
        return {teacher_vm, schedule_vm, teacher_subjects_vm, teacher_available_slot_vm,
                school_vm,  classroom_vm};
    }

    std::shared_ptr<TeacherSubjectsViewModel> teacher_subjects_vm =
        std::make_shared<TeacherSubjectsViewModel>(std::make_shared<TeacherSubjectsRepository>());
    std::shared_ptr<TeacherAvailableSlotViewModel> teacher_available_slot_vm =
        std::make_shared<TeacherAvailableSlotViewModel>(std::make_shared<TeacherAvailableSlotRepository>());
};

}  // namespace tavirel::testing
