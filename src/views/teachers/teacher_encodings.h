#pragma once

#include <optional>
#include <string>
#include <vector>

// How the teacher forms store and read the id lists of a teacher
// (available_days, main_subject_ids, forbidden_grade_ids,
// limited_to_classrooms) and the id-list text of a subject group.
//
// Written form: ASCII decimal ids joined by "," with no spaces, no empty item
// and no leading or trailing comma; the empty list is the empty text (or
// null where the column allows it). Every reader of the program, whether it
// trims the pieces, compares them untrimmed or converts them strictly, reads
// that form back unchanged.
namespace tavirel::teacher_encoding {

// The titles the forms store as a teacher's gender (an import stores none).
inline constexpr const char* title_mr = "آقای";
inline constexpr const char* title_mrs = "خانم";

// The first item of the forms' choice lists, which stands for no choice.
inline constexpr const char* choose_placeholder = "-- انتخاب کنید --";

// The pieces of the text cut at every ",", untrimmed; none for an absent or
// empty text.
std::vector<std::string> raw_pieces(const std::optional<std::string>& text);

// Lenient reading: every piece trimmed, kept only when it then consists of
// digits, read as a whole number. "3,,x, 5" gives 3 and 5.
std::vector<int> read_ids_lenient(const std::optional<std::string>& text);

// Trimming reading of the lists: pieces trimmed, empty pieces skipped, the
// order and repeats kept. A piece that is not a whole number is passed over
// (no writer stores one).
std::vector<int> read_ids_trimming(const std::optional<std::string>& text);

// Exact comparison: whether one untrimmed piece equals the id's decimal text.
bool contains_exact(const std::optional<std::string>& text, int id);

// The written form of a list, in the given order.
std::string join_ids(const std::vector<int>& ids);
std::string join_texts(const std::vector<std::string>& pieces);

// The id-list text of a subject group: its ids as decimal text sorted as
// text (so 12 comes before 3), joined by ",".
std::string subject_group_ids_text(const std::vector<int>& ids);

// The same for stored pieces: sorted as text and joined by ",", untouched
// otherwise, so that rows whose items differ only in order compare equal.
std::string sorted_pieces_text(const std::optional<std::string>& text);

// Number of weekdays a school works: Saturday to Wednesday, and Thursday.
constexpr int school_day_count(bool is_including_thursday) { return is_including_thursday ? 6 : 5; }

// The text trimmed of surrounding white space (Unicode spaces included).
std::string trimmed(const std::string& text);

}  // namespace tavirel::teacher_encoding
