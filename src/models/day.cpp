/*
 * Fills a Day from column 0, then column 1.
 */
#include "models/day.h"

namespace tavirel {

Day Day::from_row(const db::Row& row) {
    Day r;
    r.id = row.int_at(0);
    r.name = row.text_at(1);
    return r;
}

}  // namespace tavirel
