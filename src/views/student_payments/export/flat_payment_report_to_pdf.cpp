/*
 * Builds the HTML of a flat payment table, one row for each payment line of each student, and
 * hands it to the base exporter for rendering. The JSON entries are walked in order and turned
 * into printed cells, which fitted_table then fits to the sheet as a whole. Equal texts and equal
 * amounts share a prepared cell.
 */
#include "views/student_payments/export/flat_payment_report_to_pdf.h"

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

FlatPaymentReportToPDF::FlatPaymentReportToPDF(School school_, std::vector<json::Json> student_payment_data,
                                               const QString& output_path_, QObject* parent)
    : A4ReportExporter(std::move(school_),
                       output_path_.isEmpty() ? downloads_file(QStringLiteral("گزارش پرداخت دانش آموزان.pdf"))
                                              : output_path_,
                       parent),
      data(std::move(student_payment_data)) {
    // Called from the constructor's body, when data and report_title are already initialised;
    // _build_html reads both.
    render([this] { return _build_html(); }, QStringLiteral("❌ خطا در بارگذاری HTML گزارش پرداخت جدولی"));
}

QString FlatPaymentReportToPDF::_build_html() const {
    QString html =
        QStringLiteral("<style>") + get_student_payment_style() + QStringLiteral(" </style><body>");
    html += QStringLiteral("<h2>") + report_title + QStringLiteral("</h2>");
    html += QStringLiteral("<h4>") + escape_html(school.type) + QStringLiteral(" - ") +
            escape_html(school.name) + QStringLiteral(" - ") + labelled_school_year(school) +
            QStringLiteral("</h4><hr>");
    std::vector<std::vector<PrintedCell>> rows;
    // Reserves by students, while each payment line takes a row, so the vector may still grow.
    rows.reserve(data.size());
    // A column's values repeat row after row (a class, an item, a date):
    // one cell of each, whose copies share what is worked out of it.
    QHash<QString, PrintedCell> texts, amounts;
    // The reference points into the hash and may not outlive the next insertion. The callers copy
    // it into the row at once.
    const auto text_cell = [&](const QString& value) -> const PrintedCell& {
        auto found = texts.find(value);
        if (found == texts.end()) found = texts.insert(value, PrintedCell(value));
        return *found;
    };
    // Amounts have a hash of their own because the same string gives a different cell as an amount
    // than as plain text.
    const auto amount_cell = [&](const QString& value) -> const PrintedCell& {
        auto found = amounts.find(value);
        if (found == amounts.end()) found = amounts.insert(value, PrintedCell().amount(value));
        return *found;
    };
    for (const auto& entry : data) {
        const auto& student = member(entry, "student");
        const auto& lines = member(entry, "payments");
        // A student whose payments are missing or not a list adds no row.
        if (!lines.is_array()) continue;
        for (const auto& line : lines) {
            const auto& item = member(line, "payment_item");
            const auto& payment = member(line, "payment");
            QString title = text(member(item, "title"));
            // Cut by characters, before escaping, so no reference is split.
            const QList<uint> chars = title.toUcs4();
            // A title of 20 characters stays whole; one of 21 is printed as its first 20 and three
            // dots.
            if (chars.size() > 20)
                title = QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData()), 20) +
                        QStringLiteral("...");
            const QString paid_at = text(member(payment, "paid_at"));
            // The reference is good only until the next emplace_back, so it is used within this
            // pass alone.
            std::vector<PrintedCell>& row = rows.emplace_back();
            row.reserve(10);
            // The new row is already in the vector, so its size is the row number: 1 for the
            // first, running on across students.
            row.push_back(PrintedCell(QString::number(rows.size())));
            row.push_back(planned_name_cell(text(member(student, "name"))));
            row.push_back(planned_name_cell(text(member(student, "last_name"))));
            row.push_back(PrintedCell(text(member(student, "code"))));
            row.push_back(text_cell(text(member(student, "classroom_name"))));
            row.push_back(text_cell(title));
            row.push_back(amount_cell(format_amount(amount(member(item, "amount")))));
            row.push_back(PrintedCell().amount(format_amount(amount(member(payment, "paid_amount")))));
            // Only a missing date gets a dash; a missing note leaves its cell empty.
            row.push_back(text_cell(paid_at.isEmpty() ? QStringLiteral("-") : paid_at));
            row.push_back(text_cell(text(member(payment, "note"))));
        }
    }
    // Each row must hold as many cells as there are headings, in the same order, since the table
    // code indexes the cells by heading. The set {1, 2} names the two name columns, which are
    // planned separately from the other texts; it must follow them if a column is added or moved
    // before them. The rows are moved away and not to be read afterwards.
    html += payment_tables::fitted_table(
        {QStringLiteral("ردیف"), QStringLiteral("نام"), QStringLiteral("نام خانوادگی"),
         QStringLiteral("کد دانش\u200cآموز"), QStringLiteral("کلاس"), QStringLiteral("آیتم"),
         QStringLiteral("مبلغ آیتم"), QStringLiteral("پرداختی"), QStringLiteral("تاریخ پرداخت"),
         QStringLiteral("توضیح")},
        std::move(rows), {1, 2});
    html += QStringLiteral("</body>");
    return html;
}

}  // namespace tavirel
