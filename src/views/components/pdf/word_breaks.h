#pragma once

#include <QString>
#include <QStringView>
#include <functional>
#include <vector>

#include "views/components/pdf/long_words.h"
#include "views/components/pdf/planned_paragraph.h"
#include "views/components/pdf/printed_cell.h"

namespace tavirel {

// Where a printed name may go on to a further line with no piece of it
// reading as another word: at its blanks, and after a non-joiner, between
// the parts it parts (as «نعمت‌» / «الله»). A part (what stands between
// blanks and non-joiners) stays whole: the page engine itself breaks only at
// blanks and would, squeezed, break anywhere. Only a part that `too_long`
// says no line of its column holds, such as a compound typed without its
// non-joiners, breaks inside: first where the parts its reader sees in it
// meet, as the import's name splitter reads them («محمدعلی|زاده|فراهانی»),
// between two joined letters too, which the page shapes anew at a line's
// end; then, in a piece of it still too long, where its letters part
// anyway, leaving at least three letters on each side and before an «ا»
// rather than after it («…عبد» / «الوهاب…»). No chance leaves one letter
// of a longer word alone on a line, nor a family-name ending («زاده»,
// «پور», as the name splitter knows them) where a line holds it with the
// piece before it. A part longer than the page lets a word run without a
// chance (long_words.h) breaks inside the same way: else the page would
// break it where its count ends, between any two letters. Words of other
// scripts get none.
using PartTest = std::function<bool(QStringView part)>;

// The text with a zero-width space at each chance, every word keeping its
// own, as a planned table narrows a cell whose pieces are `too_long` for
// it (PrintedCell::narrowed): a part too long goes on at every seam a
// looser reading of the name splitter sees («پهلوان|زاده»), so that a run
// its own reading does not read is not cut inside an ending.
QString with_break_chances(const QString& text, const PartTest& too_long = {});

// A planned name's word with its chances (zero-width spaces), less each
// that a rule of reading drops where a line `holds` the longer piece it
// then makes, from the last chance kept: the one before a family-name
// ending, which stays with the part before it; one at a seam only a looser
// reading sees, or one a narrowed cell took, where the name's own reading
// (name_cell) keeps the two pieces one. Where a line holds an ending with
// the piece before it no more, an earlier seam goes instead where the line
// holds both pieces, so that the ending does not go on alone:
// «میرزاآقا» / «زاده‌ای»,
// not «میرزاآقازاده‌» / «ای».
// What name_cell gives stays, and no piece grows past what a line holds:
// once a planned table knows its columns (PrintedCell::with_reading_kept),
// a rule of reading uses only the room its column already has.
QString with_reading_kept(const QString& word, const PartTest& holds);

// The same word's chances, each with what its reader reads there, as the
// line planner takes them (PlannedParagraph::word): whether
// with_reading_kept keeps it, whether an ending or a part typed after a
// non-joiner begins there, whether it parts two pieces read as one
// (reads_as_one), and whether it is the one seam a looser reading sees in
// a part but before an ending (two names typed together). `letters` gets
// the word without its chances.
std::vector<WordChance> chances_read(const QString& word, const PartTest& holds, QString& letters);

// A name as a cell of a table the page lays out after its cells are fitted
// to the sheet, or of a column the page narrows whatever its words
// (break-word): every word with its chances whatever its column's width,
// a part of three names or more typed together at their seams too.
// Its column is then at least its widest piece, and the page takes them
// only where a line is full. Given them only where no line of its column
// held the word, a name made its column as wide as itself, which then
// held it.
PrintedCell name_cell(const QString& text);

// A name as a cell of a table TableStart plans: name_cell's chances, one
// before each ending, one at each seam a looser reading sees and one where
// a part of the article that begins a run ends («امین‌السلطان|امامقلی»),
// so that the table shares its widths as if a reader took every one; it
// then keeps what the name's own reading keeps whole where the column it
// gives them holds it (PrintedCell::with_reading_kept).
PrintedCell planned_name_cell(const QString& text);

// A name in a table whose columns the page shares itself (no TableStart
// plans them): only a word the page would break as a long word gets
// chances, as no line of its column holds it, and only the ones its count
// needs, each at the last seam before the count ends, so that its pieces
// are as long as the plain text's; or at an earlier seam where the letters
// part unseen (parts_unseen), where the piece after it still holds and is
// no ending: a chance the line does not take draws the letters beside it
// apart. They stand in the running text as a blank does. The page makes a
// column at least as wide as its widest unbroken piece; a chance more
// would lower that, and the page would narrow the column for it. A table
// that plans its names' lines lays its columns out by these.
PrintedCell unplanned_name_cell(const QString& text);

// Where a name set in running text whose lines the program plans
// (planned_paragraph.h) may go on to a further line: at each seam, a part
// of three names or more typed together at their seams too (name_cell's
// reading), and a part that begins with the article at its end
// («السلطان|امامقلی»), inside a part only where `wider_than_a_line`
// says no line holds it, and before an ending only where no line holds it
// with its part; so at each of `kept_together` that parts two pieces read
// as one (reads_as_one). The places, ascending, before which a chance may
// stand.
std::vector<qsizetype> running_name_chances(const QString& text, const PartTest& wider_than_a_line,
                                            const std::vector<qsizetype>& kept_together = {});

// Where the reader of a word sees two parts of it meet: after a
// non-joiner, and where the name splitter, or its looser reading, reads
// parts meet in a run typed together, before an ending too. The places,
// ascending.
std::vector<qsizetype> word_seams(const QString& word);

// Whether a chance at `at`, after a non-joiner, parts two pieces of a name
// its reader reads as one, as an ending with its part: a part that begins
// with the article and a word from the part before it («نجم‌» / «الدین»,
// «زین‌» / «العابدین»; NameSplitterHeuristic::reads_with_article), or a
// title from the part after it («حاج‌» / «عبدالوهاب»). A line parts them
// only where no other seam holds the name on as few lines.
bool reads_as_one(const QString& text, qsizetype at);

// Whether a line of a table's word, its chances read as chances_read
// gives them, may end at `at` as the word's own reading ends one: at a
// chance its rules of reading keep, before no ending and parting nothing
// read as one, after no title («میر» / «محمدحسین») and before no part of
// the article («امین‌» / «السلطان»).
bool reading_ends_a_line(const QString& word, const std::vector<WordChance>& chances, qsizetype at);
// The same for a word of a running name, its places to go on as
// running_name_chances gives them: at one of its seams (word_seams).
bool reading_ends_a_line(const QString& word, const std::vector<qsizetype>& chances, qsizetype at);

// Whether the page draws two letters of a Persian word beside `at`
// otherwise where an element's edge or a chance the line does not take
// stands there: the letters join, or `face` kerns them. A line planned
// to end there is ended by a line's end, which the page cannot pass.
bool draws_apart(const QString& text, qsizetype at, const LetterFace& face = LetterFace::shipped());

}  // namespace tavirel
