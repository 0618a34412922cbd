/*
 * Checks the window that holds the free text form and the pattern form in two tabs, and the two
 * lists that open it. One prefill structure is handed to the tab host, and each form takes the
 * fields it needs from it. The tests read the forms' public members directly. Where a list opens
 * the window modally, a zero timer queued before the click inspects and closes it from inside the
 * nested event loop.
 */
#include "views/sms/send/send_dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>

#include "support/fake_http_server.h"
#include "support/scoped_env.h"
#include "views/sms/send/custom_sms_widget.h"
#include "views/sms/send/pattern_sms_widget.h"
#include "views/sms/send/sms_send_fixture.h"
#include "views/students/attendance/students_with_absent.h"
#include "views/teachers/teacher_list.h"

namespace tavirel {
namespace {

using json::Json;

class SendSmsDialogTest : public testing::SmsSendFixture {};

TEST_F(SendSmsDialogTest, EachFormTakesItsPartOfThePrefill) {
    // Designated initializers have to follow the order in which the fields are declared, and
    // fields left out keep their defaults.
    SendSmsDialog dialog({.preselected_recipients = {"09121234567"},
                          .recipient_name = "علی احمدی",
                          .auto_generate_body = true,
                          .reception_type = "student",
                          .message = "غیبت علی احمدی در تاریخ ۱۴۰۳/۰۲/۱۰ ثبت شد.",
                          .pattern_tag = "نمره",
                          .initial_variables = Json{{"score", "19"}, {"subject", "شیمی"}},
                          .student_code = "1001"});
    EXPECT_EQ(dialog.windowTitle(), "ارسال پیامک به مخاطبین");
    // The window starts on the free text tab even though a pattern tag was given.
    EXPECT_EQ(dialog.form->tabs->currentIndex(), 0);
    EXPECT_EQ(dialog.form->tabs->tabText(1), "🧩 ارسال فوری با الگو - تکی");
    CustomSmsWidget* custom = dialog.form->custom_form;
    PatternSmsWidget* pattern = dialog.form->pattern_form;
    // The given message appears unchanged although auto_generate_body is also set.
    EXPECT_EQ(custom->msg_input->toPlainText(), "غیبت علی احمدی در تاریخ ۱۴۰۳/۰۲/۱۰ ثبت شد.");
    EXPECT_EQ(custom->recipient_label->text(), "به: علی احمدی");
    // The pattern form can be checked only once its list has arrived. The free text form above
    // needed no wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pattern->pattern_combo->isEnabled(); }, 5000));
    EXPECT_EQ(pattern->preview_box->toPlainText(), "نمره علی احمدی در درس شیمی : 19");
    EXPECT_EQ(pattern->first_item_student_code, "1001");
    EXPECT_TRUE(pattern->send_btn->isEnabled());

    dialog.resize(760, 980);
    testing::grab_to(dialog, "sms_send_dialog_free_text.png");
    dialog.form->tabs->setCurrentIndex(1);
    testing::grab_to(dialog, "sms_send_dialog_pattern.png");
}

TEST_F(SendSmsDialogTest, TheHostAloneStartsBothFormsEmpty) {
    // A host built with no prefill shows the defaults: no recipients, the type "student", no
    // generated body and no student code.
    SmsTabsWidget host;
    EXPECT_TRUE(host.custom_form->selected_recipients.empty());
    EXPECT_EQ(host.custom_form->reception_type, "student");
    EXPECT_FALSE(host.custom_form->auto_generate_body);
    EXPECT_EQ(host.pattern_form->recipient_label->text(), "👥 مخاطب: انتخاب نشده");
    EXPECT_FALSE(host.pattern_form->first_item_student_code);
}

TEST_F(SendSmsDialogTest, WithoutASchoolRecordTheFormsLeaveItsPartsEmpty) {
    // The record has to be gone before the forms are built, because they read the school's details
    // for their texts.
    sql("DELETE FROM School");
    SmsTabsWidget host({.preselected_recipients = {"09121234567"}, .recipient_name = "علی احمدی"});
    // The generated body still ends with its fixed closing line. Just the blanks between the
    // missing school details remain after it.
    EXPECT_TRUE(host.custom_form->msg_input->toPlainText().endsWith("حذف نکنید--\n  "));
    PatternSmsWidget* pattern = host.pattern_form;
    ASSERT_TRUE(QTest::qWaitFor([&] { return pattern->pattern_combo->isEnabled(); }, 5000));
    // The preview keeps the variable's label in braces where the school is missing, but the value
    // to be sent is an empty string and does not block the button.
    EXPECT_EQ(pattern->preview_box->toPlainText(), "علی احمدی عزیز، تولدت مبارک. {مدرسه}");
    EXPECT_EQ(pattern->collect_variables(), (Json{{"name", "علی احمدی"}, {"school", ""}}));
    EXPECT_TRUE(pattern->send_btn->isEnabled());
}

TEST_F(SendSmsDialogTest, TheTeacherListOpensTheDialogForItsTeacher) {
    add_teacher("مریم", "احمدی", "09351112222");
    add_teacher("رضا", "توکلی", std::nullopt);
    TeacherList list;
    std::vector<std::pair<std::vector<std::string>, QString>> seen;
    // Must be called before the click: opening the window blocks inside click() until it is
    // closed. The timer fires in the window's own event loop, notes what the form holds, and
    // closes it so that click() can return.
    auto answer_dialog = [&] {
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<SendSmsDialog*>(QApplication::activeModalWidget());
            // This returns from the lambda alone, so a window that did not open shows up again as
            // a missing entry in the size check below.
            ASSERT_NE(d, nullptr);
            seen.emplace_back(d->form->custom_form->selected_recipients,
                              d->form->custom_form->recipient_label->text());
            d->close();
        });
    };
    // The rows stand in the order the teachers were added: row 0 has a number, row 1 has none.
    for (int row : {0, 1}) {
        answer_dialog();
        list.table->cellWidget(row, 2)->findChild<QPushButton*>()->click();
    }
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, std::vector<std::string>{"09351112222"});
    EXPECT_EQ(seen[0].second, "به: مریم احمدی");
    // Without a number the form asks for a recipient instead of sending to none.
    EXPECT_TRUE(seen[1].first.empty());
}

