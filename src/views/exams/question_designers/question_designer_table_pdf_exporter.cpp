#include "views/exams/question_designers/question_designer_table_pdf_exporter.h"

#include <QFontDatabase>
#include <algorithm>
#include <optional>

#include "views/components/farsi_text.h"
#include "views/components/pdf/html_escape.h"
#include "views/components/pdf/html_to_pdf.h"
#include "views/components/pdf/long_words.h"
#include "views/components/pdf/planned_paragraph.h"
#include "views/components/pdf/printed_text.h"
#include "views/components/pdf/table_start.h"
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

namespace {

// The table's measures, as the style sets them: an A4 sheet less its
// margins, the body's margins and the table's outer rule, and the cells'
// type, padding and rules.
constexpr double table_width = (210 - 2 * 10) * 96 / 25.4 - 2 * 8 - 2;
constexpr double text_px = 16;
constexpr TableCellBox cell_box{.down = 6, .across = 12, .rule = 1};
const QString subject_heading = QStringLiteral("نام درس");

// The page's font: Tahoma where the machine has it, else the embedded one.
PrintedText& printed_text() {
    static PrintedText text = QFontDatabase::hasFamily(QStringLiteral("Tahoma"))
                                  ? PrintedText(QStringList{QStringLiteral("Tahoma")})
                                  : PrintedText();
    return text;
}

std::vector<PrintedText::Run> plain_runs(const QString& text, bool bold = false) {
    return {{with_chances_in_long_words(text), text_px, bold}};
}

}  // namespace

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
    html +=
        QStringLiteral("<h3>گزارش طراحان سوالات   ") + escape_html(major_name) + QStringLiteral("</h3>\n");
    // Each cell's designer, if any, by subject and grade.
    std::vector<std::vector<std::optional<QString>>> names;
    for (const Subject& s : subjects) {
        names.emplace_back();
        for (const Grade& g : grades) {
            const auto entry = std::find_if(results.begin(), results.end(), [&](const DesignerTableEntry& e) {
                return s.id && g.id && e.subject_id == *s.id && e.grade_id == *g.id;
            });
            names.back().push_back(entry == results.end() ? std::nullopt
                                                          : std::optional(entry->teacher_name));
        }
    }
    // The columns as the page shares them out by the cells as they were
    // given only the chances a long word needs, then kept, each name with
    // only the chances its lines take there: a chance the line does not
    // take draws the letters beside it apart.
    PrintedText& text = printed_text();
    TableStart start(table_width, cell_box);
    {
        std::vector<std::vector<PrintedText::Run>> cells;
        for (const Subject& s : subjects) cells.push_back(plain_runs(qtext(s.name)));
        start.add(TableStart::column(text, plain_runs(subject_heading, true), cells));
    }
    for (std::size_t g = 0; g < grades.size(); ++g) {
        std::vector<std::vector<PrintedText::Run>> cells;
        for (const auto& row : names)
            cells.push_back(row[g] ? unplanned_name_cell(*row[g]).runs(text_px)
                                   : plain_runs(QStringLiteral("-")));
        start.add(TableStart::column(text, plain_runs(qtext(grades[g].name), true), cells));
    }
    html += start.table() + QStringLiteral("\n<thead><tr><th>") + subject_heading + QStringLiteral("</th>");
    for (const Grade& g : grades)
        html += QStringLiteral("<th>") + escape_html(g.name) + QStringLiteral("</th>");
    html += QStringLiteral("</tr></thead>\n<tbody>\n");
    for (std::size_t r = 0; r < subjects.size(); ++r) {
        html += QStringLiteral("<tr><td>") + escape_html(subjects[r].name) + QStringLiteral("</td>");
        for (std::size_t g = 0; g < grades.size(); ++g)
            html +=
                QStringLiteral("<td>") +
                (names[r][g] ? PlannedParagraph(start.inside(g + 1)).name(*names[r][g], text_px).html(text)
                             : QStringLiteral("-")) +
                QStringLiteral("</td>");
        html += QStringLiteral("</tr>\n");
    }
    html += QStringLiteral("</tbody>\n</table>\n");
    return html;
}

}  // namespace tavirel
