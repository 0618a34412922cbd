#include "views/exams/exam_supervisor/exam_supervisor_letter_exporter.h"

#include <algorithm>

#include "di/viewmodel_providers.h"
#include "utils/date_time_service.h"
#include "viewmodels/school_view_model.h"
#include "views/components/base_letter_template.h"
#include "views/components/pdf/html_escape.h"
#include "views/components/pdf/html_to_pdf.h"
#include "views/components/style/embedded_font_face.h"

namespace tavirel {

namespace {

QString esc(const std::string& text) { return escape_html(QString::fromStdString(text)); }

const QString& document_style() {
    // The font once for the document, not once per letter: each copy is
    // decoded again by the page.
    static const QString style =
        QStringLiteral("<style>\n") + embedded_font_face() +
        QStringLiteral(
            "body { margin: 0; padding: 0; background: white; }\n"
            ".page { display: flex; flex-direction: row; justify-content: space-around; page-break-after: always; }\n"
            ".letter-wrap { width: 48%; margin: 5px 2px; box-sizing: border-box; }\n"
            "table.schedule { width: 100%; border-collapse: collapse; margin-top: 5px; font-size: 13px; }\n"
            "table.schedule th, table.schedule td { border: 1px solid #333; padding: 2px 4px; text-align: center; }\n"
            "table.schedule th { background-color: #eee; }\n"
            ".narrow-col { width: 30px; max-width: 30px; min-width: 30px; padding: 4px; text-align: center; }\n"
            ".title { text-align: center; font-size: 16px; font-weight: bold; margin-bottom: 20px; }\n"
            "p { text-indent: 24px; margin: 12px 0; }\n"
            ".p2 { text-indent: 0; }\n"
            ".signature { text-align: left; margin-top: 15px; }\n"
            "</style>\n");
    return style;
}

}  // namespace

ExamSupervisorLetterHTMLExporter::ExamSupervisorLetterHTMLExporter(const SupervisorExamMap& supervisor_map,
                                                                   const QString& output_path, QString term_,
                                                                   QString note_, QObject* parent)
    : BatchedPdfExporter(static_cast<int>(supervisor_map.size()), letters_per_batch,
                         QStringLiteral("نامه_مراقبین_امتحانات"), output_path, parent),
      term(std::move(term_)),
      note(std::move(note_)) {
    school = get_school_viewmodel()->get_single_school().value_or(School{});
    today_str = QString::fromStdString(AccurateDateTimeService::instance(true).get_persian_date_str());
    for (const auto& [teacher_id, entry] : supervisor_map) {
        if (batched_supervisors.empty() ||
            batched_supervisors.back().size() == std::size_t{letters_per_batch})
            batched_supervisors.emplace_back();
        batched_supervisors.back().push_back(entry);
    }
}

QPageLayout ExamSupervisorLetterHTMLExporter::page_layout() const {
    return HtmlToPdf::page_layout(QPageSize::A4, QPageLayout::Landscape, QMarginsF(5, 5, 5, 5));
}

QString ExamSupervisorLetterHTMLExporter::_build_batch_html(int batch) const {
    return _build_html(batched_supervisors.at(static_cast<std::size_t>(batch)));
}

QString ExamSupervisorLetterHTMLExporter::letter(const SupervisorEntry& entry) const {
    const Teacher& t = entry.teacher;
    const QString name = (esc(t.gender.value_or("")) + QLatin1Char(' ') + esc(t.first_name.value_or("")) +
                          QLatin1Char(' ') + esc(t.last_name.value_or("")))
                             .trimmed();

    std::vector<SupervisedExam> exams = entry.exams;
    std::stable_sort(exams.begin(), exams.end(),
                     [](const SupervisedExam& a, const SupervisedExam& b) { return a.date < b.date; });
    if (exams.size() > static_cast<std::size_t>(exams_per_letter)) exams.resize(exams_per_letter);

    QString rows;
    for (std::size_t i = 0; i < exams.size(); ++i)
        rows += QStringLiteral("<tr><td class='narrow-col'>") + QString::number(i + 1) +
                QStringLiteral("</td><td>") + esc(exams[i].day) + QStringLiteral("</td><td>") +
                esc(exams[i].date) + QStringLiteral("</td><td>") + esc(exams[i].subject) +
                QStringLiteral("</td></tr>\n");

    const QString body =
        QStringLiteral("<h4 class='title'>به نام خدا</h4>\n<p class='p2'>همکار گرامی <b>") + name +
        QStringLiteral(
            "</b>،</p>\n<p>با سلام و احترام،<br>بدین‌وسیله لیست جلسات مراقبت شما در امتحانات <b>") +
        escape_html(term) + QStringLiteral("</b> به شرح زیر ارائه می‌گردد:</p>\n") +
        QStringLiteral(
            "<table class='schedule'>\n<tr><th class='narrow-col'>ردیف</th><th>روز</th><th>تاریخ</th>"
            "<th>درس</th></tr>\n") +
        rows + QStringLiteral("</table>\n<p style='font-style: italic;'>") + escape_html(note) +
        QStringLiteral("</p>\n");

    LetterFields fields{.date = today_str,
                        .number = QStringLiteral(" 1 "),
                        .admin_name = QString::fromStdString(school.admin_name.value_or("")),
                        .school_name = QString::fromStdString(school.name.value_or("")),
                        .school_type = QString::fromStdString(school.type.value_or(""))};
    fields.header_margin_bottom = 0;
    fields.margin = 2;
    return BaseLetterTemplate(fields).render(body);
}

QString ExamSupervisorLetterHTMLExporter::_build_html(
    const std::vector<SupervisorEntry>& supervisors_batch) const {
    QString html =
        QStringLiteral("<!DOCTYPE html>\n<html dir='rtl' lang='fa'>\n<head>\n<meta charset='utf-8'>\n") +
        document_style() + QStringLiteral("</head>\n<body>\n");
    for (std::size_t i = 0; i < supervisors_batch.size(); i += 2) {
        html += QStringLiteral("<div class='page'>\n");
        for (std::size_t j = i; j < std::min(i + 2, supervisors_batch.size()); ++j)
            html += QStringLiteral("<div class='letter-wrap'>\n") + letter(supervisors_batch[j]) +
                    QStringLiteral("\n</div>\n");
        html += QStringLiteral("</div>\n");
    }
    html += QStringLiteral("</body>\n</html>\n");
    return html;
}

QString ExamSupervisorLetterHTMLExporter::load_error() const {
    return QStringLiteral("❌ خطا در بارگذاری HTML. اطلاعات بیشتر:");
}

}  // namespace tavirel
