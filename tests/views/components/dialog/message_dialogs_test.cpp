/*
 * Drives the confirm and alert dialogs through exec() in two ways. In the first, a zero timer set
 * beforehand presses a button or Escape from inside the dialog's own event loop. In the second,
 * answers placed in a static store per dialog type let exec() return with nobody pressing
 * anything. The stores are shared by the whole process and also log the messages shown, so the
 * fixture empties them around each test.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "views/components/dialog/alert_dialog.h"
#include "views/components/dialog/confirm_dialog.h"
#include "views/components/dialog/message_box.h"

namespace tavirel {
namespace {

// Matches the whole caption exactly and returns null when no button bears it. Several callers
// click the result at once, so a caption changed in a dialog must be changed here too.
QPushButton* button(QDialog& d, const QString& caption) {
    for (auto* b : d.findChildren<QPushButton*>())
        if (b->text() == caption) return b;
    return nullptr;
}

// Runs `act` once the dialog is up, from inside its own event loop.
template <typename F>
void when_shown(QDialog& d, F act) {
    // Has to be set before exec(), which blocks; the timer then fires in the loop exec() starts.
    // With the dialog as context, the call is dropped if the dialog is destroyed first.
    QTimer::singleShot(0, &d, [&d, act] {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
        act();
    });
}

class MessageDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        AlertDialog::answers().clear();
        ConfirmDialog::answers().clear();
        message_box::answers().clear();
    }
    // Clearing afterwards as well keeps a queued answer or a default, such as the one set for
    // alerts below, from reaching a later test.
    void TearDown() override { SetUp(); }
};

TEST_F(MessageDialogs, ConfirmAnswersByButtonAndEscape) {
    struct Case {
        const char* how;
        bool want_result;
        int want_code;
    };
    for (const Case c : {Case{"yes", true, QDialog::Accepted}, Case{"no", false, QDialog::Rejected},
                         Case{"escape", false, QDialog::Rejected}}) {
        SCOPED_TRACE(c.how);
        ConfirmDialog d("حذف شود؟");
        when_shown(d, [&d, c] {
            if (QString(c.how) == "yes") button(d, "بله")->click();
            if (QString(c.how) == "no") button(d, "خیر")->click();
            if (QString(c.how) == "escape") QTest::keyClick(&d, Qt::Key_Escape);
        });
        EXPECT_EQ(d.exec(), c.want_code);
        // The bool member tells the same story as the exit code: yes gives true with Accepted, no
        // and Escape give false with Rejected.
        EXPECT_EQ(d.result, c.want_result);
    }
}

TEST_F(MessageDialogs, AlertIsAcknowledgedWithItsOneButton) {
    AlertDialog ok("✅ ذخیره شد.");
    // False before any answer, so the true seen after exec() comes from the click.
    EXPECT_FALSE(ok.result);
    when_shown(ok, [&ok] { button(ok, "باشه")->click(); });
    EXPECT_EQ(ok.exec(), QDialog::Accepted);
    EXPECT_TRUE(ok.result);

    AlertDialog escaped("❌ خطا");
    when_shown(escaped, [&escaped] { QTest::keyClick(&escaped, Qt::Key_Escape); });
    EXPECT_EQ(escaped.exec(), QDialog::Rejected);
    EXPECT_FALSE(escaped.result);
    EXPECT_EQ(escaped.windowTitle(), "تأیید");
}

TEST_F(MessageDialogs, LayoutAndRichText) {
    ConfirmDialog d("<b>سه</b> کلاس<br>ساخته شد");
    auto* label = d.findChild<QLabel*>();
    ASSERT_TRUE(label);
    EXPECT_TRUE(label->wordWrap());
    // show() returns at once, unlike exec(), and sizes and positions are only meaningful once the
    // window is exposed.
    d.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(label->textFormat(), Qt::AutoText);
    EXPECT_FALSE(label->text().isEmpty());
    EXPECT_GE(d.width(), 380);
    // Yes stands on the leading side, no beside it.
    auto* yes = button(d, "بله");
    auto* no = button(d, "خیر");
    ASSERT_TRUE(yes && no);
    // mapTo puts both buttons in the dialog's coordinates, whatever widget holds them; the larger
    // x is further right, the leading side of a right-to-left layout.
    EXPECT_GT(yes->mapTo(&d, QPoint()).x(), no->mapTo(&d, QPoint()).x());

    // 80 copies of a 12-character phrase, 960 characters: the text must wrap and make the dialog
    // taller.
    ConfirmDialog long_one(QString("پیام طولانی ").repeated(80));
    long_one.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&long_one));
    EXPECT_GE(long_one.width(), 380);
    EXPECT_GT(long_one.height(), d.height());
}

TEST_F(MessageDialogs, QueuedAnswersReplaceTheModalWait) {
    // Answers are used up in the order queued: the first dialog takes true, the second false.
    ConfirmDialog::answers().queue(true);
    ConfirmDialog::answers().queue(false);
    ConfirmDialog first("اول؟");
    EXPECT_EQ(first.exec(), QDialog::Accepted);
    EXPECT_TRUE(first.result);
    ConfirmDialog second("دوم؟");
    EXPECT_EQ(second.exec(), QDialog::Rejected);
    EXPECT_FALSE(second.result);
    EXPECT_EQ(ConfirmDialog::answers().shown, QStringList({"اول؟", "دوم؟"}));

    // A default is not used up, so one call answers both alerts.
    AlertDialog::answers().set_default(true);
    AlertDialog a("یک");
    AlertDialog b("دو");
    EXPECT_EQ(a.exec(), QDialog::Accepted);
    EXPECT_EQ(b.exec(), QDialog::Accepted);
    EXPECT_TRUE(b.result);
    EXPECT_EQ(AlertDialog::answers().shown, QStringList({"یک", "دو"}));

    message_box::answers().queue(QMessageBox::No);
    EXPECT_EQ(message_box::question(nullptr, "سؤال", "ادامه؟"), QMessageBox::No);
    message_box::answers().queue(QMessageBox::Ok);
    EXPECT_EQ(message_box::critical(nullptr, "خطا", "شکست"), QMessageBox::Ok);
    // The log holds the message text, not the title given before it.
    EXPECT_EQ(message_box::answers().shown, QStringList({"ادامه؟", "شکست"}));
}

}  // namespace
}  // namespace tavirel
