/*
 * Gives scheduler tests a small seeded school and short helpers to fill and inspect it. SetUp
 * writes the reference rows, then a test adds a school, subjects, teachers and classes and places
 * lessons with set_cell. Most writes go straight to the database by SQL, while add_classroom and
 * the reading helpers go through the view-models, so a test sees stored data the way the scheduler
 * code does. The view-models share one subject, teacher, school and schedule instance, and their
 * declaration order matters.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "database/db.h"
#include "logic/scheduler/common/log_capture.h"
#include "repositories/classroom/classroom_repository.h"
#include "repositories/day/day_repository.h"
#include "repositories/schedule/schedule_repository.h"
#include "repositories/school/school_repository.h"
#include "repositories/subject/subject_repository.h"
#include "repositories/teacher/teacher_repository.h"
#include "support/empty_school_file_test.h"
#include "viewmodels/classroom_view_model.h"
#include "viewmodels/day_view_model.h"
#include "viewmodels/schedule_view_model.h"
#include "viewmodels/school_view_model.h"
#include "viewmodels/subject_view_model.h"
#include "viewmodels/teacher_view_model.h"

namespace tavirel::testing {

// A school file of its own per case, with the reference rows (three stages,
// grades 1-12 with id = number, majors 1 "عمومی" of stage 2, 2 "ریاضی" of
// stage 3 and 3 "ابتدایی" of stage 1, three study majors, the six weekdays)
// and every view-model the greedy generator works through, over the real
// repositories. The scheduler log is captured.
class GreedyFixture : public EmptySchoolFileTest {
protected:
    void SetUp() override {
        // Comes first because the inserts below need the tables to exist.
        db::init_db();
        // No ids are given here: the insertion order yields 1, 2 and 3, which the grades and
        // majors below refer to by number. Reordering the names would attach them to the wrong
        // stage.
        sql("INSERT INTO Stages (name) VALUES ('دوره ابتدائی'), ('متوسطه اول'), ('متوسطه دوم')");
        // Grades 1 to 6 go to stage 1, 7 to 9 to stage 2 and 10 to 12 to stage 3; grade 9, for
        // instance, fails the first test, passes the second and gets 2.
        for (int g = 1; g <= 12; ++g)
            sql("INSERT INTO Grades (id, stage_id, name) VALUES (?, ?, ?)", {g,
                                                                             g <= 6   ? 1
                                                                             : g <= 9 ? 2
                                                                                      : 3,
                                                                             "پایه " + std::to_string(g)});
        sql("INSERT INTO Majors (id, stage_id, name) VALUES (1, 2, 'عمومی'), (2, 3, 'ریاضی'), (3, 1, "
            "'ابتدایی')");
        // Ids again follow the insertion order, so add_teacher's default study major "1" is the
        // first name here.
        sql("INSERT INTO StudyMajors (name) VALUES ('انسانی'), ('ریاضی'), ('تجربی')");
        // Saturday becomes day 1 and Thursday day 6, so the default available days "1,2,3,4,5" of
        // add_teacher leave Thursday out.
        sql("INSERT INTO Days (name) VALUES ('شنبه'), ('یکشنبه'), ('دوشنبه'), ('سه شنبه'), ('چهارشنبه'), "
            "('پنجشنبه')");
    }

    // Just the stage, the number of periods per day and the Thursday flag vary; the other columns
    // hold fixed filler values.
    static void add_school(int stage_id, int periods, bool thursday = false) {
        insert(
            "INSERT INTO School (stage_id, name, code, admin_mobile, total_slots_per_day, admin_name, "
            "academic_year, type, is_including_thursday) VALUES (?, 'مدرسه', '12345', '09120000000', ?, "
            "'مدیر', '1404-1405', 'دبیرستان', ?)",
            {stage_id, periods, thursday});
    }
    // Returns the new row's id, which set_cell and a teacher's main subjects take. The row is
    // stored under stage 2 and as not specialised, whatever major is passed. `grades` is a
    // comma-separated list such as "7,8".
    static int add_subject(const std::string& name, int hours, const std::string& grades, int major_id = 1,
                           int difficulty = 2, const std::string& study_majors = "") {
        return insert(
            "INSERT INTO Subjects (stage_id, major_id, name, hours, is_specialized, difficulty_level, "
            "study_major_priorities, applicable_grades) VALUES (2, ?, ?, ?, 0, ?, ?, ?)",
            {major_id, name, hours, difficulty, study_majors, grades});
    }
    // `main_subjects`, `days` and the two optional lists are comma-separated ids held as text.
    // Leaving out `forbidden_grades` or `limited_to` stores no value at all, which is different
    // from storing an empty text.
    static int add_teacher(const std::string& first, const std::string& last,
                           const std::string& main_subjects, const std::string& days = "1,2,3,4,5",
                           int hours = 40, const std::string& study_major = "1",
                           const std::optional<std::string>& forbidden_grades = std::nullopt,
                           const std::optional<std::string>& limited_to = std::nullopt) {
        return insert(
            "INSERT INTO Teachers (gender, first_name, last_name, study_major_id, available_days, "
            "available_hours, main_subject_ids, forbidden_grade_ids, mobile_number, limited_to_classrooms) "
            "VALUES ('آقای', ?, ?, ?, ?, ?, ?, ?, '', ?)",
            {first, last, study_major, days, hours, main_subjects, forbidden_grades, limited_to});
    }
    // The class with its empty weekly grid.
    int add_classroom(const std::string& name, int grade_id, int major_id = 1) {
        // The view-model takes grade and major before the name, unlike this helper. The grid rows
        // made along with the class are the ones set_cell later updates.
        return classroom_vm->add_classroom(grade_id, major_id, name);
    }
    // Overwrites the cell at that position.
    static void set_cell(int classroom, int day, int slot, std::optional<int> s1, std::optional<int> s2,
                         std::optional<int> t1 = std::nullopt, std::optional<int> t2 = std::nullopt,
                         bool f1 = false, bool f2 = false) {
        // Being an UPDATE, this changes nothing when the position has no row, for example a slot
        // beyond the school's periods. All six columns are written, so a teacher or flag left out
        // of the call clears what the cell held before.
        sql("UPDATE Schedules SET subject_id_1 = ?, subject_id_2 = ?, teacher_id_1 = ?, teacher_id_2 = ?, "
            "is_forbidden_slot_1 = ?, is_forbidden_slot_2 = ? WHERE classrooms_id = ? AND day_id = ? AND "
            "slot = ?",
            {s1, s2, t1, t2, f1, f2, classroom, day, slot});
    }
    Schedule cell(int classroom, int day, int slot) {
        // value() throws when there is no such cell, which fails the test at the point of the
        // lookup instead of comparing against a blank entry.
        return schedule_vm->get_entry(classroom, day, slot).value();
    }
    // "subject/teacher subject/teacher" of a cell's two halves, 0 for nothing.
    std::string at(int klass, int day_id, int slot) {
        const auto c = cell(klass, day_id, slot);
        // Arguments go half by half here, whereas set_cell takes both subjects first and then both
        // teachers. Subject 4 with teacher 2 in the first half and nothing in the second gives
        // "4/2 0/0".
        return pair(c.subject_id_1.value_or(0), c.teacher_id_1.value_or(0), c.subject_id_2.value_or(0),
                    c.teacher_id_2.value_or(0));
    }
    static std::string pair(int s1, int t1, int s2, int t2) {
        return std::to_string(s1) + "/" + std::to_string(t1) + " " + std::to_string(s2) + "/" +
               std::to_string(t2);
    }
    // Like cell(), this getter and the three after it throw on an unknown id.
    Classroom classroom(int id) { return classroom_vm->get_classroom_by_id(id).value(); }
    Subject subject(int id) { return subject_vm->get_subject(id).value(); }
    Teacher teacher(int id) { return teacher_vm->get_teacher_by_id(id).value(); }
    Day day(int id) { return day_vm->get_day(id).value(); }
    // The cells of the whole school that hold a subject in either half.
    int filled_cells() {
        // Counts cells, not halves: a period with a different subject in each half adds one, not
        // two.
        int n = 0;
        for (const auto& c : schedule_vm->get_all_schedules())
            if (c.subject_id_1 || c.subject_id_2) ++n;
        return n;
    }

    // Declared ahead of the view-models, so it is built before them and destroyed after them, and
    // what they log in between is captured.
    SchedulerLogCapture log;
    // Members are created with the fixture object, which happens before SetUp runs db::init_db.
    // The same repository instance is handed to both schedule_vm and classroom_vm.
    std::shared_ptr<ClassroomRepository> classroom_repo = std::make_shared<ClassroomRepository>();
    std::shared_ptr<DayRepository> day_repo = std::make_shared<DayRepository>();
    std::shared_ptr<TeacherViewModel> teacher_vm =
        std::make_shared<TeacherViewModel>(std::make_shared<TeacherRepository>());
    std::shared_ptr<SchoolViewModel> school_vm =
        std::make_shared<SchoolViewModel>(std::make_shared<SchoolRepository>());
    std::shared_ptr<SubjectViewModel> subject_vm =
        std::make_shared<SubjectViewModel>(std::make_shared<SubjectRepository>());
    // Members are initialised in declaration order, so this must stay below subject_vm, teacher_vm
    // and school_vm and above classroom_vm, which receives it. Moving it up would pass on pointers
    // that have not been constructed yet.
    std::shared_ptr<ScheduleViewModel> schedule_vm = std::make_shared<ScheduleViewModel>(
        std::make_shared<ScheduleRepository>(), subject_vm, classroom_repo, teacher_vm, school_vm);
    std::shared_ptr<ClassroomViewModel> classroom_vm =
        std::make_shared<ClassroomViewModel>(classroom_repo, schedule_vm, subject_vm);
    std::shared_ptr<DayViewModel> day_vm = std::make_shared<DayViewModel>(day_repo);
};

}  // namespace tavirel::testing
