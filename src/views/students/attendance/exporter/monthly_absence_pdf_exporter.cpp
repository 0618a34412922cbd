#include "views/students/attendance/exporter/monthly_absence_pdf_exporter.h"

#include <QStringList>
#include <algorithm>

#include "di/student_record_providers.h"
#include "viewmodels/attendance_view_model.h"
#include "views/components/farsi_text.h"
#include "views/components/pdf/html_escape.h"
#include "views/components/pdf/report_html.h"
#include "views/students/attendance/exporter/absence_report_parts.h"

namespace tavirel {

using namespace absence_report;

MonthlyAbsencePdfExporter::MonthlyAbsencePdfExporter(std::vector<json::Json> absences_list_, QString month_,
                                                     School school_, const QString& output_path_,
                                                     QObject* parent)
    : A4ReportExporter(std::move(school_),
                       output_path_.isEmpty() ? downloads_file(QStringLiteral("گزارش_غیبت_ماه_") + month_ +
                                                               QStringLiteral(".pdf"))
                                              : output_path_,
                       parent),
      absences_list(std::move(absences_list_)),
      month(std::move(month_)),
      attendance_vm(get_attendance_viewmodel()) {}

MonthlyAbsencePdfExporter::~MonthlyAbsencePdfExporter() = default;

void MonthlyAbsencePdfExporter::start() {
    render([this] { return _build_html(); }, QStringLiteral("❌ PDF generation failed"));
}

QString MonthlyAbsencePdfExporter::_build_html() const {
    // Row, mobile and the two counts need about 40% of the width whatever
    // the data, so the two name columns get only the last fifth: a name's
    // word that does not fit there breaks (a father's keeps at least a few
    // letters a line), rather than the days column giving up its share.
    QString html =
        document_head(QStringLiteral("td:nth-child(2), td:nth-child(3) { overflow-wrap: anywhere; }\n"
                                     "td:nth-child(3) { min-width: 2.5em; }\n"
                                     "td:nth-child(7) { width: 40%; }"));
    html += QStringLiteral("<div class=\"header-container\">") +
            school_title(school, QStringLiteral("گزارش غیبت ماهانه")) +
            QStringLiteral("<div class=\"info-row\"><div class=\"info-item\"><span>ماه: ") +
            escape_html(month) + QStringLiteral(" </span></div>") + academic_year_item(school) +
            QStringLiteral("</div></div>");

    const std::string month_name = month.toStdString();
    for (const auto& group : group_by_class(absences_list)) {
        html += QStringLiteral("<h3>🔹 کلاس ") + farsi_escaped(group.name) +
                QStringLiteral(" &nbsp; (تعداد غائبین: ") + to_farsi_number(group.records.size()) +
                QStringLiteral(
                    ")</h3><table><thead><tr><th>ردیف</th><th>نام و نام خانوادگی</th>"
                    "<th>نام پدر</th><th>موبایل پدر</th><th>تعداد موجه</th><th>تعداد غیرموجه</th>"
                    "<th>روزهای غیبت (با وضعیت و یادداشت)</th></tr></thead><tbody>");
        int row = 0;
        for (const json::Json* record : group.records) {
            const auto& id = report_html::member(*record, "student_id");
            std::vector<json::Json> days;
            if (id.is_number_integer())
                for (auto& absence : attendance_vm->get_all_absences_for_student(id.get<int>()))
                    if (text_of(absence, "month").toStdString() == month_name)
                        days.push_back(std::move(absence));
            std::stable_sort(days.begin(), days.end(), [](const json::Json& a, const json::Json& b) {
                return report_html::amount(report_html::member(a, "day")) <
                       report_html::amount(report_html::member(b, "day"));
            });
            const auto justified_count = std::count_if(days.begin(), days.end(), justified);
            QStringList entries;
            for (const auto& absence : days) {
                const bool ok = justified(absence);
                entries << QStringLiteral("<span style=\"color: ") +
                               (ok ? QStringLiteral("#28a745") : QStringLiteral("#dc3545")) +
                               QStringLiteral(";\">روز ") +
                               to_farsi_number(report_html::amount(report_html::member(absence, "day"))) +
                               QStringLiteral(" (") + status_word(ok) + QStringLiteral(" - ") +
                               escaped_or_dash(text_of(absence, "note")) + QStringLiteral(")</span>");
            }
            html += QStringLiteral("<tr><td>") + to_farsi_number(++row) + QStringLiteral("</td><td>") +
                    escaped_or_dash(text_of(*record, "name")) + QLatin1Char(' ') +
                    escaped_or_dash(text_of(*record, "last_name")) + QStringLiteral("</td><td>") +
                    escaped_or_dash(text_of(*record, "fathers_name")) + QStringLiteral("</td><td>") +
                    farsi_or_dash(text_of(*record, "fathers_mobile_number")) + QStringLiteral("</td><td>") +
                    to_farsi_number(justified_count) + QStringLiteral("</td><td>") +
                    to_farsi_number(static_cast<std::ptrdiff_t>(days.size()) - justified_count) +
                    QStringLiteral("</td><td>") +
                    (entries.isEmpty() ? QStringLiteral("-") : entries.join(QStringLiteral("، "))) +
                    QStringLiteral("</td></tr>");
        }
        html += QStringLiteral("</tbody></table>");
    }
    return html + branded_footer(school, today());
}

}  // namespace tavirel
