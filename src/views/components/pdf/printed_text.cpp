#include "views/components/pdf/printed_text.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QRawFont>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "views/components/pdf/long_words.h"
#include "views/components/pdf/reading_order.h"
#include "views/components/style/load_embedded_vazirmatn_font.h"

namespace tavirel {

namespace {

// Texts are laid out at a large size and scaled, as design metrics scale
// exactly. The layout cuts each letter's advance to 1/64 of a pixel; at
// the shipped font's 2048 units to the em an advance is a whole number of
// units and kept whole, as the page counts it. At 100 px a word a little
// wider than a whole pixel would count a little narrower, and its column
// be planned a pixel short.
constexpr int layout_px = 2048;
// A line is taken as full a little before the engine finds it so.
constexpr double width_spare = 0.5;
// The layout sets no line break beside a zero-width no-break space, which
// the shipped font has as a glyph of no width; a word joiner it lacks, and
// a fallback font may set it wide.
constexpr char16_t no_break = 0xFEFF;
constexpr char16_t left_to_right_override_mark = 0x202D, pop_direction_mark = 0x202C;

bool collapses(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
           c == QLatin1Char('\r') || c == QLatin1Char('\f');
}

// What a line's height follows: not a blank, nor a break chance, a
// no-break mark or a non-joiner, which print nothing.
bool prints(QChar c) {
    return !c.isSpace() && c.unicode() != zero_width_space && c.unicode() != no_break &&
           c.unicode() != 0x200C;
}

bool ascii_printable(QChar c) { return c.unicode() > 0x20 && c.unicode() < 0x7F; }

// Whether the page breaks a line between `text[at - 1]` and `text[at]`
// where it may part from the Unicode rules the layout breaks by, as read
// back from printed pages; nothing where it keeps them.
//
// Between two printable ASCII characters it follows a table of its own:
// it breaks after '-' and '?' before most characters (after '-' before a
// digit only where a letter or digit stands before the '-', which is then
// no minus sign) and before an opening bracket or '<' after closing
// punctuation, and nowhere else. An address, a file name or a code goes
// on only there («madreseh-» / «shahid.ir/absence/…»), never at its
// slashes, dots, colons or underscores.
//
// It never parts a no-break blank from what stands beside it but a blank
// before it, also after a hyphen, where the Unicode rules would.
//
// Elsewhere it keeps the Unicode rules, but for a separator (, . : ; ،)
// before a digit, and a hyphen that begins a word before its letter,
// which it keeps together.
std::optional<bool> page_breaks(const QString& text, qsizetype at) {
    const QChar a = text[at - 1], b = text[at];
    // A no-break blank holds to both sides, but for a blank before it
    // («Tel -» / « 09…» is never parted).
    if (a.unicode() == QChar::Nbsp) return false;
    if (b.unicode() == QChar::Nbsp) return collapses(a);
    if (ascii_printable(a) && ascii_printable(b)) {
        const char x = static_cast<char>(a.unicode()), y = static_cast<char>(b.unicode());
        const auto one_of = [](char c, const char* set) { return std::strchr(set, c) != nullptr; };
        if (one_of(y, "(<[{")) return one_of(x, "!\"#%&)*+,-.:;=>?\\]|}~");
        const bool alnum = b.isLetterOrNumber();
        if (x == '-') {
            if (b.isDigit())
                return at >= 2 && ascii_printable(text[at - 2]) && text[at - 2].isLetterOrNumber();
            return alnum || one_of(y, "\"#%&'*+-=>@\\^_`|~");
        }
        if (x == '?') return alnum || one_of(y, "#$%&*+-=>@\\^_`|~");
        return false;
    }
    if (QStringView(u",.:;\u060C").contains(a) &&
        (b.category() == QChar::Number_DecimalDigit || b.unicode() == 0x066B || b.unicode() == 0x066C))
        return false;
    if (a == QLatin1Char('-') && (at == 1 || text[at - 2].isSpace()) && b.isLetter()) return false;
    return std::nullopt;
}

// Where the layout breaks `text`: before each position that is true.
std::vector<bool> layout_breaks(const QString& text) {
    std::vector<bool> breaks(static_cast<std::size_t>(text.size()) + 1);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
        breaks[static_cast<std::size_t>(at)] = true;
    return breaks;
}

// How much wider than its joined form a letter's end form is at most, of
// the type's size: a cut sets the joined letter before it in its end form,
// so a stretch's room kept whole is never more than that past its width.
// Only a bound, to pass over the stretches that cannot need trying cut by
// cut: the shipped font's is 0.58 (a final «ب» against its medial form),
// where a word's cut lines pass it by 0.19 at most, so any figure from
// about 0.2 up plans the same.
double end_form_spare_of(const QFont& font) {
    const QFontMetricsF m(font);
    const QString tatweel(QChar(0x0640));
    const double joint = m.horizontalAdvance(tatweel);
    double spare = 0;
    for (char16_t u = 0x0620; u <= 0x06FF; ++u) {
        const QString letter(QChar{u});
        if (letter[0].joiningType() != QChar::Joining_Dual || !m.inFont(letter[0])) continue;
        const double isolated = m.horizontalAdvance(letter),
                     initial = m.horizontalAdvance(letter + tatweel) - joint,
                     final = m.horizontalAdvance(tatweel + letter) - joint,
                     medial = m.horizontalAdvance(tatweel + letter + tatweel) - 2 * joint;
        spare = std::max({spare, isolated - initial, final - medial});
    }
    return spare / font.pixelSize();
}

// A size or width as the measure's keys tell it apart: written as
// QString::arg() writes it, so that sizes that read alike to six digits are
// one. Formatting a double costs more than the lookup it keys, and the same
// few recur, the last one most.
double as_keyed(double value) {
    struct Last {
        quint64 bits = ~0ull;
        double keyed = 0;
    };
    static thread_local Last last;
    static thread_local QHash<quint64, double> known;
    const auto bits = std::bit_cast<quint64>(value);
    if (bits == last.bits) return last.keyed;
    auto found = known.constFind(bits);
    if (found == known.cend()) {
        if (known.size() > 4096) known.clear();
        bool ok = false;
        const double read = QStringLiteral("%1").arg(value).toDouble(&ok);
        found = known.insert(bits, ok ? read : value);
    }
    last = {bits, *found};
    return *found;
}

quint64 keyed_bits(double value) { return std::bit_cast<quint64>(as_keyed(value)); }

// What tells a run's kind apart in a key: a whole run's wrapping and
// isolate, else its isolate; and whether it is kept uncut.
int kind_of(const PrintedText::Run& run) {
    return (run.whole ? (run.wraps ? (run.isolate ? 4 : 2) : 1) : run.isolate ? 3 : 0) + (run.uncut ? 8 : 0);
}

// `text` as the page sets it in `font`: a letter the font lacks, where it
// has the letters it is made of, as those («é» as «e» and its accent, as
// narrow as «e»), where the layout would take it from another font.
// Where `from` is given, the place in `text` of each character set goes
// to it.
QString as_set_in(const QString& text, const QFont& font, std::vector<qsizetype>* from = nullptr) {
    std::optional<QRawFont> own;  // the font alone, without fallbacks
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() >= 0x80 && c.decompositionTag() == QChar::Canonical) {
            if (!own) own = QRawFont::fromFont(font);
            const QString parts = c.decomposition();
            if (!own->supportsCharacter(c) &&
                std::all_of(parts.begin(), parts.end(), [&](QChar p) { return own->supportsCharacter(p); })) {
                if (out.isNull()) out = text.left(i);
                out += parts;
                if (from) from->insert(from->end(), static_cast<std::size_t>(parts.size()), i);
                continue;
            }
        }
        if (!out.isNull()) out += c;
        if (from) from->push_back(i);
    }
    return out.isNull() ? text : out;
}

