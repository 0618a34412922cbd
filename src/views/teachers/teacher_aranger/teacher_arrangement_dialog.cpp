/*
 * Builds the window in which teachers are assigned to school days: one table row per day, one
 * combo box per teacher slot, and analysis panes below that follow the unsaved choices. Setup
 * loads classrooms, days and teachers, and build_table fills the combos from the stored days. A
 * user's change narrows its row and starts a timer, after which the table is counted again for the
 * panes. The automatic arrangement either runs directly or comes back from a worker thread, and
 * both end in on_arrangement_completed, which refills the same combos. Nothing the table shows is
 * stored until save_arrangement runs, which adding or removing a column also triggers.
 */
#include "views/teachers/teacher_aranger/teacher_arrangement_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <set>

#include "di/helper_providers.h"
#include "di/viewmodel_providers.h"
#include "utils/error_text.h"
#include "utils/logging/safe_logger_wrapper.h"
#include "viewmodels/classroom_view_model.h"
#include "viewmodels/school_view_model.h"
#include "viewmodels/subject_view_model.h"
#include "viewmodels/teacher_view_model.h"
#include "views/components/dialog/alert_dialog.h"
#include "views/components/dialog/dialog_enter_keys.h"
#include "views/components/dialog/message_box.h"
#include "views/components/progress_view.h"
#include "views/components/style/button_style.h"
#include "views/teachers/teacher_aranger/subject_analysis_widget.h"
#include "views/teachers/teacher_aranger/teacher_analysis_widget.h"
#include "views/teachers/teacher_aranger/teacher_arrangement_worker.h"
#include "views/teachers/teacher_form.h"

