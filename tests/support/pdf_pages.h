#pragma once

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "support/latin_digits.h"
#include "support/pdf_tools.h"

namespace tavirel::testing {

// A word of a PDF page as pdftotext places it, in points from the page's
// top left corner.
struct PdfWord {
    int page = 0;  // from 1
    QString text;  // folded as pdf_plain_text folds it
    QRectF box;
};

// Words in their lines, page by page from the top, each line's from the
// right where `right_to_left`, else from the left. A line: the words of a
// page whose middles stand within half a word's height of its first
// word's, whatever their sizes.
inline std::vector<std::vector<PdfWord>> in_lines(std::vector<PdfWord> words, bool right_to_left) {
    std::stable_sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
        return a.page != b.page ? a.page < b.page : a.box.center().y() < b.box.center().y();
    });
    std::vector<std::vector<PdfWord>> lines;
    for (const PdfWord& w : words) {
        if (lines.empty() || lines.back().front().page != w.page ||
            std::abs(w.box.center().y() - lines.back().front().box.center().y()) > w.box.height() / 2)
            lines.emplace_back();
        lines.back().push_back(w);
    }
    for (auto& line : lines)
        std::stable_sort(line.begin(), line.end(), [&](const PdfWord& a, const PdfWord& b) {
            return right_to_left ? a.box.right() > b.box.right() : a.box.left() < b.box.left();
        });
    return lines;
}

// The words in that order, one line after another.
inline void sort_in_lines(std::vector<PdfWord>& words, bool right_to_left) {
    const auto lines = in_lines(words, right_to_left);
    words.clear();
    for (const auto& line : lines) words.insert(words.end(), line.begin(), line.end());
}

