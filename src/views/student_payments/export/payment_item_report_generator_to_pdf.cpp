/*
 * Builds the HTML report of one payment item: a header block, a table of the payments and a
 * one-row summary. The payments nested under each person are flattened into numbered rows and
 * fitted to the sheet, while the sums in the summary come ready-made with the grouped data. The
 * base exporter renders the result, calling back into _build_html.
 */
#include "views/student_payments/export/payment_item_report_generator_to_pdf.h"

#include "views/components/farsi_text.h"
#include "views/components/pdf/html_escape.h"
#include "views/components/pdf/printed_cell.h"
#include "views/components/pdf/report_html.h"
#include "views/components/pdf/word_breaks.h"
#include "views/components/style/student_payment_export_style.h"
#include "views/student_payments/amount_text.h"
#include "views/student_payments/export/payment_tables.h"

namespace tavirel {

using report_html::amount;
using report_html::member;
using report_html::text;

// The base is initialised before the members, so the file name is put together while title still
// holds its text; only afterwards is it moved into payment_item_title. An output path given by the
// caller replaces the Downloads name.
PaymentItemReportGeneratorToPDF::PaymentItemReportGeneratorToPDF(School school_, QString title,
                                                                 PaymentsByStudent grouped,
                                                                 const QString& output_path_, QObject* parent)
    : A4ReportExporter(std::move(school_),
                       output_path_.isEmpty()
                           ? downloads_file(QStringLiteral("گزارش پرداخت ") + title + QStringLiteral(".pdf"))
                           : output_path_,
                       parent),
      payment_item_title(std::move(title)),
      grouped_data(std::move(grouped)) {
    // Stands in the body because the callback reads payment_item_title and grouped_data, which are
    // set after the base.
    render([this] { return _build_html(); },
           QStringLiteral("❌ خطا در بارگذاری HTML برای گزارش پرداخت\u200cها"));
}

QString PaymentItemReportGeneratorToPDF::_build_html() const {
    const QString print_date = to_farsi_number(today() + QLatin1Char(' '));
    QString html =
        QStringLiteral("<style>") + get_student_payment_style() + QStringLiteral(" </style><body>");
    html += QStringLiteral("<div class=\"header-container\"><h3>📋 ") + escape_html(school.type) +
            QLatin1Char(' ') + escape_html(school.name) + QStringLiteral("   | گزارش پرداخت</h3>");
    html += QStringLiteral("<div class=\"info-row\"><div class=\"info-item\"><span>عنوان: ") +
            escape_html(payment_item_title) +
            QStringLiteral("</span></div><div class=\"print-time\"><span class=\"icon\"></span> ") +
            labelled_school_year(school) +
            QStringLiteral("</div><div class=\"print-time\"> <span>زمان چاپ: ") + print_date +
            QStringLiteral("</span></div></div></div>");
    std::vector<std::vector<PrintedCell>> payments;
    // The number is taken before the row is added, hence the + 1, and runs on from one person to
    // the next. Someone without payments adds no row.
    for (const auto& group : grouped_data.grouped)
        for (const auto& payment : group.payments)
            payments.push_back(
                {PrintedCell(QString::number(payments.size() + 1)), planned_name_cell(text(group.name)),
                 planned_name_cell(text(group.last_name)), planned_name_cell(text(group.fathers_name)),
                 PrintedCell()
                     .amount(QString::number(amount(member(payment, "paid_amount"))))
                     .text(QStringLiteral(" تومان")),
                 PrintedCell(text(member(payment, "paid_at"))), PrintedCell(text(member(payment, "note")))});
    // The count is taken before the rows are moved into fitted_table, as the vector's size cannot
    // be relied on afterwards. The summary prints it as the number of payments.
    const auto rows = payments.size();
    // A table wider than the sheet would shrink the page, and the summary's
    // room planned below with it.
    html += payment_tables::fitted_table(
        {QStringLiteral("ردیف"), QStringLiteral("نام"), QStringLiteral("نام خانوادگی"),
         QStringLiteral("نام پدر"), QStringLiteral("مبلغ پرداختی"), QStringLiteral("تاریخ پرداخت"),
         QStringLiteral("توضیح")},
        std::move(payments), {1, 2, 3});
    // Read once for two cells, the sum paid and the remainder. With 5,000,000 due and 1,200,000
    // paid the remainder is 3,800,000; it turns negative when more was paid than was due.
    const std::int64_t total_paid = amount(grouped_data.total_paid);
    // The five values stand in the order of summary_headings below, and the two lists must be
    // changed together.
    const payment_tables::Row summary = {format_amount(amount(grouped_data.payment_item_amount)),
                                         QString::number(amount(grouped_data.total_students)),
                                         QString::number(rows), format_amount(total_paid),
                                         format_amount(amount(grouped_data.total_due) - total_paid)};
    // As on the statement: the summary's heading row stands on a sheet only
    // with its row, 30px below the payments.
    const payment_tables::Row summary_headings = {
        QStringLiteral("مبلغ آیتم"), QStringLiteral("تعداد دانش\u200cآموزان"),
        QStringLiteral("تعداد پرداخت\u200cها"), QStringLiteral("جمع کل پرداخت\u200cها"),
        QStringLiteral("مانده قابل پرداخت")};
    // kept_table_start leaves the table body open and row_cells gives bare cells, so the row tags
    // and the closing tags are added here. Both calls get the same headings, row and bold flag, so
    // that the row printed is the one whose height was planned for. One row goes in, so front()
    // has an element to return.
    html += payment_tables::kept_table_start(summary_headings, {summary}, false, {}, 0, 30) +
            QStringLiteral("<tr>") + payment_tables::row_cells(summary_headings, {summary}, false).front() +
            QStringLiteral("</tr></tbody></table></body>");
    return html;
}

}  // namespace tavirel
