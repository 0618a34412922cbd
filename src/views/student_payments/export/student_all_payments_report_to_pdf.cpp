#include "views/student_payments/export/student_all_payments_report_to_pdf.h"

#include <QStringList>
#include <algorithm>
#include <vector>

#include "utils/student_image_fetcher_thread.h"
#include "views/components/farsi_text.h"
#include "views/components/pdf/html_escape.h"
#include "views/components/pdf/phone_field.h"
#include "views/components/pdf/printed_cell.h"
#include "views/components/pdf/printed_text.h"
#include "views/components/pdf/report_html.h"
#include "views/components/pdf/student_head.h"
#include "views/components/pdf/student_photo.h"
#include "views/components/pdf/table_end.h"
#include "views/components/style/student_payment_export_style.h"
#include "views/student_payments/export/payment_tables.h"

namespace tavirel {

using report_html::amount;
using report_html::member;
using report_html::text;
using namespace payment_tables;

namespace {

QString file_name_of(const json::Json& student) {
    return text(member(student, "name")) + QLatin1Char('_') + text(member(student, "last_name")) +
           QStringLiteral("_payments_report.pdf");
}

// A value shown in Persian digits, "-" when absent.
QString farsi_or_dash(const json::Json& value) {
    if (value.is_null()) return QStringLiteral("-");
    return escape_html(to_farsi_number(text(value)));
}

// The father's mobile as markup, as typed in Persian digits; "-" when
// absent, nothing when it holds nothing but blanks, as an empty one. Its
// item sets each child as a box of a line that never wraps: in one span, a
// field of several numbers goes on between them within the row.
QString phone_markup_or_dash(const json::Json& value) {
    if (value.is_null()) return QStringLiteral("-");
    const QString field = text(value);
    return blank_field(field)
               ? QString()
               : QStringLiteral("<span>") + mobile_markup(to_farsi_number(field)) + QStringLiteral("</span>");
}

QString farsi_amount(std::int64_t value) { return to_farsi_number(value); }

// A name, "-" when absent.
QString name_or_dash(const json::Json& value) { return value.is_null() ? QStringLiteral("-") : text(value); }

// A value as stored in Persian digits, unescaped, as a cell prints it;
// "-" when absent.
QString farsi_text_or_dash(const json::Json& value) {
    return value.is_null() ? QStringLiteral("-") : to_farsi_number(text(value));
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
    QString html = QStringLiteral("<div class=\"header-container\"><div class=\"student-photo\">") +
                   student_photo_img(student_image) + QStringLiteral("</div>");
    html += QStringLiteral("<h3>📋 ") + escape_html(school.type) + QLatin1Char(' ') +
            escape_html(school.name) + QStringLiteral("   | گزارش پرداخت\u200cهای دانش\u200cآموز</h3>");
    // The names go on to a further line only where their line in the row
    // beside the photo is full (head_name); «کلاس:» keeps its class on its
    // line, after a no-break blank.
    const double body = table_width + 1;
    html += QStringLiteral("<div class=\"info-row\"><div class=\"info-item\">") +
            head_name(QStringLiteral("نام: "),
                      text(member(student, "name")) + QLatin1Char(' ') + text(member(student, "last_name")),
                      body, info_row_pt) +
            QStringLiteral("</div><div class=\"info-item\">") +
            head_name(QStringLiteral("نام پدر: "), name_or_dash(member(student, "fathers_name")), body,
                      info_row_pt) +
            QStringLiteral("</div><div class=\"info-item\">کلاس:&nbsp;<span>") +
            farsi_or_dash(member(student, "classroom_name")) + QStringLiteral("</span></div></div>");
    html += QStringLiteral("<div class=\"info-row\"><div class=\"info-item\">تلفن: ") +
            phone_markup_or_dash(member(student, "fathers_mobile_number")) +
            QStringLiteral("</div><div class=\"print-time\"><span class=\"icon\"></span>") +
            labelled_school_year(school) + QStringLiteral("</div></div></div>");

    std::vector<Row> rows;
    const auto& lines = member(payments, "payments");
    if (lines.is_array())
        for (const auto& line : lines) {
            const auto& item = member(line, "payment_item");
            const auto& payment = member(line, "payment");
            const QString note = text(member(payment, "note"));
            rows.push_back({text(member(item, "title")), farsi_text_or_dash(member(item, "due_date")),
                            farsi_amount(amount(member(payment, "paid_amount"))),
                            farsi_text_or_dash(member(payment, "paid_at")),
                            note.isEmpty() ? QStringLiteral("-") : note});
        }
    const Row headings = {QStringLiteral("عنوان آیتم"), QStringLiteral("تاریخ سررسید"),
                          QStringLiteral("مبلغ پرداختی"), QStringLiteral("تاریخ پرداخت"),
                          QStringLiteral("یادداشت")};
    html += kept_table_start(headings, rows, false) + table_rows(headings, rows, false) +
            QStringLiteral("</tbody></table>");

    rows.clear();
    std::int64_t total_due = 0, total_paid = 0;
    const auto& summary = member(payments, "summary");
    if (summary.is_object())
        for (const auto& [id, entry] : summary.items()) {
            const std::int64_t due = amount(member(entry, "due_amount"));
            const std::int64_t paid = amount(member(entry, "total_paid"));
            total_due += due;
            total_paid += paid;
            rows.push_back({text(member(entry, "title")), farsi_amount(due), farsi_amount(paid),
                            farsi_amount(due - paid)});
        }
    if (payments.contains("total_due")) total_due = amount(member(payments, "total_due"));
    if (payments.contains("total_paid")) total_paid = amount(member(payments, "total_paid"));
    rows.push_back({QStringLiteral("جمع کل"), farsi_amount(total_due), farsi_amount(total_paid),
                    farsi_amount(total_due - total_paid)});
    // The footer goes on with the totals row: 11pt type under its rule and
    // padding, 40px below the summary.
    const QString date_line = QStringLiteral("🕒 تاریخ چاپ گزارش: ") + to_farsi_number(today()),
                  system_line = QStringLiteral("📚 سامانه هوشمند تاویرل");
    constexpr double footer_px = 14 + 2.0 / 3;
    TableEnd end(PrintedText::shipped(), table_width + 1, 40, 1 + 10,
                 {{{{date_line, footer_px}}}, {{{system_line, footer_px}}}});
    const Row summary_headings = {QStringLiteral("عنوان آیتم"), QStringLiteral("مبلغ کل قابل پرداخت"),
                                  QStringLiteral("جمع پرداخت\u200cشده"), QStringLiteral("قابل پرداخت")};
    // Its cells are a line each: any of them is the row's tallest.
    end.fit(heading_and_last_row(summary_headings, rows, true), sheet_height);
    // The 30px that part the summary from the payments are a margin, which
    // gives way where the summary begins a sheet.
    html += kept_table_start(summary_headings, rows, true, QStringLiteral(" class=\"summary-table\""),
                             rows.size() == 1 ? end.room() : 0, 30);
    const std::vector<QString> summary_cells = row_cells(summary_headings, rows, true, end.last_line());
    for (std::size_t r = 0; r + 1 < rows.size(); ++r)
        html += QStringLiteral("<tr>") + summary_cells[r] + QStringLiteral("</tr>");
    html += QStringLiteral("<tr style=\"background-color: #fffde7; font-weight: bold;\">") +
            summary_cells.back() + QStringLiteral("</tr></tbody></table>");

    html += end.footer(QStringLiteral("<div class=\"footer\"><div>") + date_line +
                           QStringLiteral("</div><div>") + system_line + QStringLiteral("</div></div>"),
                       QStringLiteral("#ccc"), QStringLiteral("#fff"));
    return QStringLiteral("<html dir=\"rtl\"><head><meta charset=\"UTF-8\"><style>") +
           get_student_payment_style() + end.last_row_rule(cell_padding) +
           QStringLiteral("</style></head><body>") + html + QStringLiteral("</body></html>");
}

}  // namespace tavirel
