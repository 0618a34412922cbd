/*
 * Runs the quote panel against a local HTTP server that serves the quote lists, the picture list
 * and one picture. Constructing a panel starts a QuoteFetcherThread; its delivery goes to
 * _update_from_data, which fills the quote and caption and notes the address of the picture to
 * wait for. The picture then ends in _on_image_fetched or _on_image_failed, which compare their
 * address with the noted one. Results cross from worker threads to the main thread, so a test has
 * to let events run before it looks at the labels.
 */
#include "views/dashboard/components/motivation_box/box_motivation.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

#include "services/api/http_client.h"
#include "support/fake_http_server.h"
#include "support/scoped_env.h"
#include "utils/image_fetcher_thread.h"
#include "utils/platform.h"
#include "views/components/hoverable_image_label.h"
#include "views/dashboard/components/motivation_box/quote_fetcher_thread.h"
#include "views/dashboard/dashboard_fixture.h"

namespace tavirel {
namespace {

using testing::HttpRequest;
using testing::HttpResponse;

// Draws a disc on a plain ground and returns the encoded PNG. For 320 x 180 the centre is (160,
// 90) and the radius 180 / 3 = 60.
QByteArray png(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor("#3a7bd5"));
    QPainter p(&image);
    p.setBrush(QColor("#f5c542"));
    p.drawEllipse(QPoint(w / 2, h / 2), h / 3, h / 3);
    // The painter has to let go of the image before it is saved.
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class MotivationalPanelTest : public testing::DashboardFixture {
protected:
    void SetUp() override {
        DashboardFixture::SetUp();
        // Replaced before a panel exists, because a panel starts fetching as soon as it is
        // constructed.
        replace_http_client(std::make_unique<HttpClient>(
            HttpClient::Options{"http://127.0.0.1:9", 2000, make_app_meta_token_store()}));
        // Answers by path. The quotes member is read at the time of the request, so a test can
        // change the reply up to the moment it builds its panel.
        server.set_handler([this](const HttpRequest& r) {
            if (r.path == "/motivation/public.json" || r.path == "/motivation/educational.json")
                return quotes;
            // Built on request because the picture's address contains the server's own. The link
            // holds an ampersand and quotes, and the description angle brackets, to show the
            // escaping in the caption.
            if (r.path == "/motivation/images.json")
                return HttpResponse::json(
                    200, R"([{"image_src": ")" + server.base_url() +
                             R"(/pics/a.png", "image_link": "https://pics.example/a?b=1&c='x'",
                                                   "image_description": "دماوند <در> زمستان"}])");
            if (r.path == "/pics/a.png")
                return HttpResponse{.status = 200, .body = png(320, 180), .content_type = "image/png"};
            return HttpResponse::json(404, "{}");
        });
    }
    // Waits until the panel's fetcher has ended.
    static void settle(MotivationalPanel& panel) {
        if (panel.quote_thread) {
            EXPECT_TRUE(panel.quote_thread->wait(20000));
        }
        // What the thread emitted waits in the main thread's queue; it reaches the panel only when
        // events are processed.
        QCoreApplication::processEvents();
    }

    // Must stay above the next member, whose initialiser already needs the server's address:
    // members are initialised in the order of declaration.
    testing::FakeHttpServer server;
    // Points the panel's addresses at the local server for the length of a test.
    testing::ScopedEnv site{"TAVIREL_PRODUCT_URL", server.base_url()};
    // The padding around both texts is deliberate: the panel has to show them trimmed.
    HttpResponse quotes = HttpResponse::json(200, R"([{"message": " هر روز یک قدم ", "author": " حافظ "}])");
    AccurateDateTimeService* dt = &service_at(QDateTime(QDate(2024, 10, 5), QTime(9, 0)));  // a Saturday
};