QFont at_layout_size(QFont font) {
    // Named as the machine's sans-serif, which fallback_family() reads: the
    // face is found only where a text needs a letter of it.
    font.setFamilies({font.family(), QStringLiteral("sans-serif")});
    font.setPixelSize(layout_px);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

}  // namespace

std::vector<qsizetype> plain_text_breaks(const QString& text) {
    const QStringView marks = u"-\u2010\u2013?\u061B";
    std::vector<qsizetype> out;
    std::vector<bool> layout;  // the layout's own breaks, found once asked
    for (qsizetype k = 2; k < text.size(); ++k) {
        const QChar next = text[k];
        if (!marks.contains(text[k - 1]) || !text[k - 2].isLetterOrNumber() || marks.contains(next) ||
            !(next.isLetterOrNumber() || next.category() == QChar::Punctuation_Open))
            continue;
        std::optional<bool> breaks = page_breaks(text, k);
        if (!breaks) {
            if (layout.empty()) layout = layout_breaks(text);
            breaks = layout[static_cast<std::size_t>(k)];
        }
        if (*breaks) out.push_back(k);
    }
    return out;
}

// The runs as one text, blanks collapsed and the ends trimmed as the page
// does, with each character's size, in a layout of the printed font scaled
// to the largest size. A whole run that `fits` on a line breaks nowhere;
// one that does not stands on lines of its own, broken at its chances, and
// where it wraps also where its text breaks. But there its blanks do not
// break.
struct PrintedText::Laid {
    // How a run breaks inside: as text, nowhere (a whole run that fits), at
    // its chances only (one that does not wrap), or at its chances and as
    // text (an inline block).
    enum class Box { none, whole, chances, text };

    QString text;
    std::vector<double> px;      // per character
    std::vector<int> whole;      // per character: its whole run, or -1
    std::vector<bool> isolated;  // per character: in an isolate
    std::vector<bool> uncut;     // per character: in a run kept uncut
    // Per character: its place in the runs' texts laid end to end (a mark
    // or a line's end put in, the place of the character after it).
    std::vector<qsizetype> origin;
    std::vector<Box> boxes;    // per run
    std::vector<bool> blocks;  // per run: an inline block
    double scale = 1;          // layout units per CSS pixel
    QTextLayout layout;