TEST_F(SendSmsDialogTest, TheAbsenceListOpensTheDialogForTheFather) {
    // Photo requests go to a local port on which nothing listens, so the list cannot fetch
    // pictures from a real server. The variable has to be set before the list is built.
    testing::ScopedEnv photos("TAVIREL_PHOTO_BASE",
                              "http://127.0.0.1:" + std::to_string(testing::FakeHttpServer::closed_port()));
    const int s = insert(
        "INSERT INTO Students (name, last_name, code, fathers_name, fathers_mobile_number, classroom_name) "
        "VALUES ('علی', 'احمدی', '3001', 'حسن', '09120001111', '701')");
    // The student's id from the insert above ties the absence to him. One absence gives the single
    // row that is awaited below.
    sql("INSERT INTO Attendances (student_id, month, day, is_absent) VALUES (?, '3', 12, 1)", {s});
    StudentsWithAbsent list;
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.table->rowCount() == 1; }, 5000));
    bool shown = false;
    // Queued before the click for the same reason as in the teacher test. The number is the
    // father's, while the label and the text name the student.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<SendSmsDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        shown = true;
        EXPECT_EQ(d->form->custom_form->selected_recipients, std::vector<std::string>{"09120001111"});
        EXPECT_EQ(d->form->custom_form->recipient_label->text(), "به: علی احمدی");
        // The text contains a zero-width non-joiner, written as an escape because it cannot be
        // seen. Without it the comparison fails.
        EXPECT_TRUE(
            d->form->custom_form->msg_input->toPlainText().startsWith("دانش\u200cآموز گرامی علی احمدی،"));
        EXPECT_EQ(d->form->pattern_form->first_item_student_code, "3001");
        d->close();
    });
    // The cell holds a group of buttons, so the right one is found by its text. click() returns
    // after the timer has closed the window.
    for (auto* b : list.table->cellWidget(0, 5)->findChildren<QPushButton*>())
        if (b->text() == "پیامک") b->click();
    // Guards against a pass with nothing checked, since the expectations above run only if a
    // window was open.
    EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace tavirel
