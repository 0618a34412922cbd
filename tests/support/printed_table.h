#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "support/exporter_run.h"
#include "support/pdf_pages.h"

namespace tavirel::testing {

// A printed table's columns on one page, in points: the x of its vertical
// rules from the left, and the top and bottom of the rules. A rule is a
// pixel column inked (below the grey `ink`) along at least half of the
// longest such run on the page; text never makes so long a stroke.
struct PrintedColumns {
    std::vector<double> x;
    double top = 0, bottom = 0;
};
inline PrintedColumns printed_columns(const QImage& page, int dpi, int ink = 200) {
    struct Run {
        int length = 0, end = 0;
    };
    std::vector<Run> longest(page.width());
    for (int x = 0; x < page.width(); ++x)
        for (int y = 0, run = 0; y < page.height(); ++y) {
            run = qGray(page.pixel(x, y)) < ink ? run + 1 : 0;
            if (run > longest[x].length) longest[x] = {run, y};
        }
    const int most = std::max_element(longest.begin(), longest.end(), [](const Run& a, const Run& b) {
                         return a.length < b.length;
                     })->length;
    PrintedColumns columns;
    const double pt = 72.0 / dpi;
    int top = page.height(), bottom = 0;
    for (int x = 0; most > 0 && x < page.width(); ++x) {
        if (longest[x].length < most / 2) continue;
        int end = x;
        while (end + 1 < page.width() && longest[end + 1].length >= most / 2) ++end;
        for (int i = x; i <= end; ++i) {
            top = std::min(top, longest[i].end - longest[i].length + 1);
            bottom = std::max(bottom, longest[i].end);
        }
        columns.x.push_back((x + end + 1) / 2.0 * pt);
        x = end;
    }
    columns.top = top * pt;
    columns.bottom = (bottom + 1) * pt;
    return columns;
}

// Reads a name column back, word by word in reading order, against the
// texts of its cells: every letter printed once and in its place, and a
// name gone on to a further line only at a blank or after a non-joiner,
// leaving no piece of one letter. A part typed without its non-joiners
// goes on only where its reader sees its parts meet, given as «|» in
// `run_together` («محمدعلی|زاده|فراهانی»). pdftotext gives a Persian word
// in visual order and a lam-alef as alef-lam, the ligature of «الله»
// backwards.
class PrintedNames {
public:
    explicit PrintedNames(const QStringList& cells, const QStringList& run_together = {}) {
        for (QString c : cells) {
            for (const QString& parts : run_together)
                c.replace(QString(parts).remove(QLatin1Char('|')), parts);
            cells_.push_back(cell(c));
        }
    }

    // A sheet starts with the column's heading.
    void sheet(const QString& heading) {
        if (failed_) return;
        if (!whole()) return fail("a sheet starts inside " + current_.text);
        current_ = cell(heading);
        heading_ = true;
        at_ = 0;
    }

    // A word where it prints: one whose top is not its cell's last word's
    // begins a line of the cell.
    void word(const PdfWord& printed) {
        if (failed_) return;
        const bool goes_on = !whole() && std::abs(printed.box.top() - last_top_) <= 1;
        last_top_ = printed.box.top();
        word(printed.text);
        if (failed_ || heading_) return;
        auto& lines = lines_[next_ - 1];
        if (lines.isEmpty() || !goes_on) lines.append(QString());
        QString read = printed.text;
        std::reverse(read.begin(), read.end());
        lines.back() += skeleton(read);
    }

    void word(const QString& printed) {
        if (failed_) return;
        QString read = printed;
        std::reverse(read.begin(), read.end());
        read = skeleton(read);
        if (whole()) {
            if (next_ == cells_.size()) return fail("printed past the last cell: " + printed);
            current_ = cells_[next_++];
            lines_.resize(next_);
            heading_ = false;
            at_ = 0;
        }
        const qsizetype end = at_ + read.size();
        if (current_.letters.mid(at_, read.size()) != read)
            return fail("printed " + read + " where " + current_.text + " has " +
                        current_.letters.mid(at_, read.size()));
        const bool starts_inside = at_ > 0 && !blank_before(at_);
        const bool ends_inside = end < current_.letters.size() && !blank_before(end);
        if (starts_inside && !seam_before(at_))
            return fail(current_.text + " breaks inside a part, before " + read);
        if ((starts_inside || ends_inside) && read.size() < 2)
            return fail(current_.text + " leaves a letter alone: " + read);
        at_ = end;
    }

    // Each cell's printed lines, as far as read by word(const PdfWord&):
    // their letters without blanks and non-joiners, a lam-alef as alef-lam.
    const std::vector<QStringList>& lines() const { return lines_; }

