/*
 * Shows one table row per teacher, setting an editable hours figure against the days the
 * arrangement gives that teacher. Row r of the table and teachers[r] stand for the same person
 * throughout, so neither may be reordered alone. Day counts come in through
 * update_days_allocation, land in column 2 as text and are read back from there whenever the
 * remainder is worked out. Spin box edits gather in changed_hours until save_changes passes them
 * to the view model. The table must be filled by init_table first, because the update methods use
 * its items without checking them.
 */
#include "views/teachers/teacher_aranger_elementary_school/teacher_analysis_widget.h"

#include <QColor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "di/viewmodel_providers.h"
#include "utils/error_text.h"
#include "viewmodels/teacher_view_model.h"
#include "views/components/dialog/alert_dialog.h"
#include "views/components/input/tooltip_spin_box.h"
#include "views/components/style/button_style.h"
#include "views/teachers/teacher_form.h"

namespace tavirel::elementary {

namespace {

QTableWidgetItem* read_only_item(const QString& text, bool centred) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (centred) item->setTextAlignment(Qt::AlignCenter);
    return item;
}

QString full_name(const Teacher& t) {
    return QString::fromStdString(t.first_name.value_or("") + " " + t.last_name.value_or(""));
}

// The %1 is the padding, filled in by arg() at each use.
const char* kLabelSheet = "font-size: 12px; font-weight: bold; color: #0d47a1; padding: %1;";

}  // namespace

TeacherAnalysisWidget::TeacherAnalysisWidget(QWidget* parent, int hours_per_day_)
    : QWidget(parent), hours_per_day(hours_per_day_) {
    auto* layout = new QVBoxLayout(this);
    auto* title =
        new QLabel(QStringLiteral("برای گزینه\u200cهای بیشتر معلمان مثل  ثبت و حذف  پس از بستن این پنجره به "
                                  "منوی سازمان مدرسه مراجعه کنید."));
    title->setStyleSheet(QString::fromLatin1(kLabelSheet).arg(QStringLiteral("8px")));
    title->setWordWrap(true);
    layout->addWidget(title);

    // Read before the table is made, since its size fixes the row count.
    teachers = get_teacher_viewmodel()->get_all_teachers();

    table = new QTableWidget(static_cast<int>(teachers.size()), 5, this);
    table->setHorizontalHeaderLabels({QStringLiteral("نام معلم"), QStringLiteral("ابلاغ"),
                                      QStringLiteral(" تعداد روز تخصیص"), QStringLiteral("ساعات مانده"),
                                      QStringLiteral("ویرایش")});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->setVisible(false);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->setAlternatingRowColors(true);
    layout->addWidget(table);

    auto* footer = new QHBoxLayout();
    auto* note = new QLabel(QStringLiteral("اطلاعات تمام این صفحه از تنظیمات معلمان است نه برنامه جاری!"));
    note->setStyleSheet(QString::fromLatin1(kLabelSheet).arg(QStringLiteral("2px")));
    footer->addWidget(note);
    btn_save = new QPushButton(QStringLiteral("ذخیره تغییرات ابلاغ"));
    btn_save->setStyleSheet(button_style(QStringLiteral("soft_blue")));
    connect(btn_save, &QPushButton::clicked, this, &TeacherAnalysisWidget::save_changes);
    footer->addWidget(btn_save, 0, Qt::AlignRight);
    layout->addLayout(footer);

    init_table();
}

// The spin box handler captures the row and looks up teachers[r] at the moment of the edit, so it
// sees the record refresh_teachers last put there. The edit button captures the id instead, which
// stays the same across refreshes.
void TeacherAnalysisWidget::init_table() {
    for (int r = 0; r < static_cast<int>(teachers.size()); ++r) {
        const Teacher& t = teachers[r];
        const int id = t.id.value_or(0);
        table->setItem(r, 0, read_only_item(full_name(t), false));
        auto* spin = new TooltipSpinBox(QStringLiteral("ساعات ابلاغ"));
        // The range comes before the value, so stored hours of 60 would show as 50.
        spin->setRange(0, 50);
        spin->setValue(t.available_hours.value_or(0));
        // Connected after the value is set, so building a row records no change.
        connect(spin, qOverload<int>(&QSpinBox::valueChanged), this,
                [this, r](int hours) { on_hours_changed(teachers[r], r, hours); });
        table->setCellWidget(r, 1, spin);
        // Both items have to exist before update_remaining_hours runs at the end, as it reads
        // column 2 and writes column 3.
        table->setItem(r, 2, read_only_item(QStringLiteral("0"), true));
        table->setItem(r, 3, read_only_item(QStringLiteral("0"), true));
        auto* edit = new QPushButton(QStringLiteral("ویرایش"));
        edit->setMinimumWidth(50);
        edit->setStyleSheet(button_style({.type = QStringLiteral("edit"), .compact = true}));
        connect(edit, &QPushButton::clicked, this, [this, id] { edit_teacher(id); });
        table->setCellWidget(r, 4, edit);
    }
    // Without mouse tracking, cellEntered would fire only while a mouse button is held down.
    table->setMouseTracking(true);
    connect(table, &QTableWidget::cellEntered, this, &TeacherAnalysisWidget::on_cell_hovered,
            Qt::UniqueConnection);
    update_remaining_hours(std::map<int, int>{});
}

