#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "views/components/pdf/printed_text.h"

namespace tavirel {

struct School;
struct WordChance;

// Whether the text holds a blank, at which a line may go on.
bool has_blank(QStringView text);

// Calls `put(from, to)` for each stretch [from, to) of `text`, in order:
// each run of blanks and each run of other characters between them.
template <class Put>
void for_each_stretch(QStringView text, Put put) {
    for (qsizetype i = 0; i < text.size();) {
        qsizetype end = i;
        while (end < text.size() && text[end].isSpace() == text[i].isSpace()) ++end;
        put(i, end);
        i = end;
    }
}

// Text kept whole on one line, escaped: a school year («1405-1406»), which
// a right-to-left line parted at its hyphen reads in reverse, with its
// label where a row would part the two. Not an isolate: the line sets its
// letters as it sets them unkept.
QString on_one_line(const QString& text);
// The same of markup built by our own code, its values escaped already (a
// label with its value in bold).
QString markup_on_one_line(const QString& markup);

// «سال تحصیلی: » and the school's year (its two years swapped, as every
// paper sets it) on one line, as a paper's information row sets them.
QString labelled_school_year(const School& school);

// What a table cell of a printed page holds, told once: the markup it is
// printed with and the runs PrintedText measures of it, so that a page is
// planned with its cells as the page engine sets them. The texts are the
// record's, unescaped.
class PrintedCell {
public:
    PrintedCell() = default;
    // A cell of plain text.
    explicit PrintedCell(const QString& text);

    // Text that goes on at its blanks and, as every page gets them
    // (long_words.h), after each 30 characters without a blank. A stretch
    // between blanks that has seams is a word() with a chance at each,
    // whatever its width: a Latin address or code after «/», «.», «@», «-»,
    // «_», «?», «&» and «=», a run of digits between the numbers it holds.
    // So is one where the page would give a long word's chance between two
    // digits: its digits keep whole instead.
    PrintedCell& text(const QString& text);
    // The same in a colour of the page's ("#dc3545").
    PrintedCell& text(const QString& text, const QString& colour);
    // A break chance (<wbr>).
    PrintedCell& chance();
    // A number set as one left-to-right run that does not wrap (a <bdi>,
    // which no style sheet's rules for spans reach): it goes on only where
    // the page gives a long word a chance.
    PrintedCell& number(const QString& text);
    // Numbers of one run, in the typed order, `between[i]` before
    // `numbers[i + 1]` (a blank, or a hyphen or slash they were typed
    // with): one left-to-right run that goes on only between its numbers,
    // each number set as number() sets it, so that its lines keep the typed
    // order wherever the run breaks.
    PrintedCell& numbers(const QStringList& numbers, const QStringList& between);
    // A mark typed after the piece before it with blanks between («/»
    // after a number, before the next one), or against it where not
    // `spaced` («،» between two numbers typed together): it stays on that
    // piece's line, after a no-break blank where spaced, so that it never
    // stands on a line alone.
    PrintedCell& mark(const QString& text, bool spaced = true);
    // An amount of money, plain text that takes no break chance however
    // narrow its cell: one number, whole.
    PrintedCell& amount(const QString& text);
    // A word with break chances (zero-width spaces) set as an inline block:
    // it goes on to a further line whole where a line holds it, and breaks
    // at its chances (and where the page breaks its text, a Latin word
    // after its hyphen) only where none does. Whatever its chances, the
    // cell reads in the order its text reads plain: a stretch the
    // bidirectional algorithm sets left to right stays one run, its parts in
    // the typed order on every line (layout()).
    PrintedCell& word(const QString& with_chances);
    // A word with break chances (zero-width spaces) set in the running text,
    // as plain text is: a line fills with it as it fills with plain text,
    // and goes on at a chance only where the rest does not fit.
    PrintedCell& running(const QString& with_chances);

    QString html() const;
    std::vector<PrintedText::Run> runs(double px, bool bold = false) const;

    // Whether a narrowed cell parts a word of Latin letters between its
    // letters where it is too wide, or keeps it whole as a Persian word.
    enum class Words { cut, kept_whole };

    // The cell with more break chances where a stretch that no chance
    // parts is wider than `cap` at `px`: a name at its seams, or where its
    // letters part anyway (word_breaks.h), a Latin piece between its marks'
    // chances between its letters (never before its digits), a run of
    // digits between its digits, never leaving one alone, a number at its
    // blanks. A stretch that the cap holds keeps no new chance, nor does
    // one that has no such place, nor an amount. With `Words::kept_whole`,
    // a word of letters alone and an address's pieces between its marks
    // keep whole whatever their script, as a Persian word does: only a code
    // is parted between its letters.
    PrintedCell narrowed(double cap, PrintedText& text, double px, bool bold = false,
                         Words words = Words::cut) const;