TEST_F(MotivationalPanelTest, TheKindChoosesTheQuoteListAndAnEmptyPositionIsDefault) {
    // Only the exact word "education" picks the educational list. The empty kind and the
    // capitalised "Education" both fall back to the public one.
    const std::pair<QString, const char*> cases[] = {
        {"education", "/motivation/educational.json"}, {"public", "/motivation/public.json"},
        {"default", "/motivation/public.json"},        {"", "/motivation/public.json"},
        {"Education", "/motivation/public.json"},
    };
    for (const auto& [type, path] : cases) {
        SCOPED_TRACE(type.toStdString());
        // A null position becomes "default" in the panel and in the thread it starts.
        MotivationalPanel panel(nullptr, type, QString(), false, dt);
        EXPECT_EQ(panel.quote_url, QString::fromStdString(server.base_url()) + path);
        EXPECT_EQ(panel.image_gallery, QString::fromStdString(server.base_url()) + "/motivation/images.json");
        EXPECT_EQ(panel.position, "default");
        EXPECT_EQ(panel.quote_thread->position, "default");
        EXPECT_EQ(panel.date_label, nullptr);
        // With no date line the quote is the first item of the layout.
        EXPECT_EQ(panel.layout->itemAt(0)->widget(), panel.quote_label);
        settle(panel);
    }
}

TEST_F(MotivationalPanelTest, TheDateLineHasTheWeekdayAndPersianDigits) {
    MotivationalPanel panel(nullptr, "public", QString("row_1"), true, dt);
    ASSERT_NE(panel.date_label, nullptr);
    // 5 October 2024 is 14 Mehr 1403, written with Persian digits after the name of the day.
    EXPECT_EQ(panel.date_label->text(), "شنبه - ۱۴۰۳/۰۷/۱۴");
    EXPECT_EQ(panel.layout->itemAt(0)->widget(), panel.date_label);
    settle(panel);
}

