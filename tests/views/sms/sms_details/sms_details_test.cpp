/*
 * Checks the detail window of one SMS: the info tab, the delivery report tab and the separate
 * recipients tab. The report tab asks the shared view-model, which fetches on another thread and
 * answers through signals, so the tests wait for rows, texts or signals before comparing. Other
 * pages use the same view-model, and the tab must react only to answers for its own message. The
 * info and recipients tabs are filled from the Sms record without the service.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "views/sms/sms_archive_fixture.h"
#include "views/sms/sms_details/delivery_report_tab.h"
#include "views/sms/sms_details/info_tab.h"
#include "views/sms/sms_details/recipients_tab.h"
#include "views/sms/sms_details/sms_detail_dialog.h"

namespace tavirel {
namespace {

using json::Json;

// Each row stands for one case: delivered, blacklisted, no number, a status the table does not
// know, and no status at all.
constexpr const char* kReport = R"({"list": [
  {"mobile": "09121110000", "status_description": "رسیده به گوشی"},
  {"mobile": "09359120000", "status_description": "بلک لیست"},
  {"status_description": "در صف ارسال"},
  {"mobile": "09381234567", "status_description": "وضعیتی تازه"},
  {"mobile": "09129990000"}
]})";

// The labels come in the order of the widget tree, which the info test compares with its expected
// lines.
QStringList label_texts(QWidget* page) {
    QStringList out;
    for (auto* l : page->findChildren<QLabel*>()) out << l->text();
    return out;
}

QStringList column(const QTableWidget* table, int c) {
    QStringList out;
    for (int r = 0; r < table->rowCount(); ++r) out << table->item(r, c)->text();
    return out;
}

class SmsDetailsTest : public testing::SmsArchiveFixture {
protected:
    std::shared_ptr<SmsViewModel> vm = get_sms_viewmodel();
    // The id may be a number or a string, and the tests pass both.
    static Sms message(Json id) { return Sms(std::move(id), "0912", "3000", "متن", "finished"); }
    // isVisibleTo() asks whether the label would be visible if the tab were. The text is compared
    // too, since one label serves both the loading notice and the errors.
    static bool shows(const DeliveryReportTab& tab, const QString& text) {
        return QTest::qWaitFor(
            [&] { return tab.error_label->isVisibleTo(&tab) && tab.error_label->text() == text; }, 5000);
    }
};

TEST_F(SmsDetailsTest, TheInfoTabWritesEveryValueOrItsReplacement) {
    struct Case {
        const char* what;
        Sms sms;
        QStringList lines;
    };
    // 10:30 UTC on 20 March 2024 is 14:00 in Tehran, three and a half hours ahead, on the first
    // day of 1403. A recipient count of 0 points to the delivery report, and an id of 0 becomes a
    // dash. An empty expected line matches anything, because its comparison is skipped.
    const std::vector<Case> cases = {
        {"a full record",
         Sms(81, "0912", "3000123", "سلام\nفردا", "send_to_operator", nullptr, "2024-03-20T10:30:00Z",
             nullptr, 81, 3),
         {"🆔 شناسه: 81", "📅 تاریخ ارسال: 1403/01/01 14:00", "📤 خط ارسال: 3000123",
          "📡 وضعیت: ارسال شده به اپراتور", "👥 تعداد گیرندگان: 3", "📨 متن پیام:"}},
        {"empty values",
         Sms(12, nullptr, nullptr, "", "finished", nullptr, nullptr, nullptr, nullptr, 0),
         {"🆔 شناسه: 12", "📅 تاریخ ارسال: خطا در تبدیل: ", "📤 خط ارسال: —", "📡 وضعیت: موفق",
          "👥 تعداد گیرندگان: در گزارش تحویل", "📨 متن پیام:"}},
        {"zero id, draft",
         Sms(0, nullptr, "<b>3000</b>"),
         {"🆔 شناسه: —", "", "📤 خط ارسال: <b>3000</b>", "📡 وضعیت: draft", "", "📨 متن پیام:"}},
        {"no status", Sms(5, nullptr, nullptr, nullptr, nullptr), {"", "", "", "📡 وضعیت: —", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The page is created without a parent, so the test has to own it.
        std::unique_ptr<QWidget> page(create_info_tab(c.sms));
        const auto got = label_texts(page.get());
        ASSERT_EQ(got.size(), 6);
        for (int i = 0; i < 6; ++i) {
            if (!c.lines[i].isEmpty()) {
                EXPECT_TRUE(got[i].startsWith(c.lines[i])) << got[i].toStdString();
            }
        }
        // The first five labels hold values from the record. As plain text, a line named
        // "<b>3000</b>" is shown with its tags and not in bold.
        for (auto* l : page->findChildren<QLabel*>().mid(0, 5)) EXPECT_EQ(l->textFormat(), Qt::PlainText);
        auto* text = page->findChild<QTextEdit*>();
        EXPECT_TRUE(text->isReadOnly());
        EXPECT_EQ(text->toPlainText(),
                  c.sms.message.is_string() ? QString::fromStdString(c.sms.message) : "");
    }
}

TEST_F(SmsDetailsTest, TheReportIsAskedForOnTheFirstShowOfItsTabOnly) {
    reply_report("81", kReport);
    SmsDetailDialog dialog(message(81), vm);
    EXPECT_EQ(dialog.windowTitle(), "📄 جزئیات پیامک");
    ASSERT_EQ(dialog.tabs->count(), 2);
    EXPECT_EQ(dialog.tabs->tabText(0), "📄 اطلاعات پیام");
    EXPECT_EQ(dialog.tabs->tabText(1), "📱 گزارش تحویل");
    dialog.show();
    EXPECT_EQ(dialog.tabs->currentIndex(), 0);
    // Gives an unwanted early request time to reach the service. Without the pause the zero below
    // could be counted too soon.
    QTest::qWait(100);
    EXPECT_EQ(requests_to("/sms/delivery-report"), 0u);

    auto* report = static_cast<DeliveryReportTab*>(dialog.tabs->widget(1));
    dialog.tabs->setCurrentIndex(1);
    ASSERT_TRUE(rows_become(report->table, 5));
    EXPECT_FALSE(report->error_label->isVisibleTo(report));
    // Leaving the tab and coming back shows it a second time. The count must stay at one, so the
    // tab remembers that it has loaded.
    dialog.tabs->setCurrentIndex(0);
    dialog.tabs->setCurrentIndex(1);
    QTest::qWait(100);
    EXPECT_EQ(requests_to("/sms/delivery-report"), 1u);

    // A new dialog asks again, from the view-model's cache.
    SmsDetailDialog again(message(81), vm);
    again.show();
    again.tabs->setCurrentIndex(1);
    ASSERT_TRUE(rows_become(static_cast<DeliveryReportTab*>(again.tabs->widget(1))->table, 5));
}

TEST_F(SmsDetailsTest, RowsShowEveryNumberWithItsColouredStatusAndAreSearchedByPart) {
    reply_report("81", kReport);
    std::unique_ptr<DeliveryReportTab> tab(create_delivery_report_tab(message(81), vm));
    tab->show();
    ASSERT_TRUE(rows_become(tab->table, 5));
    EXPECT_EQ(column(tab->table, 0),
              (QStringList{"09121110000", "09359120000", "نامشخص", "09381234567", "09129990000"}));
    EXPECT_EQ(column(tab->table, 1),
              (QStringList{"رسیده به گوشی", "بلک لیست", "در صف ارسال", "وضعیتی تازه", "نامشخص"}));
    // Green for delivered, red for blacklisted, amber for queued, and black for both the unknown
    // and the missing status.
    const QColor colours[] = {QColor("#388E3C"), QColor("#D32F2F"), QColor("#FFA000"), QColor("#000000"),
                              QColor("#000000")};
    for (int r = 0; r < 5; ++r) EXPECT_EQ(colour(tab->table, r, 1), colours[r]) << r;

    struct Case {
        const char* typed;
        QStringList numbers;
    };
    // The blanks around the typed text are trimmed. "912" is found at the second digit of
    // 09121110000 and in the middle of 09359120000, but not in 09381234567. Persian digits are not
    // converted and match nothing here.
    const std::vector<Case> cases = {
        {" 912 ", {"09121110000", "09359120000", "09129990000"}},  // anywhere, and never the row without one
        {"۹۱۲", {}},                                               // digits as they are
        {"", {"09121110000", "09359120000", "نامشخص", "09381234567", "09129990000"}},
    };
    for (const auto& c : cases) {
        tab->search_input->setText(QString::fromUtf8(c.typed));
        QTest::keyClick(tab->search_input, Qt::Key_Return);
        EXPECT_EQ(tab->table->rowCount(), 0) << c.typed;  // until the report arrives
        // The order matters: first the worker finishes and posts its answer, then the posted
        // events deliver it to the tab. The other way round the table would still be empty.
        vm->wait_for_calls();
        QCoreApplication::sendPostedEvents();  // its answer
        EXPECT_EQ(column(tab->table, 0), c.numbers) << c.typed;
        // A search that matches no row leaves an empty table without an error, unlike a report
        // with an empty list.
        EXPECT_FALSE(tab->error_label->isVisibleTo(tab.get())) << c.typed;
    }
}

TEST_F(SmsDetailsTest, AReportThatCannotBeShownSaysWhy) {
    struct Case {
        const char* id;
        testing::HttpResponse reply;
        QString shown;
    };
    // Each case its own message: the view-model keeps a report with a list.
    const std::vector<Case> cases = {
        {"1", testing::HttpResponse::json(200, R"({"message": "x"})"), "❌ گزارشی برای این پیامک یافت نشد."},
        {"2", testing::HttpResponse::json(200, R"({"list": []})"), "❌ گزارشی برای این پیامک یافت نشد."},
        {"3", testing::HttpResponse::json(200, R"([{"mobile": "0912"}])"), "❌ خطا در دریافت داده."},
        {"4", testing::HttpResponse::json(200, "[]"), "خطا در دریافت گزارش تحویل برای 4"},
        {"5", testing::HttpResponse::json(404, R"({"message": "<i>یافت نشد</i>"})"), "❌ <i>یافت نشد</i>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        reply_report(c.id, c.reply);
        std::unique_ptr<DeliveryReportTab> tab(create_delivery_report_tab(message(c.id), vm));
        tab->show();
        // The wait also skips the loading notice, which appears in the same label before the
        // error.
        ASSERT_TRUE(shows(*tab, c.shown));
        EXPECT_EQ(tab->error_label->styleSheet(), "color: red; font-weight: bold;");
        EXPECT_EQ(tab->error_label->textFormat(), Qt::PlainText);
        EXPECT_EQ(tab->table->rowCount(), 0);
        // Switching away and back keeps the error; the search button asks again.
        tab->hide();
        tab->show();
        EXPECT_TRUE(tab->error_label->isVisibleTo(tab.get()));
        // The spy is created before the click so that it cannot miss the signal.
        QSignalSpy asked(vm.get(), &SmsViewModel::delivery_report_started);
        tab->search_button->click();
        // The click hides the old error at once. That is why the wait for the same text further
        // down can be met only by a new answer.
        EXPECT_FALSE(tab->error_label->isVisibleTo(tab.get()));
        ASSERT_TRUE(asked.wait(5000));
        ASSERT_TRUE(shows(*tab, c.shown));
    }
}

// Enter in the report's search, in the dialog, asks the service once; the
// close button is not pressed with it. A failed report is not kept, so
// every load is a request.
TEST_F(SmsDetailsTest, EnterInTheSearchAsksForTheReportOnce) {
    reply_report("81", testing::HttpResponse::json(404, R"({"message": "یافت نشد"})"));
    SmsDetailDialog dialog(message(81), vm);
    dialog.show();
    dialog.tabs->setCurrentIndex(1);
    auto* report = static_cast<DeliveryReportTab*>(dialog.tabs->widget(1));
    ASSERT_TRUE(shows(*report, "❌ یافت نشد"));
    vm->wait_for_calls();
    ASSERT_EQ(requests_to("/sms/delivery-report"), 1u);
    report->search_input->setFocus();
    report->search_input->setText("0912");
    // The main Return key and the keypad's Enter are different key codes in Qt, and both must
    // start a search.
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {{Qt::Key_Return, Qt::NoModifier},
                                                              {Qt::Key_Enter, Qt::KeypadModifier}};
    std::size_t asked = 1;
    for (const auto& [key, modifiers] : keys) {
        QTest::keyClick(report->search_input, key, modifiers);
        // The search hides the previous error first, so this waits for the new reply.
        // wait_for_calls() then lets a second, unwanted request arrive before they are counted.
        ASSERT_TRUE(shows(*report, "❌ یافت نشد"));
        vm->wait_for_calls();
        EXPECT_EQ(requests_to("/sms/delivery-report"), ++asked);
        // In a QDialog, Enter also presses a default button, which would close the window if the
        // close button were one.
        EXPECT_TRUE(dialog.isVisible());
    }
}

TEST_F(SmsDetailsTest, OutcomesForOtherMessagesAndSendsAreIgnored) {
    reply_report("81", kReport);
    reply_report("90", R"({"list": [{"mobile": "0999", "status_description": "رسیده به گوشی"}]})");
    std::unique_ptr<DeliveryReportTab> tab(create_delivery_report_tab(message(81), vm));
    tab->show();
    ASSERT_TRUE(rows_become(tab->table, 5));

    // A report of another message (a dialog closed before its reply came).
    QSignalSpy loaded(vm.get(), &SmsViewModel::delivery_report_loaded);
    // Sent through the same view-model as the tab's own request, so its signals reach the tab as
    // well. The id in the signal is what tells them apart.
    vm->get_delivery_report(90);
    ASSERT_TRUE(loaded.wait(5000));
    EXPECT_EQ(loaded[0][0].toString(), "90");
    // A send in flight and its failure.
    QSignalSpy errors(vm.get(), &SmsViewModel::error_occurred);
    // No reply is set for sending, so the fixture's empty object comes back and ends in an error
    // signal.
    vm->send_sms_async({"0912"}, "", "متن");
    ASSERT_TRUE(errors.wait(5000));
    reply_report("7", "{}");
    // An object without a list counts as a failure, this time for a report of message 7. The tab
    // for message 81 must keep its five rows and show no error.
    vm->get_delivery_report(7);
    ASSERT_TRUE(errors.wait(5000));

    EXPECT_EQ(tab->table->rowCount(), 5);
    EXPECT_EQ(tab->table->item(0, 0)->text(), "09121110000");
    EXPECT_FALSE(tab->error_label->isVisibleTo(tab.get()));
}

TEST_F(SmsDetailsTest, TwoQuickSearchesShowTheLastReportOnce) {
    reply_report("81", kReport);
    std::unique_ptr<DeliveryReportTab> tab(create_delivery_report_tab(message(81), vm));
    // The second search starts before the first has been answered. Each answer must be filtered by
    // the latest query or dropped, never added to the rows already there.
    tab->load_data("0912");
    tab->load_data("  0935 ");
    EXPECT_EQ(tab->query, "0935");
    // Created after both calls and still in time, because the answers are delivered by the event
    // loop, which has not run yet.
    QSignalSpy loaded(vm.get(), &SmsViewModel::delivery_report_loaded);
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded.count() == 2; }, 5000));
    // One row proves both points: "0935" is contained in a single number of the report, and two
    // fills without clearing would show it twice.
    EXPECT_EQ(column(tab->table, 0), QStringList{"09359120000"});
}

TEST_F(SmsDetailsTest, TheLoadingNoticeShowsWhileTheReportIsOnItsWay) {
    // The body arrives in slow pieces, which keeps the request open long enough for the notice to
    // be seen.
    reply_report("81", testing::HttpResponse{.body = kReport, .trickle_ms = 5});
    std::unique_ptr<DeliveryReportTab> tab(create_delivery_report_tab(message(81), vm));
    tab->show();
    ASSERT_TRUE(shows(*tab, "⏳ در حال دریافت اطلاعات..."));
    // The notice shares its label with the errors, so its neutral style has to replace their bold
    // red.
    EXPECT_EQ(tab->error_label->styleSheet(), "color: #333; font-weight: normal;");
    EXPECT_EQ(tab->table->rowCount(), 0);
    ASSERT_TRUE(rows_become(tab->table, 5));
    EXPECT_FALSE(tab->error_label->isVisibleTo(tab.get()));
}

TEST_F(SmsDetailsTest, CloseEndsTheDialog) {
    SmsDetailDialog dialog(message(81), vm);
    // Limited to direct children, because the report tab has a search button of its own deeper in
    // the tree.
    auto* close = dialog.findChild<QPushButton*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_TRUE(close);
    EXPECT_EQ(close->text(), "بستن");
    // Queued before exec(), which blocks until the window ends. The timer fires inside its event
    // loop.
    QTimer::singleShot(0, close, &QPushButton::click);
    dialog.exec();
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(SmsDetailsTest, TheRecipientsTabListsTheStoredNumbers) {
    struct Case {
        const char* what;
        Json recipients;
        const char* typed;
        QStringList numbers;
    };
    // Text is split at commas, each piece is trimmed and empty pieces are dropped, so " 0912 ,
    // ,0935" gives two numbers. Repeated numbers stay, and a JSON list is accepted as well as
    // text.
    const std::vector<Case> cases = {
        {"blank pieces dropped", " 0912 ,   ,0935", "", {"0912", "0935"}},
        {"none", nullptr, "", {}},
        {"empty text", "", "", {}},
        {"twice", "0912,0935,0912", "", {"0912", "0935", "0912"}},
        {"search trimmed", "09121234567,09351234567,0938", "  35 ", {"09351234567"}},
        {"a list", Json::array({"0912", " 0935 "}), "", {"0912", "0935"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Sms sms(1, c.recipients);
        std::unique_ptr<QWidget> tab(create_recipients_tab(sms));
        auto* table = tab->findChild<QTableWidget*>();
        auto* input = tab->findChild<QLineEdit*>();
        // Cases without a typed text check the table as it is filled at creation. The one with a
        // text needs the button to apply it.
        if (*c.typed) {
            input->setText(c.typed);
            tab->findChild<QPushButton*>()->click();
        }
        EXPECT_EQ(column(table, 0), c.numbers);
        // The record stores numbers without delivery states, so each row says "unknown" and the
        // service is not asked.
        EXPECT_EQ(column(table, 1), QStringList(c.numbers.size(), "نامشخص"));
    }
    EXPECT_EQ(requests_to("/sms/delivery-report"), 0u);
}

// Hosted in a dialog, the recipients tab fills its table once per Enter in
// its search, as the report tab asks once.
TEST_F(SmsDetailsTest, EnterInTheRecipientsSearchFillsOnce) {
    QDialog host;
    auto* layout = new QVBoxLayout(&host);
    // The layout makes the host dialog the tab's parent, which then deletes it.
    layout->addWidget(create_recipients_tab(Sms(1, "09121234567,09351234567")));
    host.show();
    auto* table = host.findChild<QTableWidget*>();
    auto* input = host.findChild<QLineEdit*>();
    input->setFocus();
    input->setText("35");
    QSignalSpy filled(table->model(), &QAbstractItemModel::rowsInserted);  // one row a fill
    // Enter in a dialog can reach the search twice, once through the input field and once through
    // an automatic default button. "35" matches one number, so a second fill would raise the count
    // to 2.
    QTest::keyClick(input, Qt::Key_Return);
    EXPECT_EQ(filled.count(), 1);
    EXPECT_EQ(column(table, 0), QStringList{"09351234567"});
    EXPECT_TRUE(host.isVisible());
}

}  // namespace
}  // namespace tavirel
