#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "support/pdf_pages.h"
#include "support/printed_table.h"

namespace tavirel::testing {

// A student paper's head as its first sheet prints it, in points: the
// words above the head's rule (the 2px blue line under it), in reading
// order (lines from the top, a line's words from the right); the rule's
// ends; and the photo's frame, where the paper prints photo_with_red_top.
struct PrintedHead {
    std::vector<PdfWord> words;
    QRectF rule, photo;
};

// Whether a pixel is of the head's rule (#0d47a1).
inline bool rule_blue(QRgb c) {
    return std::abs(qRed(c) - 13) < 40 && std::abs(qGreen(c) - 71) < 40 && std::abs(qBlue(c) - 161) < 40;
}

// The rule found at 100 dpi (`coarse`), drawn again at 600 dpi: its ends
// where the longest run of its blue ends, its top and bottom the rows
// whose run is at least half as long.
inline QRectF drawn_rule(const QString& path, const QRectF& coarse) {
    const PdfCrop crop = pdf_page_crop(path, 1, 600, coarse.adjusted(-2, -2, 2, 2));
    const QImage& image = crop.image;
    // Per pixel row, its longest run of blue: its first and last pixels.
    std::vector<std::pair<int, int>> runs(static_cast<std::size_t>(image.height()), {0, -1});
    const auto length = [&](int y) {
        const auto& run = runs[static_cast<std::size_t>(y)];
        return run.second - run.first + 1;
    };
    int longest = 0;
    for (int y = 0; y < image.height(); ++y) {
        auto& best = runs[static_cast<std::size_t>(y)];
        for (int x = 0, run = 0; x < image.width(); ++x) {
            run = rule_blue(image.pixel(x, y)) ? run + 1 : 0;
            if (run > best.second - best.first + 1) best = {x - run + 1, x};
        }
        if (length(y) > length(longest)) longest = y;
    }
    if (length(longest) <= 0) return coarse;
    int top = longest, bottom = longest;
    while (top > 0 && 2 * length(top - 1) >= length(longest)) --top;
    while (bottom + 1 < image.height() && 2 * length(bottom + 1) >= length(longest)) ++bottom;
    const auto& ends = runs[static_cast<std::size_t>(longest)];
    const QPointF origin = crop.box.topLeft();
    return QRectF(origin + QPointF(ends.first, top) / crop.scale,
                  origin + QPointF(ends.second + 1, bottom + 1) / crop.scale);
}

// The photo's frame about the one found at 100 dpi (`coarse`) on `page`,
// drawn again at 600 dpi: on each side, where the ink going out from the
// picture's middle first ends (a pixel nearer white than the frame's
// #999), the nearest to the middle over the middle half of the side, so
// that a word against the frame does not move its edge.
inline QRectF drawn_frame(const QString& path, const QRectF& coarse, int page = 1) {
    const PdfCrop crop = pdf_page_crop(path, page, 600, coarse.adjusted(-3, -3, 3, 3));
    const QImage& image = crop.image;
    const auto inked = [&](int x, int y) {
        const QRgb c = image.pixel(x, y);
        return std::min({qRed(c), qGreen(c), qBlue(c)}) < 204;
    };
    const int mid_x = image.width() / 2, mid_y = image.height() / 2;
    int left = 0, right = image.width(), top = 0, bottom = image.height();
    for (int y = image.height() / 4; y < image.height() * 3 / 4; ++y) {
        int x = mid_x;
        while (x < image.width() && inked(x, y)) ++x;
        right = std::min(right, x);
        for (x = mid_x; x >= 0 && inked(x, y);) --x;
        left = std::max(left, x + 1);
    }
    for (int x = image.width() / 4; x < image.width() * 3 / 4; ++x) {
        int y = mid_y;
        while (y < image.height() && inked(x, y)) ++y;
        bottom = std::min(bottom, y);
        for (y = mid_y; y >= 0 && inked(x, y);) --y;
        top = std::max(top, y + 1);
    }
    const QPointF origin = crop.box.topLeft();
    return QRectF(origin + QPointF(left, top) / crop.scale, origin + QPointF(right, bottom) / crop.scale);
}

inline PrintedHead printed_head(const QString& path) {
    constexpr int dpi = 100;
    const double pt = 72.0 / dpi;
    const QImage page = pdf_page_image(path, 1, dpi, true);
    PrintedHead head;
    // The rule: the longest run of its blue (#0d47a1) across the sheet.
    int rule_y = -1, rule_left = 0, rule_right = -1;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0, run = 0; x < page.width(); ++x) {
            run = rule_blue(page.pixel(x, y)) ? run + 1 : 0;
            if (run > rule_right - rule_left + 1) {
                rule_y = y;
                rule_left = x - run + 1;
                rule_right = x;
            }
        }
    // The photo's red top and blue body, above the rule (an emoji of the
    // footer has both colours too).
    int photo_left = page.width(), photo_right = -1, photo_top = page.height(), photo_bottom = -1;
    for (int y = 0; y < rule_y; ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            const bool red = c.red() > 200 && c.green() < 80 && c.blue() < 80;
            const bool blue = c.blue() > 200 && c.red() < 80 && c.green() < 80;
            if (red || blue) {
                photo_left = std::min(photo_left, x);
                photo_right = std::max(photo_right, x);
                photo_top = std::min(photo_top, y);
                photo_bottom = std::max(photo_bottom, y);
            }
        }
    if (rule_y < 0) {
        ADD_FAILURE() << "no head rule on the first sheet of " << path.toStdString();
        return head;
    }
    // A pixel at 100 dpi is most of one of the page's: where a name fills
    // its row to the frame, the edges are drawn again finer.
    head.rule = drawn_rule(path, QRectF(QPointF(rule_left * pt, rule_y * pt),
                                        QPointF((rule_right + 1) * pt, (rule_y + 1) * pt)));
    // The frame is a pixel round the picture.
    if (photo_right >= 0)
        head.photo = drawn_frame(path, QRectF(QPointF((photo_left - 1) * pt, (photo_top - 1) * pt),
                                              QPointF((photo_right + 2) * pt, (photo_bottom + 2) * pt)));
    for (const PdfWord& w : pdf_words(path))
        if (w.page == 1 && w.box.bottom() <= head.rule.top()) head.words.push_back(w);
    sort_in_lines(head.words, true);
    return head;
}

