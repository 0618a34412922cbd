#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

// The values of one worksheet as a spreadsheet program saved them, for the
// list imports (staff, students, phone numbers).
namespace tavirel::spreadsheet {

struct DateTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    bool operator==(const DateTime&) const = default;
};

// No value, a text, a number, a truth value or a date and time. Formula
// cells hold the result saved with the file; error cells their text
// ("#N/A").
using Cell = std::variant<std::monostate, std::string, double, bool, DateTime>;
using Row = std::vector<Cell>;

// Every row from row 1 to the last row that has a cell, each padded with
// empty cells to the last column that has one.
struct Sheet {
    std::string name;
    std::vector<Row> rows;
};

// The most cells (rows times columns) a sheet may span: a list of a few
// thousand rows is far below it, and a file claiming more is refused
// before its grid is built.
inline constexpr std::size_t max_sheet_cells = 2'000'000;
inline constexpr const char* sheet_too_large =
    "برگه فایل بزرگ‌تر از آن است که خوانده شود";

// A file that is missing, unreadable or not a workbook of the expected
// kind; what() says why, in words for the user.
class SpreadsheetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The value as text: a text as it is; a number with an integral value in
// plain digits ("36"), any other in its shortest form ("2.5"); a date and
// time as "YYYY-MM-DD HH:MM:SS"; "True" or "False"; "" for no value.
std::string to_text(const Cell& cell);

// Whether the value counts as nothing: no value, false, zero or "".
bool is_falsy(const Cell& cell);

}  // namespace tavirel::spreadsheet