    // At `narrowest`, as the page counts a column's narrowest: every line
    // parted wherever the page parts one, a whole run that does not wrap
    // (an isolate) going on at its chances only, but beside its text as
    // that text breaks.
    Laid(const std::vector<Run>& runs, const QFont& font, double word_spacing, const std::vector<bool>& fits,
         bool narrowest = false) {
        double largest = 0;
        QList<QTextLayout::FormatRange> formats;
        // The last character is a collapsed blank or a line's end, which a
        // blank after it joins.
        bool blank = false;
        bool break_next = false;  // a run on lines of its own ended
        // Where a break chance stood: the page sets the letters on either
        // side of a <wbr> apart, neither joined nor kerned, as the layout
        // sets the stretches of two formats.
        std::vector<qsizetype> chances;
        const auto line_end = [&](double size, qsizetype at) {
            if (text.isEmpty()) return;
            if (blank) {
                text.back() = QChar::LineSeparator;
            } else {
                text += QChar::LineSeparator;
                px.push_back(size);
                whole.push_back(-1);
                isolated.push_back(false);
                uncut.push_back(false);
                origin.push_back(at);
            }
            blank = true;
        };
        qsizetype base = 0;  // where the run begins in the runs' texts
        for (std::size_t r = 0; r < runs.size(); ++r) {
            const Run& run = runs[r];
            const bool own_lines = run.whole && !fits[r] && (run.wraps || !narrowest);
            boxes.push_back(!run.whole                ? Box::none
                            : narrowest && !run.wraps ? Box::chances
                            : !own_lines              ? Box::whole
                            : run.wraps               ? Box::text
                                                      : Box::chances);
            blocks.push_back(run.whole && run.wraps);
            const qsizetype start = text.size();
            if (own_lines) line_end(run.px, base);
            bool inner = false;  // in an isolate marked in the run's text
            std::vector<qsizetype> from_text;
            const QString set_text = as_set_in(run.text, font, &from_text);
            for (qsizetype k = 0; k < set_text.size(); ++k) {
                QChar c = set_text[k];
                const qsizetype at = base + from_text[static_cast<std::size_t>(k)];
                if (c.unicode() == left_to_right_isolate_mark || c.unicode() == pop_isolate_mark) {
                    inner = c.unicode() == left_to_right_isolate_mark;
                    continue;
                }
                const bool collapsing = collapses(c);
                if (collapsing) {
                    if (text.isEmpty() || blank) continue;
                    c = run.whole ? QChar(QChar::Nbsp) : QLatin1Char(' ');
                } else if (c.unicode() == zero_width_space) {
                    chances.push_back(text.size());
                    if (run.whole && fits[r]) continue;
                }
                if (break_next) {
                    break_next = false;
                    line_end(run.px, at);
                    if (collapsing) continue;
                }
                text += c;
                px.push_back(run.px);
                whole.push_back(run.whole ? static_cast<int>(r) : -1);
                isolated.push_back(run.isolate || inner);
                uncut.push_back(run.uncut);
                origin.push_back(at);
                blank = collapsing;
            }
            base += run.text.size();
            break_next = break_next || own_lines;
            if (text.size() == start) continue;
            largest = std::max(largest, run.px);
            QTextLayout::FormatRange range;
            range.format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
            qsizetype from = start;
            for (const qsizetype at : chances) {
                if (at <= from || at >= text.size()) continue;
                range.start = static_cast<int>(from);
                range.length = static_cast<int>(at - from);
                formats.append(range);
                from = at;
            }
            chances.clear();
            range.start = static_cast<int>(from);
            range.length = static_cast<int>(text.size() - from);
            formats.append(range);
        }
        if (blank && !text.isEmpty()) {
            text.chop(1);
            px.pop_back();
            whole.pop_back();
            isolated.pop_back();
            uncut.pop_back();
            origin.pop_back();
            // A stretch that began at that blank sets nothing now.
            while (!formats.isEmpty() && formats.back().start >= text.size()) formats.removeLast();
            if (!formats.isEmpty())
                formats.back().length = static_cast<int>(text.size()) - formats.back().start;
        }
        follow_the_pages_breaks(formats);
        if (largest <= 0) return;
        scale = layout_px / largest;
        for (auto& range : formats) {
            const double size = px[static_cast<std::size_t>(range.start)];
            if (size != largest)
                range.format.setProperty(QTextFormat::FontPixelSize,
                                         static_cast<int>(std::lround(size * scale)));
        }
        QFont spaced = font;
        if (word_spacing != 0) spaced.setWordSpacing(word_spacing * scale);
        layout.setText(text);
        layout.setFont(spaced);
        QTextOption option;
        option.setUseDesignMetrics(true);
        option.setTextDirection(Qt::RightToLeft);
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.setFormats(formats);
    }

    bool empty() const { return text.isEmpty(); }

    // How wide `text[from, to)` is set on a line of its own, as a line's
    // end: its last letter takes the form that ends a word. The same
    // stretch in the same formats is set alike wherever it comes (a given
    // name, name after name): `kept` holds what was set, by the stretch,
    // its formats and the blanks' spacing.
    double alone(qsizetype from, qsizetype to, AloneWidths& kept) const {
        const QString stretch = text.mid(from, to - from);
        QList<QTextLayout::FormatRange> formats;
        // The key: the stretch, then each figure as a character of its own.
        QString key = stretch;
        bool keyed = true;
        const auto add = [&](qint64 figure) {
            keyed = keyed && figure >= 0 && figure < 0xFFFF;
            key += QChar(static_cast<char16_t>(figure + 1));
        };
        key += QChar(0);
        for (const char16_t part : std::bit_cast<std::array<char16_t, 4>>(layout.font().wordSpacing()))
            key += QChar(part);
        for (QTextLayout::FormatRange range : layout.formats()) {
            const qsizetype start = std::max<qsizetype>(range.start, from),
                            end = std::min<qsizetype>(range.start + range.length, to);
            if (start >= end) continue;
            range.start = static_cast<int>(start - from);
            range.length = static_cast<int>(end - start);
            formats.append(range);
            const QMap<int, QVariant> properties = range.format.properties();
            keyed = keyed && std::all_of(properties.keyBegin(), properties.keyEnd(), [](int property) {
                        return property == QTextFormat::FontWeight || property == QTextFormat::FontPixelSize;
                    });
            add(range.start);
            add(range.length);
            add(range.format.fontWeight());
            add(range.format.hasProperty(QTextFormat::FontPixelSize)
                    ? range.format.intProperty(QTextFormat::FontPixelSize)
                    : 0);
        }
        if (keyed)
            if (const auto found = kept.find(key); found != kept.end()) return found->second / scale;
        QTextLayout piece(stretch, layout.font());
        piece.setTextOption(layout.textOption());
        piece.setFormats(formats);
        piece.beginLayout();
        QTextLine line = piece.createLine();
        line.setNumColumns(static_cast<int>(to - from));
        const double advance = line.horizontalAdvance();
        piece.endLayout();
        if (keyed) kept.emplace(std::move(key), advance);
        return advance / scale;
    }

    // The room the page needs to keep `text[from, to)`, a stretch without
    // a break chance, whole on a line. Where a word does not fit, the page
    // cuts it at a letter, and it tries each cut with the letter before it
    // in the form that ends a word: where a letter's end form is wider than
    // its joined form and the letters after it, a cut line is wider than
    // the word, and the page keeps the word whole only where that line
    // fits too («امیرحسینعلیاکب» is wider than «امیرحسینعلیاکبر»). Some
    // short words it keeps whole in less: their room is then to spare.
    // It cuts nothing in a whole run, an inline block's text included: the
    // second figure is the room were that text cut as plain text is.
    std::pair<double, double> room_kept_whole(qsizetype from, qsizetype to, double set,
                                              AloneWidths& kept) const {
        double room = set, cut = set;
        for (qsizetype at = from + 1; at < to; ++at) {
            const int run = whole[static_cast<std::size_t>(at)];
            if (run >= 0 && boxes[static_cast<std::size_t>(run)] != Box::text) continue;
            if (!takes_end_form(from, at)) continue;
            const double line = alone(from, at, kept);
            cut = std::max(cut, line);
            if (run < 0) room = std::max(room, line);
        }
        return {room, cut};
    }

