#pragma once

#include <vector>

class QTableView;

namespace tavirel {

// Columns that share the table's width (every section Stretch) while that
// width holds each header label whole; in a narrower table, such as a box
// of the home page beside a motivation panel, each column takes the width
// of its label and its cells, whichever is wider (and a share of what is
// left), and the table scrolls sideways instead of cutting the labels. Follows the table's later resizes and
// label changes; calling it again applies it at once (after new labels, for example).
// The cells of `whole_columns` count as labels: their shares hold them on one
// line, as a cell of phone numbers that breaks none would else be cut.
void keep_header_labels_whole(QTableView* table, std::vector<int> whole_columns = {});

}  // namespace tavirel
