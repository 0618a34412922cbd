/*
 * Copies positions 0 and 1 of a row into a Stage.
 */
#include "models/stage.h"

namespace tavirel {

Stage Stage::from_row(const db::Row& row) {
    Stage r;
    r.id = row.int_at(0);
    r.name = row.text_at(1);
    return r;
}

}  // namespace tavirel