    // Whether a cut before `at` changes the form of the letter before it,
    // the stretch beginning at `from`: that letter joins the one after it.
    bool takes_end_form(qsizetype from, qsizetype at) const {
        qsizetype before = at - 1;
        while (before > from && text[before].joiningType() == QChar::Joining_Transparent) --before;
        const QChar::JoiningType a = text[before].joiningType(), b = text[at].joiningType();
        return (a == QChar::Joining_Dual || a == QChar::Joining_Causing) &&
               (b == QChar::Joining_Dual || b == QChar::Joining_Right || b == QChar::Joining_Causing);
    }

    // Where each line but the first begins, at `width` layout units, the
    // first `indent` shorter: the place in the runs' texts.
    std::vector<qsizetype> starts(double width, double indent) {
        std::vector<qsizetype> out;
        layout.beginLayout();
        bool first = true;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(std::max(0.0, width - (first ? indent : 0)));
            if (!first && line.textStart() < static_cast<int>(origin.size()))
                out.push_back(origin[static_cast<std::size_t>(line.textStart())]);
            first = false;
        }
        layout.endLayout();
        return out;
    }

    // The lines at `width` layout units, the first `indent` shorter; and
    // where each but the first begins, as starts() tells them.
    std::vector<Line> set(double width, double indent, std::vector<qsizetype>* starts = nullptr) {
        std::vector<Line> lines;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(std::max(0.0, width - (lines.empty() ? indent : 0)));
            if (starts && !lines.empty() && line.textStart() < static_cast<int>(origin.size()))
                starts->push_back(origin[static_cast<std::size_t>(line.textStart())]);
            Line out{line.naturalTextWidth() / scale, 0};
            for (int i = line.textStart(); i < line.textStart() + line.textLength(); ++i)
                if (prints(text.at(i))) out.px = std::max(out.px, px[static_cast<std::size_t>(i)]);
            lines.push_back(out);
        }
        layout.endLayout();
        return lines;
    }

    // Whether the page breaks before `at` where the layout may not: inside a
    // whole run as the run breaks, elsewhere as page_breaks says, but for
    // no new chance beside a whole run, which goes on only at its own; at
    // an inline block's edges the page goes on whatever stands beside them
    // («certificate-» / [«1405.pdf»]), a no-break blank too.
    std::optional<bool> page_rule(qsizetype at) const {
        const auto i = static_cast<std::size_t>(at);
        if (const int run = whole[i - 1]; run >= 0 && run == whole[i]) {
            const Box box = boxes[static_cast<std::size_t>(run)];
            if (box == Box::whole) return false;
            if (box == Box::chances) return text[at - 1].unicode() == zero_width_space;
            return page_breaks(text, at);
        }
        const auto block = [&](std::size_t k) {
            return whole[k] >= 0 && blocks[static_cast<std::size_t>(whole[k])];
        };
        if (block(i - 1) || block(i)) return true;
        const std::optional<bool> page = page_breaks(text, at);
        if (page && *page && (whole[i - 1] >= 0 || whole[i] >= 0)) return std::nullopt;
        return page;
    }

    // A no-break mark where the layout would break a line and the page does
    // not, a break chance where the page does and the layout would not. A
    // mark may change the layout's rules beside it, so the marked text is
    // looked at again until the two agree.
    void follow_the_pages_breaks(QList<QTextLayout::FormatRange>& formats) {
        // The rules read the text as it is, marks or none: read once.
        std::vector<std::optional<bool>> rules(static_cast<std::size_t>(text.size()));
        bool ruled = false;
        for (qsizetype at = 1; at < text.size(); ++at) {
            rules[static_cast<std::size_t>(at)] = page_rule(at);
            ruled = ruled || rules[static_cast<std::size_t>(at)].has_value();
        }
        if (!ruled) return;
        bool differs = true;
        std::map<qsizetype, QChar> marks;  // before which character
        QString marked;
        std::vector<std::size_t> moved;  // where each character went
        for (int round = 0; round < 4 && differs; ++round) {
            // Unmarked, the text is looked at as it is.
            const bool unmarked = marks.empty();
            if (!unmarked) {
                marked.clear();
                moved.clear();
                for (qsizetype i = 0; i < text.size(); ++i) {
                    if (const auto mark = marks.find(i); mark != marks.end()) marked += mark->second;
                    moved.push_back(static_cast<std::size_t>(marked.size()));
                    marked += text[i];
                }
                moved.push_back(static_cast<std::size_t>(marked.size()));
            }
            if (round == 3) break;
            const std::vector<bool> breaks = layout_breaks(unmarked ? text : marked);
            differs = false;
            for (qsizetype at = 1; at < text.size(); ++at) {
                const auto i = static_cast<std::size_t>(at);
                const std::optional<bool>& page = rules[i];
                if (!page || marks.count(at) || *page == breaks[unmarked ? i : moved[i]]) continue;
                marks[at] = QChar(*page ? zero_width_space : no_break);
                differs = true;
            }
        }
        if (marks.empty()) return;
        put(marks, marked, moved, formats);
    }

    // The page counts a column's narrowest with a line parted where the
    // bidirectional level changes inside a stretch it does not break, one
    // letter past the change, that letter in the form that ends a word:
    // «Tel - ٠» / «٩١٢١٢٣٤٥٦٧», «کد۱» / «۲۳۴۵», «abcع» / «لی». The line
    // after goes on unparted where the levels change again at its start,
    // and a change beside an isolate or a block, which the page sets as a
    // whole, parts nothing. It prints those stretches whole all the same.
    // Whether any part was made.
    bool part_where_levels_change() {
        parted_at.clear();
        if (text.isEmpty()) return false;
        // Two kinds of text read at one level, which need no reading: digits,
        // alone or grouped by commas between them, outside a box (a column's
        // numbers, codes and amounts; a no-break mark put in reads as the
        // digit before it), and a text with nothing read left to right or as
        // a number, which all reads from the right (Persian names and notes).
        const auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
        const auto left_out = [&](qsizetype at) { return left_out_of_order(text[at]); };
        const auto digit_beside = [&](qsizetype at, qsizetype step) {
            for (at += step; at >= 0 && at < text.size(); at += step)
                if (!left_out(at)) return digit(text[at]);
            return false;
        };
        bool digits = !left_out(0);
        for (qsizetype at = 0; at < text.size() && digits; ++at) {
            const auto i = static_cast<std::size_t>(at);
            digits = whole[i] < 0 && !isolated[i] &&
                     (digit(text[at]) || left_out(at) ||
                      (text[at] == u',' && digit_beside(at, -1) && digit_beside(at, 1)));
        }
        if (digits || reads_from_the_right(text)) return false;
        std::vector<bool> box(static_cast<std::size_t>(text.size()));
        for (std::size_t i = 0; i < box.size(); ++i) box[i] = whole[i] >= 0 || isolated[i];
        const std::vector<int> levels = reading_levels(text, box, 1, true);
        const auto changes = [&](std::size_t i) {
            return levels[i - 1] != levels[i] && !box[i - 1] && !box[i] &&
                   text[static_cast<qsizetype>(i) - 1] != QChar::LineSeparator;
        };
        bool any = false;
        for (std::size_t i = 1; i < box.size() && !any; ++i) any = changes(i);
        if (!any) return false;
        // Where the layout breaks: set 1 unit wide, a line at each chance.
        std::vector<bool> breaks(box.size() + 1);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(1);
            breaks[static_cast<std::size_t>(line.textStart())] = true;
        }
        layout.endLayout();
        // A break chance or a no-break mark sets nothing: a line that begins
        // with them begins after them.
        QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, text);
        std::map<qsizetype, QString> marks;
        std::vector<qsizetype> parts;
        std::vector<qsizetype> set_apart;  // where a run set apart begins
        qsizetype begun = 0;               // where the last parted line began
        for (qsizetype at = 1; at < text.size(); ++at) {
            const auto i = static_cast<std::size_t>(at);
            if (left_out(at) || !changes(i) || breaks[i]) continue;
            while (begun < at && left_out(begun)) ++begun;
            if (at == begun) continue;
            letters.setPosition(at);
            const qsizetype next = letters.toNextBoundary();
            if (next < 0) break;
            // Where that letter is the last before an isolate or a block,
            // the page parts nothing: «۱۲۳&nbsp;» goes on with «Mr. / Ali».
            if (next < text.size() && box[static_cast<std::size_t>(next)]) continue;
            // Where the text read left to right meets a letter, the page
            // sets the letter past the change in that run, from the line's
            // start, a run of the letter's script then: Persian digits
            // before «ب» are kerned as they are not alone («۶۳۸۲۵۲۹۱۱۰۶ب» a
            // pixel wider than the digits and the letter apart, «۹۳۸۸۹۴۷۱ب»
            // three narrower). A mark past the change goes in that run too,
            // kerned with it («Mr.» as «r.» kerns). An isolate keeps the text
            // around as it reads.
            if (levels[i - 1] % 2 == 0 && levels[i] % 2 == 1 && (text[at].isLetter() || text[at].isPunct())) {
                qsizetype from = at;
                while (from > begun && !breaks[static_cast<std::size_t>(from)] &&
                       levels[static_cast<std::size_t>(from) - 1] == levels[i - 1] &&
                       !box[static_cast<std::size_t>(from) - 1] && text[from - 1] != QChar::LineSeparator)
                    --from;
                (marks[from] += QChar(left_to_right_isolate_mark)) += QChar(left_to_right_override_mark);
                (marks[next] += QChar(pop_direction_mark)) += QChar(pop_isolate_mark);
                set_apart.push_back(from);
            }
            if (next >= text.size()) break;
            begun = next;
            if (!breaks[static_cast<std::size_t>(next)]) {
                marks[next] += QChar(zero_width_space);
                parts.push_back(next);
            }
        }
        // A left-to-right stretch with a mark inside the page reads as one
        // run and kerns across, where the layout may part it at the mark:
        // «Mr. 8» is one run to the page, «r.» kerned.
        for (qsizetype a = 0; a < text.size();) {
            const auto i = static_cast<std::size_t>(a);
            if (levels[i] % 2 == 1 || box[i] || text[a] == QChar::LineSeparator) {
                ++a;
                continue;
            }
            qsizetype b = a + 1;
            bool marked = false;
            for (; b < text.size(); ++b) {
                const auto k = static_cast<std::size_t>(b);
                if (levels[k] != levels[i] || box[k] || breaks[k] || text[b] == QChar::LineSeparator) break;
                marked = marked || text[b].isPunct();
            }
            if (marked && std::find(set_apart.begin(), set_apart.end(), a) == set_apart.end()) {
                (marks[a] += QChar(left_to_right_isolate_mark)) += QChar(left_to_right_override_mark);
                marks[b].prepend(QChar(pop_isolate_mark)).prepend(QChar(pop_direction_mark));
            }
            a = b;
        }
        if (marks.empty()) return false;
        QString marked;
        std::vector<std::size_t> moved;
        marks_from.clear();
        for (qsizetype i = 0; i <= text.size(); ++i) {
            marks_from.push_back(static_cast<std::size_t>(marked.size()));
            if (const auto mark = marks.find(i); mark != marks.end()) marked += mark->second;
            moved.push_back(static_cast<std::size_t>(marked.size()));
            if (i < text.size()) marked += text[i];
        }
        parted_at.clear();
        for (const qsizetype at : parts) parted_at.push_back(moved[static_cast<std::size_t>(at)]);
        QList<QTextLayout::FormatRange> formats = layout.formats();
        put(marks, marked, moved, formats);
        // The page sets each line's ends anew, the letter before the part in
        // the form that ends a word: each side a stretch of its own.
        for (const qsizetype at : parts) {
            const int from = static_cast<int>(moved[static_cast<std::size_t>(at)]);
            for (qsizetype k = 0; k < formats.size(); ++k) {
                QTextLayout::FormatRange& range = formats[k];
                if (range.start >= from || range.start + range.length <= from) continue;
                QTextLayout::FormatRange after = range;
                after.start = from;
                after.length = range.start + range.length - from;
                range.length = from - range.start;
                formats.insert(k + 1, after);
                break;
            }
        }
        layout.setText(text);
        layout.setFormats(formats);
        return true;
    }

    // Where part_where_levels_change() set the marks before each character
    // of the text it parted (and before its end), and the parts it made, in
    // the text as marked.
    std::vector<std::size_t> marks_from, parted_at;

    // `marks` put in, each before its character, as `marked` has them at
    // `moved`: each in the stretch before it, as the character before.
    template <class Mark>
    void put(const std::map<qsizetype, Mark>& marks, QString& marked, const std::vector<std::size_t>& moved,
             QList<QTextLayout::FormatRange>& formats) {
        if (marks.empty()) return;
        for (auto& range : formats) {
            const auto end = std::min(static_cast<std::size_t>(range.start + range.length), px.size());
            range.start = static_cast<int>(moved[static_cast<std::size_t>(range.start)]);
            range.length = static_cast<int>(moved[end]) - range.start;
        }
        std::vector<double> marked_px;
        std::vector<int> marked_whole;
        std::vector<bool> marked_isolated, marked_uncut;
        std::vector<qsizetype> marked_origin;
        for (std::size_t i = 0; i <= px.size(); ++i) {
            const auto mark = marks.find(static_cast<qsizetype>(i));
            for (qsizetype k = 0, n = mark == marks.end() ? 0 : QString(mark->second).size(); k < n; ++k) {
                const std::size_t before = i > 0 ? i - 1 : i;
                marked_px.push_back(px[before]);
                marked_whole.push_back(whole[before]);
                marked_isolated.push_back(isolated[before]);
                marked_uncut.push_back(uncut[before]);
                marked_origin.push_back(i < origin.size() ? origin[i] : origin.back() + 1);
            }
            if (i == px.size()) break;
            marked_px.push_back(px[i]);
            marked_whole.push_back(whole[i]);
            marked_isolated.push_back(isolated[i]);
            marked_uncut.push_back(uncut[i]);
            marked_origin.push_back(origin[i]);
        }
        text = std::move(marked);
        px = std::move(marked_px);
        whole = std::move(marked_whole);
        isolated = std::move(marked_isolated);
        uncut = std::move(marked_uncut);
        origin = std::move(marked_origin);
    }
};

