#pragma once

#include <QFont>
#include <QHash>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace tavirel {

class LetterFace;

// How the page engine sets a text, worked out before the page is printed,
// so that an exporter can plan its sheets, fit a title or choose a type
// size: a text's width on one line, the lines it takes in a width and their
// height. Sizes and widths are CSS pixels. Blanks collapse as the page
// collapses them; a zero-width space stands for a break chance (<wbr>);
// lines break only where the page breaks them, an address or a code too.
// Results are kept: the same texts come again page after page.
class PrintedText {
public:
    // A stretch of a text in its own size and weight. A `whole` stretch is
    // set as one box: on one line where a line holds it, going on to the
    // next one whole, else on lines of its own. There a stretch that does
    // not wrap breaks only at its break chances, its blanks never; one that
    // `wraps`, an inline block, also where the page breaks its text (a
    // Latin word after its hyphen). An `isolate` stretch is set apart from
    // the text's reading order, in a left-to-right isolate; an inline
    // block may stand in one too, and hold isolates of its own, each
    // marked in its text between U+2066 and U+2069. An `uncut` stretch of
    // text the page never cuts to fit a line (a span of overflow-wrap:
    // normal, a field's number with the mark held to it): where its column
    // is narrower it runs on past the line's end, so it needs no more room
    // than its narrowest.
    struct Run {
        QString text;
        double px = 0;
        bool bold = false;
        bool whole = false;
        bool wraps = false;
        bool isolate = false;
        bool uncut = false;
    };
    // One line as set: its width and the size of its largest letter (0 for
    // a line of blanks only).
    struct Line {
        double width = 0;
        double px = 0;
    };

    // The shipped font, the one the pages embed.
    PrintedText();
    // The first of `families` this machine has, else its sans-serif: for a
    // page that names its font rather than embedding the shipped one.
    explicit PrintedText(const QStringList& families);
    // The shipped font's measure the pages share, made on first use: what
    // it keeps of one paper's texts serves the next. A paper that sets its
    // blanks wider measures with one of its own.
    static PrintedText& shipped();
    // The family the pages and the measure set a letter in where their own
    // font lacks it (a Greek or Cyrillic name): the machine's sans-serif.
    static QString fallback_family();

    // How its font sets letters side by side (long_words.h): where the
    // letters of a text printed in it part unseen.
    const LetterFace& face() const { return *face_; }
    // The same of the font PrintedText(families) measures in.
    static const LetterFace& face_of(const QStringList& families);

    // Blanks set this much wider, or closer when negative, than the font
    // sets them.
    void set_word_spacing(double px);

    // The width on one line.
    double width(const QString& text, double px, bool bold = false);
    double width(const std::vector<Run>& runs);
    // The width on one line as far as its letters advance, as the page
    // counts it: width() also holds what the last letter sets past its
    // advance (a final «ف»'s tail), which the page counts nowhere.
    double advance(const std::vector<Run>& runs);
    // The widest stretch that has no break chance as the page counts it,
    // which its automatic table layout makes a column at least as wide as.
    double narrowest(const std::vector<Run>& runs);
    // The room a column needs to keep each stretch that has no break
    // chance whole: its narrowest, and for a stretch of joined letters the
    // room the page keeps it whole in on a line of its own, which can be a
    // few pixels more than it is set. Nothing in an inline block is cut:
    // its stretches need no more than their narrowest.
    double widest_unbroken(const std::vector<Run>& runs);
    // narrowest(), widest_unbroken() and advance() at once, looked up once:
    // a table's column asks all three of each of its cells; and `cut`, the
    // room were an inline block's stretches cut as plain text is, which a
    // planned column may take to hold more of a name's pieces on a line.
    struct Extent {
        double least = 0, room = 0, advance = 0, cut = 0;
    };
    Extent extent(const std::vector<Run>& runs);

    // The lines the text takes in lines `width` wide, the first `indent`
    // shorter; none for a text of blanks. With `widens`, the lines are at
    // least as wide as the widest unbroken stretch, as a table's cell is.
    std::vector<Line> lines(const std::vector<Run>& runs, double width, double indent = 0,
                            bool widens = false);
    int line_count(const QString& text, double px, double width, bool bold = false, double indent = 0);
    // Where each line but the first begins in lines `width` wide, the first
    // `indent` shorter, as lines() sets them: the place in the runs' texts
    // laid end to end.
    std::vector<qsizetype> line_starts(const std::vector<Run>& runs, double width, double indent = 0);

    // A line's height at `px`, as the engine rounds the font's ascent,
    // descent and leading.
    double line_height(double px, bool bold = false) const;

private:
    struct Laid;
    // A stretch's width set alone, in layout units, by its text and formats.
    using AloneWidths = std::unordered_map<QString, double>;
    struct Unbroken {
        double least = 0, room = 0, cut = 0;
    };
    Unbroken unbroken(const std::vector<Run>& runs);
    // The text of the widest stretch of a run that has no break chance.
    QString widest_stretch(const Run& run);
    double on_one_line(const std::vector<Run>& runs, bool advance) const;
    std::vector<Line> set(const std::vector<Run>& runs, double width, double indent,
                          std::vector<qsizetype>* starts = nullptr);
    std::vector<qsizetype> laid_starts(const std::vector<Run>& runs, double width, double indent);
    // What is kept of a text: the same runs come again cell after cell,
    // and each measure of them is looked up without building a key. Runs
    // are alike where their texts, weights and kinds are and their sizes
    // read alike to six digits.
    struct Measures {
        std::optional<double> width, advance;
        std::optional<Unbroken> unbroken;
        // The lines it takes, by the width, indent and widening asked.
        std::map<std::tuple<quint64, quint64, bool>, std::vector<Line>> lines;
        // Where its lines begin, by the width and indent asked.
        std::map<std::pair<quint64, quint64>, std::vector<qsizetype>> starts;
    };
    struct Alike {
        std::size_t operator()(const std::vector<Run>& runs) const;
        bool operator()(const std::vector<Run>& a, const std::vector<Run>& b) const;
    };
    Measures& measures(const std::vector<Run>& runs);
    // lines() of runs whose measures are `known`.
    std::vector<Line> lines_in(Measures& known, const std::vector<Run>& runs, double width, double indent,
                               bool widens);
    // The font's ascent, descent and leading, regular and bold, taken once:
    // every cell asks for its line's height.
    struct Metrics {
        double ascent = 0, descent = 0, leading = 0;
    };
    void keep_metrics();
    Metrics metrics_[2];

    QFont font_;
    const LetterFace* face_ = nullptr;
    // How much wider than its joined form a letter's end form is at most,
    // of the type's size.
    double end_form_spare_ = 0;
    double word_spacing_ = 0;
    std::unordered_map<std::vector<Run>, Measures, Alike, Alike> measures_;
    AloneWidths alone_;
};

// The places of a text without blanks before which the page goes on to a
// further line of plain text right after a hyphen, a dash, «?» or «؛» that
// follows a letter or digit, as the measure breaks lines: before a letter,
// an opening bracket or a digit («Wąsowski-» / «Øberg», «certificate-» /
// «1405.pdf»), but after a hyphen before a digit only between an ASCII
// letter or digit and an ASCII digit, where it is no minus sign:
// «علی-1234», «abcd-۱۲۳۴» and «۱۴۰۵-۱۴۰۶» stay whole.
std::vector<qsizetype> plain_text_breaks(const QString& text);

}  // namespace tavirel
