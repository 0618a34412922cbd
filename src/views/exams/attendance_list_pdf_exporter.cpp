#include "views/exams/attendance_list_pdf_exporter.h"

#include <QHash>
#include <algorithm>
#include <cmath>

#include "di/viewmodel_providers.h"
#include "viewmodels/classroom_view_model.h"
#include "viewmodels/subject_view_model.h"
#include "views/components/farsi_text.h"
#include "views/components/pdf/html_escape.h"
#include "views/components/pdf/html_to_pdf.h"
#include "views/components/pdf/long_words.h"
#include "views/components/pdf/phone_field.h"
#include "views/components/pdf/planned_paragraph.h"
#include "views/components/pdf/printed_cell.h"
#include "views/components/pdf/printed_text.h"
#include "views/components/pdf/table_start.h"
#include "views/components/pdf/word_breaks.h"
#include "views/components/style/exam_seat_number_attendance_style.h"

namespace tavirel {

namespace {

// In CSS pixels, as the style sets them: the five student columns with
// their padding and rules, and one lesson column with its rule.
constexpr int student_columns_px = 710;
constexpr int lesson_column_px = 41;

// The same column by column, the name's without the table's outer rule;
// the cells' type, and their padding at each side.
constexpr int student_column_px[] = {205, 151, 151, 101, 101};
constexpr double text_px = 16, cell_across = 10;
// The body's own margin, which a one-sheet list's table fills the rest of
// the sheet within.
constexpr double body_margin = 8;

// The widths the page gives a sheet's columns in a table `table` whole
// pixels wide, read back from printed lists to the pixel. A column keeps
// its style's width `set` (its padding and rule in) where its cells'
// widest unbroken text fits it; one whose text is wider (`least`) is laid
// out as a column of no set width: such columns share what the others
// leave of the table in turn by their widest lines (`most`), each cut to a
// pixel and none below its least. What is left then goes to the columns of
// set widths by those widths, each share cut to a pixel and the rest left
// to the next.
std::vector<int> column_widths(const std::vector<int>& set, const std::vector<int>& least,
                               const std::vector<int>& most, int table) {
    std::vector<int> widths = least;
    int left = table, widest = 0, fixed = 0;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        left -= least[i];
        if (least[i] > set[i])
            widest += most[i];
        else
            fixed += least[i];
    }
    if (left <= 0) return widths;
    if (widest > 0) {
        left = table - fixed;
        for (std::size_t i = 0; i < widths.size(); ++i) {
            if (least[i] <= set[i]) continue;
            widths[i] =
                std::max(least[i], static_cast<int>(static_cast<float>(left) * static_cast<float>(most[i]) /
                                                    static_cast<float>(widest)));
            left -= widths[i];
            widest -= most[i];
        }
    }
    for (std::size_t i = 0; i < widths.size() && left > 0; ++i) {
        if (least[i] > set[i]) continue;
        const int share = left * least[i] / fixed;
        widths[i] += share;
        left -= share;
        fixed -= least[i];
    }
    return widths;
}

}  // namespace

AttendanceListPDFExporter::AttendanceListPDFExporter(std::vector<SeatAssignmentResult> results_,
                                                     School school_, const QString& output_path,
                                                     QObject* parent)
    : PdfExporter(QString::fromUtf8(file_name), output_path, parent),
      results(std::move(results_)),
      school(std::move(school_)),
      subject_vm(get_subject_viewmodel()),
      classroom_vm(get_classroom_viewmodel()) {
    for (const auto& name : subject_vm->get_subject_names_for_school(classroom_vm->get_all_classrooms()))
        lesson_names << QString::fromStdString(name);
}

QString AttendanceListPDFExporter::trim_lesson(const QString& name) {
    const auto points = name.toUcs4();
    if (points.size() <= 12) return name;
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()), 11) + QChar(0x2026);
}

QPageLayout AttendanceListPDFExporter::page_layout() const {
    return HtmlToPdf::page_layout(QPageSize::A4, QPageLayout::Landscape, QMarginsF(10, 10, 10, 10));
}

QString AttendanceListPDFExporter::load_error() const { return QStringLiteral("❌ Error loading HTML"); }

