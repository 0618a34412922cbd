#include "views/components/pdf/printed_text.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "views/components/style/load_embedded_vazirmatn_font.h"

namespace tavirel {

namespace {

// Texts are laid out at a large size and scaled, as design metrics scale
// exactly.
constexpr int layout_px = 100;
// A line is taken as full a little before the engine finds it so.
constexpr double width_spare = 0.5;

bool collapses(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
           c == QLatin1Char('\r') || c == QLatin1Char('\f');
}

// What a line's height follows: not a blank, nor a break chance or a
// non-joiner, which print nothing.
bool prints(QChar c) { return !c.isSpace() && c.unicode() != 0x200B && c.unicode() != 0x200C; }

// What `measure` gives for `key`, measured once.
template <class Value, class Measure>
Value kept(QHash<QString, Value>& known, const QString& key, Measure measure) {
    if (const auto found = known.constFind(key); found != known.cend()) return *found;
    return *known.insert(key, measure());
}

QFont at_layout_size(QFont font) {
    font.setPixelSize(layout_px);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

}  // namespace

// The runs as one text, blanks collapsed and the ends trimmed as the page
// does, with each character's size, in a layout of the printed font scaled
// to the largest size.
struct PrintedText::Laid {
    QString text;
    std::vector<double> px;  // per character
    double scale = 1;        // layout units per CSS pixel
    QTextLayout layout;

    Laid(const std::vector<Run>& runs, const QFont& font, double word_spacing) {
        double largest = 0;
        QList<QTextLayout::FormatRange> formats;
        for (const Run& run : runs) {
            const qsizetype start = text.size();
            for (QChar c : run.text) {
                if (collapses(c)) {
                    if (text.isEmpty() || text.back() == QLatin1Char(' ')) continue;
                    c = QLatin1Char(' ');
                }
                text += c;
                px.push_back(run.px);
            }
            if (text.size() == start) continue;
            largest = std::max(largest, run.px);
            QTextLayout::FormatRange range;
            range.start = static_cast<int>(start);
            range.length = static_cast<int>(text.size() - start);
            range.format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
            formats.append(range);
        }
        while (!text.isEmpty() && text.back() == QLatin1Char(' ')) {
            text.chop(1);
            px.pop_back();
        }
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

    // The lines at `width` layout units, the first `indent` shorter.
    std::vector<Line> set(double width, double indent) {
        std::vector<Line> lines;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(std::max(0.0, width - (lines.empty() ? indent : 0)));
            Line out{line.naturalTextWidth() / scale, 0};
            for (int i = line.textStart(); i < line.textStart() + line.textLength(); ++i)
                if (prints(text.at(i))) out.px = std::max(out.px, px[static_cast<std::size_t>(i)]);
            lines.push_back(out);
        }
        layout.endLayout();
        return lines;
    }
};

PrintedText::PrintedText() : font_(at_layout_size(load_vazirmatn_font_from_file())) {}

PrintedText::PrintedText(const QStringList& families) {
    QString family = QStringLiteral("sans-serif");
    for (const QString& f : families)
        if (QFontDatabase::hasFamily(f)) {
            family = f;
            break;
        }
    font_ = at_layout_size(QFont(family));
}

void PrintedText::set_word_spacing(double px) {
    word_spacing_ = px;
    widths_.clear();
    lines_.clear();
}

QString PrintedText::key_of(const std::vector<Run>& runs) const {
    QString key;
    for (const Run& run : runs)
        key += QStringLiteral("\x01%1 %2 ").arg(run.px).arg(run.bold ? 1 : 0) + run.text;
    return key;
}

double PrintedText::width(const QString& text, double px, bool bold) { return width({{text, px, bold}}); }

double PrintedText::width(const std::vector<Run>& runs) {
    return kept(widths_, QStringLiteral("w") + key_of(runs), [&] {
        Laid laid(runs, font_, word_spacing_);
        if (laid.empty()) return 0.0;
        laid.layout.beginLayout();
        QTextLine line = laid.layout.createLine();
        line.setNumColumns(static_cast<int>(laid.text.size()));
        const double result = line.naturalTextWidth() / laid.scale;
        laid.layout.endLayout();
        return result;
    });
}

double PrintedText::widest_unbroken(const std::vector<Run>& runs) {
    return kept(widths_, QStringLiteral("u") + key_of(runs), [&] {
        Laid laid(runs, font_, word_spacing_);
        if (laid.empty()) return 0.0;
        laid.set(1, 0);
        return laid.layout.minimumWidth() / laid.scale;
    });
}

std::vector<PrintedText::Line> PrintedText::lines(const std::vector<Run>& runs, double width, double indent,
                                                  bool widens) {
    const QString key = QStringLiteral("%1 %2 %3").arg(width).arg(indent).arg(widens ? 1 : 0) + key_of(runs);
    return kept(lines_, key, [&] {
        std::vector<Line> result;
        Laid laid(runs, font_, word_spacing_);
        if (laid.empty()) return result;
        const double room = (width - width_spare) * laid.scale;
        result = laid.set(room, indent * laid.scale);
        // A cell is at least as wide as its widest word, past the room it
        // was given.
        if (widens && laid.layout.minimumWidth() > room)
            result = laid.set(laid.layout.minimumWidth(), indent * laid.scale);
        return result;
    });
}

int PrintedText::line_count(const QString& text, double px, double width, bool bold, double indent) {
    return static_cast<int>(lines({{text, px, bold}}, width, indent).size());
}

double PrintedText::line_height(double px, bool bold) const {
    QFont font = font_;
    font.setBold(bold);
    const QFontMetricsF m(font);
    const double scale = px / layout_px;
    return std::round(m.ascent() * scale) + std::round(m.descent() * scale) + std::round(m.leading() * scale);
}

}  // namespace tavirel
