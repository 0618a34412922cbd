#include "models/support/reply_values.h"

#include <QtGlobal>
#include <cstdint>
#include <stdexcept>

#include "models/support/user_error.h"

namespace tavirel::reply {

namespace {

bool is_space(std::uint32_t cp) {
    return (cp >= 0x09 && cp <= 0x0D) || (cp >= 0x1C && cp <= 0x20) || cp == 0x85 || cp == 0xA0 ||
           cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F ||
           cp == 0x205F || cp == 0x3000;
}

// Length of the UTF-8 sequence starting with `lead` (1 for a stray byte).
std::size_t seq_len(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

std::uint32_t decode(const std::string& s, std::size_t at, std::size_t n) {
    auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[at + i]); };
    switch (n) {
        case 2:
            return ((b(0) & 0x1Fu) << 6) | (b(1) & 0x3Fu);
        case 3:
            return ((b(0) & 0x0Fu) << 12) | ((b(1) & 0x3Fu) << 6) | (b(2) & 0x3Fu);
        case 4:
            return ((b(0) & 0x07u) << 18) | ((b(1) & 0x3Fu) << 12) | ((b(2) & 0x3Fu) << 6) | (b(3) & 0x3Fu);
        default:
            return b(0);
    }
}

}  // namespace

std::string strip(const std::string& s) {
    std::size_t begin = 0;
    while (begin < s.size()) {
        auto n = seq_len(static_cast<unsigned char>(s[begin]));
        if (begin + n > s.size() || !is_space(decode(s, begin, n))) break;
        begin += n;
    }
    std::size_t end = s.size();
    while (end > begin) {
        // Step back to the lead byte of the last sequence.
        std::size_t start = end - 1;
        while (start > begin && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80 && end - start < 4)
            --start;
        auto n = end - start;
        if (seq_len(static_cast<unsigned char>(s[start])) != n || !is_space(decode(s, start, n))) break;
        end = start;
    }
    return s.substr(begin, end - begin);
}

bool is_empty(const json::Json& v) {
    switch (v.type()) {
        case json::Json::value_t::null:
            return true;
        case json::Json::value_t::boolean:
            return !v.get<bool>();
        case json::Json::value_t::number_integer:
            return v.get<std::int64_t>() == 0;
        case json::Json::value_t::number_unsigned:
            return v.get<std::uint64_t>() == 0;
        case json::Json::value_t::number_float:
            return v.get<double>() == 0.0;
        case json::Json::value_t::string:
            return v.get_ref<const std::string&>().empty();
        case json::Json::value_t::array:
        case json::Json::value_t::object:
            return v.empty();
        default:
            return false;
    }
}

const json::Json* member(const json::Json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

void malformed(const std::string& detail) {
    qWarning("reply not readable: %s", detail.c_str());
    throw UserError<std::invalid_argument>(malformed_reply);
}

void require_object(const json::Json& value, const char* record) {
    if (!value.is_object()) malformed(std::string(record) + ": the reply item is not an object");
}

std::string stripped_text(const json::Json& object, const char* key, const char* fallback) {
    const auto* v = member(object, key);
    if (!v) return fallback;
    if (!v->is_string()) malformed(std::string("\"") + key + "\" is not a text");
    return strip(v->get<std::string>());
}

json::Json as_received(const json::Json& object, const char* key) {
    const auto* v = member(object, key);
    return v ? *v : json::Json();
}

}  // namespace tavirel::reply
