/*
 * Shows today's lessons as a table of periods by classrooms, with buttons below that open the
 * printable schedules. The constructor does the work in order: it fetches the view models, asks
 * the validator for the schedule's status, and then either shows a card with the reasons and
 * stops, or settles the day, loads slots and classrooms and builds table and footer. The table is
 * a snapshot from that moment; a changed schedule or a new day needs a new box. Footer clicks go
 * by key through report_windows to a factory, with a placeholder page when that gives no window.
 */
#include "views/dashboard/components/daily_schedule_box.h"

#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <exception>

#include "config/clock.h"
#include "di/viewmodel_providers.h"
#include "logic/scheduler/v1/strategy/can_use_half_assign_strategy.h"
#include "utils/date_time_service.h"
#include "utils/error_text.h"
#include "viewmodels/classroom_view_model.h"
#include "viewmodels/schedule_view_model.h"
#include "viewmodels/school_view_model.h"
#include "viewmodels/subject_view_model.h"
#include "viewmodels/teacher_view_model.h"
#include "views/components/dialog/message_box.h"
#include "views/components/pending_page.h"
#include "views/components/soft_color.h"
#include "views/components/style/button_style.h"
#include "views/components/style/table_styles.h"
#include "views/dashboard/components/box_wide_card.h"
#include "views/schedule/pages/print/multi_printable_student_schedule_view.h"
#include "views/schedule/pages/print/printable_classroom_schedule_view.h"
#include "views/schedule/pages/print/teacher_schedule_panel.h"
#include "views/schedule/schedule_window_openers.h"
#include "views/teachers/teachers_pdf_exporter.h"

