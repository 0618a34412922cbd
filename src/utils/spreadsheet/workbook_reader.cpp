/*
 * Picks the reader by the end of the file name alone: an XLSX workbook named "list.xls" goes to
 * the XLS reader.
 */
#include "utils/spreadsheet/workbook_reader.h"

#include <QString>

#include "utils/spreadsheet/xls_reader.h"
#include "utils/spreadsheet/xlsx_reader.h"

namespace tavirel::spreadsheet {

Sheet read_workbook_sheet(const std::string& path) {
    if (QString::fromStdString(path).endsWith(".xls", Qt::CaseInsensitive)) return read_xls_first_sheet(path);
    return read_xlsx_active_sheet(path);
}

}  // namespace tavirel::spreadsheet
