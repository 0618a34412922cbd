#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Plain values and rows as the database gives them; the records read their
// rows through these, so they need nothing of SQLite itself.
namespace tavirel::db {

struct Blob {
    std::vector<unsigned char> bytes;
    bool operator==(const Blob&) const = default;
};

// One SQLite value: NULL, INTEGER, REAL, TEXT (UTF-8) or BLOB.
class Value {
public:
    using Storage = std::variant<std::monostate, std::int64_t, double, std::string, Blob>;

    Value() = default;
    Value(std::nullopt_t) {}
    Value(std::monostate) {}
    Value(bool b) : v_(std::int64_t(b ? 1 : 0)) {}
    Value(int i) : v_(std::int64_t(i)) {}
    Value(long i) : v_(std::int64_t(i)) {}
    Value(long long i) : v_(std::int64_t(i)) {}
    Value(unsigned i) : v_(std::int64_t(i)) {}
    Value(double d) : v_(d) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(std::string_view s) : v_(std::string(s)) {}
    Value(Blob b) : v_(std::move(b)) {}
    template <typename T>
    Value(const std::optional<T>& o) {
        if (o) *this = Value(*o);
    }

    bool is_null() const { return std::holds_alternative<std::monostate>(v_); }
    bool is_integer() const { return std::holds_alternative<std::int64_t>(v_); }
    bool is_real() const { return std::holds_alternative<double>(v_); }
    bool is_text() const { return std::holds_alternative<std::string>(v_); }
    bool is_blob() const { return std::holds_alternative<Blob>(v_); }
    const Storage& storage() const { return v_; }

    // Readers that follow the stored value: an integer column read as text
    // gives its decimal form, a text that holds a whole number reads as an
    // integer; anything else is the absent value.
    std::optional<std::int64_t> as_int64() const;
    std::optional<int> as_int() const;
    std::optional<double> as_double() const;
    std::optional<std::string> as_text() const;
    std::optional<bool> as_bool() const;

    bool operator==(const Value&) const = default;

private:
    Storage v_;
};

using Params = std::vector<Value>;

class Row {
public:
    Row() = default;
    explicit Row(std::vector<Value> values) : values_(std::move(values)) {}
    std::size_t size() const { return values_.size(); }
    bool empty() const { return values_.empty(); }
    // Throws std::out_of_range for a position past the row's end.
    const Value& at(std::size_t i) const { return values_.at(i); }
    const Value& operator[](std::size_t i) const { return values_.at(i); }
    std::optional<int> int_at(std::size_t i) const { return at(i).as_int(); }
    std::optional<std::int64_t> int64_at(std::size_t i) const { return at(i).as_int64(); }
    std::optional<double> double_at(std::size_t i) const { return at(i).as_double(); }
    std::optional<std::string> text_at(std::size_t i) const { return at(i).as_text(); }
    std::optional<bool> bool_at(std::size_t i) const { return at(i).as_bool(); }
    const std::vector<Value>& values() const { return values_; }
    bool operator==(const Row&) const = default;

private:
    std::vector<Value> values_;
};

}  // namespace tavirel::db
