#pragma once

#include <string>

#include "utils/spreadsheet/sheet.h"

namespace tavirel::spreadsheet {

// The sheet a list import reads from a workbook file: the active sheet of
// an XLSX workbook, or the first sheet of a file whose name ends in ".xls"
// (any letter case). Throws SpreadsheetError as the two readers do.
Sheet read_workbook_sheet(const std::string& path);

}  // namespace tavirel::spreadsheet
