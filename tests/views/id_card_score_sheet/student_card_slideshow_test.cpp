/*
 * Steps a card slideshow by hand and checks its index, its timer, the card's HTML and the moment
 * its web view comes into being. Construction leaves the timer stopped, start_slideshow() starts
 * it if there are students, and the view is made only once the widget is painted.
 */
#include "views/id_card_score_sheet/student_card_slideshow.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "views/components/pdf/html_to_pdf.h"
#include "views/id_card_score_sheet/id_card_fixture.h"

namespace tavirel {
namespace {

// The code is derived from the name, so "a" gives "s-a" and differently named pupils get different
// codes.
Student pupil(const std::string& name) {
    Student s;
    s.name = name;
    s.last_name = "نمونه";
    s.code = "s-" + name;
    return s;
}

class SlideshowTest : public testing::IdCardFixture {};

TEST_F(SlideshowTest, CardsFollowTheListAndWrapAround) {
    StudentCardSlideshow show({pupil("a"), pupil("b"), pupil("c")}, 1000);
    EXPECT_EQ(show.expiry_date, "1405/06/31");
    EXPECT_FALSE(show.timer->isActive());
    show.start_slideshow();
    EXPECT_TRUE(show.timer->isActive());
    EXPECT_EQ(show.timer->interval(), 1000);
    std::vector<int> order{show.current_index};
    // Advances directly instead of waiting for the timer. With three pupils the index goes 0, 1, 2
    // and then wraps to 0 and 1.
    for (int i = 0; i < 4; ++i) {
        show.next_slide();
        order.push_back(show.current_index);
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0, 1}));

    const QString card = show.card_html(pupil("a"));
    EXPECT_TRUE(card.contains("اعتبار کارت تا 1405/06/31"));
    // The address is escaped before it goes into the card's markup.
    EXPECT_TRUE(card.contains("خیابان.... شهید &lt;بهشتی&gt; &amp; یاران"));
    EXPECT_TRUE(card.contains("<div class='motto'> محل نمایش جمله ماندگار شما در پشت کارت!</div>"));
}

TEST_F(SlideshowTest, WithoutStudentsNothingStarts) {
    StudentCardSlideshow show({});
    show.start_slideshow();
    EXPECT_FALSE(show.timer->isActive());
    StudentCardSlideshow one({pupil("a")});
    one.start_slideshow();
    // With a single card the next index wraps straight back to 0.
    one.next_slide();
    EXPECT_EQ(one.current_index, 0);
}

TEST_F(SlideshowTest, NoWebViewIsMadeBeforeTheSlideshowIsPainted) {
    StudentCardSlideshow show({pupil("a")}, 1000);
    show.start_slideshow();
    // The widget is still hidden, so handling the pending events paints nothing and no view may
    // appear, although the slideshow has started.
    QCoreApplication::processEvents();
    EXPECT_EQ(show.viewer, nullptr);
    EXPECT_EQ(show.findChild<QWebEngineView*>(), nullptr);
    show.resize(400, 300);
    show.show();
    // Painting happens in the event loop some time after show(), so this polls and goes on as soon
    // as the view exists, giving up after 5000 ms.
    EXPECT_TRUE(QTest::qWaitFor([&] { return show.viewer != nullptr; }, 5000));
    // The view is 30 pixels lower than the 300 pixel high widget.
    EXPECT_EQ(show.viewer->height(), 270);
    EXPECT_EQ(show.viewer->page()->profile(), HtmlToPdf::shared_profile());
}

}  // namespace
}  // namespace tavirel
