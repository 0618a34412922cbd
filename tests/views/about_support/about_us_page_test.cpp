/*
 * Runs the about page against a fake version service and checks its version row, update button and
 * retry button. The page starts its check while being constructed, so every reply is set before
 * the page is made. A test then either waits through settle() or, for a cached answer, reads the
 * labels at once. The cache lies outside the page, which is why one page can answer for the next
 * and why the table of cases empties it each time round.
 */
#include "views/about_support/about_us_page.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include "viewmodels/about_app_view_model.h"
#include "views/about_support/web_page_fixture.h"

namespace tavirel {
namespace {

using testing::HttpResponse;

class AboutUsPageTest : public testing::WebPageTest {
protected:
    // The data is spliced in as raw JSON, so callers pass a whole object: {} gives "data": {}}.
    static std::string version_reply(const std::string& data) {
        return R"({"status": "success", "message": "ok", "data": )" + data + "}";
    }
    // The version row once the page's check has ended.
    void settle(AboutUsPage& page) {
        // The flag can drop before the widgets have caught up, so pending events are run before a
        // caller reads the labels. A timeout here is recorded as a failure but leaves only this
        // helper, not the calling test.
        ASSERT_TRUE(wait_for([&] { return !page.about_viewmodel->is_fetching; }));
        QApplication::processEvents();
    }
};

TEST_F(AboutUsPageTest, ThePublishedCodeDecidesWhetherAnUpdateIsOffered) {
    struct Case {
        const char* name;
        std::string data;
        const char* shown;  // in the version row
        bool update_button;
        std::vector<std::string> opened_on_click;
    };
    // The installed code is 16, so 17 brings up the button and 16 does not. An empty object counts
    // as code 0, which is lower and offers nothing. A higher code without a usable link still
    // shows the button, but clicking it opens no address.
    const Case cases[] = {
        {"the installed code",
         R"({"version_name": "2.4", "version_code": 16, "download_link": "https://dl.example/a.exe"})",
         "شما از آخرین نسخه استفاده می‌کنید",
         false,
         {}},
        {"one higher, with a link",
         R"({"version_name": "2.5", "version_code": 17, "download_link": "https://dl.example/setup.exe"})",
         "2.5",
         true,
         {"https://dl.example/setup.exe"}},
        {"one higher, no link", R"({"version_name": "2.5", "version_code": 17})", "2.5", true, {}},
        {"one higher, a link that is no web address",
         R"({"version_name": "2.5", "version_code": 17, "download_link": "file:///C:/Windows/evil.exe"})",
         "2.5",
         true,
         {}},
        {"no code, no name", R"({})", "(کد: 0)", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // No version kept from the case before.
            auto conn = db::get_connection();
            conn->execute("DELETE FROM CacheManager");
            conn->commit();
        }
        reply_json("/app/versions/latest", version_reply(c.data));
        AboutUsPage page;
        settle(page);
        EXPECT_TRUE(page.version_label->text().contains(QString::fromUtf8(c.shown)))
            << page.version_label->text().toStdString();
        EXPECT_EQ(page.update_button->isVisibleTo(&page), c.update_button);
        EXPECT_FALSE(page.retry_button->isVisibleTo(&page));
        // The recorder lives for the whole test, so only addresses added after this point belong
        // to the case. In the fourth case one address is already there from the second, and the
        // slice must come out empty.
        const std::size_t before = recorder.opened().size();
        if (c.update_button) page.update_button->click();
        const auto all = opened();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()),
                  c.opened_on_click);
    }
}

TEST_F(AboutUsPageTest, AnUnreachableServiceOffersARetryThatFetchesOnce) {
    reply("/api/app/versions/latest", HttpResponse{.drop = true});
    AboutUsPage page;
    settle(page);
    EXPECT_EQ(page.version_label->text(), QStringLiteral("خطا در دریافت نسخه: خطایی رخ داده است."));
    EXPECT_TRUE(page.retry_button->isVisibleTo(&page));
    EXPECT_FALSE(page.update_button->isVisibleTo(&page));
    page.resize(900, 700);
    snapshot(page, "about_failed");

    // The working reply replaces the dropped one before the click, so the retry meets a service
    // that answers.
    reply_json("/app/versions/latest",
               version_reply(R"({"version_name": "2.4", "version_code": 16, "download_link": ""})"));
    // Forgets the failed first check, so the count further down covers the two clicks alone.
    server.clear_requests();
    QSignalSpy loading(page.about_viewmodel.get(), &AboutAppVersionViewModel::on_loading_started);
    // What the label says as the fetch starts; on a busy machine the answer
    // may arrive in the same turn of the event loop, so it is read right then.
    QString while_loading;
    // Qt calls directly connected slots in connection order, so a handler the page connected while
    // it was built has already set the label when this one reads it.
    QObject::connect(page.about_viewmodel.get(), &AboutAppVersionViewModel::on_loading_started, &page,
                     [&] { while_loading = page.version_label->text(); });
    page.retry_button->click();
    page.retry_button->click();  // while the first retry runs
    // The signal may have fired inside click() already; waiting without looking at the count first
    // would then sit out the timeout.
    ASSERT_TRUE(loading.count() > 0 || loading.wait(5000));
    EXPECT_EQ(while_loading, QStringLiteral("در حال دریافت آخرین نسخه..."));
    settle(page);
    // Two clicks but one request: the second click must not start a fetch of its own.
    EXPECT_EQ(requests_to("/api/app/versions/latest"), 1u);
    EXPECT_TRUE(page.version_label->text().contains(
        QStringLiteral("نسخه‌ی نصب‌شده فعلی: کد 16")));
    EXPECT_FALSE(page.retry_button->isVisibleTo(&page));
}

TEST_F(AboutUsPageTest, ASecondPageWithinTheHourIsAnsweredFromTheCacheDuringItsBuild) {
    reply_json("/app/versions/latest", version_reply(R"({"version_name": "2.4", "version_code": 16})"));
    {
        // The inner scope destroys the first page, so the second can draw only on what was stored
        // outside it.
        AboutUsPage first;
        settle(first);
    }
    server.clear_requests();
    AboutUsPage second;
    // Nothing is waited for and no events are run here, so the constructor alone must have filled
    // in the version.
    EXPECT_FALSE(second.about_viewmodel->is_fetching);
    EXPECT_TRUE(second.version_label->text().contains(
        QStringLiteral("نسخه‌ی منتشر شده: 2.4 (کد: 16)")));
    EXPECT_EQ(server.request_count(), 0u);
    second.resize(900, 900);
    snapshot(second, "about_shown");
}

}  // namespace
}  // namespace tavirel
