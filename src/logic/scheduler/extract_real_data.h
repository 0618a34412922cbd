#pragma once

#include <string>

namespace tavirel::scheduler {

// A developer's tool: writes the current school file's structure and teacher
// tables (School, Stages, Grades, Majors, Classrooms, StudyMajors, Subjects,
// Days, Teachers, in that order, every row with its stored columns and
// types) to one indented UTF-8 JSON file, replacing it, and prints a line
// naming the file. Errors pass to the caller; nothing is printed then.
void extract_real_data(const std::string& output_file = "real_school_data.json");

}  // namespace tavirel::scheduler
