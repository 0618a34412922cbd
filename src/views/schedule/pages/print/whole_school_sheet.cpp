/*
 * Builds the frame shared by the school-wide timetable sheets: a window that shows one HTML page
 * and prints that same page. The constructor gathers the view models, the school record and the
 * number of periods. A derived sheet then calls setup_ui, which has build_full_schedule_html read
 * the timetable, group its cells by working day and ask the sheet's own rows_html for the body.
 * The resulting string is kept in `html` and feeds both the browser and the print button. The name
 * lookups remember their answers for the length of one page.
 */
#include "views/schedule/pages/print/whole_school_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QStringList>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <stdexcept>

#include "di/viewmodel_providers.h"
#include "logic/scheduler/v1/strategy/can_use_half_assign_strategy.h"
#include "logic/scheduler/v1/validators/schedule_validator.h"
#include "models/support/user_error.h"
#include "viewmodels/classroom_view_model.h"
#include "viewmodels/schedule_view_model.h"
#include "viewmodels/school_view_model.h"
#include "viewmodels/subject_view_model.h"
#include "viewmodels/teacher_view_model.h"
#include "views/components/dialog/message_box.h"
#include "views/components/dialog/print_dialog.h"
#include "views/components/farsi_text.h"
#include "views/components/pdf/html_escape.h"
#include "views/components/style/base_html_style.h"
#include "views/components/style/button_style.h"
#include "views/components/style/load_embedded_vazirmatn_font.h"
#include "views/components/style/schedule_table_style.h"
#include "views/schedule/components/schedule_html_parts.h"

