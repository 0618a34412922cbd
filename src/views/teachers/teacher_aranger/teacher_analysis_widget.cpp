/*
 * Lists the teachers with their hours, assigned days and the hours left over, with buttons to edit
 * or delete each one. Row r of the table belongs to teachers[r], and the hover signal and both
 * update methods rely on that match. The remaining hours are worked out from the numbers shown in
 * the cells, combined with a day count per teacher id when the caller passes one. Edits and
 * deletions end in refresh_teachers, which reads the list again, refills the table and tells
 * listeners.
 */
#include "views/teachers/teacher_aranger/teacher_analysis_widget.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cstdlib>
#include <exception>

#include "di/viewmodel_providers.h"
#include "utils/error_text.h"
#include "viewmodels/classroom_view_model.h"
#include "viewmodels/teacher_view_model.h"
#include "views/components/dialog/alert_dialog.h"
#include "views/components/dialog/confirm_dialog.h"
#include "views/components/style/button_style.h"
#include "views/teachers/teacher_form.h"

namespace tavirel {

namespace {

const QString kNoClassrooms = QStringLiteral("لطفا ابتدا کلاس\u200cها را تعریف کنید...");

QTableWidgetItem* read_only_item(const QString& text, bool centred) {
    auto* item = new QTableWidgetItem(text);
    // Leaving out the editable flag keeps the cell read-only whatever edit triggers the table has.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (centred) item->setTextAlignment(Qt::AlignCenter);
    return item;
}

void show_failure(const QString& what, const std::exception& e) {
    AlertDialog(what + QStringLiteral("\n") + error_text(e)).exec();
}

}  // namespace

TeacherAnalysisWidget::TeacherAnalysisWidget(QWidget* parent, int hours_per_day_)
    : QWidget(parent), hours_per_day(hours_per_day_) {
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral(
        "برای گزینه\u200cهای بیشتر معلمان مثل ثبت گروهی پس از بستن این پنجره به منوی سازمان مدرسه مراجعه "
        "کنید."));
    title->setWordWrap(true);
    title->setStyleSheet(QStringLiteral("font-size: 12px; font-weight: bold; color: #0d47a1; padding: 8px;"));
    layout->addWidget(title);

    teachers = get_teacher_viewmodel()->get_all_teachers();
    classroom_vm = get_classroom_viewmodel();
    teacher_view_model = get_teacher_viewmodel();

    table = new QTableWidget(static_cast<int>(teachers.size()), 6, this);
    table->setHorizontalHeaderLabels({QStringLiteral("نام معلم"), QStringLiteral("ابلاغ"),
                                      QStringLiteral("روز تخصیص"), QStringLiteral("ساعات مانده"),
                                      QStringLiteral("ویرایش"), QStringLiteral("حذف")});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->setVisible(false);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->setAlternatingRowColors(true);
    layout->addWidget(table);

    auto* footer = new QHBoxLayout();
    auto* note = new QLabel(QStringLiteral("اطلاعات تمام این صفحه از تنظیمات معلمان است نه برنامه جاری!"));
    note->setStyleSheet(QStringLiteral("font-size: 12px; font-weight: bold; color: #0d47a1; padding: 2px;"));
    footer->addWidget(note);
    layout->addLayout(footer);

    // Without mouse tracking cellEntered would fire only while a button is held down.
    table->setMouseTracking(true);
    connect(table, &QTableWidget::cellEntered, this, &TeacherAnalysisWidget::on_cell_hovered);
    init_table();
}

void TeacherAnalysisWidget::init_table() {
    for (int r = 0; r < static_cast<int>(teachers.size()); ++r) {
        const Teacher& t = teachers[r];
        // The buttons below capture this id and not the row, so they act on the right teacher even
        // if the list is reordered.
        const int id = t.id.value_or(0);
        table->setItem(
            r, 0,
            read_only_item(QString::fromStdString(t.first_name.value_or("") + " " + t.last_name.value_or("")),
                           false));
        table->setItem(r, 1, read_only_item(QString::number(t.available_hours.value_or(0)), true));
        // A refill sets the assigned days back to 0; they stay so until the next
        // update_days_allocation.
        table->setItem(r, 2, read_only_item(QStringLiteral("0"), true));
        table->setItem(r, 3, read_only_item(QString(), true));
        auto* edit = new QPushButton(QStringLiteral("ویرایش"));
        edit->setMinimumWidth(50);
        edit->setStyleSheet(button_style({.type = QStringLiteral("edit"), .compact = true}));
        connect(edit, &QPushButton::clicked, this, [this, id] { edit_teacher(id); });
        table->setCellWidget(r, 4, edit);
        auto* del = new QPushButton(QStringLiteral("حذف"));
        del->setMinimumWidth(50);
        del->setStyleSheet(button_style({.type = QStringLiteral("delete"), .compact = true}));
        connect(del, &QPushButton::clicked, this, [this, id] { delete_teacher(id); });
        table->setCellWidget(r, 5, del);
    }
    // With an empty map the days come from the column just set to 0, so the remaining hours start
    // out equal to the teacher's full hours.
    update_remaining_hours(std::map<int, int>{});
}

void TeacherAnalysisWidget::update_days_allocation(const std::map<int, int>& allocation_counter) {
    for (int r = 0; r < static_cast<int>(teachers.size()) && r < table->rowCount(); ++r) {
        auto it = allocation_counter.find(teachers[r].id.value_or(0));
        // A teacher missing from the counter has no assigned day. That 0 must be in the cell
        // before update_remaining_hours runs, because it reads the cell for teachers the map lacks
        // and would otherwise reuse an old count.
        const int days = it == allocation_counter.end() ? 0 : it->second;
        if (auto* item = table->item(r, 2)) item->setText(QString::number(days));
    }
    update_remaining_hours(allocation_counter);
}

