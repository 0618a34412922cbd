/*
 * Turns logged values into text and fills them into printf-style messages. percent_format reads
 * the format from left to right, collects flags, width and precision in a Directive, takes the
 * next value and hands both to the formatter for that conversion. Numbers are padded by pad_number
 * or snprintf, texts and characters by pad. Errors in the format or the values leave through
 * fail() as std::runtime_error, so a caller gets the whole text or none. count_placeholders is a
 * separate, simpler scan that formats nothing and does not throw for a malformed directive.
 */
#include "utils/logging/log_value.h"

#include <QChar>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "models/support/number_format.h"
#include "utils/unicode_text.h"

namespace tavirel::logging {

namespace {

[[noreturn]] void fail(const std::string& message) { throw std::runtime_error(message); }

// The type names that error messages show. Int and UInt share one word, since the split between
// them concerns storage and not the reader.
std::string type_word(const LogValue& v) {
    switch (v.kind) {
        case LogValue::Kind::None:
            return "NoneType";
        case LogValue::Kind::Bool:
            return "bool";
        case LogValue::Kind::Int:
        case LogValue::Kind::UInt:
            return "int";
        case LogValue::Kind::Real:
            return "float";
        case LogValue::Kind::Text:
            return "str";
        case LogValue::Kind::Other:
            return "object";
    }
    return "object";
}

bool printable(char32_t c) {
    if (c == U' ') return true;
    switch (QChar::category(c)) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_Surrogate:
        case QChar::Other_PrivateUse:
        case QChar::Other_NotAssigned:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
        case QChar::Separator_Space:
            return false;
        default:
            return true;
    }
}

std::string hex_escape(char32_t c) {
    char buf[16];
    if (c < 0x100)
        std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned>(c));
    else if (c < 0x10000)
        std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
    else
        std::snprintf(buf, sizeof buf, "\\U%08x", static_cast<unsigned>(c));
    return buf;
}

// A text in quotes as a reader of the log expects it: single quotes unless
// the text holds one and no double quote; invisible characters escaped.
// The UTF-8 form of a scalar value (never a surrogate) at the end of `out`.
void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // U+0633 is split into its upper bits 0x18 and its low six bits 0x33, which gives the
        // bytes 0xD8 0xB3. The longer forms below add one continuation byte of six bits each.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string quote(const std::string& s, bool ascii_only) {
    // Works on code points, not bytes, so that a character of several bytes is judged and escaped
    // as one.
    std::u32string u = text::to_u32(s);
    bool has_single = u.find(U'\'') != std::u32string::npos;
    bool has_double = u.find(U'"') != std::u32string::npos;
    // it's becomes "it's" without an escape. A text with both kinds of quote gets single quotes,
    // and its own single quotes are escaped.
    char32_t q = has_single && !has_double ? U'"' : U'\'';
    std::string out(1, static_cast<char>(q));
    for (char32_t c : u) {
        // Just the surrounding quote needs a backslash; the other kind is written plainly. The
        // backslash itself is doubled so that a real one can be told from an escape.
        if (c == q || c == U'\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == U'\t')
            out += "\\t";
        else if (c == U'\n')
            out += "\\n";
        else if (c == U'\r')
            out += "\\r";
        else if (c < 0x20 || c == 0x7F)
            out += hex_escape(c);
        else if (c < 0x7F)
            out += static_cast<char>(c);
        else if (ascii_only || !printable(c))
            out += hex_escape(c);
        else
            append_utf8(out, c);
    }
    out += static_cast<char>(q);
    return out;
}

// What stands between "%" and the conversion letter. A width or precision of -1 means that none
// was given, which differs from 0: precision 0 cuts a text to nothing, -1 leaves it whole.
struct Directive {
    bool left = false, plus = false, space = false, alt = false, zero = false;
    int width = -1;
    int precision = -1;
};

// For texts and characters: the zero flag has no effect here, and a body longer than the width is
// kept whole. The default width of -1 is below any length, so it returns at once.
std::string pad(std::string body, const Directive& directive) {
    int len = static_cast<int>(text::length(body));
    if (directive.width <= len) return body;
    std::string fill(static_cast<std::size_t>(directive.width - len), ' ');
    return directive.left ? body + fill : fill + body;
}

