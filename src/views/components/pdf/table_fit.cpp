#include "views/components/pdf/table_fit.h"

#include <QHash>
#include <QString>
#include <algorithm>
#include <cmath>

namespace tavirel {

FitColumn headed_column(PrintedText& text, const PrintedCell& heading, double heading_px, double px,
                        double least) {
    return {std::max(text.widest_unbroken(heading.runs(heading_px, true)), least), px};
}

std::vector<FitColumn> headed_columns(PrintedText& text, const QStringList& headings, double px) {
    std::vector<FitColumn> columns;
    for (const QString& heading : headings)
        columns.push_back(headed_column(text, PrintedCell(heading), px, px));
    return columns;
}

std::optional<double> fit_table_cells(PrintedText& text, double width, const TableCellBox& box,
                                      const std::vector<FitColumn>& columns, std::size_t rows,
                                      const std::function<PrintedCell&(std::size_t, std::size_t)>& cell,
                                      const std::function<bool(std::size_t)>& bold) {
    const auto bold_row = [&](std::size_t r) { return bold && bold(r); };
    // Each cell's widest stretch as it is.
    std::vector<std::vector<double>> widest(rows, std::vector<double>(columns.size()));
    double most = 0;
    for (std::size_t r = 0; r < rows; ++r)
        for (std::size_t c = 0; c < columns.size(); ++c) {
            widest[r][c] = text.widest_unbroken(cell(r, c).runs(columns[c].px, bold_row(r)));
            most = std::max(most, widest[r][c]);
        }
    // A cell wider than a cap narrowed at it, as wide as it then is: cells
    // of the same text (a class's first names, a note) are narrowed once.
    std::vector<std::vector<QString>> texts(rows, std::vector<QString>(columns.size()));
    const auto key_of = [&](std::size_t r, std::size_t c) {
        return QString::number(c) + (bold_row(r) ? u'b' : u' ') + cell(r, c).key();
    };
    // Words are kept whole (PrintedCell::narrowed) at the largest cap at
    // which the table then fits; only where none does are they cut too.
    PrintedCell::Words words = PrintedCell::Words::kept_whole;
    const auto narrowed = [&](std::size_t r, std::size_t c, double cap, QHash<QString, double>& known) {
        QString& key = texts[r][c];
        if (key.isEmpty()) key = key_of(r, c);
        if (const auto found = known.constFind(key); found != known.cend()) return *found;
        return *known.insert(key,
                             text.widest_unbroken(cell(r, c)
                                                      .narrowed(cap, text, columns[c].px, bold_row(r), words)
                                                      .runs(columns[c].px, bold_row(r))));
    };
    // As the engine rounds each column's narrowest up to a whole pixel,
    // with a pixel to spare.
    const auto fits = [&](const std::optional<double>& cap) {
        QHash<QString, double> known;
        double sum = 1;
        for (std::size_t c = 0; c < columns.size() && sum <= width; ++c) {
            double least = columns[c].least;
            for (std::size_t r = 0; r < rows; ++r)
                least =
                    std::max(least, cap && widest[r][c] > *cap ? narrowed(r, c, *cap, known) : widest[r][c]);
            sum += TableStart::column_width(least, box);
        }
        return sum <= width;
    };
    if (fits(std::nullopt)) return std::nullopt;
    // The largest cap, to a pixel, at which the table fits. The least is
    // tried last, and only where no other fits: it narrows nearly every
    // cell. Where none fits (words with no place to break), the cells stay
    // as they are: cut to pieces they would still print smaller.
    double low = 8;
    const auto largest_cap = [&] {
        low = 8;
        double high = std::ceil(most);
        bool found = false;
        while (high - low > 1) {
            const double mid = std::floor((low + high) / 2);
            if (fits(mid)) {
                low = mid;
                found = true;
            } else {
                high = mid;
            }
        }
        return found || fits(low);
    };
    if (!largest_cap()) {
        words = PrintedCell::Words::cut;
        if (!largest_cap()) return std::nullopt;
    }
    QHash<QString, PrintedCell> made;
    for (std::size_t r = 0; r < rows; ++r)
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (widest[r][c] <= low) continue;
            if (texts[r][c].isEmpty()) texts[r][c] = key_of(r, c);
            auto found = made.find(texts[r][c]);
            if (found == made.end())
                found = made.insert(texts[r][c],
                                    cell(r, c).narrowed(low, text, columns[c].px, bold_row(r), words));
            cell(r, c) = *found;
        }
    return low;
}

void keep_reading(PrintedText& text, TableStart& start, const std::vector<std::size_t>& columns,
                  std::size_t rows, const std::function<PrintedCell&(std::size_t, std::size_t)>& cell,
                  double px) {
    for (const std::size_t c : columns) {
        const double inside = start.inside(c);
        // A class's names repeat: each is read once.
        QHash<QString, PrintedCell> made;
        for (std::size_t r = 0; r < rows; ++r) {
            PrintedCell& at = cell(r, c);
            const QString key = at.key();
            auto found = made.find(key);
            if (found == made.end())
                found = made.insert(key, at.with_lines_read(inside, text, px, false, start.cell().across));
            at = *found;
        }
        if (rows > 0) start.first_cell(c, cell(0, c).runs(px));
    }
}

void plan_joins(PrintedText& text, TableStart& start, const std::vector<std::size_t>& columns,
                std::size_t rows, const std::function<PrintedCell&(std::size_t, std::size_t)>& cell,
                double px) {
    for (const std::size_t c : columns) {
        const double inside = start.inside(c);
        for (std::size_t r = 0; r < rows; ++r)
            cell(r, c) = cell(r, c).with_joins_planned(inside, text, px, false, start.cell().across);
        if (rows > 0) start.first_cell(c, cell(0, c).runs(px));
    }
}

}  // namespace tavirel
