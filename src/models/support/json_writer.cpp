/*
 * Writes JSON values as text and parses text back. dump starts a recursive write that appends to
 * one string, with write_string handling both string values and object keys. The sign of indent
 * picks the layout: zero or more puts each item on its own line, a negative value keeps everything
 * on one line.
 */
#include "models/support/json_writer.h"

#include <cmath>
#include <cstdio>

#include "models/support/number_format.h"

namespace tavirel::json {

namespace {

void write_string(std::string& out, const std::string& s) {
    out += '"';
    // Read as unsigned because a signed char of 0x80 or more would be negative, fall under the
    // 0x20 test and be escaped; this way UTF-8 text passes through unchanged.
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

// {"a": [1, 2]} is the one-line form; with indent 2, "a" starts after 2 blanks, the numbers after
// 4, and the closing ] after 2.
void write(std::string& out, const Json& v, int indent, int depth) {
    // Called only when indent is not negative; a negative product would turn into a huge size_t.
    auto newline = [&](int d) {
        out += '\n';
        out.append(static_cast<std::size_t>(indent * d), ' ');
    };
    switch (v.type()) {
        case Json::value_t::null:
            out += "null";
            break;
        case Json::value_t::boolean:
            out += v.get<bool>() ? "true" : "false";
            break;
        case Json::value_t::number_integer:
            out += std::to_string(v.get<std::int64_t>());
            break;
        // Kept apart from signed integers so that values above the int64 maximum keep their
        // digits.
        case Json::value_t::number_unsigned:
            out += std::to_string(v.get<std::uint64_t>());
            break;
        case Json::value_t::number_float: {
            double d = v.get<double>();
            if (std::isnan(d))
                out += "NaN";
            else if (std::isinf(d))
                out += d < 0 ? "-Infinity" : "Infinity";
            else
                out += numfmt::real(d);
            break;
        }
        case Json::value_t::string:
            write_string(out, v.get_ref<const std::string&>());
            break;
        case Json::value_t::array: {
            // Handled apart so that an empty array stays [] in the indented layout, with no line
            // break inside.
            if (v.empty()) {
                out += "[]";
                break;
            }
            out += '[';
            bool first = true;
            for (const auto& item : v) {
                if (!first) out += indent >= 0 ? "," : ", ";
                if (indent >= 0) newline(depth + 1);
                write(out, item, indent, depth + 1);
                first = false;
            }
            if (indent >= 0) newline(depth);
            out += ']';
            break;
        }
        case Json::value_t::object: {
            if (v.empty()) {
                out += "{}";
                break;
            }
            out += '{';
            bool first = true;
            for (auto it = v.begin(); it != v.end(); ++it) {
                if (!first) out += indent >= 0 ? "," : ", ";
                if (indent >= 0) newline(depth + 1);
                write_string(out, it.key());
                out += ": ";
                write(out, it.value(), indent, depth + 1);
                first = false;
            }
            if (indent >= 0) newline(depth);
            out += '}';
            break;
        }
        // Neither kind has a JSON text form, so null takes its place.
        case Json::value_t::binary:
        case Json::value_t::discarded:
            out += "null";
            break;
    }
}

}  // namespace

std::string dump(const Json& value, int indent) {
    std::string out;
    write(out, value, indent, 0);
    return out;
}

std::optional<Json> parse(const std::string& text) {
    // With exceptions switched off, bad text gives a discarded value, which becomes nullopt; the
    // text null is valid and gives a present Json holding null.
    auto v = Json::parse(text, nullptr, false);
    if (v.is_discarded()) return std::nullopt;
    return v;
}

}  // namespace tavirel::json
