/*
 * Reduces a loosely typed value to 0 or 1 by its kind, after unwrapping a row that holds a single
 * item.
 */
#include "utils/bool_utils.h"

#include <QString>

#include "utils/unicode_text.h"

namespace tavirel {

int to_int_bool(const LooseValue& value) {
    const LooseValue* v = &value;
    // Just one level is unwrapped: a row holding the integer 0 gives 0, but a row holding another
    // one-item row gives 1, as the inner row is not empty. A List is not unwrapped, so a list
    // holding only 0 gives 1.
    if (v->kind == LooseValue::Kind::Row && v->items.size() == 1) v = &v->items.front();
    switch (v->kind) {
        case LooseValue::Kind::Bool:
            return v->b ? 1 : 0;
        case LooseValue::Kind::Int:
            return v->i != 0 ? 1 : 0;
        case LooseValue::Kind::Text: {
            std::string t = QString::fromStdString(text::strip(v->text)).toLower().toStdString();
            return t == "1" || t == "true" || t == "yes" || t == "on" ? 1 : 0;
        }
        case LooseValue::Kind::None:
            return 0;
        case LooseValue::Kind::Real:
            return v->d != 0 ? 1 : 0;
        case LooseValue::Kind::Row:
        case LooseValue::Kind::List:
            return v->items.empty() ? 0 : 1;
    }
    return 0;
}

}  // namespace tavirel
