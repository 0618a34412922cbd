/*
 * Checks the two feature cards: the narrow one shortens its texts to fixed pixel widths, the wide
 * one shows them whole, and both add a button only when they get a caption and an action. The
 * cards are built directly, without a fixture, and read back through their child widgets.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include "views/dashboard/components/box_item_card.h"
#include "views/dashboard/components/box_wide_card.h"

namespace tavirel {
namespace {

// Must be wider than 280 pixels in the title font, or nothing would be cut and the ellipsis check
// would fail.
const QString kLongTitle = "گزارش کامل حضور و غیاب دانش\u200cآموزان همه کلاس\u200cهای مدرسه در ماه جاری";
const QString kLongText =
    "با این بخش می\u200cتوانید برنامه هفتگی همه کلاس\u200cها را به\u200cصورت خودکار بسازید و آن را برای "
    "معلمان "
    "و دانش\u200cآموزان چاپ کنید؛ هر تغییر دستی هم بی\u200cدرنگ بررسی می\u200cشود.";

// Index 0 is the title and 1 the text, in the order the card creates them.
QLabel* label(QFrame& card, int i) { return card.findChildren<QLabel*>()[i]; }

TEST(FeatureCardTest, TheNarrowCardCutsLongTextsAndKeepsTheWholeTitleInItsTip) {
    ItemCard card(kLongTitle, kLongText);
    // Has to match the card's own title font, because the expected cuts are computed from its
    // metrics.
    QFont title_font;
    title_font.setPointSize(14);
    title_font.setBold(true);
    const QFontMetrics m(title_font);
    EXPECT_EQ(card.maximumWidth(), 310);
    EXPECT_EQ(card.maximumHeight(), QWIDGETSIZE_MAX);
    EXPECT_EQ(label(card, 0)->text(), m.elidedText(kLongTitle, Qt::ElideRight, 280));
    EXPECT_TRUE(label(card, 0)->text().endsWith(QChar(0x2026)));
    EXPECT_EQ(label(card, 0)->toolTip(), kLongTitle);
    // The cut is measured with the title's bold metrics and at 380 pixels, while the label itself
    // is at most 300 wide.
    EXPECT_EQ(label(card, 1)->text(), m.elidedText(kLongText, Qt::ElideRight, 380));
    EXPECT_EQ(label(card, 1)->maximumWidth(), 300);
    EXPECT_FALSE(label(card, 1)->wordWrap());
    EXPECT_TRUE(card.findChildren<QPushButton*>().isEmpty());

    // With wrapping on the text stays whole, and the last argument limits the card's height.
    ItemCard wrapped(kLongTitle, kLongText, "#fde2e4", std::nullopt, {}, true, 200);
    EXPECT_EQ(label(wrapped, 1)->text(), kLongText);
    EXPECT_TRUE(label(wrapped, 1)->wordWrap());
    EXPECT_EQ(wrapped.maximumHeight(), 200);
    // A height of 0 means no limit, the same as leaving it out.
    EXPECT_EQ(ItemCard("a", "b", "#fff", std::nullopt, {}, false, 0).maximumHeight(), QWIDGETSIZE_MAX);
}

TEST(FeatureCardTest, TheWideCardShowsEverythingWhole) {
    // Wrapping is off and a height of 100 is given, yet the wide card neither cuts its texts nor
    // limits its height.
    WideCard card(kLongTitle, kLongText, "#e2f0cb", std::nullopt, {}, false, 100);
    EXPECT_EQ(card.maximumWidth(), QWIDGETSIZE_MAX);
    EXPECT_EQ(card.maximumHeight(), QWIDGETSIZE_MAX);
    EXPECT_EQ(label(card, 0)->text(), kLongTitle);
    EXPECT_EQ(label(card, 1)->text(), kLongText);
    EXPECT_EQ(label(card, 1)->maximumWidth(), QWIDGETSIZE_MAX);
}

TEST(FeatureCardTest, AButtonNeedsBothCaptionAndActionAndRunsOncePerClick) {
    int clicks = 0;
    auto action = [&] { ++clicks; };
    // Three incomplete pairs: a caption without an action, an action without a caption, and an
    // action with an empty caption.
    EXPECT_TRUE(ItemCard("t", "v", "#fff", QString("باز کن"), {}).findChildren<QPushButton*>().isEmpty());
    EXPECT_TRUE(ItemCard("t", "v", "#fff", std::nullopt, action).findChildren<QPushButton*>().isEmpty());
    EXPECT_TRUE(WideCard("t", "v", "#fff", QString(), action).findChildren<QPushButton*>().isEmpty());

    for (bool wide : {false, true}) {
        std::unique_ptr<QFrame> card;
        if (wide)
            card = std::make_unique<WideCard>("t", "v", "#ffffff", QString("باز کن"), action);
        else
            card = std::make_unique<ItemCard>("t", "v", "#ffffff", QString("باز کن"), action);
        auto buttons = card->findChildren<QPushButton*>();
        ASSERT_EQ(buttons.size(), 1);
        EXPECT_TRUE(buttons[0]->styleSheet().contains("QPushButton:hover { background-color: #e0e0e0; }"));
        EXPECT_TRUE(buttons[0]->styleSheet().contains(wide ? "padding: 4px 8px; font-size: 11px"
                                                           : "padding: 6px 10px; font-size: 12px"));
        buttons[0]->click();
        buttons[0]->click();
    }
    // Two kinds of card, clicked twice each, share one counter: 2 x 2 = 4.
    EXPECT_EQ(clicks, 4);
}

TEST(FeatureCardTest, TextsAreNeverReadAsMarkup) {
    ItemCard card("<b>عنوان</b>", "<img src='x'>");
    EXPECT_EQ(label(card, 0)->textFormat(), Qt::PlainText);
    EXPECT_EQ(label(card, 1)->textFormat(), Qt::PlainText);
    // Qt shows a tooltip as rich text when it looks like markup, so such a title is escaped and
    // wrapped in a paragraph. An ordinary title is kept as it is.
    EXPECT_EQ(label(card, 0)->toolTip(), "<p>&lt;b&gt;عنوان&lt;/b&gt;</p>");
}

}  // namespace
}  // namespace tavirel
