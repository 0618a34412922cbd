/*
 * Builds one HTML string that reports a schedule checker's findings as a run of coloured boxes:
 * teacher conflicts, periods without a teacher, teacher hours, teachers on days they are absent,
 * then each class's remaining and surplus subjects. The entry point at the end reads the
 * validator's result lists in that fixed order and appends to a single string; the helpers above
 * it turn names, days and numbers into fragments. It runs no check itself, so the report shows
 * whatever the lists hold when it is called. Names are escaped as they enter a fragment, and
 * finished fragments are joined without further escaping.
 */
#include "views/schedule/components/schedule_info_renderer.h"

#include <set>
#include <tuple>

#include "logic/scheduler/v1/validators/schedule_validator.h"
#include "models/support/reference_names.h"
#include "views/teachers/teachers_pdf_exporter.h"

namespace tavirel {
namespace {

QString esc(const std::string& text) { return escape_html(QString::fromStdString(text)); }
QString esc(const std::optional<std::string>& text) { return escape_html(text); }
// QString::number ignores the locale, so digits come out as 0-9 even within the Persian text.
QString num(int n) { return QString::number(n); }

// Fixed names, Thursday included, so that a left-over Thursday cell is named.
QString day_name(std::optional<int> day_id) {
    // A null day counts as 0 and so falls through to the numbered form, as does 7 ("روز 7"); only
    // 1 to 6 index the name array, at d - 1.
    const int d = day_id.value_or(0);
    if (d >= 1 && d <= 6) return escape_html(QString::fromUtf8(names::day_names[d - 1]));
    return QStringLiteral("روز ") + num(d);
}

QString teacher_full_name(const Teacher& t) { return esc(t.first_name) + " " + esc(t.last_name); }

// Inserts the text as it stands, so pass only fixed or already escaped text.
QString green(const QString& text) { return "<span style='color:green;'>" + text + "</span><br>"; }

const QString kItem = QStringLiteral("\u25AA\uFE0F ");

// Finds a class's list by a linear search. A null id or a class without an entry gets the shared
// empty list, so callers need only test empty(). The result is a reference, into `lists` on a
// match, and must not outlive it.
template <class T>
const std::vector<T>& per_class(const scheduler::v1::PerClassroom<T>& lists, std::optional<int> id) {
    static const std::vector<T> none;
    for (const auto& [class_id, list] : lists)
        if (id && class_id == *id) return list;
    return none;
}

// Returns the table still open: the caller appends the closing tag.
QString teacher_table(const scheduler::v1::ScheduleValidator& v) {
    const QString nl8 = "\n" + QString(8, ' ');
    const QString nl12 = "\n" + QString(12, ' ');
    QString html =
        "\n    <table dir='rtl' style='width:100%; font-size:12px; border-collapse: collapse; "
        "text-align: center;'>" +
        nl8 + "<tr style='background-color:#e0e0e0;'>";
    for (const char* title : {"نام معلم", "ابلاغ", "تخصیص", "مانده"})
        html +=
            nl12 + "<th style='border:1px solid #999; padding:2px;'>" + QString::fromUtf8(title) + "</th>";
    html += nl8 + "</tr>\n    ";
    int idx = 0;
    for (const auto& row : v.teacher_summary) {
        QString remaining = "-";
        // A negative remainder is red, zero green and a positive one orange: -2 shows red, 3
        // orange. Without a value the plain dash stays.
        if (row.remaining_hours) {
            const int r = *row.remaining_hours;
            const char* colour = r < 0 ? "red" : r == 0 ? "green" : "orange";
            remaining = QStringLiteral("<b style='color:%1;'>%2</b>").arg(colour, num(r));
        }
        // The order must match the header titles above. The cells go in unescaped, since the last
        // may hold markup and the name is escaped already.
        const QString cells[] = {teacher_full_name(row.teacher),
                                 row.available_hours ? num(*row.available_hours) : QStringLiteral("-"),
                                 num(row.assigned_hours), remaining};
        html += nl8 + "<tr style='background-color:" + (idx % 2 == 0 ? "#f9f9f9" : "#ffffff") + ";'>";
        for (const auto& c : cells)
            html += nl12 + "<td style='border:1px solid #ccc; padding:2px;'>" + c + "</td>";
        html += nl8 + "</tr>" + nl8;
        ++idx;
    }
    return html;
}

}  // namespace

QString render_schedule_info_html(scheduler::v1::ScheduleValidator& v) {
    QString html =
        "<div dir='rtl' style='font-family: Vazirmatn, sans-serif; font-size: 12px;'>"
        "<div style='background-color:#ffe5e5; border:1px solid #ff9999; padding:10px; margin-bottom:10px;'>"
        "<b style='color:#cc0000;'>❗ تداخل معلم‌ها:</b><br>";
    if (v.conflicts.empty()) {
        html += green("✅ هیچ تداخلی وجود ندارد.");
    } else {
        std::set<std::tuple<int, int, int>> unique_teachers;
        for (const auto& [key, entries] : v.conflicts) {
            for (const auto& [teacher_id, cell] : entries) {
                // The key is a day and a period. A teacher listed twice under (2, 3) gets one
                // line, while the same teacher under (2, 4) gets another.
                if (!unique_teachers.insert({teacher_id, key.first, key.second}).second) continue;
                html += kItem + esc(v.get_teacher_name(teacher_id)) + " در " + day_name(key.first) + " زنگ " +
                        num(key.second) + "<br>";
            }
        }
    }
    html += "</div>";

    html +=
        "<div style='background-color:#fff8e1; border:1px solid #ffe082; padding:10px; margin-bottom:10px;'>"
        "<b style='color:#ff6f00;'>❗ زنگ‌های بدون معلم:</b><br>";
    if (v.no_teacher_schedules.empty()) {
        html += green("✅ همه زنگ‌ها دارای معلم هستند.");
    } else {
        for (const auto& cell : v.no_teacher_schedules)
            html += kItem + "کلاس " + esc(v.get_classroom_name(cell.classrooms_id.value_or(0))) + " – " +
                    day_name(cell.day_id) + " زنگ " + num(cell.slot.value_or(0)) + "<br>";
    }
    html += "</div>";

    // The last two closing divs end this box and the right-to-left wrapper opened at the top, so
    // the boxes below stand outside it and carry their own styles only.
    html +=
        "<div style='background-color:#f0f0f0; border:1px solid #ccc; padding:5px;'>"
        "<b style='color:#333;'>\U0001F9D1\u200D\U0001F6AA وضعیت معلم‌ها:</b><br><br>" +
        teacher_table(v) + "</table></div></div><br>";

    html +=
        "<div style='background-color:#fdecea; border:1px solid #f5c6cb; padding:10px; margin-bottom:10px;'>"
        "<b style='color:#b71c1c;'>❗ معلم‌هایی که در روز غیرمجاز برنامه "
        "دارند:</b><br>";
    if (v.invalid_teacher_assignments.empty()) {
        html += green(
            "✅ همه معلم‌ها در روزهای مجاز برنامه‌ریزی شده‌اند.");
    } else {
        for (const auto& a : v.invalid_teacher_assignments)
            html += kItem + teacher_full_name(a.teacher) + " در " + day_name(a.day_id) + " زنگ " +
                    num(a.slot) + " برنامه دارد اما در این روز در مدرسه نیست.<br>";
    }
    html += "</div>";

    html +=
        "<div style='background-color:#eef5ff; border:1px solid #a3c8ff; padding:10px; margin-bottom:10px;'>"
        "<b style='color:#003366;'>📚 دروس باقی‌مانده:</b><br>";
    // Goes by the validator's classes, not by the lists' entries, so a class with nothing
    // remaining still gets its line, and the order is that of the classes.
    for (const auto& c : v.classrooms) {
        const auto& list = per_class(v.remaining_subjects, c.id);
        if (list.empty()) {
            html += "<u>" + esc(c.name) + ":</u> نیست <br>";
            continue;
        }
        html += "<u>" + esc(c.name) + ":</u><br>";
        for (const auto& e : list)
            html += kItem + esc(e.subject.name) + " – تخصیص‌یافته: " + num(e.assigned_hours) +
                    "، مانده: " + num(e.remaining_hours) + "<br>";
    }
    html += "</div>";

    html +=
        "<div style='background-color:#fff3cd; border:1px solid #ffeeba; padding:10px; margin-bottom:10px;'>"
        "<b style='color:#856404;'>📛 دروس مازاد:</b><br>";
    for (const auto& c : v.classrooms) {
        const auto& list = per_class(v.overassigned_subjects, c.id);
        if (list.empty()) {
            html += "<u>" + esc(c.name) + ":</u> نیست <br>";
            continue;
        }
        html += "<u>" + esc(c.name) + ":</u><br>";
        // All three figures are printed as the validator stored them; the surplus is not worked
        // out here.
        for (const auto& e : list)
            html += kItem + esc(e.subject.name) + " → " + num(e.assigned_hours) +
                    " ساعت (نیاز: " + num(e.expected_hours) + "، مازاد: " + num(e.extra_hours) + ")<br>";
    }
    html += "</div>";
    return html;
}

}  // namespace tavirel
