#include "views/components/dialog/dialog_enter_keys.h"

#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <functional>
#include <memory>
#include <vector>

#include "di/student_record_providers.h"
#include "di/viewmodel_providers.h"
#include "views/components/dialog/date_selector_dialog.h"
#include "views/components/dialog/export_teacher_attendance_dialog.h"
#include "views/components/dialog/scheduler_config_dialog.h"
#include "views/components/dialog/school_report_config_dialog.h"
#include "views/components/dialog/score_sheet_config_dialog.h"
#include "views/components/dialog/student_selection_dialog.h"
#include "views/exams/seat_assignment/add_room_dialog.h"
#include "views/schedule/pages/edit/schedule_edit_dialog.h"
#include "views/shell_fixture.h"
#include "views/sms/recipients/dialog_select_recipients.h"
#include "views/student_payments/payment_item/payment_item_dialog.h"
#include "views/student_payments/student_payment_dialog.h"
#include "views/students/enrollment_certificate/enrollment_certificate_dialog.h"
#include "views/students/student_list_maker_exporter/student_list_config_dialog.h"

namespace tavirel::testing {
namespace {

class DialogEnterKeysTest : public ShellTest {
protected:
    // The first field of the dialog's focus chain that takes typing.
    static QWidget* first_field(QDialog& dialog) {
        QWidget* w = &dialog;
        do {
            w = w->nextInFocusChain();
            if (!w->isVisibleTo(&dialog) || !w->isEnabled()) continue;
            if (auto* edit = qobject_cast<QLineEdit*>(w); edit && !edit->isReadOnly()) return edit;
            if (qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w)) return w;
        } while (w != &dialog);
        return nullptr;
    }
};

// Enter typed in a field closes nothing, whether the button row begins with
// the cancel button or with the confirming one; what was typed stays.
TEST_F(DialogEnterKeysTest, EnterInAFieldPressesNoButtonOfTheDialog) {
    add_school(2, 6, true);
    const Student student = [] {
        Student s;
        s.name = "سارا";
        s.last_name = "کریمی";
        s.code = "1234";
        return s;
    }();
    struct Case {
        const char* dialog;
        std::function<QDialog*()> make;
    };
    const std::vector<Case> cases = {
        {"date selector", [] { return new DateSelectorDialog(); }},
        {"student picker", [] { return new StudentSelectionDialog(); }},
        {"teacher attendance register", [] { return new ExportTeacherAttendanceDialog(); }},
        {"SMS recipients", [] { return new SelectRecipientsDialog(); }},
        {"exam room", [] { return new AddRoomDialog(); }},
        {"enrollment certificate",
         [&] { return new EnrollmentCertificateDialog(School{}, student, "دهم", "ریاضی"); }},
        {"class list options", [] { return new StudentListConfigDialog(); }},
        {"timetable period", [] { return new ScheduleEditDialog(); }},
        {"fee item", [] { return new PaymentItemDialog(); }},
        {"payment",
         [&] {
             return new StudentPaymentDialog(nullptr, get_student_viewmodel(),
                                             get_student_payment_viewmodel(), get_payment_item_viewmodel(),
                                             std::nullopt, student);
         }},
        {"generator options", [] { return new SchedulerConfigDialog(5); }},
        {"score book options", [] { return new ScoreSheetConfigDialog(); }},
        {"school report options", [] { return new SchoolReportConfigDialog(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        std::unique_ptr<QDialog> dialog(c.make());
        QSignalSpy finished(dialog.get(), &QDialog::finished);
        dialog->show();
        QWidget* field = first_field(*dialog);
        ASSERT_NE(field, nullptr) << c.dialog;
        field->setFocus();
        auto* edit = qobject_cast<QLineEdit*>(field);
        if (edit) QTest::keyClicks(edit, QStringLiteral("12"));
        const QString typed = edit ? edit->text() : QString();
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
            QTest::keyClick(field, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_TRUE(dialog->isVisible()) << c.dialog;
        EXPECT_EQ(finished.count(), 0) << c.dialog;
        EXPECT_EQ(dialog->result(), 0) << c.dialog;
        if (edit) {
            EXPECT_EQ(edit->text(), typed) << c.dialog;
        }
    }
}

// A focused button still answers Enter, and Qt's own dialogs keep theirs.
TEST_F(DialogEnterKeysTest, AFocusedButtonAndQtsOwnDialogsKeepEnter) {
    AddRoomDialog room;
    QSignalSpy rejected(&room, &QDialog::rejected);
    room.show();
    room.cancel_btn->setFocus();
    QTest::keyClick(room.cancel_btn, Qt::Key_Return);
    EXPECT_EQ(rejected.count(), 1);

    QFileDialog files;
    files.setOption(QFileDialog::DontUseNativeDialog);
    QSignalSpy done(&files, &QDialog::finished);
    files.show();
    auto* name = files.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("list.xlsx"));
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(done.count(), 1);
}

}  // namespace
}  // namespace tavirel::testing
