/*
 * Checks the path from a stored score to an open SMS dialog: a row is inserted, a RecentScoresBox
 * is built from it, and the button in the first row is clicked. The dialog's two forms are copied
 * while it is on screen, and the copies are compared once it has closed.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>

#include "views/sms/send/custom_sms_widget.h"
#include "views/sms/send/pattern_sms_widget.h"
#include "views/sms/send/send_dialog.h"
#include "views/sms/send/sms_send_fixture.h"
#include "views/students/scores/recent_scores_box.h"

namespace tavirel {
namespace {

class RecentScoresBoxSmsTest : public testing::SmsSendFixture {};

// Without a replacement the row's button runs the SMS dialog itself, both
// forms prefilled for the parents of the row's student.
TEST_F(RecentScoresBoxSmsTest, TheRowsButtonOpensTheSmsDialogForTheParents) {
    const int subject = add_subject("ریاضی", 3, 4);
    const int student = add_student("سارا", "احمدی", "0099", "101", "09121234567");
    sql("INSERT INTO Scores (student_id, subject_id, month, score_index, score_value) VALUES (?, ?, 'مهر', 1, 18)",
        {student, subject});
    RecentScoresBox box;
    struct Seen {
        std::vector<std::string> recipients;
        QString body;
        std::optional<std::string> tag;
        json::Json variables;
        std::optional<std::string> code;
    } seen;
    // Queued before the click because the click returns only when the modal dialog closes: the
    // dialog's own event loop runs this timer, which copies the forms and closes it. Queued
    // afterwards, it would never be reached.
    QTimer::singleShot(0, [&] {
        if (auto* d = qobject_cast<SendSmsDialog*>(QApplication::activeModalWidget())) {
            seen = {d->form->custom_form->selected_recipients, d->form->custom_form->msg_input->toPlainText(),
                    d->form->pattern_form->pattern_tag, d->form->pattern_form->initial_variables,
                    d->form->pattern_form->first_item_student_code};
            d->close();
        }
    });
    qobject_cast<QPushButton*>(box.findChild<QTableWidget*>()->cellWidget(0, 7))->click();
    EXPECT_EQ(seen.recipients, std::vector<std::string>{"09121234567"});
    EXPECT_TRUE(seen.body.contains("احتراما نمره18.0در درس ریاضی")) << seen.body.toStdString();
    EXPECT_EQ(seen.tag, "نمره");
    // The stored 18 goes out as the text "18.0", as in the body.
    EXPECT_EQ(seen.variables, (json::Json{{"score", "18.0"}, {"subject", "ریاضی"}}));
    EXPECT_EQ(seen.code, "0099");
}

}  // namespace
}  // namespace tavirel