namespace tavirel {

using scheduler::v1::ScheduleStatus;

namespace {

struct FooterButton {
    const char* caption;
    const char* key;
};

// Captions in button order. A key must match one in report_windows, or its button opens the
// placeholder page.
const FooterButton kFooter[] = {
    {"برنامه کل کلاس محور", "type_all_class"},  {"برنامه کل معلم محور", "type_all_teacher"},
    {"برنامه کل درس محور", "type_all_subject"}, {"برنامه معلم", "for_teacher"},
    {"برنامه دانش\u200cآموز", "for_student"},   {"برنامه کلاس", "for_class"},
};

const char* const kNoScheduleText =
    "برنامه هفتگی مدرسه بصورت هوشمند تولید می\u200cشود، و فرمت\u200cهای متنوع مدرسه محور،درس محور،معلم محور "
    ".... بصورت خودکار تولید می\u200cشود. برنامه تولیدی در سایر قسمت\u200cهای این نرم\u200cافزار استفاده "
    "می\u200cشود، پس برای استفاده از تمام قابلیت\u200cها برنامه کلاسی را تولید کنید";

// Qt's day of the week (Monday 1 ... Sunday 7) as the program's day id
// (Saturday 1 ... Friday 7); 0 for no day.
int day_id_of_qt_weekday(int qt_day) {
    // Indexed by Qt's day, with an unused entry at 0: Monday, 1, gives 3 and Saturday, 6, gives 1.
    static const int ids[] = {0, 3, 4, 5, 6, 7, 1, 2};
    return qt_day >= 1 && qt_day <= 7 ? ids[qt_day] : 0;
}

// "a | b" when both are there and differ, else whichever is there.
QString joined(const QString& a, const QString& b) {
    // Equal names are shown once, so a cell whose two halves have the same teacher names that
    // teacher a single time.
    if (!a.isEmpty() && !b.isEmpty() && a != b) return a + QStringLiteral(" | ") + b;
    return !a.isEmpty() ? a : b;
}

// An id of 0 counts as missing, like no value.
bool has_id(const std::optional<int>& id) { return id && *id != 0; }

QString pending_line(const QString& caption) {
    return QStringLiteral(
               "پیش\u200cنمایش و چاپ «%1» در نسخه\u200cهای بعدی برنامه در دسترس قرار می\u200cگیرد.")
        .arg(caption);
}

}  // namespace

// The map is built at the first call and handed out by reference, so an entry replaced by a caller
// stays replaced for all boxes. The three whole-school entries ask for their opener at the time of
// the click, not when the map is built.
std::map<QString, DailyScheduleBox::ReportWindowFactory>& DailyScheduleBox::report_windows() {
    static std::map<QString, ReportWindowFactory> windows{
        {QStringLiteral("for_class"), [] { return new PrintableClassroomScheduleView(); }},
        {QStringLiteral("for_student"), [] { return new MultiPrintableScheduleForStudentsView(); }},
        {QStringLiteral("for_teacher"), [] { return new TeacherSchedulePanel(); }},
        {QStringLiteral("type_all_class"), [] { return full_schedule_opener()(); }},
        {QStringLiteral("type_all_teacher"), [] { return full_teacher_schedule_opener()(); }},
        {QStringLiteral("type_all_subject"), [] { return full_subject_schedule_opener()(); }},
    };
    return windows;
}

// The service pointer is kept, not copied, so a service passed in must still exist whenever
// get_today_day_id runs; null selects the shared instance.
DailyScheduleBox::DailyScheduleBox(bool highlight, QWidget* parent, AccurateDateTimeService* datetime_service)
    : QWidget(parent), dt(datetime_service) {
    layout_ = new QVBoxLayout(this);
    setMinimumHeight(330);
    setStyleSheet(QStringLiteral("background-color: %1;border-radius: 10px;border: 1px solid #ccc;")
                      .arg(highlight ? QStringLiteral("white") : QStringLiteral("#f9f9f9")));
    setContentsMargins(0, 0, 0, 0);

    // The view models and the half-assign flag must be set before get_schedule_status, which hands
    // them to the validator.
    schedule_vm = get_schedule_viewmodel();
    classroom_vm = get_classroom_viewmodel();
    subject_vm = get_subject_viewmodel();
    teacher_vm = get_teacher_viewmodel();
    school_vm = get_school_viewmodel();
    can_use_half_assign_strategy =
        scheduler::v1::can_use_half_assign_strategy(school_vm->get_single_school());

    // An incomplete schedule is still shown; other states end in the card, and the constructor
    // returns before the day, the slots, the classrooms and the table are set up.
    const auto status = get_schedule_status();
    if (status.status != ScheduleStatus::COMPLETE && status.status != ScheduleStatus::INCOMPLETE) {
        no_schedule(status.reasons);
        return;
    }
    // build_table dereferences day_id and reads total_slots and classrooms, so all three are
    // filled before it is called.
    day_id = get_today_day_id();
    auto* title = new QLabel(QStringLiteral("برنامه روز ") + get_day_name_by_index(*day_id), this);
    title->setStyleSheet(
        QStringLiteral("font-size: 18px; font-weight: bold; margin-bottom: 10px; border:None;"));
    layout_->addWidget(title);
    total_slots = schedule_vm->get_total_slots_per_day();
    classrooms = classroom_vm->get_all_classrooms();
    build_table();
    add_footer_buttons();
}

scheduler::v1::ScheduleStatusResult DailyScheduleBox::get_schedule_status() {
    scheduler::v1::ScheduleValidator validator(schedule_vm, teacher_vm, classroom_vm,
                                               can_use_half_assign_strategy);
    return validator.get_schedule_status();
}

// Each reason becomes a bulleted line of its own under the general text; with no reasons the card
// shows that text alone.
void DailyScheduleBox::no_schedule(const std::vector<std::string>& reasons) {
    QString text = QString::fromUtf8(kNoScheduleText);
    for (const auto& reason : reasons) text += QStringLiteral("\n• ") + QString::fromStdString(reason);
    // A caption without an action: the card shows no button.
    layout_->addWidget(new WideCard(QStringLiteral("برنامه مدرسه را ایجاد کنید."), text,
                                    generate_soft_color(), QStringLiteral("تولید"), {}, true, std::nullopt,
                                    this));
}

// Gives a day id from 1 to 7 in any case: first the date service, then the local calendar, and at
// last 1.
int DailyScheduleBox::get_today_day_id() {
    std::optional<int> n;
    try {
        // The shared instance is obtained inside the try as well, so a failure while it starts is
        // caught along with one while it reads the day.
        n = (dt ? *dt : AccurateDateTimeService::instance()).get_weekday_number();
    } catch (const std::exception&) {
        // A service that cannot start has no date: the local calendar decides.
    }
    if (n && *n >= 1 && *n <= 7) return *n;
    // Reached when the service threw, had no day or gave one outside 1 to 7. A local Sunday is 7
    // for Qt and becomes 2; an invalid date has day 0 and ends as 1.
    const int id = day_id_of_qt_weekday(clock::now_local().date().dayOfWeek());
    return id == 0 ? 1 : id;
}

QString DailyScheduleBox::get_day_name_by_index(int day_id) {
    // Day ids start at 1 and the name array at 0, so the range is checked before the shift by one.
    if (day_id < 1 || day_id > 7) return QStringLiteral("نامشخص");
    return QString::fromUtf8(DATE_SERVICE_WEEKDAYS[day_id - 1]);
}

QString DailyScheduleBox::get_subject_name(std::optional<int> subject_id) {
    // A missing id and an id without a record both give an empty text, which joined leaves out and
    // build_table can test for.
    if (!has_id(subject_id)) return QString();
    const auto subject = subject_vm->get_subject(*subject_id);
    return subject ? QString::fromStdString(subject->name.value_or("")) : QString();
}

QString DailyScheduleBox::get_teacher_name(std::optional<int> teacher_id) {
    if (!has_id(teacher_id)) return QString();
    const auto teacher = teacher_vm->get_teacher(*teacher_id);
    if (!teacher) return QString();
    return QString::fromStdString(teacher->first_name.value_or("")) + QLatin1Char(' ') +
           QString::fromStdString(teacher->last_name.value_or(""));
}

// Fills one row for each period and one column for each classroom, after a first column with the
// period's number. Cells with a lesson get a rich-text label as cell widget, the others a plain
// item with a dash. Each cell costs one entry lookup and up to four name lookups.
void DailyScheduleBox::build_table() {
    // Without a known number of slots the table has its header and no rows.
    const int rows = total_slots.value_or(0);
    table = new QTableWidget(rows, static_cast<int>(classrooms.size()) + 1, this);
    table->setLayoutDirection(Qt::RightToLeft);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    table->verticalHeader()->setVisible(false);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setStyleSheet(get_table_style());

    QStringList headers{QStringLiteral("زنگ")};
    // Headers follow the order of classrooms, the same order the cells use below, so column i + 1
    // belongs to classroom i in both.
    for (const auto& c : classrooms) headers << QString::fromStdString(c.name.value_or(""));
    table->setHorizontalHeaderLabels(headers);

    auto centred = [](const QString& text) {
        auto* item = new QTableWidgetItem(text);
        item->setTextAlignment(Qt::AlignCenter);
        return item;
    };
    for (int r = 0; r < rows; ++r) {
        // Periods count from 1 in the schedule and rows from 0 in the table.
        const int period = r + 1;
        table->setItem(r, 0, centred(QStringLiteral("زنگ ") + QString::number(period)));
        for (std::size_t i = 0; i < classrooms.size(); ++i) {
            const int column = static_cast<int>(i) + 1;
            const auto entry = schedule_vm->get_entry(classrooms[i].id.value_or(0), *day_id, period);
            // The subjects decide whether a cell is taken: an entry with teachers but no subject
            // shows a dash.
            if (!entry || (!has_id(entry->subject_id_1) && !has_id(entry->subject_id_2))) {
                table->setItem(r, column, centred(QStringLiteral("-")));
                continue;
            }
            QString subjects =
                joined(get_subject_name(entry->subject_id_1), get_subject_name(entry->subject_id_2));
            QString teachers =
                joined(get_teacher_name(entry->teacher_id_1), get_teacher_name(entry->teacher_id_2));
            // Here a subject id is set but yields no name, for example because its record is gone.
            // The teachers are dropped too, so none stands under a bare dash.
            if (subjects.isEmpty()) {
                subjects = QStringLiteral("-");
                teachers.clear();
            }
            // The names come from the school's records: escaped, never markup.
            QString text = escape_html(subjects);
            if (!teachers.isEmpty())
                text += QStringLiteral("<br><span style='color:gray; font-size:8pt;'>") +
                        escape_html(teachers) + QStringLiteral("</span>");
            auto* label = new QLabel(text);
            label->setTextFormat(Qt::RichText);
            label->setAlignment(Qt::AlignCenter);
            label->setWordWrap(true);
            // The box's sheet has no selector and so reaches its children; without this reset the
            // label would inherit the border and background.
            label->setStyleSheet(
                QStringLiteral("border: none; background-color: transparent; margin:0px; padding:0px;"));
            // The table takes ownership of the label.
            table->setCellWidget(r, column, label);
            // Row heights do not follow cell widgets by themselves. The row only grows here, so it
            // ends at its tallest cell: hints of 34 and 28 ask for 44 and 38, and a row of 30 ends
            // at 44.
            const int height = label->sizeHint().height() + 10;
            if (table->rowHeight(r) < height) table->setRowHeight(r, height);
        }
    }
    table->horizontalHeader()->setStretchLastSection(true);
    // The classrooms share the width equally, so many of them make narrow columns rather than a
    // table that scrolls sideways.
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    layout_->addWidget(table);
}

void DailyScheduleBox::add_footer_buttons() {
    auto* footer = new QFrame(this);
    footer->setStyleSheet(QStringLiteral("QFrame { background-color: #eaeaea; border: none; }"));
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(10, 5, 10, 5);
    row->setSpacing(5);
    row->setAlignment(Qt::AlignCenter);
    for (const auto& b : kFooter) {
        auto* button = new QPushButton(QString::fromUtf8(b.caption), footer);
        button->setStyleSheet(button_style(QStringLiteral("main_page_schedule")));
        // Captured by value in the click handler, as the local is gone when the button is used.
        const QString key = QString::fromLatin1(b.key);
        connect(button, &QPushButton::clicked, this, [this, key] { open_report_view(key); });
        row->addWidget(button);
    }
    layout_->addWidget(footer);
}

// Opens the window for a report key in three steps: a factory makes it, a placeholder stands in if
// there is none, and then either one gets the same title and lifetime.
void DailyScheduleBox::open_report_view(const QString& report_key) {
    QWidget* window = nullptr;
    auto& factories = report_windows();
    // find leaves the map as it is, where operator[] would add an empty entry for an unknown key.
    // An empty factory is passed over too, since calling it would throw.
    if (auto it = factories.find(report_key); it != factories.end() && it->second) {
        // A window that fails while reading the school is reported, not let
        // out of the click.
        try {
            window = it->second();
        } catch (const std::exception& e) {
            // After the message nothing is opened, not even the placeholder, which is kept for
            // keys that give no window.
            message_box::critical(this, QStringLiteral("خطا"), error_text(e));
            return;
        }
    }
    // A key outside the footer serves as its own caption.
    QString caption = report_key;
    for (const auto& b : kFooter)
        if (report_key == QLatin1String(b.key)) caption = QString::fromUtf8(b.caption);
    // Also covers a factory that returned null.
    if (!window) window = new PendingPage(QStringLiteral("🖨️"), caption, pending_line(caption));
    // Top-level and on its own: it goes when the user closes it.
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Refers to the latest window; one opened earlier is not closed here.
    report_window = window;
    // Replaces the title the window may have set for itself with the key, not the caption.
    window->setWindowTitle(report_key);
    window->showMaximized();
    window->show();
}

}  // namespace tavirel
