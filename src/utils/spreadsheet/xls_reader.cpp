#include "utils/spreadsheet/xls_reader.h"

#include <freexl.h>

#include <QFileInfo>
#include <QString>
#include <cstdio>
#include <cstring>

namespace tavirel::spreadsheet {

namespace {

std::string describe(int code) {
    switch (code) {
        case FREEXL_FILE_NOT_FOUND:
            return "فایل پیدا نشد";
        case FREEXL_INSUFFICIENT_MEMORY:
            return "حافظه کافی نیست";
        case FREEXL_BIFF_UNSELECTED_SHEET:
            return "برگه\u200cای در کارپوشه نیست";
        case FREEXL_CRAFTED_FILE:
            return "کارپوشه آسیب دیده است";
        case FREEXL_UNSUPPORTED_CHARSET:
        case FREEXL_INVALID_CHARACTER:
            return "نویسه\u200cهای کارپوشه خوانا نیست";
        default:
            // A cut or overwritten file fails in the container or its records.
            return "فایل xls آسیب دیده است یا کارپوشه اکسل نیست (کد " + std::to_string(code) + ")";
    }
}

[[noreturn]] void fail(int code) { throw SpreadsheetError(describe(code)); }

struct Handle {
    const void* h = nullptr;
    ~Handle() {
        if (h) freexl_close(h);
    }
};

// The library's text of a date ("2024-03-20"), a date and time
// ("2024-03-20 08:30:00") or a time alone ("08:30:00", year, month and day
// left 0).
DateTime parse(const char* text) {
    DateTime t;
    if (!text) return t;
    if (std::strchr(text, '-')) {
        std::sscanf(text, "%d-%d-%d %d:%d:%d", &t.year, &t.month, &t.day, &t.hour, &t.minute, &t.second);
        return t;
    }
    std::sscanf(text, "%d:%d:%d", &t.hour, &t.minute, &t.second);
    return t;
}

}  // namespace

Sheet read_xls_first_sheet(const std::string& path) {
    if (!QFileInfo::exists(QString::fromStdString(path))) throw SpreadsheetError("فایل پیدا نشد: " + path);
    Handle handle;
    if (int rc = freexl_open(path.c_str(), &handle.h); rc != FREEXL_OK) {
        handle.h = nullptr;
        fail(rc);
    }
    // freexl reports success without a workbook for files it can't parse
    // (an empty text among the shared strings is enough).
    if (!handle.h)
        throw SpreadsheetError(
            "این فایل xls آسیب دیده است یا با خواننده برنامه باز نشد؛ آن را در برنامه صفحه گسترده با قالب "
            "xlsx ذخیره کنید و دوباره امتحان کنید");
    unsigned int sheet_count = 0;
    if (int rc = freexl_get_info(handle.h, FREEXL_BIFF_SHEET_COUNT, &sheet_count); rc != FREEXL_OK) fail(rc);
    if (sheet_count == 0) fail(FREEXL_BIFF_UNSELECTED_SHEET);
    if (int rc = freexl_select_active_worksheet(handle.h, 0); rc != FREEXL_OK) fail(rc);

    Sheet sheet;
    const char* name = nullptr;
    if (freexl_get_worksheet_name(handle.h, 0, &name) == FREEXL_OK && name) sheet.name = name;

    unsigned int rows = 0;
    unsigned short columns = 0;
    if (int rc = freexl_worksheet_dimensions(handle.h, &rows, &columns); rc != FREEXL_OK) fail(rc);

    // Only the cells holding a value are kept while reading: the sheet's
    // stated size may be every row and column the format allows.
    SheetBuilder cells;
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue v;
            if (int rc = freexl_get_cell_value(handle.h, r, c, &v); rc != FREEXL_OK) fail(rc);
            Cell cell;
            switch (v.type) {
                case FREEXL_CELL_INT:
                    cell = static_cast<double>(v.value.int_value);
                    break;
                case FREEXL_CELL_DOUBLE:
                    cell = v.value.double_value;
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                    cell = std::string(v.value.text_value ? v.value.text_value : "");
                    break;
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    cell = parse(v.value.text_value);
                    break;
                default:
                    break;
            }
            cells.add(r, c, std::move(cell));
        }
    }
    sheet.rows = std::move(cells).rows();
    return sheet;
}

}  // namespace tavirel::spreadsheet