// `as_written` keeps the characters a reader does not see, which a copy
// or a search of the page's text still meets.
inline std::vector<PdfWord> pdf_words(const QString& path, bool as_written = false) {
    std::vector<PdfWord> words;
    const QString boxes =
        program_output(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"),
                                                     QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    static const QRegularExpression page_re(QStringLiteral("<page "));
    static const QRegularExpression word_re(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    int page = 0;
    for (const QString& line : boxes.split(QLatin1Char('\n'))) {
        if (line.contains(page_re)) ++page;
        const auto m = word_re.match(line);
        if (!m.hasMatch()) continue;
        // The list is XML: a word's «&», «<», «>» and quotes come escaped.
        QString text = m.captured(5);
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
            .replace(QStringLiteral("&#39;"), QStringLiteral("'"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        // Zero-width spaces and word joiners are no letters a reader sees.
        if (!as_written) text.remove(QChar(0x200B)).remove(QChar(0x2060));
        words.push_back({page, text.normalized(QString::NormalizationForm_KC),
                         QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return words;
}

// What keeps the school year of a page's head from standing whole on the
// line of its label: empty when nothing does. The year, stored «1405-1406»
// as the office types it, reads so from the left; its pieces are the words
// holding either year, in Latin or Persian digits.
// The label is looked for in its line read from the right, blanks left
// out: pdftotext gives a word's letters from the left, and a page Qt
// prints gives each joined letter as a word of its own. An empty label is
// not looked for.
inline std::string pdf_school_year_faults(const std::vector<PdfWord>& words, const QString& label) {
    std::vector<const PdfWord*> pieces;
    for (const PdfWord& w : words)
        if (latin_digits(w.text).contains(QStringLiteral("1405")) ||
            latin_digits(w.text).contains(QStringLiteral("1406")))
            pieces.push_back(&w);
    if (pieces.empty()) return "no year";
    const auto same_line = [](const PdfWord& a, const PdfWord& b) {
        return a.page == b.page && std::abs(a.box.top() - b.box.top()) <= 1;
    };
    std::string faults;
    for (const PdfWord* p : pieces)
        if (!same_line(*p, *pieces.front())) {
            for (const PdfWord* q : pieces) faults += "«" + q->text.toStdString() + "» ";
            return faults + "on more than one line";
        }
    std::vector<const PdfWord*> line;
    for (const PdfWord& w : words)
        if (same_line(w, *pieces.front())) line.push_back(&w);
    std::sort(line.begin(), line.end(),
              [](const PdfWord* a, const PdfWord* b) { return a->box.left() < b->box.left(); });
    QString from_left, from_right;
    for (const PdfWord* w : line) {
        from_left += latin_digits(w->text);
        QString letters = w->text;
        std::reverse(letters.begin(), letters.end());
        from_right.prepend(letters);
    }
    if (!from_left.contains(QStringLiteral("1405-1406")))
        faults += "the year reads «" + from_left.toStdString() + "» ";
    if (!label.isEmpty() && !from_right.contains(QString(label).remove(QLatin1Char(' '))))
        faults += "its label is not on its line «" + from_right.toStdString() + "»";
    return faults;
}

// Where a table's title stands on a sheet without the table's heading row
// and first row under it: "page N: ..." for each, read back from the PDF.
// A title, a heading row and a first row are known by a word of each
// (`title`, `heading`, and `first` under the heading's word); a title
// whose next word of its kind comes first has lost its table.
inline std::vector<std::string> pdf_titles_left_without_their_first_row(const std::vector<PdfWord>& words,
                                                                        const QString& title,
                                                                        const QString& heading,
                                                                        const QString& first) {
    const auto below = [&](int page, double y, const QString& text, double from_x = -1, double to_x = 1e9) {
        const PdfWord* found = nullptr;
        for (const auto& w : words)
            if (w.page == page && w.text == text && w.box.top() > y && w.box.center().x() >= from_x &&
                w.box.center().x() <= to_x && (!found || w.box.top() < found->box.top()))
                found = &w;
        return found;
    };
    std::vector<std::string> alone;
    for (const auto& t : words) {
        if (t.text != title) continue;
        const auto where = "page " + std::to_string(t.page) + ": ";
        const auto* head = below(t.page, t.box.bottom(), heading);
        const auto* next_title = below(t.page, t.box.bottom(), title);
        if (!head || (next_title && next_title->box.top() < head->box.top())) {
            alone.push_back(where + "a title ends the sheet");
            continue;
        }
        const auto* row = below(t.page, head->box.bottom(), first, head->box.left(), head->box.right());
        if (!row || (next_title && next_title->box.top() < row->box.top()))
            alone.push_back(where + "a title and its heading row end the sheet");
    }
    return alone;
}
inline std::vector<std::string> pdf_titles_left_without_their_first_row(const QString& path,
                                                                        const QString& title,
                                                                        const QString& heading,
                                                                        const QString& first) {
    return pdf_titles_left_without_their_first_row(pdf_words(path), title, heading, first);
}

// A PDF page as a grey (or a colour) picture at `dpi`, as pdftoppm draws
// it; null when there is no such page. Written uncompressed: a PNG takes
// longer to write than the page to draw.
inline QImage pdf_page_image(const QString& path, int page = 1, int dpi = 50, bool colour = false) {
    QTemporaryDir dir;
    const QString stem = dir.filePath(QStringLiteral("page"));
    QStringList args = {QStringLiteral("-r"), QString::number(dpi),  QStringLiteral("-singlefile"),
                        QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                        QString::number(page)};
    if (!colour) args.prepend(QStringLiteral("-gray"));
    program_output(QStringLiteral("pdftoppm"), args << path << stem);
    return QImage(stem + (colour ? QStringLiteral(".ppm") : QStringLiteral(".pgm")));
}

// A stretch of a PDF page in colour at `dpi`: `box` (in points from the
// page's top left corner), out to whole pixels, and what it covers.
struct PdfCrop {
    QImage image;
    QRectF box;
    double scale = 1;  // pixels a point
};
inline PdfCrop pdf_page_crop(const QString& path, int page, int dpi, const QRectF& box) {
    const double scale = dpi / 72.0;
    const QRect pixels = QRectF(box.topLeft() * scale, box.bottomRight() * scale).toAlignedRect();
    QTemporaryDir dir;
    const QString stem = dir.filePath(QStringLiteral("crop"));
    program_output(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-singlefile"),
                    QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                    QStringLiteral("-x"), QString::number(pixels.x()), QStringLiteral("-y"),
                    QString::number(pixels.y()), QStringLiteral("-W"), QString::number(pixels.width()),
                    QStringLiteral("-H"), QString::number(pixels.height()), path, stem});
    return {QImage(stem + QStringLiteral(".ppm")),
            QRectF(QPointF(pixels.topLeft()) / scale, QSizeF(pixels.size()) / scale), scale};
}

// Every page of a PDF as pdf_page_image draws it, grey, drawn at once.
inline std::vector<QImage> pdf_page_images(const QString& path, int dpi) {
    QTemporaryDir dir;
    program_output(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-gray"), QStringLiteral("-r"), QString::number(dpi), path,
                    dir.filePath(QStringLiteral("page"))});
    std::vector<QImage> pages;
    // Named page-1.pgm, or page-01.pgm and on, in order.
    for (const QString& file :
         QDir(dir.path()).entryList({QStringLiteral("page-*.pgm")}, QDir::Files, QDir::Name))
        pages.push_back(QImage(dir.filePath(file)));
    return pages;
}

// Where a PDF page is inked: the box of its non-white pixels as fractions of
// the page's width and height (0 to 1, from the top left); empty for a blank
// page.
inline QRectF pdf_ink_box(const QString& path, int page = 1) {
    const QImage image = pdf_page_image(path, page);
    if (image.isNull()) return {};
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 200) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) return {};
    const double w = image.width(), h = image.height();
    return QRectF(QPointF(left / w, top / h), QPointF((right + 1) / w, (bottom + 1) / h));
}

// Whether a PDF page's lowest ink is a rule across at least 40% of its
// width, as a table's bottom edge is: not the sides of a row cut at the foot
// of the sheet, nor the tops of a line of text.
inline bool pdf_page_ends_on_a_rule(const QString& path, int page) {
    const QImage image = pdf_page_image(path, page, 100);
    for (int y = image.height() - 1; y >= 0; --y) {
        int dark = 0;
        for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 200;
        if (dark > 0) return dark > 0.4 * image.width();
    }
    return false;
}

// Where a PDF page's tables stand open: the heights, in points from the
// page's top, at which a vertical rule (a pixel column inked unbroken along
// at least a quarter inch, which text never is) begins or ends without a
// horizontal rule there (ink going on from it a fifth of an inch to one
// side), as a table's edge missing at the foot or the top of a sheet.
// Empty when every table on the page is closed. A pixel is inked below the
// grey `ink`.
inline std::vector<double> pdf_page_open_rules(const QString& path, int page, int ink = 200) {
    constexpr int dpi = 100, least_run = dpi / 4, least_rule = dpi / 5;
    const QImage image = pdf_page_image(path, page, dpi).convertToFormat(QImage::Format_Grayscale8);
    const int width = image.width(), height = image.height();
    std::vector<char> dark(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const uchar* line = image.constScanLine(y);
        for (int x = 0; x < width; ++x) dark[y * width + x] = line[x] < ink;
    }
    const auto inked = [&](int x, int y) {
        return x >= 0 && x < width && y >= 0 && y < height && dark[y * width + x];
    };
    // A rule meets (x, y), give or take the pixels an edge is drawn over
    // and a rounded corner.
    const auto crossed = [&](int x, int y) {
        for (int row = y - 4; row <= y + 4; ++row)
            for (const int step : {-1, 1}) {
                int from = x;
                while (std::abs(from - x) < 5 && !inked(from, row)) from += step;
                int run = 0;
                while (run < least_rule && inked(from + run * step, row)) ++run;
                if (run == least_rule) return true;
            }
        return false;
    };
    std::vector<double> open;
    const auto note = [&](int y) {
        const double at = std::round(y * 72.0 / dpi);
        if (std::find(open.begin(), open.end(), at) == open.end()) open.push_back(at);
    };
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height;) {
            if (!inked(x, y)) {
                ++y;
                continue;
            }
            const int top = y;
            while (inked(x, y)) ++y;
            if (y - top < least_run) continue;
            if (!crossed(x, top)) note(top);
            if (!crossed(x, y - 1)) note(y - 1);
        }
    std::sort(open.begin(), open.end());
    return open;
}

// A stretch of inked pixels along one pixel row or column of a page drawn
// in grey: `line` is the row's y or the column's x, [from, to] the stretch
// along it.
struct PdfInkRun {
    int line, from, to;
};

// The stretches at least `least` pixels long, inked below the grey `ink`, of
// each pixel row (`across`) or else each column, line by line, each line's
// in order along it.
inline std::vector<PdfInkRun> pdf_ink_runs(const QImage& grey, bool across, int ink, int least) {
    const int lines = across ? grey.height() : grey.width(), length = across ? grey.width() : grey.height();
    const auto inked = [&](int line, int at) {
        return (across ? grey.constScanLine(line)[at] : grey.constScanLine(at)[line]) < ink;
    };
    std::vector<PdfInkRun> runs;
    for (int line = 0; line < lines; ++line)
        for (int at = 0; at < length;) {
            if (!inked(line, at)) {
                ++at;
                continue;
            }
            const int from = at;
            while (at < length && inked(line, at)) ++at;
            if (at - from >= least) runs.push_back({line, from, at - 1});
        }
    return runs;
}

// The longest of `runs`, the first of equals: a page's widest horizontal
// rule, at whose ends its tables' sides stand.
inline std::optional<PdfInkRun> pdf_widest_run(const std::vector<PdfInkRun>& runs) {
    const auto widest = std::max_element(
        runs.begin(), runs.end(),
        [](const PdfInkRun& a, const PdfInkRun& b) { return a.to - a.from < b.to - b.from; });
    if (widest == runs.end()) return std::nullopt;
    return *widest;
}

// Where a PDF page's column rules stop short of their table's ends:
// "x X: ..." for each vertical rule (a pixel column inked unbroken along at
// least a quarter inch) inside a table that does not run from the table's
// top to its bottom on the sheet, as its two sides do, and for a side
// that runs on past the other. The sides stand at the ends of the page's
// widest horizontal rule; a table is the stretch of its left side. A pixel
// is inked below the grey `ink`.
// `page` is the page drawn at 100 dpi (pdf_page_images).
inline std::vector<std::string> pdf_page_short_rules(const QImage& page, int ink = 200) {
    constexpr int dpi = 100, least_run = dpi / 4, slack = 3;
    const QImage image = page.convertToFormat(QImage::Format_Grayscale8);
    const auto sides = pdf_widest_run(pdf_ink_runs(image, true, ink, 1));
    if (!sides) return {};
    const int side_left = sides->from, side_right = sides->to;
    // The runs of a pixel column and of its neighbours that overlap or meet
    // are one rule: a row's rule may stand a pixel aside from the next's.
    struct Rule {
        int left, right, top, bottom;
    };
    std::vector<Rule> rules;
    for (const PdfInkRun& run : pdf_ink_runs(image, false, ink, least_run)) {
        const int x = run.line, top = run.from, bottom = run.to;
        const auto joined = std::find_if(rules.begin(), rules.end(), [&](const Rule& r) {
            return r.right >= x - 1 && r.top <= bottom + 2 && top <= r.bottom + 2;
        });
        if (joined == rules.end()) {
            rules.push_back({x, x, top, bottom});
            continue;
        }
        joined->right = x;
        joined->top = std::min(joined->top, top);
        joined->bottom = std::max(joined->bottom, bottom);
    }
    const auto at_side = [&](const Rule& r, int side) {
        return r.left - slack <= side && side <= r.right + slack;
    };
    const auto pt = [](int px) { return std::to_string(static_cast<int>(std::lround(px * 72.0 / dpi))); };
    std::vector<std::string> faults;
    for (const Rule& left : rules) {
        if (!at_side(left, side_left)) continue;
        const auto same_stretch = [&](const Rule& r) {
            return std::abs(r.top - left.top) <= slack && std::abs(r.bottom - left.bottom) <= slack;
        };
        for (const Rule& r : rules) {
            if (&r == &left || r.bottom < left.top || r.top > left.bottom || same_stretch(r)) continue;
            faults.push_back("x " + pt(r.left) + ": a rule from " + pt(r.top) + " to " + pt(r.bottom) +
                             " in a table from " + pt(left.top) + " to " + pt(left.bottom));
        }
        if (std::none_of(rules.begin(), rules.end(),
                         [&](const Rule& r) { return at_side(r, side_right) && same_stretch(r); }))
            faults.push_back("x " + pt(side_right) + ": the right side does not run from " + pt(left.top) +
                             " to " + pt(left.bottom));
    }
    return faults;
}
inline std::vector<std::string> pdf_page_short_rules(const QString& path, int page, int ink = 200) {
    return pdf_page_short_rules(pdf_page_image(path, page, 100), ink);
}

// How the first table on a PDF page meets its heading where it goes on
// from the sheet before: empty when each of the heading's vertical rules
// runs unbroken from the heading's top rule to past the first rule under
// it, and that rule is one rule thick; else what is wrong, with the x of a
// rule that stops short, in points. A rule is a pixel row inked across at
// least 40% of the page; a pixel is inked below the grey `ink` (light rules,
// #ccc, need more than the default).
inline std::vector<std::string> pdf_page_heading_joins(const QString& path, int page, int ink = 200) {
    constexpr int dpi = 192, css = dpi / 96;  // two pixels a CSS pixel
    const QImage image = pdf_page_image(path, page, dpi).convertToFormat(QImage::Format_Grayscale8);
    const int width = image.width(), height = image.height();
    const auto inked = [&](int x, int y) { return image.constScanLine(y)[x] < ink; };
    std::vector<std::pair<int, int>> bands;  // rows of the first two rules
    for (int y = 0; y < height && bands.size() < 2; ++y) {
        int dark = 0;
        for (int x = 0; x < width; ++x) dark += inked(x, y);
        if (dark < 0.4 * width) continue;
        const int top = y;
        while (y + 1 < height) {
            int next = 0;
            for (int x = 0; x < width; ++x) next += inked(x, y + 1);
            if (next < 0.4 * width) break;
            ++y;
        }
        bands.emplace_back(top, y);
    }
    if (bands.size() < 2) return {"no table at the top"};
    std::vector<std::string> faults;
    if (bands[1].second - bands[1].first + 1 > css + 1)
        faults.push_back("the rule under the heading is " +
                         std::to_string(bands[1].second - bands[1].first + 1) + " pixels thick");
    // The heading's vertical rules: pixel columns inked all along between
    // the two rules; each must go on unbroken past the second.
    const int from = bands[0].first, to = bands[1].second + 3 * css;
    for (int x = 0; x < width; ++x) {
        bool rule = true;
        for (int y = bands[0].second + 1; rule && y < bands[1].first; ++y) rule = inked(x, y);
        if (!rule) continue;
        for (int y = from; y <= to && y < height; ++y)
            if (!inked(x, y)) {
                faults.push_back("a rule stops short at x " + std::to_string(x * 72 / dpi));
                break;
            }
        while (x + 1 < width && inked(x + 1, bands[0].second + 1)) ++x;
    }
    return faults;
}

// Where a report's footer stands apart from its last rows, read back sheet
// by sheet: "page N: ..." for each fault. The footer is known by a word of
// its first line and one of its last (`first_line`, `last_line`, each a
// part of a word read back), the table's last row by `last_row`, a word
// found nowhere else. The footer stands whole on one sheet, and that sheet
// holds the last row. Every sheet's tables are closed (a pixel is inked
// below the grey `ink`), a sheet that begins with a table's heading row
// (known by `heading`, a word of it) goes on from the sheet before and
// meets its rules there, and no sheet is blank.
inline std::vector<std::string> pdf_footer_faults(const QString& path, const QString& first_line,
                                                  const QString& last_line, const QString& last_row,
                                                  const QString& heading, int ink = 200) {
    const auto words = pdf_words(path);
    const QString info = program_output(QStringLiteral("pdfinfo"), {path});
    const auto count = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    const int pages = count.hasMatch() ? count.captured(1).toInt() : 0;
    const auto page_of = [&](const QString& part) {
        std::vector<int> found;
        for (const auto& w : words)
            if (w.text.contains(part)) found.push_back(w.page);
        return found;
    };
    std::vector<std::string> faults;
    const auto first = page_of(first_line), last = page_of(last_line), row = page_of(last_row);
    if (first.size() != 1 || last.size() != 1 || row.size() != 1)
        return {"the footer or the last row is not read back"};
    const auto where = [](int page) { return "page " + std::to_string(page) + ": "; };
    if (first[0] != last[0]) faults.push_back(where(first[0]) + "the footer goes on to the next sheet");
    if (last[0] != row[0]) faults.push_back(where(last[0]) + "the footer stands without the last row");
    for (int page = 1; page <= pages; ++page) {
        const PdfWord* top = nullptr;
        for (const auto& w : words)
            if (w.page == page && (!top || w.box.top() < top->box.top())) top = &w;
        if (!top) {
            faults.push_back(where(page) + "blank");
            continue;
        }
        for (const double y : pdf_page_open_rules(path, page, ink))
            faults.push_back(where(page) + "a rule open at " + std::to_string(y));
        const bool heading_on_top = std::any_of(words.begin(), words.end(), [&](const PdfWord& w) {
            return w.page == page && w.text == heading && w.box.top() < top->box.top() + 2;
        });
        if (page > 1 && heading_on_top)
            for (const auto& join : pdf_page_heading_joins(path, page, ink))
                faults.push_back(where(page) + join);
    }
    return faults;
}

// Where a PDF page's horizontal rules stop short of their table's sides:
// "y Y: from X1 to X2" for each pixel row inked unbroken along at least an
// inch and a half (no line of text is) that does not run from the table's
// left side to its right, as a rule across only some of its columns does.
// The sides stand at the ends of the page's widest horizontal rule. A pixel
// is inked below the grey `ink`.
// `page` is the page drawn at 100 dpi (pdf_page_images).
inline std::vector<std::string> pdf_page_partial_rules(const QImage& page, int ink = 200) {
    constexpr int dpi = 100, least_run = dpi * 3 / 2, slack = 3;
    const QImage image = page.convertToFormat(QImage::Format_Grayscale8);
    const std::vector<PdfInkRun> runs = pdf_ink_runs(image, true, ink, least_run);
    const auto sides = pdf_widest_run(runs);
    if (!sides) return {};
    const int side_left = sides->from, side_right = sides->to;
    const auto pt = [](int px) { return std::to_string(static_cast<int>(std::lround(px * 72.0 / dpi))); };
    std::vector<std::string> faults;
    for (const PdfInkRun& r : runs)
        if (r.from > side_left + slack || r.to < side_right - slack)
            faults.push_back("y " + pt(r.line) + ": from " + pt(r.from) + " to " + pt(r.to));
    return faults;
}
inline std::vector<std::string> pdf_page_partial_rules(const QString& path, int page, int ink = 200) {
    return pdf_page_partial_rules(pdf_page_image(path, page, 100), ink);
}

// The horizontal rules of a PDF page drawn at `dpi` between `from` and `to`
// (points from the page's top): each run of pixel rows inked across at
// least `across` of the page's width, as the run's middle in points. Two
// rules with a pixel row of paper between them are two. A band with text
// in it may count a line of words as a rule at 40%, never at 80%. A pixel
// is inked below the grey `ink`.
inline std::vector<double> pdf_page_rules(const QString& path, int page, double from, double to,
                                          int dpi = 200, double across = 0.4, int ink = 200) {
    const QImage image = pdf_page_image(path, page, dpi);
    std::vector<double> rules;
    int run_from = -1;
    const int first = std::max(0, static_cast<int>(from * dpi / 72)),
              last = std::min(image.height(), static_cast<int>(to * dpi / 72) + 1);
    for (int y = first; y <= last; ++y) {
        int dark = 0;
        for (int x = 0; y < last && x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < ink;
        const bool rule = dark > across * image.width();
        if (rule && run_from < 0) run_from = y;
        if (!rule && run_from >= 0) {
            rules.push_back((run_from + y) / 2.0 * 72.0 / dpi);
            run_from = -1;
        }
    }
    return rules;
}

// What is printed over a table's heading row where it is repeated atop a
// sheet, and across a sheet's foot, read back sheet by sheet: "page N: ..."
// for each word in the heading row's band (from the sheet's top down to
// the rule under the heading row) that is not one of its own, for such a
// sheet with no rule under the heading row, and for a word that reaches
// past a sheet's lower margin, a line cut in two. The heading row is known
// by `first`, a word of it, and its words are read where it first stands,
// between its rules; a later sheet whose top holds `first` begins with it.
// The sheets are A4 with margins of 10 mm; the rules are inked below the
// grey `ink`.
inline std::vector<std::string> pdf_heading_faults(const QString& path, const QString& first, int ink = 200) {
    constexpr double margin = 10 * 72 / 25.4, foot = 297 * 72 / 25.4 - margin;
    const auto words = pdf_words(path);
    const auto at =
        std::find_if(words.begin(), words.end(), [&](const PdfWord& w) { return w.text == first; });
    if (at == words.end()) return {"no heading row"};
    double above = -1, below = 1e9;
    for (const double y :
         pdf_page_rules(path, at->page, at->box.top() - 60, at->box.bottom() + 60, 192, 0.8, ink)) {
        if (y < at->box.top()) above = std::max(above, y);
        if (y > at->box.bottom()) below = std::min(below, y);
    }
    if (above < 0 || below > 1e8) return {"the heading row's rules are not read back"};
    QStringList own;
    for (const auto& w : words)
        if (w.page == at->page && w.box.center().y() > above && w.box.center().y() < below) own << w.text;
    std::vector<std::string> faults;
    const auto where = [](int page) { return "page " + std::to_string(page) + ": "; };
    const int pages = words.empty() ? 0 : words.back().page;
    for (int page = 1; page <= pages; ++page) {
        for (const auto& w : words)
            if (w.page == page && w.box.bottom() > foot + 0.5)
                faults.push_back(where(page) + "«" + w.text.toStdString() + "» cut at the foot");
        const auto head = std::find_if(words.begin(), words.end(), [&](const PdfWord& w) {
            return w.page == page && w.text == first && w.box.top() < margin + (at->box.top() - above) + 12;
        });
        if (page == at->page || head == words.end()) continue;
        const auto rules =
            pdf_page_rules(path, page, head->box.bottom(), head->box.bottom() + 40, 192, 0.8, ink);
        if (rules.empty()) {
            faults.push_back(where(page) + "no rule under the repeated heading row");
            continue;
        }
        for (const auto& w : words)
            if (w.page == page && w.box.top() < rules.front() && !own.contains(w.text))
                faults.push_back(where(page) + "«" + w.text.toStdString() + "» over the heading row");
    }
    return faults;
}

// A student's photo for printed pages, 200 x 300 pixels: blue, with a red
// band over its top 45 rows, so that a page shows whether its top is cut.
inline QByteArray photo_with_red_top() {
    QImage image(200, 300, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < 45; ++y)
        for (int x = 0; x < 200; ++x) image.setPixel(x, y, qRgb(255, 0, 0));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return jpeg;
}

// Of the red and the blue pixels of a page, the red ones' share: 0.15 where
// photo_with_red_top is printed whole, less where its top is cut.
inline double red_top_share(const QImage& page) {
    int red = 0, blue = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 80 && c.blue() < 80) ++red;
            if (c.blue() > 200 && c.red() < 80 && c.green() < 80) ++blue;
        }
    return red + blue > 0 ? static_cast<double>(red) / (red + blue) : 0.0;
}

// The pages of a PDF, from 1 to `pages`, that pdftotext finds no text on.
inline std::vector<int> pdf_blank_pages(const QString& path, int pages) {
    std::vector<int> blank;
    for (int page = 1; page <= pages; ++page) {
        const QString text = program_output(
            QStringLiteral("pdftotext"),
            {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
             QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
        if (text.trimmed().isEmpty()) blank.push_back(page);
    }
    return blank;
}

// Keeps a copy of the file, under `name`.pdf, in the folder that
// TAVIREL_TEST_PDF_DIR names, for a person to look at; nothing when unset.
inline void keep_pdf(const QString& path, const QString& name) {
    const QString folder = qEnvironmentVariable("TAVIREL_TEST_PDF_DIR");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    const QString copy = QDir(folder).filePath(name + QStringLiteral(".pdf"));
    QFile::remove(copy);
    QFile::copy(path, copy);
}

}  // namespace tavirel::testing
