#pragma once

#include <optional>
#include <string>

#include "models/support/sql_row.h"

namespace tavirel {

// What a page that needs the school is told when the current school file
// has none yet.
inline constexpr const char* no_school_defined =
    "هنوز مدرسه\u200cای در این فایل مدرسه تعریف نشده است؛ مشخصات مدرسه را در «سازمان مدرسه» ثبت کنید.";

// The one school of the current database file (table School).
struct School {
    std::optional<int> id;
    std::optional<int> stage_id;
    std::optional<std::string> name;
    std::optional<std::string> code;
    std::optional<std::string> admin_mobile;
    std::optional<int> total_slots_per_day;
    std::optional<std::string> admin_name;
    std::optional<std::string> academic_year;
    std::optional<std::string> type;
    bool is_including_thursday = false;

    // The academic year with its two years swapped ("1404-1405" gives
    // "1405-1404"); a value without exactly one hyphen comes back unchanged.
    std::optional<std::string> get_reversed_academic_year() const;

    // Built from a row of "SELECT * FROM School".
    static School from_row(const db::Row& row);

    bool operator==(const School&) const = default;
};

}  // namespace tavirel
