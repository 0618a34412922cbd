#include "models/teacher.h"

namespace tavirel {

std::optional<std::string> Teacher::known_mobile_number() const {
    if (!mobile_number) return std::nullopt;
    const auto first = mobile_number->find_first_not_of(" \t");
    if (first == std::string::npos) return std::nullopt;
    const auto last = mobile_number->find_last_not_of(" \t");
    if (mobile_number->compare(first, last - first + 1, "09") == 0) return std::nullopt;
    return mobile_number;
}

Teacher Teacher::from_row(const db::Row& row) {
    Teacher t;
    t.id = row.int_at(0);
    t.gender = row.text_at(1);
    t.first_name = row.text_at(2);
    t.last_name = row.text_at(3);
    t.study_major_id = row.text_at(4);
    t.available_days = row.text_at(5);
    t.available_hours = row.int_at(6);
    t.main_subject_ids = row.text_at(7);
    t.forbidden_grade_ids = row.text_at(8);
    t.mobile_number = row.text_at(9);
    t.limited_to_classrooms = row.text_at(10);
    return t;
}

}  // namespace tavirel
