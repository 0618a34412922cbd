#include "models/support/sql_row.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace tavirel::db {

namespace {

std::optional<std::int64_t> parse_int(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    if (b == e) return std::nullopt;
    const char* first = s.data() + b;
    if (*first == '+') ++first;
    std::int64_t out = 0;
    auto [p, ec] = std::from_chars(first, s.data() + e, out);
    if (ec != std::errc() || p != s.data() + e) return std::nullopt;
    return out;
}

}  // namespace

std::optional<std::int64_t> Value::as_int64() const {
    if (auto p = std::get_if<std::int64_t>(&v_)) return *p;
    if (auto p = std::get_if<double>(&v_)) {
        if (!std::isfinite(*p) || std::fabs(*p) > 9.2e18) return std::nullopt;
        return static_cast<std::int64_t>(*p);
    }
    if (auto p = std::get_if<std::string>(&v_)) return parse_int(*p);
    return std::nullopt;
}

std::optional<int> Value::as_int() const {
    auto v = as_int64();
    if (!v || *v < INT32_MIN || *v > INT32_MAX) return std::nullopt;
    return static_cast<int>(*v);
}

std::optional<double> Value::as_double() const {
    if (auto p = std::get_if<double>(&v_)) return *p;
    if (auto p = std::get_if<std::int64_t>(&v_)) return static_cast<double>(*p);
    if (auto p = std::get_if<std::string>(&v_)) {
        if (auto i = parse_int(*p)) return static_cast<double>(*i);
        double d = 0;
        auto [ptr, ec] = std::from_chars(p->data(), p->data() + p->size(), d);
        if (ec == std::errc() && ptr == p->data() + p->size()) return d;
    }
    return std::nullopt;
}

std::optional<std::string> Value::as_text() const {
    if (auto p = std::get_if<std::string>(&v_)) return *p;
    if (auto p = std::get_if<std::int64_t>(&v_)) return std::to_string(*p);
    if (auto p = std::get_if<double>(&v_)) {
        char buf[64];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, *p);
        std::string s(buf, end);
        if (s.find_first_of(".eEn") == std::string::npos) s += ".0";
        return s;
    }
    if (auto p = std::get_if<Blob>(&v_)) return std::string(p->bytes.begin(), p->bytes.end());
    return std::nullopt;
}

std::optional<bool> Value::as_bool() const {
    if (auto p = std::get_if<std::int64_t>(&v_)) return *p != 0;
    if (auto p = std::get_if<double>(&v_)) return *p != 0.0;
    if (auto p = std::get_if<std::string>(&v_)) {
        if (auto i = parse_int(*p)) return *i != 0;
        return !p->empty();
    }
    return std::nullopt;
}

}  // namespace tavirel::db