std::vector<qsizetype> AttendanceListPDFExporter::sheet_widths(qsizetype columns) {
    const qsizetype sheets = (columns + lessons_per_sheet - 1) / lessons_per_sheet;
    std::vector<qsizetype> widths;
    for (qsizetype i = 0; i < sheets; ++i)
        widths.push_back(columns / sheets + (i < columns % sheets ? 1 : 0));
    return widths;
}

QString AttendanceListPDFExporter::_build_html() const {
    if (results.empty()) return QStringLiteral("<p>لیستی برای نمایش وجود ندارد.</p>");
    return style_block() + sheets().join(QString());
}

QStringList AttendanceListPDFExporter::_build_parts() const {
    if (results.empty()) return {};
    QStringList parts = sheets();
    if (parts.size() < 2) return {};
    const QString style = style_block();
    for (QString& part : parts) part.prepend(style);
    return parts;
}

QString AttendanceListPDFExporter::style_block() const {
    QString style = get_exam_seat_number_attendance_style();
    // Of a list over several sheets, each begins a page of its own and is
    // laid out as wide as a full sheet, so that the page shrinks every sheet
    // as it does a one-sheet list of a full sheet and each holds that list's
    // rows on a page; its table stands at the right, as wide as its own
    // columns (sheets()).
    if (sheet_widths(lesson_names.size() + 2).size() > 1)
        style += QStringLiteral(
                     "table + h3 {\n    break-before: page;\n}\nbody {\n    min-width: %1px;\n}\n"
                     "table {\n    margin-left: auto;\n}\n")
                     .arg(student_columns_px + lessons_per_sheet * lesson_column_px);
    return QStringLiteral("<style>") + style + QStringLiteral("</style>");
}

AttendanceListPDFExporter::NameRooms AttendanceListPDFExporter::name_rooms() const {
    NameRooms rooms;
    if (!results.empty()) sheets(&rooms);
    return rooms;
}

