#include "views/student_payments/export/flat_payment_report_to_pdf.h"

#include "views/components/farsi_text.h"
#include "views/components/pdf/html_escape.h"
#include "views/components/pdf/printed_cell.h"
#include "views/components/pdf/report_html.h"
#include "views/components/pdf/word_breaks.h"
#include "views/components/style/student_payment_export_style.h"
#include "views/student_payments/amount_text.h"

namespace tavirel {

using report_html::amount;
using report_html::member;
using report_html::text;

FlatPaymentReportToPDF::FlatPaymentReportToPDF(School school_, std::vector<json::Json> student_payment_data,
                                               const QString& output_path_, QObject* parent)
    : A4ReportExporter(std::move(school_),
                       output_path_.isEmpty() ? downloads_file(QStringLiteral("گزارش پرداخت دانش آموزان.pdf"))
                                              : output_path_,
                       parent),
      data(std::move(student_payment_data)) {
    render([this] { return _build_html(); }, QStringLiteral("❌ خطا در بارگذاری HTML گزارش پرداخت جدولی"));
}

QString FlatPaymentReportToPDF::_build_html() const {
    QString html =
        QStringLiteral("<style>") + get_student_payment_style() + QStringLiteral(" </style><body>");
    html += QStringLiteral("<h2>") + report_title + QStringLiteral("</h2>");
    html += QStringLiteral("<h4>") + escape_html(school.type) + QStringLiteral(" - ") +
            escape_html(school.name) + QStringLiteral(" -  سال تحصیلی:  ") +
            on_one_line(qtext(school.get_reversed_academic_year())) + QStringLiteral("</h4><hr>");
    html += QStringLiteral(
        "<table><thead><tr><th>ردیف</th><th>نام</th><th>نام خانوادگی</th><th>کد دانش\u200cآموز</th>"
        "<th>کلاس</th><th>آیتم</th><th>مبلغ آیتم</th><th>پرداختی</th><th>تاریخ پرداخت</th><th>توضیح</th>"
        "</tr></thead><tbody>");
    int row = 1;
    for (const auto& entry : data) {
        const auto& student = member(entry, "student");
        const auto& lines = member(entry, "payments");
        if (!lines.is_array()) continue;
        for (const auto& line : lines) {
            const auto& item = member(line, "payment_item");
            const auto& payment = member(line, "payment");
            QString title = text(member(item, "title"));
            // Cut by characters, before escaping, so no reference is split.
            const QList<uint> chars = title.toUcs4();
            if (chars.size() > 20)
                title = QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData()), 20) +
                        QStringLiteral("...");
            const QString paid_at = text(member(payment, "paid_at"));
            html += QStringLiteral("<tr><td>") + QString::number(row++) + QStringLiteral("</td><td>") +
                    name_cell(text(member(student, "name"))).html() + QStringLiteral("</td><td>") +
                    name_cell(text(member(student, "last_name"))).html() + QStringLiteral("</td><td>") +
                    escape_html(text(member(student, "code"))) + QStringLiteral("</td><td>") +
                    escape_html(text(member(student, "classroom_name"))) + QStringLiteral("</td><td>") +
                    escape_html(title) + QStringLiteral("</td><td>") +
                    format_amount(amount(member(item, "amount"))) + QStringLiteral("</td><td>") +
                    format_amount(amount(member(payment, "paid_amount"))) + QStringLiteral("</td><td>") +
                    (paid_at.isEmpty() ? QStringLiteral("-") : escape_html(paid_at)) +
                    QStringLiteral("</td><td>") + escape_html(text(member(payment, "note"))) +
                    QStringLiteral("</td></tr>");
        }
    }
    html += QStringLiteral("</tbody></table></body>");
    return html;
}

}  // namespace tavirel
