#pragma once

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <string>
#include <vector>

#include "support/pdf_glyphs.h"
#include "support/pdf_pages.h"
#include "support/printed_html.h"
#include "support/printed_table.h"

namespace tavirel::testing {

// The letters a PDF page draws in its `lines` (pdf_glyph_lines) from
// `left` to `right` (in points), a table's column: in reading order, each
// letter (a lam-alef's two with its one glyph) with its glyph and its
// line, counted from `first_line`.
struct DrawnLetter {
    QChar letter;
    PdfGlyph glyph;
    std::size_t line;
};
inline std::vector<DrawnLetter> drawn_letters(const std::vector<std::vector<PdfGlyph>>& lines,
                                              std::size_t first_line, double left, double right) {
    std::vector<DrawnLetter> out;
    for (std::size_t l = 0; l < lines.size(); ++l)
        for (auto g = lines[l].rbegin(); g != lines[l].rend(); ++g) {
            if (g->x < left || g->x > right) continue;
            for (const QChar c : g->text)
                if (c.isLetter()) out.push_back({c, *g, first_line + l});
        }
    return out;
}

// Where the letters of `run` stand in `drawn`, one after another, or -1.
inline qsizetype run_in(const std::vector<DrawnLetter>& drawn, const QString& run) {
    for (std::size_t j = 0; j + static_cast<std::size_t>(run.size()) <= drawn.size(); ++j) {
        qsizetype k = 0;
        while (k < run.size() && drawn[j + static_cast<std::size_t>(k)].letter == run[k]) ++k;
        if (k == run.size()) return static_cast<qsizetype>(j);
    }
    return -1;
}

// Runs of names typed together as a school types them in a note, each
// seam of theirs between two letters that join («…نوربخش» «کاشانی…»), each
// shorter than the page's 30 letters: wider than a narrowed table's cap,
// the fit parts them at those seams. The last has no place where its
// letters part unseen.
inline QStringList runs_joined_at_seams() {
    return {
        QStringLiteral("عبدالحسینمحمدیکاظمیشمسیکشمیری"), QStringLiteral("کاشانیسیستانیشمسینوربخشکشمیری"),
        QStringLiteral("کشمیریسیستانیشمسیکاشانیقشقایی"), QStringLiteral("سلیمانیشمسکاشانیسیستانیکشمیری"),
        QStringLiteral("محمدحسیننوربخشکاشانیسیستانی"),   QStringLiteral("شیخحسینیفلسفیبیهقیطبسیکشفیقمی"),
    };
}

// How many of `runs` the markup `html` parts (a chance, a box, a line's
// end): a run it holds whole the fit left unnarrowed.
inline qsizetype runs_parted(const QString& html, const QStringList& runs) {
    return std::count_if(runs.begin(), runs.end(), [&](const QString& run) { return !html.contains(run); });
}

// Each of `runs`, runs of letters in the notes of the paper `pdf` printed
// of `html`, its tables' leftmost column (their rules darker than `ink`),
// as the run printed whole, a line of its own in the paper's style sheets
// (into `whole_path`), draws it: wherever a run's line goes on, each
// letter in the same glyph and as far on from the one before. A chance the
// line does not take (a <wbr>, an element's edge) draws two joined letters
// apart, each in the form that ends a word; only a letter beside a line's
// end may take another form.
inline void expect_runs_drawn_whole(const QString& html, const QString& pdf, const QStringList& runs,
                                    const QString& whole_path, int ink = 200) {
    QString styles;
    static const QRegularExpression style_re(QStringLiteral("<style[^>]*>.*?</style>"),
                                             QRegularExpression::DotMatchesEverythingOption);
    for (auto it = style_re.globalMatch(html); it.hasNext();) styles += it.next().captured(0);
    QString whole_html = QStringLiteral("<html dir=\"rtl\"><head><meta charset=\"UTF-8\">") + styles +
                         QStringLiteral("</head><body>");
    for (const QString& run : runs)
        whole_html += QStringLiteral("<p style=\"white-space: nowrap\">") + run + QStringLiteral("</p>");
    ASSERT_TRUE(print_html(whole_html + QStringLiteral("</body></html>"), whole_path));
    const auto whole_pages = pdf_glyph_lines(whole_path);
    ASSERT_EQ(whole_pages.size(), 1u);
    ASSERT_EQ(whole_pages[0].size(), static_cast<std::size_t>(runs.size()));
    // The notes' column's letters (the last, the leftmost), sheet after
    // sheet.
    constexpr int dpi = 100;
    std::vector<DrawnLetter> notes;
    const auto pages = pdf_glyph_lines(pdf);
    std::size_t lines = 0;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const PrintedColumns columns =
            printed_columns(pdf_page_image(pdf, static_cast<int>(p) + 1, dpi), dpi, ink);
        if (columns.x.size() < 2) continue;
        const auto some = drawn_letters(pages[p], lines, columns.x[0], columns.x[1]);
        notes.insert(notes.end(), some.begin(), some.end());
        lines += pages[p].size();
    }
    for (qsizetype r = 0; r < runs.size(); ++r) {
        const QString& run = runs[r];
        SCOPED_TRACE(run.toStdString());
        const std::vector<DrawnLetter> whole =
            drawn_letters({whole_pages[0][static_cast<std::size_t>(r)]}, 0, 0, 1e9);
        ASSERT_EQ(run_in(whole, run), 0);
        const qsizetype at = run_in(notes, run);
        ASSERT_GE(at, 0) << "not read back in the notes' column";
        const auto drawn = [&](qsizetype k) -> const DrawnLetter& {
            return notes[static_cast<std::size_t>(at + k)];
        };
        // A letter beside the end of a line the run parts at takes the form
        // that ends or begins a line; every other is drawn as whole.
        const auto mid_line = [&](qsizetype k) {
            return (k == 0 || drawn(k - 1).line == drawn(k).line) &&
                   (k + 1 == run.size() || drawn(k + 1).line == drawn(k).line);
        };
        std::string lines_read;
        for (qsizetype k = 0; k < run.size(); ++k) {
            if (k > 0 && drawn(k - 1).line != drawn(k).line) lines_read += " / ";
            lines_read += QString(run[k]).toStdString();
        }
        SCOPED_TRACE(lines_read);
        for (qsizetype k = 0; k < run.size(); ++k) {
            if (!mid_line(k)) continue;
            const PdfGlyph &g = drawn(k).glyph, &w = whole[static_cast<std::size_t>(k)].glyph;
            EXPECT_EQ(g.glyph, w.glyph) << "«" << QString(run[k]).toStdString() << "», letter " << k
                                        << ", drawn apart from its neighbour";
            if (k == 0 || !mid_line(k - 1) || drawn(k - 1).glyph.x == g.x) continue;
            const PdfGlyph& before = whole[static_cast<std::size_t>(k - 1)].glyph;
            EXPECT_NEAR((drawn(k - 1).glyph.x - g.x) / g.size, (before.x - w.x) / w.size, 0.01)
                << "«" << QString(run[k]).toStdString() << "», letter " << k << ", set otherwise beside «"
                << QString(run[k - 1]).toStdString() << "»";
        }
    }
}

}  // namespace tavirel::testing
