#pragma once

#include <QString>
#include <vector>

#include "views/components/pdf/printed_text.h"

namespace tavirel {

// Keeps a report's footer on its sheet only with the last row of the table
// above it. The page engine moves a row, or a footer kept whole, that a
// sheet cannot hold on to the next sheet, but each by itself: a footer
// that does not fit under the last row would begin a sheet with nothing
// else on it. The last row's cells keep room under their text for the footer and
// the margin above it, so that where the two do not fit the row goes on
// with it, under its repeated heading; the footer is drawn up over that
// room on a band of the paper's colour, which hides the cells' rules there
// and draws the row's lower rule at its top. A last row that breaks
// wherever it begins keeps the room on its last line instead.
class TableEnd {
public:
    // A block of the footer: its text as set and the space above it.
    struct Block {
        std::vector<PrintedText::Run> runs;
        double above = 0;
    };

    // No room: the footer follows as it comes.
    TableEnd() = default;
    // A footer `margin` below the table, its blocks set `width` wide under
    // its upper rule and padding, `edge` tall together.
    TableEnd(PrintedText& text, double width, double margin, double edge, const std::vector<Block>& blocks);

    // What the last row's cells keep below their text: the footer with its
    // margin, in whole pixels; none where its last line keeps it.
    int room() const { return on_last_line_ ? 0 : room_; }
    // A last row that, under its heading and with the footer, is taller
    // than a sheet (`heading_and_row` tall as TableStart sets the two)
    // breaks wherever it begins, and room below its text could go on to a
    // sheet of its own, where the footer would follow it: the row's tallest
    // cell keeps the room on its last line, which goes on whole.
    // A new fit forgets what an earlier one covered.
    void fit(int heading_and_row, double sheet);
    // There the line keeps `px` more below the room (a parted row's:
    // PartedRow), which the footer's band covers as well.
    void cover(int px);
    int last_line_room() const { return on_last_line_ ? room_ + more_ : 0; }
    // What ends that cell (PartedRow::line_with_room); empty where the
    // cells keep the room.
    QString last_line() const;

    // The rule that keeps the room in the cells of the last row of a
    // page's last table, padded `padding` below their text, or hides their
    // lower rules where the last line keeps it (a parted row's tall cell
    // among them: PartedRow).
    QString last_row_rule(double padding) const;
    // `footer` drawn up over the room, on `paper`, its top `rule` coloured.
    QString footer(const QString& footer, const QString& rule, const QString& paper) const;

private:
    int room_ = 0;
    int more_ = 0;
    bool on_last_line_ = false;
};

}  // namespace tavirel
