#include "views/exams/seat_assignment/seat_card_layout.h"

#include <QRectF>
#include <algorithm>
#include <cmath>

#include "views/components/pdf/html_to_pdf.h"
#include "views/components/pdf/planned_paragraph.h"

namespace tavirel {

namespace {

// The card style's sizes (seat_card_style) as the layout takes them, in CSS
// pixels (a point is 4/3 of one).
using namespace seat_card_style;
constexpr double pt = 4.0 / 3.0;
constexpr double card_frame_height = 2 * border + padding_top + padding_bottom;
constexpr double card_frame_width = 2 * (border + padding_side);
// A box floated to the card's left keeps the lines beside it clear of the
// seat number's circle: its margin box's width, down to its margin box's
// foot.
constexpr double badge_width = badge_margin_left + badge_box + badge_margin_right;
constexpr double badge_bottom = badge_margin_top + badge_box + badge_margin_bottom;
constexpr double school_px = school_pt * pt;
constexpr double room_px = room_pt * pt;
// The first row's own margin falls inside the room's line's.
constexpr double room_below = std::max(room_gap, row_margin);
constexpr double row_top = row_rule + row_padding_top;
constexpr double dot_width = dot + dot_gap;
constexpr double label_px = label_pt * pt;
constexpr double names_px = names_pt * pt;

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

double SeatCardLayout::sheet_width(const QPageLayout& layout) { return HtmlToPdf::laid_out_width(layout); }

double SeatCardLayout::lines_height(const std::vector<Piece>& pieces, double px, bool bold, double width,
                                    bool widens, QString* markup) {
    PlannedParagraph planned(width);
    for (const Piece& p : pieces) {
        const double size = p.small ? px * father_scale : px;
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
        height += text_.line_height(line.px > 0 ? line.px : px * father_scale, bold);
    return height;
}

double SeatCardLayout::text_height(const QString& text, double px, bool bold, double width) {
    const auto key = std::tuple(text, px, bold, width);
    auto found = text_heights_.find(key);
    if (found == text_heights_.end())
        found = text_heights_.emplace(key, lines_height({{text}}, px, bold, width)).first;
    return found->second;
}

SeatCardLayout::Card SeatCardLayout::card(const QString& school_line, const QString& room_line,
                                          const std::vector<Row>& rows) {
    const double beside_badge = content_width_ - badge_width;
    Card out;
    double y = 0;
    if (!school_line.trimmed().isEmpty())
        y += text_height(school_line.trimmed(), school_px, true, beside_badge) + school_gap;
    y += text_height(room_line.trimmed(), room_px, false, beside_badge) + room_below;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) y += row_margin;
        // A row that starts beside the circle keeps clear of it all the way
        // down; a row below it has the card's whole width.
        const double row_width = y < badge_bottom ? beside_badge : content_width_;
        const double names_width =
            row_width - dot_width - text_.width(rows[i].label, label_px, true) - label_gap;
        out.names.emplace_back();
        out.rooms.push_back(names_width);
        const double names =
            lines_height(rows[i].names, names_px, false, names_width, true, &out.names.back());
        y += row_top + std::max({dot, text_.line_height(label_px, true), names});
    }
    if (!rows.empty()) y += row_margin;
    out.height = std::max(y, badge_bottom) + card_frame_height;
    return out;
}

}  // namespace tavirel
