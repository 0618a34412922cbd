#include "views/components/pdf/table_fit.h"

#include <algorithm>
#include <cmath>

namespace tavirel {

std::optional<double> fit_table_cells(PrintedText& text, double width, const TableCellBox& box,
                                      const std::vector<FitColumn>& columns, std::size_t rows,
                                      const std::function<PrintedCell&(std::size_t, std::size_t)>& cell,
                                      const std::function<bool(std::size_t)>& bold) {
    const double extra = 2 * box.across + box.rule;
    const auto bold_row = [&](std::size_t r) { return bold && bold(r); };
    // Each cell's widest stretch as it is.
    std::vector<std::vector<double>> widest(rows, std::vector<double>(columns.size()));
    double most = 0;
    for (std::size_t r = 0; r < rows; ++r)
        for (std::size_t c = 0; c < columns.size(); ++c) {
            widest[r][c] = text.widest_unbroken(cell(r, c).runs(columns[c].px, bold_row(r)));
            most = std::max(most, widest[r][c]);
        }
    // As the engine rounds each column's narrowest up to a whole pixel,
    // with a pixel to spare.
    const auto fits = [&](const std::optional<double>& cap) {
        double sum = 1;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            double least = columns[c].least;
            for (std::size_t r = 0; r < rows; ++r) {
                double w = widest[r][c];
                if (cap && w > *cap)
                    w = text.widest_unbroken(cell(r, c)
                                                 .narrowed(*cap, text, columns[c].px, bold_row(r))
                                                 .runs(columns[c].px, bold_row(r)));
                least = std::max(least, w);
            }
            sum += std::ceil(least) + extra;
        }
        return sum <= width;
    };
    if (fits(std::nullopt)) return std::nullopt;
    // The largest cap, to a pixel, at which the table fits. Where none does
    // (words with no place to break), the cells stay as they are: cut to
    // pieces they would still print smaller.
    double low = 8, high = std::ceil(most);
    if (!fits(low)) return std::nullopt;
    while (high - low > 1) {
        const double mid = std::floor((low + high) / 2);
        (fits(mid) ? low : high) = mid;
    }
    for (std::size_t r = 0; r < rows; ++r)
        for (std::size_t c = 0; c < columns.size(); ++c)
            if (widest[r][c] > low) cell(r, c) = cell(r, c).narrowed(low, text, columns[c].px, bold_row(r));
    return low;
}

}  // namespace tavirel
