/*
 * Gives study majors the generic repository contract, with no operations added.
 */
#pragma once

#include "models/study_major.h"
#include "repositories/base_repository.h"

namespace tavirel {

class StudyMajorRepositoryInterface : public BaseRepository<StudyMajor> {};

}  // namespace tavirel
