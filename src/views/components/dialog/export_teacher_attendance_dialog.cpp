/*
 * Shows an explanation, a spin box for the row height and a checkbox for mobile numbers, and hands
 * the two values out as one struct. Nothing is stored or emitted on confirming: the widgets
 * themselves hold the state, and get_settings reads them when asked. A caller runs the dialog,
 * checks that it was accepted and then calls get_settings while the dialog still exists.
 */
#include "views/components/dialog/export_teacher_attendance_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "views/components/dialog/dialog_enter_keys.h"

namespace tavirel {

namespace {

// Rich text that brings its own direction, font and colours, since the dialog's style sheet sets
// only a background. It is a plain char string, so it has to go through QString::fromUtf8 to keep
// the Farsi letters intact.
const char* const description =
    "<div dir='rtl' style='font-family: Vazir, Tahoma; font-size: 14px; line-height: 1.8; color: #2c3e50;'>"
    "<h3 style='color: #0275d8; margin-bottom: 8px;'>⚙️ تنظیمات خروجی دفتر حضور و غیاب "
    "پرسنل</h3>"
    "<p>تولید دفتر حضور و غیاب همکاران پس از ایجاد برنامه هفتگی انجام می\u200cشود.پس از تولید موفق برنامه، "
    "می\u200cتوانید عوامل اجرایی مدرسه را به\u200cطور موقت به عنوان معلم با حضور در تمام روزها اضافه کنید تا اسامی آن\u200cها "
    "در دفتر حضور و غیاب ثبت شود.سپس، پس از تولید دفتر حضور و غیاب، می\u200cتوانید آن\u200cها را از لیست معلمان حذف "
    "کنید.</p>"
    "<p style='font-size: 13px; color: #555;'>اگر معلمان و عوامل اجرائی مدرس ثبت شده دفتر را تولید کنید، "
    "همچنین می\u200cتوانید ارتفاع مناسب را برای محل امضا تعیین کنید.</p>"
    "</div>";

}  // namespace

ExportTeacherAttendanceDialog::ExportTeacherAttendanceDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("📑 تنظیمات دفتر حضور و غیاب معلمان"));
    setMinimumWidth(500);
    setStyleSheet(QStringLiteral("background-color: white;"));

    auto* main_layout = new QVBoxLayout(this);
    main_layout->setContentsMargins(20, 20, 20, 16);
    main_layout->setSpacing(16);

    auto* label = new QLabel(QString::fromUtf8(description), this);
    // Set explicitly so that the label need not detect from the text whether it holds markup.
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    main_layout->addWidget(label);

    auto* group = new QGroupBox(QStringLiteral("تنظیمات خروجی"), this);
    auto* group_layout = new QVBoxLayout(group);
    auto* height_row = new QHBoxLayout();
    height_row->setAlignment(Qt::AlignRight);
    column_height_spin = new QSpinBox(group);
    // The spin box holds its value within these bounds, so get_settings cannot return a height
    // outside 10 to 40: setting 50 would leave 40.
    column_height_spin->setRange(10, 40);
    // This and the checked box below match the defaults of TeacherAttendanceSettings. Confirming
    // without a change therefore gives a value equal to a default-constructed one, so the two
    // places should be changed together.
    column_height_spin->setValue(30);
    column_height_spin->setFixedWidth(80);
    auto* height_label = new QLabel(QStringLiteral("📏 حداقل ارتفاع ستون:"), group);
    height_label->setStyleSheet(QStringLiteral("font-size: 14px; color: #2c3e50;"));
    height_row->addWidget(column_height_spin);
    height_row->addWidget(height_label);
    group_layout->addLayout(height_row);
    show_mobile_checkbox = new QCheckBox(QStringLiteral(" چاپ شماره موبایل معلمان"), group);
    show_mobile_checkbox->setChecked(true);
    group_layout->addWidget(show_mobile_checkbox, 0, Qt::AlignRight);
    main_layout->addWidget(group);

    auto* buttons = new QHBoxLayout();
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(10);
    buttons->setAlignment(Qt::AlignLeft);
    auto* ok = new QPushButton(QStringLiteral("تأیید"), this);
    ok->setStyleSheet(QStringLiteral(
        "QPushButton {background-color: #3498db; color: white; padding: 6px 16px; border: none;"
        " border-radius: 6px; font-size: 14px;} QPushButton:hover {background-color: #2980b9;}"));
    auto* cancel = new QPushButton(QStringLiteral("انصراف"), this);
    cancel->setStyleSheet(QStringLiteral(
        "QPushButton {background-color: #e0e0e0; color: #2c3e50; padding: 6px 16px; border: none;"
        " border-radius: 6px; font-size: 14px;} QPushButton:hover {background-color: #d5d5d5;}"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    main_layout->addLayout(buttons);

    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Without the mark, Enter typed in the height field could close the dialog as cancelled if
    // this button became the default one.
    DialogEnterKeys::mark_discarding(cancel);
    connect(ok, &QPushButton::clicked, this, &ExportTeacherAttendanceDialog::accepted_clicked);
}

// Closes with the Accepted code only; the chosen values stay in the widgets.
void ExportTeacherAttendanceDialog::accepted_clicked() { accept(); }

// Reads the widgets as they stand, whether the dialog was accepted, cancelled or never shown. The
// result code of exec() is what tells a confirmed choice from an abandoned one.
TeacherAttendanceSettings ExportTeacherAttendanceDialog::get_settings() const {
    return {.column_min_height = column_height_spin->value(),
            .show_mobile = show_mobile_checkbox->isChecked()};
}

}  // namespace tavirel
