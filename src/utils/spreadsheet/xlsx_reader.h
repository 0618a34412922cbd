#pragma once

#include <string>
#include <vector>

#include "utils/spreadsheet/sheet.h"

namespace tavirel::spreadsheet {

// The sheet that an XLSX workbook marks as active (the first when it marks
// none), with the values saved in the file: shared and inline texts,
// numbers, truth values, and dates for cells whose number format is a date
// or time format (1900 and 1904 date systems). Throws SpreadsheetError
// when the file is missing or is not such a workbook.
Sheet read_xlsx_active_sheet(const std::string& path);

// Every sheet of the workbook in its order, read as above.
std::vector<Sheet> read_xlsx_all_sheets(const std::string& path);

}  // namespace tavirel::spreadsheet
