#include "views/components/pdf/table_end.h"

#include <algorithm>
#include <cmath>

#include "views/components/pdf/parted_row.h"
#include "views/components/pdf/table_start.h"

namespace tavirel {

namespace {

// Too little room lets the footer go on alone, too much only moves the
// last row on a little sooner. So a line near full counts as going on, and
// each line as a pixel taller: one with a letter of another font (an emoji
// beside the machine's font) may be that much taller than its font sets it.
constexpr double narrower = 4;
constexpr double taller = 1;

}  // namespace

TableEnd::TableEnd(PrintedText& text, double width, double margin, double edge,
                   const std::vector<Block>& blocks) {
    double height = margin + edge;
    for (const Block& block : blocks) {
        const bool bold =
            std::any_of(block.runs.begin(), block.runs.end(), [](const auto& r) { return r.bold; });
        height += block.above;
        for (const auto& line : text.lines(block.runs, width - narrower))
            if (line.px > 0)
                height += std::max(text.line_height(line.px), bold ? text.line_height(line.px, true) : 0.0) +
                          taller;
    }
    room_ = static_cast<int>(std::ceil(height));
}

void TableEnd::fit(int heading_and_row, double sheet) {
    on_last_line_ = room_ > 0 && !TableStart::kept_whole(heading_and_row + room_, sheet);
    more_ = 0;
}

void TableEnd::cover(int px) {
    if (on_last_line_) more_ = px;
}

QString TableEnd::last_line() const { return PartedRow::line_with_room(last_line_room()); }

QString TableEnd::last_row_rule(double padding) const {
    if (room_ == 0) return {};
    if (on_last_line_)
        return QStringLiteral(
            "body > table:last-of-type { margin-bottom: 0; }\n"
            "body > table:last-of-type > tbody > tr:last-child > td, "
            "body > table:last-of-type > tbody > tr:nth-last-child(2) > td[rowspan] { "
            "border-block-end-color: transparent; }\n");
    // The table's own margin below would stand between the row and the
    // band drawn up over its room; the rule below the room is the band's.
    return QStringLiteral(
               "body > table:last-of-type { margin-bottom: 0; }\n"
               "body > table:last-of-type > tbody > tr:last-child > td { padding-bottom: %1px; "
               "border-block-end-color: transparent; }\n")
        .arg(padding + room_);
}

QString TableEnd::footer(const QString& footer, const QString& rule, const QString& paper) const {
    if (room_ == 0) return footer;
    // The band begins on the row's lower rule, which it draws, and stands a
    // pixel out at each side, so that no edge of the table's rules shows
    // beside it; the footer's margin stands inside it, below the rule.
    const int room = room_ + more_;
    return QStringLiteral(
               "<div style=\"margin: -%1px -1px 0; padding: 0 1px; background-color: %3;\">"
               "<div style=\"min-height: %2px; border-top: 1px solid %4;\">")
               .arg(room + 1)
               .arg(room)
               .arg(paper, rule) +
           footer + QStringLiteral("</div></div>");
}

}  // namespace tavirel
