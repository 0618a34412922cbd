#pragma once

#include <optional>
#include <string>
#include <vector>

#include "models/teacher.h"

// The comma-separated id lists of teachers and subjects, read in the ways the
// greedy rules need them, and the list forms their log lines show.
namespace tavirel::scheduler::id_lists {

// The text cut at every "," with nothing trimmed; an empty text gives one
// empty piece.
std::vector<std::string> pieces(const std::string& text);
// Whether `id`, written in decimal, is exactly one of the untrimmed pieces.
bool has_exact_piece(const std::optional<std::string>& text, int id);

// Lenient reading: pieces trimmed, those made only of decimal digits (of any
// script) read as numbers, in text order with repeats; the rest is skipped.
std::vector<int> lenient(const std::optional<std::string>& text);
// Strict reading: every piece must be a whole number (blanks around it and a
// sign allowed); anything else, an empty piece included, throws
// std::invalid_argument.
std::vector<int> strict(const std::optional<std::string>& text);
// A whole number as a plain integer conversion reads it: blanks around it and
// a sign allowed; absent for anything else.
std::optional<int> to_int(const std::string& text);
// The trimmed pieces made only of digits, kept as text.
std::vector<std::string> trimmed_digit_pieces(const std::optional<std::string>& text);

// "[3, 12, 7]".
std::string ids_text(const std::vector<int>& ids);
// "['first last', ...]", each name quoted as a text in the log's own form.
std::string names_text(const std::vector<Teacher>& teachers);
// First name, a blank, last name.
std::string full_name(const Teacher& teacher);

}  // namespace tavirel::scheduler::id_lists
