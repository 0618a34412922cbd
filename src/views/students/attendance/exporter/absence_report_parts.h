#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "models/school.h"
#include "models/support/json_writer.h"
#include "views/components/pdf/a4_report_exporter.h"
#include "views/components/pdf/parted_row.h"
#include "views/components/pdf/table_end.h"
#include "views/components/pdf/table_start.h"

// What the three absence reports build their pages from. Every text taken
// from a record, the school or an argument comes out HTML-escaped.
namespace tavirel::absence_report {

// The records of one class, in the order they were given.
struct ClassGroup {
    QString name;
    std::vector<const json::Json*> records;
};

// Groups in the order their class first appears; a record without a class
// name (absent or null) belongs to "نامشخص", an empty name is a class of
// its own.
std::vector<ClassGroup> group_by_class(const std::vector<json::Json>& records);

// A member as text ("" when absent, null or not text).
QString text_of(const json::Json& record, const char* key);
// True for true or a non-zero number; absent and null are false.
bool justified(const json::Json& record);
// The text, or "-" when it is empty.
QString or_dash(const QString& text);
// The escaped text, or "-" when it is empty.
QString escaped_or_dash(const QString& text);
// The escaped text with Persian digits, or "-" when it is empty.
QString farsi_or_dash(const QString& text);
// A phone field's text for its cell (phone_cell, mobile_markup), unescaped:
// Persian digits, or "-" when it holds nothing but blanks.
QString phone_text_or_dash(const QString& field);
// "موجه" or "غیرموجه".
QString status_word(bool is_justified);

// The table's width less its outer rule: A4 less the print margins and the
// body's margins.
constexpr double table_width = A4ReportExporter::sheet_width - 2 * 20 - 1;
// The shared sheet's type size.
constexpr double text_px = 16;
// What the shared sheet draws a cell with: its padding, the colour of its
// rules, and the paper's colour under the tables.
constexpr double cell_padding = 8;
inline const QString rule_colour = QStringLiteral("#888");
inline const QString paper_colour = QStringLiteral("#fafafa");

// A class's title, kept on its sheet with `room` under it for its table's
// heading row and first row, and the opening tag of the table `start` plans
// (TableStart), drawn up under it.
QString class_title_and_table(const TableStart& start, const QString& title, int room);

// A class's title, «🔹 کلاس <name> (<counted>: <count>)» with the class
// name and the count in Persian digits: the text the page sets, and its
// h3, escaped.
struct ClassTitle {
    QString text, html;
};
ClassTitle class_title(const QString& name, const QString& counted, std::size_t count);

// A class's table of `count` rows, row r set as `cells_of(r)` under the
// heading row as `start` sets them: each row that no sheet holds under the
// heading parted (PartedRow), and the room its title keeps. `end` is the
// footer's where the table is the report's last: its last row keeps the
// footer's room, which the footer's band then covers.
struct ClassTable {
    std::vector<std::optional<PartedRow::Tall>> tall;
    int title_room = 0;
};
// `first_room` is what the first class has under the report's header and
// its title on the first sheet (first_class_room); the others have a sheet.
ClassTable class_table(const TableStart& start, std::size_t count,
                       const std::function<TableStart::Cells(std::size_t)>& cells_of, TableEnd* end,
                       std::optional<double> first_room = {});

// The room under the day and month reports' header, of `title` and the
// information item `info`, and the title of the first class, `class_title`
// (the text of its h3), on the first sheet.
double first_class_room(const School& school, const QString& title, const QString& info,
                        const QString& class_title);

// From <html dir="rtl"> to the opening <body>: the shared sheet, the room
// the last row keeps for the footer, and the report's own rules.
QString document_head(const QString& own_rules, const TableEnd& end);
// The title "📋 <type> <name>   | <title>" in an h3, escaped.
QString school_title(const School& school, const QString& title);
// The print-time block with the academic year as stored.
QString academic_year_item(const School& school);
// What the last row of the day and month reports keeps for their footer.
TableEnd branded_footer_end(const School& school, const QString& print_date);
// The footer of the day and month reports, drawn up over the room `end`
// keeps, then the closing tags.
QString branded_footer(const School& school, const QString& print_date, const TableEnd& end);

}  // namespace tavirel::absence_report