// Sign, prefix and digits, padded as printf pads numbers.
std::string pad_number(const std::string& sign, const std::string& prefix, std::string digits,
                       const Directive& directive) {
    // Zeros go between the prefix and the digits: 42 with "%+06d" gives +00042, and 255 with
    // "%#06x" gives 0x00ff. The left flag is tested first and so wins over the zero flag.
    int len = static_cast<int>(sign.size() + prefix.size() + digits.size());
    if (directive.width > len) {
        std::size_t n = static_cast<std::size_t>(directive.width - len);
        if (directive.left) return sign + prefix + digits + std::string(n, ' ');
        if (directive.zero) return sign + prefix + std::string(n, '0') + digits;
        return std::string(n, ' ') + sign + prefix + digits;
    }
    return sign + prefix + digits;
}

// Sign and size kept apart, so that one type covers both the lowest signed and the highest
// unsigned 64-bit value.
struct Integer {
    bool negative = false;
    unsigned long long magnitude = 0;
};

// allow_real is true for the decimal conversions, which cut off the fraction: 3.7 prints as 3 with
// %d but is refused by %x. It also selects the wording of the error for a wrong kind.
Integer as_integer(const LogValue& v, char conv, bool allow_real) {
    Integer r;
    switch (v.kind) {
        case LogValue::Kind::Bool:
            r.magnitude = v.b ? 1 : 0;
            return r;
        case LogValue::Kind::Int:
            r.negative = v.i < 0;
            // Negated as unsigned, because the lowest 64-bit value has no positive signed
            // counterpart; it yields 9223372036854775808.
            r.magnitude = r.negative ? 0ULL - static_cast<unsigned long long>(v.i)
                                     : static_cast<unsigned long long>(v.i);
            return r;
        case LogValue::Kind::UInt:
            r.magnitude = v.u;
            return r;
        case LogValue::Kind::Real:
            if (allow_real) {
                // Both checks must come before the cast below: converting a NaN, an infinity or a
                // value of 2^64 or more to an unsigned 64-bit integer is undefined.
                if (!std::isfinite(v.d)) fail("cannot convert float " + numfmt::real(v.d) + " to integer");
                double t = std::trunc(v.d);
                if (std::fabs(t) >= 1.8446744073709552e19) fail("integer too large to format");
                // Tested after truncation, so -0.5 prints as 0 without a minus sign.
                r.negative = t < 0;
                r.magnitude = static_cast<unsigned long long>(std::fabs(t));
                return r;
            }
            break;
        default:
            break;
    }
    if (allow_real) fail(std::string("%") + conv + " format: a real number is required, not " + type_word(v));
    fail(std::string("%") + conv + " format: an integer is required, not " + type_word(v));
}

std::string format_integer(const LogValue& v, char conv, const Directive& directive) {
    bool decimal = conv == 'd' || conv == 'i' || conv == 'u';
    Integer n = as_integer(v, conv, decimal);
    std::string digits;
    unsigned long long m = n.magnitude;
    unsigned base = decimal ? 10 : conv == 'o' ? 8 : 16;
    const char* set = conv == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
    // Runs at least once, so that zero yields the digit 0 and not an empty text. Each digit is put
    // in front, since the lowest comes first.
    do {
        digits.insert(digits.begin(), set[m % base]);
        m /= base;
    } while (m);
    // Precision is the least number of digits: 42 with "%.5d" gives 00042. This happens before
    // padding, so width counts these zeros too.
    if (directive.precision > static_cast<int>(digits.size()))
        digits.insert(0, static_cast<std::size_t>(directive.precision) - digits.size(), '0');
    // A minus sign comes first, then the plus flag, then the space flag. A negative value keeps
    // its minus under %u as well.
    std::string sign = n.negative ? "-" : directive.plus ? "+" : directive.space ? " " : "";
    std::string prefix;
    // Octal gets "0o", not the single 0 that C's printf writes.
    if (directive.alt && conv == 'o') prefix = "0o";
    if (directive.alt && conv == 'x') prefix = "0x";
    if (directive.alt && conv == 'X') prefix = "0X";
    return pad_number(sign, prefix, digits, directive);
}

