/*
 * Checks the welcome dialog's texts and fixed guide height, then closes it by its button and once
 * more by a queued answer.
 */
#include "views/components/dialog/no_school_error_dialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

namespace tavirel {
namespace {

TEST(NoSchoolErrorDialog, WelcomesAndClosesWithItsButton) {
    NoSchoolErrorDialog d;
    EXPECT_EQ(d.windowTitle(), "خوش آمدید به تاویرل!");
    EXPECT_TRUE(d.isModal());
    EXPECT_EQ(d.findChild<QLabel*>("title")->text(), "به تاویرل خوش آمدید!");
    auto* guide = d.findChild<QTextBrowser*>();
    ASSERT_TRUE(guide);
    EXPECT_EQ(guide->height(), 350);
    EXPECT_TRUE(guide->toPlainText().contains("📘 برنامه هفتگی هوشمند:"));
    EXPECT_TRUE(guide->toPlainText().contains("آماده\u200cاید شروع کنید؟"));
    auto* ok = d.findChild<QPushButton*>();
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->text(), "بله! بریم برای تنظیم مدرسه");

    // Queued before exec() because exec() blocks until the dialog closes; the click runs inside
    // its loop.
    QTimer::singleShot(0, ok, &QPushButton::click);
    EXPECT_EQ(d.exec(), QDialog::Accepted);

    d.resize(1000, 900);  // the guide keeps its height
    d.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(guide->height(), 350);
    // Under half of the 1000-pixel dialog, so the button does not stretch with it.
    EXPECT_LT(ok->width(), 500);

    NoSchoolErrorDialog::answers().queue(false);
    NoSchoolErrorDialog seamed;
    EXPECT_EQ(seamed.exec(), QDialog::Rejected);
    // The answer store is static and no fixture empties it here, so the test does so itself.
    NoSchoolErrorDialog::answers().clear();
}

}  // namespace
}  // namespace tavirel
