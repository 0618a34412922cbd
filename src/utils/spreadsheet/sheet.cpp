/*
 * Collects the values of a sheet one by one, lays them out as a full grid, and turns single values
 * into text or a truth value. SheetBuilder checks its limits as values come in and again before
 * the grid is built, because scattered values can span far more cells than they fill.
 */
#include "utils/spreadsheet/sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "database/stored_text.h"
#include "models/support/number_format.h"

namespace tavirel::spreadsheet {

std::string to_text(const Cell& cell) {
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(double d) const {
            // Below 1e15 a double holds whole numbers exactly, so "%.0f" prints 36.0 as "36".
            // Infinity and NaN go to numfmt::real.
            if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) {
                char buf[32];
                std::snprintf(buf, sizeof buf, "%.0f", d);
                return buf;
            }
            return numfmt::real(d);
        }
        std::string operator()(bool b) const { return b ? "True" : "False"; }
        std::string operator()(const DateTime& t) const {
            char buf[40];
            if (is_time_only(t)) {
                std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour, t.minute, t.second);
                return buf;
            }
            std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                          t.minute, t.second);
            return buf;
        }
    };
    return std::visit(Visitor{}, cell);
}

void SheetBuilder::add(std::size_t row, std::size_t column, Cell value) {
    // Blanks leave before the limits are checked, so one far away neither widens the sheet nor
    // gets it refused.
    if (std::holds_alternative<std::monostate>(value)) return;
    if (row >= max_sheet_rows || column >= max_sheet_columns || entries_.size() >= max_sheet_cells)
        throw SpreadsheetError(sheet_too_large);
    if (auto* text = std::get_if<std::string>(&value)) {
        // A NUL (a workbook's "_x0000_") is no character anyone meant: it
        // goes, the rest of the text stays.
        if (db::holds_nul(*text)) *text = db::stored_text(*text);
        // Counted per cell and after NULs are gone: a text of 10 bytes used by 1,000 cells counts
        // 10,000.
        text_bytes_ += text->size();
        if (text_bytes_ > max_sheet_text_bytes) throw SpreadsheetError(sheet_text_too_large);
    }
    rows_ = std::max(rows_, row + 1);
    columns_ = std::max(columns_, column + 1);
    entries_.push_back({row, column, std::move(value)});
}

// Moves the values out of the entries, hence the call on an rvalue: the builder is used up by it.
std::vector<Row> SheetBuilder::rows() && {
    // Two values, at row 0, column 0 and at row 99,999, column 999, pass add() but would need
    // 100,000,000 cells.
    if (rows_ * columns_ > max_sheet_cells) throw SpreadsheetError(sheet_too_large);
    std::vector<Row> out(rows_, Row(columns_));
    // A later value for the same cell wins, as the file's last word.
    for (auto& e : entries_) out[e.row][e.column] = std::move(e.value);
    return out;
}

bool is_falsy(const Cell& cell) {
    if (std::holds_alternative<std::monostate>(cell)) return true;
    // The text "0" is not falsy; a DateTime, midnight included, falls through to false below.
    if (const auto* s = std::get_if<std::string>(&cell)) return s->empty();
    if (const auto* d = std::get_if<double>(&cell)) return *d == 0.0;
    if (const auto* b = std::get_if<bool>(&cell)) return !*b;
    return false;
}

}  // namespace tavirel::spreadsheet
