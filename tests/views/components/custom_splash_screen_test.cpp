/*
 * Checks the splash window's frame, size and content, then that close_after closes it from the
 * event loop before running the callback.
 */
#include "views/components/custom_splash_screen.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QTest>

namespace tavirel {
namespace {

TEST(CustomSplashScreen, FramelessFixedAndBusy) {
    CustomSplashScreen splash;
    EXPECT_FALSE(splash.isVisible());
    // Masking out the type bits leaves only the hint flags to compare.
    EXPECT_EQ(splash.windowFlags() & ~Qt::WindowType_Mask & ~Qt::Window,
              Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    EXPECT_EQ(splash.minimumSize(), QSize(500, 350));
    EXPECT_EQ(splash.maximumSize(), QSize(500, 350));
    // A QProgressBar with both limits at 0 shows a moving busy indicator, not a percentage.
    EXPECT_EQ(splash.progress->minimum(), 0);
    EXPECT_EQ(splash.progress->maximum(), 0);
    const auto labels = splash.findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 2);
    EXPECT_FALSE(labels[0]->pixmap().isNull());  // the logo
    EXPECT_LE(labels[0]->pixmap().width(), 200);
    EXPECT_EQ(labels[1]->text(), "سلام، به تاویرل خوش آمدید...");
}

TEST(CustomSplashScreen, ClosesFirstThenRunsEachCallback) {
    CustomSplashScreen splash;
    splash.show();
    QStringList calls;
    splash.close_after(0, [&] { calls << QString("first:%1").arg(splash.isVisible()); });
    splash.close_after(30, [&] { calls << "second"; });
    // A null callback is accepted: this call falls due between the other two and adds nothing, so
    // calls ends at 2.
    splash.close_after(10, nullptr);
    EXPECT_TRUE(calls.isEmpty());  // only from the event loop
    QTRY_COMPARE_WITH_TIMEOUT(calls.size(), 2, 60000);
    EXPECT_EQ(calls, QStringList({"first:0", "second"}));
    EXPECT_FALSE(splash.isVisible());
}

}  // namespace
}  // namespace tavirel
