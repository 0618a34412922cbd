/*
 * Supplies the timetable tests with stored rows and with a view-model wired to the repositories
 * that read them. The helpers write by plain SQL, going round the view-model, so a test can set up
 * a state directly and then see what the view-model makes of it. Results are reduced to ids or
 * positions, which compare and print easily. A derived fixture that overrides SetUp has to call
 * this one before it adds rows or changes the week.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "repositories/classroom/classroom_repository.h"
#include "repositories/schedule/schedule_repository.h"
#include "repositories/school/school_repository.h"
#include "repositories/subject/subject_repository.h"
#include "repositories/teacher/teacher_repository.h"
#include "viewmodels/schedule_view_model.h"
#include "viewmodels/staff_fixture.h"
#include "viewmodels/subject_view_model.h"
#include "viewmodels/teacher_view_model.h"

namespace tavirel::testing {

// A school file with a school row (4 periods, no Thursday unless a case
// changes it) and the timetable view-model over the real repositories.
class ScheduleFixture : public StaffFileFixture {
protected:
    void SetUp() override {
        StaffFileFixture::SetUp();
        add_school(3, 4, false);
    }

    static void set_week(int periods, bool thursday) {
        // There is no WHERE clause, so every School row gets the new week. The statement doesn't
        // touch Schedules; a test stores the cells that fit the new week itself.
        sql("UPDATE School SET total_slots_per_day = ?, is_including_thursday = ?", {periods, thursday});
    }

    // Stores one cell as given; returns its id.
    static int cell(int classroom, int day, int slot, std::optional<int> s1 = std::nullopt,
                    std::optional<int> s2 = std::nullopt, std::optional<int> t1 = std::nullopt,
                    std::optional<int> t2 = std::nullopt, bool f1 = false, bool f2 = false) {
        // The columns start with slot and then day, the reverse of the parameters, so the value
        // list must follow the columns. Nothing is checked here: a test can store two cells of one
        // class at the same position.
        return insert(
            "INSERT INTO Schedules (slot, day_id, classrooms_id, subject_id_1, subject_id_2, teacher_id_1, "
            "teacher_id_2, is_forbidden_slot_1, is_forbidden_slot_2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {slot, day, classroom, s1, s2, t1, t2, f1, f2});
    }
    // A whole-period lesson.
    static int lesson(int classroom, int day, int slot, int subject,
                      std::optional<int> teacher = std::nullopt) {
        // Both halves get the same subject and teacher, so a lesson counts as two hours where a
        // single filled half counts as one.
        return cell(classroom, day, slot, subject, subject, teacher, teacher);
    }
    // "day.slot" of each cell, in the order given.
    static std::vector<std::string> positions(const std::vector<Schedule>& cells) {
        std::vector<std::string> out;
        // Day and slot are dereferenced without a test, so the cells passed in must have both.
        for (const auto& c : cells) out.push_back(std::to_string(*c.day_id) + "." + std::to_string(*c.slot));
        return out;
    }
    static std::vector<int> ids(const std::vector<Schedule>& cells) {
        std::vector<int> out;
        for (const auto& c : cells) out.push_back(*c.id);
        return out;
    }

    std::shared_ptr<ScheduleRepository> schedule_repo = std::make_shared<ScheduleRepository>();
    std::shared_ptr<ClassroomRepository> classroom_repo = std::make_shared<ClassroomRepository>();
    std::shared_ptr<TeacherViewModel> teacher_vm =
        std::make_shared<TeacherViewModel>(std::make_shared<TeacherRepository>());
    std::shared_ptr<SchoolViewModel> school_vm =
        std::make_shared<SchoolViewModel>(std::make_shared<SchoolRepository>());
    std::shared_ptr<SubjectViewModel> subject_vm =
        std::make_shared<SubjectViewModel>(std::make_shared<SubjectRepository>());
    // Members are initialised in the order declared and this one takes the five above it, so it
    // must stay last. All are built with the test object, before SetUp runs.
    std::shared_ptr<ScheduleViewModel> vm =
        std::make_shared<ScheduleViewModel>(schedule_repo, subject_vm, classroom_repo, teacher_vm, school_vm);
};

}  // namespace tavirel::testing
