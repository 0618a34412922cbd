/*
 * Picks a table's font size from its column count by linear interpolation between two fixed ends.
 */
#include "utils/detect_best_font_size_for_table_by_cols.h"

#include "models/support/number_format.h"

namespace tavirel {

int detect_best_font_size_for_table_by_col_count(int cols) {
    constexpr int kMaxSize = 14, kMinSize = 7, kFewCols = 5, kManyCols = 20;
    if (cols <= kFewCols) return kMaxSize;
    if (cols >= kManyCols) return kMinSize;
    // For 12 columns the ratio is 7/15, the size 10.73 and the result 11.
    double ratio = static_cast<double>(cols - kFewCols) / (kManyCols - kFewCols);
    double size = kMaxSize - ratio * (kMaxSize - kMinSize);
    return static_cast<int>(numfmt::round_half_even(size));
}

}  // namespace tavirel
