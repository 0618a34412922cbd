#pragma once

#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "views/components/pdf/printed_text.h"

namespace tavirel {

// A place a table's word may go on at, and what its reader reads there.
struct WordChance {
    qsizetype at = 0;
    // Whether the rules of reading keep it (with_reading_kept).
    bool kept = true;
    // Whether a family-name ending begins there («پور»); whether a part
    // typed after a non-joiner does.
    bool ending = false, typed = false;
    // Whether it parts, after a non-joiner, what reads as one as an ending
    // with its part does: an «ال…» part from the part before it
    // («نجم‌الدین»), a title from the part after it («حاج‌عبدالوهاب»).
    bool read_as_one = false;
    // Whether it parts the two names a looser reading sees in a part typed
    // together («امین‌السلطان|امامقلی‌پور»), where a line may end to keep
    // an ending with its part.
    bool between_names = false;
};

// A paragraph of a page in a room the program knows, whose lines it plans
// so that a name in it goes on to a further line at a seam only where its
// line is full, and takes a break chance nowhere else: the page draws the
// two letters beside a <wbr> (or an element's edge) apart even where the
// line goes on, joined letters each in the form that ends a word and a
// kerned pair unkerned. A name keeps the letters of its plain text on
// every line, but at the end of one where it parts.
//
// The page's count of a long word (long_words.h) would part a name's piece
// of thirty letters where its count ends, inside a part: a name's planned
// lines are boxes the count does not reach (planned_box), and its plan
// ends a line inside a piece only where no line holds the piece.
class PlannedParagraph {
public:
    // How a name goes on: in running text (a sentence, a head, a card) it
    // fills its line and goes on at a seam where the rest does not fit; a
    // field's value (after its label) that a line holds whole goes on whole
    // to the next line, as its plain text does, and parts only where it is
    // wider than a line.
    enum class Name { running, field };

    // Lines `width` wide, the first `indent` shorter (a text-indent), in the
    // measure's font and word spacing.
    explicit PlannedParagraph(double width, double indent = 0);
    // How far past its room a line may run into its cell's padding, where
    // the page still holds it inside the cell: a piece held so is not cut.
    PlannedParagraph& within_padding(double px) {
        padding_ = px;
        return *this;
    }

    // Markup of our own that sets nothing (a tag).
    PlannedParagraph& markup(const QString& html);
    // Text, escaped as it goes in, at `px`.
    PlannedParagraph& text(const QString& text, double px, bool bold = false);
    // Markup of our own set as `runs`: a year kept on one line, a cell's
    // markup with its runs.
    PlannedParagraph& measured(const QString& html, std::vector<PrintedText::Run> runs);
    // A name, escaped as it goes in.
    PlannedParagraph& name(const QString& name, double px, bool bold = false, Name kind = Name::running);

    // A word whose places to go on are given, ascending: each before which
    // a chance may stand (a table's word with the chances its reading
    // keeps). It is planned as a name is.
    PlannedParagraph& word(const QString& text, std::vector<qsizetype> chances, double px, bool bold = false);
    // A table's word whose places to go on are given with what its reader
    // reads at each: its lines end where the rules of reading keep a
    // chance, as word() plans them, unless that leaves a family-name ending
    // on a line apart from the part before it, a piece read as one with its
    // neighbour apart from it, or a part typed between non-joiners alone on
    // one where the piece of a line beside it up to a seam would fit with
    // it. Then a line ends elsewhere only at a seam typed between two
    // parts, or between two names where that keeps an ending or such a
    // piece with its part, never before an ending: on no more lines, the
    // fewest endings left apart, then the fewest lines, then the fewest
    // other pieces left, at the fewest chances the rules drop; of those,
    // the fullest lines first.
    PlannedParagraph& word(const QString& text, const std::vector<WordChance>& chances, double px,
                           bool bold = false);