PrintedText::PrintedText() : font_(at_layout_size(load_vazirmatn_font_from_file())) {
    // The shipped font's spare is the same for every paper: each letter is
    // laid out four times to find it.
    static const double shipped_spare = end_form_spare_of(font_);
    end_form_spare_ = shipped_spare;
    face_ = &LetterFace::shipped();
    keep_metrics();
}

QString PrintedText::fallback_family() {
    static const QString family = QFontInfo(QFont(QStringLiteral("sans-serif"))).family();
    return family;
}

PrintedText& PrintedText::shipped() {
    static PrintedText text;
    return text;
}

namespace {

// The first of `families` this machine has, else its sans-serif.
QFont first_of(const QStringList& families) {
    QString family = QStringLiteral("sans-serif");
    for (const QString& f : families)
        if (QFontDatabase::hasFamily(f)) {
            family = f;
            break;
        }
    return at_layout_size(QFont(family));
}

// The spare of `font`, worked out once for each face it comes to: a
// paper's measure is made afresh, in the same font as the last paper's.
double kept_end_form_spare(const QFont& font) {
    static std::mutex guard;
    static std::map<std::pair<QString, QString>, double> spares;
    const std::pair key(font.key(), QFontInfo(font).family());
    const std::lock_guard lock(guard);
    auto found = spares.find(key);
    if (found == spares.end()) found = spares.emplace(key, end_form_spare_of(font)).first;
    return found->second;
}

}  // namespace

