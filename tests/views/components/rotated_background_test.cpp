/*
 * Renders ArtisticPaintSplash into an image and checks its pixels for translucent blue circles
 * that change from one paint to the next. It also lays a row of ItemCard widgets over the splash,
 * counts them and saves a picture.
 */
#include "views/components/rotated_background.h"

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QImage>
#include <cmath>

#include "views/components/soft_color.h"
#include "views/dashboard/components/box_item_card.h"

namespace tavirel {
namespace {

QImage rendered(ArtisticPaintSplash& w) {
    QImage image(w.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Passing DrawChildren alone leaves out DrawWindowBackground, so unpainted pixels keep alpha
    // 0.
    w.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

TEST(ArtisticPaintSplashTest, TranslucentBlueCirclesOverNothingAndNewOnesEachPaint) {
    ArtisticPaintSplash w;
    EXPECT_TRUE(w.testAttribute(Qt::WA_TranslucentBackground));
    w.resize(400, 400);
    const QImage first = rendered(w);
    const QImage second = rendered(w);
    EXPECT_NE(first, second);

    // Five circles of alpha 30..80 can build up to no more than this.
    const int most = static_cast<int>(255 * (1 - std::pow(1 - 80 / 255.0, 5))) + 2;
    int painted = 0;
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x) {
            const QColor c = first.pixelColor(x, y);
            if (c.alpha() == 0) continue;
            ++painted;
            // The limit is 218: 255 * (1 - 0.686^5) is about 216.2, cut to 216, plus 2.
            ASSERT_LE(c.alpha(), most);
            // At low alpha, 8-bit rounding can distort the colour channels, so their order is
            // compared from 30 upward.
            if (c.alpha() >= 30) {
                EXPECT_GT(c.blue(), c.green());
                EXPECT_GT(c.green(), c.red());
            }
        }
    EXPECT_GT(painted, 0);
    EXPECT_LT(painted, first.width() * first.height());  // transparent around the circles
}

TEST(ArtisticPaintSplashTest, TheFeatureRowLiesOverTheCircles) {
    ArtisticPaintSplash splash;
    splash.setLayoutDirection(Qt::RightToLeft);
    auto* row = new QHBoxLayout(&splash);
    const char* titles[] = {"برنامه هفتگی", "دانش‌آموزان", "پیامک", "امتحانات"};
    for (const char* t : titles)
        row->addWidget(new ItemCard(t, "ساخت، ویرایش و چاپ", generate_soft_color(), QString("ورود"), [] {}));
    splash.resize(1300, 160);
    splash.show();
    // The layout is installed on splash, so addWidget made splash the parent that owns the cards.
    EXPECT_EQ(splash.findChildren<ItemCard*>().size(), 4);
    QImage shot(splash.size(), QImage::Format_ARGB32);
    shot.fill(Qt::white);
    splash.render(&shot);
    shot.save("/tmp/shots-38/feature_row.png");
}

}  // namespace
}  // namespace tavirel
