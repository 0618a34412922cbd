#include "views/exams/seat_assignment/seat_card_layout.h"

#include <QRectF>
#include <algorithm>
#include <cmath>

#include "views/components/pdf/planned_paragraph.h"

namespace tavirel {

namespace {

// The card style's sizes in CSS pixels (a point is 4/3 of one).
constexpr double pt = 4.0 / 3.0;
constexpr double card_frame_height = 1 + 12 + 8 + 1;  // borders and inner spacing
constexpr double card_frame_width = 1 + 12 + 12 + 1;
// The seat number's circle is floated to the card's left beside the first
// lines: 80 px with its margins of -4 and 8 px, down to 80 px from the top.
constexpr double badge_width = 80 - 4 + 8;
constexpr double badge_bottom = -4 + 80 + 4;
constexpr double school_px = 11 * pt;
constexpr double school_gap = 4;
constexpr double room_px = 10 * pt;
constexpr double room_gap = 6;  // the first row's own 3 px margin falls inside it
constexpr double row_margin = 3;
constexpr double row_top = 1 + 3;  // the row's rule and the space under it
constexpr double dot_width = 16 + 6;
constexpr double label_px = 10 * pt;
constexpr double label_gap = 4;
constexpr double names_px = 12 * pt;
constexpr double small_scale = 0.75;

// The page asks for Tahoma and then the system's sans-serif; the program
// maps a missing Tahoma to its own font for its windows, which the page
// does not, so the family is named as the page engine finds it.
QStringList card_families() { return {QStringLiteral("Tahoma")}; }
}  // namespace

SeatCardLayout::SeatCardLayout(double sheet_width)
    : content_width_((sheet_width - 2 * page_padding - 2 * grid_gap) / 3 - card_frame_width),
      text_(card_families()) {}

const LetterFace& SeatCardLayout::face() { return PrintedText::face_of(card_families()); }

double SeatCardLayout::sheet_height(const QPageLayout& layout) {
    return layout.paintRect(QPageLayout::Millimeter).height() * 96 / 25.4;
}

double SeatCardLayout::sheet_width(const QPageLayout& layout) {
    return layout.paintRect(QPageLayout::Millimeter).width() * 96 / 25.4;
}

double SeatCardLayout::lines_height(const std::vector<Piece>& pieces, double px, bool bold, double width,
                                    bool widens, QString* markup) {
    PlannedParagraph planned(width);
    for (const Piece& p : pieces) {
        const double size = p.small ? px * small_scale : px;
        planned.markup(p.before);
        if (p.name)
            planned.name(p.text, size, bold);
        else
            planned.text(p.text, size, bold);
        planned.markup(p.after);
    }
    if (markup) *markup = planned.html(text_);
    const std::vector<PrintedText::Run> runs = planned.runs(text_);
    // A line of the smaller text alone is as high as that text: the page is
    // laid out without a doctype, and such a line then takes no height from
    // the row's own size.
    double height = 0;
    for (const PrintedText::Line& line : text_.lines(runs, width, 0, widens))
        height += text_.line_height(line.px > 0 ? line.px : px * small_scale, bold);
    return height;
}

SeatCardLayout::Card SeatCardLayout::card(const QString& school_line, const QString& room_line,
                                          const std::vector<Row>& rows) {
    const double beside_badge = content_width_ - badge_width;
    Card out;
    double y = 0;
    if (!school_line.trimmed().isEmpty())
        y += lines_height({{school_line.trimmed()}}, school_px, true, beside_badge) + school_gap;
    y += lines_height({{room_line.trimmed()}}, room_px, false, beside_badge) + room_gap;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) y += row_margin;
        // A row that starts beside the circle keeps clear of it all the way
        // down; a row below it has the card's whole width.
        const double row_width = y < badge_bottom ? beside_badge : content_width_;
        const double names_width =
            row_width - dot_width - text_.width(rows[i].label, label_px, true) - label_gap;
        out.names.emplace_back();
        const double names =
            lines_height(rows[i].names, names_px, false, names_width, true, &out.names.back());
        y += row_top + std::max({16.0, text_.line_height(label_px, true), names});
    }
    if (!rows.empty()) y += row_margin;
    out.height = std::max(y, badge_bottom) + card_frame_height;
    return out;
}

}  // namespace tavirel
