/*
 * Drives the TransactionsList widget, and in the last case the ProfileTab that holds it, against a
 * local test server. A case sets the server's reply or handler before it builds the widget,
 * because the first fetch starts on construction. Fetched records are held in the list and placed
 * in its table in batches, so the number received and the number of rows can differ. The cases
 * wait for the view model or the table to reach a state, then read cells, status text and recorded
 * requests straight from the widget's members.
 */
#include "views/profile/tabs/transactions_list.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>

#include "viewmodels/transaction_view_model.h"
#include "views/about_support/web_page_fixture.h"
#include "views/components/header/header_bar.h"
#include "views/components/header/header_bar_manager.h"
#include "views/components/net_request_status_view.h"
#include "views/profile/profile_tab.h"

namespace tavirel {
namespace {

using testing::HttpResponse;

using json::Json;

class TransactionsListTest : public testing::WebPageTest {
protected:
    // Builds one reply body of records that differ in nothing but their id, counted up from
    // first_id, so an id in a cell tells which record landed there. A count of 0 gives an empty
    // data array.
    static std::string page_of(int first_id, int count) {
        Json data = Json::array();
        for (int i = 0; i < count; ++i)
            data.push_back({{"id", first_id + i},
                            {"type", "spend"},
                            {"status", "completed"},
                            {"amount", 1000},
                            {"explanation", "پیامک"},
                            {"created_at", "2024-11-05T08:00:00Z"}});
        return Json{{"data", data}}.dump();
    }
    // Answers each page of the list with `per_page` transactions numbered on.
    void serve_pages(int per_page) {
        // per_page is captured by value because the handler is called long after serve_pages has
        // returned.
        server.set_handler([per_page](const testing::HttpRequest& r) {
            const QByteArray body = r.body;
            // A body without a page field counts as page 1. The test on the start of each part
            // keeps "per_page=15" from being taken for the page number.
            int page = 1;
            for (const QByteArray& part : body.split('&'))
                if (part.startsWith("page=")) page = part.mid(5).toInt();
            // Pages start 100 ids apart whatever their size: page 2 begins at (2 - 1) * 100 + 1 =
            // 101. A row from page 2 can thus not be mistaken for a late row of page 1. The size
            // the request asks for is ignored.
            return testing::HttpResponse::json(200, page_of((page - 1) * 100 + 1, per_page));
        });
    }
    // Waits for the running fetch to end, then serves the events still queued so that the widget
    // has caught up with the view model. The assertion needs a void function, and on a timeout it
    // leaves this helper, not the calling case.
    void idle(TransactionsList& list) {
        ASSERT_TRUE(wait_for([&] { return !list.transactions_vm->is_fetching; }));
        QApplication::processEvents();
    }
    // A cell without an item reads as an empty string, so a wrong row or column shows up as a
    // failed comparison instead of a crash.
    static QString cell(const TransactionsList& list, int row, int col) {
        auto* item = list.table->item(row, col);
        return item ? item->text() : QString();
    }
    static QString status(const TransactionsList& list) {
        return list.net_request_status_view->status_label->text();
    }
};

TEST_F(TransactionsListTest, CellsFallBackOnWhatTheServiceLeftOut) {
    struct Case {
        Json record;
        int col;
        QString shown;
    };
    // Each record carries at most the one field under test, and the column says which cell to
    // read. Amounts drop their fraction (1500.75 shows 1,500) and a numeric string counts as a
    // number, while "abc" falls back to the dash. The time 08:00 reads as UTC with or without the
    // Z and is shown three and a half hours later, as 11:30.
    const Case cases[] = {
        {{{"id", 512}}, 0, "tr512"},
        {Json::object(), 0, "—"},
        {{{"amount", 250000}}, 4, "250,000 تومان"},
        {{{"amount", 1500.75}}, 4, "1,500 تومان"},
        {{{"amount", -2000}}, 4, "-2,000 تومان"},
        {{{"amount", "3000"}}, 4, "3,000 تومان"},
        {{{"amount", "abc"}}, 4, "—"},
        {Json::object(), 4, "—"},
        {{{"type", "refund"}}, 1, "نامشخص"},
        {Json::object(), 1, "نامشخص"},
        {{{"status", "pending"}}, 2, "در انتظار"},
        {{{"created_at", "2024-11-05T08:00:00Z"}}, 3, "1403/08/15 11:30"},
        {{{"created_at", "2024-11-05 08:00:00"}}, 3, "1403/08/15 11:30"},
        {Json::object(), 3, "—"},
        {{{"explanation", ""}}, 5, "—"},
        {{{"explanation", "شارژ <b>کیف</b>"}}, 5, "شارژ <b>کیف</b>"},
    };
    // All records go out in one reply, so row i of the table belongs to case i.
    Json data = Json::array();
    for (const Case& c : cases) data.push_back(c.record);
    reply_json("/wallet/transactions", Json{{"data", data}}.dump());
    TransactionsList list;
    list.resize(900, 2000);  // every row fits; the rest comes by the automatic fill
    idle(list);
    // There are 16 records, one more than the first batch of 15 rows, so the end of the fetch is
    // not enough: the last row has to be waited for as well.
    ASSERT_TRUE(wait_for([&] { return list.table->rowCount() == static_cast<int>(std::size(cases)); }));
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i)
        EXPECT_EQ(cell(list, i, cases[i].col), cases[i].shown) << i;
}

TEST_F(TransactionsListTest, OnlyACompletedDepositHasAnInvoiceWithEncodedSegments) {
    struct Case {
        const char* name;
        const char* school_code;
        Json record;
        std::string opens;  // "" for no button
    };
    // The first two records are used again below as table rows, so their places in this array
    // matter. In the last case the separators inside the codes are percent-encoded: "12/../34?x"
    // stays one path segment and "5#6" does not start a fragment.
    const Case cases[] = {
        {"completed deposit",
         "12345",
         {{"id", 512}, {"type", "deposit"}, {"status", "completed"}},
         "https://site.example/invoice/12345/512"},
        {"pending deposit", "12345", {{"id", 513}, {"type", "deposit"}, {"status", "pending"}}, ""},
        {"completed spend", "12345", {{"id", 514}, {"type", "spend"}, {"status", "completed"}}, ""},
        {"codes with separators",
         "12/../34?x",
         {{"id", "5#6"}, {"type", "deposit"}, {"status", "completed"}},
         "https://site.example/invoice/12%2F..%2F34%3Fx/5%236"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QUrl url = TransactionsList::invoice_url(c.school_code, Transaction::from_api_data(c.record));
        const bool invoice = !c.opens.empty();
        EXPECT_EQ(TransactionsList::has_invoice(Transaction::from_api_data(c.record)), invoice);
        if (invoice) {
            EXPECT_EQ(url.toString(QUrl::FullyEncoded).toStdString(), c.opens);
        }
    }
    reply_json("/wallet/transactions",
               Json{{"data", Json::array({cases[0].record, cases[1].record})}}.dump());
    TransactionsList list;
    idle(list);
    ASSERT_EQ(list.table->rowCount(), 2);
    // The invoice button sits in column 6 as a cell widget, not as an item. The pending deposit in
    // row 1 has no widget there at all.
    auto* button = qobject_cast<QPushButton*>(list.table->cellWidget(0, 6));
    ASSERT_TRUE(button);
    EXPECT_FALSE(list.table->cellWidget(1, 6));
    button->click();
    EXPECT_EQ(opened(), std::vector<std::string>{"https://site.example/invoice/12345/512"});
}

TEST_F(TransactionsListTest, RowsComeFifteenAtATimeAndTheNextPageBelowThem) {
    // The server sends 40 records though the list asks for 15, which leaves 25 held back after the
    // first batch.
    serve_pages(40);
    TransactionsList list;
    list.resize(900, 300);
    list.transactions_vm->get_transactions_page(1, 15);  // nothing: the first fetch is running
    ASSERT_TRUE(wait_for([&] { return list.table->rowCount() > 0; }));
    EXPECT_EQ(list.table->rowCount(), 15);
    // The status counts the records received, 40, and not the 15 rows in the table.
    EXPECT_EQ(status(list), QStringLiteral("📄 تراکنش‌های بارگذاری‌شده: 40"));
    // Scroll triggers place the held rows, then ask for page 2.
    while (list.table->rowCount() < 40) {
        // The count is taken before the trigger, so each round must add at least one row and the
        // loop moves on towards 40.
        const int before = list.table->rowCount();
        list.load_more_transactions();
        ASSERT_TRUE(wait_for([&] { return list.table->rowCount() > before; }));
    }
    EXPECT_EQ(list.table->rowCount(), 40);
    EXPECT_EQ(cell(list, 39, 0), "tr40");
    // With all 40 held rows placed, this call has nothing left to place and asks for page 2.
    // current_page moves at once, before the reply is in.
    list.load_more_transactions();
    EXPECT_EQ(list.current_page, 2);
    list.load_more_transactions();  // while page 2 is on its way: nothing
    ASSERT_TRUE(wait_for([&] { return list.all_transactions.size() == 80; }));
    EXPECT_EQ(cell(list, 40, 0), "tr101");
    idle(list);
    EXPECT_EQ(server.last_request().body, "page=2&per_page=15");
    // Two requests in all show that the two calls made during a fetch sent nothing.
    EXPECT_EQ(requests_to("/api/wallet/transactions"), 2u);
    list.show();
    QTest::qWait(150);
    snapshot(list, "transactions_paged");
}

TEST_F(TransactionsListTest, SearchesReportTheirMatchesAndBlankTextIsNoSearch) {
    // The same two records answer each request, whatever was searched for, so the match counts
    // below come from the list's own filtering.
    reply_json("/wallet/transactions",
               Json{{"data", Json::array({{{"id", 1}, {"type", "deposit"}, {"status", "completed"}},
                                          {{"id", 2}, {"type", "gift"}, {"status", "failed"}}})}}
                   .dump());
    TransactionsList list;
    idle(list);
    // The text is trimmed but keeps its case in the message, and "GIFT" still finds the type
    // "gift". The blank query comes last, so the checks after the loop see a search being dropped
    // and both rows back.
    const std::pair<QString, QString> cases[] = {
        {"  GIFT ", QStringLiteral("🔍 جستجو برای «GIFT» - 1 نتیجه یافت شد.")},
        {"refund",
         QStringLiteral("🔍 جستجو برای «refund» - هیچ نتیجه‌ای یافت نشد.")},
        {"   ", QStringLiteral("📄 تراکنش‌های بارگذاری‌شده: 2")},
    };
    for (const auto& [query, message] : cases) {
        SCOPED_TRACE(query.toStdString());
        list.search_input->setText(query);
        list.search_button->click();
        idle(list);
        EXPECT_EQ(status(list), message);
    }
    EXPECT_EQ(list.table->rowCount(), 2);
    EXPECT_FALSE(list.searching);
}

TEST_F(TransactionsListTest, AnErrorOffersARetryAndALoadDroppedDuringAFetchRunsAfterIt) {
    reply("/api/wallet/transactions", testing::HttpResponse{.drop = true});
    TransactionsList list;
    idle(list);
    // The list is not shown in this case, so isVisible would be false for its children;
    // isVisibleTo asks whether the button would appear along with the list.
    EXPECT_TRUE(list.net_request_status_view->retry_button->isVisibleTo(&list));
    EXPECT_FALSE(status(list).isEmpty());

    // The retry's fetch is slow; a search asked meanwhile is not lost.
    reply("/api/wallet/transactions",
          testing::HttpResponse{.status = 200,
                                .body = QByteArray::fromStdString(
                                    Json{{"data", Json::array({{{"id", 7}, {"type", "gift"}}})}}.dump()),
                                .trickle_ms = 20});
    list.net_request_status_view->retry_button->click();
    // Makes sure the search below really falls into the running fetch; otherwise the case would
    // pass without testing the postponed load.
    ASSERT_TRUE(list.transactions_vm->is_fetching);
    list.search_input->setText("gift");
    list.search_button->click();
    // Waits for the search message and not for idle(), since the retry's fetch ends first and the
    // postponed search follows it. The longer limit leaves room for two slow replies.
    ASSERT_TRUE(wait_for([&] { return status(list).startsWith(QStringLiteral("🔍")); }, 15000));
    EXPECT_EQ(status(list), QStringLiteral("🔍 جستجو برای «gift» - 1 نتیجه یافت شد."));
    EXPECT_EQ(list.table->rowCount(), 1);
}

TEST_F(TransactionsListTest, TheAccountPageShowsTheWalletAndBuildsItsListOnce) {
    HeaderBar header(QStringLiteral("صفحه اصلی"));
    // The wallet is hidden first, so that its being visible later is the page's doing.
    header.hide_wallet_view();
    HeaderBarManager::set_header(&header);
    reply_json("/wallet/transactions", page_of(1, 3));
    ProfileTab page;
    EXPECT_EQ(header.title_label->text(), QStringLiteral("✨ پروفایل من"));
    EXPECT_TRUE(header.wallet_container->isVisibleTo(&header));
    TransactionsList* list = page.transactions_tab;
    ASSERT_TRUE(list);
    // The tab's content was built with the page. Loading it again must keep the same list object
    // and leave a single item in the container's layout, not stack a second list below the first.
    page.load_tab_content(0);
    EXPECT_EQ(page.transactions_tab, list);
    EXPECT_EQ(page.tab_containers[0]->layout()->count(), 1);
    EXPECT_EQ(page.tabs->tabText(0),
              QStringLiteral("💳 تراکنش‌ها | فاکتور واریزی‌ها"));
    idle(*list);
    page.resize(1000, 600);
    page.show();
    idle(*list);
    QTest::qWait(150);
    snapshot(page, "account_page");
    // The header is a local object, so the manager must let go of its pointer before the case
    // ends.
    HeaderBarManager::set_header(nullptr);
}

}  // namespace
}  // namespace tavirel