// Chooses wording and colour by sign and size. With 6 hours per day, 24 hours and 3 days leave 24
// - 18 = 6, a remainder. 20 hours and 4 days give -4, less than one day, so merely a partly empty
// day. 12 hours and 3 days give -6, a full day too many, shown in red.
TeacherAnalysisWidget::Remaining TeacherAnalysisWidget::remaining_text(int remaining, int hours_per_day) {
    if (remaining == 0) return {QStringLiteral("0"), QStringLiteral("#c8e6c9")};
    if (remaining > 0)
        return {QString::number(remaining) + QStringLiteral("مانده"), QStringLiteral("#fff9c4")};
    if (std::abs(remaining) < hours_per_day)
        return {QString::number(remaining) + QStringLiteral(" خالی"), QStringLiteral("#ffffff")};
    return {QString::number(remaining) + QStringLiteral(" مازاد"), QStringLiteral("#ffcdd2")};
}

// A missing item, blank text or text that is not a number all give the default, so one odd cell
// cannot break the calculation.
int TeacherAnalysisWidget::_safe_int_from_item(const QTableWidgetItem* item, int default_value) {
    if (item == nullptr) return default_value;
    const QString text = item->text().trimmed();
    if (text.isEmpty()) return default_value;
    bool ok = false;
    const int v = text.toInt(&ok);
    return ok ? v : default_value;
}

void TeacherAnalysisWidget::update_remaining_hours(
    const std::optional<std::map<int, int>>& allocation_counter) {
    for (int r = 0; r < static_cast<int>(teachers.size()) && r < table->rowCount(); ++r) {
        const int id = teachers[r].id.value_or(0);
        int days = 0;
        // The map wins where it has the teacher, even with a count of 0. Otherwise the days shown
        // in the table are used, which lets a caller without a map recalculate from what is on
        // screen.
        if (allocation_counter && !allocation_counter->empty() && allocation_counter->count(id)) {
            days = allocation_counter->at(id);
        } else {
            days = _safe_int_from_item(table->item(r, 2), 0);
        }
        const int remaining = _safe_int_from_item(table->item(r, 1), 0) - days * hours_per_day;
        QTableWidgetItem* item = table->item(r, 3);
        if (item == nullptr) {
            item = read_only_item(QString(), true);
            table->setItem(r, 3, item);
        }
        const Remaining shown = remaining_text(remaining, hours_per_day);
        item->setText(shown.text);
        item->setBackground(QColor(shown.background));
    }
}

void TeacherAnalysisWidget::on_cell_hovered(int row, int /*column*/) {
    // The cells can briefly outnumber or lag behind the list, so the row is checked before it is
    // used as an index.
    if (row >= 0 && row < static_cast<int>(teachers.size()))
        emit teacher_hovered(teachers[row].id.value_or(0));
}

void TeacherAnalysisWidget::refresh_teachers() {
    try {
        // If the read fails, the old list and table stay as they were and data_changed is not
        // sent.
        teachers = get_teacher_viewmodel()->get_all_teachers();
    } catch (const std::exception& e) {
        show_failure(QStringLiteral("خواندن معلمان ممکن نشد:"), e);
        return;
    }
    // The row count has to match first, as init_table only fills rows that exist.
    table->setRowCount(static_cast<int>(teachers.size()));
    init_table();
    emit data_changed();
}

void TeacherAnalysisWidget::edit_teacher(int teacher_id) {
    try {
        // A form from an earlier call is released only now, when the next one opens.
        if (form_page) form_page->deleteLater();
        auto* form = new TeacherForm(teacher_id, this);
        form_page = form;
        connect(form, &TeacherFormBase::form_closed, this, [this] { update_remaining_hours(); });
        connect(form, &TeacherFormBase::form_closed, this, &TeacherAnalysisWidget::data_changed);
        form->showMaximized();
        // exec blocks until the form is closed, so the refresh below sees what was saved. It runs
        // after a failure too, and teacher_updated follows whether or not anything was changed.
        form->exec();
    } catch (const std::exception& e) {
        show_failure(QStringLiteral("فرم معلم باز نشد:"), e);
    }
    refresh_teachers();
    emit teacher_updated(teacher_id);
}

void TeacherAnalysisWidget::delete_teacher(int teacher_id) {
    ConfirmDialog confirm(QStringLiteral("آیا از حذف این مورد مطمئن هستید؟"), this);
    // Both the dialog's return value and its own result flag must agree before anything is
    // deleted.
    if (!confirm.exec() || !confirm.result) return;
    try {
        teacher_view_model->delete_teacher(teacher_id);
    } catch (const std::exception& e) {
        show_failure(QStringLiteral("حذف معلم ممکن نشد:"), e);
        return;
    }
    emit data_changed();
    refresh_teachers();
}

void TeacherAnalysisWidget::show_teacher_form() {
    try {
        // A teacher can be added only once a classroom exists. The check sits inside the try
        // because reading the classrooms can fail as well.
        if (classroom_vm->get_all_classrooms().empty()) {
            AlertDialog(kNoClassrooms).exec();
            return;
        }
        if (form_page) form_page->deleteLater();
        auto* form = new TeacherForm();
        form_page = form;
        // Here the refresh hangs on form_closed and not on the return of exec, unlike in
        // edit_teacher.
        connect(form, &TeacherFormBase::form_closed, this, &TeacherAnalysisWidget::refresh_teachers);
        connect(form, &TeacherFormBase::form_closed, this, &TeacherAnalysisWidget::data_changed);
        form->exec();
    } catch (const std::exception& e) {
        show_failure(QStringLiteral("فرم معلم باز نشد:"), e);
    }
}

}  // namespace tavirel
