#include "views/exams/exam_supervisor/exam_supervisor_letter_exporter.h"

#include <algorithm>
#include <numeric>

#include "di/viewmodel_providers.h"
#include "utils/date_time_service.h"
#include "viewmodels/school_view_model.h"
#include "views/components/base_letter_template.h"
#include "views/components/pdf/html_escape.h"
#include "views/components/pdf/html_to_pdf.h"
#include "views/components/style/embedded_font_face.h"

namespace tavirel {

namespace {

QString esc(const std::string& text) { return escape_html(QString::fromStdString(text)); }

// The letter's sentences around the teacher's name and the term, in bold.
const QString greeting = QStringLiteral("همکار گرامی ");
const QString greeting_end = QStringLiteral("،");
const QString term_before =
    QStringLiteral("بدین‌وسیله لیست جلسات مراقبت شما در امتحانات ");
const QString term_after = QStringLiteral(" به شرح زیر ارائه می‌گردد:");

const QString& document_style() {
    // The font once for the document, not once per letter: each copy is
    // decoded again by the page.
    static const QString style =
        QStringLiteral("<style>\n") + embedded_font_face() +
        QStringLiteral(
            "body { margin: 0; padding: 0; background: white; }\n"
            ".page { display: flex; flex-direction: row; justify-content: space-around; page-break-after: always; }\n"
            ".letter-wrap { width: 48%; margin: 5px 2px; box-sizing: border-box; }\n"
            "table.schedule { width: 100%; border-collapse: collapse; margin-top: 5px; font-size: 13px; }\n"
            "table.schedule th, table.schedule td { border: 1px solid #333; padding: 2px 4px; text-align: center; }\n"
            "table.schedule th { background-color: #eee; }\n"
            ".narrow-col { width: 30px; max-width: 30px; min-width: 30px; padding: 4px; text-align: center; }\n"
            ".title { text-align: center; font-size: 16px; font-weight: bold; margin-bottom: 20px; }\n"
            "p { text-indent: 24px; margin: 12px 0; }\n"
            ".p2 { text-indent: 0; }\n"
            ".signature { text-align: left; margin-top: 15px; }\n"
            // A letter that runs on goes over to its next sheet where its
            // rows were planned to, under the table's heading again.
            "table.schedule tr { page-break-inside: avoid; break-inside: avoid; }\n"
            "table.schedule.go-on { page-break-before: always; break-before: page; }\n"
            // A signature that cannot stand with the last rows, under a note
            // too long for their sheet, goes over whole.
            ".footer { page-break-inside: avoid; break-inside: avoid; }\n"
            "</style>\n");
    return style;
}

// The page engine keeps nothing with what follows it (it takes no "avoid"
// for a break before or after a box), so a letter whose rows ran over the
// sheet's foot on their own could leave its signature alone on the next
// sheet. The rows of each sheet are planned here instead, from the heights
// in CSS pixels of a letter's parts as the engine lays out the styles above
// and the letter's frame in its half of an A4 landscape sheet (200 mm of
// height within the margins), measured on printed sheets.
constexpr double sheet_height = 200.0 / 25.4 * 96.0 - 2.0;  // with 2 px to spare
// From the sheet's top to the foot of the table's heading row, with the
// greeting on one line and the sentence that names the term on one.
constexpr double head_height = 322.4;
// The same on a sheet the letter runs on to: the table's margin and heading.
constexpr double heading_height = 38.9;
// From the foot of the last row to the foot of the signature's two lines,
// without a note.
constexpr double foot_height = 139.9;
constexpr double row_height = 32.0;             // a row of one line
constexpr double cell_line_height = 27.3;       // 13 px text at line height 2.1
constexpr double text_line_height = 30.8;       // 11 pt text at line height 2.1
constexpr double signature_line_height = 26.7;  // 10 pt text at line height 2
constexpr double text_px = 11.0 * 96.0 / 72.0;
constexpr double signature_px = 10.0 * 96.0 / 72.0;
constexpr double cell_px = 13.0;
// Widths: the letter's text (48% of the sheet less the body's and the
// text's margins), a cell's padding and border, the row number's column.
constexpr double text_width = 508.7;
constexpr double signature_width = 518.7;
constexpr double cell_padding = 9.0;
constexpr double number_column = 30.0 + cell_padding;
constexpr double first_line_indent = 24.0;
// The frame sets words this much closer than the font does.
constexpr double word_spacing = -0.2;

// A text as the page sets it, at `px` pixels, with the stretch of it in
// bold.
std::vector<PrintedText::Run> with_bold(const QString& before, const QString& bold, const QString& after,
                                        double px) {
    return {{before, px}, {bold, px, true}, {after, px}};
}

// The rows of each sheet of a letter, in order: all on one sheet where the
// letter's head, rows and foot fit it; otherwise as many rows on a sheet
// as fit it, at most `per_sheet`, and at least one left for the last sheet,
// which holds the rest with the note and the signature. A head that leaves
// no room for a row, or none for a letter's only row with the foot, keeps
// its sheet to itself: no rows there, the table starts the next sheet.
std::vector<int> plan_sheets(double head, double heading, const std::vector<double>& rows, double foot,
                             int per_sheet) {
    const auto fits = [](double height) { return height <= sheet_height; };
    const auto limit = static_cast<std::size_t>(per_sheet);
    std::vector<int> sheets;
    std::size_t next = 0;
    while (sheets.empty() || next < rows.size()) {
        const bool first = sheets.empty();
        const double top = first ? head : heading;
        const std::size_t rest = rows.size() - next;
        if (rest <= limit &&
            fits(top + std::accumulate(rows.begin() + static_cast<std::ptrdiff_t>(next), rows.end(), 0.0) +
                 foot)) {
            sheets.push_back(static_cast<int>(rest));
            break;
        }
        std::size_t take = 0;
        double used = top;
        while (take < limit && take + 1 < rest && fits(used + rows[next + take])) used += rows[next + take++];
        if (take == 0) {
            if (first && rest > 0 &&
                (!fits(head + rows[next]) || (rest == 1 && fits(heading + rows[next] + foot)))) {
                sheets.push_back(0);
                continue;
            }
            if (rest <= 1) {  // a foot too tall for a sheet with a row: the engine breaks the note
                sheets.push_back(static_cast<int>(rest));
                break;
            }
            take = 1;  // a row taller than a sheet
        }
        sheets.push_back(static_cast<int>(take));
        next += take;
    }
    return sheets;
}

}  // namespace

ExamSupervisorLetterHTMLExporter::ExamSupervisorLetterHTMLExporter(const SupervisorExamMap& supervisor_map,
                                                                   const QString& output_path, QString term_,
                                                                   QString note_, QObject* parent)
    : BatchedPdfExporter(static_cast<int>(supervisor_map.size()), letters_per_batch,
                         QStringLiteral("نامه_مراقبین_امتحانات"), output_path, parent),
      term(std::move(term_)),
      note(std::move(note_)) {
    measured.set_word_spacing(word_spacing);
    school = get_school_viewmodel()->get_single_school().value_or(School{});
    today_str = QString::fromStdString(AccurateDateTimeService::instance(true).get_persian_date_str());
    for (const auto& [teacher_id, entry] : supervisor_map) {
        if (batched_supervisors.empty() ||
            batched_supervisors.back().size() == std::size_t{letters_per_batch})
            batched_supervisors.emplace_back();
        batched_supervisors.back().push_back(entry);
    }
}

QPageLayout ExamSupervisorLetterHTMLExporter::page_layout() const {
    return HtmlToPdf::page_layout(QPageSize::A4, QPageLayout::Landscape, QMarginsF(5, 5, 5, 5));
}

QString ExamSupervisorLetterHTMLExporter::_build_batch_html(int batch) const {
    return _build_html(batched_supervisors.at(static_cast<std::size_t>(batch)));
}

LetterFields ExamSupervisorLetterHTMLExporter::frame_fields() const {
    LetterFields fields{.date = today_str,
                        .number = QStringLiteral(" 1 "),
                        .admin_name = QString::fromStdString(school.admin_name.value_or("")),
                        .school_name = QString::fromStdString(school.name.value_or("")),
                        .school_type = QString::fromStdString(school.type.value_or(""))};
    fields.header_margin_bottom = 0;
    fields.margin = 2;
    return fields;
}

std::vector<int> ExamSupervisorLetterHTMLExporter::sheets_of(const QString& name,
                                                             const std::vector<SupervisedExam>& exams) const {
    const auto lines = [this](const std::vector<PrintedText::Run>& runs, double width, double indent = 0) {
        return static_cast<int>(measured.lines(runs, width, indent).size());
    };
    const double head =
        head_height +
        (std::max(lines(with_bold(greeting, name, greeting_end, text_px), text_width), 1) +
         std::max(lines(with_bold(term_before, term, term_after, text_px), text_width), 1) - 2) *
            text_line_height;

    // The table is as wide as the text; its columns as wide as their widest
    // cell, the subject's taking what is left where they are wider together.
    const auto widest = [&](const QString& heading, auto field) {
        double w = measured.width(heading, cell_px, true);
        for (const SupervisedExam& e : exams)
            w = std::max(w, measured.width(QString::fromStdString(field(e)), cell_px));
        return w + cell_padding;
    };
    const double day = widest(QStringLiteral("روز"), [](const SupervisedExam& e) { return e.day; });
    const double date = widest(QStringLiteral("تاریخ"), [](const SupervisedExam& e) { return e.date; });
    const double subject = widest(QStringLiteral("درس"), [](const SupervisedExam& e) { return e.subject; });
    const bool subjects_fit = number_column + day + date + subject <= text_width;
    std::vector<double> rows;
    for (const SupervisedExam& e : exams) {
        const int cell_lines = subjects_fit ? 1
                                            : lines({{QString::fromStdString(e.subject), cell_px}},
                                                    text_width - number_column - day - date - cell_padding);
        rows.push_back(row_height + (std::max(cell_lines, 1) - 1) * cell_line_height);
    }

    const LetterFields f = frame_fields();
    const int signature_lines =
        std::max(lines({{f.admin_name, signature_px}}, signature_width), 1) +
        std::max(lines({{QStringLiteral("مدیر ") + f.school_type + QLatin1Char(' ') + f.school_name,
                         signature_px}},
                       signature_width),
                 1);
    const double foot = foot_height +
                        lines({{note, text_px}}, text_width, first_line_indent) * text_line_height +
                        (signature_lines - 2) * signature_line_height;
    return plan_sheets(head, heading_height, rows, foot, rows_per_sheet);
}

QString ExamSupervisorLetterHTMLExporter::letter(const SupervisorEntry& entry) const {
    const Teacher& t = entry.teacher;
    const QString name = QString::fromStdString(t.gender.value_or("") + ' ' + t.first_name.value_or("") +
                                                ' ' + t.last_name.value_or(""))
                             .trimmed();

    std::vector<SupervisedExam> exams = entry.exams;
    std::stable_sort(exams.begin(), exams.end(),
                     [](const SupervisedExam& a, const SupervisedExam& b) { return a.date < b.date; });

    // One table per sheet the letter takes, each under the heading, the
    // numbering carried on.
    QString tables;
    std::size_t next = 0;
    const std::vector<int> sheets = sheets_of(name, exams);
    for (std::size_t sheet = 0; sheet < sheets.size(); ++sheet) {
        const int rows = sheets[sheet];
        if (rows == 0 && sheet + 1 < sheets.size()) continue;  // the head's sheet
        tables += (sheet == 0 ? QStringLiteral("<table class='schedule'>\n")
                              : QStringLiteral("<table class='schedule go-on'>\n")) +
                  QStringLiteral(
                      "<thead><tr><th class='narrow-col'>ردیف</th><th>روز</th><th>تاریخ</th>"
                      "<th>درس</th></tr></thead>\n<tbody>\n");
        for (const std::size_t end = next + static_cast<std::size_t>(rows); next < end; ++next)
            tables += QStringLiteral("<tr><td class='narrow-col'>") + QString::number(next + 1) +
                      QStringLiteral("</td><td>") + esc(exams[next].day) + QStringLiteral("</td><td>") +
                      esc(exams[next].date) + QStringLiteral("</td><td>") + esc(exams[next].subject) +
                      QStringLiteral("</td></tr>\n");
        tables += QStringLiteral("</tbody>\n</table>\n");
    }

    const QString body =
        QStringLiteral("<h4 class='title'>به نام خدا</h4>\n<p class='p2'>") + greeting +
        QStringLiteral("<b>") + escape_html(name) + QStringLiteral("</b>") + greeting_end +
        QStringLiteral("</p>\n<p>با سلام و احترام،<br>") + term_before + QStringLiteral("<b>") +
        escape_html(term) + QStringLiteral("</b>") + term_after + QStringLiteral("</p>\n") + tables +
        QStringLiteral("<p style='font-style: italic;'>") + escape_html(note) + QStringLiteral("</p>\n");
    return BaseLetterTemplate(frame_fields()).render(body);
}

QString ExamSupervisorLetterHTMLExporter::_build_html(
    const std::vector<SupervisorEntry>& supervisors_batch) const {
    QString html =
        QStringLiteral("<!DOCTYPE html>\n<html dir='rtl' lang='fa'>\n<head>\n<meta charset='utf-8'>\n") +
        document_style() + QStringLiteral("</head>\n<body>\n");
    for (std::size_t i = 0; i < supervisors_batch.size(); i += 2) {
        html += QStringLiteral("<div class='page'>\n");
        for (std::size_t j = i; j < std::min(i + 2, supervisors_batch.size()); ++j)
            html += QStringLiteral("<div class='letter-wrap'>\n") + letter(supervisors_batch[j]) +
                    QStringLiteral("\n</div>\n");
        html += QStringLiteral("</div>\n");
    }
    html += QStringLiteral("</body>\n</html>\n");
    return html;
}

QString ExamSupervisorLetterHTMLExporter::load_error() const {
    return QStringLiteral("❌ خطا در بارگذاری HTML. اطلاعات بیشتر:");
}

}  // namespace tavirel
