#pragma once

#include <string>

#include "utils/spreadsheet/sheet.h"

namespace tavirel::spreadsheet {

// The first sheet of an .xls workbook (the older binary format), with the
// values saved in the file; dates and times as DateTime. Formula cells come
// back empty: the reader library gives no saved result for them. Throws
// SpreadsheetError when the file is missing, is no such workbook or is
// damaged.
Sheet read_xls_first_sheet(const std::string& path);

}  // namespace tavirel::spreadsheet
