#pragma once

#include <string>

#include "database/db.h"
#include "support/temp_data_dir.h"

namespace tavirel::testing {

// The school-structure, teaching and timetable tables as a school file
// declares them, created in the test's own data folder.
inline void create_structure_tables() {
    auto c = db::get_connection();
    c->execute_script(R"(
CREATE TABLE Stages (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL);
CREATE TABLE School (id INTEGER PRIMARY KEY AUTOINCREMENT, stage_id INTEGER NOT NULL, name TEXT NOT NULL,
  code TEXT NOT NULL, admin_mobile TEXT NOT NULL, total_slots_per_day INTEGER NOT NULL, admin_name TEXT,
  academic_year TEXT, type TEXT, is_including_thursday INTEGER NOT NULL DEFAULT 0,
  FOREIGN KEY (stage_id) REFERENCES Stages(id));
CREATE TABLE Majors (id INTEGER PRIMARY KEY AUTOINCREMENT, stage_id INTEGER NOT NULL, name TEXT NOT NULL,
  FOREIGN KEY (stage_id) REFERENCES Stages(id));
CREATE TABLE Grades (id INTEGER PRIMARY KEY AUTOINCREMENT, stage_id INTEGER NOT NULL, name TEXT NOT NULL,
  FOREIGN KEY (stage_id) REFERENCES Stages(id));
CREATE TABLE Classrooms (id INTEGER PRIMARY KEY AUTOINCREMENT, grade_id INTEGER NOT NULL,
  major_id INTEGER NOT NULL, name TEXT NOT NULL,
  FOREIGN KEY (grade_id) REFERENCES Grades(id), FOREIGN KEY (major_id) REFERENCES Majors(id));
CREATE TABLE StudentsClassrooms (id INTEGER PRIMARY KEY AUTOINCREMENT, grade_id INTEGER, major_id INTEGER,
  name TEXT NOT NULL,
  FOREIGN KEY (grade_id) REFERENCES Grades(id), FOREIGN KEY (major_id) REFERENCES Majors(id));
CREATE TABLE StudyMajors (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL);
CREATE TABLE Subjects (id INTEGER PRIMARY KEY AUTOINCREMENT, stage_id INTEGER, major_id INTEGER,
  name TEXT NOT NULL, hours INTEGER DEFAULT 2, is_specialized BOOLEAN DEFAULT FALSE,
  difficulty_level INTEGER DEFAULT 2, study_major_priorities TEXT, applicable_grades TEXT,
  FOREIGN KEY (major_id) REFERENCES Majors(id));
CREATE TABLE Days (id INTEGER PRIMARY KEY AUTOINCREMENT, name Text Not Null);
CREATE TABLE Teachers (id INTEGER PRIMARY KEY AUTOINCREMENT, gender TEXT NOT NULL, first_name TEXT NOT NULL,
  last_name TEXT NOT NULL, study_major_id TEXT NOT NULL, available_days TEXT NOT NULL,
  available_hours INTEGER NOT NULL, main_subject_ids TEXT NOT NULL, forbidden_grade_ids TEXT,
  mobile_number TEXT, limited_to_classrooms TEXT,
  FOREIGN KEY (study_major_id) REFERENCES StudyMajors(id));
CREATE TABLE Schedules (id INTEGER PRIMARY KEY AUTOINCREMENT, slot INTEGER NOT NULL, day_id INTEGER NOT NULL,
  classrooms_id INTEGER NOT NULL, subject_id_1 INTEGER, subject_id_2 INTEGER, teacher_id_1 INTEGER,
  teacher_id_2 INTEGER, is_forbidden_slot_1 BOOLEAN DEFAULT 0, is_forbidden_slot_2 BOOLEAN DEFAULT 0,
  FOREIGN KEY (day_id) REFERENCES Days(id) ON DELETE CASCADE,
  FOREIGN KEY (classrooms_id) REFERENCES Classrooms(id) ON DELETE CASCADE,
  FOREIGN KEY (subject_id_1) REFERENCES Subjects(id) ON DELETE CASCADE,
  FOREIGN KEY (subject_id_2) REFERENCES Subjects(id) ON DELETE CASCADE,
  FOREIGN KEY (teacher_id_1) REFERENCES Teachers(id) ON DELETE CASCADE,
  FOREIGN KEY (teacher_id_2) REFERENCES Teachers(id) ON DELETE CASCADE);
CREATE TABLE TeacherSubjects (id INTEGER PRIMARY KEY AUTOINCREMENT, teacher_id INTEGER NOT NULL,
  subject_ids TEXT NOT NULL, allocated_hours INTEGER NOT NULL DEFAULT 0, notes TEXT,
  FOREIGN KEY (teacher_id) REFERENCES Teachers(id) ON DELETE CASCADE, UNIQUE(teacher_id, subject_ids));
CREATE TABLE TeacherAvailableSlots (id INTEGER PRIMARY KEY AUTOINCREMENT, teacher_id INTEGER NOT NULL,
  day_id INTEGER NOT NULL, available_slots TEXT NOT NULL, notes TEXT,
  FOREIGN KEY (teacher_id) REFERENCES Teachers(id) ON DELETE CASCADE,
  FOREIGN KEY (day_id) REFERENCES Days(id) ON DELETE CASCADE, UNIQUE(teacher_id, day_id));
)");
}

// A test whose every case starts on an empty school file of its own.
class RepositoryTest : public DataDirTest {
protected:
    void SetUp() override { create_structure_tables(); }

    // Direct statements for arranging rows and reading them back, beside
    // the repository under test.
    static db::ExecResult sql(const std::string& statement, const db::Params& params = {}) {
        auto c = db::get_connection();
        auto r = c->execute(statement, params);
        c->commit();
        return r;
    }
    static int count(const std::string& table) {
        return sql("SELECT COUNT(*) FROM " + table).rows.at(0).int_at(0).value();
    }
};

}  // namespace tavirel::testing
