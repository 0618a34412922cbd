#include "views/dashboard/components/today_birthdays_box.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "di/student_record_providers.h"
#include "viewmodels/student_view_model.h"
#include "views/components/clear_layout.h"
#include "views/components/phone_field_delegate.h"
#include "views/components/style/button_style.h"
#include "views/sms/send/send_dialog.h"

namespace tavirel {

namespace {

QString text_of(const std::optional<std::string>& value) {
    return QString::fromStdString(value.value_or(""));
}

QString or_dash(const std::optional<std::string>& value) {
    return value && !value->empty() ? QString::fromStdString(*value) : QStringLiteral("-");
}

QString full_name(const std::optional<std::string>& first, const std::optional<std::string>& last) {
    return text_of(first) + QLatin1Char(' ') + text_of(last);
}

const QString kIndent(8, QLatin1Char(' '));

}  // namespace

TodayBirthdaysBox::SmsDialogOpener& TodayBirthdaysBox::sms_dialog_opener() {
    static SmsDialogOpener opener;
    return opener;
}

TodayBirthdaysBox::TodayBirthdaysBox(QWidget* parent) : QWidget(parent) {
    layout_ = new QVBoxLayout(this);
    setMinimumHeight(250);
    setStyleSheet(QStringLiteral("background: #f9f9f9; border-radius: 10px; border: 1px solid #ccc;"));
    setContentsMargins(0, 0, 0, 0);
    student_vm = get_student_viewmodel();
    build_table();
}

void TodayBirthdaysBox::build_table() {
    // A repeated build starts from an empty box, whichever state it was in.
    clear_layout(layout_, true);
    table = nullptr;
    empty_label = nullptr;

    const std::vector<Student> students = student_vm->get_birthdays_by_date();
    if (students.empty()) {
        auto* label = new QLabel(QStringLiteral("هیچ تولدی برای امروز ثبت نشده"));
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("font-size: 16px; color: gray; padding: 20px; border:none"));
        layout_->addWidget(label);
        empty_label = label;
        return;
    }

    auto* t = new QTableWidget(static_cast<int>(students.size()), 5);
    t->setLayoutDirection(Qt::RightToLeft);
    t->setItemDelegateForColumn(2, new PhoneFieldDelegate(t));
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->verticalHeader()->setVisible(true);
    t->setStyleSheet(
        QStringLiteral("QTableWidget { background-color: #fcfdff; border: none; gridline-color: #aaa; }"
                       "QHeaderView::section { background-color: #f0f0f0; padding: 4px; border: none; }"
                       "QTableWidget::item { padding: 6px; }"));
    t->setHorizontalHeaderLabels({QStringLiteral("نام و نام خانوادگی"), QStringLiteral("نام پدر"),
                                  QStringLiteral("موبایل پدر"), QStringLiteral("کلاس"), QString()});

    const QString button_sheet = button_style({.type = QStringLiteral("sms"), .compact = true});
    for (int row = 0; row < static_cast<int>(students.size()); ++row) {
        const Student& s = students[row];
        t->setItem(row, 0, new QTableWidgetItem(full_name(s.name, s.last_name)));
        t->setItem(row, 1, new QTableWidgetItem(or_dash(s.fathers_name)));
        t->setItem(row, 2, new QTableWidgetItem(or_dash(s.fathers_mobile_number)));
        t->setItem(row, 3, new QTableWidgetItem(or_dash(s.classroom_name)));
        auto* button = new QPushButton(QStringLiteral("💌 تولدت مبارک"));
        button->setStyleSheet(button_sheet);
        connect(button, &QPushButton::clicked, this, [this, s] { open_send_sms_dialog(s); });
        t->setCellWidget(row, 4, button);
    }
    t->horizontalHeader()->setStretchLastSection(true);
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    t->resizeRowsToContents();
    t->resizeColumnsToContents();

    layout_->addWidget(t);
    table = t;
}

QString TodayBirthdaysBox::student_message(const Student& student) {
    return QStringList{
        QStringLiteral("دانش\u200Cآموز گرامی ") + full_name(student.name, student.last_name) +
            QStringLiteral("،"),
        QString(),
        kIndent +
            QStringLiteral("تولدتان را صمیمانه تبریک عرض می\u200Cنماییم. امید است در سایه تلاش، پشتکار و "
                           "حمایت خانواده، آینده\u200Cای روشن و موفق پیشِ رو داشته باشید."),
        QString(),
        kIndent + QStringLiteral("با آرزوی بهترین\u200Cها"),
        kIndent + QStringLiteral("مدیریت مدرسه"),
    }
        .join(QLatin1Char('\n'));
}

QString TodayBirthdaysBox::teacher_message(const Teacher& teacher) {
    return QStringList{
        QStringLiteral("جناب ") + full_name(teacher.first_name, teacher.last_name) +
            QStringLiteral(" گرامی،"),
        QString(),
        kIndent +
            QStringLiteral("زادروزتان را تبریک عرض می\u200Cکنیم و از زحمات ارزنده\u200Cتان در مسیر آموزش و "
                           "پرورش نسل آینده صمیمانه قدردانی می\u200Cنماییم."),
        QString(),
        kIndent + QStringLiteral("با آرزوی سلامتی و موفقیت روزافزون"),
        kIndent + QStringLiteral("مدیریت مدرسه"),
    }
        .join(QLatin1Char('\n'));
}

void TodayBirthdaysBox::open_send_sms_dialog(const std::optional<Student>& student,
                                             const std::optional<Teacher>& teacher) {
    SmsPrefill prefill;
    prefill.auto_generate_body = true;
    QWidget* parent = nullptr;
    if (student) {
        parent = this;
        prefill.preselected_recipients = {student->fathers_mobile_number.value_or("")};
        prefill.recipient_name = full_name(student->name, student->last_name).toStdString();
        prefill.reception_type = "student";
        prefill.message = student_message(*student).toStdString();
        prefill.pattern_tag = "تولد";
        prefill.student_code = student->code;
    } else if (teacher) {
        prefill.preselected_recipients = {teacher->mobile_number.value_or("")};
        prefill.recipient_name = full_name(teacher->first_name, teacher->last_name).toStdString();
        prefill.reception_type = "teacher";
        prefill.message = teacher_message(*teacher).toStdString();
    } else {
        return;
    }
    if (auto& opener = sms_dialog_opener()) {
        opener(prefill, parent);
        return;
    }
    SendSmsDialog dialog(prefill, parent);
    dialog.exec();
}

}  // namespace tavirel
