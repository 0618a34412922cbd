#include "views/components/dialog/dialog_enter_keys.h"

#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "di/student_record_providers.h"
#include "di/viewmodel_providers.h"
#include "viewmodels/school_view_model.h"
#include "views/components/dialog/attendance_edit_dialog.h"
#include "views/components/dialog/date_selector_dialog.h"
#include "views/components/dialog/export_teacher_attendance_dialog.h"
#include "views/components/dialog/login_dialog.h"
#include "views/components/dialog/scheduler_config_dialog.h"
#include "views/components/dialog/school_report_config_dialog.h"
#include "views/components/dialog/score_sheet_config_dialog.h"
#include "views/components/dialog/student_selection_dialog.h"
#include "views/components/teacher/teacher_select_dialog.h"
#include "views/exams/exam_supervisor/exam_supervisor_assign_dialog.h"
#include "views/exams/seat_assignment/add_room_dialog.h"
#include "views/organization/forms/subject_form.h"
#include "views/schedule/pages/edit/schedule_edit_dialog.h"
#include "views/shell_fixture.h"
#include "views/sms/recipients/dialog_select_recipients.h"
#include "views/student_payments/payment_item/payment_item_dialog.h"
#include "views/student_payments/student_payment_dialog.h"
#include "views/students/attendance/submit_attendance_dialog.h"
#include "views/students/classrooms_from_students_edit_dialog.h"
#include "views/students/discipline_step/discipline_step_view.h"
#include "views/students/enrollment_certificate/enrollment_certificate_dialog.h"
#include "views/students/scores/submit_scores_batch_dialog.h"
#include "views/students/student_list_maker_exporter/student_list_config_dialog.h"
#include "views/students/students_list.h"
#include "views/teachers/teacher_aranger/teacher_arrangement_dialog.h"
#include "views/teachers/teacher_form.h"
#include "views/teachers/teacher_form_elementary_school.h"
#include "views/wallet_charge_dialog/dialog_charge_wallet.h"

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
    static void insert(const std::string& sql) {
        auto c = db::get_connection();
        c->execute(sql);
        c->commit();
    }
    static Student student(int id) {
        Student s;
        s.id = id;
        s.name = "سارا";
        s.last_name = "کریمی";
        s.code = "1234";
        s.classroom_name = "701";
        return s;
    }
    // Runs `check` on the dialog once `open` has shown it modally.
    static void on_modal(const std::function<void(QDialog&)>& check) {
        QTimer::singleShot(0, [check] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d) {
                ADD_FAILURE() << "no dialog was shown";
                return;
            }
            check(*d);
            d->reject();
        });
    }
};

