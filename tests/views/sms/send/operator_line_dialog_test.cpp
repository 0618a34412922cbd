/*
 * Drives the operator line picker without showing it on screen. The tests build the dialog, wait
 * until lines_ready() says that the asynchronous list has ended, change ticks where there are any,
 * and call accept_selection(). The outcome is then read from result() and the selected line.
 * Replies come from the fixture's SetUp unless a test replaces one before building the dialog.
 */
#include "views/sms/operator_line_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QScrollArea>

#include "views/sms/send/sms_send_fixture.h"

namespace tavirel {
namespace {

class SelectLineDialogTest : public testing::SmsSendFixture {};

TEST_F(SelectLineDialogTest, OneLineAtMostIsTickedAndTheTickedOneComesBack) {
    SelectLineDialog dialog;
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.lines_ready(); }, 5000));
    ASSERT_EQ(dialog.line_checkboxes.size(), 2u);
    EXPECT_EQ(dialog.line_checkboxes[0]->text(), " خط: 3000123  |  تعرفه 150 تومان ");
    EXPECT_EQ(dialog.line_checkboxes[1]->text(), " خط: 98100200  |  تعرفه 210 تومان ");
    EXPECT_TRUE(dialog.line_checkboxes[0]->isChecked());

    // The first line was ticked by default. Ticking the second must clear it, because accepting
    // hands back a single line.
    dialog.line_checkboxes[1]->setChecked(true);
    EXPECT_FALSE(dialog.line_checkboxes[0]->isChecked());
    dialog.resize(520, 420);
    testing::grab_to(dialog, "sms_line_picker.png");
    dialog.accept_selection();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_TRUE(dialog.get_selected_line());
    EXPECT_EQ(dialog.get_selected_line()->line, 98100200);
}

TEST_F(SelectLineDialogTest, UntickingTheOnlyTickedLineChoosesNothing) {
    SelectLineDialog dialog;
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.lines_ready(); }, 5000));
    // Nothing takes over the tick, and accepting still ends with Accepted, so a caller has to
    // check the selected line and not just the dialog's result.
    dialog.line_checkboxes[0]->setChecked(false);
    dialog.accept_selection();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.selected_line);
}

TEST_F(SelectLineDialogTest, AFailedListShowsTheNoticeAlone) {
    // Set before the dialog exists, because construction alone starts the load. lines_ready()
    // turns true after a failure too.
    reply_json("/operator/line/list", R"({"message": "server error"})", 500);
    SelectLineDialog dialog;
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.lines_ready(); }, 5000));
    EXPECT_TRUE(dialog.line_checkboxes.empty());
    QApplication::processEvents();
    const auto labels = dialog.scroll_content->findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 1);
    EXPECT_TRUE(labels[0]->text().startsWith("🙁 هیچ خطی یافت نشد."));
    dialog.accept_selection();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.selected_line);
}

}  // namespace
}  // namespace tavirel
