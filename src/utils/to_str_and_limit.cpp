/*
 * Turns a loosely typed value into display text and cuts that text by code points rather than
 * bytes, so a Persian letter is never split.
 */
#include "utils/to_str_and_limit.h"

#include "models/support/number_format.h"
#include "utils/unicode_text.h"

namespace tavirel {

namespace {

// Calls itself for nested rows and lists. Text is quoted only inside a container: "a" alone gives
// a, while a row holding it gives ('a',).
std::string text_of(const LooseValue& v) {
    switch (v.kind) {
        case LooseValue::Kind::None:
            return "";
        case LooseValue::Kind::Text:
            return v.text;
        case LooseValue::Kind::Bool:
            return v.b ? "True" : "False";
        case LooseValue::Kind::Int:
            return std::to_string(v.i);
        case LooseValue::Kind::Real:
            return numfmt::real(v.d);
        case LooseValue::Kind::Row:
        case LooseValue::Kind::List: {
            std::string out = v.kind == LooseValue::Kind::Row ? "(" : "[";
            for (std::size_t i = 0; i < v.items.size(); ++i) {
                if (i) out += ", ";
                out += v.items[i].kind == LooseValue::Kind::Text ? "'" + v.items[i].text + "'"
                                                                 : text_of(v.items[i]);
            }
            // A row of one item gets a trailing comma, as in (5,); a list of one stays [5].
            if (v.kind == LooseValue::Kind::Row && v.items.size() == 1) out += ",";
            return out + (v.kind == LooseValue::Kind::Row ? ")" : "]");
        }
    }
    return "";
}

}  // namespace

std::string to_str_and_limit(const LooseValue& value, int max_length) {
    std::u32string t = text::to_u32(text_of(value));
    // Must come before the cast, which would turn a negative limit into a huge one.
    if (max_length < 0) max_length = 0;
    auto limit = static_cast<std::size_t>(max_length);
    if (t.size() <= limit) return text::to_utf8(t);
    std::string cut = text::to_utf8(std::u32string_view(t).substr(0, limit));
    // The dots come on top of the limit: "abcdefg" with 5 gives "abcde...", eight code points, and
    // with 3 gives "abc".
    return max_length > 3 ? cut + "..." : cut;
}

}  // namespace tavirel