QStringList AttendanceListPDFExporter::sheets(NameRooms* rooms) const {
    const QString title = QStringLiteral("<h3>  ") + escape_html(school.type) + QStringLiteral("  ") +
                          escape_html(school.name) + QStringLiteral(" | سال تحصیلی ") +
                          on_one_line(qtext(school.get_reversed_academic_year())) +
                          QStringLiteral(" | لیست حضور و غیاب دانش\u200cآموزان در امتحانات</h3>");
    // The lesson columns, the two spare ones last (and counted in
    // style_block).
    QStringList headers;
    for (const QString& name : lesson_names)
        headers << QStringLiteral("<th class='lesson-header'><div>") + escape_html(trim_lesson(name)) +
                       QStringLiteral("</div></th>");
    headers << QStringLiteral("<th class='lesson-header'><div>  </div></th>")
            << QStringLiteral("<th class='lesson-header'><div>  </div></th>");
    // The students' cells: each name with the chances it takes in its
    // column, which the page lays out by the cells as they were given only
    // the chances a long word needs (unplanned_name_cell), and then keeps
    // (a chance the line does not take draws the letters beside it apart).
    PrintedText& text = PrintedText::shipped();
    struct Row {
        QString name, father;
        PrintedCell mobile;
        QString classroom, seat;
    };
    std::vector<Row> rows;
    rows.reserve(results.size());
    std::vector<int> least(std::begin(student_column_px), std::end(student_column_px)), most = least;
    const auto at_least = [&](std::size_t column, const std::vector<PrintedText::Run>& runs) {
        const PrintedText::Extent extent = text.extent(runs);
        least[column] = std::max(
            least[column], static_cast<int>(TableStart::column_width(extent.least, {.across = cell_across})));
        most[column] =
            std::max(most[column],
                     static_cast<int>(TableStart::column_width(extent.advance, {.across = cell_across})));
    };
    for (const auto& r : results) {
        const Student& s = r.student;
        rows.push_back(
            {to_farsi_number(qtext(s.name)) + QStringLiteral(" ") + to_farsi_number(qtext(s.last_name)),
             qtext(s.fathers_name), phone_cell(qtext(s.fathers_mobile_number)),
             to_farsi_number(qtext(s.classroom_name)), to_farsi_number(r.seat_number)});
        const Row& row = rows.back();
        at_least(0, unplanned_name_cell(row.name).runs(text_px));
        at_least(1, unplanned_name_cell(row.father).runs(text_px));
        at_least(2, row.mobile.runs(text_px));
        at_least(3, PrintedCell(row.classroom).runs(text_px));
        at_least(4, PrintedCell(row.seat).runs(text_px));
    }
    const std::vector<qsizetype> widths = sheet_widths(headers.size());
    const TableCellBox cell_box{.across = cell_across};
    const double body = HtmlToPdf::laid_out_width(page_layout()) - 2 * body_margin;
    // A split list's sheets are as wide as their columns, and their
    // students' columns alike on each.
    const auto sheet_columns = [&](qsizetype lessons) {
        std::vector<int> set(std::begin(student_column_px), std::end(student_column_px)), sheet = least,
                                                                                          widest = most;
        for (auto* columns : {&set, &sheet, &widest})
            columns->insert(columns->end(), static_cast<std::size_t>(lessons), lesson_column_px);
        // A table's columns share its width less its outer rule's two
        // halves: a split sheet's table as wide as its style sets it, a
        // one-sheet list's as wide as the page lays out the body.
        return column_widths(set, sheet, widest,
                             widths.size() > 1 ? student_columns_px - 1 + lessons * lesson_column_px
                                               : static_cast<int>(std::lround(body - cell_box.rule)));
    };
    const std::vector<int> columns = sheet_columns(widths.front());
    // What the padding and rules leave of the two names' columns: the
    // halves of the rules on either side, the table's outer one too.
    const double name_inside = cell_box.inside(columns[0]), father_inside = cell_box.inside(columns[1]);
    if (rooms) *rooms = {name_inside, father_inside};
    QStringList students;
    students.reserve(static_cast<qsizetype>(rows.size()));
    QHash<QString, QString> names, fathers;
    // Each name's cell, made once.
    const auto planned = [&](QHash<QString, QString>& made, const QString& name, double inside) {
        auto found = made.find(name);
        if (found == made.end())
            found = made.insert(name, planned_cell(PlannedParagraph(inside).name(name, text_px).html(text)));
        return *found;
    };
    for (const Row& row : rows)
        students << QStringLiteral("<tr>") + planned(names, row.name, name_inside) +
                        planned(fathers, row.father, father_inside) + QStringLiteral("<td>") +
                        row.mobile.html() + QStringLiteral("</td><td>") + escape_html(row.classroom) +
                        QStringLiteral("</td><td>") + row.seat + QStringLiteral("</td>");

    // Lesson columns past one sheet go on over further sheets, each with
    // the title and the students' five columns again and as many rows, so
    // that the sheets of a page lie side by side.
    QStringList sheets;
    qsizetype first = 0;
    for (const qsizetype width : widths) {
        QString html = title;
        // A table of a split list is exactly as wide as its columns: a wider
        // one gives the spare width to the names as well, which then wrap
        // less than on the other sheets, and the sheets' rows drift apart.
        html += widths.size() > 1 ? QStringLiteral("<table style='width: %1px; table-layout: fixed'>")
                                        .arg(student_columns_px + width * lesson_column_px)
                                  : QStringLiteral("<table style='table-layout: fixed'>");
        html += QStringLiteral("<colgroup>");
        for (const int column : sheet_columns(width))
            html += QStringLiteral("<col style=\"width: %1px;\">").arg(column);
        html += QStringLiteral("</colgroup>");
        html += QStringLiteral(
            "<thead><tr>"
            "<th class='name-header'>نام و نام خانوادگی</th>"
            "<th class='father-name-header'>نام پدر</th>"
            "<th class='mobile-name-header'>موبایل پدر</th>"
            "<th class='seat-header'>کلاس</th>"
            "<th class='seat-header'>شماره صندلی</th>");
        html += headers.mid(first, width).join(QString());
        html += QStringLiteral("</tr></thead><tbody>");
        QString lesson_cells;
        for (qsizetype column = first; column < first + width; ++column)
            lesson_cells += column < lesson_names.size() ? QStringLiteral("<td lesson></td>")
                                                         : QStringLiteral("<td></td>");
        lesson_cells += QStringLiteral("</tr>");
        for (const QString& student : students) html += student + lesson_cells;
        html += QStringLiteral("</tbody></table>");
        sheets << html;
        first += width;
    }
    return sheets;
}

}  // namespace tavirel
