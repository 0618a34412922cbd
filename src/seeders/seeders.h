#pragma once

#include <vector>

#include "models/major.h"
#include "models/subject.h"

// The reference rows and the curriculum of a new school file. Each lookup
// and each insert uses its own connection to the current file and commits at
// once; no error is caught, so a failure ends the seeding where it happened
// and the rows stored before it stay.
namespace tavirel {

// seed_days, seed_stages, seed_majors, seed_grades, seed_study_majors and
// seed_subjects, in this order; the ids the rest of the program counts on
// follow from it.
void seedAll();

// Days, stages, majors and study majors are added only when no row of the
// same name (character for character) exists.
void seed_days();
void seed_stages();
// A stage that is not found is skipped with its majors; a major name that
// exists under any stage is not added again.
void seed_majors();
// Adds the twelve grades on every call.
void seed_grades();
void seed_study_majors();
// Stores the curriculum of every major in the file, by the major's name, on
// every call. A major of any other name gets no subjects.
void seed_subjects();
// The subjects seed_subjects stores for one major: its list in list order,
// with the major's id and the list's stage id, ids absent; empty for a major
// of any other name.
std::vector<Subject> initial_subjects(const Major& major);

}  // namespace tavirel
