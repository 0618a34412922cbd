#include "views/student_payments/export/student_all_payments_report_to_pdf.h"

#include "utils/student_image_fetcher_thread.h"
#include "views/components/farsi_text.h"
#include "views/components/pdf/html_escape.h"
#include "views/components/pdf/phone_field.h"
#include "views/components/pdf/report_html.h"
#include "views/components/pdf/student_photo.h"
#include "views/components/style/student_payment_export_style.h"

namespace tavirel {

using report_html::amount;
using report_html::member;
using report_html::text;

namespace {

QString file_name_of(const json::Json& student) {
    return text(member(student, "name")) + QLatin1Char('_') + text(member(student, "last_name")) +
           QStringLiteral("_payments_report.pdf");
}

// A value shown in Persian digits, "-" when absent.
QString farsi_or_dash(const json::Json& value) {
    if (value.is_null()) return QStringLiteral("-");
    return to_farsi_number(escape_html(text(value)));
}

// The father's mobile as typed, in Persian digits; "-" when absent, nothing
// when it holds nothing but blanks, as an empty one.
QString phone_or_dash(const json::Json& value) {
    if (value.is_null()) return QStringLiteral("-");
    const QString field = text(value);
    return blank_field(field) ? QString() : mobile_markup(to_farsi_number(field));
}

QString farsi_amount(std::int64_t value) { return to_farsi_number(value); }

// A name or note as stored, "-" when absent.
QString or_dash(const json::Json& value) {
    if (value.is_null()) return QStringLiteral("-");
    return escape_html(text(value));
}

}  // namespace

StudentAllPaymentsReportToPDF::StudentAllPaymentsReportToPDF(json::Json payments_, School school_,
                                                             const QString& output_path_, QObject* parent)
    : A4ReportExporter(
          std::move(school_),
          output_path_.isEmpty() ? downloads_file(file_name_of(member(payments_, "student"))) : output_path_,
          parent),
      payments(std::move(payments_)),
      student(member(payments, "student")) {
    student_image = _get_student_image();
    render([this] { return _build_html(); }, QStringLiteral("❌ PDF generation failed"));
}

QString StudentAllPaymentsReportToPDF::_get_student_image() const {
    const auto bytes =
        StudentImageFetcherThread::get_just_offline_image(text(member(student, "code")).toStdString());
    return bytes ? QString::fromLatin1(bytes->toBase64()) : QString();
}

QString StudentAllPaymentsReportToPDF::_build_html() const {
    QString html = QStringLiteral("<html dir=\"rtl\"><head><meta charset=\"UTF-8\"><style>") +
                   get_student_payment_style() + QStringLiteral("</style></head><body>");
    html += QStringLiteral("<div class=\"header-container\"><div class=\"student-photo\">") +
            student_photo_img(student_image) + QStringLiteral("</div>");
    html += QStringLiteral("<h3>📋 ") + escape_html(school.type) + QLatin1Char(' ') +
            escape_html(school.name) + QStringLiteral("   | گزارش پرداخت\u200cهای دانش\u200cآموز</h3>");
    html += QStringLiteral("<div class=\"info-row\"><div class=\"info-item\">نام: ") +
            escape_html(text(member(student, "name"))) + QLatin1Char(' ') +
            escape_html(text(member(student, "last_name"))) +
            QStringLiteral("</div><div class=\"info-item\">نام پدر: ") +
            or_dash(member(student, "fathers_name")) +
            QStringLiteral("</div><div class=\"info-item\">کلاس:<span>") +
            farsi_or_dash(member(student, "classroom_name")) + QStringLiteral("</span></div></div>");
    html += QStringLiteral("<div class=\"info-row\"><div class=\"info-item\">تلفن: ") +
            phone_or_dash(member(student, "fathers_mobile_number")) +
            QStringLiteral("</div><div class=\"print-time\"><span class=\"icon\"></span>سال تحصیلی: ") +
            escape_html(school.get_reversed_academic_year()) + QStringLiteral("</div></div></div>");

    html += QStringLiteral(
        "<table><thead><tr><th>عنوان آیتم</th><th>تاریخ سررسید</th><th>مبلغ پرداختی</th><th>تاریخ پرداخت</th>"
        "<th>یادداشت</th></tr></thead><tbody>");
    const auto& lines = member(payments, "payments");
    if (lines.is_array())
        for (const auto& line : lines) {
            const auto& item = member(line, "payment_item");
            const auto& payment = member(line, "payment");
            html += QStringLiteral("<tr><td>") + escape_html(text(member(item, "title"))) +
                    QStringLiteral("</td><td>") + farsi_or_dash(member(item, "due_date")) +
                    QStringLiteral("</td><td>") + farsi_amount(amount(member(payment, "paid_amount"))) +
                    QStringLiteral("</td><td>") + farsi_or_dash(member(payment, "paid_at")) +
                    QStringLiteral("</td><td>") + report_html::escaped_or_dash(member(payment, "note")) +
                    QStringLiteral("</td></tr>");
        }
    html += QStringLiteral("</tbody></table>");

    html += QStringLiteral(
        "<table class=\"summary-table\"><thead><tr><th>عنوان آیتم</th><th>مبلغ کل قابل پرداخت</th>"
        "<th>جمع پرداخت\u200cشده</th><th>قابل پرداخت</th></tr></thead><tbody>");
    std::int64_t total_due = 0, total_paid = 0;
    const auto& summary = member(payments, "summary");
    if (summary.is_object())
        for (const auto& [id, entry] : summary.items()) {
            const std::int64_t due = amount(member(entry, "due_amount"));
            const std::int64_t paid = amount(member(entry, "total_paid"));
            total_due += due;
            total_paid += paid;
            html += QStringLiteral("<tr><td>") + escape_html(text(member(entry, "title"))) +
                    QStringLiteral("</td><td>") + farsi_amount(due) + QStringLiteral("</td><td>") +
                    farsi_amount(paid) + QStringLiteral("</td><td>") + farsi_amount(due - paid) +
                    QStringLiteral("</td></tr>");
        }
    if (payments.contains("total_due")) total_due = amount(member(payments, "total_due"));
    if (payments.contains("total_paid")) total_paid = amount(member(payments, "total_paid"));
    html +=
        QStringLiteral("<tr style=\"background-color: #fffde7; font-weight: bold;\"><td>جمع کل</td><td>") +
        farsi_amount(total_due) + QStringLiteral("</td><td>") + farsi_amount(total_paid) +
        QStringLiteral("</td><td>") + farsi_amount(total_due - total_paid) + QStringLiteral("</td></tr>");
    html += QStringLiteral("</tbody></table>");

    html += QStringLiteral("<div class=\"footer\"><div>🕒 تاریخ چاپ گزارش: ") + to_farsi_number(today()) +
            QStringLiteral("</div><div>📚 سامانه هوشمند تاویرل</div></div></body></html>");
    return html;
}

}  // namespace tavirel
