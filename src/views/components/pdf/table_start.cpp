#include "views/components/pdf/table_start.h"

#include <algorithm>
#include <cmath>

namespace tavirel {

namespace {

// The least width the page engine gives each column of `room`, the columns
// `least` and `most` wide at the narrowest and the widest: where the room
// holds all their widest, their widest and what is left shared out by them;
// else the less of the two ways engines share the room out: by the widest
// lines, none below its narrowest; or each its narrowest and what is left
// by how much wider it could be.
std::vector<double> least_widths(const std::vector<double>& least, const std::vector<double>& most,
                                 double room) {
    double least_sum = 0, most_sum = 0;
    for (std::size_t i = 0; i < least.size(); ++i) {
        least_sum += least[i];
        most_sum += most[i];
    }
    if (most_sum <= room) {
        std::vector<double> widths(most.size());
        for (std::size_t i = 0; i < most.size(); ++i) widths[i] = most[i] * room / most_sum;
        return widths;
    }
    if (least_sum >= room) return least;
    std::vector<double> by_most(least.size());
    double left = room, most_left = most_sum, above_least = 0;
    for (std::size_t i = 0; i < least.size(); ++i) {
        by_most[i] = std::max(least[i], std::floor(left * most[i] / most_left));
        left -= by_most[i];
        most_left -= most[i];
        above_least += by_most[i] - least[i];
    }
    // Given more than the room, each gives back by what it has above its
    // narrowest.
    if (left < 0 && above_least > 0)
        for (std::size_t i = 0; i < least.size(); ++i)
            by_most[i] += left * (by_most[i] - least[i]) / above_least;
    std::vector<double> widths(least.size());
    for (std::size_t i = 0; i < least.size(); ++i)
        widths[i] = std::min(by_most[i],
                             least[i] + (room - least_sum) * (most[i] - least[i]) / (most_sum - least_sum));
    return widths;
}

}  // namespace

TableStart::TableStart(double width, double padding, double rule)
    : TableStart(width, padding, padding, rule) {}

TableStart::TableStart(double width, double down, double across, double rule)
    : width_(width), padding_(across), rule_(rule), down_(down) {}

void TableStart::add(Column column) { columns_.push_back(std::move(column)); }

int TableStart::height(PrintedText& text) const {
    const double extra = 2 * padding_ + rule_;
    // The columns without a share have what the others leave.
    double room = width_;
    std::vector<double> least, most;
    for (const Column& c : columns_) {
        if (c.share) {
            room -= std::max(*c.share * width_, c.least + extra);
        } else {
            least.push_back(c.least + extra);
            most.push_back(c.most + extra);
        }
    }
    const std::vector<double> widths = least_widths(least, most, room);
    const auto row = [&](auto cell_of) {
        double tallest = 0;
        std::size_t next = 0;
        for (const Column& c : columns_) {
            const std::vector<PrintedText::Run>& runs = cell_of(c);
            // A pixel short, as the engine rounds.
            const double inside =
                (c.share ? std::max(*c.share * width_ - extra, c.least) : widths[next++] - extra) - 1;
            const bool bold = std::any_of(runs.begin(), runs.end(), [](const auto& r) { return r.bold; });
            double height = 0;
            for (const auto& line : text.lines(runs, std::max(inside, 1.0), 0, true))
                height += text.line_height(line.px, bold);
            tallest = std::max(tallest, height);
        }
        return tallest + 2 * down_ + rule_;
    };
    const double heading = row([](const Column& c) -> const auto& { return c.heading; }) + rule_;
    const double first = row([](const Column& c) -> const auto& { return c.first; });
    return static_cast<int>(std::ceil(heading + first)) + 1;
}

QString TableStart::kept_title(const QString& title, int room) {
    return QStringLiteral("<div style=\"break-inside: avoid;\">") + title +
           QStringLiteral("<div style=\"height: %1px;\"></div></div>").arg(room);
}

QString TableStart::drawn_up(int room) { return QStringLiteral("margin-top: -%1px;").arg(room); }

}  // namespace tavirel
