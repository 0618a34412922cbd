#include "views/components/pdf/table_start.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace tavirel {

namespace {

// A column as the page engine's automatic table layout takes it: its
// narrowest and widest in whole pixels, and the share of the table it asks
// for, if any.
struct AutoColumn {
    int least, most;
    std::optional<double> share;
};

// What the engine gives back of `over` pixels too many (negative) from
// the columns `giving` says, each by what it has above its narrowest, the
// last first, in whole pixels as the engine counts them.
template <class Giving>
void give_back(const std::vector<AutoColumn>& columns, std::vector<int>& widths, int& over, Giving giving) {
    int above = 0;
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (giving(columns[i])) above += widths[i] - columns[i].least;
    for (std::size_t i = columns.size(); i > 0 && above > 0;) {
        --i;
        if (!giving(columns[i])) continue;
        const int own = widths[i] - columns[i].least, back = over * own / above;
        widths[i] += back;
        over -= back;
        above -= own;
        if (over >= 0) break;
    }
}

// The widths the engine's automatic table layout gives the columns of a
// table `width` whole pixels wide, as it prints (measured from printed
// tables, to the pixel): each its narrowest; a column with a share that
// share of the table where more; the rest of the table shared out among
// the others in turn by their widest, none below its narrowest (past
// their widest too); what that gives past the table taken back from them
// by what each has above its narrowest, then from the shares; and pixels
// left over spread evenly from the last column. Worked out in its own
// rounding, the plan set columns up to 2 px off the page's.
std::vector<int> auto_widths(const std::vector<AutoColumn>& columns, int width) {
    std::vector<int> widths;
    int left = width, most = 0, least = 0;
    bool others = false;
    for (const AutoColumn& c : columns) {
        widths.push_back(c.least);
        left -= c.least;
        if (c.share) continue;
        others = true;
        most += c.most;
        least += c.least;
    }
    if (left > 0)
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (columns[i].share) {
                const int share = std::max(columns[i].least, static_cast<int>(*columns[i].share * width));
                left += widths[i] - share;
                widths[i] = share;
            }
    if (left > 0 && others) {
        // Each share in float, cut to a pixel, as the engine's layout is
        // taken to work it. Where the table's width times a column's widest
        // stays below 2^24 (a widest under some 24,000 px at a sheet's
        // width), float and exact arithmetic cut to the same pixel, so no
        // printed table tells the two apart.
        left += least;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (columns[i].share) continue;
            widths[i] = std::max(widths[i], most > 0 ? static_cast<int>(static_cast<float>(left) *
                                                                        static_cast<float>(columns[i].most) /
                                                                        static_cast<float>(most))
                                                     : 0);
            left -= widths[i];
            most -= columns[i].most;
        }
    }
    if (left < 0) give_back(columns, widths, left, [](const AutoColumn& c) { return !c.share; });
    if (left < 0) give_back(columns, widths, left, [](const AutoColumn& c) { return c.share.has_value(); });
    for (std::size_t i = columns.size(), count = columns.size(); i > 0 && left > 0; --count) {
        --i;
        const int spread = left / static_cast<int>(count);
        widths[i] += spread;
        left -= spread;
    }
    return widths;
}

double tallest_of(const std::vector<double>& cells) {
    return cells.empty() ? 0.0 : *std::max_element(cells.begin(), cells.end());
}

}  // namespace

TableStart::TableStart(double width, TableCellBox cell) : width_(width), cell_(cell) {}

void TableStart::add(Column column) {
    columns_.push_back(std::move(column));
    widths_.clear();
    heading_.reset();
}

TableStart::Column TableStart::column(PrintedText& text, std::vector<PrintedText::Run> heading,
                                      const std::vector<std::vector<PrintedText::Run>>& cells) {
    Column c{std::move(heading), cells.empty() ? std::vector<PrintedText::Run>{} : cells.front(), 0, 0, {}};
    const PrintedText::Extent own = text.extent(c.heading);
    c.least = own.least;
    c.room = own.room;
    c.cut = own.cut;
    c.most = own.advance;
    for (const auto& runs : cells) {
        const PrintedText::Extent cell = text.extent(runs);
        c.least = std::max(c.least, cell.least);
        c.room = std::max(c.room, cell.room);
        c.cut = std::max(c.cut, cell.cut);
        c.most = std::max(c.most, cell.advance);
    }
    return c;
}

