#include "views/exams/seat_assignment/seat_assignment_pdf_exporter.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "views/components/farsi_text.h"
#include "views/components/pdf/html_escape.h"
#include "views/components/pdf/html_to_pdf.h"
#include "views/components/pdf/long_words.h"
#include "views/components/pdf/planned_paragraph.h"
#include "views/components/pdf/printed_cell.h"
#include "views/components/pdf/printed_text.h"
#include "views/components/pdf/table_start.h"
#include "views/components/pdf/word_breaks.h"
#include "views/components/style/embedded_font_face.h"
#include "views/exams/seat_assignment/seat_card_layout.h"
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

// The list's measures, as the style sets them: an A4 sheet less its
// margins, the body's margins and padding and the table's outer rule, and
// the cells' type, padding and rules.
constexpr double table_width = (210 - 2 * 10) * 96 / 25.4 - 2 * (8 + 20) - 2;
constexpr double text_px = 16, father_px = 10;
constexpr TableCellBox cell_box{.down = 6, .across = 10, .rule = 1};

// A student's cell: the full name, then in the smaller grey type of
// "father-name" a slash, the father's name, a slash and the class.
struct NameCell {
    QString name, father, classroom;
    bool empty = true;
};

NameCell name_cell_of(const Student& s) {
    return {to_farsi_number(qtext(s.name)) + QStringLiteral(" ") + to_farsi_number(qtext(s.last_name)),
            to_farsi_number(qtext(s.fathers_name)), to_farsi_number(qtext(s.classroom_name)), false};
}

// The cell's two lines as the page lays the table out by them: with only
// the chances a long word needs.
std::vector<std::vector<PrintedText::Run>> unplanned_runs(const NameCell& cell) {
    std::vector<PrintedText::Run> father = {{with_chances_in_long_words(QStringLiteral("/ ")), father_px}};
    for (const auto& run : unplanned_name_cell(cell.father).runs(father_px)) father.push_back(run);
    father.push_back({with_chances_in_long_words(QStringLiteral(" / ") + cell.classroom), father_px});
    return {unplanned_name_cell(cell.name).runs(text_px), father};
}

// The cell `inside` wide, each name with a chance only where its planned
// lines part it.
QString html_of(const NameCell& cell, double inside) {
    if (cell.empty) return {};
    PrintedText& text = PrintedText::shipped();
    PlannedParagraph father(inside);
    father.text(QStringLiteral("/ "), father_px)
        .name(cell.father, father_px)
        .text(QStringLiteral(" / ") + cell.classroom, father_px);
    return PlannedParagraph(inside).name(cell.name, text_px).html(text) +
           QStringLiteral("<span class='father-name'>") + father.html(text) + QStringLiteral("</span>");
}

// The table of `headings` over `rows`, whose first `plain` cells are plain
// text and the rest students': its columns shared out as the page shares
// them by the cells as they were given only the chances a long word needs,
// then kept, each name with only the chances its lines take there (a
// chance the line does not take draws the letters beside it apart).
QString planned_table(const QStringList& headings, const std::vector<QStringList>& plain,
                      const std::vector<std::vector<NameCell>>& names) {
    PrintedText& text = PrintedText::shipped();
    const std::size_t first_name = static_cast<std::size_t>(plain.front().size());
    TableStart start(table_width, cell_box);
    for (std::size_t c = 0; c < static_cast<std::size_t>(headings.size()); ++c) {
        std::vector<std::vector<PrintedText::Run>> cells;
        for (std::size_t r = 0; r < plain.size(); ++r)
            if (c < first_name) {
                cells.push_back(PrintedCell(plain[r][static_cast<qsizetype>(c)]).runs(text_px));
            } else if (const NameCell& cell = names[r][c - first_name]; !cell.empty) {
                for (auto& runs : unplanned_runs(cell)) cells.push_back(std::move(runs));
            }
        start.add(TableStart::column(
            text, PrintedCell(headings[static_cast<qsizetype>(c)]).runs(text_px, true), cells));
    }
    QString html = start.table() + QStringLiteral("<thead><tr>");
    for (const QString& heading : headings)
        html += QStringLiteral("<th>") + PrintedCell(heading).html() + QStringLiteral("</th>");
    html += QStringLiteral("</tr></thead><tbody>");
    for (std::size_t r = 0; r < plain.size(); ++r) {
        html += QStringLiteral("<tr>");
        for (const QString& cell : plain[r])
            html += QStringLiteral("<td>") + PrintedCell(cell).html() + QStringLiteral("</td>");
        for (std::size_t c = 0; c < names[r].size(); ++c)
            html += QStringLiteral("<td>") + html_of(names[r][c], start.inside(first_name + c)) +
                    QStringLiteral("</td>");
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</tbody></table>");
}

}  // namespace