namespace tavirel {

namespace {

QString text_of(const std::optional<std::string>& value) {
    return QString::fromStdString(value.value_or(""));
}

}  // namespace

// The layout has to be a QVBoxLayout, because setup_ui casts it back to add the button row.
// setup_ui is not called from here: it reaches rows_html, which is still pure virtual while this
// base part is under construction.
WholeSchoolSheet::WholeSchoolSheet(QWidget* parent, Look look) : QWidget(parent), look_(std::move(look)) {
    setWindowTitle(QStringLiteral("چاپ برنامه"));
    setLayout(new QVBoxLayout());
    setStyleSheet(QStringLiteral("background-color: white;"));
    layout()->setContentsMargins(0, 0, 0, 0);

    teacher_vm = get_teacher_viewmodel();
    subject_vm = get_subject_viewmodel();
    schedule_vm = get_schedule_viewmodel();
    classroom_vm = get_classroom_viewmodel();
    school_vm = get_school_viewmodel();
    // The working days and the half-assign rule are both derived from the school record, so
    // construction stops with an exception when there is none.
    const auto stored = school_vm->get_single_school();
    if (!stored) throw UserError<>(no_school_defined);
    school = *stored;
    can_use_half_assign_strategy = scheduler::v1::can_use_half_assign_strategy(school);
    // This is the width of one day in the header, and the rows have to agree with it: 5 working
    // days of 6 periods need 5 x 6 = 30 cells and a label in each row.
    total_slots = schedule_vm->get_total_slots_per_day();
}

void WholeSchoolSheet::setup_ui() {
    title_label = new QLabel(look_.title);
    title_label->setStyleSheet(look_.title_style);
    layout()->addWidget(title_label);

    const QFont font = load_vazirmatn_font_from_file();
    // The page is built once and kept. The button's handler passes this same member on, so the
    // paper shows what the browser shows even if the timetable has changed since.
    html = build_full_schedule_html(font.family());

    browser = new QTextBrowser();
    browser->setFont(font);
    browser->setLayoutDirection(Qt::RightToLeft);
    // Words stay whole: a sheet wider than the window scrolls instead.
    browser->setWordWrapMode(QTextOption::WordWrap);
    browser->setHtml(html);
    if (!look_.browser_style.isEmpty()) browser->setStyleSheet(look_.browser_style);
    layout()->addWidget(browser);

    auto* row = new QHBoxLayout();
    row->setAlignment(Qt::AlignLeft);
    print_btn = new QPushButton(QStringLiteral("چاپ"));
    print_btn->setStyleSheet(button_style(QStringLiteral("print")));
    connect(print_btn, &QPushButton::clicked, this, [this] { print_html(html); });
    row->addWidget(print_btn);
    // QLayout has no public addLayout, hence the cast; it holds because the constructor installed
    // a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

QString WholeSchoolSheet::build_full_schedule_html(const QString& font_family) {
    // The caches start empty, so that a rebuilt page does not repeat names read for an earlier
    // one.
    subject_names_.clear();
    teacher_names_.clear();
    classroom_names_.clear();
    const auto days = school_vm->get_school_work_days(school);
    scheduler::v1::ScheduleValidator validator(schedule_vm, teacher_vm, classroom_vm,
                                               can_use_half_assign_strategy);
    // The whole timetable is read once for the page; days the school does
    // not work are left out instead of failing the sheet.
    WeekCells week;
    // Each working day gets an entry even when it has no cells, and the entries then serve as the
    // filter: a cell whose day has no entry is dropped. A cell without a day is looked up as day
    // 0.
    for (const auto& [day, name] : days) week[day];
    for (auto& cell : schedule_vm->get_all_schedules())
        if (auto it = week.find(cell.day_id.value_or(0)); it != week.end()) it->second.push_back(cell);

    QStringList out;
    // A header is one unit ("زنگ 6" never parts from its number), and a cell
    // breaks only between words (see setup_ui and print_page).
    out << "<html dir='rtl'><head><style>" + base_html_style(font_family) + schedule_table_style() +
               "\nth { white-space: nowrap; }\n</style></head><body>";
    out << "<h1 style='text-align: center; font-weight: bold; font-size: 19px;'>" + look_.caption + " " +
               escape_html(school.type) + " " + escape_html(school.name) + "  " +
               schedule_html::unbroken("سال تحصیلی " + qtext(school.get_reversed_academic_year())) + "</h1>";
    // Columns from the last day's last period to the row label: Qt's rich
    // text never mirrors a table, so this puts the label at the right with
    // Saturday beside it.
    // The header rows are the table's head, which a printed page repeats.
    QString header = schedule_html::full_width_table + "<thead><tr>";
    // The map is ordered by day id and walked backwards. With days 1 and 2 and 3 periods, the
    // second header row reads 3 2 1 3 2 1, and its first three cells stand under day 2.
    for (auto day = days.rbegin(); day != days.rend(); ++day)
        header += "<th class='day-header' colspan='" + QString::number(total_slots) + "'>" +
                  QString::fromStdString(day->second) + "</th>";
    // The label heading spans both header rows, so the second row holds period cells only.
    header += "<th rowspan='2'>" + look_.first_header + "</th></tr><tr>";
    for (std::size_t d = 0; d < days.size(); ++d)
        for (int slot = total_slots; slot >= 1; --slot)
            header += "<th>زنگ " + QString::number(slot) + "</th>";
    header += "</tr></thead>";
    out << header << rows_html(week, days, validator) << "</table></body></html>";
    return out.join('\n');
}

void WholeSchoolSheet::print_html(const QString& page) {
    QPrinter printer;
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setPageMargins(QMarginsF(1, 1, 1, 1), QPageLayout::Millimeter);
    if (!print_dialog::run(printer, this)) {
        message_box::information(this, QStringLiteral("چاپ لغو شد"), QStringLiteral("فرآیند چاپ لغو شد."));
        return;
    }
    // The page's 1 mm margins leave the borders where a printer cuts them.
    schedule_html::print_page(page, printer, schedule_html::paper_edge_mm);
}

// Label and cells go in unchanged, so they must already be finished HTML with their texts escaped.
// Cells a, b, c come out as c, b, a, label.
QString WholeSchoolSheet::row_html(const QString& label, const QStringList& cells) {
    QString row = QStringLiteral("<tr>");
    for (auto cell = cells.crbegin(); cell != cells.crend(); ++cell) row += *cell;
    return row + "<th>" + label + "</th></tr>";
}

// The opening from the look ends inside a title attribute, which the quote after the joined lines
// closes. The texts are escaped before they are joined, since the line-break reference between
// them must not be escaped itself.
QString WholeSchoolSheet::marker(const std::vector<std::string>& issues) const {
    if (issues.empty()) return {};
    QStringList lines;
    for (const auto& text : issues) lines << escape_html(QString::fromStdString(text));
    return look_.marker_opening + lines.join(QStringLiteral("&#10;")) + "' class='warning-icon'>❗</span>";
}

std::vector<std::string> WholeSchoolSheet::issues_of(scheduler::v1::ScheduleValidator& validator,
                                                     const Schedule& cell) {
    return validator.get_issues_for_schedule_item(cell).value_or(std::vector<std::string>{});
}

// An id met for the first time is looked up and stored, and later cells with that id are answered
// from the map. An id without a subject is stored too, as an empty name, so it is not asked for
// again.
QString WholeSchoolSheet::subject_name(std::optional<int> subject_id) {
    if (!subject_id || *subject_id == 0) return {};
    auto it = subject_names_.find(*subject_id);
    if (it == subject_names_.end()) {
        const auto subject = subject_vm->get_subject(*subject_id);
        it = subject_names_.emplace(*subject_id, subject ? text_of(subject->name) : QString()).first;
    }
    return it->second;
}

QString WholeSchoolSheet::teacher_name(std::optional<int> teacher_id) {
    if (!teacher_id || *teacher_id == 0) return {};
    auto it = teacher_names_.find(*teacher_id);
    if (it == teacher_names_.end())
        it = teacher_names_
                 .emplace(*teacher_id, QString::fromStdString(teacher_vm->get_teacher_name(*teacher_id)))
                 .first;
    return it->second;
}

// Cached like the subject and teacher names. The text for an unknown id comes from the view model,
// not from here.
QString WholeSchoolSheet::classroom_name(std::optional<int> classroom_id) {
    if (!classroom_id || *classroom_id == 0) return {};
    auto it = classroom_names_.find(*classroom_id);
    if (it == classroom_names_.end())
        it = classroom_names_
                 .emplace(*classroom_id,
                          QString::fromStdString(classroom_vm->get_classroom_name(*classroom_id)))
                 .first;
    return it->second;
}

}  // namespace tavirel
