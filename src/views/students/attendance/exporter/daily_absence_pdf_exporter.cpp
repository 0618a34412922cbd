#include "views/students/attendance/exporter/daily_absence_pdf_exporter.h"

#include "views/components/farsi_text.h"
#include "views/components/pdf/html_escape.h"
#include "views/students/attendance/exporter/absence_report_parts.h"

namespace tavirel {

using namespace absence_report;

DailyAbsencePdfExporter::DailyAbsencePdfExporter(std::vector<json::Json> absences_list_, QString month_,
                                                 QString day_, School school_, const QString& output_path_,
                                                 QObject* parent)
    : A4ReportExporter(std::move(school_),
                       output_path_.isEmpty()
                           ? downloads_file(QStringLiteral("گزارش_غیبت_روز_") + month_ + QLatin1Char('_') +
                                            day_ + QStringLiteral(".pdf"))
                           : output_path_,
                       parent),
      absences_list(std::move(absences_list_)),
      month(std::move(month_)),
      day(std::move(day_)) {}

void DailyAbsencePdfExporter::start() {
    render([this] { return _build_html(); }, QStringLiteral("❌ PDF generation failed"));
}

QString DailyAbsencePdfExporter::_build_html() const {
    QString html = document_head(QStringLiteral("tr.red-row td { color: #dc3545; }"));
    html += QStringLiteral("<div class=\"header-container\">") +
            school_title(school, QStringLiteral("گزارش غیبت روزانه")) +
            QStringLiteral("<div class=\"info-row\"><div class=\"info-item\"><span> تاریخ: ") +
            farsi_escaped(day) + QLatin1Char(' ') + escape_html(month) + QStringLiteral("</span></div>") +
            academic_year_item(school) + QStringLiteral("</div></div>");

    for (const auto& group : group_by_class(absences_list)) {
        html += QStringLiteral("<h3>🔹 کلاس ") + farsi_escaped(group.name) +
                QStringLiteral(" &nbsp; (تعداد غائب: ") + to_farsi_number(group.records.size()) +
                QStringLiteral(
                    ")</h3><table><thead><tr><th>ردیف</th><th>نام و نام خانوادگی</th>"
                    "<th>نام پدر</th><th>موبایل پدر</th><th>وضعیت</th><th>یادداشت</th>"
                    "</tr></thead><tbody>");
        int row = 0;
        for (const json::Json* record : group.records) {
            const bool ok = justified(*record);
            html += QStringLiteral("<tr class=\"") + (ok ? QString() : QStringLiteral("red-row")) +
                    QStringLiteral("\"><td>") + to_farsi_number(++row) + QStringLiteral("</td><td>") +
                    escaped_or_dash(text_of(*record, "name")) + QLatin1Char(' ') +
                    escaped_or_dash(text_of(*record, "last_name")) + QStringLiteral("</td><td>") +
                    escaped_or_dash(text_of(*record, "fathers_name")) + QStringLiteral("</td><td>") +
                    farsi_or_dash(text_of(*record, "fathers_mobile_number")) + QStringLiteral("</td><td>") +
                    status_word(ok) + QStringLiteral("</td><td>") +
                    escaped_or_dash(text_of(*record, "note")) + QStringLiteral("</td></tr>");
        }
        html += QStringLiteral("</tbody></table>");
    }
    return html + branded_footer(school, today());
}

}  // namespace tavirel