PrintedText::PrintedText(const QStringList& families) {
    font_ = first_of(families);
    end_form_spare_ = kept_end_form_spare(font_);
    face_ = &LetterFace::of(font_);
    keep_metrics();
}

const LetterFace& PrintedText::face_of(const QStringList& families) {
    return LetterFace::of(first_of(families));
}

void PrintedText::keep_metrics() {
    for (const bool bold : {false, true}) {
        QFont font = font_;
        font.setBold(bold);
        const QFontMetricsF m(font);
        metrics_[bold ? 1 : 0] = {m.ascent(), m.descent(), m.leading()};
    }
}

void PrintedText::set_word_spacing(double px) {
    word_spacing_ = px;
    measures_.clear();
}

std::size_t PrintedText::Alike::operator()(const std::vector<Run>& runs) const {
    std::size_t seed = runs.size();
    for (const Run& run : runs) seed = qHashMulti(seed, run.text, keyed_bits(run.px), run.bold, kind_of(run));
    return seed;
}

bool PrintedText::Alike::operator()(const std::vector<Run>& a, const std::vector<Run>& b) const {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Run& x, const Run& y) {
        return x.bold == y.bold && kind_of(x) == kind_of(y) && keyed_bits(x.px) == keyed_bits(y.px) &&
               x.text == y.text;
    });
}

PrintedText::Measures& PrintedText::measures(const std::vector<Run>& runs) {
    auto found = measures_.find(runs);
    if (found == measures_.end()) found = measures_.emplace(runs, Measures{}).first;
    return found->second;
}

double PrintedText::width(const QString& text, double px, bool bold) { return width({{text, px, bold}}); }

double PrintedText::width(const std::vector<Run>& runs) {
    Measures& known = measures(runs);
    if (!known.width) known.width = on_one_line(runs, false);
    return *known.width;
}

double PrintedText::advance(const std::vector<Run>& runs) {
    Measures& known = measures(runs);
    if (!known.advance) known.advance = on_one_line(runs, true);
    return *known.advance;
}

double PrintedText::on_one_line(const std::vector<Run>& runs, bool advance) const {
    Laid laid(runs, font_, word_spacing_, std::vector<bool>(runs.size(), true));
    if (laid.empty()) return 0.0;
    laid.layout.beginLayout();
    QTextLine line = laid.layout.createLine();
    line.setNumColumns(static_cast<int>(laid.text.size()));
    const double result = (advance ? line.horizontalAdvance() : line.naturalTextWidth()) / laid.scale;
    laid.layout.endLayout();
    return result;
}

