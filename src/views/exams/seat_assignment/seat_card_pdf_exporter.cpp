#include "views/exams/seat_assignment/seat_card_pdf_exporter.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "views/components/farsi_text.h"
#include "views/components/pdf/html_escape.h"
#include "views/components/pdf/html_to_pdf.h"
#include "views/components/style/exam_seat_card_style.h"
#include "views/exams/seat_assignment/ungraded_heading.h"

namespace tavirel {

namespace {

QString farsi_escaped(const std::optional<std::string>& text) {
    return escape_html(to_farsi_number(qtext(text)));
}

SeatCardPDFExporter::SeatGroup::iterator find_grade(SeatCardPDFExporter::SeatGroup& group,
                                                    const SeatCardPDFExporter::GradeKey& key) {
    return std::find_if(group.begin(), group.end(), [&](const auto& entry) { return entry.first == key; });
}

}  // namespace

SeatCardPDFExporter::SeatCardPDFExporter(std::vector<SeatAssignmentResult> assignments_,
                                         const QString& output_path, QObject* parent,
                                         std::optional<School> school_, bool remove_none_student_grades_)
    : PdfExporter(QString::fromUtf8(file_name), output_path, parent),
      assignments(std::move(assignments_)),
      school(std::move(school_)),
      remove_none_student_grades(remove_none_student_grades_) {}

int SeatCardPDFExporter::get_dynamic_rows_per_page(const std::vector<int>& seat_numbers_in_page,
                                                   const SeatGroups& seat_groups,
                                                   bool remove_none_student_grades) {
    std::size_t most = 0;
    for (int seat : seat_numbers_in_page) {
        const auto it = seat_groups.find(seat);
        if (it == seat_groups.end()) continue;
        std::size_t count = 0;
        for (const auto& [grade, list] : it->second)
            if (!list.empty() || !remove_none_student_grades) ++count;
        most = std::max(most, count);
    }
    if (most >= 3) return 3;
    if (most == 2) return 4;
    return 5;
}

QString SeatCardPDFExporter::_student_display_name(const Student& s) {
    return farsi_escaped(s.name) + QStringLiteral(" ") + farsi_escaped(s.last_name) +
           QStringLiteral(" <span class='father-name'>/ ") + farsi_escaped(s.fathers_name) +
           QStringLiteral(" / ") + farsi_escaped(s.classroom_name) + QStringLiteral("</span>");
}

QPageLayout SeatCardPDFExporter::page_layout() const {
    return HtmlToPdf::page_layout(QPageSize::A4, QPageLayout::Landscape, QMarginsF(5, 0, 5, 0));
}

QString SeatCardPDFExporter::load_error() const { return QStringLiteral("❌ Error loading HTML"); }

QString SeatCardPDFExporter::_build_html() const {
    SeatGroups seat_groups;
    // The grades of the document in the order first met; the record of the
    // last assignment of each grade wins.
    std::vector<std::pair<GradeKey, std::optional<Grade>>> all_grades;
    for (const auto& a : assignments) {
        const Student& s = a.student;
        const GradeKey key = s.grade ? s.grade->id : std::nullopt;
        auto& group = seat_groups[a.seat_number];
        auto it = find_grade(group, key);
        if (it == group.end()) it = group.insert(group.end(), {key, {}});
        it->second.push_back(&a);
        auto g =
            std::find_if(all_grades.begin(), all_grades.end(), [&](const auto& e) { return e.first == key; });
        if (g == all_grades.end())
            all_grades.emplace_back(key, s.grade);
        else
            g->second = s.grade;
    }
    // By stage, then name; the students without a grade come last.
    auto sorted_grades = all_grades;
    std::stable_sort(sorted_grades.begin(), sorted_grades.end(), [](const auto& a, const auto& b) {
        if (!a.second || !b.second) return a.second.has_value() && !b.second.has_value();
        return std::tuple(a.second->stage_id.value_or(0), a.second->name.value_or(std::string())) <
               std::tuple(b.second->stage_id.value_or(0), b.second->name.value_or(std::string()));
    });

    std::vector<int> seat_numbers;
    for (const auto& [seat, group] : seat_groups)
        seat_numbers.push_back(seat);  // the map keeps them ascending
    const std::size_t per_page = static_cast<std::size_t>(
        get_dynamic_rows_per_page(seat_numbers, seat_groups, remove_none_student_grades) * 3);

    QString school_line;
    if (school && school->name && !school->name->empty())
        school_line = QStringLiteral("<div class='school-name'> ") + escape_html(school->type) +
                      QStringLiteral(" ") + farsi_escaped(school->name) + QStringLiteral("</div>");

    QString html = QStringLiteral("<style>\n") + get_exam_seat_card_style() + QStringLiteral("</style>\n");
    for (std::size_t start = 0; start < seat_numbers.size(); start += per_page) {
        html += QStringLiteral("<div class='page'>\n");
        const std::size_t end = std::min(seat_numbers.size(), start + per_page);
        for (std::size_t i = start; i < end; ++i) {
            const int seat = seat_numbers[i];
            const SeatGroup& group = seat_groups.at(seat);
            QString room = QStringLiteral("نامشخص");
            for (const auto& [grade, list] : group) {
                if (list.empty()) continue;
                const auto& name = list.front()->room_name;
                if (name && !name->empty()) room = farsi_escaped(name);
                break;
            }
            html += QStringLiteral("<div class='card'>") + school_line +
                    QStringLiteral("<div class='seat-number-badge'>") + escape_html(to_farsi_number(seat)) +
                    QStringLiteral("</div><div class='room-label'>محل: ") + room + QStringLiteral("</div>");
            for (const auto& [key, grade] : sorted_grades) {
                const auto it =
                    std::find_if(group.begin(), group.end(), [&](const auto& e) { return e.first == key; });
                const bool empty = it == group.end() || it->second.empty();
                if (empty && remove_none_student_grades) continue;
                QString names;
                if (empty) {
                    names = QStringLiteral("---");
                } else {
                    for (const auto* a : it->second) {
                        if (!names.isEmpty()) names += QStringLiteral("، ");
                        names += _student_display_name(a->student);
                    }
                }
                const QString label = grade ? escape_html(grade->name) : ungraded_heading();
                html += QStringLiteral(
                            "<div class='student-row'><span class='avatar'></span>"
                            "<span class='grade-label'>") +
                        label + QStringLiteral(":</span><span class='student-names'>") + names +
                        QStringLiteral("</span></div>");
            }
            html += QStringLiteral("</div>\n");
        }
        html += QStringLiteral("</div>\n");
    }
    return html;
}

}  // namespace tavirel