std::string format_real(const LogValue& v, char conv, const Directive& directive) {
    double d;
    switch (v.kind) {
        case LogValue::Kind::Real:
            d = v.d;
            break;
        case LogValue::Kind::Int:
            // From 2^53 on, not every integer has its own double: 9007199254740993 is printed as
            // 9007199254740992.
            d = static_cast<double>(v.i);
            break;
        case LogValue::Kind::UInt:
            d = static_cast<double>(v.u);
            break;
        case LogValue::Kind::Bool:
            d = v.b ? 1.0 : 0.0;
            break;
        default:
            fail("must be real number, not " + type_word(v));
    }
    // Rebuilds the directive as a C format for snprintf, which then does the sign, padding and
    // rounding. Width and precision are written as digits, so the double is the one argument.
    std::string f = "%";
    if (directive.left) f += '-';
    if (directive.plus) f += '+';
    if (directive.space) f += ' ';
    if (directive.alt) f += '#';
    // Zeros in front of inf or nan would make no sense; those are padded with spaces.
    if (directive.zero && std::isfinite(d)) f += '0';
    if (directive.width >= 0) f += std::to_string(directive.width);
    f += '.';
    f += std::to_string(directive.precision >= 0 ? directive.precision : 6);
    f += conv;
    // The first call just measures, as a large value or a high precision can give hundreds of
    // characters or more. The second writes into a buffer with one extra place for the terminating
    // zero, which is cut off afterwards.
    int n = std::snprintf(nullptr, 0, f.c_str(), d);
    if (n < 0) fail("cannot format number");
    std::string out(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(out.data(), out.size(), f.c_str(), d);
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::string format_char(const LogValue& v, const Directive& directive) {
    char32_t c = 0;
    if (v.kind == LogValue::Kind::Int || v.kind == LogValue::Kind::UInt || v.kind == LogValue::Kind::Bool) {
        Integer n = as_integer(v, 'c', false);
        // The highest Unicode code point is 0x10FFFF. Checked on the 64-bit magnitude, before the
        // cast could drop high bits.
        if (n.negative || n.magnitude > 0x10FFFF) fail("%c arg not in range(0x110000)");
        c = static_cast<char32_t>(n.magnitude);
    } else if (v.kind == LogValue::Kind::Text) {
        std::u32string u = text::to_u32(v.text);
        // One code point, however many bytes it takes; an empty text fails too.
        if (u.size() != 1) fail("%c requires int or char");
        c = u[0];
    } else {
        fail("%c requires int or char");
    }
    return pad(text::to_utf8(c), directive);
}

// Precision is the largest number of code points kept: "hello" with "%.3s" gives hel. Cutting by
// code points keeps a UTF-8 sequence from being split.
std::string truncate(const std::string& s, int precision) {
    if (precision < 0) return s;
    std::u32string u = text::to_u32(s);
    if (static_cast<int>(u.size()) <= precision) return s;
    return text::to_utf8(std::u32string_view(u).substr(0, static_cast<std::size_t>(precision)));
}

}  // namespace

std::string LogValue::str() const {
    switch (kind) {
        case Kind::None:
            return "None";
        case Kind::Bool:
            return b ? "True" : "False";
        case Kind::Int:
            return std::to_string(i);
        case Kind::UInt:
            return std::to_string(u);
        case Kind::Real:
            return numfmt::real(d);
        case Kind::Text:
        case Kind::Other:
            return text;
    }
    return text;
}

// A value of kind Other has no quotes, so its printed form cannot be mistaken for a logged text.
std::string LogValue::repr() const { return kind == Kind::Text ? quote(text, false) : str(); }

int count_placeholders(const std::string& m) {
    static const std::string letters = "sdiouxXeEfFgGcCr";
    int count = 0;
    std::size_t i = 0, n = m.size();
    while (i < n) {
        if (m[i] != '%') {
            ++i;
            continue;
        }
        if (i + 1 < n && letters.find(m[i + 1]) != std::string::npos) {
            ++count;
            // Steps over the letter as well, so that no character belongs to two placeholders.
            i += 2;
            continue;
        }
        std::size_t j = i + 1;
        while (j < n && m[j] >= '0' && m[j] <= '9') ++j;
        if (j < n && m[j] == '.') {
            std::size_t k = j + 1;
            while (k < n && m[k] >= '0' && m[k] <= '9') ++k;
            // Needs a digit after the point: "%8.2f" and "%.2f" count, "%8.f" does not.
            if (k > j + 1 && k < n && (m[k] == 'f' || m[k] == 'F')) {
                ++count;
                i = k + 1;
                continue;
            }
        }
        // Nothing matched: only the "%" is passed over, and the characters after it are looked at
        // again.
        ++i;
    }
    return count;
}

std::string percent_format(const std::string& f, const std::vector<LogValue>& values) {
    std::size_t next = 0;
    // Hands out the values in order. A "*" takes its number before the value itself: "%*.*f" with
    // 8, 2 and 3.14159 gives 3.14 after four spaces.
    auto take = [&]() -> const LogValue& {
        if (next >= values.size()) fail("not enough arguments for format string");
        return values[next++];
    };
    auto take_int = [&]() -> int {
        const LogValue& v = take();
        if (v.kind == LogValue::Kind::Int) return static_cast<int>(v.i);
        if (v.kind == LogValue::Kind::UInt) return static_cast<int>(v.u);
        if (v.kind == LogValue::Kind::Bool) return v.b ? 1 : 0;
        fail("* wants int");
    };
    std::string out;
    std::size_t n = f.size();
    std::size_t i = 0;
    while (i < n) {
        if (f[i] != '%') {
            out += f[i++];
            continue;
        }
        ++i;
        if (i >= n) fail("incomplete format");
        // Looked for directly after "%", where a named field would begin.
        if (f[i] == '(') fail("format requires a mapping");
        Directive directive;
        // Flags may come in any order and repeat. A leading 0 is taken here, so "%05d" has the
        // zero flag and width 5, while "%10d" has width 10 and no flag.
        for (; i < n; ++i) {
            char c = f[i];
            if (c == '-')
                directive.left = true;
            else if (c == '+')
                directive.plus = true;
            else if (c == ' ')
                directive.space = true;
            else if (c == '#')
                directive.alt = true;
            else if (c == '0')
                directive.zero = true;
            else
                break;
        }
        if (i < n && f[i] == '*') {
            directive.width = take_int();
            // A negative width from the values means left-aligned: -6 acts like "%-6".
            if (directive.width < 0) {
                directive.left = true;
                directive.width = -directive.width;
            }
            ++i;
        } else {
            int w = -1;
            while (i < n && f[i] >= '0' && f[i] <= '9') {
                w = (w < 0 ? 0 : w * 10) + (f[i] - '0');
                // Checked after each digit, so w stays small enough that the next multiplication
                // cannot overflow.
                if (w > 100000) fail("width too big");
                ++i;
            }
            directive.width = w;
        }
        if (i < n && f[i] == '.') {
            ++i;
            if (i < n && f[i] == '*') {
                directive.precision = take_int();
                if (directive.precision < 0) directive.precision = 0;
                ++i;
            } else {
                // A point without digits means precision 0, so "%.f" prints no decimals instead of
                // the usual six.
                int p = 0;
                while (i < n && f[i] >= '0' && f[i] <= '9') {
                    p = p * 10 + (f[i] - '0');
                    if (p > 100000) fail("precision too big");
                    ++i;
                }
                directive.precision = p;
            }
        }
        while (i < n && (f[i] == 'h' || f[i] == 'l' || f[i] == 'L')) ++i;
        // Reached when the format ends inside a directive, as in "%5"; a single "%" at the end has
        // already failed above.
        if (i >= n) fail("incomplete format");
        char conv = f[i];
        // Kept for the error message, since i moves past the letter before the switch.
        std::size_t index = i;
        ++i;
        switch (conv) {
            // Takes no value, and flags or a written width before it have no effect: "%5%" gives
            // one "%".
            case '%':
                out += '%';
                break;
            case 's':
                out += pad(truncate(take().str(), directive.precision), directive);
                break;
            case 'r':
                out += pad(truncate(take().repr(), directive.precision), directive);
                break;
            // Like %r, but a text has its characters beyond ASCII escaped too. Other kinds are the
            // same under both.
            case 'a': {
                const LogValue& v = take();
                out += pad(truncate(v.kind == LogValue::Kind::Text ? quote(v.text, true) : v.str(),
                                    directive.precision),
                           directive);
                break;
            }
            case 'd':
            case 'i':
            case 'u':
            case 'o':
            case 'x':
            case 'X':
                out += format_integer(take(), conv, directive);
                break;
            case 'e':
            case 'E':
            case 'f':
            case 'F':
            case 'g':
            case 'G':
                out += format_real(take(), conv, directive);
                break;
            case 'c':
                out += format_char(take(), directive);
                break;
            default: {
                // Unsigned, so that a byte from 0x80 up is shown as two hex digits and not as a
                // sign-extended number. Such a byte may be part of a longer character and is not
                // printed itself.
                unsigned char uc = static_cast<unsigned char>(conv);
                char buf[96];
                if (uc >= 0x20 && uc < 0x7F)
                    std::snprintf(buf, sizeof buf, "unsupported format character '%c' (0x%x) at index %zu",
                                  conv, uc, index);
                else
                    std::snprintf(buf, sizeof buf, "unsupported format character (0x%x) at index %zu", uc,
                                  index);
                fail(buf);
            }
        }
    }
    // Too few values fail in take(); this catches too many, even when the text is otherwise
    // complete.
    if (next < values.size()) fail("not all arguments converted during string formatting");
    return out;
}

}  // namespace tavirel::logging
