#pragma once

namespace tavirel {

// The font size in pixels for a printed table of `cols` columns: 14 up to
// 5 columns, 7 from 20 on, on a straight line between them.
int detect_best_font_size_for_table_by_col_count(int cols);

}  // namespace tavirel
