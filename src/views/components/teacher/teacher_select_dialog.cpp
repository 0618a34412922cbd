/*
 * Lets the user pick a teacher from a combo box in a modal dialog, reached through a replaceable
 * function. The constructor loads the teachers once and populate_combo fills the box from that
 * copy, again whenever the filter checkbox is toggled. The id and name are read from the current
 * row after the dialog is accepted and while it still exists; a teacher's row carries the id as
 * its data, and the placeholder row carries none.
 */
#include "views/components/teacher/teacher_select_dialog.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "di/viewmodel_providers.h"
#include "viewmodels/teacher_view_model.h"
#include "views/components/dialog/dialog_enter_keys.h"
#include "views/components/navigation_manager.h"

namespace tavirel {

namespace {

const QString kPlaceholder = QStringLiteral("-- انتخاب معلم --");

}  // namespace

// Returns a reference to the one stored function, so assigning to it replaces the picker for later
// callers. In the default one an empty result means the dialog was dismissed, while a
// TeacherChoice whose id is empty means it was accepted on the placeholder row.
CellTeacherPicker& cell_teacher_picker() {
    static CellTeacherPicker picker = [](QWidget* parent,
                                         std::optional<int> current) -> std::optional<TeacherChoice> {
        TeacherSelectDialog dialog(parent, current);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return TeacherChoice{dialog.selected_teacher_id(), dialog.selected_teacher_name()};
    };
    return picker;
}

TeacherSelectDialog::TeacherSelectDialog(QWidget* parent, std::optional<int> current_teacher,
                                         std::vector<int> excluded, const QString& filter_text)
    : QDialog(parent), exclude_ids(std::move(excluded)), current_teacher_id(current_teacher) {
    setWindowTitle(QStringLiteral("انتخاب معلم"));
    setMinimumWidth(420);
    setStyleSheet(QStringLiteral(
        "QDialog { font-family: Vazirmatn, Tahoma, sans-serif; padding: 20px; background-color: #fff; "
        "border-radius: 10px; }"));
    teacher_vm = get_teacher_viewmodel();
    // populate_combo filters this copy, so toggling the checkbox does not load the teachers again.
    all_teachers = teacher_vm->get_all_teachers();

    // With the layout installed first, each widget added to it becomes a child of the dialog and
    // is deleted with it.
    setLayout(new QVBoxLayout());
    auto* box = static_cast<QVBoxLayout*>(layout());
    auto* help = new QLabel(QStringLiteral("لطفاً از لیست زیر معلم مورد نظر خود را انتخاب کنید."));
    help->setStyleSheet(QStringLiteral(
        "QLabel { background-color: #f0faff; border: 1px solid #a2d4f3; padding: 12px 15px; font-size: 13px; "
        "color: #1a3e5e; border-radius: 10px; margin-bottom: 15px; }"));
    box->addWidget(help);

    // Tests the member, as the parameter was moved from. Without exclusions no checkbox is made,
    // and populate_combo then filters against an empty list, which drops nobody.
    if (!exclude_ids.empty()) {
        filter_checkbox = new QCheckBox(filter_text);
        // Checked before the connection is made: populate_combo uses combo, which is created
        // further down.
        filter_checkbox->setChecked(true);
        filter_checkbox->setLayoutDirection(Qt::RightToLeft);
        connect(filter_checkbox, &QCheckBox::stateChanged, this, [this](int) { populate_combo(); });
        box->addWidget(filter_checkbox);
    }

    auto* caption = new QLabel(QStringLiteral("معلم:"));
    caption->setStyleSheet(QStringLiteral("font-size: 14px; font-weight: 600; margin-bottom: 8px;"));
    box->addWidget(caption);

    combo = new QComboBox();
    combo->setStyleSheet(QStringLiteral(
        "QComboBox { font-size: 13px; padding: 6px 10px; border: 1px solid #a2d4f3; border-radius: 8px; "
        "background-color: #f9fbff; min-height: 30px; } QComboBox:hover { border-color: #4a90e2; } "
        "QComboBox:focus { border-color: #2c6ecd; background-color: #e9f0ff; }"));
    // The box's sheet reaches its open list too, whose rows Qt would then
    // draw as menu items, the highlighted one white on the box's own ground;
    // the list draws its rows as a list and highlights as the program's
    // tables select.
    combo->setItemDelegate(new QStyledItemDelegate(combo));
    combo->view()->setStyleSheet(
        QStringLiteral("QAbstractItemView { selection-background-color: #0078d7; selection-color: white; } "
                       "QAbstractItemView::item { padding: 4px 10px; }"));
    box->addWidget(combo);
    populate_combo();

    auto* line = new QFrame();
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setStyleSheet(QStringLiteral("color: #ddd; margin: 15px 0;"));
    box->addWidget(line);

    auto* buttons = new QHBoxLayout();
    buttons->setAlignment(Qt::AlignLeft);
    const auto button = [&](const QString& text, const QString& color, const QString& hover) {
        auto* b = new QPushButton(text);
        b->setStyleSheet(_button_style(color, hover));
        buttons->addWidget(b);
        return b;
    };
    edit_btn =
        button(QStringLiteral("ویرایش لیست معلمان"), QStringLiteral("#6c757d"), QStringLiteral("#5a6268"));
    cancel_btn = button(QStringLiteral("انصراف"), QStringLiteral("#d9534f"), QStringLiteral("#c9302c"));
    ok_btn = button(QStringLiteral("تایید"), QStringLiteral("#0275d8"), QStringLiteral("#025aa5"));
    connect(edit_btn, &QPushButton::clicked, this, [this] { edit_teacher_list(); });
    connect(cancel_btn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok_btn, &QPushButton::clicked, this, &QDialog::accept);
    DialogEnterKeys::mark_discarding(cancel_btn);
    DialogEnterKeys::mark_discarding(edit_btn);
    box->addLayout(buttons);
}

// Rebuilds the rows and goes back to the teacher given to the constructor, not to a row picked
// since. With exclude_ids {3, 5} and current teacher 5, the filtered list lacks 5 and stays on the
// placeholder; clearing the checkbox lists 5 again and selects it.
void TeacherSelectDialog::populate_combo() {
    // Clearing and refilling moves the current index; blocked, the combo does not report those
    // passing changes.
    const QSignalBlocker blocker(combo);
    combo->clear();
    // Added first, it becomes the current row by itself and stays so unless a teacher is selected
    // below.
    combo->addItem(kPlaceholder, QVariant());
    const bool filter = !filter_checkbox || filter_checkbox->isChecked();
    for (const auto& teacher : all_teachers) {
        const int id = teacher.id.value_or(0);
        if (filter && std::find(exclude_ids.begin(), exclude_ids.end(), id) != exclude_ids.end()) continue;
        combo->addItem(
            QString::fromStdString(teacher.first_name.value_or("") + " " + teacher.last_name.value_or("")),
            id);
    }
    if (current_teacher_id && *current_teacher_id != 0) {
        // findData gives -1 for a teacher who is filtered out or not in the list.
        const int row = combo->findData(*current_teacher_id);
        if (row >= 0) combo->setCurrentIndex(row);
    }
}

QString TeacherSelectDialog::_button_style(const QString& color, const QString& hover_color) {
    return "QPushButton { background-color: " + color +
           "; color: white; padding: 8px 18px; border: none; border-radius: 8px; font-size: 13px; "
           "font-weight: 600; margin-left: 10px; } QPushButton:hover { background-color: " +
           hover_color + "; } QPushButton:pressed { background-color: " + hover_color +
           "; padding-left: 20px; padding-top: 10px; }";
}

// The placeholder's data is an invalid QVariant, which toInt would turn into 0, so it is tested
// first and gives an empty result.
std::optional<int> TeacherSelectDialog::selected_teacher_id() const {
    const QVariant data = combo->currentData();
    if (!data.isValid()) return std::nullopt;
    return data.toInt();
}

// On the placeholder row this is the placeholder's own text, so the id tells whether a teacher was
// chosen.
QString TeacherSelectDialog::selected_teacher_name() const { return combo->currentText(); }

// The timer has no receiver and its lambda captures nothing, so it can still fire after the dialog
// is destroyed.
void TeacherSelectDialog::edit_teacher_list() {
    // Accepted with the row shown now, so the caller keeps it as after
    // "تایید"; the page opens after the dialog has gone.
    QTimer::singleShot(100, [] { NavigationManager::go_to(QStringLiteral("org")); });
    accept();
}

}  // namespace tavirel
