#include "views/components/pdf/table_start.h"

#include <algorithm>
#include <cmath>

namespace tavirel {

namespace {

// The width the page engine gives each column of `room`, the columns
// `least` and `most` wide at the narrowest and the widest: the room shared
// out by their widest lines, none below its narrowest.
std::vector<double> shared_widths(const std::vector<double>& least, const std::vector<double>& most,
                                  double room) {
    double least_sum = 0, most_sum = 0;
    for (std::size_t i = 0; i < least.size(); ++i) {
        least_sum += least[i];
        most_sum += most[i];
    }
    if (least_sum >= room) return least;
    if (most_sum <= room) {
        std::vector<double> widths(most.size());
        for (std::size_t i = 0; i < most.size(); ++i) widths[i] = most[i] * room / most_sum;
        return widths;
    }
    std::vector<double> widths(least.size());
    double left = room, most_left = most_sum, above_least = 0;
    for (std::size_t i = 0; i < least.size(); ++i) {
        widths[i] = std::max(least[i], std::floor(left * most[i] / most_left));
        left -= widths[i];
        most_left -= most[i];
        above_least += widths[i] - least[i];
    }
    // Given more than the room, each gives back by what it has above its
    // narrowest.
    if (left < 0 && above_least > 0)
        for (std::size_t i = 0; i < least.size(); ++i)
            widths[i] += left * (widths[i] - least[i]) / above_least;
    return widths;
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
    c.least = text.widest_unbroken(c.heading);
    c.most = text.width(c.heading);
    for (const auto& runs : cells) {
        c.least = std::max(c.least, text.widest_unbroken(runs));
        c.most = std::max(c.most, text.width(runs));
    }
    return c;
}

const std::vector<int>& TableStart::widths() const {
    if (widths_.size() == columns_.size()) return widths_;
    const auto narrowest = [&](const Column& c) { return column_width(c.least, cell_); };
    // A column with a share gets it where the others' narrowest leave that
    // much; else the share columns have what those leave, each from its
    // narrowest towards its share alike. The others share out the rest.
    double others_least = 0, share_least = 0, share_wanted = 0;
    for (const Column& c : columns_) {
        if (c.share) {
            share_least += narrowest(c);
            share_wanted += std::max(*c.share * width_, narrowest(c));
        } else {
            others_least += narrowest(c);
        }
    }
    const double given =
        share_wanted > share_least
            ? std::clamp((width_ - others_least - share_least) / (share_wanted - share_least), 0.0, 1.0)
            : 0;
    double room = width_;
    std::vector<double> least, most, shares;
    for (const Column& c : columns_) {
        if (c.share) {
            shares.push_back(narrowest(c) +
                             given * (std::max(*c.share * width_, narrowest(c)) - narrowest(c)));
            room -= shares.back();
        } else {
            least.push_back(narrowest(c));
            most.push_back(column_width(std::max(c.most, c.least), cell_));
        }
    }
    const std::vector<double> shared = shared_widths(least, most, room);
    std::vector<double> planned;
    std::size_t next = 0, next_share = 0;
    for (const Column& c : columns_) planned.push_back(c.share ? shares[next_share++] : shared[next++]);
    // The engine keeps a fixed table's column widths only where they are
    // whole pixels (it set one given 100.5 px at 101 and its neighbour a
    // pixel wider), and lays the page out a whole number of pixels wide:
    // each column its whole pixels, and the pixels left of the table's
    // width to those that lost the most, so that no column is below its
    // narrowest and together they fill the table.
    const int table = static_cast<int>(std::floor(width_ + cell_.rule) - cell_.rule);
    widths_.clear();
    int left = table;
    for (const double w : planned) {
        widths_.push_back(static_cast<int>(std::floor(w + 1e-6)));
        left -= widths_.back();
    }
    std::vector<std::size_t> order(planned.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return planned[a] - widths_[a] > planned[b] - widths_[b];
    });
    for (std::size_t k = 0; left > 0 && !order.empty(); --left, ++k) ++widths_[order[k % order.size()]];
    return widths_;
}

std::vector<double> TableStart::insides() const {
    // What the padding and the rule leave of each.
    std::vector<double> insides;
    for (const int w : widths()) insides.push_back(w - column_width(0, cell_));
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

std::vector<double> TableStart::heights(PrintedText& text, const Cells& row) const {
    const std::vector<double> insides = this->insides();
    std::vector<double> out;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        static const std::vector<PrintedText::Run> none;
        const std::vector<PrintedText::Run>& runs = i < row.size() ? row[i] : none;
        const bool bold = std::any_of(runs.begin(), runs.end(), [](const auto& r) { return r.bold; });
        double height = 0;
        for (const auto& line : text.lines(runs, std::max(insides[i], 1.0), 0, true))
            height += text.line_height(line.px, bold);
        out.push_back(height + 2 * cell_.down + cell_.rule);
    }
    return out;
}

int TableStart::height(PrintedText& text) const {
    Cells first;
    for (const Column& c : columns_) first.push_back(c.first);
    return height(text, first);
}

int TableStart::height(PrintedText& text, const Cells& row) const { return height(text, heights(text, row)); }

int TableStart::height(PrintedText& text, const std::vector<double>& heights) const {
    const auto tallest_of = [](const std::vector<double>& cells) {
        return cells.empty() ? 0.0 : *std::max_element(cells.begin(), cells.end());
    };
    if (!heading_) {
        Cells heading;
        for (const Column& c : columns_) heading.push_back(c.heading);
        heading_ = tallest_of(this->heights(text, heading));
    }
    return static_cast<int>(std::ceil(*heading_ + cell_.rule + tallest_of(heights))) + 1;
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