    // Every cell read, whole.
    void done() {
        if (!failed_ && (!whole() || next_ != cells_.size()))
            fail(QString("%1 of %2 cells printed").arg(next_).arg(cells_.size()));
    }

private:
    struct Cell {
        QString text, letters;      // its letters without blanks, non-joiners and «|»
        std::vector<qsizetype> at;  // where each is in the text
    };
    static QString skeleton(QString text) {
        return text.remove(QRegularExpression(QStringLiteral("[\\s\u200b\u200c\u200e\u200f\u202a-\u202e]")));
    }
    static Cell cell(const QString& text) {
        Cell c{text, {}, {}};
        QString read = text;
        read.replace(QStringLiteral("لا"), QStringLiteral("ال"));
        read.replace(QStringLiteral("الله"), QStringLiteral("هللا"));
        for (qsizetype i = 0; i < text.size(); ++i)
            if (!text[i].isSpace() && text[i] != QChar(0x200C) && text[i] != QLatin1Char('|')) {
                c.at.push_back(i);
                c.letters += read[i];
            }
        return c;
    }
    bool whole() const { return at_ == current_.letters.size(); }
    QString between(qsizetype k) const {
        return current_.text.mid(current_.at[k - 1] + 1, current_.at[k] - current_.at[k - 1] - 1);
    }
    bool blank_before(qsizetype k) const { return between(k).contains(QLatin1Char(' ')); }
    bool seam_before(qsizetype k) const {
        return between(k).contains(QChar(0x200C)) || between(k).contains(QLatin1Char('|'));
    }
    void fail(const QString& why) {
        failed_ = true;
        ADD_FAILURE() << why.toStdString();
    }

