#pragma once

namespace tavirel {

class ClassroomViewModel;
class SchoolViewModel;

// A development aid: adds a few sample classes that suit the school's stage,
// each with its empty weekly grid, on every call. Throws std::runtime_error
// when the current file has no school. Nothing in the program calls it.
void seed_classrooms(SchoolViewModel& school_vm, ClassroomViewModel& classroom_vm);

}  // namespace tavirel