namespace tavirel {

namespace arrangement = scheduler::arrangement;

namespace {

// Green marks a combo with a teacher and red an empty one. update_combo_style picks between the
// two, and the yellow style below overrides them until the next restyling.
const QString kComboChosen = QStringLiteral(
    "QComboBox { background-color: #e9f9ee; border: 1px solid #2ecc71; border-radius: 4px; padding: 1px 3px; "
    "min-height: 22px; font-size: 14px; }\n"
    "QComboBox::drop-down { border: none; width: 14px; }\n"
    "QComboBox QAbstractItemView { min-width: 200px; background-color: #ffffff; border: 1px solid #ccc; "
    "padding: 5px; }");
const QString kComboEmpty = QStringLiteral(
    "QComboBox { background-color: #fdecea; border: 1px solid #e74c3c; border-radius: 4px; padding: 1px 3px; "
    "min-height: 22px; font-size: 14px; }\n"
    "QComboBox::drop-down { border: none; width: 14px; }\n"
    "QComboBox QAbstractItemView { min-width: 200px; background-color: #ffffff; border: 1px solid #ccc; "
    "padding: 5px; }");
const QString kComboHighlight = QStringLiteral(
    "QComboBox {\n"
    "    background-color: #fff3b0;\n"
    "    border: 2px solid #f1c40f;\n"
    "    border-radius: 4px;\n"
    "    padding: 1px 3px;\n"
    "    min-height: 22px;\n"
    "    font-size: 14px;\n"
    "}\n"
    "QComboBox::drop-down { border: none; width: 14px; }");

const QString kBusyTitle = QStringLiteral("در حال ساخت");
const QString kApplied = QStringLiteral(
    "✅ چینش خودکار با موفقیت اعمال شد، در صورت نیاز برای افزایش تعداد ابتدا ستون\u200cهای جدیدی اضافه کنید "
    "سپس می\u200cتوانید دوباره از پیشنهاد خودکار استفاده کنید.");
const QString kSaved = QStringLiteral("✅ ذخیره شد. چینش معلمان و روزهای حضور به\u200cروزرسانی شد.");

// A missing name part becomes an empty string but the space between stays, so a teacher with only
// the last name B reads " B".
QString teacher_text(const Teacher& t) {
    return QString::fromStdString(t.first_name.value_or("") + " " + t.last_name.value_or(""));
}

// Reads a combo's choice as a teacher id. A null combo, the empty item with its invalid data, and
// the id 0 all give nullopt, so callers can pass the result of combo_at unchecked. Teachers
// without an id are listed under 0 and therefore count as no choice.
std::optional<int> combo_id(const QComboBox* combo) {
    if (combo == nullptr) return std::nullopt;
    const QVariant data = combo->currentData();
    if (!data.isValid() || data.isNull() || data.toInt() == 0) return std::nullopt;
    return data.toInt();
}

// Log text in map order: days 1 to A and 2 to B give {1: 'A', 2: 'B'}, and an empty map gives {}.
std::string days_text(const std::map<int, std::string>& days) {
    std::string out = "{";
    bool first = true;
    for (const auto& [id, name] : days) {
        out += (first ? "" : ", ") + std::to_string(id) + ": '" + name + "'";
        first = false;
    }
    return out + "}";
}

void show_failure(const QString& what, const std::exception& e) {
    AlertDialog(QStringLiteral("⚠️ ") + what + QStringLiteral("\n") + error_text(e)).exec();
}

}  // namespace

// Delegates to the deferred constructor and then builds the window. The object counts as
// constructed once the delegate returns, so the destructor runs if setup() throws.
TeacherArrangementDialog::TeacherArrangementDialog(const School& school_, QWidget* parent)
    : TeacherArrangementDialog(school_, parent, DeferSetup{}) {
    setup();
}

// Stores only the school. Whoever uses this constructor has to call setup() before anything
// touches the table, the panes or the timers, since those are created there.
TeacherArrangementDialog::TeacherArrangementDialog(const School& school_, QWidget* parent, DeferSetup)
    : QDialog(parent), school(school_) {}

// The order matters: the timers come first because the table's slots start them, then the data,
// then init_ui, which needs the days, teachers and hours_per_day to size the table and make the
// panes.
void TeacherArrangementDialog::setup() {
    setWindowTitle(QStringLiteral("📅 چینش معلمان در هفته"));
    setMinimumSize(1000, 500);
    setLayoutDirection(Qt::RightToLeft);
    setWindowState(Qt::WindowMaximized);

    // Both timers are single shot, and starting one again while it is pending restarts its wait. A
    // burst of hovers or edits therefore leads to one run after the last of them.
    highlight_timer = new QTimer(this);
    highlight_timer->setSingleShot(true);
    connect(highlight_timer, &QTimer::timeout, this, &TeacherArrangementDialog::_do_highlight_teacher);
    analysis_timer = new QTimer(this);
    analysis_timer->setSingleShot(true);
    connect(analysis_timer, &QTimer::timeout, this, &TeacherArrangementDialog::_do_update_analysis);

    classrooms = get_classroom_viewmodel()->get_all_classrooms();
    auto school_vm = get_school_viewmodel();
    days = school_vm->get_school_work_days(school);
    teachers = get_teacher_viewmodel()->get_all_teachers();
    const int periods = school.total_slots_per_day.value_or(0);
    // An elementary school counts one hour per slot and other schools two: with 4 slots a day the
    // result is 4 or 8. An unset slot count gives 0, which needed_columns has to keep out of its
    // division.
    hours_per_day = school_vm->is_elementary_school(school) ? periods : 2 * periods;

    std::vector<int> ids;
    for (const auto& t : teachers) ids.push_back(t.id.value_or(0));
    get_scheduler_logger()->debug("داده\u200cهای اولیه: روزهای مدرسه: " + days_text(days) +
                                  ", تعداد کلاس\u200cها: " + std::to_string(classrooms.size()) +
                                  ", معلم\u200cها: " + id_list_text(ids));
    init_ui();
    apply_styles();
}

// Covers destruction without a prior done(). After done() the worker is already released and this
// call finds nothing more to stop.
TeacherArrangementDialog::~TeacherArrangementDialog() { stop_worker(); }

// Lays out the window from top to bottom: column buttons, table with notes, panes, and the action
// buttons. Widgets made without a parent get one when their layout is attached to the dialog.
void TeacherArrangementDialog::init_ui() {
    main_layout = new QVBoxLayout(this);
    main_layout->setContentsMargins(4, 4, 4, 4);
    main_layout->setSpacing(4);

    auto* beta_label = new QLabel(QStringLiteral(
        "⚠️ برای تولید برنامه\u200cی دقیق، لازم است روزهای حضور و دروس را "
        "با "
        "دقت "
        "تنظیم کنید. پیشنهاد "
        "می\u200cشود معلمان دروس با ساعات فرد در روزهای مشترک ثبت شوند. "));
    // The notes wrap rather than push the buttons' texts out of a narrow window.
    beta_label->setWordWrap(true);
    beta_label->setStyleSheet(
        QStringLiteral("color: #e67e22; font-weight: bold; font-size: 13px; padding: 4px;"));
    btn_add_col = new QPushButton(QStringLiteral("افزودن ستون معلم"));
    btn_add_col->setStyleSheet(button_style(QStringLiteral("add")));
    connect(btn_add_col, &QPushButton::clicked, this, &TeacherArrangementDialog::add_column);
    btn_remove_col = new QPushButton(QStringLiteral("حذف آخرین ستون "));
    btn_remove_col->setStyleSheet(button_style(QStringLiteral("delete")));
    connect(btn_remove_col, &QPushButton::clicked, this, &TeacherArrangementDialog::remove_column);
    DialogEnterKeys::mark_discarding(btn_remove_col);
    auto* control_layout = new QHBoxLayout();
    control_layout->addWidget(btn_add_col);
    control_layout->addWidget(btn_remove_col);
    control_layout->addWidget(beta_label);
    control_layout->addStretch();
    main_layout->addLayout(control_layout);

    content_container = new QWidget();
    // The progress view is later added to this layout, beneath the notes, while the table in it is
    // hidden. Keeping both in one container leaves the panes and buttons in place.
    content_layout = new QVBoxLayout(content_container);
    content_layout->setContentsMargins(0, 0, 0, 0);
    table = new QTableWidget();
    table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    table->setMinimumHeight(250);
    content_layout->addWidget(table);
    auto* description_2_label = new QLabel(QStringLiteral(
        "⚠️ توجه، این صفحه برای تعیین تعداد معلم در روز است، ترتیب اهمیتی ندارد،  برای هر "
        "روز "
        "به "
        "تعداد "
        "نیاز "
        "معلم تعیین کنید و پیش از بستن صفحه را ذخیره کنید. اگر هنوز معلم کافی وجود ندارد برای تولید برنامه "
        "موفق معلم فرضی ثبت کنید. "));
    description_2_label->setWordWrap(true);
    description_2_label->setStyleSheet(QStringLiteral(" font-weight: bold; font-size: 13px; padding: 4px;"));
    content_layout->addWidget(description_2_label);
    auto* description_3_label = new QLabel(QStringLiteral(
        "⚠️ تمام اطلاعات این صفحه از تنظیمات معلمان است نه برنامه جاری! روزها و ساعات "
        "معلمان "
        "را "
        "به "
        "اندازه "
        "نیاز مدرسه تخصیص دهید نه زیاد، نه کم!، اگر برای معلمی ساعت خالی نمایش می\u200cدهد مشکلی ایجاد "
        "نمی\u200cشود."));
    description_3_label->setWordWrap(true);
    content_layout->addWidget(description_3_label);
    main_layout->addWidget(content_container);

    auto* analysis_layout = new QHBoxLayout();
    // The panes have to exist before build_table runs at the end of this method, because it hands
    // them the first counts.
    make_panes(analysis_layout);
    main_layout->addLayout(analysis_layout);

    btn_new_teacher = new QPushButton(QStringLiteral("ایجاد معلم جدید"));
    btn_new_teacher->setStyleSheet(button_style(QStringLiteral("soft_blue")));
    connect(btn_new_teacher, &QPushButton::clicked, this, &TeacherArrangementDialog::show_teacher_form);
    btn_new_teacher->setVisible(variant.new_teacher_button);
    btn_auto = new QPushButton(variant.auto_button);
    btn_auto->setStyleSheet(button_style(QStringLiteral("soft_orange")));
    connect(btn_auto, &QPushButton::clicked, this, &TeacherArrangementDialog::auto_arrange);
    btn_save = new QPushButton(QStringLiteral("ذخیره"));
    btn_save->setStyleSheet(button_style(QStringLiteral("soft_blue")));
    // The clicked signal carries a checked flag, and save_arrangement takes a bool of another
    // meaning. The lambda fixes it to false: close the window after a successful save.
    connect(btn_save, &QPushButton::clicked, this, [this] { save_arrangement(false); });
    btn_cancel = new QPushButton(QStringLiteral("لغو"));
    btn_cancel->setStyleSheet(button_style(QStringLiteral("cancel")));
    connect(btn_cancel, &QPushButton::clicked, this, &QDialog::reject);
    DialogEnterKeys::mark_discarding(btn_cancel);
    auto* btn_layout = new QHBoxLayout();
    btn_layout->addStretch();
    if (variant.new_teacher_button) btn_layout->addWidget(btn_new_teacher);
    btn_layout->addWidget(btn_auto);
    btn_layout->addWidget(btn_save);
    btn_layout->addWidget(btn_cancel);
    main_layout->addLayout(btn_layout);

    build_table();
}

// Connects the teacher pane back to the table: hovering a teacher highlights his cells, an updated
// teacher schedules a new count, and changed data rebuilds the whole table. Both panes get the
// hours per day computed in setup(), and the equal stretch of 1 splits the width between them.
void TeacherArrangementDialog::make_panes(QHBoxLayout* analysis_layout) {
    teacher_analysis_widget = new TeacherAnalysisWidget(nullptr, hours_per_day);
    connect(teacher_analysis_widget, &TeacherAnalysisWidget::teacher_hovered, this,
            &TeacherArrangementDialog::highlight_teacher_in_arrangement);
    connect(teacher_analysis_widget, &TeacherAnalysisWidget::teacher_updated, this,
            [this](int) { update_analysis(); });
    connect(teacher_analysis_widget, &TeacherAnalysisWidget::data_changed, this,
            &TeacherArrangementDialog::rebuild_table);
    analysis_layout->addWidget(teacher_analysis_widget, 1);
    subject_anl_widget = new SubjectAnalysisWidget(nullptr, hours_per_day);
    analysis_layout->addWidget(subject_anl_widget, 1);
}

// The teacher pane needs only the number of days per teacher, while the subject pane also takes
// the teachers and the day ids behind those numbers.
void TeacherArrangementDialog::hand_counts_to_panes(const Counts& counts) {
    teacher_analysis_widget->update_days_allocation(counts.allocation_counter);
    subject_anl_widget->update_subject_allocation(teachers, counts.allocation_counter,
                                                  counts.temp_assignments);
}

// ---- table ------------------------------------------------------------------

void TeacherArrangementDialog::fill_combo(QComboBox* combo, const std::vector<int>& hidden_ids,
                                          std::optional<int> keep) {
    // Clearing and refilling changes the current index, which would emit currentIndexChanged and
    // lead back into on_combo_changed. Callers therefore block the combo's signals, or call this
    // before the signal is connected as make_combo does.
    combo->clear();
    combo->addItem(variant.empty_item, QVariant());
    for (const Teacher& t : teachers) {
        const int id = t.id.value_or(0);
        const bool hidden = std::find(hidden_ids.begin(), hidden_ids.end(), id) != hidden_ids.end();
        // A hidden teacher stays listed in the combo that holds him. With hidden ids 3 and 5 and
        // keep 5, the list leaves out 3 but still offers 5.
        if (!hidden || keep == id) combo->addItem(teacher_text(t), id);
    }
    // If the kept teacher is no longer in the list, findData gives -1 and the combo stays on the
    // empty item that was added first.
    if (keep) {
        const int index = combo->findData(*keep);
        if (index >= 0) combo->setCurrentIndex(index);
    }
}

// Creates the combo for one cell, offering every teacher with nothing chosen. The table takes
// ownership through setCellWidget and deletes the widget that was in the cell before, so pointers
// to old combos do not survive a rebuild.
QComboBox* TeacherArrangementDialog::make_combo(int row, int col) {
    auto* combo = new QComboBox();
    fill_combo(combo, {}, std::nullopt);
    // Connected after the first fill, so that filling does not count as a user's change. The
    // captured row stays valid because rows are not inserted or moved, and columns are only added
    // or removed at the end.
    connect(combo, &QComboBox::currentIndexChanged, this,
            [this, row, col, combo](int) { on_combo_changed(row, col, combo); });
    combo->installEventFilter(this);
    update_combo_style(combo);
    table->setCellWidget(row, col, combo);
    return combo;
}

// Gives null when the cell holds no combo, such as the day label in column 0. Loops over teacher
// slots therefore start at column 1.
QComboBox* TeacherArrangementDialog::combo_at(int row, int col) const {
    return qobject_cast<QComboBox*>(table->cellWidget(row, col));
}

// Returns the number of teacher columns, without the day column, as the largest of four needs: the
// number of classrooms (at least 1), the most teachers stored for one day, the teachers a single
// subject needs, and the number of low-hour teachers. With 3 classrooms, 4 teachers on the fullest
// day, 3 for the heaviest subject and 2 low-hour teachers it returns 4.
int TeacherArrangementDialog::needed_columns() {
    auto teacher_vm = get_teacher_viewmodel();
    auto subject_vm = get_subject_viewmodel();
    int max_needed_cols = classrooms.empty() ? 1 : static_cast<int>(classrooms.size());
    int max_teachers_per_day = 0;
    for (const auto& [d, name] : days) {
        int count = 0;
        for (const Teacher& t : teachers) {
            const auto stored = teacher_vm->get_teacher_days(t.id.value_or(0));
            if (std::find(stored.begin(), stored.end(), d) != stored.end()) ++count;
        }
        max_teachers_per_day = std::max(max_teachers_per_day, count);
    }
    // This bound is what lets build_table restore every stored teacher of a day without running
    // out of columns.
    max_needed_cols = std::max(max_needed_cols, max_teachers_per_day);

    const auto subjects = subject_vm->get_subjects_for_school(classrooms);
    std::vector<int> subject_ids;
    for (const auto& s : subjects) subject_ids.push_back(s.id.value_or(0));
    get_scheduler_logger()->debug("دروس مدرسه: " + id_list_text(subject_ids));
    // A day that gives no hours says nothing about how many teachers a day needs.
    if (hours_per_day > 0) {
        // The subjects of each classroom are fetched once up front, since the loop below goes
        // through all of them again for every subject.
        std::vector<std::vector<Subject>> per_classroom;
        for (const Classroom& c : classrooms) per_classroom.push_back(subject_vm->get_classroom_subjects(c));
        for (const Subject& s : subjects) {
            int hours_needed = 0;
            for (const auto& list : per_classroom)
                for (const Subject& x : list)
                    if (x.id == s.id) hours_needed += x.hours.value_or(0);
            // Integer division rounded up: 14 needed hours at 6 a day give (14 + 5) / 6 = 3
            // teachers, and 12 hours give 17 / 6 = 2. A subject with 0 hours needs none.
            const int teachers_needed = (hours_needed + hours_per_day - 1) / hours_per_day;
            max_needed_cols = std::max(max_needed_cols, teachers_needed);
        }
    }
    const auto low = arrangement::low_hour_teachers(teachers, hours_per_day);
    std::vector<int> low_ids;
    for (const Teacher* t : low) low_ids.push_back(t->id.value_or(0));
    if (!low.empty()) max_needed_cols = std::max(max_needed_cols, static_cast<int>(low.size()));
    get_scheduler_logger()->debug("معلم\u200cهای کم\u200cساعت: " + id_list_text(low_ids) +
                                  ", ستون\u200cهای مورد نیاز: " + std::to_string(max_needed_cols));
    return max_needed_cols;
}

// Sizes the table, restores the stored days into it and refreshes the panes. Rows follow the key
// order of the days map; counting, saving and the automatic fill all rely on row r being the r-th
// key, so sorting or moving rows would assign teachers to the wrong days.
void TeacherArrangementDialog::build_table() {
    auto teacher_vm = get_teacher_viewmodel();
    const int rows = static_cast<int>(days.size());
    // The extra column is the day name at index 0, so teacher column k has the index k and its
    // header shows the same number.
    const int cols = needed_columns() + 1;
    table->setRowCount(rows);
    table->setColumnCount(cols);
    QStringList headers{QStringLiteral("روز")};
    for (int k = 1; k < cols; ++k) headers << QStringLiteral("معلم ") + QString::number(k);
    table->setHorizontalHeaderLabels(headers);
    // Blank labels replace the row numbers that the vertical header would show by default.
    table->setVerticalHeaderLabels(QStringList(rows, QString()));

    // Stored days are fetched once per teacher, so the loop over the days needs no further
    // lookups.
    std::map<int, std::vector<int>> stored;
    for (const Teacher& t : teachers)
        stored[t.id.value_or(0)] = teacher_vm->get_teacher_days(t.id.value_or(0));
    int r = 0;
    for (const auto& [d, name] : days) {
        auto* label = new QLabel(QString::fromStdString(name));
        label->setAlignment(Qt::AlignCenter);
        table->setCellWidget(r, 0, label);
        for (int k = 1; k < cols; ++k) make_combo(r, k);
        int used = 0;
        for (const Teacher& t : teachers) {
            const auto& present = stored[t.id.value_or(0)];
            // Teachers fill the row from the left without gaps: the first one present goes to
            // column 1, the next to column 2. The test on used keeps combo_at within the teacher
            // columns.
            if (std::find(present.begin(), present.end(), d) == present.end() || used >= cols - 1) continue;
            QComboBox* combo = combo_at(r, used + 1);
            const int index = combo->findData(t.id.value_or(0));
            if (index >= 0) {
                // With signals on, each restored teacher would run on_combo_changed, refilling the
                // row and scheduling an analysis. That handler also sets the colour, so it has to
                // be updated by hand here.
                combo->blockSignals(true);
                combo->setCurrentIndex(index);
                combo->blockSignals(false);
                update_combo_style(combo);
                get_scheduler_logger()->debug("بازیابی: روز " + std::to_string(d) + ", ستون " +
                                              std::to_string(used + 1) + ", معلم " +
                                              std::to_string(t.id.value_or(0)));
            }
            ++used;
        }
        ++r;
    }
    // Restoring happened with signals blocked, so up to here every combo still offers all
    // teachers. Without this pass a row is narrowed only when one of its combos changes or a
    // column is added or removed.
    if (variant.narrow_rows_after_build)
        for (int row = 0; row < rows; ++row) update_day_row(row);
    // Runs at once rather than through the timer, so the panes hold figures as soon as the table
    // is built.
    update_teacher_analysis_initial();
}

// Reloads teachers and classrooms and rebuilds from the stored days, so choices not yet saved are
// replaced. The school days and hours_per_day stay as setup() read them. Exceptions end here
// because this runs as a slot, and they must not pass through Qt's event loop.
void TeacherArrangementDialog::rebuild_table() {
    try {
        teachers = get_teacher_viewmodel()->get_all_teachers();
        classrooms = get_classroom_viewmodel()->get_all_classrooms();
        build_table();
    } catch (const std::exception& e) {
        show_failure(QStringLiteral("بازخوانی جدول چینش ممکن نشد:"), e);
        return;
    }
    update_analysis();
}

// ---- columns and day rows ---------------------------------------------------

void TeacherArrangementDialog::update_combo_style(QComboBox* combo) {
    // Judges by the current choice, so calling it also takes a yellow highlight off again.
    combo->setStyleSheet(combo_id(combo) ? kComboChosen : kComboEmpty);
}

void TeacherArrangementDialog::apply_styles() {
    setStyleSheet(QStringLiteral(
        "QDialog { background-color: #f9fafc; font-family: Vazirmatn, IRANSans, Arial; font-size: 14px; }\n"
        "QTableWidget { background: white; border: 1px solid #ccc; gridline-color: #ddd; "
        "alternate-background-color: #fafafa; }\n"
        "QHeaderView::section { background-color: #eef2f7; padding: 2px; border: 1px solid #ccc; "
        "font-weight: "
        "bold; font-size: 14px; }\n"
        "QLabel { font-size: 14px; padding: 1px; }\n"
        "QPushButton { padding: 3px 6px; border-radius: 4px; font-weight: bold; font-size: 14px; "
        "background-color: #4a90e2; color: white; border: none; }\n"
        "QPushButton:hover { background-color: #357ab8; }\n"
        "QTextEdit { border: 1px solid #ccc; border-radius: 4px; padding: 3px; background: #fff; font-size: "
        "14px; min-height: 50px; }"));
}

// Keeps a teacher from being chosen twice on one day. With A in column 1 and B in column 2, column
// 1 offers everyone but B, column 2 everyone but A, and column 3 neither of them.
void TeacherArrangementDialog::update_day_row(int row) {
    std::vector<int> selected_ids;
    // The choices of the whole row are collected before any refill, because each combo has to
    // leave out teachers chosen to its right as well as to its left.
    for (int c = 1; c < table->columnCount(); ++c)
        if (auto id = combo_id(combo_at(row, c))) selected_ids.push_back(*id);
    for (int c = 1; c < table->columnCount(); ++c) {
        QComboBox* combo = combo_at(row, c);
        if (combo == nullptr) continue;
        // Read before fill_combo clears the list, then passed as the id to keep, so the choice
        // survives the refill. The signals are blocked because this method is itself reached from
        // the change signal.
        const auto current = combo_id(combo);
        combo->blockSignals(true);
        fill_combo(combo, selected_ids, current);
        combo->blockSignals(false);
    }
}

// The row is refilled first, which frees the teacher just dropped for the other combos of that
// day. The counting is only scheduled, so quick changes do not recount the table each time.
void TeacherArrangementDialog::on_combo_changed(int row, int /*col*/, QComboBox* combo) {
    update_day_row(row);
    update_analysis();
    update_combo_style(combo);
}

// Adds an empty column for an automatic result that needs more room. Unlike add_column it neither
// saves nor schedules an analysis; on_arrangement_completed refills all combos afterwards and
// schedules one itself.
void TeacherArrangementDialog::add_column_internal() {
    const int n = table->columnCount();
    table->setColumnCount(n + 1);
    table->setHorizontalHeaderItem(n, new QTableWidgetItem(QStringLiteral("ستون ") + QString::number(n)));
    table->horizontalHeader()->setSectionResizeMode(n, QHeaderView::Stretch);
    for (int r = 0; r < table->rowCount(); ++r) {
        make_combo(r, n);
        update_day_row(r);
    }
}

void TeacherArrangementDialog::add_column() {
    // A failed save has already shown its message, and the table is left as it was.
    if (!save_arrangement(true)) return;
    // The old column count is the index of the new column: with the day column and 3 teacher
    // columns n is 4, and the header gets the number 4.
    const int n = table->columnCount();
    table->setColumnCount(n + 1);
    table->setHorizontalHeaderItem(n, new QTableWidgetItem(QStringLiteral("معلم ") + QString::number(n)));
    table->horizontalHeader()->setSectionResizeMode(n, QHeaderView::Stretch);
    for (int r = 0; r < table->rowCount(); ++r) {
        make_combo(r, n);
        update_day_row(r);
    }
    update_analysis();
}

void TeacherArrangementDialog::remove_column() {
    // The count includes the day column, so 2 means a single teacher column is left, and that one
    // has to stay.
    if (table->columnCount() <= 2) {
        message_box::warning(this, QStringLiteral("⚠️ هشدار"),
                             QStringLiteral("حداقل یک ستون باید وجود داشته باشد!"));
        return;
    }
    // The save comes before the removal, so the stored days still include the last column's
    // choices until the next save.
    if (!save_arrangement(true)) return;
    table->removeColumn(table->columnCount() - 1);
    // Teachers chosen in the removed column become available again in the other combos of their
    // rows.
    for (int r = 0; r < table->rowCount(); ++r) update_day_row(r);
    update_analysis();
}

// ---- live analysis ----------------------------------------------------------

TeacherArrangementDialog::Counts TeacherArrangementDialog::count_table() const {
    // Turns the table into two maps by teacher id. Each teacher starts with 0 and an empty list,
    // so those who appear nowhere still reach the panes. A teacher chosen in the rows of days 1
    // and 3 ends with the count 2 and the list 1, 3.
    Counts counts;
    for (const Teacher& t : teachers) {
        counts.allocation_counter[t.id.value_or(0)] = 0;
        counts.temp_assignments[t.id.value_or(0)] = {};
    }
    std::vector<int> day_ids;
    for (const auto& [d, name] : days) day_ids.push_back(d);
    // The second bound guards day_ids[r], which pairs a row with its day.
    for (int r = 0; r < table->rowCount() && r < static_cast<int>(day_ids.size()); ++r) {
        for (int c = 1; c < table->columnCount(); ++c) {
            const auto tid = combo_id(combo_at(r, c));
            if (!tid) continue;
            // The counter goes up for each cell, while the list below takes a day only once. The
            // two agree as long as a teacher stands once per row.
            counts.allocation_counter[*tid] += 1;
            auto& list = counts.temp_assignments[*tid];
            if (std::find(list.begin(), list.end(), day_ids[r]) == list.end()) list.push_back(day_ids[r]);
        }
    }
    return counts;
}

void TeacherArrangementDialog::run_analysis() { hand_counts_to_panes(count_table()); }

void TeacherArrangementDialog::update_teacher_analysis_initial() { run_analysis(); }

// Each call restarts the one-second wait: edits at 0 and 600 ms lead to one count at about 1600
// ms.
void TeacherArrangementDialog::update_analysis() { analysis_timer->start(1000); }

// The timer's slot. A failure is only logged, so an error during live counting neither interrupts
// the editing with a message nor escapes into the event loop.
void TeacherArrangementDialog::_do_update_analysis() {
    try {
        run_analysis();
    } catch (const std::exception& e) {
        get_scheduler_logger()->error("تحلیل چینش ممکن نشد: " + std::string(e.what()));
    }
}

// ---- highlighting -----------------------------------------------------------

bool TeacherArrangementDialog::eventFilter(QObject* watched, QEvent* event) {
    // Each combo gets this filter in make_combo. The event is passed on to the base class in any
    // case, so the combos keep their normal hover behaviour.
    if (auto* combo = qobject_cast<QComboBox*>(watched)) {
        if (event->type() == QEvent::Enter) {
            highlight_teacher(combo);
        } else if (event->type() == QEvent::Leave) {
            reset_highlight();
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Marks each cell with the same teacher as the hovered one. It takes two passes because the
// tooltip needs the total before the first cell is marked. The total counts cells, which equals
// days while a teacher stands once per row.
void TeacherArrangementDialog::highlight_teacher(QComboBox* hovered) {
    const auto tid = combo_id(hovered);
    if (!tid) return;
    int present_days = 0;
    for (int r = 0; r < table->rowCount(); ++r)
        for (int c = 1; c < table->columnCount(); ++c)
            if (combo_id(combo_at(r, c)) == tid) ++present_days;
    for (int r = 0; r < table->rowCount(); ++r) {
        for (int c = 1; c < table->columnCount(); ++c) {
            QComboBox* combo = combo_at(r, c);
            // A null combo reads as no id and differs from tid, so it is skipped before it is
            // used.
            if (combo_id(combo) != tid) continue;
            combo->setStyleSheet(kComboHighlight);
            QToolTip::showText(
                combo->mapToGlobal(combo->rect().bottomRight()),
                QStringLiteral("معلم در ") + QString::number(present_days) + QStringLiteral(" روز حاضر است"));
        }
    }
    hovered->repaint();
}

void TeacherArrangementDialog::reset_highlight() {
    for (int r = 0; r < table->rowCount(); ++r)
        for (int c = 1; c < table->columnCount(); ++c)
            if (QComboBox* combo = combo_at(r, c)) update_combo_style(combo);
}

void TeacherArrangementDialog::highlight_teacher_in_arrangement(int teacher_id) {
    // A repeated id leaves the pending timer alone, so moving within one teacher's row does not
    // keep delaying the highlight.
    if (last_teacher_id == teacher_id) return;
    last_teacher_id = teacher_id;
    highlight_timer->start(200);
}

void TeacherArrangementDialog::_do_highlight_teacher() {
    // Uses the id at the time the timer fires, so after a quick sweep over several teachers only
    // the last one is marked. The other combos are restyled in the same pass, which removes the
    // previous highlight.
    if (!last_teacher_id) return;
    for (int r = 0; r < table->rowCount(); ++r) {
        for (int c = 1; c < table->columnCount(); ++c) {
            QComboBox* combo = combo_at(r, c);
            if (combo == nullptr) continue;
            if (combo_id(combo) == last_teacher_id) {
                combo->setStyleSheet(kComboHighlight);
            } else {
                update_combo_style(combo);
            }
        }
    }
}

// ---- automatic arrangement --------------------------------------------------

void TeacherArrangementDialog::auto_arrange() {
    // The school type is looked up before either path hides the table, so a failure here needs
    // only a message and no cleanup.
    bool elementary = false;
    try {
        elementary = get_school_viewmodel()->is_elementary_school(school);
    } catch (const std::exception& e) {
        show_failure(QStringLiteral("چینش خودکار ممکن نشد:"), e);
        return;
    }
    if (elementary) {
        auto_arrange_primary_school();
    } else {
        auto_arrange_cp_sat();
    }
}

// Both automatic paths call this right after hiding the table. The final processEvents paints the
// view before the work that follows occupies the thread.
void TeacherArrangementDialog::show_progress_view() {
    progress_container = new QWidget();
    progress_layout = new QHBoxLayout(progress_container);
    progress_layout->setContentsMargins(0, 20, 0, 20);
    progress_layout->setAlignment(Qt::AlignCenter);
    progress_view = new ProgressView(true, false);
    progress_view->setFixedWidth(1000);
    progress_view->update_progress(0, 100, QStringLiteral("در حال آماده\u200cسازی..."));
    progress_layout->addWidget(progress_view);
    content_layout->addWidget(progress_container);
    QApplication::processEvents();
}

void TeacherArrangementDialog::update_progress(int percent, const QString& message) {
    // The view is gone once hide_progress_view has run, and a queued report from the worker may
    // still arrive after that or while the dialog closes.
    if (!progress_view || closing_) return;
    progress_view->update_progress(percent, 100, message);
    get_scheduler_logger()->info("پیشرفت: " + std::to_string(percent) + "% - " + message.toStdString());
    // Pending events run inside this call, including button clicks and the closing of the dialog.
    // Callers have to expect closing_ to change across it, and is_generating has to be set before
    // it.
    QApplication::processEvents();
}

// Ends the progress display in both success and failure, and may be called when no view is shown.
// Deleting the container also deletes the layout and the view inside it, so all three pointers are
// cleared together.
void TeacherArrangementDialog::hide_progress_view() {
    if (progress_container) {
        content_layout->removeWidget(progress_container);
        delete progress_container.data();
    }
    progress_container = nullptr;
    progress_view = nullptr;
    progress_layout = nullptr;
    table->setVisible(true);
    QApplication::processEvents();
}

void TeacherArrangementDialog::simulate_fake_progress() {
    // Six steps report 0, 10, 20, 30, 40 and 50 percent, for example i = 3 gives 3 / 5.0 * 50 =
    // 30. Each step lasts about warmup_step_ms. Both loops test closing_, so closing the window
    // ends the wait early.
    for (int i = 0; i <= 5 && !closing_; ++i) {
        const int percent = static_cast<int>(i / 5.0 * 50);
        update_progress(percent, QStringLiteral("آماده\u200cسازی اولیه... (") + QString::number(percent) +
                                     QStringLiteral("%)"));
        get_scheduler_logger()->debug("مدل در حال آماده\u200cسازی برای پیشنهاد خودکار است کمی صبر کنید... " +
                                      std::to_string(percent));
        // The window keeps answering while it waits.
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < warmup_step_ms && !closing_)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        QApplication::processEvents();
    }
}

void TeacherArrangementDialog::auto_arrange_primary_school() {
    // Needed although the work runs on this thread: update_progress processes events, so a second
    // click can arrive in the middle of the first run.
    if (is_generating) {
        message_box::information(this, kBusyTitle, variant.busy_fixed_rule);
        return;
    }
    is_generating = true;
    table->hide();
    show_progress_view();
    try {
        update_progress(20, QStringLiteral("در حال آماده\u200cسازی چینش معلمان مقطع ابتدائی..."));
        std::vector<int> day_ids;
        for (const auto& [d, name] : days) day_ids.push_back(d);
        const auto result = arrangement::elementary_arrangement(teachers, day_ids);
        update_progress(80, QStringLiteral("تکمیل تخصیص معلمان..."));
        update_progress(100, QStringLiteral("✅ چینش معلمان مقطع ابتدایی آماده شد."));
        // Called directly with the same arguments the worker's signal would carry, so both paths
        // share one fill. It handles its own exceptions; the catch below is for the arrangement
        // itself.
        on_arrangement_completed(result, true, QString());
    } catch (const std::exception& e) {
        get_scheduler_logger()->error("خطا در چینش ابتدایی: " + std::string(e.what()));
        on_error_occurred(QStringLiteral("خطا در چینش: ") + error_text(e));
    }
    is_generating = false;
}

// Starts the solver on its own thread and returns. is_generating stays true past the end of this
// method, until on_arrangement_completed or on_error_occurred clears it.
void TeacherArrangementDialog::auto_arrange_cp_sat() {
    if (is_generating) {
        message_box::information(this, kBusyTitle, variant.busy_solver);
        return;
    }
    is_generating = true;
    table->hide();
    show_progress_view();
    simulate_fake_progress();
    // The warm-up processes events, so the user may have closed the dialog meanwhile. Starting a
    // thread now would leave it without the stop that done() has already carried out.
    if (closing_) return;
    auto* run =
        new TeacherArrangementWorker(teachers, days, classrooms, hours_per_day, table->columnCount() - 1);
    worker = run;
    connect(run, &TeacherArrangementWorker::progress_updated, this,
            &TeacherArrangementDialog::update_progress);
    connect(run, &TeacherArrangementWorker::arrangement_completed, this,
            &TeacherArrangementDialog::on_arrangement_completed);
    connect(run, &TeacherArrangementWorker::error_occurred, this,
            &TeacherArrangementDialog::on_error_occurred);
    // The worker has no parent and deletes itself after its thread finishes. The connections are
    // made before start(), so no early signal is missed.
    connect(run, &QThread::finished, run, &QObject::deleteLater);
    run->start();
}

void TeacherArrangementDialog::on_arrangement_completed(
    const arrangement::DayAssignments& assignments_per_day, bool success, const QString& message) {
    // A result may already have been queued when the dialog was closed. Past that point the table
    // must not be filled and no message shown.
    if (closing_) return;
    auto logger = get_scheduler_logger();
    try {
        std::vector<int> day_ids;
        for (const auto& [d, name] : days) day_ids.push_back(d);
        std::vector<std::string> keys;
        for (const auto& [k, ids] : assignments_per_day) keys.push_back(k);
        logger->debug("کلید\u200cهای self.days: " + id_list_text(day_ids) + ", نوع: int");
        std::string key_text = "[";
        for (std::size_t i = 0; i < keys.size(); ++i) key_text += (i ? ", '" : "'") + keys[i] + "'";
        logger->debug("کلید\u200cهای assignments_per_day: " + key_text + "], نوع: str");
        std::string result_text = "{";
        for (std::size_t i = 0; i < assignments_per_day.size(); ++i) {
            const auto& [k, ids] = assignments_per_day[i];
            result_text += (i ? ", '" : "'") + k + "': " + id_list_text(ids);
        }
        logger->debug("تخصیص\u200cهای دریافت\u200cشده از نخ: " + result_text + "}");

        // Leaves before any combo is touched, so after a failed run the table comes back with the
        // choices it had.
        if (!success) {
            hide_progress_view();
            AlertDialog(QStringLiteral("⚠️ ") + message).exec();
            is_generating = false;
            return;
        }
        // The result names its days by the text of their id, so day 3 is found under "3". A day
        // without an entry gives an empty list and its row stays empty.
        auto list_of = [&](int d) -> std::vector<int> {
            for (const auto& [k, ids] : assignments_per_day)
                if (k == std::to_string(d)) return ids;
            return {};
        };
        std::size_t most = 0;
        for (int d : day_ids) {
            const auto ids = list_of(d);
            most = std::max(most, std::set<int>(ids.begin(), ids.end()).size());
        }
        // One more for the day column: with 5 different teachers on the fullest day, 6 columns are
        // required. Columns beyond that are not removed and stay empty.
        const int required = static_cast<int>(most) + 1;
        logger->debug("حداکثر معلم در روز: " + std::to_string(most) +
                      ", ستون\u200cهای مورد نیاز: " + std::to_string(required));
        if (table->columnCount() < required) {
            logger->info("افزودن ستون\u200cها: از " + std::to_string(table->columnCount()) + " به " +
                         std::to_string(required));
            while (table->columnCount() < required) add_column_internal();
        }
        // Every combo offers every teacher again before the fill, so that no
        // placement is lost to an earlier narrowing of its row.
        for (int r = 0; r < table->rowCount(); ++r) {
            for (int c = 1; c < table->columnCount(); ++c) {
                QComboBox* combo = combo_at(r, c);
                if (combo == nullptr) continue;
                combo->blockSignals(true);
                fill_combo(combo, {}, std::nullopt);
                combo->setCurrentIndex(0);
                combo->blockSignals(false);
                update_combo_style(combo);
            }
        }
        QStringList unplaced;
        for (int r = 0; r < static_cast<int>(day_ids.size()) && r < table->rowCount(); ++r) {
            const int d = day_ids[r];
            const auto ids = list_of(d);
            logger->debug("پر کردن جدول برای روز " + std::to_string(d) + ": معلم\u200cها " +
                          id_list_text(ids));
            // Remembers who got a cell on this day, so the loop after the fill can tell who was
            // left out.
            std::set<int> placed;
            for (std::size_t i = 0; i < ids.size(); ++i) {
                // The first teacher of the list goes to column 1, as column 0 is the day name.
                const int col = static_cast<int>(i) + 1;
                const int id = ids[i];
                if (col >= table->columnCount()) {
                    logger->warning("ستون " + std::to_string(col) + " برای روز " + std::to_string(d) +
                                    " خارج از محدوده جدول است");
                    continue;
                }
                QComboBox* combo = combo_at(r, col);
                if (combo == nullptr || id == 0) continue;
                const int index = combo->findData(id);
                if (index < 0) {
                    logger->warning("معلم " + std::to_string(id) + " در روز " + std::to_string(d) +
                                    "، ستون " + std::to_string(col) + " یافت نشد");
                    continue;
                }
                // With signals on, the first placement would narrow and refill the row while it is
                // still being filled.
                combo->blockSignals(true);
                combo->setCurrentIndex(index);
                combo->blockSignals(false);
                update_combo_style(combo);
                placed.insert(id);
                logger->debug("جدول: روز " + std::to_string(d) + ", ستون " + std::to_string(col) + ", معلم " +
                              std::to_string(id));
            }
            for (int id : ids) {
                // The id 0 stands for no teacher. Inserting a reported id into the set keeps one
                // that occurs twice in the list from being reported twice.
                if (id == 0 || placed.count(id)) continue;
                placed.insert(id);
                const auto t = std::find_if(teachers.begin(), teachers.end(),
                                            [&](const Teacher& x) { return x.id == id; });
                // d is a key taken from days, so the lookup cannot insert a new entry. A teacher
                // missing from the list is named by his id instead.
                unplaced << QString::fromStdString(days[d]) + QStringLiteral(": ") +
                                (t == teachers.end() ? QStringLiteral("معلم ") + QString::number(id)
                                                     : teacher_text(*t));
            }
            // Only now is the row narrowed to the final choices, since the fill needed the full
            // lists to find each teacher.
            update_day_row(r);
            table->viewport()->update();
        }
        // The combos were changed with blocked signals, so the panes learn of the new table only
        // through this call.
        update_analysis();
        hide_progress_view();
        if (unplaced.isEmpty()) {
            AlertDialog(kApplied).exec();
        } else {
            AlertDialog(
                QStringLiteral(
                    "⚠️ چینش خودکار اعمال شد، اما این معلمان در جدول "
                    "جا "
                    "نگرفتند:\n") +
                unplaced.join(QLatin1Char('\n')))
                .exec();
        }
    } catch (const std::exception& e) {
        logger->error("خطا در چینش ابتدایی: " + std::string(e.what()));
        hide_progress_view();
        AlertDialog(QStringLiteral("⚠️ خطا در چینش: ") + error_text(e)).exec();
    }
    is_generating = false;
}

void TeacherArrangementDialog::on_error_occurred(const QString& error_message) {
    // Like a finished result, an error from the worker can arrive after the dialog began to close.
    // Otherwise the table is shown again before the message, and only then is a new run allowed.
    if (closing_) return;
    hide_progress_view();
    AlertDialog(QStringLiteral("⚠️ ") + error_message).exec();
    is_generating = false;
}

void TeacherArrangementDialog::stop_worker() {
    // Set first, so that results, errors and progress delivered from here on are ignored and the
    // warm-up loops end.
    closing_ = true;
    // A pending count would otherwise still fire while the dialog is being taken down.
    if (analysis_timer) analysis_timer->stop();
    if (worker) {
        worker->request_stop();
        release_running_thread(worker, this);
        worker = nullptr;
    }
}

// accept(), reject() and the window's close button all end in done(), so overriding it stops the
// worker for each way out.
void TeacherArrangementDialog::done(int result) {
    stop_worker();
    QDialog::done(result);
}

// ---- saving -----------------------------------------------------------------

bool TeacherArrangementDialog::save_arrangement(bool not_close_after_save) {
    std::vector<std::pair<int, std::vector<int>>> new_days;
    // Every teacher gets an entry, even an empty one, so a teacher taken out of the table is
    // handed over with no days rather than left out.
    for (const Teacher& t : teachers) new_days.emplace_back(t.id.value_or(0), std::vector<int>{});
    std::vector<int> day_ids;
    for (const auto& [d, name] : days) day_ids.push_back(d);
    for (int r = 0; r < table->rowCount() && r < static_cast<int>(day_ids.size()); ++r) {
        for (int c = 1; c < table->columnCount(); ++c) {
            const auto id = combo_id(combo_at(r, c));
            if (!id) continue;
            auto it =
                std::find_if(new_days.begin(), new_days.end(), [&](const auto& e) { return e.first == *id; });
            if (it == new_days.end()) continue;
            // Each day is added once per teacher. Teacher 7 in the rows of days 1 and 3 ends as 7
            // with the list 1, 3.
            if (std::find(it->second.begin(), it->second.end(), day_ids[r]) == it->second.end())
                it->second.push_back(day_ids[r]);
        }
    }
    try {
        get_teacher_viewmodel()->update_all_teacher_days(new_days);
    } catch (const std::exception& e) {
        show_failure(QStringLiteral("ذخیره\u200cی روزهای حضور انجام نشد و چیزی تغییر نکرد:"), e);
        return false;
    }
    if (!not_close_after_save) {
        AlertDialog(kSaved).exec();
        accept();
    }
    return true;
}

void TeacherArrangementDialog::show_teacher_form() {
    try {
        // Asked afresh rather than read from the classrooms member, which is only loaded in
        // setup() and rebuild_table().
        if (get_classroom_viewmodel()->get_all_classrooms().empty()) {
            AlertDialog(QStringLiteral("لطفا ابتدا کلاس\u200cها را تعریف کنید...")).exec();
            return;
        }
        // deleteLater removes the previous form once control is back in the event loop, so its
        // pending events can still finish.
        if (form_page) form_page->deleteLater();
        auto* form = new TeacherForm();
        form_page = form;
        // Connected before exec(), which blocks until the form closes. Only the teacher pane is
        // refreshed here; the table and the dialog's own teachers follow when the pane emits
        // data_changed.
        connect(form, &TeacherFormBase::form_closed, teacher_analysis_widget,
                &TeacherAnalysisWidget::refresh_teachers);
        form->exec();
    } catch (const std::exception& e) {
        show_failure(QStringLiteral("فرم معلم باز نشد:"), e);
    }
}

}  // namespace tavirel