// The words of the head that lie over the photo's frame or past the ends
// of its rule.
inline std::vector<std::string> head_overlaps(const PrintedHead& head) {
    std::vector<std::string> faults;
    for (const PdfWord& w : head.words) {
        const std::string word = "«" + w.text.toStdString() + "»";
        if (!head.photo.isEmpty() && w.box.intersects(head.photo)) faults.push_back(word + " over the photo");
        if (w.box.left() < head.rule.left() - 0.5 || w.box.right() > head.rule.right() + 0.5)
            faults.push_back(word + " past the head's edge");
    }
    return faults;
}

// The word as its reader reads it: pdftotext gives a Persian word from the
// left.
inline QString read_word(QString printed) {
    std::reverse(printed.begin(), printed.end());
    return printed;
}

// Reads a labelled value of the head back, from the first word of its
// label (`text`'s first word, the first time it stands before `text`'s
// second word, or before the piece of it its line ends with) on, as
// PrintedNames reads a cell: every letter once and in place, going on to
// a further line only at a blank or after a non-joiner, or where the parts
// of `run_together` meet («محمدعلی|زاده|فراهانی»).
inline void read_head_value(const PrintedHead& head, const QString& text,
                            const QStringList& run_together = {}) {
    SCOPED_TRACE(text.toStdString());
    // A lam-alef is read back as alef-lam.
    const QStringList label =
        QString(text).replace(QStringLiteral("لا"), QStringLiteral("ال")).split(QLatin1Char(' '));
    const auto& words = head.words;
    const auto begins_second = [&](const PdfWord& w) {
        const QString read = read_word(w.text);
        return !read.isEmpty() && label.value(1).startsWith(read);
    };
    std::size_t at = 0;
    while (at + 1 < words.size() && (read_word(words[at].text) != label[0] || !begins_second(words[at + 1])))
        ++at;
    if (at + 1 >= words.size()) return ADD_FAILURE() << "the label is not printed";
    QString letters = text;
    letters.remove(QRegularExpression(QStringLiteral("[\\s\u200c]")));
    const auto skeleton = [](QString w) {
        return w.remove(QRegularExpression(QStringLiteral("[\\s\u200b\u200c\u200e\u200f\u202a-\u202e]")))
            .size();
    };
    PrintedNames names({text}, run_together);
    for (qsizetype read = 0; read < letters.size() && at < words.size(); read += skeleton(words[at++].text))
        names.word(words[at].text);
    names.done();
}

// Whether the label's last word and the first word of its value stand on
// one line, the value's after it. A lam-alef is read back as alef-lam.
inline bool on_one_line(const PrintedHead& head, QString label_end, QString value_start) {
    for (QString* word : {&label_end, &value_start})
        word->replace(QStringLiteral("لا"), QStringLiteral("ال"));
    for (std::size_t i = 0; i + 1 < head.words.size(); ++i) {
        const PdfWord &label = head.words[i], &value = head.words[i + 1];
        if (read_word(label.text) == label_end && read_word(value.text) == value_start)
            return std::abs(label.box.center().y() - value.box.center().y()) < label.box.height() / 2 &&
                   value.box.right() <= label.box.left() + 0.5;
    }
    return false;
}

}  // namespace tavirel::testing
