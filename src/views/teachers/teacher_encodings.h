#pragma once

#include <string>

// The fixed texts and small rules of the teacher forms. The id lists they
// store and read (available_days, main_subject_ids, forbidden_grade_ids,
// limited_to_classrooms, a subject group's ids) go through IdList.
namespace tavirel::teacher_encoding {

// The titles the forms store as a teacher's gender (an import stores none).
inline constexpr const char* title_mr = "آقای";
inline constexpr const char* title_mrs = "خانم";

// The first item of the forms' choice lists, which stands for no choice.
inline constexpr const char* choose_placeholder = "-- انتخاب کنید --";

// Number of weekdays a school works: Saturday to Wednesday, and Thursday.
constexpr int school_day_count(bool is_including_thursday) { return is_including_thursday ? 6 : 5; }

// The text trimmed of surrounding white space (Unicode spaces included).
std::string trimmed(const std::string& text);

}  // namespace tavirel::teacher_encoding
