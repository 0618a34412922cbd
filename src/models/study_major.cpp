/*
 * Copies positions 0 and 1 of a row into a StudyMajor.
 */
#include "models/study_major.h"

namespace tavirel {

StudyMajor StudyMajor::from_row(const db::Row& row) {
    StudyMajor r;
    r.id = row.int_at(0);
    r.name = row.text_at(1);
    return r;
}

}  // namespace tavirel
