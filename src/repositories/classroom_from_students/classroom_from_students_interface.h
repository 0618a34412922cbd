#pragma once

#include "models/classroom.h"
#include "repositories/base_repository.h"

namespace tavirel {

class ClassroomFromStudentsRepositoryInterface : public BaseRepository<Classroom> {
public:
    // Gives the class of exactly entity.name its grade and major (nulls
    // included), adding the class when there is none; returns its id.
    virtual int create_or_update_by_name(const Classroom& entity) = 0;
};

}  // namespace tavirel
