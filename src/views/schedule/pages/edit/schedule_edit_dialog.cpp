/*
 * Lets the user choose what one period holds and hands the choice back without storing it. The
 * constructor builds the widgets, fills the lists under the three filter boxes and then selects
 * the cell's current values. Each list entry carries its meaning as item data: an empty variant
 * for the placeholder, kFree for the free entry, otherwise an id. get_data() turns that data into
 * the answer once run() has reported acceptance. The mode given at construction decides whether
 * one or two subject and teacher pairs take part.
 */
#include "views/schedule/pages/edit/schedule_edit_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <set>

#include "di/viewmodel_providers.h"
#include "viewmodels/schedule_view_model.h"
#include "viewmodels/subject_view_model.h"
#include "viewmodels/teacher_view_model.h"
#include "views/components/dialog/dialog_enter_keys.h"

namespace tavirel {
namespace {

const QString kPlaceholder = QStringLiteral("-- انتخاب کنید --");
const QString kFreeText = QStringLiteral("نشان بعنوان آزاد و خالی");

QString teacher_text(const Teacher& t) {
    return QString::fromStdString(t.first_name.value_or("")) + " " +
           QString::fromStdString(t.last_name.value_or(""));
}

// An empty variant, from the placeholder or from a box without a current entry, becomes nullopt,
// while the free entry comes back as -1. toInt() alone would turn the empty variant into 0 and
// blur "nothing chosen" with a number.
std::optional<int> data_of(const QComboBox* box) {
    const QVariant v = box->currentData();
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return v.toInt();
}

// An id of 0 counts as no id, the same as an absent one, so set_initial_selection() leaves such a
// list on the placeholder.
bool is_set(std::optional<int> id) { return id && *id != 0; }

// Selects the entry holding the id, appending it (after the free entry) when
// the filters left it out.
void ensure_item_in_combobox(QComboBox* box, const QString& text, std::optional<int> id) {
    // findData() gives -1 when no entry carries the id. With no id at all the index stays -1,
    // nothing is added and the current selection is kept.
    int index = id ? box->findData(*id) : -1;
    if (index < 0 && id) {
        box->addItem(text, *id);
        index = box->findData(*id);
    }
    if (index >= 0) box->setCurrentIndex(index);
}

}  // namespace

ScheduleEditDialog::ScheduleEditDialog(QWidget* parent, std::optional<Schedule> cell, bool half_mode)
    : QDialog(parent), schedule(std::move(cell)), can_use_half_assign_strategy(half_mode) {
    setWindowTitle(QStringLiteral("ویرایش زنگ درسی"));
    setMinimumWidth(500);
    auto* layout = new QVBoxLayout(this);

    subject_vm = get_subject_viewmodel();
    teacher_vm = get_teacher_viewmodel();
    schedule_vm = get_schedule_viewmodel();

    auto* help_label = new QLabel(
        QStringLiteral(
            "لطفاً درس و معلم را انتخاب کنید یا برای حذف کامل، گزینه «پاک کردن کامل زنگ» را بزنید.\n"
            "اگر زنگی باید خالی باشد از منوی انتخاب گزینه «نشان بعنوان خالی و آزاد» را انتخاب کنید."),
        this);
    help_label->setStyleSheet(QStringLiteral(
        "QLabel { background-color: #f0faff; border: 1px solid #a2d4f3; padding: 10px; font-size: 13px; "
        "color: #1a3e5e; border-radius: 8px; }"));
    layout->addWidget(help_label);

    auto* filters = new QHBoxLayout();
    only_remaining_subjects_cb = new QCheckBox(QStringLiteral("نمایش فقط دروس مانده"), this);
    only_remaining_teachers_cb = new QCheckBox(QStringLiteral("نمایش فقط معلمان مانده"), this);
    only_available_today_cb = new QCheckBox(QStringLiteral("نمایش معلمان قابل حضور در این روز"), this);
    // The boxes are checked before their signals are connected. Connected earlier,
    // setChecked(true) would call populate_subjects() while sub1_cb and the other lists are still
    // null.
    for (auto* box : {only_remaining_subjects_cb, only_remaining_teachers_cb, only_available_today_cb}) {
        box->setChecked(true);
        filters->addWidget(box);
    }
    connect(only_remaining_subjects_cb, &QCheckBox::stateChanged, this, [this] { populate_subjects(); });
    connect(only_remaining_teachers_cb, &QCheckBox::stateChanged, this, [this] { populate_teachers(); });
    connect(only_available_today_cb, &QCheckBox::stateChanged, this, [this] { populate_teachers(); });
    layout->addLayout(filters);

    // All four lists exist in either mode, but outside half mode the second pair is neither filled
    // nor read.
    sub1_cb = new QComboBox(this);
    teach1_cb = new QComboBox(this);
    sub2_cb = new QComboBox(this);
    teach2_cb = new QComboBox(this);

    auto* row1 = new QHBoxLayout();
    row1->addWidget(new QLabel(QStringLiteral("درس"), this));
    row1->addWidget(sub1_cb);
    row1->addWidget(new QLabel(QStringLiteral("معلم"), this));
    row1->addWidget(teach1_cb);
    layout->addLayout(row1);
    if (can_use_half_assign_strategy) {
        auto* row2 = new QHBoxLayout();
        row2->addWidget(new QLabel(QStringLiteral("درس دوم"), this));
        row2->addWidget(sub2_cb);
        row2->addWidget(new QLabel(QStringLiteral("معلم دوم"), this));
        row2->addWidget(teach2_cb);
        layout->addLayout(row2);
    } else {
        // These two are in no layout here; as children of the dialog they would otherwise appear
        // over its top-left corner.
        sub2_cb->hide();
        teach2_cb->hide();
    }

    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    auto* clear_btn = new QPushButton(QStringLiteral("پاک کردن کامل زنگ"), this);
    clear_btn->setObjectName(QStringLiteral("clearBtn"));
    auto* cancel_btn = new QPushButton(QStringLiteral("انصراف"), this);
    auto* save_btn = new QPushButton(QStringLiteral("ذخیره"), this);
    buttons->addWidget(clear_btn);
    buttons->addSpacing(10);
    buttons->addWidget(cancel_btn);
    buttons->addWidget(save_btn);
    connect(clear_btn, &QPushButton::clicked, this, &ScheduleEditDialog::clear_fields);
    connect(cancel_btn, &QPushButton::clicked, this, &QDialog::reject);
    connect(save_btn, &QPushButton::clicked, this, &QDialog::accept);
    DialogEnterKeys::mark_discarding(clear_btn);
    DialogEnterKeys::mark_discarding(cancel_btn);
    layout->addLayout(buttons);

    setStyleSheet(QStringLiteral(
        "QLabel { font-size: 13px; }"
        "QComboBox { font-size: 13px; padding: 3px; }"
        "QPushButton { font-size: 13px; padding: 5px 15px; margin-top: 10px; border-radius: 5px; }"
        "QPushButton#clearBtn { background-color: #eee; color: #333; }"
        "QDialog { font-family: Vazirmatn, Tahoma, sans-serif; padding: 15px; }"
        "QCheckBox { font-size: 12px; }"));

    // Filling puts each list back on the placeholder, so the stored values can only be selected
    // after both calls.
    populate_subjects();
    populate_teachers();
    set_initial_selection();
}

std::vector<QComboBox*> ScheduleEditDialog::subject_lists() const {
    if (can_use_half_assign_strategy) return {sub1_cb, sub2_cb};
    return {sub1_cb};
}

std::vector<QComboBox*> ScheduleEditDialog::teacher_lists() const {
    if (can_use_half_assign_strategy) return {teach1_cb, teach2_cb};
    return {teach1_cb};
}

// Rebuilds the subject lists from the cell's class; toggling the filter runs it again and leaves
// the lists on the placeholder. Without a cell or a class id they hold just the placeholder and
// the free entry.
void ScheduleEditDialog::populate_subjects() {
    const auto boxes = subject_lists();
    for (auto* box : boxes) {
        box->clear();
        box->addItem(kPlaceholder, QVariant());
    }
    std::vector<Subject> source;
    const std::optional<int> class_id = schedule ? schedule->classrooms_id : std::nullopt;
    if (class_id) {
        if (only_remaining_subjects_cb->isChecked()) {
            for (const auto& e : schedule_vm->get_unassigned_subjects_with_remaining_hours(*class_id))
                if (e.remaining_hours > 0) source.push_back(e.subject);
        } else {
            source = schedule_vm->get_classroom_subjects_by_id(*class_id);
        }
    }
    // insert() reports false for an id already added, so a source with ids 4, 7, 4 gives one entry
    // each for 4 and 7. A subject without an id is skipped, as its entry would have nothing to
    // answer with.
    std::set<int> added;
    for (const auto& subject : source) {
        if (!subject.id || !added.insert(*subject.id).second) continue;
        for (auto* box : boxes) box->addItem(QString::fromStdString(subject.name.value_or("")), *subject.id);
    }
    for (auto* box : boxes) {
        box->addItem(kFreeText, kFree);
        box->setCurrentIndex(0);
    }
}

void ScheduleEditDialog::populate_teachers() {
    const auto boxes = teacher_lists();
    for (auto* box : boxes) {
        box->clear();
        box->addItem(kPlaceholder, QVariant());
    }
    std::optional<int> day;
    // The day is passed on only when the filter is checked and a cell was given; otherwise it
    // stays empty.
    if (schedule && only_available_today_cb->isChecked()) day = schedule->day_id;
    for (const auto& t : schedule_vm->get_filtered_teachers(only_remaining_teachers_cb->isChecked(), day))
        if (t.id)
            for (auto* box : boxes) box->addItem(teacher_text(t), *t.id);
    for (auto* box : boxes) {
        box->addItem(kFreeText, kFree);
        box->setCurrentIndex(0);
    }
}

// Opens the dialog on what the cell holds, half by half. The filters may have left a stored id
// out: if subject 12 has no hours remaining, populate_subjects() did not list it, so it is
// appended here and selected, and saving unchanged returns 12 rather than nothing.
void ScheduleEditDialog::set_initial_selection() {
    if (!schedule) return;
    struct Half {
        QComboBox* subject_box;
        QComboBox* teacher_box;
        std::optional<int> subject_id, teacher_id;
        bool free;
    };
    std::vector<Half> halves{
        {sub1_cb, teach1_cb, schedule->subject_id_1, schedule->teacher_id_1, schedule->is_forbidden_slot_1}};
    if (can_use_half_assign_strategy)
        halves.push_back({sub2_cb, teach2_cb, schedule->subject_id_2, schedule->teacher_id_2,
                          schedule->is_forbidden_slot_2});
    for (const auto& h : halves) {
        // A free half opens on the free entry, so that saving keeps it free.
        if (h.free) {
            // The teacher list stays on the placeholder, so an unchanged free half answers -1 for
            // the subject and nothing for the teacher.
            h.subject_box->setCurrentIndex(h.subject_box->findData(kFree));
            continue;
        }
        if (is_set(h.subject_id)) {
            // An id whose record is not found still gets an entry, under a generic name, so that
            // saving returns the same id.
            const auto subject = subject_vm->get_subject(*h.subject_id);
            ensure_item_in_combobox(
                h.subject_box,
                subject ? QString::fromStdString(subject->name.value_or("")) : QStringLiteral("درس نامشخص"),
                h.subject_id);
        }
        if (is_set(h.teacher_id)) {
            const auto teacher = teacher_vm->get_teacher(*h.teacher_id);
            ensure_item_in_combobox(h.teacher_box,
                                    teacher ? teacher_text(*teacher) : QStringLiteral("معلم نامشخص"),
                                    h.teacher_id);
        }
    }
}

// Accepts at once, so the caller gets an accepted answer with every value absent. That differs
// from the cancel button, which rejects, and from the free entry, which answers -1.
void ScheduleEditDialog::clear_fields() {
    for (auto* box : subject_lists()) box->setCurrentIndex(0);
    for (auto* box : teacher_lists()) box->setCurrentIndex(0);
    accept();
}

// Outside half mode the second pair's keys are left out rather than given as absent. Subject 5
// without a teacher then gives subject_id_1 = 5 and an absent teacher_id_1, and nothing else.
PeriodAnswer ScheduleEditDialog::get_data() const {
    if (can_use_half_assign_strategy)
        return {{"subject_id_1", data_of(sub1_cb)},
                {"subject_id_2", data_of(sub2_cb)},
                {"teacher_id_1", data_of(teach1_cb)},
                {"teacher_id_2", data_of(teach2_cb)}};
    return {{"subject_id_1", data_of(sub1_cb)}, {"teacher_id_1", data_of(teach1_cb)}};
}

int ScheduleEditDialog::run() {
    if (auto& hook = exec_hook()) return hook(*this);
    return exec();
}

// The returned reference lets a caller assign the hook. As a function-local static it is shared by
// all these dialogs and stays set until an empty function is assigned, which brings exec() back.
std::function<int(ScheduleEditDialog&)>& ScheduleEditDialog::exec_hook() {
    static std::function<int(ScheduleEditDialog&)> hook;
    return hook;
}

}  // namespace tavirel
