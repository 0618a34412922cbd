#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavirel {

// A loosely typed value as the small helpers accept it: no value, a
// boolean, an integer, a real, a text, a row (a fixed group of values) or
// another collection.
struct LooseValue {
    enum class Kind { None, Bool, Int, Real, Text, Row, List };
    Kind kind = Kind::None;
    bool b = false;
    std::int64_t i = 0;
    double d = 0;
    std::string text;
    std::vector<LooseValue> items;

    LooseValue() = default;
    LooseValue(std::nullopt_t) {}
    LooseValue(bool v) : kind(Kind::Bool), b(v) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) LooseValue(T v) : kind(Kind::Int), i(static_cast<std::int64_t>(v)) {}
    template <std::floating_point T>
    LooseValue(T v) : kind(Kind::Real), d(static_cast<double>(v)) {}
    LooseValue(const char* v) : kind(v ? Kind::Text : Kind::None), text(v ? v : "") {}
    LooseValue(std::string v) : kind(Kind::Text), text(std::move(v)) {}
    template <typename T>
    LooseValue(const std::optional<T>& v) : LooseValue(v ? LooseValue(*v) : LooseValue()) {}

    static LooseValue row(std::vector<LooseValue> values);
    static LooseValue list(std::vector<LooseValue> values);
};

}  // namespace tavirel
