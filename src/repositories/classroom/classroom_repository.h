#pragma once

#include "repositories/classroom/classroom_repository_interface.h"

namespace tavirel {

// The classes the timetable is built for (table Classrooms). Names are not
// unique. Deleting a class deletes its timetable cells with it.
class ClassroomRepository : public ClassroomRepositoryInterface {
public:
    int create(const Classroom& entity) override;
    void update(int entity_id, const Classroom& updated_entity) override;
    void delete_(int entity_id) override;
    std::optional<Classroom> get_by_id(int entity_id) override;
    // The class of exactly that name (lowest id); only when there is none,
    // the first class whose name matches "%" + text + "%" by LIKE ("%" and
    // "_" typed keep their meaning), so that "7A1" finds 7A1 and never 7A10
    // beside it.
    std::optional<Classroom> get_by_name(const std::string& entity_name) override;
    // By name under NOCASE (only A-Z fold; Persian in code-point order).
    std::vector<Classroom> get_all() override;
    std::vector<Classroom> get_classrooms_by_major_id(int major_id) override;
    std::vector<Classroom> search(const SearchArgs& kwargs) override;
};

}  // namespace tavirel
