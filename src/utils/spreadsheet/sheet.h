#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "models/support/user_error.h"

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

// Every row from row 1 to the last row that has a value, each padded with
// empty cells to the last column that has one. Cells without a value (a
// formatted blank far away) do not count.
struct Sheet {
    std::string name;
    std::vector<Row> rows;
};

// The most a sheet's values may span: a school list of a few thousand rows
// is far below it. A sheet beyond it is refused before its grid is built,
// and while it is read once a value lies past the rows or columns.
inline constexpr std::size_t max_sheet_rows = 100'000;
inline constexpr std::size_t max_sheet_columns = 1'000;
inline constexpr std::size_t max_sheet_cells = 2'000'000;
inline constexpr const char* sheet_too_large =
    "برگه فایل بزرگ‌تر از آن است که خوانده شود";
// The most text a sheet's cells may hold together, and the text parts of a
// workbook each: a school list is a few megabytes. A small file whose one
// text is used by every cell, or whose parts unpack to far more, is refused
// at this bound, before it fills the memory.
inline constexpr std::size_t max_sheet_text_bytes = std::size_t{64} << 20;
inline constexpr const char* sheet_text_too_large =
    "متن خانه‌های این کارپوشه بیش از آن است که فهرست یک مدرسه باشد؛ فایل خوانده نشد";

// A file that is missing, unreadable or not a workbook of the expected
// kind; what() says why, in words for the user.
class SpreadsheetError : public UserError<> {
public:
    using UserError::UserError;
};

// The values of a sheet as they are read, at most one per cell, then laid
// out as rows. Refuses (SpreadsheetError) a value past the limits above,
// and texts past max_sheet_text_bytes in all. A text loses its NULs.
class SheetBuilder {
public:
    // row and column count from 0.
    void add(std::size_t row, std::size_t column, Cell value);
    std::vector<Row> rows() &&;

private:
    struct Entry {
        std::size_t row, column;
        Cell value;
    };
    std::vector<Entry> entries_;
    std::size_t rows_ = 0, columns_ = 0;
    std::size_t text_bytes_ = 0;
};

// A time of day without a date has year, month and day 0.
inline bool is_time_only(const DateTime& t) { return t.year == 0 && t.month == 0 && t.day == 0; }

// The value as text: a text as it is; a number with an integral value in
// plain digits ("36"), any other in its shortest form ("2.5"); a date and
// time as "YYYY-MM-DD HH:MM:SS", a time of day alone as "HH:MM:SS"; "True"
// or "False"; "" for no value.
std::string to_text(const Cell& cell);

// Whether the value counts as nothing: no value, false, zero or "".
bool is_falsy(const Cell& cell);

}  // namespace tavirel::spreadsheet
