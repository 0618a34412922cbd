#pragma once

#include <QString>
#include <concepts>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tavirel::logging {

// One value handed to a logging call, as the safe logger sees it.
struct LogValue {
    enum class Kind { None, Bool, Int, UInt, Real, Text, Other };
    Kind kind = Kind::None;
    bool b = false;
    std::int64_t i = 0;
    std::uint64_t u = 0;
    double d = 0;
    std::string text;  // Text: the text; Other: its printed form

    // The text form: a text unchanged, a number in decimal, "None" for no value.
    std::string str() const;
    // The representation: a text in quotes with escapes, otherwise str().
    std::string repr() const;
};

namespace detail {

template <typename T>
struct is_optional : std::false_type {};
template <typename T>
struct is_optional<std::optional<T>> : std::true_type {};

template <typename T>
concept Streamable = requires(std::ostream& os, const T& v) {
    os << v;
};

template <typename>
inline constexpr bool always_false = false;

}  // namespace detail

template <typename T>
LogValue make_log_value(const T& v) {
    using D = std::decay_t<T>;
    LogValue out;
    if constexpr (std::is_array_v<T>) {
        out.kind = LogValue::Kind::Text;
        out.text = std::string(std::string_view(v));
    } else if constexpr (std::is_same_v<D, bool>) {
        out.kind = LogValue::Kind::Bool;
        out.b = v;
    } else if constexpr (std::is_same_v<D, char>) {
        out.kind = LogValue::Kind::Text;
        out.text = std::string(1, v);
    } else if constexpr (std::is_integral_v<D> && std::is_signed_v<D>) {
        out.kind = LogValue::Kind::Int;
        out.i = static_cast<std::int64_t>(v);
    } else if constexpr (std::is_integral_v<D>) {
        out.kind = LogValue::Kind::UInt;
        out.u = static_cast<std::uint64_t>(v);
    } else if constexpr (std::is_enum_v<D>) {
        return make_log_value(static_cast<std::underlying_type_t<D>>(v));
    } else if constexpr (std::is_floating_point_v<D>) {
        out.kind = LogValue::Kind::Real;
        out.d = static_cast<double>(v);
    } else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
        if (v) {
            out.kind = LogValue::Kind::Text;
            out.text = v;
        }
    } else if constexpr (std::is_convertible_v<const D&, std::string_view>) {
        out.kind = LogValue::Kind::Text;
        out.text = std::string(std::string_view(v));
    } else if constexpr (std::is_same_v<D, QString>) {
        out.kind = LogValue::Kind::Text;
        out.text = v.toStdString();
    } else if constexpr (std::is_same_v<D, std::nullopt_t> || std::is_same_v<D, std::nullptr_t>) {
        // no value
    } else if constexpr (detail::is_optional<D>::value) {
        if (v) return make_log_value(*v);
    } else if constexpr (detail::Streamable<D>) {
        std::ostringstream os;
        os << v;
        out.kind = LogValue::Kind::Other;
        out.text = os.str();
    } else {
        static_assert(detail::always_false<D>, "this value cannot be written into a log record");
    }
    return out;
}

// printf-style substitution as the logger's callers write it: %s %r %a %d %i
// %u %o %x %X %e %E %f %F %g %G %c and %%, with flags, width and precision
// ("*" takes them from the values). Throws std::runtime_error for a value of
// the wrong kind, a named field, an unknown conversion, or more or fewer
// conversions than values.
std::string percent_format(const std::string& format, const std::vector<LogValue>& values);

// The placeholders the safe logger counts: "%" and one of
// s d i o u x X e E f F g G c C r, or "%" digits "." digits f/F;
// non-overlapping, left to right.
int count_placeholders(const std::string& message);

}  // namespace tavirel::logging
