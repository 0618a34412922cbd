#include "views/students/discipline_step/discipline_steps_pdf_exporter.h"

#include <QTimer>
#include <algorithm>
#include <utility>

#include "views/components/farsi_text.h"
#include "views/components/pdf/html_escape.h"
#include "views/components/pdf/phone_field.h"
#include "views/components/pdf/printed_cell.h"
#include "views/components/pdf/student_head.h"
#include "views/components/pdf/student_photo.h"
#include "views/components/style/embedded_font_face.h"
#include "views/components/style/student_report_style_parts.h"

namespace tavirel {

namespace {

// The body's margin and padding on each side, and the body inside the
// sheet's margins less both; the type of its rows, smaller than the other
// heads', which its names are planned in too, and the room between their
// items.
constexpr double body_margin_px = 8, body_padding_px = 10;
constexpr double body_width = A4ReportExporter::sheet_width - 2 * (body_margin_px + body_padding_px);
constexpr double info_pt = 11, info_gap_px = 20;

}  // namespace

DisciplineStepsPdfExporter::DisciplineStepsPdfExporter(Student student_, School school_,
                                                       const std::vector<DisciplineStep>& steps_,
                                                       const std::optional<QByteArray>& student_image_data,
                                                       const QString& output_path_, QObject* parent)
    : A4ReportExporter(std::move(school_),
                       output_path_.isEmpty()
                           ? downloads_file(qtext(student_.name) + QLatin1Char('_') +
                                            qtext(student_.last_name) + QStringLiteral("_discipline.pdf"))
                           : output_path_,
                       parent),
      student(std::move(student_)),
      steps(steps_) {
    std::stable_sort(steps.begin(), steps.end(), [](const DisciplineStep& a, const DisciplineStep& b) {
        return a.step.value_or(0) < b.step.value_or(0);
    });
    if (student_image_data && !student_image_data->isEmpty())
        student_image = QString::fromLatin1(student_image_data->toBase64());
    connect(this, &A4ReportExporter::finished, this, [this](const QStringList& paths) {
        // After the listeners of `finished` (the progress dialog) are done.
        if (paths.isEmpty() && load_failed())
            QTimer::singleShot(0, this, [this] { emit failed(QString::fromUtf8(load_error)); });
    });
}

void DisciplineStepsPdfExporter::start() {
    // A page that does not load is told through `failed` alone.
    render([this] { return _build_html(); }, QString());
}

QString DisciplineStepsPdfExporter::_build_html() const {
    QString html =
        QStringLiteral("<!DOCTYPE html><html lang=\"fa\"><head><meta charset=\"utf-8\"><style>\n") +
        embedded_font_face() +
        QStringLiteral(
            "body { font-family: 'IRANSans', sans-serif; direction: rtl; text-align: right; "
            "margin: %1px; padding: %2px; background: white; }\n"
            ".header-container { border-bottom: 2px solid #0d47a1; padding-bottom: 15px; "
            "margin-bottom: 25px; }\n")
            .arg(body_margin_px)
            .arg(body_padding_px) +
        student_photo_css() + student_info_row_css(info_pt, info_gap_px) + student_head_css() +
        QStringLiteral(
            ".steps-table { width: 100%; border-collapse: collapse; }\n"
            ".steps-table th, .steps-table td { border: 1px solid #888; padding: 8px 10px; "
            "font-size: 13px; }\n"
            ".steps-table th { background-color: #f0f0f0; font-weight: bold; }\n"
            // A row at the foot of a sheet moves whole to the next: split, its
            // bottom edge alone could go over, onto a blank page after the
            // last.
            ".steps-table tr { break-inside: avoid; }\n"
            "</style></head><body>");

    html += QStringLiteral("<div class=\"header-container\"><div class=\"student-photo\">") +
            student_photo_img(student_image) + QStringLiteral("</div>");
    html += QStringLiteral("<h3>📋 ") + escape_html(school.type) + QLatin1Char(' ') +
            escape_html(school.name) + QStringLiteral(" | گزارش اقدامات انضباطی انجام شده</h3>");
    // The names go on to a further line only where their line in the row
    // beside the photo is full (head_name); an item that does not fit beside
    // the ones before it goes on to a line of its own, clear of the photo.
    html +=
        QStringLiteral("<div class=\"info-row\"><div>") +
        head_name(QStringLiteral("نام: "), qtext(student.name) + QLatin1Char(' ') + qtext(student.last_name),
                  body_width, info_pt) +
        QStringLiteral("</div><div>") +
        head_name(QStringLiteral("نام پدر: "), qtext(student.fathers_name), body_width, info_pt) +
        QStringLiteral("</div><div>تلفن: ") + mobile_markup(qtext(student.fathers_mobile_number)) +
        QStringLiteral("</div></div>");
    html += QStringLiteral("<div class=\"info-row\"><div>کلاس: ") + escape_html(student.classroom_name) +
            QStringLiteral("</div><div>") + labelled_school_year(school) +
            QStringLiteral("</div><div>زمان چاپ: ") + today() + QStringLiteral("</div></div></div>");

    html += QStringLiteral(
        "<table class=\"steps-table\"><tr><th>ردیف</th><th>عنوان مرحله</th><th>توضیح</th><th>تاریخ "
        "انجام</th><th>یادداشت</th></tr>");
    int row = 0;
    for (const auto& step : steps) {
        const QString note = escape_html(step.note);
        html += QStringLiteral("<tr><td>") + QString::number(++row) + QStringLiteral("</td><td>") +
                escape_html(step.title) + QStringLiteral("</td><td>") + escape_html(step.description) +
                QStringLiteral("</td><td>") + escape_html(step.completed_at) + QStringLiteral("</td><td>") +
                (note.isEmpty() ? QStringLiteral(" ") : note) + QStringLiteral("</td></tr>");
    }
    html += QStringLiteral("</table></body></html>");
    return html;
}

}  // namespace tavirel
