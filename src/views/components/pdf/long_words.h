#pragma once

#include <QString>
#include <QStringView>
#include <memory>
#include <vector>

class QFont;

namespace tavirel {

// A break chance as a measured text holds it, and as schools sometimes
// type it.
constexpr char16_t zero_width_space = 0x200B;
// An element whose lines the program plans (a planned name's line, a
// planned table word's box) is marked so: the page's count of a long word
// gives its text no chance, as the plan ends its lines itself. Its opening
// tag, a span of `style`; and whether `tag` opens such an element.
QString planned_box(QStringView style);
bool opens_planned_box(QStringView tag);
// The opening tag of a planned name's line: a box the page never parts.
const QString& planned_line_box();
// A table cell of `content`. Where that is a planned name's one line and
// nothing else, the cell is itself the line's box, and prints the same: a
// list of many names is an element a name fewer for the page to set.
QString planned_cell(const QString& content);

// How many characters the page lets a run go without a break chance.
constexpr int long_word_letters = 30;

// Whether a character is a letter of the Arabic script; whether a letter
// joins the one after it, and the one before it.
bool arabic_letter(QChar c);
bool joins_next(QChar c);
bool joins_previous(QChar c);

// How a face sets two letters of a Persian text side by side, read from its
// shaping: whether it sets a letter and the next as it sets each alone, as
// the page does where an element's edge stands between them, each in the
// form it takes there. It is a table over the Persian and Arabic letters a
// text may hold and the face has, with and without a non-joiner between
// the two, each pair's forms worked out the first time they are asked for
// and kept; a letter outside it sets otherwise beside any. It may be asked
// from several threads at once.
class LetterFace {
public:
    // The shipped face, the one the pages embed.
    static const LetterFace& shipped();
    // The face `font` is set in, its family, weight and style: made on its
    // first use in the program and kept.
    static const LetterFace& of(const QFont& font);

    // Whether the face sets `before`, in its final form or alone, then
    // `after`, in its initial form or alone (with a non-joiner between
    // them where `across`), as it sets each of the two alone.
    bool alike(QChar before, bool final, QChar after, bool initial, bool across) const;

    LetterFace(const LetterFace&) = delete;
    LetterFace& operator=(const LetterFace&) = delete;
    ~LetterFace();

private:
    explicit LetterFace(const QFont& font);
    struct Table;
    std::unique_ptr<Table> table_;
};

// Whether the page draws `text` alike with an element's edge before `at`:
// after a letter that joins nothing after it, or after a non-joiner, where
// `face` sets the letter before and the one after as it sets each alone,
// in the forms they take in `text` (a text between two chances or tags
// has its own ends). Never after an alef before «ل», which may begin the
// ligature of «الله», nor beside a letter outside the face's table; after
// a non-joiner, before what is no Arabic letter or after what is none,
// always.
bool parts_unseen(QStringView text, qsizetype at, const LetterFace& face = LetterFace::shipped());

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
// within an element of planned lines (planned_box) passes as it is. The places are
// read in `face`, the one the page prints the text in.
QString with_breaks_in_long_words(const QString& html, int longest = long_word_letters,
                                  const LetterFace& face = LetterFace::shipped());

// A text that stands between two tags of a page, unescaped, with a
// zero-width space where with_breaks_in_long_words gives it a break chance:
// what PrintedText measures of it.
QString with_chances_in_long_words(const QString& text, int longest = long_word_letters,
                                   const LetterFace& face = LetterFace::shipped());
// The places in such a text before which those chances stand.
std::vector<qsizetype> long_word_breaks(QStringView text, int longest = long_word_letters,
                                        const LetterFace& face = LetterFace::shipped());

}  // namespace tavirel
