/*
 * Sends made-up enter and leave events straight to a shown label and reads its _hover_popup, which
 * must hold a picture of the expected size while hovered and be gone after the leave. The last
 * test checks the placement arithmetic alone, without a widget.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QEnterEvent>
#include <QLabel>
#include <QTest>

#include "views/components/hover_preview.h"
#include "views/components/hoverable_image_label.h"
#include "views/components/rounded_hover_image.h"

namespace tavirel {
namespace {

QPixmap picture(int w, int h) {
    QPixmap p(w, h);
    p.fill(Qt::darkCyan);
    return p;
}

template <typename W>
void enter(W& w) {
    QEnterEvent e(QPointF(2, 2), QPointF(2, 2), w.mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(&w, &e);
}

template <typename W>
void leave(W& w) {
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(&w, &e);
}

// The popup must not be null. QSize() is -1 by -1, so a popup without a label matches no wanted
// size.
QSize preview_size(QDialog* popup) {
    auto* label = popup->findChild<QLabel*>();
    return label ? label->pixmap().size() : QSize();
}

TEST(HoverableImageLabel, PreviewIsCappedAt500AndNeverEnlarged) {
    struct Case {
        QSize in, want;
    };
    // The aspect ratio is kept: 1000x500 is halved to 500x250, while 200x100 already fits and
    // stays as it is.
    for (const Case c :
         {Case{{500, 500}, {500, 500}}, Case{{1000, 500}, {500, 250}}, Case{{200, 100}, {200, 100}}}) {
        HoverableImageLabel label;
        label.setPixmap(picture(c.in.width(), c.in.height()));
        label.show();
        enter(label);
        EXPECT_FALSE(label._hover_popup);  // waits 400 ms
        QTRY_VERIFY_WITH_TIMEOUT(label._hover_popup, 60000);
        EXPECT_EQ(preview_size(label._hover_popup), c.want);
        EXPECT_EQ(label._hover_popup->windowFlags() & Qt::WindowType_Mask, Qt::ToolTip);
        leave(label);
        EXPECT_FALSE(label._hover_popup);
    }
}

TEST(HoverableImageLabel, LeavingEarlyShowsNothingAndClearKeepsThePicture) {
    HoverableImageLabel label;
    label.setPixmap(picture(50, 50));
    label.show();
    enter(label);
    QTest::qWait(100);
    leave(label);
    // 100 + 450 ms is past the 400 ms delay, so a popup still pending after the leave would have
    // appeared by now.
    QTest::qWait(450);
    EXPECT_FALSE(label._hover_popup);

    label.clear();  // the shown picture goes, the stored one stays
    EXPECT_FALSE(label._original_pixmap.isNull());
    label.setPixmap(QPixmap());
    EXPECT_TRUE(label._original_pixmap.isNull());
    enter(label);
    QTest::qWait(450);
    EXPECT_FALSE(label._hover_popup);
}

TEST(RoundedHoverImage, ThumbnailAndImmediatePreview) {
    RoundedHoverImage small(45);
    EXPECT_EQ(small.size(), QSize(45, 45));
    EXPECT_TRUE(small.styleSheet().contains("border-radius: 22px;"));

    struct Case {
        QSize in, want;
    };
    // Here the longer side always becomes 300, so small pictures grow: 100x50 triples to 300x150,
    // and 600x1200 shrinks to a quarter, 150x300.
    for (const Case c : {Case{{100, 50}, {300, 150}}, Case{{600, 1200}, {150, 300}}}) {
        RoundedHoverImage thumb;
        thumb.setText("⏳");
        EXPECT_TRUE(thumb._original_pixmap.isNull());
        thumb.setPixmap(picture(c.in.width(), c.in.height()));
        EXPECT_TRUE(thumb.hasScaledContents());
        thumb.show();
        enter(thumb);
        ASSERT_TRUE(thumb._hover_popup);
        EXPECT_EQ(preview_size(thumb._hover_popup), c.want);
        leave(thumb);
    }
}

TEST(RoundedHoverImage, HoveringManyTimesLeavesNoPopups) {
    RoundedHoverImage thumb;
    thumb.setPixmap(picture(80, 80));
    thumb.show();
    for (int i = 0; i < 100; ++i) {
        enter(thumb);
        leave(thumb);
    }
    // No event loop runs between the rounds, so child popups merely queued for deletion would
    // still be found here.
    EXPECT_TRUE(thumb.findChildren<QDialog*>().isEmpty());
}

TEST(HoverPreview, PlacementKeepsInsideRightAndBottomEdges) {
    const QRect screen(0, 0, 1920, 1040);  // right 1919, bottom 1039
    // The popup goes 10 pixels right of and below the point. Each axis is corrected alone: 1800 +
    // 10 + 300 passes 1919, so x becomes 1609 while y stays 110.
    EXPECT_EQ(detail::hover_preview_position({100, 100}, {300, 200}, screen), QPoint(110, 110));
    EXPECT_EQ(detail::hover_preview_position({1800, 100}, {300, 200}, screen), QPoint(1919 - 300 - 10, 110));
    EXPECT_EQ(detail::hover_preview_position({100, 1000}, {300, 200}, screen), QPoint(110, 1039 - 200 - 10));
    EXPECT_EQ(detail::hover_preview_position({1900, 1030}, {300, 200}, screen), QPoint(1609, 829));
}

}  // namespace
}  // namespace tavirel
