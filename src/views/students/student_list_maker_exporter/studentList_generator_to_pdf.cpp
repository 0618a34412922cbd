#include "views/students/student_list_maker_exporter/studentList_generator_to_pdf.h"

#include <QDir>
#include <algorithm>
#include <optional>
#include <string>

#include "di/student_record_providers.h"
#include "utils/platform.h"
#include "utils/unicode_text.h"
#include "viewmodels/student_view_model.h"
#include "views/components/farsi_text.h"
#include "views/components/pdf/file_names.h"
#include "views/components/pdf/html_escape.h"
#include "views/components/pdf/html_to_pdf.h"
#include "views/components/pdf/phone_field.h"
#include "views/components/pdf/printed_cell.h"
#include "views/components/pdf/word_breaks.h"
#include "views/components/style/embedded_font_face.h"

namespace tavirel {

namespace {

struct Column {
    const char* header;
    int width;
    const char* field;  // the settings key that adds it; null for the fixed ones
    std::optional<std::string> Student::*value;
};

// In printed order.
const Column kColumns[] = {
    {"ردیف", 35, nullptr, nullptr},
    {"نام خانوادگی", 90, nullptr, &Student::last_name},
    {"نام", 80, nullptr, &Student::name},
    {"نام پدر", 80, "father_name", &Student::fathers_name},
    {"کد ملی", 80, "code", &Student::code},
    {"تاریخ تولد", 80, "birthday", &Student::birthday},
    {"شماره موبایل پدر", 100, "father_mobile", &Student::fathers_mobile_number},
    {"شماره موبایل مادر", 100, "mother_mobile", &Student::mothers_mobile_number},
    {"شماره موبایل دانش\u200cآموز", 100, "student_mobile", &Student::student_mobile_number},
    {"تلفن منزل", 100, "home_phone", &Student::home_phone},
    {"آدرس", 150, "address", &Student::address},
    {"وضعیت سلامتی", 100, "health_status", &Student::health_status},
    {"یادداشت\u200cهای مهم", 120, "important_notes", &Student::important_notes},
};

bool is_phone(const Column& c) {
    return c.value == &Student::fathers_mobile_number || c.value == &Student::mothers_mobile_number ||
           c.value == &Student::student_mobile_number || c.value == &Student::home_phone;
}

// The width of one of the thirteen named columns, or none.
std::optional<int> width_of(const QString& header) {
    for (const auto& c : kColumns)
        if (header == QString::fromUtf8(c.header)) return c.width;
    return std::nullopt;
}

QString width_style(int width) {
    return QStringLiteral("width:") + QString::number(width) + QStringLiteral("px;");
}

}  // namespace

StudentListGeneratorToPDF::StudentListGeneratorToPDF(School school_, Classroom classroom_,
                                                     StudentListConfig config_, const QString& path,
                                                     int font_size_, int max_rows_, QObject* parent)
    : QObject(parent),
      student_vm(get_student_viewmodel()),
      classroom(std::move(classroom_)),
      school(std::move(school_)),
      font_size(font_size_),
      max_rows(std::max(0, max_rows_)),
      config(std::move(config_)),
      pdf_(new HtmlToPdf(this)) {
    file_name = clean_file_name(config.title) + QLatin1Char('_') + clean_file_name(qtext(classroom.name)) +
                QStringLiteral(".pdf");
    output_path =
        !path.isEmpty() ? path : QDir(QString::fromStdString(platform::downloads_dir())).filePath(file_name);
    year = QString::fromStdString(school.get_reversed_academic_year().value_or(std::string()));
    pdf_->load_failed_line = QString::fromUtf8(load_error);
    pdf_->print_failed_line = QString::fromUtf8(save_error);
    connect(pdf_, &HtmlToPdf::finished, this, &StudentListGeneratorToPDF::_on_rendered);

    students = student_vm->get_student_list_by_classroom_name(classroom.name.value_or(std::string()),
                                                              config.sort_by_farsi);
    pdf_->start({{_build_html(students), output_path,
                  HtmlToPdf::page_layout(QPageSize::A4, QPageLayout::Portrait, QMarginsF(2, 2, 12, 0))}});
}

StudentListGeneratorToPDF::~StudentListGeneratorToPDF() = default;

void StudentListGeneratorToPDF::_on_rendered(const QStringList& paths) { emit finished(paths); }

QString StudentListGeneratorToPDF::_build_html(const std::vector<Student>& listed) const {
    return QStringLiteral("<body>") + _style() + _build_table(qtext(classroom.name), listed) +
           QStringLiteral("</body>");
}

QString StudentListGeneratorToPDF::_style() const {
    const QString f = QString::number(font_size);
    const QString h = QString::number(static_cast<int>(font_size * 1.6));
    return QStringLiteral("<style>\n@page { size: A4 portrait; margin: 0; }\n") + embedded_font_face() +
           QStringLiteral(
               "body { font-family: 'IRANSans', sans-serif; direction: rtl; margin: 0; padding: 0; }\n"
               // No padding at the foot: under a table that fills the sheet
               // it would spill alone onto a blank page.
               ".page { page-break-after: always; padding: 5mm 5mm 0 12mm; box-sizing: border-box; }\n"
               "table { width: 100%; border-collapse: collapse; }\n"
               ".page-break-avoid { page-break-inside: avoid; }\n"
               "th, td { border: 1px solid #000; padding: 2px; text-align: right; font-size: ") +
           f + QStringLiteral("px; height: ") + h +
           QStringLiteral(
               "px; overflow: hidden; text-overflow: ellipsis; white-space: nowrap; }\n"
               "tbody tr:nth-child(even) { background-color: #f9f9f9; }\n"
               "th { background-color: #f0f0f0; font-size: ") +
           f +
           QStringLiteral(
               "px; }\n"
               ".header-cell { background: linear-gradient(to bottom, #e0e0e0, #f5f5f5); font-weight: bold; "
               "color: #333; }\n"
               ".custom-column { max-width: 100px; }\n"
               "</style>\n");
}

QString StudentListGeneratorToPDF::_build_table(const QString& classroom_name,
                                                const std::vector<Student>& list) const {
    const QString title = escape_html(stretch_farsi_text(config.title));
    const QString school_line =
        escape_html(qtext(school.type) + QLatin1Char(' ') + text::first_code_points(qtext(school.name), 22) +
                    QLatin1Char(' '));

    std::vector<const Column*> optional_columns;
    for (const auto& c : kColumns)
        if (c.field && config.shows(QString::fromLatin1(c.field))) optional_columns.push_back(&c);
    QStringList headers;
    for (int i = 0; i < 3; ++i) headers << QString::fromUtf8(kColumns[i].header);
    for (const Column* c : optional_columns) headers << QString::fromUtf8(c->header);
    headers << config.custom_columns;
    if (headers.size() == 3) headers << QString();
    const int n = static_cast<int>(headers.size());

    QString html =
        QStringLiteral(
            "<div class=\"page\"><table class=\"page-break-avoid\"><thead>"
            "<tr><th colspan=\"") +
        QString::number(n) + QStringLiteral("\" class=\"header-cell\" style=\"text-align:center\">") + title +
        QStringLiteral("</th></tr><tr><th colspan=\"3\" class=\"header-cell\" style=\"text-align:center\">") +
        school_line + QStringLiteral("</th><th colspan=\"") + QString::number(n - 3) +
        QStringLiteral("\" class=\"header-cell\" style=\"text-align:center\">کلاس: ") +
        escape_html(classroom_name) + QStringLiteral(" | سال تحصیلی: ") + on_one_line(year) +
        QStringLiteral("</th></tr><tr>");
    for (const QString& header : headers) {
        if (const auto w = width_of(header))
            html += QStringLiteral("<th class=\"header-cell\" style=\"") + width_style(*w) +
                    QStringLiteral("\">");
        else
            html += QStringLiteral("<th class=\"header-cell custom-column\">");
        html += escape_html(header) + QStringLiteral("</th>");
    }
    html += QStringLiteral("</tr></thead><tbody>");

    int number = 0;
    for (const Student& s : list) {
        ++number;
        int cells = 3;
        html += QStringLiteral("<tr><td style=\"width:35px;\">") + QString::number(number) +
                QStringLiteral("</td><td style=\"width:90px;\">") +
                unplanned_name_cell(qtext(s.last_name)).html() +
                QStringLiteral("</td><td style=\"width:80px;\">") +
                unplanned_name_cell(qtext(s.name)).html() + QStringLiteral("</td>");
        for (const Column* c : optional_columns) {
            html += QStringLiteral("<td style=\"") + width_style(c->width) + QStringLiteral("\">") +
                    (is_phone(*c)                         ? mobile_markup(qtext(s.*(c->value)))
                     : c->value == &Student::fathers_name ? unplanned_name_cell(qtext(s.fathers_name)).html()
                                                          : escape_html(s.*(c->value))) +
                    QStringLiteral("</td>");
            ++cells;
        }
        for (qsizetype i = 0; i < config.custom_columns.size(); ++i, ++cells)
            html += QStringLiteral("<td class=\"custom-column\"></td>");
        for (; cells < n; ++cells) html += QStringLiteral("<td></td>");
        html += QStringLiteral("</tr>");
    }
    for (int blank = number + 1; blank <= max_rows; ++blank) {
        html += QStringLiteral("<tr><td>") + QString::number(blank) + QStringLiteral("</td>");
        for (int i = 1; i < n; ++i) html += QStringLiteral("<td></td>");
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</tbody></table></div>");
}

}  // namespace tavirel
