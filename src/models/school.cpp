/*
 * Builds the School record from a row by column position and swaps the halves of its academic year
 * on request, leaving the stored value untouched.
 */
#include "models/school.h"

namespace tavirel {

std::optional<std::string> School::get_reversed_academic_year() const {
    // Covers absent and empty alike, so the text can be dereferenced below.
    if (!academic_year || academic_year->empty()) return academic_year;
    auto pos = academic_year->find('-');
    // Not two years: kept as typed.
    if (pos == std::string::npos || academic_year->find('-', pos + 1) != std::string::npos)
        return academic_year;
    // The halves are not checked as years: "1404-" gives "-1404".
    return academic_year->substr(pos + 1) + "-" + academic_year->substr(0, pos);
}

School School::from_row(const db::Row& row) {
    School s;
    s.id = row.int_at(0);
    s.stage_id = row.int_at(1);
    s.name = row.text_at(2);
    s.code = row.text_at(3);
    s.admin_mobile = row.text_at(4);
    s.total_slots_per_day = row.int_at(5);
    s.admin_name = row.text_at(6);
    s.academic_year = row.text_at(7);
    s.type = row.text_at(8);
    // A flag without a value counts as false.
    s.is_including_thursday = row.bool_at(9).value_or(false);
    return s;
}

}  // namespace tavirel
