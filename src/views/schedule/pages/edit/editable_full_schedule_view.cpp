/*
 * Draws the week's timetable of all classes as one HTML table in which each cell is a link, and
 * turns a click on a link into an edit or an addition. The constructor loads the school and its
 * settings, builds the two panes and calls refresh_html, which renders the grid and the info pane
 * from the view models. A click goes through handle_link_click to edit_cell or add_cell, whose
 * dialog answer is normalised and then stored through schedule_vm, after which the page is drawn
 * again. The cell links carry the ids between drawing and clicking, so build_full_schedule_html
 * and handle_link_click must agree on their format. The name caches live for one build and are
 * emptied at the start of the next.
 */
#include "views/schedule/pages/edit/editable_full_schedule_view.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <exception>
#include <map>

#include "di/viewmodel_providers.h"
#include "logic/scheduler/v1/strategy/can_use_half_assign_strategy.h"
#include "logic/scheduler/v1/validators/schedule_validator.h"
#include "models/support/user_error.h"
#include "utils/error_text.h"
#include "utils/logging/logger.h"
#include "viewmodels/classroom_view_model.h"
#include "viewmodels/schedule_view_model.h"
#include "viewmodels/school_view_model.h"
#include "viewmodels/subject_view_model.h"
#include "viewmodels/teacher_view_model.h"
#include "views/components/dialog/message_box.h"
#include "views/components/style/base_html_style.h"
#include "views/components/style/load_embedded_vazirmatn_font.h"
#include "views/components/style/schedule_table_style.h"
#include "views/schedule/components/schedule_html_parts.h"
#include "views/schedule/components/schedule_info_renderer.h"
#include "views/teachers/teachers_pdf_exporter.h"

