#include "views/exams/exam_paper_delivery/exam_paper_delivery_pdf_exporter.h"

#include <algorithm>

#include "utils/detect_best_font_size_for_table_by_cols.h"
#include "utils/to_str_and_limit.h"
#include "views/components/pdf/html_escape.h"
#include "views/components/pdf/html_to_pdf.h"
#include "views/components/style/embedded_font_face.h"

namespace tavirel {

ExamPaperDeliveryPDFExporter::ExamPaperDeliveryPDFExporter(std::vector<PaperDeliveryEntry> results_,
                                                           std::vector<Subject> subjects_,
                                                           std::vector<Classroom> classrooms_,
                                                           const QString& output_path, QObject* parent)
    : PdfExporter(QString::fromUtf8(file_name), output_path, parent),
      results(std::move(results_)),
      subjects(std::move(subjects_)),
      classrooms(std::move(classrooms_)) {}

QPageLayout ExamPaperDeliveryPDFExporter::page_layout() const {
    return HtmlToPdf::page_layout(QPageSize::A4, QPageLayout::Landscape, QMarginsF(2, 2, 2, 2));
}

QString ExamPaperDeliveryPDFExporter::load_error() const {
    return QStringLiteral("❌ خطا در بارگذاری HTML برای چاپ");
}

QString ExamPaperDeliveryPDFExporter::_build_html() const {
    const int font_px = detect_best_font_size_for_table_by_col_count(static_cast<int>(classrooms.size()) + 1);
    QString html =
        QStringLiteral("<style>") + embedded_font_face() +
        QStringLiteral(
            "body { font-family: 'IRANSans', 'Tahoma', sans-serif; direction: rtl; }\n"
            ".scroll-table { overflow-x: auto; width: 100%; }\n"
            "table { border-collapse: collapse; width: max-content; min-width: 100%; margin-top: 10px; }\n"
            "th, td { border: 1px solid #999; padding: 2px 2px; text-align: center; font-size: %1px; "
            "white-space: normal; word-wrap: break-word; word-break: break-word; max-width: 50px; "
            "height: 50px; }\n"
            "th { background-color: #f0f0f0; font-weight: bold; }\n"
            "h3 { text-align: center; margin-bottom: 5px; }\n")
            .arg(font_px) +
        QStringLiteral("</style>");
    html += QStringLiteral(
        "<h3>گزارش تحویل اوراق امتحانی</h3><div class='scroll-table'><table><thead><tr><th>نام درس</th>");
    for (const auto& c : classrooms)
        html += QStringLiteral("<th>") + escape_html(c.name) + QStringLiteral("</th>");
    html += QStringLiteral("</tr></thead><tbody>");
    for (const auto& s : subjects) {
        html += QStringLiteral("<tr><td>") + escape_html(s.name) + QStringLiteral("</td>");
        for (const auto& c : classrooms) {
            const auto entry = std::find_if(results.begin(), results.end(), [&](const PaperDeliveryEntry& e) {
                return s.id && c.id && e.subject_id == *s.id && e.classroom_id == *c.id;
            });
            const QString cell = entry == results.end() ? QStringLiteral("-")
                                                        : escape_html(QString::fromStdString(to_str_and_limit(
                                                              entry->teacher_name.toStdString(), 12)));
            html += QStringLiteral("<td>") + cell + QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</tbody></table></div>");
    return html;
}

}  // namespace tavirel
