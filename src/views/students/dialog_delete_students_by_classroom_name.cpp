#include "views/students/dialog_delete_students_by_classroom_name.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <exception>

#include "di/student_record_providers.h"
#include "di/viewmodel_providers.h"
#include "utils/error_text.h"
#include "viewmodels/classroom_from_students_view_model.h"
#include "viewmodels/student_view_model.h"
#include "views/components/class_list_page_parts.h"
#include "views/components/dialog/confirm_dialog.h"
#include "views/components/dialog/message_box.h"
#include "views/components/farsi_text.h"

namespace tavirel {

DeleteStudentsByClassroomNameDialog::DeleteStudentsByClassroomNameDialog(QWidget* parent) : QDialog(parent) {
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(QStringLiteral("📚 حذف گروهی دانش\u200cآموزان بر اساس کلاس"));
    resize(700, 500);
    layout_ = new QVBoxLayout(this);
    class_vm = get_classroom_from_students_viewmodel();
    student_vm = get_student_viewmodel();
    _load_data();
    _setup_ui();
}

void DeleteStudentsByClassroomNameDialog::_load_data() {
    class_vm->sync_classrooms_with_students();
    all_classes = class_vm->get_all_classrooms();
}

void DeleteStudentsByClassroomNameDialog::_setup_ui() {
    auto* info = new QLabel(QStringLiteral(
        "در این بخش، حذف گروهی دانش\u200cآموزان از طریق کلاس امکان\u200cپذیر است. با حذف هر کلاس، تمامی "
        "دانش\u200cآموزان مرتبط نیز به\u200cطور کامل حذف می\u200cشوند. توجه داشته باشید که تمام اطلاعات "
        "ذخیره\u200cشده مربوط به دانش\u200cآموزان مانند نمرات، موارد انضباطی و... نیز حذف خواهند شد."));
    info->setWordWrap(true);
    info->setStyleSheet(QStringLiteral(
        "background-color: #fff3cd; border: 1px solid #ffeeba; padding: 10px; border-radius: 8px; font-size: "
        "13px; color: #856404;"));
    layout_->addWidget(info);
    auto* title = new QLabel(QStringLiteral("📋 لیست کلاس\u200cها:"));
    title->setStyleSheet(
        QStringLiteral("font-size: 15px; font-weight: bold; color: #333; margin-top: 10px;"));
    layout_->addWidget(title);
    if (all_classes.empty()) {
        auto* empty = page_empty_notice(QStringLiteral("⚠️ هیچ کلاسی یافت نشد."));
        empty->show();
        layout_->addWidget(empty);
        return;
    }
    table = page_list_table({QStringLiteral("📁 نام کلاس"),
                             QStringLiteral("🗑 حذف کامل کلاس و دانش\u200cآموزان")},
                            {});
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    layout_->addWidget(table);
    for (const auto& c : all_classes) _add_class_to_table(c);
}

void DeleteStudentsByClassroomNameDialog::_add_class_to_table(const Classroom& classroom) {
    const int row = table->rowCount();
    table->insertRow(row);
    table->setItem(row, 0, new QTableWidgetItem(qtext(classroom.name)));
    auto* button = new QPushButton(QStringLiteral("🗑 حذف"));
    button->setStyleSheet(QStringLiteral(
        "QPushButton { background-color: #e57373; color: white; font-size: 12px; border: none; border-radius: "
        "4px; padding: 4px 10px; } QPushButton:hover { background-color: #ef5350; }"));
    connect(button, &QPushButton::clicked, this, [this, classroom] { _confirm_delete(classroom); });
    table->setCellWidget(row, 1, button);
}

void DeleteStudentsByClassroomNameDialog::_confirm_delete(const Classroom& classroom) {
    ConfirmDialog confirm(
        QStringLiteral("آیا از حذف کلاس «") + qtext(classroom.name) +
        QStringLiteral("» و تمام دانش\u200cآموزان و اطلاعات مرتبط مطمئن هستید؟ این عملیات قابل "
                       "بازگشت نیست."));
    if (confirm.exec() != QDialog::Accepted || !confirm.result) return;
    try {
        student_vm->delete_students_by_classroom(classroom.name.value_or(std::string()));
    } catch (const std::exception& e) {
        message_box::critical(this, QStringLiteral("خطا"), error_text(e));
        return;
    }
    accept();
}

}  // namespace tavirel
