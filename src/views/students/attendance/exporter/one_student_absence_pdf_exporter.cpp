#include "views/students/attendance/exporter/one_student_absence_pdf_exporter.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "di/student_record_providers.h"
#include "models/support/school_months.h"
#include "utils/student_image_fetcher_thread.h"
#include "viewmodels/attendance_view_model.h"
#include "views/components/farsi_text.h"
#include "views/components/pdf/html_escape.h"
#include "views/components/pdf/phone_field.h"
#include "views/components/pdf/report_html.h"
#include "views/components/pdf/student_photo.h"
#include "views/students/attendance/exporter/absence_report_parts.h"

namespace tavirel {

using namespace absence_report;

AbsencePdfExporter::AbsencePdfExporter(Student student_, School school_, const QString& output_path_,
                                       QObject* parent)
    : A4ReportExporter(std::move(school_),
                       output_path_.isEmpty()
                           ? downloads_file(qtext(student_.name) + QLatin1Char('_') +
                                            qtext(student_.last_name) + QStringLiteral("_گزارش_غیبت.pdf"))
                           : output_path_,
                       parent),
      student(std::move(student_)),
      attendance_vm(get_attendance_viewmodel()) {
    for (int m = 0; m < 8; ++m) months << QString::fromUtf8(names::school_month_names[m]);
    if (const auto bytes = StudentImageFetcherThread::get_just_offline_image(student.code.value_or("")))
        student_image = QString::fromLatin1(bytes->toBase64());
}

AbsencePdfExporter::~AbsencePdfExporter() = default;

void AbsencePdfExporter::start() {
    render([this] { return _build_html(); }, QStringLiteral("❌ PDF generation failed"));
}

int AbsencePdfExporter::get_month_index(const QString& month_name) const {
    const qsizetype i = months.indexOf(month_name);
    return static_cast<int>(i < 0 ? months.size() : i);
}

QString AbsencePdfExporter::_build_html() const {
    const QString print_date = to_farsi_number(today());
    auto absences =
        student.id ? attendance_vm->get_all_absences_for_student(*student.id) : std::vector<json::Json>{};
    const auto key = [this](const json::Json& a) {
        return std::pair(get_month_index(text_of(a, "month")),
                         report_html::amount(report_html::member(a, "day")));
    };
    std::stable_sort(absences.begin(), absences.end(),
                     [&](const json::Json& a, const json::Json& b) { return key(a) < key(b); });

    QString html = document_head(QStringLiteral(
        "table th:nth-child(4), table td:nth-child(4) { width: 40%; } /* ستون توضیحات وسیع‌تر */\n"
        "tr.red-row td { color: #dc3545; } /* رنگ قرمز برای ردیف‌های غیرموجه */\n"
        "thead td { padding: 0; border-block-end-width: 0; }"));
    html +=
        QStringLiteral("<div class=\"header-container\"><div class=\"student-photo\">") +
        student_photo_img(student_image) + QStringLiteral("</div>") +
        school_title(school, QStringLiteral("گزارش غیبت‌های دانش‌آموز")) +
        QStringLiteral("<div class=\"info-row\"><div class=\"info-item\"><span>نام و نام خانوادگی: ") +
        escaped_or_dash(qtext(student.name)) + QLatin1Char(' ') + escaped_or_dash(qtext(student.last_name)) +
        QStringLiteral("</span></div><div class=\"info-item\"><span>نام پدر: ") +
        escaped_or_dash(qtext(student.fathers_name)) +
        QStringLiteral("</span></div><div class=\"info-item\"><span>کلاس:</span> <span>") +
        farsi_or_dash(qtext(student.classroom_name)) +
        QStringLiteral("</span></div></div><div class=\"info-row\"><div class=\"info-item\"> <span>تلفن: ") +
        mobile_markup(phone_text_or_dash(qtext(student.fathers_mobile_number))) +
        QStringLiteral("</span></div>") + academic_year_item(school) + QStringLiteral("</div></div>");

    // The empty head, repeated atop each sheet, draws only the rule above
    // the rows there; the headings stay on the first.
    html += QStringLiteral(
        "<table><thead><tr><td colspan=\"4\"></td></tr></thead>"
        "<tr><th>ماه</th><th>روز</th><th>وضعیت</th><th>توضیحات</th></tr>");
    for (const auto& absence : absences) {
        const bool ok = justified(absence);
        html += QStringLiteral("<tr class=\"") + (ok ? QString() : QStringLiteral("red-row")) +
                QStringLiteral("\"><td>") + escape_html(text_of(absence, "month")) +
                QStringLiteral("</td><td>") +
                to_farsi_number(report_html::amount(report_html::member(absence, "day"))) +
                QStringLiteral("</td><td>") + status_word(ok) + QStringLiteral("</td><td>") +
                escaped_or_dash(text_of(absence, "note")) + QStringLiteral("</td></tr>");
    }
    if (absences.empty())
        html +=
            QStringLiteral("<tr><td colspan='4' style='text-align:center;'>هیچ غیبتی ثبت نشده است</td></tr>");
    html += QStringLiteral("</table>");

    html +=
        QStringLiteral(
            "<div class=\"footer\" style=\"direction: rtl; text-align: right; font-family: Tahoma, "
            "sans-serif;\"><div style=\"font-size: 13pt; font-weight: bold; color: #0d47a1;\">") +
        escape_html(school.type) + QLatin1Char(' ') + escape_html(school.name) +
        QStringLiteral(
            "</div><div style=\"margin-top: 5px; font-size: 12pt; color: #333;\">با افتخار، پیشرو "
            "در بهره‌گیری از سامانه هوشمند <b style=\"color: #ff9800;\">تاویرل</b>، در مسیر ارتقاء "
            "کیفیت آموزش و پرورش.</div><div style=\"margin-top: 10px; font-size: 11pt; color: "
            "#555;\">🕒 تاریخ چاپ گزارش: ") +
        print_date + QStringLiteral("</div></div></body></html>");
    return html;
}

}  // namespace tavirel
