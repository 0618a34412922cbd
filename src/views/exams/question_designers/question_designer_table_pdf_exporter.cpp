#include "views/exams/question_designers/question_designer_table_pdf_exporter.h"

#include <algorithm>

#include "views/components/pdf/html_escape.h"
#include "views/components/pdf/html_to_pdf.h"
#include "views/components/pdf/word_breaks.h"
#include "views/components/style/embedded_font_face.h"

namespace tavirel {

QuestionDesignerPDFExporter::QuestionDesignerPDFExporter(QString major_name_,
                                                         std::vector<DesignerTableEntry> results_,
                                                         std::vector<Grade> grades_,
                                                         std::vector<Subject> subjects_,
                                                         const QString& output_path, QObject* parent)
    : PdfExporter(QString::fromUtf8(file_name), output_path, parent),
      major_name(std::move(major_name_)),
      results(std::move(results_)),
      grades(std::move(grades_)),
      subjects(std::move(subjects_)) {}

QPageLayout QuestionDesignerPDFExporter::page_layout() const {
    return HtmlToPdf::page_layout(QPageSize::A4, QPageLayout::Portrait, QMarginsF(10, 10, 10, 10));
}

QString QuestionDesignerPDFExporter::load_error() const {
    return QStringLiteral("❌ خطا در بارگذاری HTML برای چاپ");
}

QString QuestionDesignerPDFExporter::_build_html() const {
    // Tahoma where the machine has it; the embedded font keeps the Persian
    // letters where it does not.
    QString html = QStringLiteral("<style>") + embedded_font_face() +
                   QStringLiteral(
                       "body { font-family: 'Tahoma', 'IRANSans', sans-serif; direction: rtl; }\n"
                       "table { border-collapse: collapse; width: 100%; margin-top: 15px; }\n"
                       "th, td { border: 1px solid #999; padding: 6px 12px; text-align: center; }\n"
                       "th { background-color: #f0f0f0; font-weight: bold; }\n"
                       "h3 { text-align: center; margin-bottom: 20px; }\n"
                       "</style>\n");
    html += QStringLiteral("<h3>گزارش طراحان سوالات   ") + escape_html(major_name) +
            QStringLiteral("</h3>\n<table>\n<thead><tr><th>نام درس</th>");
    for (const Grade& g : grades)
        html += QStringLiteral("<th>") + escape_html(g.name) + QStringLiteral("</th>");
    html += QStringLiteral("</tr></thead>\n<tbody>\n");
    for (const Subject& s : subjects) {
        html += QStringLiteral("<tr><td>") + escape_html(s.name) + QStringLiteral("</td>");
        for (const Grade& g : grades) {
            const auto entry = std::find_if(results.begin(), results.end(), [&](const DesignerTableEntry& e) {
                return s.id && g.id && e.subject_id == *s.id && e.grade_id == *g.id;
            });
            html += QStringLiteral("<td>") +
                    (entry == results.end() ? QStringLiteral("-")
                                            : unplanned_name_cell(entry->teacher_name).html()) +
                    QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>\n");
    }
    html += QStringLiteral("</tbody>\n</table>\n");
    return html;
}

}  // namespace tavirel
