/*
 * Turns seat assignments into the HTML of the desk-card sheets. _build_html() groups the
 * assignments by seat number and grade, sets one order of grades for the whole document, and
 * builds each card's markup along with its height from SeatCardLayout. With those heights it packs
 * the cards three to a row, closing a page at its row limit or where the next row would overrun
 * the sheet. The groups hold pointers into `assignments`, so that vector must not change while the
 * HTML is built.
 */
#include "views/exams/seat_assignment/seat_card_pdf_exporter.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "views/components/farsi_text.h"
#include "views/components/pdf/html_escape.h"
#include "views/components/pdf/html_to_pdf.h"
#include "views/components/pdf/long_words.h"
#include "views/components/pdf/word_breaks.h"
#include "views/components/style/exam_seat_card_style.h"
#include "views/exams/seat_assignment/seat_card_layout.h"
#include "views/exams/seat_assignment/student_display_name.h"
#include "views/exams/seat_assignment/ungraded_heading.h"

namespace tavirel {

namespace {

// The key none equals only none, so students without a grade share one entry. The search leaves
// the entries in the order first met, and end() means the grade has no entry yet.
SeatCardPDFExporter::SeatGroup::iterator find_grade(SeatCardPDFExporter::SeatGroup& group,
                                                    const SeatCardPDFExporter::GradeKey& key) {
    return std::find_if(group.begin(), group.end(), [&](const auto& entry) { return entry.first == key; });
}

// Left free at a sheet's foot, for what the measuring may miss.
constexpr double sheet_spare = 2;

}  // namespace

SeatCardPDFExporter::SeatCardPDFExporter(std::vector<SeatAssignmentResult> assignments_,
                                         const QString& output_path, QObject* parent,
                                         std::optional<School> school_, bool remove_none_student_grades_)
    : PdfExporter(QString::fromUtf8(file_name), output_path, parent),
      assignments(std::move(assignments_)),
      school(std::move(school_)),
      remove_none_student_grades(remove_none_student_grades_) {}

// The fullest seat decides for all the seats given: with seats of 1, 2 and 1 grades `most` is 2
// and the result 4, that is 12 cards. Seats not in the map are skipped, and an empty list gives 5.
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

// _build_html() measures from this same layout, so a change of paper or margins moves the planned
// line widths and page breaks with it.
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
        // A grade that has no id gets the key none as well, and so shares the entry of the
        // students without a grade.
        const GradeKey key = s.grade ? s.grade->id : std::nullopt;
        auto& group = seat_groups[a.seat_number];
        auto it = find_grade(group, key);
        // insert() may move the group's storage, so the old iterator is replaced by the one it
        // returns.
        if (it == group.end()) it = group.insert(group.end(), {key, {}});
        // The loop binds `a` by reference, so this is the address of the element in `assignments`;
        // the address of a loop copy would dangle. Two students of one grade on one seat both stay
        // in the list.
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
    // Grades equal in stage and name keep the order first met.
    std::stable_sort(sorted_grades.begin(), sorted_grades.end(), [](const auto& a, const auto& b) {
        // Two missing grades count as equal, neither before the other, which the sort needs for a
        // valid ordering and which keeps the next line from reading an empty optional.
        if (!a.second || !b.second) return a.second.has_value() && !b.second.has_value();
        return std::tuple(a.second->stage_id.value_or(0), a.second->name.value_or(std::string())) <
               std::tuple(b.second->stage_id.value_or(0), b.second->name.value_or(std::string()));
    });

    std::vector<int> seat_numbers;
    for (const auto& [seat, group] : seat_groups)
        seat_numbers.push_back(seat);  // the map keeps them ascending
    const int most_rows = get_dynamic_rows_per_page(seat_numbers, seat_groups, remove_none_student_grades);

    QString school_line, school_text;
    // The line is kept twice, escaped for the card and plain for the measuring. Both must say the
    // same, or the height is worked out for another text. Without a school name both stay empty.
    if (school && school->name && !school->name->empty()) {
        school_line = QStringLiteral("<div class='school-name'> ") + escape_html(school->type) +
                      QStringLiteral(" ") + farsi_escaped(school->name) + QStringLiteral("</div>");
        school_text = qtext(school->type) + QStringLiteral(" ") + to_farsi_number(qtext(school->name));
    }

