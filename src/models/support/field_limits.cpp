/*
 * Finds the first text of a student or teacher record that is too long and words the reason in
 * Persian. Each first_too_long lists label, field and limit in a local table, first_of walks it in
 * order, and too_long judges one value.
 */
#include "models/support/field_limits.h"

#include "models/student.h"
#include "models/teacher.h"

namespace tavirel::field_limits {

namespace {

// Code points of UTF-8 text: every byte but the continuation bytes.
std::size_t characters(const std::string& utf8) {
    // The letter «م» is two bytes, 0xD9 0x85; the second has the top bits 10 and is not counted,
    // giving 1.
    std::size_t n = 0;
    for (const unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Points into the record being checked, so a Field must not outlive it.
struct Field {
    const char* label;
    const std::optional<std::string>* value;
    std::size_t limit;
};

template <std::size_t N>
std::optional<std::string> first_of(const Field (&fields)[N]) {
    for (const Field& f : fields)
        if (auto why = too_long(f.label, *f.value, f.limit)) return why;
    return std::nullopt;
}

}  // namespace

std::optional<std::string> too_long(const char* label, const std::optional<std::string>& value,
                                    std::size_t limit) {
    // Code points never outnumber bytes, so a text whose byte size fits needs no count. 150
    // two-byte letters take 300 bytes, more than a limit of 200, and are accepted by the last
    // test.
    if (!value || value->size() <= limit || characters(*value) <= limit) return std::nullopt;
    return std::string("«") + label + "» بیش از " + std::to_string(limit) + " نویسه است";
}

std::optional<std::string> first_too_long(const Student& s) {
    const Field fields[] = {
        {"نام", &s.name, name},
        {"نام خانوادگی", &s.last_name, name},
        {"کد ملی", &s.code, code},
        {"نام پدر", &s.fathers_name, name},
        {"موبایل پدر", &s.fathers_mobile_number, number},
        {"موبایل مادر", &s.mothers_mobile_number, number},
        {"موبایل دانش\u200cآموز", &s.student_mobile_number, number},
        {"تاریخ تولد", &s.birthday, number},
        {"نام کلاس", &s.classroom_name, name},
        {"تلفن منزل", &s.home_phone, number},
        {"وضعیت سلامت", &s.health_status, text},
        {"آدرس", &s.address, text},
        {"یادداشت مهم", &s.important_notes, text},
    };
    return first_of(fields);
}

std::optional<std::string> first_too_long(const Teacher& t) {
    const Field fields[] = {
        {"عنوان", &t.gender, name},
        {"نام", &t.first_name, name},
        {"نام خانوادگی", &t.last_name, name},
        {"موبایل", &t.mobile_number, number},
    };
    return first_of(fields);
}

}  // namespace tavirel::field_limits
