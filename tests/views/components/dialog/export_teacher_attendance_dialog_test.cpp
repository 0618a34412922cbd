/*
 * Runs the teacher attendance settings dialog modally and checks its defaults, the limits of its
 * spin box and the result of each answer.
 */
#include "views/components/dialog/export_teacher_attendance_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

namespace tavirel {
namespace {

// Runs the dialog as the tab does and presses one of its buttons.
int run_pressing(ExportTeacherAttendanceDialog& d, const QString& caption) {
    // exec() blocks until the dialog closes, so the press is queued first and runs inside exec()'s
    // own event loop. A caption that matches no button would leave exec() waiting.
    QTimer::singleShot(0, &d, [&] {
        for (auto* b : d.findChildren<QPushButton*>())
            if (b->text() == caption) b->click();
    });
    return d.exec();
}

TEST(ExportTeacherAttendanceDialog, DefaultsAndTheTwoAnswers) {
    {
        ExportTeacherAttendanceDialog d;
        EXPECT_EQ(d.windowTitle(), "📑 تنظیمات دفتر حضور و غیاب معلمان");
        EXPECT_EQ(run_pressing(d, "تأیید"), QDialog::Accepted);
        EXPECT_EQ(d.get_settings(), (TeacherAttendanceSettings{30, true}));
    }
    {
        ExportTeacherAttendanceDialog d;
        // The spin box clamps to 10..40: 55 becomes 40 and 5 becomes 10, and the clamped 10 is
        // what get_settings() returns.
        d.column_height_spin->setValue(55);
        EXPECT_EQ(d.column_height_spin->value(), 40);
        d.column_height_spin->setValue(5);
        EXPECT_EQ(d.column_height_spin->value(), 10);
        d.show_mobile_checkbox->setChecked(false);
        EXPECT_EQ(run_pressing(d, "تأیید"), QDialog::Accepted);
        EXPECT_EQ(d.get_settings(), (TeacherAttendanceSettings{10, false}));
    }
    {
        ExportTeacherAttendanceDialog d;
        EXPECT_EQ(run_pressing(d, "انصراف"), QDialog::Rejected);
    }
}

}  // namespace
}  // namespace tavirel