double PrintedText::narrowest(const std::vector<Run>& runs) { return unbroken(runs).least; }

PrintedText::Extent PrintedText::extent(const std::vector<Run>& runs) {
    Measures& known = measures(runs);
    // Measuring adds other runs, which moves no entry.
    if (!known.unbroken) unbroken(runs);
    if (!known.advance) known.advance = on_one_line(runs, true);
    return {known.unbroken->least, known.unbroken->room, *known.advance, known.unbroken->cut};
}

double PrintedText::widest_unbroken(const std::vector<Run>& runs) { return unbroken(runs).room; }

PrintedText::Unbroken PrintedText::unbroken(const std::vector<Run>& runs) {
    // Kept by reference: what is measured below adds other runs, which
    // moves no entry.
    Measures& known = measures(runs);
    if (known.unbroken) return *known.unbroken;
    Unbroken out;
    // A long plain text (a note) is its stretches between blanks, each
    // measured on its own: a line at the narrowest parts at every blank,
    // and the same words come again note after note.
    if (runs.size() == 1 && !runs.front().whole && !runs.front().isolate && !runs.front().uncut &&
        runs.front().text.size() > 64) {
        const Run& run = runs.front();
        const QStringList stretches =
            run.text.split(QRegularExpression(QStringLiteral("[ \t\n\r\f]+")), Qt::SkipEmptyParts);
        if (stretches.size() > 1) {
            for (const QString& stretch : stretches) {
                const Unbroken each = unbroken({{stretch, run.px, run.bold}});
                out.least = std::max(out.least, each.least);
                out.room = std::max(out.room, each.room);
                out.cut = std::max(out.cut, each.cut);
            }
            known.unbroken = out;
            return out;
        }
    }
    // An inline block that opens an isolate right after a no-break blank
    // after a letter or a digit goes on with the text before it, as wide
    // as its widest stretch: the page parts no line there, where it does
    // before a block alone, or after «،&nbsp;». After it, a line ends as
    // after any block. But where the page parts a line where the reading
    // level changes, it parts one before the block too.
    for (const bool glue : {true, false}) {
        out = {};
        bool glued = false;
        std::vector<Run> laid_runs = runs;
        for (std::size_t r = 1; glue && r < runs.size(); ++r) {
            const Run &run = runs[r], &before = runs[r - 1];
            if (!run.whole || !run.wraps || !run.isolate || before.whole || before.isolate ||
                before.text.size() < 2 || before.text.back() != QChar(QChar::Nbsp) ||
                !before.text[before.text.size() - 2].isLetterOrNumber())
                continue;
            laid_runs[r] = {
                widest_stretch(run) + QChar(QChar::LineSeparator), run.px, run.bold, true, false, true};
            glued = true;
        }
        Laid laid(laid_runs, font_, word_spacing_, std::vector<bool>(runs.size(), false), true);
        if (!laid.empty()) {
            // Each line at the narrowest holds one stretch, as wide as its
            // letters advance: the page counts no glyph past its advance. The
            // layout's least width leaves out a sign that begins a stretch
            // («+۹۸», «~user»), which its narrowest lines hold; a whole run's
            // stretches between its chances are as wide as set, an inline
            // block's as its text's.
            struct Stretch {
                qsizetype from, to;
                double width, px;
                qsizetype line_end;  // where its line ends, with the blanks and marks `to` leaves out
                bool uncut = false;  // all of it in runs kept uncut
            };
            const auto narrowest_lines = [&] {
                std::vector<Stretch> stretches;
                laid.layout.beginLayout();
                for (QTextLine line = laid.layout.createLine(); line.isValid();
                     line = laid.layout.createLine()) {
                    line.setLineWidth(1);
                    Stretch s{line.textStart(), line.textStart() + line.textLength(),
                              line.horizontalAdvance() / laid.scale, 0, line.textStart() + line.textLength()};
                    while (s.to > s.from && !prints(laid.text[s.to - 1])) --s.to;
                    s.uncut = s.from < s.to;
                    for (qsizetype i = s.from; i < s.to; ++i) {
                        s.px = std::max(s.px, laid.px[static_cast<std::size_t>(i)]);
                        s.uncut = s.uncut && laid.uncut[static_cast<std::size_t>(i)];
                    }
                    stretches.push_back(s);
                }
                laid.layout.endLayout();
                double widest = laid.layout.minimumWidth() / laid.scale;
                for (const Stretch& s : stretches) widest = std::max(widest, s.width);
                return std::pair{stretches, widest};
            };
            // The stretches the page keeps whole on its lines.
            auto [stretches, narrowest_width] = narrowest_lines();
            // Plain runs that nothing parts are one line at the narrowest: the
            // layout is the one advance() lays out (no box sets them apart),
            // and a line that takes no break is set alike at any width, so
            // its advance is the text's, which need not be laid out again.
            if (!known.advance && !glued && stretches.size() == 1 && stretches.front().from == 0 &&
                stretches.front().line_end == laid.text.size() &&
                std::none_of(runs.begin(), runs.end(), [](const Run& run) { return run.whole; })) {
                known.advance = stretches.front().width;
            }
            double least = 0, cuts = 0;
            for (const Run& run : runs) {
                if (run.whole && run.wraps) {
                    const Unbroken inside = unbroken({{run.text, run.px, run.bold}});
                    least = std::max(least, inside.least);
                    cuts = std::max(cuts, inside.cut);
                } else if (run.whole) {
                    for (const QString& part : run.text.split(QChar(zero_width_space)))
                        least = std::max(least, advance({{part, run.px, run.bold, true}}));
                }
            }
            // A stretch kept uncut needs no room past its narrowest as the
            // page counts it: in a column that narrow the page runs it on past
            // the line's end («۰۹۱۲۱۲۳۴۵۶۷&nbsp;-» by its mark) and sets the
            // same lines.
            double whole_room = narrowest_width;
            if (std::any_of(stretches.begin(), stretches.end(), [](const Stretch& s) { return s.uncut; })) {
                whole_room = 0;
                for (const Stretch& s : stretches)
                    if (!s.uncut) whole_room = std::max(whole_room, s.width);
            }
            // A stretch whose joined letters the page might cut needs its room
            // kept whole, never more than a letter's end form wider than it is
            // set.
            out.room = std::max(whole_room, least);
            out.cut = std::max(out.room, cuts);
            std::sort(stretches.begin(), stretches.end(),
                      [](const Stretch& a, const Stretch& b) { return a.width > b.width; });
            for (const Stretch& s : stretches) {
                if (s.uncut || s.width + end_form_spare_ * s.px <= out.room) continue;
                const auto [room, cut] = laid.room_kept_whole(s.from, s.to, s.width, alone_);
                out.room = std::max(out.room, room);
                out.cut = std::max(out.cut, cut);
            }
            // The narrowest as the page counts it, which can be less than it
            // keeps whole: a column as narrow cuts those stretches, and so gets
            // its room.
            const bool parted = laid.part_where_levels_change();
            // The page keeps such a stretch whole only where a line holds it
            // set as so parted, each side of the part shaped apart: the
            // digits of «سارا۷۸۳۶۲۲» kerned without the first, a pixel wider
            // than set whole. One kept uncut runs on past its line instead.
            for (const Stretch& s : parted ? stretches : std::vector<Stretch>{}) {
                if (s.uncut) continue;
                const std::size_t from = laid.marks_from[static_cast<std::size_t>(s.from)],
                                  to = laid.marks_from[static_cast<std::size_t>(s.to)];
                if (std::any_of(laid.parted_at.begin(), laid.parted_at.end(),
                                [&](std::size_t at) { return at > from && at < to; }))
                    out.room = std::max(out.room, laid.alone(static_cast<qsizetype>(from),
                                                             static_cast<qsizetype>(to), alone_));
            }
            out.least = std::max(least, parted ? narrowest_lines().second : narrowest_width);
            out.room = std::max(out.room, out.least);
            out.cut = std::max(out.cut, out.room);
            if (glued && parted) continue;
        }
        break;
    }
    known.unbroken = out;
    return out;
}