TEST_F(MotivationalPanelTest, ADeliveryFillsTheQuoteAndAnEscapedCaption) {
    MotivationalPanel panel(nullptr, "public", QString("row_1"), false, dt);
    // Lets the panel's own delivery arrive first, so that it cannot overwrite the texts set by the
    // cases below.
    settle(panel);
    struct Case {
        QVariantMap data;
        QString quote;
        QString caption;
        bool picture;
    };
    // A blank author drops the dash, while an empty message keeps it. A javascript link gives no
    // anchor and a file address no picture; the https ones are accepted. Names and links are
    // escaped before they enter the caption.
    const Case cases[] = {
        {{{"message", "پیام"}, {"author", "   "}}, "پیام", "📍  ", false},
        {{{"message", ""}, {"author", "سعدی"}}, " — سعدی", "📍  ", false},
        {{{"message", "م"}, {"image_description", "<b>کوه</b>"}}, "م", "📍 &lt;b&gt;کوه&lt;/b&gt; ", false},
        {{{"message", "م"}, {"image_link", "javascript:alert(1)"}}, "م", "📍  ", false},
        {{{"message", "م"},
          {"image_link", "https://a.example/p?x=1&y='2'"},
          {"image_src", "file:///etc/passwd"}},
         "م",
         "📍  — <a href='https://a.example/p?x=1&amp;y=&#x27;2&#x27;'>مشاهده</a>",
         false},
        {{{"message", "م"}, {"image_src", "https://pics.example/b.png"}}, "م", "📍  ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        panel._update_from_data(c.data);
        EXPECT_EQ(panel.quote_label->text(), c.quote);
        EXPECT_EQ(panel.caption_label->text(), c.caption);
        // A delivery without a usable picture address leaves nothing to wait for, even if an
        // earlier one had set an address.
        EXPECT_EQ(panel._current_image_url.has_value(), c.picture);
    }
    EXPECT_EQ(panel._current_image_url, "https://pics.example/b.png");

    // Has to exist before the links are activated, since it is what collects the opened addresses.
    // Two are activated and only the web address is opened, unescaped.
    platform::UrlOpenRecorder recorder;
    emit panel.caption_label->linkActivated("https://a.example/p?x=1&y='2'");
    emit panel.caption_label->linkActivated("file:///etc/passwd");
    ASSERT_EQ(recorder.opened().size(), 1u);
    EXPECT_EQ(recorder.opened()[0].toString(), "https://a.example/p?x=1&y='2'");
}

TEST_F(MotivationalPanelTest, OnlyTheAwaitedPictureIsTaken) {
    MotivationalPanel panel(nullptr, "public", QString("row_1"), false, dt);
    settle(panel);
    // The settled delivery may have left an address here, so it is removed to get the state before
    // a delivery.
    panel._current_image_url.reset();
    panel._on_image_fetched("https://x/a.png", png(10, 10));  // before any delivery
    EXPECT_TRUE(panel.image_label->pixmap().isNull());

    // The whole address is compared, including the part after the question mark.
    panel._current_image_url = "https://x/a.png?code=123";
    panel._on_image_fetched("https://x/other.png", png(10, 10));
    EXPECT_TRUE(panel.image_label->pixmap().isNull());
    ::testing::internal::CaptureStdout();
    // Of these three calls the first is ignored, as its address is not the awaited one. The second
    // has the right address but bytes that are no picture. The third is still reported, so the bad
    // bytes did not end the wait; its message leaves out the query.
    panel._on_image_failed("https://x/other.png", "HTTP 404");
    panel._on_image_fetched("https://x/a.png?code=123", "not a picture");
    panel._on_image_failed("https://x/a.png?code=123", "HTTP 500");
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(
        out,
        "⚠️ خطا در بارگذاری تصویر از داده\u200cها!\n⚠️ خطا در دانلود تصویر https://x/a.png: "
        "HTTP "
        "500\n");
}

TEST_F(MotivationalPanelTest, TheDaysPickAndItsPictureArriveWithoutBlocking) {
    auto* page = new QWidget();
    page->setLayoutDirection(Qt::RightToLeft);
    auto* row = new QHBoxLayout(page);
    auto* panel = new MotivationalPanel(nullptr, "public", QString("row_1"), true, dt);
    // The layout hands the panel to the page as its child, so deleting the page at the end deletes
    // the panel too.
    row->addWidget(panel);
    page->resize(340, 420);
    page->show();
    // The event loop has not run yet, so the placeholder is still there.
    EXPECT_EQ(panel->quote_label->text(), "در حال بارگذاری...");
    // The picture is requested only after the quote has been delivered, so once it shows, both
    // texts are in place as well.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel->image_label->pixmap().isNull(); }, 20000));
    EXPECT_EQ(panel->quote_label->text(), "هر روز یک قدم — حافظ");
    EXPECT_EQ(
        panel->caption_label->text(),
        "📍 دماوند &lt;در&gt; زمستان — <a href='https://pics.example/a?b=1&amp;c=&#x27;x&#x27;'>مشاهده</a>");
    // The picture covers the label, cut on the overflowing sides.
    const QSize shown = panel->image_label->pixmap().size();
    // Scaled by the larger of the two ratios: on a label of 300 x 200, for example, a 320 x 180
    // picture grows by 200 / 180 to about 356 x 200, matching the height and overflowing the
    // width.
    EXPECT_GE(shown.height(), panel->image_label->height());
    EXPECT_GE(shown.width(), panel->image_label->width());
    EXPECT_TRUE(shown.height() == panel->image_label->height() ||
                shown.width() == panel->image_label->width());
    QApplication::processEvents();
    testing::grab_to(*page, "shots-38/motivation_panel.png");
    delete page;
}

TEST_F(MotivationalPanelTest, APanelMayGoWhileItsFetchStillRuns) {
    // Set before the panel is built, so that its very first request is left without an answer.
    quotes = HttpResponse{.hang = true};
    auto* panel = new MotivationalPanel(nullptr, "public", QString("row_1"), false, dt);
    // Watches the thread without owning it and turns null once the thread object is destroyed.
    QPointer<QuoteFetcherThread> thread = panel->quote_thread;
    ASSERT_TRUE(thread && thread->isRunning());
    // Qt aborts the program if a QThread object is destroyed while running, so the thread must not
    // go down with its panel.
    delete panel;
    // It ends on its own (the list request times out) and then goes.
    EXPECT_TRUE(QTest::qWaitFor([&] { return thread.isNull(); }, 20000));
}

}  // namespace
}  // namespace tavirel