// Every dialog of the program with a field, Return and keypad Enter typed in
// its first field: the button Qt's own handling presses (the dialog's
// default, which without one asking to be is the first button of its focus
// chain), or none where that button would throw the typing away or close
// the dialog without its action, or where the field acts on Enter itself.
// The buttons' own actions are taken off, so a press is only recorded.
// Dialogs without a field (the alert and the confirmation, the welcome, the
// PDF progress, the grade group, classroom and line pickers, the teacher
// shortage, the group delete, the discipline steps and their note, the
// teacher's periods, the teacher import) take Enter only on a focused
// button, which Qt presses; the SMS details' one field, the report's search
// on their second tab, has its own tests; the single student's scores hold
// no default button, as the batch below shows.
TEST_F(DialogEnterKeysTest, EnterInAFieldPressesTheDefaultButtonUnlessItThrowsTheTypingAway) {
    add_school(2, 6, true);
    insert(
        "INSERT INTO Students (name, last_name, code, fathers_name, fathers_mobile_number, classroom_name) "
        "VALUES ('سارا', 'کریمی', '1234', 'حسن', '09121111111', '701')");
    insert(
        "INSERT INTO Attendances (student_id, month, day, is_absent, is_justified) VALUES (1, '7', 2, 1, 0)");
    const School school = *get_school_viewmodel()->get_single_school();
    using Open = std::function<void(const std::function<void(QDialog&)>&)>;
    // A dialog built and shown here.
    auto shown = [](std::function<QDialog*()> make) -> Open {
        return [make](const std::function<void(QDialog&)>& check) {
            std::unique_ptr<QDialog> d(make());
            d->show();
            QApplication::processEvents();
            check(*d);
        };
    };
    struct Case {
        const char* dialog;
        Open open;
        QString pressed;  // empty: none
    };
    const std::vector<Case> cases = {
        // Confirming buttons.
        {"exam room", shown([] { return new AddRoomDialog(); }), "تأیید"},
        {"teacher attendance register", shown([] { return new ExportTeacherAttendanceDialog(); }), "تأیید"},
        {"student picker", shown([] { return new StudentSelectionDialog(); }), "تأیید"},
        {"absence notes", shown([] { return new AttendanceEditDialog(1, get_attendance_viewmodel()); }),
         "✅ ذخیره تغییرات"},
        {"generator options", shown([] { return new SchedulerConfigDialog(5); }), " شروع"},
        {"score book options", shown([] { return new ScoreSheetConfigDialog(); }), "✅ تولید دفتر نمره"},
        {"school report options", shown([] { return new SchoolReportConfigDialog(); }), "✅ تولید گزارش"},
        {"subject", shown([&] { return new SubjectForm(std::nullopt, school); }), "ثبت نهایی"},
        {"elementary teacher", shown([] { return new TeacherFormElementarySchool(); }), "ثبت نهایی"},
        {"derived classes", shown([] { return new ClassroomFromStudentsEditDialog(); }), "💾 ذخیره تغییرات"},
        // Where the first button does something else, Qt presses that.
        {"students picked together", shown([] { return new StudentSelectionDialog(true); }), "✅ انتخاب همه"},
        {"class list options", shown([] { return new StudentListConfigDialog(); }), "➕ اضافه کردن ستون"},
        {"payment", shown([] {
             return new StudentPaymentDialog(nullptr, get_student_viewmodel(),
                                             get_student_payment_viewmodel(), get_payment_item_viewmodel(),
                                             std::nullopt, student(1));
         }),
         "🔁 تغییر دانش\u200cآموز"},
        {"teacher", shown([] { return new TeacherForm(); }), "مدیریت محدودیت\u200cهای زنگ"},
        {"teacher arrangement", shown([&] { return new TeacherArrangementDialog(school); }),
         "افزودن ستون معلم"},
        {"wallet charge", shown([] { return new ChargeWalletDialog(); }), "🔍 آزمایش تعرفه"},
        {"student edit",
         [](const std::function<void(QDialog&)>& check) {
             StudentsList list(nullptr);
             StudentsList::exec_hook() = [&](QDialog& d) {
                 d.show();
                 check(d);
                 return int(QDialog::Rejected);
             };
             list.open_edit_dialog(student(1));
             StudentsList::exec_hook() = nullptr;
         },
         "▼ نمایش اطلاعات تکمیلی اختیاری"},
        // The first button cancels, clears, removes or leaves.
        {"date selector", shown([] { return new DateSelectorDialog(); }), ""},
        {"fee item", shown([] { return new PaymentItemDialog(); }), ""},
        {"enrollment certificate",
         shown([] { return new EnrollmentCertificateDialog(School{}, student(1), "دهم", "ریاضی"); }), ""},
        {"class attendance", shown([] { return new AttendanceDialog(); }), ""},
        {"timetable period", shown([] { return new ScheduleEditDialog(); }), ""},
        {"teacher picker", shown([] { return new TeacherSelectDialog(); }), ""},
        {"exam supervisors", shown([] { return new ExamSupervisorAssignDialog(std::nullopt); }), ""},
        // The code arrives once the dialog is up, as after "📨 دریافت کد ورود با پیامک".
        {"login",
         [](const std::function<void(QDialog&)>& check) {
             LoginDialog d;
             d.show();
             QApplication::processEvents();
             d._on_code_sent({});
             check(d);
         },
         ""},
        {"discipline step",
         [](const std::function<void(QDialog&)>& check) {
             DisciplineStepView view(student(1));
             on_modal(check);
             view.confirm_and_save(QStringLiteral("تذکر"), QStringLiteral("شفاهی"), 1);
         },
         ""},
        // The field runs its search on Enter itself: the search button would run it again.
        {"SMS recipients", shown([] { return new SelectRecipientsDialog(); }), ""},
        // No button of its own asks for Enter.
        {"scores of a subject", shown([] { return new SubmitScoresBySubjectDialog(); }), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        bool checked = false;
        c.open([&](QDialog& d) {
            checked = true;
            QStringList pressed;
            for (QPushButton* b : d.findChildren<QPushButton*>()) {
                QObject::disconnect(b, &QAbstractButton::clicked, nullptr, nullptr);
                QObject::connect(b, &QAbstractButton::clicked, &d, [&pressed, b] { pressed << b->text(); });
            }
            QWidget* field = first_field(d);
            ASSERT_NE(field, nullptr);
            field->setFocus();
            if (auto* edit = qobject_cast<QLineEdit*>(field)) QTest::keyClicks(edit, QStringLiteral("12"));
            QTest::keyClick(field, Qt::Key_Return);
            QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);
            if (c.pressed.isEmpty())
                EXPECT_EQ(pressed, QStringList{});
            else
                EXPECT_EQ(pressed, (QStringList{c.pressed, c.pressed}));
            EXPECT_TRUE(d.isVisible());
        });
        EXPECT_TRUE(checked);
    }
}

// The exam room from the keyboard: a name, Enter, and the room is taken.
TEST_F(DialogEnterKeysTest, EnterInTheRoomNameConfirmsTheRoom) {
    AddRoomDialog room;
    room.show();
    room.name_input->setFocus();
    room.name_input->setText(QStringLiteral("کارگاه"));
    QTest::keyClick(room.name_input, Qt::Key_Return);
    EXPECT_EQ(room.result(), QDialog::Accepted);
    EXPECT_FALSE(room.isVisible());
    ASSERT_TRUE(room.room_config);
    EXPECT_EQ(room.room_config->name, "کارگاه");
    EXPECT_EQ(room.room_config->capacity, 20);
}

// Enter in a field of the fee item dialog, whose first button is "❌ لغو",
// keeps it open with what was typed and stores nothing; Escape still
// rejects it.
TEST_F(DialogEnterKeysTest, EnterKeepsTheFeeItemAndEscapeStillRejects) {
    const int before = count("SELECT COUNT(*) FROM PaymentItems");
    PaymentItemDialog item;
    QSignalSpy finished(&item, &QDialog::finished);
    item.show();
    item.title_input->setFocus();
    item.title_input->setText(QStringLiteral("شهریه"));
    QTest::keyClick(item.title_input, Qt::Key_Return);
    EXPECT_TRUE(item.isVisible());
    EXPECT_EQ(finished.count(), 0);
    EXPECT_EQ(item.title_input->text(), QStringLiteral("شهریه"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM PaymentItems"), before);
    QTest::keyClick(item.title_input, Qt::Key_Escape);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(item.result(), QDialog::Rejected);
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
