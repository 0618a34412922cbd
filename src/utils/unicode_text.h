#pragma once

#include <QString>
#include <string>
#include <string_view>

// Code-point helpers for the Persian text utilities: lengths, cuts and
// character classes are counted in Unicode code points, never in bytes.
namespace tavirel::text {

std::u32string to_u32(std::string_view utf8);
std::string to_utf8(std::u32string_view text);
std::string to_utf8(char32_t c);

// Length in code points.
std::size_t length(std::string_view utf8);

// The first `n` code points of the text, as QString::toUcs4() counts them:
// a cut never parts a surrogate pair. A text of at most `n` comes back as
// it is.
QString first_code_points(const QString& text, qsizetype n);

// White space: tab, line feed, vertical tab, form feed, carriage return,
// U+001C-U+001F, space, U+0085, U+00A0, U+1680, U+2000-U+200A, U+2028,
// U+2029, U+202F, U+205F, U+3000. Not the zero-width space, the zero-width
// non-joiner or the byte-order mark.
bool is_space(char32_t c);
// A decimal digit of any script (Unicode category Nd).
bool is_decimal(char32_t c);
// Its value 0-9, or -1.
int decimal_value(char32_t c);
// A letter of any script, a number of any kind, or "_".
bool is_word(char32_t c);

std::u32string strip(std::u32string_view text);
std::string strip(std::string_view utf8);

// The text with every decimal digit of any script replaced by the Latin
// digit of the same value.
std::string to_latin_digits(std::string_view utf8);

// True when the text is non-empty and made of decimal digits only.
bool is_all_decimal(std::u32string_view text);
// The value of such a text; no check for overflow beyond 18 digits.
long long decimal_number(std::u32string_view text);

inline constexpr char32_t ZWNJ = U'\u200C';

}  // namespace tavirel::text
