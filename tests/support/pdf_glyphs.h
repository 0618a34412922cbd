#pragma once

#include <QString>
#include <vector>

namespace tavirel::testing {

// A glyph a PDF page draws.
struct PdfGlyph {
    // The character(s) it stands for, in reading order: two for a
    // lam-alef. Of a cluster drawn in several glyphs (a letter and the marks
    // over it) the letter holds the whole cluster's text, the marks none.
    QString text;
    int glyph = 0;       // the code drawn: in the two-byte fonts Chromium embeds, the glyph id
    double x = 0;        // its origin, in points from the page's left edge
    double y = 0;        // its baseline, in points down from the page's top edge
    double size = 0;     // its font's size on the page, in points
    double advance = 0;  // how far it moves the pen, in points
};

// The glyphs of each page of the PDF at `pdf_path`, the first page's first,
// in lines from the top: a line holds the glyphs whose baselines stand
// within a fifth of their size of its first glyph's, each line's from the
// left as they are seen, whatever order the page drew them in. Empty when
// the file cannot be read.
std::vector<std::vector<std::vector<PdfGlyph>>> pdf_glyph_lines(const QString& pdf_path);

}  // namespace tavirel::testing
