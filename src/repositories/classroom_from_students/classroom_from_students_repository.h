#pragma once

#include "repositories/classroom_from_students/classroom_from_students_interface.h"

namespace tavirel {

// The classes named in the students' records (table StudentsClassrooms),
// linked to the students by the exact text of the name; grade and major stay
// null until given. Independent of the timetable classes: no id connects
// them, and deleting a row touches no student and no timetable cell.
class ClassroomFromStudentsRepository : public ClassroomFromStudentsRepositoryInterface {
public:
    int create(const Classroom& entity) override;
    int create_or_update_by_name(const Classroom& entity) override;
    void update(int entity_id, const Classroom& updated_entity) override;
    void delete_(int entity_id) override;
    std::optional<Classroom> get_by_id(int entity_id) override;
    // Exact comparison: case, spaces and letter forms count.
    std::optional<Classroom> get_by_name(const std::string& entity_name) override;
    // By name under NOCASE (only A-Z fold; Persian in code-point order).
    std::vector<Classroom> get_all() override;
    std::vector<Classroom> search(const SearchArgs& kwargs) override;
};

}  // namespace tavirel