    std::vector<Cell> cells_;
    std::vector<QStringList> lines_;
    std::size_t next_ = 0;
    Cell current_;
    qsizetype at_ = 0;
    double last_top_ = 0;
    bool heading_ = false, failed_ = false;
};

// Compound last names as schools have them, in a table's column: three
// longer than the page lets a word run without a break chance, one typed
// without its non-joiners and as long (which alone may break inside, where
// its parts meet: too_long_names), and shorter ones.
inline const std::vector<std::string>& long_compound_names() {
    static const std::vector<std::string> names = {
        "اعتمادالسلطنه‌حسینقلی‌زاده‌کرمانی",
        "میرعبدالوهاب‌حسینی‌نژاد‌اصفهانی",
        "حاج‌سیدجوادی‌امیرابراهیمی‌قزوینی",
        "سیدحسینیمیرعبدالوهابنژاداصفهانی",
        "سیدحسینی‌میرعبدالوهاب‌نژاد",
        "شریعتمداری‌لنگرودی",
        "میرسیدعبدالله‌زاده طباطبایی",
        "حسین‌زاده‌خیرآبادی",
        "آقامحمدی‌کرمانشاهی‌نژاد",
        "بهشتی‌پور‌اصفهانی",
        "قربانی‌مقدم",
        "امامی‌میبدی",
    };
    return names;
}
inline QStringList too_long_names() { return {QStringLiteral("سیدحسینی|میر|عبدالوهاب|نژاد|اصفهانی")}; }

// The words of the table on a PDF page, column by column from the left
// (the page runs right to left: its first column is the last), each
// column's in reading order, lines from the top and words of a line from
// the right; with the table's columns. Words outside the table's rules are
// not taken. Its rules are inked below the grey `ink`.
struct PrintedTable {
    PrintedColumns columns;
    std::vector<std::vector<PdfWord>> cells;  // a column's words
};
inline PrintedTable printed_table(const QString& path, int page, const std::vector<PdfWord>& words,
                                  int ink = 200) {
    constexpr int dpi = 100;
    PrintedTable table{printed_columns(pdf_page_image(path, page, dpi), dpi, ink), {}};
    const auto& x = table.columns.x;
    if (x.size() < 2) return table;
    table.cells.resize(x.size() - 1);
    for (const auto& w : words) {
        const QPointF mid = w.box.center();
        if (w.page != page || mid.y() < table.columns.top || mid.y() > table.columns.bottom) continue;
        const auto right = std::upper_bound(x.begin(), x.end(), mid.x());
        if (right == x.begin() || right == x.end()) continue;
        table.cells[right - x.begin() - 1].push_back(w);
    }
    for (auto& column : table.cells) sort_in_lines(column, true);
    return table;
}

// A column of names in a printed table, and its reading (PrintedNames).
struct NameColumn {
    std::size_t at;  // its place from the left
    QString heading;
    PrintedNames names;
};

// Reads the tables of a PDF back, sheet by sheet, each column of `names`
// into its reading from the column's heading down (what stands above it,
// a title over the whole table, is not the column's; the heading's first
// word is read back reversed; a sheet without it goes on with the sheet
// before), then checks that every cell was read. The
// table has `columns` columns, its rules inked below `ink`.
// Words of a column set smaller than `least_size` of its largest (a
// father's name under a student's, in smaller type) are not read.
inline void read_name_columns(const QString& path, std::size_t columns, std::vector<NameColumn>& names,
                              int ink = 200, double least_size = 0) {
    const auto words = pdf_words(path);
    const int pages = pdf_page_count(path);
    for (int page = 1; page <= pages; ++page) {
        SCOPED_TRACE(page);
        // A sheet of another table (a summary) or of none (the footer) is
        // passed over; one that loses the table's is caught by done().
        const PrintedTable table = printed_table(path, page, words, ink);
        if (table.cells.size() != columns) continue;
        for (NameColumn& column : names) {
            const auto& cells = table.cells[column.at];
            double largest = 0;
            for (const auto& w : cells) largest = std::max(largest, w.box.height());
            QString first = column.heading.section(QLatin1Char(' '), 0, 0);
            std::reverse(first.begin(), first.end());
            auto top =
                std::find_if(cells.begin(), cells.end(), [&](const PdfWord& w) { return w.text == first; });
            if (top != cells.end())
                column.names.sheet(column.heading);
            else
                top = cells.begin();  // a table going on without its heading
            for (auto w = top; w != cells.end(); ++w)
                if (w->box.height() >= least_size * largest) column.names.word(*w);
        }
    }
    for (NameColumn& column : names) column.names.done();
}

// The widths of the columns of each table a PDF prints, in CSS pixels,
// each table's from its first column, the rightmost (the page runs right to
// left): read at 384 dpi along the pixel row just under each rule across
// most of a sheet, from each column rule's left edge to the next's, the
// first column's without the table's outer rule at its right. Each set of
// widths once, in the order first read. Its rules are inked below the grey
// `ink`.
inline std::vector<std::vector<double>> pdf_printed_column_widths(const QString& path, int ink = 200) {
    constexpr int dpi = 384;
    const double css_px = 72.0 / dpi * 96 / 72;
    std::vector<std::vector<double>> tables;
    for (const QImage& page : pdf_page_images(path, dpi)) {
        const QImage grey = page.convertToFormat(QImage::Format_Grayscale8);
        const auto inked = [&](int x, int y) { return grey.constScanLine(y)[x] < ink; };
        for (int y = 0; y + 4 < grey.height(); ++y) {
            int dark = 0;
            for (int x = 0; x < grey.width(); ++x) dark += inked(x, y);
            // The last pixel row of a rule across the sheet.
            if (dark < 0.6 * grey.width()) continue;
            int below = 0;
            for (int x = 0; x < grey.width(); ++x) below += inked(x, y + 1);
            if (below >= 0.6 * grey.width()) continue;
            std::vector<int> lefts;
            for (int x = 0; x < grey.width(); ++x)
                if (inked(x, y + 3) && (x == 0 || !inked(x - 1, y + 3))) lefts.push_back(x);
            if (lefts.size() < 2) continue;
            std::vector<double> widths;
            for (std::size_t i = lefts.size() - 1; i > 0; --i)
                widths.push_back((lefts[i] - lefts[i - 1]) * css_px);
            const auto same = [&](const std::vector<double>& t) {
                if (t.size() != widths.size()) return false;
                for (std::size_t i = 0; i < t.size(); ++i)
                    if (std::abs(t[i] - widths[i]) > 0.3) return false;
                return true;
            };
            if (std::none_of(tables.begin(), tables.end(), same)) tables.push_back(widths);
        }
    }
    return tables;
}

// The widths the tables of a page's markup give their columns (each <col>
// of a <colgroup>), in CSS pixels, the first column's without the table's
// outer rule, `rule` wide.
inline std::vector<std::vector<double>> planned_column_widths(const QString& html, double rule = 1) {
    std::vector<std::vector<double>> tables;
    static const QRegularExpression group(QStringLiteral("<colgroup>(.*?)</colgroup>"));
    static const QRegularExpression col(QStringLiteral("<col style=\"width: ([0-9.]+)px;\">"));
    for (const auto& g : group.globalMatch(html)) {
        std::vector<double> widths;
        for (const auto& c : col.globalMatch(g.captured(1)))
            widths.push_back(c.captured(1).toDouble() - (widths.empty() ? rule : 0));
        tables.push_back(widths);
    }
    return tables;
}

// The tables of `tables` whose column widths none of `among` matches
// within a pixel: tables printed but not planned so, or planned but not
// printed so.
inline std::vector<std::vector<double>> widths_not_among(const std::vector<std::vector<double>>& tables,
                                                         const std::vector<std::vector<double>>& among) {
    const auto matches = [](const std::vector<double>& a, const std::vector<double>& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (std::abs(a[i] - b[i]) > 1) return false;
        return true;
    };
    std::vector<std::vector<double>> out;
    for (const auto& t : tables)
        if (std::none_of(among.begin(), among.end(), [&](const auto& a) { return matches(t, a); }))
            out.push_back(t);
    return out;
}

}  // namespace tavirel::testing