namespace tavirel {
namespace {

// Doubles as a marker: render_cell_content compares the second half's text with it to decide
// whether that half is written at all.
const QString kFreeSubject = QStringLiteral("خالی");
// Not empty on purpose of the teacher line, where a free half still counts as text: teacher A
// beside a free half reads "A | —".
const QString kFreeTeacher = QStringLiteral("—");

// A linear search in which the first match wins; a key that is not in the answer gives nullopt, so
// callers need no separate check.
std::optional<int> value_of(const PeriodAnswer& answer, const std::string& key) {
    for (const auto& [k, v] : answer)
        if (k == key) return v;
    return std::nullopt;
}

// An absent value is not free: only an explicit kFree from the dialog marks a half as free.
bool is_free(std::optional<int> v) { return v && *v == ScheduleEditDialog::kFree; }

// Keeps the dialog's kFree marker from being stored as if it were a subject or teacher id.
std::optional<int> unless_free(std::optional<int> v) { return is_free(v) ? std::nullopt : v; }

// A strict decimal integer, or absent.
std::optional<int> parse_int(const QString& text) {
    // Empty, non-numeric and overflowing text all clear ok. The flag is needed because toInt then
    // returns 0, which could pass for an id.
    bool ok = false;
    const int v = text.toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

}  // namespace

// Splits each subject answer into a flag and an id. With half_mode off, subject 7 and teacher 3 in
// a non-elementary school give ids 7 and 3, no second ids and both flags false. If the subject is
// kFree instead, the first flag becomes true and the first subject id empty. In an elementary
// school the second half is always flagged and has no subject, whatever was answered.
PeriodValues normalise_period_answer(const PeriodAnswer& answer, bool half_mode, bool is_elementary_school) {
    const auto s1 = value_of(answer, "subject_id_1");
    const auto t1 = value_of(answer, "teacher_id_1");
    const auto s2 = half_mode ? value_of(answer, "subject_id_2") : std::nullopt;
    const auto t2 = half_mode ? value_of(answer, "teacher_id_2") : std::nullopt;
    PeriodValues out;
    out.is_forbidden_slot_1 = is_free(s1);
    out.is_forbidden_slot_2 = is_free(s2) || is_elementary_school;
    out.subject_id_1 = unless_free(s1);
    out.subject_id_2 = is_elementary_school ? std::nullopt : unless_free(s2);
    out.teacher_id_1 = unless_free(t1);
    out.teacher_id_2 = unless_free(t2);
    return out;
}

// The order of steps matters: the school must be known before the settings derived from it,
// _setup_ui creates the right_panel that _setup_browser fills, and font_family must be set before
// both the browser font and the style sheet use it. The first refresh_html comes last because it
// needs all of these. An exception from a step leaves the constructor, so the caller must be ready
// for it.
EditableFullScheduleHtmlView::EditableFullScheduleHtmlView(QWidget* parent, bool show_teacher_,
                                                           std::function<void()> on_close_callback)
    : QWidget(parent), _on_close_callback(std::move(on_close_callback)) {
    teacher_vm = get_teacher_viewmodel();
    subject_vm = get_subject_viewmodel();
    schedule_vm = get_schedule_viewmodel();
    classroom_vm = get_classroom_viewmodel();
    school_vm = get_school_viewmodel();

    const auto stored = school_vm->get_single_school();
    // Raised before any child widget is built, since nothing below can work without a school.
    if (!stored) throw UserError<>(no_school_defined);
    school = *stored;
    can_use_half_assign_strategy = scheduler::v1::can_use_half_assign_strategy(school);
    // The classes, the number of periods and the flags are loaded here and reused by later
    // redraws, which do not load them again.
    classrooms = classroom_vm->get_all_classrooms();
    total_slots = schedule_vm->get_total_slots_per_day();
    is_elementary_school = school_vm->is_elementary_school(school);
    show_teacher = show_teacher_;

    _setup_ui();
    font_family = load_vazirmatn_font_from_file().family();
    _setup_browser();
    refresh_html();
}

void EditableFullScheduleHtmlView::_setup_ui() {
    setStyleSheet(QStringLiteral("background-color: white;"));
    setContentsMargins(0, 0, 0, 0);
    auto* layout = new QHBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    layout->addWidget(splitter);

    right_panel_widget = new QWidget(splitter);
    right_panel = new QVBoxLayout(right_panel_widget);
    auto* title = new QLabel(QStringLiteral("ویرایش برنامه هفتگی"), right_panel_widget);
    title->setStyleSheet(QStringLiteral("font-size: 24px; font-weight: bold; margin-bottom: 5px;"));
    auto* help = new QLabel(
        QStringLiteral(
            "برای ویرایش روی هر سلول کلیک کنید، تغییرات در تمام گزارشات قابل چاپ اعمال "
            "می‌شود. "
            "برای "
            "آزاد "
            "کردن زنگ روی آیتم مورد نظر کلیک کنید و از بخش انتخاب درس «نشان بعنوان آزاد» را انتخاب کنید."),
        right_panel_widget);
    help->setWordWrap(true);
    help->setStyleSheet(QStringLiteral("font-size: 16px; color: #555;"));
    right_panel->addWidget(title);
    right_panel->addWidget(help);
    splitter->addWidget(right_panel_widget);

    info_browser = new QTextBrowser(splitter);
    info_browser->setMinimumWidth(150);
    info_browser->setMaximumWidth(250);
    info_browser->setStyleSheet(QStringLiteral("font-size: 11px; background-color: #fff4f4; padding: 5px;"));
    info_browser->setOpenExternalLinks(false);
    // With links not opened and no handler connected to this pane, a click in it leaves its
    // content in place.
    info_browser->setOpenLinks(false);
    splitter->addWidget(info_browser);
}

void EditableFullScheduleHtmlView::_setup_browser() {
    browser = new QTextBrowser(right_panel_widget);
    browser->setFont(QFont(font_family));
    browser->setLayoutDirection(Qt::RightToLeft);
    browser->setStyleSheet(QStringLiteral("border: 1px solid #ccc; padding: 5px; margin: 5px;"));
    // Words stay whole: a grid wider than the window scrolls instead.
    browser->setWordWrapMode(QTextOption::WordWrap);
    // Without this the browser would try to load "edit:12" as a document and replace the table;
    // anchorClicked is still emitted, and the handler does the work.
    browser->setOpenLinks(false);
    connect(browser, &QTextBrowser::anchorClicked, this, &EditableFullScheduleHtmlView::handle_link_click);
    right_panel->addWidget(browser);
}

// Both texts are built before either pane is touched, so a failure while building leaves the old
// grid and info standing together.
void EditableFullScheduleHtmlView::refresh_html() {
    const auto [grid, info] = build_full_schedule_html();
    browser->setHtml(grid);
    info_browser->setHtml(info);
}

// Looks a name up once per build and id, as the same subject recurs in many cells. An absent id
// shares the cache entry of id 0.
QString EditableFullScheduleHtmlView::get_subject_name(std::optional<int> subject_id) {
    const int id = subject_id.value_or(0);
    auto it = subject_names_.find(id);
    if (it == subject_names_.end())
        it = subject_names_.emplace(id, schedule_html::subject_name(*subject_vm, subject_id)).first;
    return it->second;
}

// Cached like the subject names, but here an absent id is also looked up as 0. An empty result is
// kept as it is; render_cell_content puts its own text in place of it.
QString EditableFullScheduleHtmlView::teacher_name(std::optional<int> teacher_id) {
    const int id = teacher_id.value_or(0);
    auto it = teacher_names_.find(id);
    if (it == teacher_names_.end())
        it = teacher_names_.emplace(id, QString::fromStdString(teacher_vm->get_teacher_name(id))).first;
    return it->second;
}

std::pair<QString, QString> EditableFullScheduleHtmlView::build_full_schedule_html() {
    // Emptied for each build so that a subject or teacher renamed since the last drawing is looked
    // up again.
    subject_names_.clear();
    teacher_names_.clear();
    const auto days = school_vm->get_school_work_days(school);
    // One checker, made anew for each build, serves both the info pane and the warnings in the
    // cells.
    scheduler::v1::ScheduleValidator checker(schedule_vm, teacher_vm, classroom_vm,
                                             can_use_half_assign_strategy);
    const QString info = render_schedule_info_html(checker);

    // Qt's rich text lays a table's columns out left to right whatever the
    // direction, so they are written from the last day's last period to the
    // class column, which then stands at the right with Saturday beside it.
    const QString P = QString::number(total_slots);
    // With two days of three periods the first header row holds day 2 and day 1, each spanning
    // three columns, then the class header spanning both rows; the second row reads 3 2 1 3 2 1.
    QString html = "<html dir=\"rtl\"><head><style>" + get_html_styles() + "</style></head><body>" +
                   schedule_html::full_width_table + "<tr>";
    for (auto day = days.rbegin(); day != days.rend(); ++day)
        html += "<th class='day-header' colspan='" + P + "'>" +
                escape_html(QString::fromStdString(day->second)) + "</th>";
    html += "<th rowspan=\"2\">کلاس</th></tr><tr>";
    // The direction of this loop over the days does not matter, because each day has the same
    // period labels; only the periods must run backwards.
    for (std::size_t d = 0; d < days.size(); ++d)
        for (int p = total_slots; p >= 1; --p) html += "<th>زنگ " + QString::number(p) + "</th>";
    html += "</tr>";

    for (const auto& c : classrooms) {
        const int class_id = c.id.value_or(0);
        const auto by_day = schedule_html::cells_by_day(*schedule_vm, class_id, days);
        html += "<tr>";
        for (auto day = days.rbegin(); day != days.rend(); ++day) {
            const int d = day->first;
            std::map<int, Schedule> by_slot;
            // Indexes the day's entries by period. Of two entries in the same period the later one
            // is shown, and an entry without a slot lands under 0, which the loop from total_slots
            // down to 1 never draws.
            if (auto it = by_day.find(d); it != by_day.end())
                for (const auto& s : it->second) by_slot[s.slot.value_or(0)] = s;
            for (int p = total_slots; p >= 1; --p) {
                const auto it = by_slot.find(p);
                const std::optional<Schedule> s =
                    it == by_slot.end() ? std::nullopt : std::optional<Schedule>(it->second);
                const auto [content, style] = render_cell_content(s, checker);
                // A stored period links by its own id, an empty position by its coordinates: class
                // 12, day 3, period 5 becomes "new:12-3-5", which handle_link_click takes apart in
                // the same order.
                const QString href = s ? "edit:" + QString::number(s->id.value_or(0))
                                       : QStringLiteral("new:%1-%2-%3").arg(class_id).arg(d).arg(p);
                // An empty position keeps the grey style of a free cell but shows dashes, which
                // sets it apart from a stored period marked free.
                html += "<td style=\"" + style + "\"><a href=\"" + href +
                        "\" style=\"display: block; width: 100%; height: 100%;\">" +
                        (s ? content : QStringLiteral("---")) + "</a></td>";
            }
        }
        html += "<th>" + escape_html(c.name) + "</th></tr>";
    }
    html += "</table></body></html>";
    return {html, info};
}

// Returns the inner HTML of a cell and the style for its td. The text is put together from two
// halves, each with a subject and a teacher; the checker's findings are added last and override
// the background.
std::pair<QString, QString> EditableFullScheduleHtmlView::render_cell_content(
    const std::optional<Schedule>& s, scheduler::v1::ScheduleValidator& schedule_validator) {
    // A position with nothing stored counts as free in both halves, so the code below needs no
    // further case for it.
    const bool free_1 = s ? s->is_forbidden_slot_1 : true;
    const bool free_2 = s ? s->is_forbidden_slot_2 : true;

    // Resolves one half to its subject and teacher texts. A free half ignores its ids, so neither
    // name is looked up.
    auto half = [&](bool free, std::optional<int> subject_id, std::optional<int> teacher_id) {
        if (free) return std::pair<QString, QString>{kFreeSubject, kFreeTeacher};
        QString teacher;
        if (show_teacher) {
            teacher = teacher_name(teacher_id);
            if (teacher.isEmpty()) teacher = QStringLiteral("بدون معلم");
        }
        return std::pair<QString, QString>{get_subject_name(subject_id), teacher};
    };
    const auto [subject_1, teacher_1] =
        half(free_1, s ? s->subject_id_1 : std::nullopt, s ? s->teacher_id_1 : std::nullopt);
    const auto [subject_2, teacher_2] =
        half(free_2, s ? s->subject_id_2 : std::nullopt, s ? s->teacher_id_2 : std::nullopt);

    QString subject_text = escape_html(subject_1);
    // Maths and Art give "Maths | Art", the same subject in both halves is written once, and a
    // free second half is left out. A free first half is still named, so the reader sees which
    // half is taken.
    if (can_use_half_assign_strategy && subject_2 != subject_1 && subject_2 != kFreeSubject)
        subject_text += " | " + escape_html(subject_2);

    QString teacher_text;
    if (show_teacher) {
        auto line = [](const QString& t) { return "<div class='teacher'>" + t + "</div>"; };
        const QString t1 = escape_html(teacher_1), t2 = escape_html(teacher_2);
        if (can_use_half_assign_strategy) {
            // Equal texts are joined into one, so a teacher holding both halves, or two free
            // halves with a dash each, appears once.
            if (!t1.isEmpty() && !t2.isEmpty() && t1 != t2)
                teacher_text = line(t1 + " | " + t2);
            else if (!t1.isEmpty())
                teacher_text = line(t1);
            else if (!t2.isEmpty())
                teacher_text = line(t2);
        } else if (!t1.isEmpty()) {
            teacher_text = line(t1);
        }
    }

    QString style;
    // Fully free cells are darker than half-free ones. Elementary schools skip the half-free shade
    // because normalise_period_answer flags their second half on every save, which would otherwise
    // tint each taught period.
    if (free_1 && free_2)
        style = QStringLiteral("background-color:#ddd; font-style: italic;");
    else if ((free_1 != free_2) && !is_elementary_school)
        style = QStringLiteral("background-color:#f0f0f0;");

    QString mark;
    if (s) {
        const QString tooltip = schedule_html::issues_tooltip(schedule_validator, *s);
        if (!tooltip.isEmpty()) {
            mark = "<span title='" + tooltip + "' style='color:red; font-weight:bold;'> -❗- </span>";
            // Replaces a grey set above, so that a period with issues stands out even when it is
            // free.
            style = QStringLiteral("background-color:#eecac6;");
        }
    }
    return {subject_text + teacher_text + mark, style};
}

// The rules written here follow the shared style sheets so that they win over equally specific
// ones. Needs font_family to be loaded already.
QString EditableFullScheduleHtmlView::get_html_styles() const {
    const QString indent = "\n" + QString(8, ' ');
    return indent + base_html_style(font_family) + indent + schedule_table_style() +
           "\na { text-decoration: none; color: black; display: block; width: 100%; height: 100%; padding: "
           "5px; "
           "box-sizing: border-box; }\n"
           "td { cursor: pointer; position: relative; min-height: 50px; vertical-align: middle; }\n"
           "a:hover { background-color: #e0e0e0; }\n"
           // A header is one unit: "زنگ 6" never parts from its number.
           "th { white-space: nowrap; }\n";
}

// Tells the user first, then redraws so that the table matches the stored data. A failing redraw
// is only logged: this also runs inside handle_link_click's catch block, where a new exception
// would leave the slot.
void EditableFullScheduleHtmlView::report_and_redraw(const QString& text) {
    message_box::warning(this, QStringLiteral("خطا"), text);
    try {
        refresh_html();
    } catch (const std::exception& e) {
        logging::get_logger("timetable").error(std::string("timetable editor redraw failed: ") + e.what());
    }
}

// Returns true once the change is stored, and false on a cancel or a vanished entry. A storage
// failure is thrown on to handle_link_click, which reports it.
bool EditableFullScheduleHtmlView::edit_cell(int schedule_id) {
    // Read again by id, because the entry may have been removed since the table was drawn.
    const auto cell = schedule_vm->get_schedule(schedule_id);
    if (!cell) {
        report_and_redraw(QStringLiteral("این زنگ دیگر در برنامه نیست؛ جدول دوباره خوانده شد."));
        return false;
    }
    ScheduleEditDialog dialog(this, cell, can_use_half_assign_strategy);
    if (dialog.run() != QDialog::Accepted) return false;
    const auto v =
        normalise_period_answer(dialog.get_data(), can_use_half_assign_strategy, is_elementary_school);
    // Slot, day and class are passed back from the entry as read, so the dialog changes the
    // content of a period but not its position. The success box comes after this call and is not
    // reached if it throws.
    schedule_vm->update_schedule(schedule_id, cell->slot.value_or(0), cell->day_id.value_or(0),
                                 cell->classrooms_id.value_or(0), v.subject_id_1, v.subject_id_2,
                                 v.teacher_id_1, v.teacher_id_2, v.is_forbidden_slot_1,
                                 v.is_forbidden_slot_2);
    message_box::information(this, QStringLiteral("ذخیره شد"),
                             QStringLiteral("برنامه به‌روزرسانی شد."));
    return true;
}

// Works like edit_cell for a position without an entry. The dialog takes a Schedule, so one is
// filled with just the position and no id.
bool EditableFullScheduleHtmlView::add_cell(int classroom_id, int day_id, int slot) {
    Schedule position;
    position.classrooms_id = classroom_id;
    position.day_id = day_id;
    position.slot = slot;
    ScheduleEditDialog dialog(this, position, can_use_half_assign_strategy);
    if (dialog.run() != QDialog::Accepted) return false;
    const auto v =
        normalise_period_answer(dialog.get_data(), can_use_half_assign_strategy, is_elementary_school);
    // The order here is slot, day, class, the reverse of this method's own parameters. All three
    // are plain ints, so the compiler would accept a swap.
    schedule_vm->add_schedule(slot, day_id, classroom_id, v.subject_id_1, v.subject_id_2, v.teacher_id_1,
                              v.teacher_id_2, v.is_forbidden_slot_1, v.is_forbidden_slot_2);
    message_box::information(this, QStringLiteral("افزوده شد"), QStringLiteral("برنامه جدید افزوده شد."));
    return true;
}

// Runs as a slot, so every std::exception is caught here rather than passed into Qt's event loop.
// The results of edit_cell and add_cell are not used: the table is redrawn after a cancel as well.
void EditableFullScheduleHtmlView::handle_link_click(const QUrl& url) {
    const QString link = url.toString();
    try {
        if (link.startsWith(QLatin1String("edit:"))) {
            // Skips the five characters of "edit:", so "edit:42" gives 42. Anything that is not a
            // number ends the click without a redraw.
            const auto id = parse_int(link.mid(5));
            if (!id) return;
            edit_cell(*id);
        } else if (link.startsWith(QLatin1String("new:"))) {
            const QStringList parts = link.mid(4).split('-');
            // The dash separates the fields, so a negative number breaks the format: "-1-3-5"
            // splits into four parts and is ignored.
            if (parts.size() != 3) return;
            const auto class_id = parse_int(parts[0]), day_id = parse_int(parts[1]),
                       slot = parse_int(parts[2]);
            if (!class_id || !day_id || !slot) return;
            add_cell(*class_id, *day_id, *slot);
        }
    } catch (const std::exception& e) {
        logging::get_logger("timetable").error(std::string("timetable cell not saved: ") + e.what());
        report_and_redraw(QStringLiteral("ذخیره زنگ انجام نشد:\n") + error_text(e));
        // report_and_redraw has already redrawn the table, so the redraw below is skipped.
        return;
    }
    // Kept apart from the block above so that a redraw failing after a successful save is not
    // reported as a failed save.
    try {
        refresh_html();
    } catch (const std::exception& e) {
        logging::get_logger("timetable").error(std::string("timetable editor redraw failed: ") + e.what());
        message_box::warning(this, QStringLiteral("خطا"), error_text(e));
    }
}

// The callback runs before the base class handles the event, and its failure is only logged so
// that the window can still close. An empty callback is skipped, since calling one would throw.
void EditableFullScheduleHtmlView::closeEvent(QCloseEvent* event) {
    if (_on_close_callback) {
        try {
            _on_close_callback();
        } catch (const std::exception& e) {
            logging::get_logger("timetable").error(std::string("editor close callback failed: ") + e.what());
        }
    }
    QWidget::closeEvent(event);
}

}  // namespace tavirel