    // A planned name's cell without each chance a rule of reading drops
    // (with_reading_kept) wherever the piece it then makes is kept whole
    // `inside` wide at `px`: alone on a line an ending reads as a broken
    // name («…فرزانه» / «پور»). A piece the page would break as a long word
    // keeps its chance.
    PrintedCell with_reading_kept(double inside, PrintedText& text, double px, bool bold = false) const;
    // A planned name's cell read and planned at once, once its column is
    // known: each word's chances as with_reading_kept reads them `inside`
    // wide at `px` (chances_read), taken only where its lines end as the
    // line planner plans them (PlannedParagraph::word), which may end a
    // line at a chance the rules drop where that keeps an ending or a part
    // off a line of its own. Its boxes are planned lines (planned_box):
    // the page's count of a long word gives them no chance, which would
    // draw the letters beside it apart where the line goes on.
    // A line may run `padding` past `inside` into the cell's padding, where
    // the page holds it inside the cell: no piece is cut for that.
    PrintedCell with_lines_read(double inside, PrintedText& text, double px, bool bold = false,
                                double padding = 0) const;
    // A cell whose lines the page sets (a note), once its column is known:
    // each word with a chance between two letters that join (a long run
    // narrowed at a name's seams) planned `inside` wide at `px` as a
    // planned name's word is, its lines ending where the plan ends them: a
    // chance its line does not take would draw the two apart. Its other
    // words keep their chances, which part letters unseen.
    PrintedCell with_joins_planned(double inside, PrintedText& text, double px, bool bold = false,
                                   double padding = 0) const;
    // What tells two cells apart, cheaper than html(): a class's names
    // repeat.
    QString key() const;

private:
    enum class Kind { text, chance, number, numbers, mark, word, amount, running };
    struct Piece {
        Kind kind;
        QString text, colour;
        QStringList numbers, between;
        // A word whose first line goes on in the line before it, after the
        // no-break blank that ends the piece before it (with_lines_read).
        bool held_on = false;
        // A word planned from a line of its own, which its markup begins
        // with a line's end.
        bool own_line = false;
        // Whether a line's end stands before line `k` of a word's boxes,
        // in its markup and its measure alike.
        bool line_end_before(qsizetype k) const { return k > 0 || own_line; }
        // A word whose lines the plan ends (with_lines_read): the page's
        // count of a long word gives it no chance (planned_box).
        bool planned = false;
    };
    // How the cell prints, told once for its markup and its measure: which
    // words are set as boxes, the marks each takes from the text after it,
    // and where left-to-right isolates open and close.
    struct Layout;
    Layout layout() const;
    std::shared_ptr<const Layout> laid_out() const;
    // Whether word `i`, held on (Piece::held_on), follows a word's box with
    // only its no-break blank between them: its first line and the box go
    // on together.
    bool held_after_a_box(std::size_t i, const Layout& layout) const;
    QString markup() const;
    std::vector<PrintedText::Run> measured_runs(double px, bool bold) const;
    PrintedCell& changed();
    // The lines the pieces before a word take as the cell's words are
    // planned in order, kept from a run that one of them begins with.
    struct LinesBefore {
        std::vector<PrintedText::Run> runs;
        std::size_t from = 0;
    };
    // How wide the last line is that the pieces before `i` take `inside`
    // wide at `px`: laid out from the run `kept` says a line begins with,
    // where the runs before it are those it was laid out with, which set
    // the lines before as they did. `kept` then holds these runs.
    double last_line_before(std::size_t i, double inside, PrintedText& text, double px, bool bold,
                            LinesBefore& kept) const;
    // Word `i` planned `inside` wide at `px`, its letters and chances given:
    // it goes on in the line what stands before it ends (`before`, the
    // words before it planned first).
    void plan_word(std::size_t i, const QString& letters, const std::vector<WordChance>& chances,
                   double inside, PrintedText& text, double px, bool bold, double padding,
                   LinesBefore& before);
    // The cell with each word's text `change`d.
    PrintedCell with_words(const std::function<QString(const QString&)>& change) const;
    // Plain text, and a word with chances, as pieces: a word is parted
    // where its plain text parts of itself, each part a box only where it
    // has chances the plain text lacks.
    void add_text(const QString& text, const QString& colour);
    void add_word(const QString& with_chances, const QString& colour);

    std::vector<Piece> pieces_;
    // What its pieces give, worked out when first asked for and shared by
    // its copies: a page asks a cell for its markup and its runs again and
    // again, and copies it for each row of the same text. Papers are built
    // on more than one thread, a cell kept for all of them too.
    struct Measured {
        double px;
        bool bold;
        std::vector<PrintedText::Run> runs;
    };
    struct Worked {
        std::atomic<std::shared_ptr<const Layout>> layout;
        std::atomic<std::shared_ptr<const Measured>> runs;
        std::atomic<std::shared_ptr<const QString>> html;
    };
    std::shared_ptr<Worked> worked_ = std::make_shared<Worked>();
};

}  // namespace tavirel
