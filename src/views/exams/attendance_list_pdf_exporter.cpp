#include "views/exams/attendance_list_pdf_exporter.h"

#include "di/viewmodel_providers.h"
#include "viewmodels/classroom_view_model.h"
#include "viewmodels/subject_view_model.h"
#include "views/components/farsi_text.h"
#include "views/components/pdf/html_escape.h"
#include "views/components/pdf/html_to_pdf.h"
#include "views/components/style/exam_seat_number_attendance_style.h"

namespace tavirel {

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

QString AttendanceListPDFExporter::_build_html() const {
    if (results.empty()) return QStringLiteral("<p>لیستی برای نمایش وجود ندارد.</p>");

    QString html =
        QStringLiteral("<style>") + get_exam_seat_number_attendance_style() + QStringLiteral("</style>");
    html += QStringLiteral("<h3>  ") + escape_html(school.type) + QStringLiteral("  ") +
            escape_html(school.name) + QStringLiteral(" | سال تحصیلی ") +
            escape_html(school.get_reversed_academic_year()) +
            QStringLiteral(" | لیست حضور و غیاب دانش\u200cآموزان در امتحانات</h3>");
    html += QStringLiteral(
        "<table><thead><tr>"
        "<th class='name-header'>نام و نام خانوادگی</th>"
        "<th class='father-name-header'>نام پدر</th>"
        "<th class='mobile-name-header'>موبایل پدر</th>"
        "<th class='seat-header'>کلاس</th>"
        "<th class='seat-header'>شماره صندلی</th>");
    QString lesson_cells;
    for (const QString& name : lesson_names) {
        html += QStringLiteral("<th class='lesson-header'><div>") + escape_html(trim_lesson(name)) +
                QStringLiteral("</div></th>");
        lesson_cells += QStringLiteral("<td lesson></td>");
    }
    html += QStringLiteral(
        "<th class='lesson-header'><div>  </div></th><th class='lesson-header'><div>  </div></th>"
        "</tr></thead><tbody>");

    for (const auto& r : results) {
        const Student& s = r.student;
        html += QStringLiteral("<tr><td>") + escape_html(to_farsi_number(qtext(s.name))) +
                QStringLiteral(" ") + escape_html(to_farsi_number(qtext(s.last_name))) +
                QStringLiteral("</td><td>") + escape_html(s.fathers_name) + QStringLiteral("</td><td>") +
                escape_html(s.fathers_mobile_number) + QStringLiteral("</td><td>") +
                escape_html(to_farsi_number(qtext(s.classroom_name))) + QStringLiteral("</td><td>") +
                to_farsi_number(r.seat_number) + QStringLiteral("</td>") + lesson_cells +
                QStringLiteral("<td></td><td></td></tr>");
    }
    html += QStringLiteral("</tbody></table>");
    return html;
}

}  // namespace tavirel