SeatAssignmentPDFExporter::SeatAssignmentPDFExporter(std::vector<SeatAssignmentResult> results_,
                                                     School school_, const QString& output_path,
                                                     QObject* parent, bool simultaneous_exam_)
    : PdfExporter(QString::fromUtf8(file_name), output_path, parent),
      results(std::move(results_)),
      simultaneous_exam(simultaneous_exam_),
      school(std::move(school_)) {}

QPageLayout SeatAssignmentPDFExporter::page_layout() const {
    return HtmlToPdf::page_layout(QPageSize::A4, QPageLayout::Portrait, QMarginsF(10, 10, 10, 10));
}

QString SeatAssignmentPDFExporter::load_error() const { return QStringLiteral("❌ Error loading HTML"); }

QString SeatAssignmentPDFExporter::_build_html() const {
    if (results.empty()) return QStringLiteral("<p>نتیجه\u200cای برای نمایش وجود ندارد.</p>");

    const QString year =
        on_one_line(simultaneous_exam ? to_farsi_number(qtext(school.get_reversed_academic_year()))
                                      : qtext(school.get_reversed_academic_year()));
    // The heading is set in the cards' font (the style's h3): its long
    // words take their chances where its letters part unseen. Whether it
    // has a run that long is read first, in any face: looking the cards'
    // font up reads the machine's fonts, and few headings have one.
    const QString heading =
        QStringLiteral("<h3>  ") + escape_html(school.type) + QStringLiteral("  ") +
        escape_html(school.name) + QStringLiteral(" | سال تحصیلی ") + year +
        (simultaneous_exam ? QStringLiteral(" | لیست شماره صندلی امتحانات (چینش همزمان)</h3>")
                           : QStringLiteral(" | لیست شماره صندلی امتحانات (چینش غیر همزمان)</h3>"));
    QString html =
        style_block() + (with_breaks_in_long_words(heading) == heading
                             ? heading
                             : with_breaks_in_long_words(heading, long_word_letters, SeatCardLayout::face()));

    if (simultaneous_exam) {
        std::vector<const SeatAssignmentResult*> rows;
        for (const auto& r : results) rows.push_back(&r);
        std::stable_sort(rows.begin(), rows.end(),
                         [](const auto* a, const auto* b) { return a->seat_number < b->seat_number; });
        std::vector<QStringList> plain;
        std::vector<std::vector<NameCell>> names;
        for (const auto* r : rows) {
            plain.push_back({to_farsi_number(r->seat_number), to_farsi_number(qtext(r->room_name))});
            names.push_back({name_cell_of(r->student)});
        }
        html += planned_table({QStringLiteral("شماره صندلی"), QStringLiteral("محل"), QStringLiteral("نام ")},
                              plain, names);
    } else {
        std::vector<GradeKey> grades;
        for (const auto& r : results) {
            const GradeKey key = grade_key(r.student);
            if (std::find(grades.begin(), grades.end(), key) == grades.end()) grades.push_back(key);
        }
        std::sort(grades.begin(), grades.end(), grade_key_less);

        QStringList headings = {QStringLiteral("شماره صندلی"), QStringLiteral("محل")};
        for (const auto& g : grades)
            headings << (g ? QStringLiteral("پایه ") + QString::fromStdString(*g) : ungraded_heading());

        // Desks in the order first met; each maps a grade to its student's cell.
        struct Desk {
            std::string room;
            int seat;
            std::vector<NameCell> cells;  // by position in `grades`
        };
        std::vector<Desk> desks;
        std::map<std::pair<std::string, int>, std::size_t> index;
        for (const auto& r : results) {
            const auto key = std::pair(r.room_name.value_or(std::string()), r.seat_number);
            auto it = index.find(key);
            if (it == index.end()) {
                it = index.emplace(key, desks.size()).first;
                desks.push_back({key.first, key.second, std::vector<NameCell>(grades.size())});
            }
            const auto g = std::find(grades.begin(), grades.end(), grade_key(r.student)) - grades.begin();
            desks[it->second].cells[g] = name_cell_of(r.student);
        }
        std::stable_sort(desks.begin(), desks.end(),
                         [](const Desk& a, const Desk& b) { return a.seat < b.seat; });
        std::vector<QStringList> plain;
        std::vector<std::vector<NameCell>> names;
        for (auto& d : desks) {
            plain.push_back({to_farsi_number(d.seat), QString::fromStdString(d.room)});
            names.push_back(std::move(d.cells));
        }
        html += planned_table(headings, plain, names);
    }
    return html;
}

}  // namespace tavirel