QString PrintedText::widest_stretch(const Run& run) {
    Laid laid({{run.text, run.px, run.bold}}, font_, word_spacing_, {false}, true);
    QString widest;
    double most = -1;
    laid.layout.beginLayout();
    for (QTextLine line = laid.layout.createLine(); line.isValid(); line = laid.layout.createLine()) {
        line.setLineWidth(1);
        qsizetype to = line.textStart() + line.textLength();
        while (to > line.textStart() && !prints(laid.text[to - 1])) --to;
        if (line.horizontalAdvance() <= most) continue;
        most = line.horizontalAdvance();
        widest = laid.text.mid(line.textStart(), to - line.textStart());
    }
    laid.layout.endLayout();
    return widest;
}

std::vector<PrintedText::Line> PrintedText::set(const std::vector<Run>& runs, double width, double indent,
                                                std::vector<qsizetype>* starts) {
    // A whole run is as wide as its text where the line holds that, else
    // as wide as the line (an inline block's width).
    std::vector<bool> fits(runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) fits[i] = runs[i].whole && this->width({runs[i]}) <= width;
    Laid laid(runs, font_, word_spacing_, fits);
    if (laid.empty()) return {};
    return laid.set(width * laid.scale, indent * laid.scale, starts);
}

std::vector<PrintedText::Line> PrintedText::lines(const std::vector<Run>& runs, double width, double indent,
                                                  bool widens) {
    // Kept by reference: what is measured below adds other runs, which
    // moves no entry.
    return lines_in(measures(runs), runs, width, indent, widens);
}

std::vector<PrintedText::Line> PrintedText::lines_in(Measures& known, const std::vector<Run>& runs,
                                                     double width, double indent, bool widens) {
    const auto asked = std::tuple(keyed_bits(width), keyed_bits(indent), widens);
    if (const auto found = known.lines.find(asked); found != known.lines.end()) return found->second;
    double room = width - width_spare;
    // A cell is at least as wide as its widest word, past the room it was
    // given; where that word fits the room, its lines are the room's, which
    // a plan has often laid out already.
    if (widens) {
        const double widest = known.unbroken ? known.unbroken->room : widest_unbroken(runs);
        if (widest > room) return known.lines.emplace(asked, set(runs, widest, indent)).first->second;
        std::vector<Line> same = lines_in(known, runs, width, indent, false);
        return known.lines.emplace(asked, std::move(same)).first->second;
    }
    // Where its lines begin is read from the same layout, as line_starts()
    // lays it out: a plan asks for both.
    std::vector<qsizetype> starts;
    std::vector<Line> set_lines = set(runs, room, indent, &starts);
    known.starts.emplace(std::pair(keyed_bits(width), keyed_bits(indent)), std::move(starts));
    return known.lines.emplace(asked, std::move(set_lines)).first->second;
}

std::vector<qsizetype> PrintedText::line_starts(const std::vector<Run>& runs, double width, double indent) {
    // Kept as lines() keeps its lines: a plan asks the same line again
    // candidate after candidate.
    Measures& known = measures(runs);
    const auto asked = std::pair(keyed_bits(width), keyed_bits(indent));
    if (const auto found = known.starts.find(asked); found != known.starts.end()) return found->second;
    return known.starts.emplace(asked, laid_starts(runs, width, indent)).first->second;
}

std::vector<qsizetype> PrintedText::laid_starts(const std::vector<Run>& runs, double width, double indent) {
    // As lines() sets them.
    const double room = width - width_spare;
    std::vector<bool> fits(runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) fits[i] = runs[i].whole && this->width({runs[i]}) <= room;
    Laid laid(runs, font_, word_spacing_, fits);
    if (laid.empty()) return {};
    return laid.starts(room * laid.scale, indent * laid.scale);
}

int PrintedText::line_count(const QString& text, double px, double width, bool bold, double indent) {
    return static_cast<int>(lines({{text, px, bold}}, width, indent).size());
}

double PrintedText::line_height(double px, bool bold) const {
    const Metrics& m = metrics_[bold ? 1 : 0];
    const double scale = px / layout_px;
    return std::round(m.ascent * scale) + std::round(m.descent * scale) + std::round(m.leading * scale);
}

}  // namespace tavirel
