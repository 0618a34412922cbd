#pragma once

#include <QString>
#include <QStringView>
#include <vector>

namespace tavirel {

// A break chance as a measured text holds it, and as schools sometimes
// type it.
constexpr char16_t zero_width_space = 0x200B;
// The attribute of an element whose lines the program plans (a planned
// name's line, a planned table word's box): the page's count of a long
// word gives its text no chance, as the plan ends its lines itself.
inline constexpr char planned_lines[] = "data-planned";

// How many characters the page lets a run go without a break chance.
constexpr int long_word_letters = 30;

// Whether the page draws `text` alike with an element's edge before `at`:
// after a non-joiner, or after a letter that joins nothing after it, where
// the font kerns the letters beside it with nothing.
bool parts_unseen(QStringView text, qsizetype at);

// The page with a break chance (<wbr>) in every run of more than `longest`
// characters without white space or a chance (a zero-width space) in its
// text, a tag ending a run too: at the last place within its first
// `longest` characters where the letters part unseen (parts_unseen), else
// after the `longest`th, the count starting afresh there. A chance the line
// does not take draws the letters beside it apart where they join. Tags,
// comments, styles and scripts pass as they are, and an entity counts as
// the one character it writes. A word longer than any line could hold then
// breaks there instead of widening its table past the page, while every
// shorter word keeps its cell's columns as wide as the word needs. Text
// within an element of `planned_lines` passes as it is.
QString with_breaks_in_long_words(const QString& html, int longest = long_word_letters);

// A text that stands between two tags of a page, unescaped, with a
// zero-width space where with_breaks_in_long_words gives it a break chance:
// what PrintedText measures of it.
QString with_chances_in_long_words(const QString& text, int longest = long_word_letters);
// The places in such a text before which those chances stand.
std::vector<qsizetype> long_word_breaks(QStringView text, int longest = long_word_letters);

}  // namespace tavirel
