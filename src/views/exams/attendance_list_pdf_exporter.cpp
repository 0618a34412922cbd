#include "views/exams/attendance_list_pdf_exporter.h"

#include "di/viewmodel_providers.h"
#include "viewmodels/classroom_view_model.h"
#include "viewmodels/subject_view_model.h"
#include "views/components/farsi_text.h"
#include "views/components/pdf/html_escape.h"
#include "views/components/pdf/html_to_pdf.h"
#include "views/components/pdf/phone_field.h"
#include "views/components/pdf/printed_cell.h"
#include "views/components/pdf/word_breaks.h"
#include "views/components/style/exam_seat_number_attendance_style.h"

namespace tavirel {

namespace {

// In CSS pixels, as the style sets them: the five student columns with
// their padding and rules, and one lesson column with its rule.
constexpr int student_columns_px = 710;
constexpr int lesson_column_px = 41;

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

QStringList AttendanceListPDFExporter::sheets() const {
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
    QStringList students;
    students.reserve(static_cast<qsizetype>(results.size()));
    for (const auto& r : results) {
        const Student& s = r.student;
        students << QStringLiteral("<tr><td>") +
                        unplanned_name_cell(to_farsi_number(qtext(s.name)) + QStringLiteral(" ") +
                                            to_farsi_number(qtext(s.last_name)))
                            .html() +
                        QStringLiteral("</td><td>") + unplanned_name_cell(qtext(s.fathers_name)).html() +
                        QStringLiteral("</td><td>") + mobile_markup(qtext(s.fathers_mobile_number)) +
                        QStringLiteral("</td><td>") + escape_html(to_farsi_number(qtext(s.classroom_name))) +
                        QStringLiteral("</td><td>") + to_farsi_number(r.seat_number) +
                        QStringLiteral("</td>");
    }

    // Lesson columns past one sheet go on over further sheets, each with
    // the title and the students' five columns again and as many rows, so
    // that the sheets of a page lie side by side.
    QStringList sheets;
    qsizetype first = 0;
    const std::vector<qsizetype> widths = sheet_widths(headers.size());
    for (const qsizetype width : widths) {
        QString html = title;
        // A table of a split list is exactly as wide as its columns: a wider
        // one gives the spare width to the names as well, which then wrap
        // less than on the other sheets, and the sheets' rows drift apart.
        html += widths.size() > 1 ? QStringLiteral("<table style='width: %1px'>")
                                        .arg(student_columns_px + width * lesson_column_px)
                                  : QStringLiteral("<table>");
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
