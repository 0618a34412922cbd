/*
 * Fills a Major from columns 0 to 2, relying on their order.
 */
#include "models/major.h"

namespace tavirel {

Major Major::from_row(const db::Row& row) {
    Major r;
    r.id = row.int_at(0);
    r.stage_id = row.int_at(1);
    r.name = row.text_at(2);
    return r;
}

}  // namespace tavirel
