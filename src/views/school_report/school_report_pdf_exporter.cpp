/*
 * Turns a gathered school report into one HTML page and has it rendered to a PDF file. The
 * constructor settles the output path and connects the renderer; start builds the HTML from the
 * stored report and options and passes it on as a single job; the renderer's result comes back
 * through on_rendered and leaves as `finished`. Texts taken from the report are escaped on their
 * way into the page.
 */
#include "views/school_report/school_report_pdf_exporter.h"

#include <QDir>
#include <algorithm>

#include "config/clock.h"
#include "utils/jalali_date.h"
#include "utils/platform.h"
#include "viewmodels/support/json_text.h"
#include "views/components/pdf/html_to_pdf.h"
#include "views/components/style/embedded_font_face.h"
#include "views/components/style/school_report_style.h"
#include "views/teachers/teachers_pdf_exporter.h"

namespace tavirel {

namespace {

// The pattern sets the form: without separators for the file name, with slashes for the heading.
// The result is empty when the date cannot be converted, and the default file is then called
// school_report_.pdf.
QString today_jalali(const char* pattern) {
    const auto today = JalaliDate::from_gregorian(clock::now_local().date());
    return today ? QString::fromStdString(today->strftime(pattern)) : QString();
}

QString num(int n) { return QString::number(n); }
// Some report figures are plain integers and others JSON values; the two overloads let the page
// write both alike. A JSON value may hold text, so it is escaped.
QString num(const json::Json& v) { return escape_html(json_qtext(v)); }
QString text(const std::optional<std::string>& v) { return escape_html(v); }

QString full_name(const Student& s) { return text(s.name) + QLatin1Char(' ') + text(s.last_name); }

// Writes at most `limit` entries: 12 entries with a limit of 10 give 10 lines, and none give an
// empty list. What `item` returns goes in unchanged, so it must be finished HTML.
template <class T, class F>
QString items(const std::vector<T>& list, std::size_t limit, F item) {
    QString html = QStringLiteral("<ul>");
    for (std::size_t i = 0; i < std::min(limit, list.size()); ++i)
        html += QStringLiteral("<li>") + item(list[i]) + QStringLiteral("</li>");
    return html + QStringLiteral("</ul>");
}

}  // namespace

SchoolReportPdfExporter::SchoolReportPdfExporter(SchoolReport report_, SchoolReportOptions options_,
                                                 const QString& path, QObject* parent)
    : QObject(parent), report(std::move(report_)), options(std::move(options_)), pdf_(new HtmlToPdf(this)) {
    // On 1403/05/12 the default name is school_report_14030512.pdf. The pattern has no slashes
    // because a slash in the name would be read as a folder.
    output_path = !path.isEmpty() ? path
                                  : QDir(QString::fromStdString(platform::downloads_dir()))
                                        .filePath(QStringLiteral("school_report_") + today_jalali("%Y%m%d") +
                                                  QStringLiteral(".pdf"));
    // The renderer is a child of this object and is deleted with it. It is connected here, before
    // start can run, so no result is missed.
    connect(pdf_, &HtmlToPdf::finished, this, &SchoolReportPdfExporter::on_rendered);
}

SchoolReportPdfExporter::~SchoolReportPdfExporter() = default;

void SchoolReportPdfExporter::start() {
    // The failure texts are set ahead of the job, so they are in place whichever step fails.
    pdf_->load_failed_line = QStringLiteral("❌ Error loading HTML");
    pdf_->print_failed_line = QStringLiteral("❌ خطا در ذخیره فایل PDF");
    pdf_->start({{build_html_report(), output_path,
                  HtmlToPdf::page_layout(QPageSize::A4, QPageLayout::Portrait, QMarginsF(10, 10, 10, 10))}});
}

void SchoolReportPdfExporter::on_rendered(const QStringList& paths) { emit finished(paths); }

QString SchoolReportPdfExporter::build_html_report() const {
    const auto& s = report.summary;
    const bool names = options.include_student_names;
    // With names off each student appears as the same generic word, so the absence and discipline
    // lines keep their other details without telling who is meant.
    auto label = [names](const Student& st) {
        return names ? full_name(st) : QStringLiteral("دانش\u200cآموز");
    };
    QString html = QStringLiteral("<html dir='rtl'><head><meta charset='UTF-8'><style>") +
                   embedded_font_face() + get_school_report_style() + QStringLiteral("</style></head><body>");
    html += QStringLiteral("<div class='header'><h2>📊 گزارش جامع وضعیت مدرسه</h2><p>از ") +
            escape_html(QString::fromStdString(report.date_range.from)) + QStringLiteral(" تا ") +
            escape_html(QString::fromStdString(report.date_range.to)) + QStringLiteral(" | زمان تولید: ") +
            today_jalali("%Y/%m/%d") + QStringLiteral("</p><h3>خلاصه کلی:</h3><ul>") +
            QStringLiteral("<li>تعداد دانش\u200cآموزان: ") + num(s.total_students) + QStringLiteral("</li>") +
            QStringLiteral("<li>غیاب کل: ") + num(s.total_absences) + QStringLiteral(" (مکرر: ") +
            num(s.recurrent_absentees) + QStringLiteral(")</li>") +
            QStringLiteral("<li>دانش\u200cآموزان فعال: ") + num(s.active_students) +
            QStringLiteral(", غیرفعال: ") + num(s.inactive_students) + QStringLiteral("</li>") +
            QStringLiteral("<li>پوشش نمرات: ") + num(s.score_coverage_percent) + QStringLiteral("%</li>") +
            QStringLiteral("<li>موارد انضباطی: ") + num(s.discipline_cases) +
            QStringLiteral("</li></ul></div>");
    // The header and summary above are written whatever the options say; this switch covers just
    // the sections below.
    if (options.include_details) {
        html += QStringLiteral("<h3>جزئیات:</h3>");
        // The list stops after the first 10 absences in the order the report holds them. An
        // absence without a day leaves that place blank.
        html += QStringLiteral("<div class='section'><h4>غیاب\u200cها</h4>") +
                items(report.absences.all, 10,
                      [&](const SchoolReport::Absence& a) {
                          return label(a.student) + QStringLiteral(" - ") +
                                 escape_html(QString::fromStdString(a.month)) + QLatin1Char(' ') +
                                 (a.day ? QString::number(*a.day) : QString()) + QStringLiteral(" - کلاس: ") +
                                 text(a.classroom);
                      }) +
                QStringLiteral("</div>");
        // The count is the full number while the list stops at 5, so 8 active students give the
        // figure 8 and 5 names. With names off the list is left out, since it would only repeat
        // the generic word.
        html += QStringLiteral("<div class='section'><h4>فعالیت</h4><p>فعال: ") +
                QString::number(report.activity.active.size()) + QStringLiteral("</p>");
        if (names) html += items(report.activity.active, 5, [](const Student& st) { return full_name(st); });
        html += QStringLiteral("</div>");
        html += QStringLiteral(
            "<div class='section'><h4>وضعیت نمرات</h4><table><tr><th>درس</th><th>پوشش %</th></tr>");
        // Unlike the lists, the table has no limit: each subject in the report gets a row.
        for (const auto& c : report.scores.subjects_coverage)
            html += QStringLiteral("<tr><td>") + escape_html(QString::fromStdString(c.name)) +
                    QStringLiteral("</td><td>") + num(c.coverage) + QStringLiteral("</td></tr>");
        html += QStringLiteral("</table></div>");
        html += QStringLiteral("<div class='section'><h4>انضباط</h4>") +
                items(report.discipline.cases, 5,
                      [&](const SchoolReport::DisciplineCase& c) {
                          return label(c.student) + QStringLiteral(" - ") + text(c.step_title) +
                                 QStringLiteral(" (") + text(c.completed_at) + QStringLiteral(")");
                      }) +
                QStringLiteral("</div>");
    }
    return html + QStringLiteral("</body></html>");
}

}  // namespace tavirel
