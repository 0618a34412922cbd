/*
 * Builds the two collection kinds, which differ only in their tag; the values are moved in, not
 * copied.
 */
#include "utils/loose_value.h"

namespace tavirel {

LooseValue LooseValue::row(std::vector<LooseValue> values) {
    LooseValue v;
    v.kind = Kind::Row;
    v.items = std::move(values);
    return v;
}

LooseValue LooseValue::list(std::vector<LooseValue> values) {
    LooseValue v;
    v.kind = Kind::List;
    v.items = std::move(values);
    return v;
}

}  // namespace tavirel
