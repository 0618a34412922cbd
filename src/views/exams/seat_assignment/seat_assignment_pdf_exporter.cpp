#include "views/exams/seat_assignment/seat_assignment_pdf_exporter.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "views/components/farsi_text.h"
#include "views/components/pdf/html_escape.h"
#include "views/components/pdf/html_to_pdf.h"
#include "views/components/pdf/printed_cell.h"
#include "views/components/pdf/word_breaks.h"
#include "views/components/style/embedded_font_face.h"
#include "views/exams/seat_assignment/student_display_name.h"
#include "views/exams/seat_assignment/ungraded_heading.h"

namespace tavirel {

namespace {

// Nothing stands under the table: under one that ends just above the foot
// of its sheet, a margin or padding there would spill alone onto a blank
// page.
QString style_block() {
    return QStringLiteral("<style>") + embedded_font_face() + QStringLiteral(R"css(body {
    font-family: 'IRANSans', sans-serif;
    direction: rtl;
    margin-bottom: 0;
    padding: 20px 20px 0;
    color: #333;
}
table {
    border-collapse: collapse;
    width: 100%;
    font-family: 'IRANSans', sans-serif;
    direction: rtl;
}
th, td {
    border: 1px solid #999;
    padding: 6px 10px;
    text-align: center;
    vertical-align: top;
}
th {
    background-color: #f0f0f0;
}
thead {
    display: table-header-group;
}
.father-name {
    display: block;
    font-size: 10px;
    color: #666;
    margin-top: 2px;
}
h3 {
    text-align: center;
    font-family: 'Tahoma', sans-serif;
    margin-bottom: 15px;
}
</style>)css");
}

// A grade column's key: the grade's name, or none for a student who has
// no grade (such a column comes last, under its own heading).
using GradeKey = std::optional<std::string>;

bool grade_key_less(const GradeKey& a, const GradeKey& b) {
    if (!a || !b) return a.has_value() && !b.has_value();
    return *a < *b;  // UTF-8 bytes order as code points do
}

GradeKey grade_key(const Student& s) {
    if (!s.grade) return std::nullopt;
    return s.grade->name.value_or(std::string());
}

}  // namespace

SeatAssignmentPDFExporter::SeatAssignmentPDFExporter(std::vector<SeatAssignmentResult> results_,
                                                     School school_, const QString& output_path,
                                                     QObject* parent, bool simultaneous_exam_)
    : PdfExporter(QString::fromUtf8(file_name), output_path, parent),
      results(std::move(results_)),
      simultaneous_exam(simultaneous_exam_),
      school(std::move(school_)) {}

QString SeatAssignmentPDFExporter::_student_display_name(const Student& s) {
    return student_display_name(s, {}, unplanned_name_cell);
}

QPageLayout SeatAssignmentPDFExporter::page_layout() const {
    return HtmlToPdf::page_layout(QPageSize::A4, QPageLayout::Portrait, QMarginsF(10, 10, 10, 10));
}

QString SeatAssignmentPDFExporter::load_error() const { return QStringLiteral("❌ Error loading HTML"); }

QString SeatAssignmentPDFExporter::_build_html() const {
    if (results.empty()) return QStringLiteral("<p>نتیجه\u200cای برای نمایش وجود ندارد.</p>");

    const QString year =
        on_one_line(simultaneous_exam ? to_farsi_number(qtext(school.get_reversed_academic_year()))
                                      : qtext(school.get_reversed_academic_year()));
    QString html =
        style_block() + QStringLiteral("<h3>  ") + escape_html(school.type) + QStringLiteral("  ") +
        escape_html(school.name) + QStringLiteral(" | سال تحصیلی ") + year +
        (simultaneous_exam ? QStringLiteral(" | لیست شماره صندلی امتحانات (چینش همزمان)</h3><table>")
                           : QStringLiteral(" | لیست شماره صندلی امتحانات (چینش غیر همزمان)</h3><table>"));

    if (simultaneous_exam) {
        html +=
            QStringLiteral("<thead><tr><th>شماره صندلی</th><th>محل</th><th>نام </th></tr></thead><tbody>");
        std::vector<const SeatAssignmentResult*> rows;
        for (const auto& r : results) rows.push_back(&r);
        std::stable_sort(rows.begin(), rows.end(),
                         [](const auto* a, const auto* b) { return a->seat_number < b->seat_number; });
        for (const auto* r : rows)
            html += QStringLiteral("<tr><td>") + to_farsi_number(r->seat_number) +
                    QStringLiteral("</td><td>") + farsi_escaped(r->room_name) + QStringLiteral("</td><td>") +
                    _student_display_name(r->student) + QStringLiteral("</td></tr>");
    } else {
        std::vector<GradeKey> grades;
        for (const auto& r : results) {
            const GradeKey key = grade_key(r.student);
            if (std::find(grades.begin(), grades.end(), key) == grades.end()) grades.push_back(key);
        }
        std::sort(grades.begin(), grades.end(), grade_key_less);

        html += QStringLiteral("<thead><tr><th>شماره صندلی</th><th>محل</th>");
        for (const auto& g : grades)
            html += g ? QStringLiteral("<th>پایه ") + escape_html(QString::fromStdString(*g)) +
                            QStringLiteral("</th>")
                      : QStringLiteral("<th>") + ungraded_heading() + QStringLiteral("</th>");
        html += QStringLiteral("</tr></thead><tbody>");

        // Desks in the order first met; each maps a grade to its student's cell.
        struct Desk {
            std::string room;
            int seat;
            std::vector<QString> cells;  // by position in `grades`
        };
        std::vector<Desk> desks;
        std::map<std::pair<std::string, int>, std::size_t> index;
        for (const auto& r : results) {
            const auto key = std::pair(r.room_name.value_or(std::string()), r.seat_number);
            auto it = index.find(key);
            if (it == index.end()) {
                it = index.emplace(key, desks.size()).first;
                desks.push_back({key.first, key.second, std::vector<QString>(grades.size())});
            }
            const auto g = std::find(grades.begin(), grades.end(), grade_key(r.student)) - grades.begin();
            desks[it->second].cells[g] = _student_display_name(r.student);
        }
        std::stable_sort(desks.begin(), desks.end(),
                         [](const Desk& a, const Desk& b) { return a.seat < b.seat; });
        for (const auto& d : desks) {
            html += QStringLiteral("<tr><td>") + to_farsi_number(d.seat) + QStringLiteral("</td><td>") +
                    escape_html(QString::fromStdString(d.room)) + QStringLiteral("</td>");
            for (const auto& cell : d.cells) html += QStringLiteral("<td>") + cell + QStringLiteral("</td>");
            html += QStringLiteral("</tr>");
        }
    }
    html += QStringLiteral("</tbody></table>");
    return html;
}

}  // namespace tavirel