    // Each card's markup and, for planning the sheets, its height.
    const QPageLayout layout = page_layout();
    SeatCardLayout measure(SeatCardLayout::sheet_width(layout));
    std::vector<QString> cards;
    std::vector<double> heights;
    for (const int seat : seat_numbers) {
        const SeatGroup& group = seat_groups.at(seat);
        QString room = QStringLiteral("نامشخص"), room_text = room;
        // Only the first grade with students is asked, through its first student. The break stands
        // outside the name check, so if that student has no room name the fallback text stays.
        for (const auto& [grade, list] : group) {
            if (list.empty()) continue;
            const auto& name = list.front()->room_name;
            if (name && !name->empty()) {
                room = farsi_escaped(name);
                room_text = to_farsi_number(qtext(name));
            }
            break;
        }
        QString html =
            QStringLiteral("<div class='card'>") + school_line +
            QStringLiteral("<div class='seat-number-badge'>") + escape_html(to_farsi_number(seat)) +
            QStringLiteral("</div><div class='room-label'>محل: ") + room + QStringLiteral("</div>");
        std::vector<SeatCardLayout::Row> rows;
        QStringList labels;
        // The rows follow the document's grades, not the seat's. With grades A and B in the
        // document and only A on this seat, the card gets two rows, B's with "---", or one row
        // when empty grades are removed.
        for (const auto& [key, grade] : sorted_grades) {
            const auto it =
                std::find_if(group.begin(), group.end(), [&](const auto& e) { return e.first == key; });
            const bool empty = it == group.end() || it->second.empty();
            if (empty && remove_none_student_grades) continue;
            rows.push_back({(grade ? qtext(grade->name) : ungraded_heading()) + QStringLiteral(":"), {}});
            if (empty) {
                rows.back().names.push_back({QStringLiteral("---")});
            } else {
                for (const auto* a : it->second) {
                    // The separator is a piece of its own, so it is measured with the names; three
                    // students get two of them.
                    if (!rows.back().names.empty()) rows.back().names.push_back({QStringLiteral("، ")});
                    const auto pieces = student_display_pieces(a->student);
                    rows.back().names.insert(rows.back().names.end(), pieces.begin(), pieces.end());
                }
            }
            // The escaped twin of the row's plain label. Both lists grow once per kept grade, so
            // one index serves them and card.names below.
            labels.push_back(grade ? escape_html(grade->name) : ungraded_heading());
        }
        // The names as planned on the lines the card is measured in.
        const SeatCardLayout::Card card =
            measure.card(school_text, QStringLiteral("محل: ") + room_text, rows);
        // card.names is markup already, so escaping it here would print its tags as text.
        for (std::size_t r = 0; r < rows.size(); ++r)
            html += QStringLiteral(
                        "<div class='student-row'><span class='avatar'></span>"
                        "<span class='grade-label'>") +
                    labels[r] + QStringLiteral(":</span><span class='student-names'>") + card.names[r] +
                    QStringLiteral("</span></div>");
        cards.push_back(html + QStringLiteral("</div>\n"));
        heights.push_back(card.height);
    }

    // A page holds up to the rows its grades allow, three cards a row, as
    // long as they fit the sheet: the engine would break a taller page
    // through its cards, and leave the sheet after it blank. A row is as
    // high as its highest card.
    const double room_for_rows =
        SeatCardLayout::sheet_height(layout) - 2 * SeatCardLayout::page_padding - sheet_spare;
    QString html = QStringLiteral("<style>\n") + get_exam_seat_card_style() + QStringLiteral("</style>\n");
    // Each pass takes the cards from `start` up to but not including `end`: 14 low cards at four
    // rows a page give 0 to 12, then 12 to 14.
    for (std::size_t start = 0; start < cards.size();) {
        std::size_t end = start;
        // Starts one gap below zero because the first row adds a gap like the others: with a gap
        // of 10 and rows of 200 it runs -10, 200, 410.
        double used = -SeatCardLayout::grid_gap;
        for (int row = 0; row < most_rows && end < cards.size(); ++row) {
            // The last row may be short: seven cards end their rows at 3, 6 and 7. The loop's test
            // keeps the range from being empty, which the dereferenced maximum relies on.
            const std::size_t row_end = std::min(cards.size(), end + 3);
            const double row_height =
                *std::max_element(heights.begin() + static_cast<std::ptrdiff_t>(end),
                                  heights.begin() + static_cast<std::ptrdiff_t>(row_end));
            // The first row is taken whatever its height. Without that, a card higher than the
            // sheet would leave `end` at `start` and the outer loop would never advance.
            if (row > 0 && used + SeatCardLayout::grid_gap + row_height > room_for_rows) break;
            used += SeatCardLayout::grid_gap + row_height;
            end = row_end;
        }
        html += QStringLiteral("<div class='page'>\n");
        for (std::size_t i = start; i < end; ++i) html += cards[i];
        html += QStringLiteral("</div>\n");
        start = end;
    }
    // The page's count of a long word gives its chances where the letters
    // part unseen in the cards' font, as the cards were measured: the
    // pipeline's own count, read in the shipped font, then finds every run
    // ended.
    return with_breaks_in_long_words(html, long_word_letters, measure.text_face());
}

}  // namespace tavirel