const std::vector<int>& TableStart::widths() const {
    if (widths_.size() == columns_.size()) return widths_;
    // The engine takes each column's narrowest and widest, and the whole
    // table, in whole pixels, the first column's with the table's outer
    // rule; the table's width as it lays it out, cut to a pixel.
    const int rule = static_cast<int>(cell_.rule);
    std::vector<AutoColumn> columns;
    for (const Column& c : columns_) {
        const int outer = columns.empty() ? rule : 0;
        columns.push_back({static_cast<int>(column_width(c.least, cell_)) + outer,
                           static_cast<int>(column_width(std::max(c.most, c.least), cell_)) + outer,
                           c.share});
    }
    widths_ = auto_widths(columns, static_cast<int>(std::floor(width_ + cell_.rule)));
    const std::vector<int> shared = widths_;
    // The engine's layout would cut a word its column is too narrow to keep
    // whole, though the column is no narrower than the word is set: such a
    // column gets its room, given back by the others from what each has
    // above what it needs, as the engine gives back pixels.
    int over = 0;
    const auto outer = [&](double content, std::size_t i) {
        return static_cast<int>(column_width(content, cell_)) + (i == 0 ? rule : 0);
    };
    for (std::size_t i = 0; i < columns.size(); ++i) {
        columns[i].least = std::max(columns[i].least, outer(columns_[i].room, i));
        if (widths_[i] >= columns[i].least) continue;
        over -= columns[i].least - widths_[i];
        widths_[i] = columns[i].least;
    }
    if (over < 0) give_back(columns, widths_, over, [](const AutoColumn&) { return true; });
    // The engine cuts nothing in a box, but a column with the room a cut of
    // its boxes would need holds more of a planned name's pieces on a line
    // (keep_reading): set at their narrowest, a day's name columns set more
    // names on more lines and sheets. It gets that room a pixel at a time,
    // each from the column with the most above what it needs (the last of
    // those), as far as every column stays within a pixel of the engine's
    // share.
    std::vector<int> cut;
    for (std::size_t i = 0; i < columns.size(); ++i)
        cut.push_back(std::max(columns[i].least, std::min(outer(columns_[i].cut, i), shared[i] + 1)));
    for (std::size_t i = 0; i < columns.size(); ++i)
        while (widths_[i] < cut[i]) {
            std::optional<std::size_t> giver;
            int most = 0;
            for (std::size_t k = 0; k < columns.size(); ++k) {
                const int above = widths_[k] - std::max(cut[k], shared[k] - 1);
                if (k != i && above > 0 && widths_[k] - columns[k].least >= most) {
                    most = widths_[k] - columns[k].least;
                    giver = k;
                }
            }
            if (!giver) break;
            --widths_[*giver];
            ++widths_[i];
        }
    if (!widths_.empty()) widths_.front() -= rule;
    return widths_;
}

std::vector<double> TableStart::insides() const {
    // What the padding and the rule leave of each.
    std::vector<double> insides;
    for (const int w : widths()) insides.push_back(cell_.inside(w));
    return insides;
}

QString TableStart::table(const QString& attributes, const QString& style) const {
    QString html = QStringLiteral("<table") + attributes + QStringLiteral(" style=\"") + style +
                   (style.isEmpty() ? QString() : QStringLiteral(" ")) +
                   QStringLiteral("table-layout: fixed;\"><colgroup>");
    const std::vector<int>& widths = this->widths();
    for (std::size_t i = 0; i < widths.size(); ++i)
        html += QStringLiteral("<col style=\"width: %1px;\">")
                    .arg(widths[i] + (i == 0 ? static_cast<int>(cell_.rule) : 0));
    return html + QStringLiteral("</colgroup>");
}

double TableStart::cell_height(PrintedText& text, const std::vector<PrintedText::Run>& runs,
                               double inside) const {
    const bool bold = std::any_of(runs.begin(), runs.end(), [](const auto& r) { return r.bold; });
    double height = 0;
    for (const auto& line : text.lines(runs, std::max(inside, 1.0), 0, true))
        height += text.line_height(line.px, bold);
    return height + 2 * cell_.down + cell_.rule;
}

std::vector<double> TableStart::heights(PrintedText& text, const Cells& row) const {
    const std::vector<double> insides = this->insides();
    std::vector<double> out;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        static const std::vector<PrintedText::Run> none;
        out.push_back(cell_height(text, i < row.size() ? row[i] : none, insides[i]));
    }
    return out;
}

double TableStart::least_height(PrintedText& text, const std::vector<PrintedText::Run>& runs,
                                std::size_t column) const {
    return cell_height(text, runs, insides().at(column) + 1);
}

int TableStart::height(PrintedText& text) const {
    Cells first;
    for (const Column& c : columns_) first.push_back(c.first);
    return height(text, first);
}

int TableStart::height(PrintedText& text, const Cells& row) const { return height(text, heights(text, row)); }

double TableStart::heading(PrintedText& text) const {
    if (!heading_) {
        Cells heading;
        for (const Column& c : columns_) heading.push_back(c.heading);
        heading_ = tallest_of(heights(text, heading));
    }
    return *heading_;
}

int TableStart::height(PrintedText& text, const std::vector<double>& heights) const {
    return static_cast<int>(std::ceil(heading(text) + cell_.rule + tallest_of(heights))) + 1;
}

double TableStart::heading_spare(PrintedText& text) const {
    std::vector<double> least;
    for (std::size_t c = 0; c < columns_.size(); ++c)
        least.push_back(least_height(text, columns_[c].heading, c));
    return heading(text) - tallest_of(least);
}

std::size_t TableStart::tallest(const std::vector<double>& heights) {
    return static_cast<std::size_t>(std::max_element(heights.begin(), heights.end()) - heights.begin());
}

QString TableStart::kept_title(const QString& title, int room) {
    return QStringLiteral("<div style=\"break-inside: avoid;\">") + title +
           QStringLiteral("<div style=\"height: %1px;\"></div></div>").arg(room);
}

QString TableStart::drawn_up(int room) { return QStringLiteral("margin-top: -%1px;").arg(room); }

}  // namespace tavirel
