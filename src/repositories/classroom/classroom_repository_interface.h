/*
 * Extends the base operations on classes with a lookup by major.
 */
#pragma once

#include "models/classroom.h"
#include "repositories/base_repository.h"

namespace tavirel {

class ClassroomRepositoryInterface : public BaseRepository<Classroom> {
public:
    virtual std::vector<Classroom> get_classrooms_by_major_id(int major_id) = 0;
};

}  // namespace tavirel