    // The paragraph's markup, each name with its chances where its planned
    // lines part it.
    QString html(PrintedText& text) const;
    // The runs the paragraph is measured as, planned.
    std::vector<PrintedText::Run> runs(PrintedText& text) const;
    // Per name or word, in order, the places before which its planned
    // chances stand, and of them the ones where a line must end (a <br>).
    const std::vector<std::vector<qsizetype>>& chances(PrintedText& text) const;
    const std::vector<std::vector<qsizetype>>& forced(PrintedText& text) const;

private:
    struct Item {
        enum class Kind { markup, text, measured, name } kind;
        QString text;  // the markup, the text or the name
        double px = 0;
        bool bold = false;
        Name name = Name::running;
        std::vector<PrintedText::Run> runs;
        // A word's places to go on, where given, and what its reader reads
        // at each, where told.
        std::optional<std::vector<qsizetype>> given;
        std::vector<WordChance> read;
    };
    // Per name item, the places before which a chance stands, and of them
    // the ones where its line must end: where the line would hold the rest
    // only with the letters beside the chance set apart, the page holds it
    // so, and else cuts a word where it picks.
    struct Plan {
        std::vector<std::vector<qsizetype>> chances, forced;
        // Where each name's planned lines end, at its chances and blanks.
        std::vector<std::vector<qsizetype>> ends;
        // The face the measure sets the paragraph in, where its letters
        // part unseen.
        const LetterFace* face = nullptr;
        // The runs a paragraph set as it stands was laid out from: what it
        // is measured by, while the plan sets it no chance.
        std::optional<std::vector<PrintedText::Run>> laid;
    };
    Plan plan(PrintedText& text) const;
    // A word alone with what its reader reads: `planned` where it leaves no
    // piece alone that other line ends keep with its neighbour, else those.
    // Running names (reread_running): `planned`, but where one parts two
    // pieces read as one (reads_as_one) that other line ends keep together
    // on no more lines.
    Plan reread(PrintedText& text, Plan planned) const;
    Plan reread_running(PrintedText& text, Plan planned) const;
    // How many lines `plan` sets, and how far its widest runs past its room.
    std::pair<std::size_t, double> lines_past_room(PrintedText& text, const Plan& plan) const;
    // A running name alone in its paragraph (a cell's, a card's line):
    // `planned` (of `base`, these items with the chances reread_running
    // gives them), but where a word of it goes on in
    // the line what stands before it in the name ends (a family name in
    // its given name's line) and that takes no fewer lines than the word
    // begun on a line of its own, or the line ends where the word's own
    // reading ends none and its own first line does not end either: then
    // the fullest such line that takes fewer, else the word begins a line,
    // where either takes no more lines than `planned`.
    Plan held_on(PrintedText& text, Plan planned, const PlannedParagraph& base) const;
    // `base` planned with a line's end at each of `breaks` too, each a
    // place in a name: a <br> inside a word, and after a blank where
    // `blanks_forced`.
    struct Place;
    Plan with_breaks(PrintedText& text, const PlannedParagraph& base, std::vector<Place> breaks,
                     bool blanks_forced) const;
    // The runs of the items from `item`, `offset` into its text (a line's
    // start), each name with the chances of `plan` there; and, where asked,
    // the place in the items of each character of their texts.
    std::vector<PrintedText::Run> runs_from(std::size_t item, qsizetype offset, const Plan& plan,
                                            std::vector<Place>* places = nullptr) const;
    // Name `name`'s text from `from` with a zero-width space at each of its
    // chances (a line's end where forced), as one run: the page's count of
    // a long word gives a planned name no chance.
    std::vector<PrintedText::Run> name_runs(const Item& item, qsizetype from, const Plan& plan,
                                            std::size_t name) const;

    // Name `name`'s markup: where it goes on, each planned line a box.
    QString name_html(const Item& item, const Plan& plan, std::size_t name) const;

    // How many names stand before item `item`: the index of its plan.
    std::size_t names_before(std::size_t item) const;
    // The plan, worked out once for both the markup and the runs.
    const Plan& planned(PrintedText& text) const;

    double width_, indent_, padding_ = 0;
    std::vector<Item> items_;
    mutable std::optional<Plan> plan_;
};

// The room a line `width` wide has for its text: a paragraph's first line
// that room less what stands before it on its line (`indent`: a
// text-indent, or the line a cell's word goes on in, indent_after), any
// other line the whole of it.
constexpr double line_room(double width, double indent, bool first = true) {
    return first ? width - indent : width;
}
// What stands before a cell's word on the line it goes on in, as that
// line's room gives it up (line_room): `before`, what the line sets before
// it, and where `blank` parts the two, the blank as the line sets it.
double indent_after(PrintedText& text, double before, bool blank, double px, bool bold = false);

// Where the measure ends the lines of `runs` `width` wide (the first
// `indent` shorter), as places among their letters: the chances, line ends
// and count joints they hold are no letters.
std::vector<qsizetype> line_ends_among_letters(PrintedText& measure,
                                               const std::vector<PrintedText::Run>& runs, double width,
                                               double indent = 0);

// A table's word, its letters and its chances with what its reader reads
// at each (PlannedParagraph::word), as its cell's lines `inside` wide take
// it, planned as a name is, its first line `indent` shorter (what stands
// before it on its line): a line's end (U+2028, a <br>) at each place its
// planned lines end, each line a box of its own. It goes on in the first
// line's room only where that takes fewer lines than set from a line of
// its own and the line ends at a seam where its own reading ends one
// (reading_ends_a_line), or where its own first line ends too, the
// fullest such line; else whole to lines of its own. `shares_line` tells
// which. A line may run `padding` past the room into its cell's padding,
// where no piece is cut.
QString with_chances_taken(const QString& letters, const std::vector<WordChance>& chances, double inside,
                           PrintedText& text, double px, bool bold = false, double indent = 0,
                           bool* shares_line = nullptr, double padding = 0);

}  // namespace tavirel
