/*
 * Tests the two kinds of short message: the floating Toast and the MessageCard that sits in a
 * page's layout. The toast tests cover its placement and its timer, which each new message starts
 * afresh. The card tests go through show_message with a small host window, which holds the current
 * card in message_container. Replaced cards are deleted later through the event loop, so the tests
 * flush those deletions before counting.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "views/components/message_card.h"
#include "views/components/toast.h"

namespace tavirel {
namespace {

TEST(LevelSheets, FourLevelsAndTheGreyFallback) {
    struct Case {
        const char* level;
        const char* background;
        const char* border;
    };
    const Case cases[] = {{"info", "#d9edf7", "#31708f"},
                          {"warning", "#fcf8e3", "#8a6d3b"},
                          {"error", "#f2dede", "#a94442"},
                          {"success", "#dff0d8", "#3c763d"},
                          {"critical", "#eee", "#999"}};
    for (const Case& c : cases) {
        // Both sheets begin with the same three declarations and differ in the padding alone, 8px
        // against 10px. "critical" is not a known level and so gets the grey pair.
        const QString want_head =
            QStringLiteral("background-color: %1;\nborder: 1px solid %2;\nborder-radius: 8px;\n")
                .arg(c.background, c.border);
        EXPECT_EQ(Toast::_get_stylesheet(c.level), want_head + "padding: 8px;\nfont-size: 13px;") << c.level;
        EXPECT_EQ(MessageCard::_get_stylesheet(c.level), want_head + "padding: 10px;\nfont-size: 13px;")
            << c.level;
    }
}

TEST(Toast, StartsHiddenAndPlacesItselfOverTheParent) {
    Toast toast;
    EXPECT_TRUE(toast.isHidden());
    EXPECT_TRUE(toast.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(toast.windowFlags() & Qt::WindowStaysOnTopHint);

    QWidget parent;
    parent.setGeometry(100, 100, 800, 600);
    toast.setFixedSize(300, 60);
    toast.show_message("ذخیره شد", "success", 3000, &parent);
    EXPECT_TRUE(toast.isVisible());
    // Centred across the parent: 100 + (800 - 300) / 2 = 350. The parent ends at y = 700 and the
    // toast at 590 + 60 = 650, which leaves 50 pixels below it.
    EXPECT_EQ(toast.pos(), QPoint(350, 590));
    EXPECT_EQ(toast.label->text(), "ذخیره شد");

    // Wider than its parent by an odd number of pixels: the odd one goes left.
    parent.setGeometry(100, 100, 200, 600);
    toast.setFixedSize(251, 60);
    toast.show_message("پیام", "info", 3000, &parent);
    // (200 - 251) / 2 is -25.5, rounded down to -26. Plain integer division in C++ would cut it to
    // -25 and put the toast one pixel further right.
    EXPECT_EQ(toast.x(), 100 - 26);

    // Without a parent it stays where it was.
    const QPoint before = toast.pos();
    toast.show_message("دیگر", "error");
    EXPECT_EQ(toast.pos(), before);
    toast.close();
}

TEST(Toast, NewMessageRestartsTheCountdown) {
    // The second countdown is far longer than any wait here and the third's
    // far shorter, so neither check depends on how soon the machine wakes.
    Toast toast;
    toast.show_message("اول", "info", 50);
    toast.show_message("دوم", "warning", 600000);
    QTest::qWait(200);  // past the first message's end
    // If the first 50 ms countdown were still running, it would have hidden the second message by
    // now.
    EXPECT_TRUE(toast.isVisible());
    EXPECT_EQ(toast.label->text(), "دوم");
    toast.show_message("سوم", "info", 50);
    // The minute is just an upper limit; the wait ends as soon as the toast is hidden.
    QTRY_VERIFY_WITH_TIMEOUT(toast.isHidden(), 60000);
    EXPECT_EQ(toast.minimumWidth(), 250);
    EXPECT_GE(toast.width(), 250);
    EXPECT_GE(toast.height(), 50);
}

TEST(Toast, SharedToastIsOneObject) {
    Toast* a = get_toast_message_card();
    EXPECT_EQ(a, get_toast_message_card());
    // Without a parent, no window takes the shared toast with it when it is destroyed.
    EXPECT_EQ(a->parent(), nullptr);
}

// A page with three buttons below the message area, so that the tests can see what a card does to
// its neighbours.
class Host : public QWidget, public MessageHost {
public:
    Host() {
        auto* layout = new QVBoxLayout(this);
        message_container = new QVBoxLayout();
        // Added before the buttons, so cards appear above them.
        layout->addLayout(message_container);
        for (int i = 0; i < 3; ++i) layout->addWidget(buttons[i] = new QPushButton(QString::number(i)));
        // Takes up the spare height. Without it the buttons would spread over the window, and
        // their positions would not show the card's height plainly.
        layout->addStretch();
        resize(500, 300);
    }
    QPushButton* buttons[3];
};

TEST(MessageCard, ShowMessageKeepsExactlyTheNewestCard) {
    Host host;
    host.show();
    show_message(host, "اول", "info");
    // A QPointer turns null when its object is deleted, which makes the deletion of the old card
    // visible below.
    QPointer<MessageCard> first = host.message_card;
    ASSERT_TRUE(first);
    first->close_btn->click();  // closed cards are replaced as well
    EXPECT_TRUE(first->isHidden());
    show_message(host, "<b>دوم</b>", "error");
    // deleteLater takes effect when the event loop handles it. No loop runs here, so the pending
    // deletions are carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(host.message_container->count(), 1);
    EXPECT_EQ(host.message_card->label->text(), "<b>دوم</b>");
    EXPECT_EQ(host.message_card->parentWidget(), &host);

    host.message_card->dismiss();
    // dismiss takes the card out of the host altogether, unlike the close button above. The next
    // show_message has to cope with a card that is already gone and still leave exactly one.
    EXPECT_EQ(host.message_card->parentWidget(), nullptr);
    show_message(host, "سوم", "success");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(host.message_container->count(), 1);
    EXPECT_EQ(host.message_card->label->text(), "سوم");
}

TEST(MessageCard, CloseMarkAutoCloseAndHeightCap) {
    MessageCard plain("اطلاعیه", "info", false);
    EXPECT_EQ(plain.close_btn, nullptr);
    EXPECT_TRUE(plain.findChildren<QPushButton*>().isEmpty());

    MessageCard capped(QString("متن بلند ").repeated(200), "error", false, false, 10000, 200);
    EXPECT_EQ(capped.maximumHeight(), 200);
    // The label has a smaller cap than the card: 100 of the 200 pixels.
    EXPECT_EQ(capped.label->maximumHeight(), 100);

    Host host;
    host.show();
    show_message(host, "موقت", "success", true, true, 200);
    QPointer<MessageCard> temp = host.message_card;
    QTRY_VERIFY_WITH_TIMEOUT(temp->isHidden(), 60000);
    // A replaced card's timer finds nothing when it fires.
    show_message(host, "موقت دوم", "success", true, true, 100);
    show_message(host, "ماندگار", "info", false);
    // Longer than the 100 ms of the replaced card, so its timer has run out by the time the
    // staying card is checked.
    QTest::qWait(250);
    EXPECT_TRUE(host.message_card->isVisible());
}

// Every card, whether it stays, can be closed or closes by itself, is
// appended to the host's message container and takes its place in the
// layout: what lies below moves down and nothing lies under the card. A
// closed card takes no space.
TEST(MessageCard, EveryCardTakesItsPlaceInTheLayout) {
    struct Case {
        const char* what;
        bool closable, auto_close;
    };
    for (const Case& c : {Case{"closable", true, false}, Case{"closing by itself", false, true},
                          Case{"staying", false, false}}) {
        SCOPED_TRACE(c.what);
        Host host;
        host.show();
        // Lets the layout place the buttons, since their positions without a card are the baseline
        // for the checks below.
        QApplication::processEvents();
        QList<QRect> before;
        for (auto* b : host.buttons) before << b->geometry();
        show_message(host, QString("پیام ").repeated(40), "error", c.closable, c.auto_close, 300);
        QPointer<MessageCard> card = host.message_card;
        QApplication::processEvents();
        // Has to hold before the next line, because itemAt(0) returns null for an empty layout.
        ASSERT_EQ(host.message_container->count(), 1);
        EXPECT_EQ(host.message_container->itemAt(0)->widget(), card.data());
        EXPECT_EQ(card->parentWidget(), &host);
        EXPECT_TRUE(card->isVisible());
        for (int i = 0; i < 3; ++i) {
            // A lower bound, as the layout may add spacing: with a card 60 pixels high, a button
            // that was at y = 10 must be at 70 or below.
            EXPECT_GE(host.buttons[i]->y(), before[i].y() + card->height()) << i;
            EXPECT_FALSE(host.buttons[i]->geometry().intersects(card->geometry())) << i;
        }
        if (c.closable) card->close_btn->click();
        if (c.auto_close) QTRY_VERIFY_WITH_TIMEOUT(card->isHidden(), 60000);
        // The staying card is still visible at this point and skips this check. For the other two,
        // the buttons must return to exactly their old places, so not even spacing may remain.
        if (card->isHidden()) {
            QApplication::processEvents();
            for (int i = 0; i < 3; ++i) EXPECT_EQ(host.buttons[i]->geometry(), before[i]) << i;
        }
    }
}

}  // namespace
}  // namespace tavirel
