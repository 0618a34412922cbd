#pragma once

#include <QString>
#include <QStringView>
#include <vector>

namespace tavirel {

// A break chance as a measured text holds it, and as schools sometimes
// type it.
constexpr char16_t zero_width_space = 0x200B;
// Where a cell's word ends the page's count of a long word with an empty
// element, parting nothing (count_joints, word_breaks.h), as the word's
// text marks it until it is written: a noncharacter, which no text holds.
constexpr char16_t count_joint = 0xFDD0;

// How many characters the page lets a run go without a break chance.
constexpr int long_word_letters = 30;

// The page with a break chance (<wbr>) after every `longest` characters of a
// run without white space or a chance (a zero-width space) in its text, a
// tag ending a run too; tags, comments, styles and scripts pass as they are,
// and an entity counts as one character. A word longer than any line could
// hold then breaks there instead of widening its table past the page, while
// every shorter word keeps its cell's columns as wide as the word needs.
QString with_breaks_in_long_words(const QString& html, int longest = long_word_letters);

// A text that stands between two tags of a page, unescaped, with a
// zero-width space where with_breaks_in_long_words gives it a break chance:
// what PrintedText measures of it.
QString with_chances_in_long_words(const QString& text, int longest = long_word_letters);
// The places in such a text before which those chances stand.
std::vector<qsizetype> long_word_breaks(QStringView text, int longest = long_word_letters);

}  // namespace tavirel
