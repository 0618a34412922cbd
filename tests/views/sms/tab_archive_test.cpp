/*
 * Exercises the SMS archive tab against canned service replies: how messages become rows, how rows
 * arrive in batches, and how search, refresh, retry and the detail button behave. Tabs read
 * through the shared SMS view-model, whose cache prime_cache can fill before a tab is built;
 * without it the tab has to fetch for itself. Status text and rows can change at different
 * moments, so cases wait for them separately with status_becomes and rows_become. Comparing
 * request counts on "/sms/archive" tells a cached answer from a new fetch.
 */
#include "views/sms/tab_archive.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>

#include "views/components/net_request_status_view.h"
#include "views/sms/sms_archive_fixture.h"
#include "views/sms/sms_details/delivery_report_tab.h"
#include "views/sms/sms_details/sms_detail_dialog.h"

namespace tavirel {
namespace {

using json::Json;

// `count` messages, the newest first, as the service lists them.
std::string archive_of(int count, const std::string& text = "پیام") {
    // The id is also the last word of the text, so a cell tells which message it holds: of 40
    // messages, row 0 reads 40 and row 39 reads 1.
    Json data = Json::array();
    for (int i = count; i >= 1; --i)
        data.push_back({{"id", i},
                        {"mobile_numbers", "0912000000" + std::to_string(i % 10)},
                        {"operator_line", "3000"},
                        {"message", text + " " + std::to_string(i)},
                        {"status", "finished"},
                        {"created_at", "2024-03-20T10:30:00Z"}});
    return Json{{"data", data}}.dump();
}

class SmsArchiveTabTest : public testing::SmsArchiveFixture {
protected:
    void TearDown() override {
        // The hook is static, and the detail button case installs a lambda that captures its
        // locals by reference, so it must not stay in place after the case.
        SmsArchiveTab::exec_hook() = nullptr;
        SmsArchiveFixture::TearDown();
    }
    static QString status_of(const SmsArchiveTab& tab) {
        return tab.net_request_status_view->status_label->text();
    }
    static bool status_becomes(const SmsArchiveTab& tab, const QString& text) {
        // qWaitFor keeps the event loop running while it polls, so replies and timers can still
        // change the label during the wait.
        return QTest::qWaitFor([&] { return status_of(tab) == text; }, 5000);
    }
    // Fills the view-model's cache with `count` messages.
    void prime_cache(int count, const std::string& text = "پیام") {
        reply_archive(archive_of(count, text));
        auto vm = get_sms_viewmodel();
        QSignalSpy loaded(vm.get(), &SmsViewModel::archive_loaded);
        vm->get_all_messages(true);
        // wait() reports only a signal emitted while it runs, so this relies on the reply arriving
        // through the event loop after get_all_messages has returned.
        ASSERT_TRUE(loaded.wait(5000));
    }
};

TEST_F(SmsArchiveTabTest, EachMessageIsARowWithItsTimeLineTextAndColouredStatus) {
    // The emoji takes two UTF-16 units, so the text has 42 units. The cut after 40 code points has
    // to keep the emoji whole, while the second message, exactly 40 letters long, gets no dots.
    const std::string long_text = std::string(39, 'a') + "😀b";  // 41 code points
    reply_archive(Json{{"data",
                        {{{"id", 1},
                          {"operator_line", "3000123"},
                          {"message", long_text},
                          {"status", "finished"},
                          {"created_at", "2024-03-20T10:30:00Z"}},
                         {{"id", 2}, {"message", std::string(40, 'x')}, {"operator_line", ""}},
                         {{"id", 3}, {"message", ""}, {"status", "rejected"}, {"created_at", "nonsense"}},
                         {{"id", 4}, {"status", nullptr}}}}}
                      .dump());
    SmsArchiveTab tab;
    // Building the tab is enough to start the load; it has not been shown here.
    EXPECT_EQ(status_of(tab), "در حال بارگذاری...");
    ASSERT_TRUE(status_becomes(tab, "📄 مجموع پیامک\u200cها: 4"));
    ASSERT_TRUE(rows_become(tab.table, 4));

    struct Row {
        QString time, line, text, status;
        QColor colour;
    };
    // 10:30 UTC is 14:00 at +3:30, and 20 March 2024 is 1403/01/01. A missing or unreadable time
    // gives the error prefix, and an empty or missing line or text gives a dash. A missing status
    // reads "draft", but a null one gives a dash.
    const Row rows[] = {
        {"1403/01/01 14:00", "3000123", QString::fromStdString(std::string(39, 'a') + "😀..."), "موفق",
         QColor("#388E3C")},
        {"خطا در تبدیل: ", "—", QString(40, 'x'), "draft", QColor("#000000")},
        {"خطا در تبدیل: ", "—", "—", "برگشت داده شده", QColor("#D32F2F")},
        {"خطا در تبدیل: ", "—", "—", "—", QColor("#000000")},
    };
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(r);
        // Only the beginning is compared, because the error text after the colon is left open.
        EXPECT_TRUE(cell(tab.table, r, 0).startsWith(rows[r].time)) << cell(tab.table, r, 0).toStdString();
        EXPECT_EQ(cell(tab.table, r, 1), rows[r].line);
        EXPECT_EQ(cell(tab.table, r, 2), rows[r].text);
        EXPECT_EQ(cell(tab.table, r, 3), rows[r].status);
        EXPECT_EQ(colour(tab.table, r, 3), rows[r].colour);
        auto* button = qobject_cast<QPushButton*>(tab.table->cellWidget(r, 4));
        ASSERT_TRUE(button);
        EXPECT_EQ(button->text(), "جزئیات و گزارش تحویل");
    }
}

TEST_F(SmsArchiveTabTest, RowsComeFifteenAtATimeAsTheTableFillsOrScrolls) {
    reply_archive(archive_of(40));
    {
        // Tall enough for every row: the fill check builds them all.
        SmsArchiveTab tab;
        tab.resize(900, 4000);
        tab.show();
        ASSERT_TRUE(status_becomes(tab, "📄 مجموع پیامک\u200cها: 40"));
        // Waiting for exactly 15 first shows that the opening batch stands alone for a moment; the
        // full list then arrives as 15 + 15 + 10.
        ASSERT_TRUE(rows_become(tab.table, 15));
        ASSERT_TRUE(rows_become(tab.table, 40));
        EXPECT_EQ(cell(tab.table, 0, 2), "پیام 40");
        EXPECT_EQ(cell(tab.table, 39, 2), "پیام 1");
    }
    // A short table that scrolls after the first batch waits for the user.
    SmsArchiveTab tab;
    tab.resize(900, 300);
    tab.show();
    ASSERT_TRUE(rows_become(tab.table, 15));
    // Gives a delayed fill check time to run, so that rows it wrongly added would show up in the
    // count.
    QTest::qWait(700);
    EXPECT_EQ(tab.table->rowCount(), 15);
    EXPECT_EQ(tab.loaded_count, 15);
    QScrollBar* bar = tab.table->verticalScrollBar();
    // Without a scroll range, setValue below would change nothing and no further batch would be
    // triggered.
    ASSERT_GT(bar->maximum(), 0);
    // Reaching the end of the range brings in rows 15 to 29. Row 15 holds message 25, since 40 to
    // 26 fill the rows above it.
    bar->setValue(bar->maximum());
    ASSERT_TRUE(rows_become(tab.table, 30));
    EXPECT_EQ(cell(tab.table, 15, 2), "پیام 25");
    // The count names the whole result while only part of it has rows.
    EXPECT_EQ(status_of(tab), "📄 مجموع پیامک\u200cها: 40");
}

TEST_F(SmsArchiveTabTest, ASearchIsTrimmedAndReadsOnlyTheCachedArchive) {
    prime_cache(3, "Hello Class");
    // Taken after priming, which makes a request of its own, so the comparison at the end covers
    // only what the tab sends.
    const auto fetched = requests_to("/sms/archive");
    SmsArchiveTab tab;
    ASSERT_TRUE(rows_become(tab.table, 3));

    // Matching ignores case and finds "Hello Class 2", while the status quotes the text in the
    // case it was typed.
    tab.search_input->setText("  hello class 2  ");
    tab.search_button->click();
    EXPECT_EQ(tab.table->rowCount(), 0);  // emptied at once
    EXPECT_EQ(status_of(tab), "در حال جستجو برای «hello class 2» ...");
    ASSERT_TRUE(status_becomes(tab, "🔎 جستجو برای «hello class 2» - 1 نتیجه"));
    ASSERT_TRUE(rows_become(tab.table, 1));
    EXPECT_EQ(cell(tab.table, 0, 2), "Hello Class 2");

    tab.search_input->setText("غایب");
    tab.search_button->click();
    ASSERT_TRUE(status_becomes(tab, "⚠️ هیچ پیامکی برای نمایش یافت نشد."));
    // An empty result is not a failed request, so there is nothing to retry.
    EXPECT_FALSE(tab.net_request_status_view->retry_button->isVisibleTo(&tab));

    // Blanks only is a full load, answered from the cache (the tab was never shown).
    tab.search_input->setText("   ");
    tab.search_button->click();
    EXPECT_EQ(status_of(tab), "📄 مجموع پیامک\u200cها: 3");
    ASSERT_TRUE(rows_become(tab.table, 3));
    EXPECT_EQ(requests_to("/sms/archive"), fetched);
}

TEST_F(SmsArchiveTabTest, AShownTabFetchesAfreshOnItsNextFullLoadOnly) {
    prime_cache(2);
    const auto fetched = requests_to("/sms/archive");
    SmsArchiveTab tab;
    EXPECT_EQ(status_of(tab), "📄 مجموع پیامک\u200cها: 2");  // the cache answered inside the call
    tab.show();
    // Showing the tab only marks the next full load as a forced one; the request goes out with the
    // click below, whose search field is empty.
    EXPECT_TRUE(tab.fore_refresh);

    reply_archive(archive_of(5));
    tab.search_button->click();
    EXPECT_EQ(status_of(tab), "در حال بارگذاری...");
    ASSERT_TRUE(status_becomes(tab, "📄 مجموع پیامک\u200cها: 5"));
    EXPECT_EQ(requests_to("/sms/archive"), fetched + 1);

    // The load before used up the mark, so this click is answered from the cache and the request
    // count stays where it was.
    tab.search_button->click();
    EXPECT_EQ(status_of(tab), "📄 مجموع پیامک\u200cها: 5");
    EXPECT_EQ(requests_to("/sms/archive"), fetched + 1);
}

TEST_F(SmsArchiveTabTest, AFailedFetchOffersARetryThatLoadsAgain) {
    reply_archive(R"({"message": "خطای داخلی"})", 500);
    SmsArchiveTab tab;
    // The label shows a general text for the 500 reply, not the message carried in its body.
    ASSERT_TRUE(status_becomes(tab, "پاسخ نامعتبر از سرور"));
    EXPECT_TRUE(tab.net_request_status_view->retry_button->isVisibleTo(&tab));
    EXPECT_EQ(tab.table->rowCount(), 0);

    reply_archive(archive_of(2));
    tab.net_request_status_view->retry_button->click();
    ASSERT_TRUE(status_becomes(tab, "📄 مجموع پیامک\u200cها: 2"));
    EXPECT_FALSE(tab.net_request_status_view->retry_button->isVisibleTo(&tab));
    // Two rows can come only from the new reply, so the button must have sent another request.
    ASSERT_TRUE(rows_become(tab.table, 2));
}

TEST_F(SmsArchiveTabTest, AResultReachesEveryTabAndReplacesItsRows) {
    prime_cache(20, "Hello");
    SmsArchiveTab home;
    // Low enough that only 15 of the 20 messages get rows. The later drop to 11 then proves that
    // old rows are removed and not merely added to.
    home.resize(900, 300);
    home.show();
    ASSERT_TRUE(rows_become(home.table, 15));

    SmsArchiveTab page;
    page.search_input->setText("hello 1");  // 1 and 10 to 19
    // Both tabs listen to the same view-model, so a search started in one delivers its result to
    // the other as well.
    page.search_button->click();
    ASSERT_TRUE(rows_become(page.table, 11));
    // The other tab shows the same list, counted in its own words, without
    // rows of the list it showed before.
    ASSERT_TRUE(rows_become(home.table, 11));
    EXPECT_EQ(status_of(home), "📄 مجموع پیامک\u200cها: 11");
    EXPECT_EQ(cell(home.table, 0, 2), "Hello 19");
    EXPECT_EQ(cell(home.table, 10, 2), "Hello 1");
}

TEST_F(SmsArchiveTabTest, TheDetailButtonOpensTheDialogOfItsRow) {
    prime_cache(2);
    SmsArchiveTab tab;
    ASSERT_TRUE(rows_become(tab.table, 2));
    QString title;
    Json id;
    // The hook runs in place of the modal loop, so the click returns without a user; everything
    // needed is read while the dialog still exists.
    SmsArchiveTab::exec_hook() = [&](QDialog& d) {
        title = d.windowTitle();
        auto& dialog = static_cast<SmsDetailDialog&>(d);
        // These casts are unchecked: they rely on the hook being handed an SmsDetailDialog whose
        // second tab is the delivery report.
        id = static_cast<DeliveryReportTab*>(dialog.tabs->widget(1))->sms.id;
        return int(QDialog::Accepted);
    };
    // With ids 2 and 1 listed in that order, row 1 must yield id 1; a button tied to the wrong row
    // would yield 2.
    qobject_cast<QPushButton*>(tab.table->cellWidget(1, 4))->click();
    EXPECT_EQ(title, "📄 جزئیات پیامک");
    EXPECT_EQ(id, Json(1));
    EXPECT_EQ(tab.table->rowCount(), 2);  // closing it changes nothing
    // Building the dialog does not by itself request the delivery report.
    EXPECT_EQ(requests_to("/sms/delivery-report"), 0u);
}

TEST_F(SmsArchiveTabTest, MarkupInASearchIsShownAsTyped) {
    prime_cache(1);
    SmsArchiveTab tab;
    tab.search_input->setText("<b>x</b>");
    tab.search_button->click();
    // Under automatic format detection QLabel could take the quoted search for rich text and
    // swallow the tags.
    EXPECT_EQ(tab.net_request_status_view->status_label->textFormat(), Qt::PlainText);
    ASSERT_TRUE(status_becomes(tab, "⚠️ هیچ پیامکی برای نمایش یافت نشد."));
}

}  // namespace
}  // namespace tavirel
