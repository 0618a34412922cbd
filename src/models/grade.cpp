/*
 * Fills a Grade from columns 0 to 2, relying on their order.
 */
#include "models/grade.h"

namespace tavirel {

Grade Grade::from_row(const db::Row& row) {
    Grade r;
    r.id = row.int_at(0);
    r.stage_id = row.int_at(1);
    r.name = row.text_at(2);
    return r;
}

}  // namespace tavirel