int TeacherAnalysisWidget::official_hours_at(int row) const {
    auto* spin = qobject_cast<QSpinBox*>(table->cellWidget(row, 1));
    return spin ? spin->value() : 0;
}

// A teacher absent from the map is written as 0, which wipes a count left from an earlier
// arrangement. Column 2 must be filled before the remainder is computed from it.
void TeacherAnalysisWidget::update_days_allocation(const std::map<int, int>& allocation_counter) {
    for (int r = 0; r < static_cast<int>(teachers.size()); ++r) {
        auto it = allocation_counter.find(teachers[r].id.value_or(0));
        table->item(r, 2)->setText(QString::number(it == allocation_counter.end() ? 0 : it->second));
    }
    update_remaining_hours(allocation_counter);
}

void TeacherAnalysisWidget::update_remaining_hours(
    const std::optional<std::map<int, int>>& /*allocation_counter*/) {
    for (int r = 0; r < static_cast<int>(teachers.size()); ++r) {
        const int days = table->item(r, 2)->text().toInt();
        // With 24 official hours and 6 hours per day, 3 days leave 6 (yellow), 4 days leave 0
        // (green) and 5 days leave -6 (red).
        const int remaining = official_hours_at(r) - days * hours_per_day;
        QTableWidgetItem* item = table->item(r, 3);
        item->setText(QString::number(remaining));
        item->setBackground(QColor(remaining == 0  ? QStringLiteral("#c8e6c9")
                                   : remaining > 0 ? QStringLiteral("#fff9c4")
                                                   : QStringLiteral("#ffcdd2")));
    }
}

// Keeps one entry per teacher id: setting teacher 7 to 20 and then 22 leaves the single pair (7,
// 22) in its first position.
void TeacherAnalysisWidget::on_hours_changed(const Teacher& teacher, int /*row*/, int hours) {
    const int id = teacher.id.value_or(0);
    auto it = std::find_if(changed_hours.begin(), changed_hours.end(),
                           [id](const auto& e) { return e.first == id; });
    if (it == changed_hours.end()) {
        changed_hours.emplace_back(id, hours);
    } else {
        it->second = hours;
    }
    update_remaining_hours(std::map<int, int>{});
}

void TeacherAnalysisWidget::on_cell_hovered(int row, int /*column*/) {
    if (row >= 0 && row < static_cast<int>(teachers.size()))
        emit teacher_hovered(teachers[row].id.value_or(0));
}

// Loads into a local list first, so a failed read leaves the table and teachers as they were.
// Teachers are matched by id; one no longer in the fresh list keeps its row and last values, and a
// newly added one gets no row here.
void TeacherAnalysisWidget::refresh_teachers() {
    std::vector<Teacher> fresh;
    try {
        fresh = get_teacher_viewmodel()->get_all_teachers();
    } catch (const std::exception& e) {
        AlertDialog(QStringLiteral("خواندن معلمان ممکن نشد:\n") + error_text(e)).exec();
        return;
    }
    // Rows keep their place: the dialog's table and hover follow them by row.
    for (int r = 0; r < static_cast<int>(teachers.size()); ++r) {
        auto it = std::find_if(fresh.begin(), fresh.end(),
                               [&](const Teacher& t) { return t.id == teachers[r].id; });
        if (it == fresh.end()) continue;
        table->item(r, 0)->setText(full_name(*it));
        if (auto* spin = qobject_cast<QSpinBox*>(table->cellWidget(r, 1))) {
            // Unblocked, setValue would reach on_hours_changed and record the loaded figure as a
            // user's edit.
            const QSignalBlocker block(spin);
            spin->setValue(it->available_hours.value_or(0));
        }
        teachers[r] = *it;
    }
    update_remaining_hours();
    emit data_changed();
}

// exec() returns only once the form is closed, so the refresh below reads what the form left
// behind. The refresh and teacher_updated also follow when opening the form throws.
void TeacherAnalysisWidget::edit_teacher(int teacher_id) {
    try {
        auto* form = new TeacherForm(teacher_id, this);
        // The previous form is released here, on the next edit, not when it closes. As a QPointer,
        // form_page turns null by itself if the dialog is destroyed earlier.
        if (form_page) form_page->deleteLater();
        form_page = form;
        connect(form, &TeacherFormBase::form_closed, this, [this] { update_remaining_hours(); });
        connect(form, &TeacherFormBase::form_closed, this, &TeacherAnalysisWidget::data_changed);
        form->showMaximized();
        form->exec();
    } catch (const std::exception& e) {
        AlertDialog(QStringLiteral("فرم معلم باز نشد:\n") + error_text(e)).exec();
    }
    refresh_teachers();
    emit teacher_updated(teacher_id);
}

void TeacherAnalysisWidget::save_changes() {
    try {
        get_teacher_viewmodel()->update_all_teacher_hours(changed_hours);
    } catch (const std::exception& e) {
        // Nothing was stored: the edits stay pending for another try.
        AlertDialog(QStringLiteral("ذخیره ساعات ابلاغ ممکن نشد:\n") + error_text(e)).exec();
        return;
    }
    AlertDialog(QStringLiteral("تغییرات ساعات اعمال شد.")).exec();
    // Cleared only after the update went through, so the next save sends just the edits made
    // since.
    changed_hours.clear();
    emit data_changed();
}

}  // namespace tavirel::elementary
