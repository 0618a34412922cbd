/*
 * Tests the tutorials page from the service's list to finished cards, including pictures, links,
 * error texts and very long lists. The page fetches its list on construction, and pictures arrive
 * later through ImageFetcherThread, so a test waits for the cards first and for the picture
 * outcomes separately. The helpers find cards and pictures by walking the widgets, which ties them
 * to the order in which a card creates its labels.
 */
#include "views/about_support/tutorials_page.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "utils/image_fetcher_thread.h"
#include "viewmodels/tutorials_view_model.h"
#include "views/about_support/web_page_fixture.h"

namespace tavirel {
namespace {

using testing::HttpResponse;

// Encodes a plain picture of known size in memory, so a test can serve it or write it to disk and
// later check how it was scaled.
QByteArray png(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor("#3a7bd5"));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class TutorialsPageTest : public testing::WebPageTest {
protected:
    static std::string list_json(const json::Json& items) {
        return json::Json{{"status", "success"}, {"message", "ok"}, {"data", items}}.dump();
    }
    std::vector<QFrame*> cards(const TutorialsPage& page) {
        std::vector<QFrame*> out;
        // QLabel derives from QFrame, so the first cast also accepts the page's text labels, and
        // the second check takes them out again. Layout items without a widget give a null
        // pointer, which the cast passes through as null.
        for (int i = 0; i < page.scroll_layout->count(); ++i)
            if (auto* f = qobject_cast<QFrame*>(page.scroll_layout->itemAt(i)->widget()))
                if (!qobject_cast<QLabel*>(f)) out.push_back(f);
        return out;
    }
    static QLabel* picture_of(QFrame* card) {
        // A card gets a picture only when one arrives, so null means that none was asked for, none
        // has come yet or loading failed.
        for (QLabel* l : card->findChildren<QLabel*>())
            if (!l->pixmap().isNull()) return l;
        return nullptr;
    }
};

TEST_F(TutorialsPageTest, AnExcerptIsThreeHundredCodePointsAndThreeDots) {
    const QString zwnj = QString(QChar(0x200C));
    const QString emoji = QString::fromUcs4(U"\U0001F4DA", 1);
    // The limit counts code points, not UTF-16 units. 299 letters and a zero-width non-joiner make
    // exactly 300, and so do 299 letters and an emoji, whose two units must not be split. Dots
    // appear only when something was cut, so a text of exactly 300 stays as it is.
    const std::pair<QString, QString> cases[] = {
        {QString(300, u'ا'), QString(300, u'ا')},
        {QString(301, u'ا'), QString(300, u'ا') + "..."},
        {QString(299, u'ب') + zwnj + "ها", QString(299, u'ب') + zwnj + "..."},
        {QString(299, u'ت') + emoji + "x", QString(299, u'ت') + emoji + "..."},
        {"", ""},
    };
    for (const auto& [content, excerpt] : cases) EXPECT_EQ(TutorialsPage::excerpt_of(content), excerpt);
}

TEST_F(TutorialsPageTest, CardsTakeTheirPicturesTitlesAndLinksAsTheServiceGaveThem) {
    const std::string base = server.base_url();
    // Nothing listens on this port, so the picture request fails at the connection, unlike the 404
    // and the HTML body below.
    const std::string unreachable =
        "http://127.0.0.1:" + std::to_string(testing::FakeHttpServer::closed_port());
    reply("/pics/narrow.png", HttpResponse{.status = 200, .body = png(100, 50), .content_type = "image/png"});
    reply("/pics/missing.png", HttpResponse::json(404, "{}"));
    reply("/pics/not-a-picture.png", HttpResponse::html(200, "<html>no</html>"));
    // Only the first card has a picture that can be shown. The second and fifth have no link, the
    // fourth has one that is no web address, and the fifth names no picture, which leaves four
    // picture requests to wait for.
    reply_json(
        "/tutorial/list",
        list_json(json::Json::array(
            {{{"title", "ساخت برنامه <i>هفتگی</i>"},
              {"content", "متن"},
              {"image_url", base + "/pics/narrow.png"},
              {"link", "https://site.example/t/1"}},
             {{"title", ""}, {"content", "بی‌عنوان"}, {"image_url", base + "/pics/missing.png"}},
             {{"title", "سوم"},
              {"content", ""},
              {"image_url", unreachable + "/a.png"},
              {"link", "https://site.example/t/3"}},
             {{"title", "چهارم"},
              {"content", "x"},
              {"image_url", base + "/pics/not-a-picture.png"},
              {"link", "javascript:alert(1)"}},
             {{"title", "پنجم"}, {"content", "بدون عکس"}}})));
    // Each picture's outcome, heard on this thread just before the page hears it.
    int pictures_answered = 0;
    // The fetcher is reached through a shared instance, so the connections need an owner. Declared
    // after the number it changes, this object is destroyed first and takes the connections with
    // it.
    QObject counter;
    ImageFetcherThread* fetcher = ImageFetcherThread::instance();
    QObject::connect(fetcher, &ImageFetcherThread::image_fetched, &counter, [&] { ++pictures_answered; });
    QObject::connect(fetcher, &ImageFetcherThread::image_failed, &counter, [&] { ++pictures_answered; });
    ::testing::internal::CaptureStdout();
    TutorialsPage page;
    ASSERT_TRUE(wait_for([&] { return cards(page).size() == 5; }));
    // Pictures join their cards when they come: four cards ask for one.
    ASSERT_TRUE(wait_for([&] { return pictures_answered == 4; }, 60000));
    // The counter hears the fourth outcome before the page does, so the page's own notice may
    // still be queued. Delivering it now completes the cards and the captured output.
    QCoreApplication::sendPostedEvents();
    const std::string out = ::testing::internal::GetCapturedStdout();

    auto c = cards(page);
    ASSERT_NE(picture_of(c[0]), nullptr);
    // The served picture is 100 pixels wide.
    EXPECT_EQ(picture_of(c[0])->pixmap().width(), 300);  // a narrow picture is enlarged
    for (int i = 1; i < 5; ++i) EXPECT_EQ(picture_of(c[i]), nullptr) << i;
    // Equal first and last positions rule out a second message, but they are also equal when there
    // is none. The next check excludes that.
    EXPECT_EQ(out.find("Image load failed: "),
              out.rfind("Image load failed: "));  // once: the unreachable host
    EXPECT_NE(out.find("Image load failed: "), std::string::npos);
    // A 404 is final: the picture is not asked for again.
    EXPECT_EQ(requests_to("/pics/missing.png"), 1u);

    // The title is the card's first label; a picture's label comes later.
    auto title = [](QFrame* card) { return card->findChildren<QLabel*>()[0]; };
    // The service's markup is shown as written, inside the page's own bold.
    EXPECT_EQ(title(c[0])->textFormat(), Qt::RichText);
    EXPECT_EQ(title(c[0])->text(), "<strong>ساخت برنامه &lt;i&gt;هفتگی&lt;/i&gt;</strong>");
    EXPECT_TRUE(title(c[1])->text().contains(QStringLiteral("عنوان نامشخص")));

    std::vector<QPushButton*> buttons;
    for (QFrame* card : c) {
        auto found = card->findChildren<QPushButton*>();
        buttons.push_back(found.isEmpty() ? nullptr : found[0]);
    }
    // Stops the test before the clicks below could use a null button. The fourth card does get a
    // button; its address is turned down only when clicked.
    ASSERT_TRUE(buttons[0] && buttons[2] && buttons[3]);
    EXPECT_FALSE(buttons[1] || buttons[4]);
    // Clicked out of order, so the recorded sequence shows that each button carries its own card's
    // link.
    buttons[2]->click();
    buttons[0]->click();
    buttons[3]->click();  // not a web address: not opened
    EXPECT_EQ(opened(), (std::vector<std::string>{"https://site.example/t/3", "https://site.example/t/1"}));
    page.resize(1000, 800);
    snapshot(page, "tutorials_cards");
}

TEST_F(TutorialsPageTest, AnEmptyListOrAFailureReplacesTheLoadingText) {
    struct Case {
        const char* name;
        HttpResponse reply;
        QString shown;
    };
    // An empty or null message falls back to the same general text as a dropped connection, so the
    // user is not left with a bare error prefix.
    const Case cases[] = {
        {"empty list", HttpResponse::json(200, list_json(json::Json::array())),
         QStringLiteral("آموزشی برای نمایش وجود ندارد.")},
        {"service error", HttpResponse::json(200, R"({"status": "error", "message": "سرویس در دسترس نیست"})"),
         QStringLiteral("خطا: سرویس در دسترس نیست")},
        {"no connection", HttpResponse{.drop = true}, QStringLiteral("خطا: خطایی رخ داده است.")},
        {"service error without words", HttpResponse::json(200, R"({"status": "error", "message": ""})"),
         QStringLiteral("خطا: خطایی رخ داده است.")},
        {"service error with a null message",
         HttpResponse::json(200, R"({"status": "error", "message": null})"),
         QStringLiteral("خطا: خطایی رخ داده است.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reply("/api/tutorial/list", c.reply);
        TutorialsPage page;
        ASSERT_TRUE(wait_for([&] { return !page.view_model->is_fetching; }));
        QApplication::processEvents();
        QStringList visible;
        for (int i = 0; i < page.scroll_layout->count(); ++i)
            if (auto* l = qobject_cast<QLabel*>(page.scroll_layout->itemAt(i)->widget()))
                visible << l->text();
        // Comparing the whole list also proves that the loading text is gone and not merely joined
        // by the new one.
        EXPECT_EQ(visible, QStringList{c.shown});
    }
}

TEST_F(TutorialsPageTest, TheServicesMarkupIsShownAsTextAndLoadsNothing) {
    QTemporaryDir dir;
    // The file really exists, so an image tag that was interpreted would have a picture to show.
    const QString local = dir.filePath("secret.png");
    {
        QFile f(local);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(png(40, 40));
    }
    const std::string title = "<h1 style='color:red'>بزرگ</h1><img src='file://" + local.toStdString() + "'>";
    const std::string content = "<a href='https://site.example/x'>پیوند</a><img src='file://" +
                                local.toStdString() + "'><img src='" + server.base_url() + "/remote.png'>";
    reply_json("/tutorial/list", list_json(json::Json::array({{{"title", title}, {"content", content}}})));
    TutorialsPage page;
    ASSERT_TRUE(wait_for([&] { return cards(page).size() == 1; }));
    QApplication::processEvents();
    const auto labels = cards(page)[0]->findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 2);
    // Qt's escaping leaves single quotes alone while the page writes them as an entity, so they
    // are replaced here. This must come after the escaping, which would otherwise turn the
    // entity's own ampersand into &amp;.
    EXPECT_EQ(
        labels[0]->text(),
        "<strong>" + QString::fromStdString(title).toHtmlEscaped().replace("'", "&#x27;") + "</strong>");
    EXPECT_EQ(labels[1]->textFormat(), Qt::PlainText);
    // A plain-text label needs no escaping, so the content is compared exactly as it was sent.
    EXPECT_EQ(labels[1]->text(), QString::fromStdString(content));
    page.resize(800, 400);
    snapshot(page, "tutorials_markup_as_text");
}

TEST_F(TutorialsPageTest, ALongListBuildsAStepOfCardsAndTheRestOnDemand) {
    // Twenty thousand tutorials: a reply of about 3 MB, within the size limit.
    const int n = 20'000;
    json::Json items = json::Json::array();
    for (int i = 0; i < n; ++i)
        items.push_back({{"title", "آموزش " + std::to_string(i)},
                         {"content", "متن کوتاه"},
                         {"image_url", server.base_url() + "/pics/" + std::to_string(i) + ".png"},
                         {"link", "https://site.example/t/" + std::to_string(i)}});
    reply_json("/tutorial/list", list_json(items));
    TutorialsPage page;
    const std::size_t step = TutorialsPage::CARDS_PER_STEP;
    ASSERT_TRUE(wait_for([&] { return cards(page).size() == step; }));
    EXPECT_TRUE(page.more_button->isVisibleTo(&page));
    // The button stays last in the layout, below the cards built so far.
    EXPECT_EQ(page.scroll_layout->itemAt(page.scroll_layout->count() - 1)->widget(), page.more_button);
    page.more_button->click();
    auto c = cards(page);
    ASSERT_EQ(c.size(), 2 * step);
    auto title = [](QFrame* card) { return card->findChildren<QLabel*>()[0]->text(); };
    // Looks at both sides of the border between the two steps, where a card could be skipped or
    // built twice.
    for (std::size_t i : {std::size_t{0}, step - 1, step, 2 * step - 1})
        EXPECT_EQ(title(c[i]), QString("<strong>آموزش %1</strong>").arg(i));
    // Pictures are asked for the cards that are built, not the whole list.
    QTest::qWait(200);
    std::size_t pictures = 0;
    for (const auto& r : server.requests()) pictures += r.path.startsWith("/pics/");
    // An upper bound only, because some pictures may not have been requested yet when the wait
    // ends.
    EXPECT_LE(pictures, 2 * step);
}

}  // namespace
}  // namespace tavirel
