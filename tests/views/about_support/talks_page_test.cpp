/*
 * Exercises the support conversation page: its input box, the message cards, paging to older
 * messages, and sending. Replies are built with page_json() and must be set before the page is
 * constructed or a button is clicked, since those are the moments that cause a request. Tests then
 * wait for the view-model to go idle and compare talk_widgets, the page's list of rows from oldest
 * to newest, with the expected texts. Several checks run straight after a click, without waiting,
 * to show that the change happens within the click itself.
 */
#include "views/about_support/talks_page.h"

#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QVBoxLayout>

#include "viewmodels/talks_view_model.h"
#include "views/about_support/web_page_fixture.h"

namespace tavirel {
namespace {

using testing::HttpResponse;

// Takes a string rather than a character, because an emoji fills two UTF-16 units and does not fit
// in one QChar.
QString repeat(const QString& s, int n) {
    QString out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

class TalksPageTest : public testing::WebPageTest {
protected:
    void SetUp() override {
        WebPageTest::SetUp();
        // A default conversation for tests that do not care about its content; a later reply for
        // the same path replaces it.
        reply_json(
            "/talks/list",
            page_json({{1, 7, "سلام، برنامه باز نمی‌شود", "2024-11-05T08:00:00Z"},
                       {2, 1, "<b>سلام</b> & خوش آمدید", "2024-11-05 08:05:00"}},
                      1, 1));
    }
    struct Msg {
        int id;
        int sender;  // 0: none
        std::string content;
        std::string created_at;
    };
    // Messages keep the given order, oldest first. A sender of 0 leaves the sender_id key out
    // altogether instead of sending a zero. A last page above the current one tells the page that
    // older messages remain on the service.
    static std::string page_json(const std::vector<Msg>& msgs, int current, int last) {
        json::Json data = json::Json::array();
        for (const Msg& m : msgs) {
            json::Json t = {{"id", m.id}, {"content", m.content}, {"created_at", m.created_at}};
            if (m.sender) t["sender_id"] = m.sender;
            data.push_back(t);
        }
        return json::Json{{"data", data}, {"current_page", current}, {"last_page", last}}.dump();
    }
    void idle(TalksPage& page) {
        // A cleared flag does not mean the rows are up to date, so pending events are run as well.
        ASSERT_TRUE(wait_for([&] { return !page.view_model->is_fetching; }));
        QApplication::processEvents();
    }
    static QStringList texts(const TalksPage& page) {
        QStringList out;
        // Relies on the message text being the first label made in a card; the time, when there is
        // one, is the second.
        for (QFrame* row : page.talk_widgets)
            out << row->findChild<QFrame*>("message_card")->findChildren<QLabel*>()[0]->text();
        return out;
    }
};

TEST_F(TalksPageTest, TheBoxKeepsToThreeHundredCharactersOfTrimmedText) {
    TalksPage page;
    idle(page);
    struct Case {
        const char* name;
        QString typed;
        QString counter;
        bool red;
        QString left;
    };
    // One code point but two UTF-16 units, so 300 of them have a QString size of 600. A limit
    // based on size() would cut after 150.
    const QString e = QString::fromUcs4(U"\U0001F600", 1);
    // The count is taken on trimmed text, so 299 letters and ten spaces count as 299, and the
    // spaces stay in the box. Once the trimmed text passes 300, the box gets the shortened trimmed
    // text, so the leading spaces and newline of the last case disappear too. The counter turns
    // red at 300, not only beyond it.
    const Case cases[] = {
        {"exactly 300", repeat("ب", 300), "300 / 300", true, repeat("ب", 300)},
        {"500 pasted", repeat("ج", 500), "300 / 300", true, repeat("ج", 300)},
        {"299 and ten spaces", repeat("د", 299) + repeat(" ", 10), "299 / 300", false,
         repeat("د", 299) + repeat(" ", 10)},
        {"301 emoji", repeat(e, 301), "300 / 300", true, repeat(e, 300)},
        {"spaces around a long text", "  \n" + repeat("ه", 301), "300 / 300", true, repeat("ه", 300)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The text change is signalled inside this call, so the counter and the shortened text can
        // be read without running the event loop.
        page.input_field->setPlainText(c.typed);
        EXPECT_EQ(page.char_count_label->text(), c.counter);
        EXPECT_EQ(page.char_count_label->styleSheet().contains("red"), c.red);
        EXPECT_EQ(page.input_field->toPlainText(), c.left);
    }
    page.input_field->clear();
    EXPECT_EQ(page.char_count_label->text(), "0 / 300");
}

TEST_F(TalksPageTest, MessagesShowTheirAuthorsSidePlainTextAndTime) {
    reply_json("/talks/list",
               page_json({{1, 7, "سلام، برنامه باز نمی‌شود", "2024-11-05T08:00:00Z"},
                          {2, 1, "<b>سلام</b> & خوش آمدید", "2024-11-05 08:05:00"},
                          {3, 0, "بدون فرستنده", ""}},
                         1, 1));
    TalksPage page;
    page.resize(800, 600);
    ASSERT_TRUE(wait_for([&] { return page.talk_widgets.size() == 3; }));
    ASSERT_EQ(texts(page), (QStringList{"سلام، برنامه باز نمی‌شود",
                                        "<b>سلام</b> & خوش آمدید", "بدون فرستنده"}));
    struct Expect {
        bool support;
        QString time;
    };
    // 08:00 UTC is shown as 11:30, three and a half hours later, with the date in the Persian
    // calendar. The second form, with a space and no Z, is read as UTC as well. A message without
    // a sender is placed on the user's side.
    const Expect expected[] = {{false, "1403/08/15 11:30"}, {true, "1403/08/15 11:35"}, {false, ""}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        QFrame* card = page.talk_widgets[i]->findChild<QFrame*>("message_card");
        auto labels = card->findChildren<QLabel*>();
        EXPECT_EQ(labels[0]->textFormat(), Qt::PlainText);  // what people write is never markup
        EXPECT_EQ(card->styleSheet().contains("255,255,255,0.9"), expected[i].support);
        // The card stands first in a user's row and after the stretch in support's.
        auto* row = static_cast<QHBoxLayout*>(page.talk_widgets[i]->layout());
        EXPECT_EQ(row->itemAt(0)->widget() == card, !expected[i].support);
        // An empty time adds no label at all, rather than an empty one.
        EXPECT_EQ(labels.size(), expected[i].time.isEmpty() ? 1 : 2);
        if (labels.size() == 2) {
            EXPECT_EQ(labels[1]->text(), expected[i].time);
        }
    }
    EXPECT_FALSE(page.loading_label->isVisibleTo(&page));
    EXPECT_FALSE(page.load_more_btn->isVisibleTo(&page));
    page.show();
    QTest::qWait(100);
    snapshot(page, "talks_conversation");
}

TEST_F(TalksPageTest, CardWidthsFollowThePageWithinTheirBounds) {
    // The width is 65% of the page, held between 500 and 600: 800 gives 520 and 900 gives 585. At
    // 770 the share is 500.5 and the card gets 500; at 700 it is 455 and the lower bound applies;
    // at 1000 it is 650 and the upper one does.
    const std::pair<int, int> widths[] = {{700, 500}, {770, 500}, {800, 520},
                                          {900, 585}, {924, 600}, {1000, 600}};
    for (auto [page_width, card] : widths)
        EXPECT_EQ(TalksPage::card_width_for(page_width), card) << page_width;
    TalksPage page;
    page.resize(700, 600);
    ASSERT_TRUE(wait_for([&] { return page.talk_widgets.size() == 2; }));
    page.resize(1000, 600);
    // A hidden widget does not receive its resize event until it is shown, so the event is
    // delivered by hand. The cards were built for a width of 700 and must be refitted to the new
    // one.
    QResizeEvent resize(QSize(1000, 600), QSize(700, 600));
    QApplication::sendEvent(&page, &resize);
    for (QFrame* row : page.talk_widgets)
        EXPECT_EQ(row->findChild<QFrame*>("message_card")->maximumWidth(), 600);
}

TEST_F(TalksPageTest, OlderPagesGoAboveTheListUntilTheLastOne) {
    reply_json("/talks/list", page_json({{3, 7, "a", ""}, {4, 1, "b", ""}, {5, 7, "c", ""}}, 1, 2));
    TalksPage page;
    idle(page);
    ASSERT_EQ(texts(page), (QStringList{"a", "b", "c"}));
    EXPECT_TRUE(page.load_more_btn->isVisibleTo(&page));
    // Set before the click, which asks for page 2. Its messages must go above a, b and c without
    // being reversed.
    reply_json("/talks/list", page_json({{1, 7, "x", ""}, {2, 1, "y", ""}}, 2, 2));
    page.load_more_btn->click();
    ASSERT_TRUE(wait_for([&] { return page.talk_widgets.size() == 5; }));
    EXPECT_EQ(texts(page), (QStringList{"x", "y", "a", "b", "c"}));
    EXPECT_EQ(server.last_request().query, "page=2");
    EXPECT_FALSE(page.load_more_btn->isVisibleTo(&page));
    // The layout and talk_widgets must agree position by position, so the layout holds nothing but
    // rows.
    for (int i = 0; i < page.scroll_layout->count(); ++i)
        EXPECT_EQ(page.scroll_layout->itemAt(i)->widget(), page.talk_widgets[i]);
}

TEST_F(TalksPageTest, ALongReplyBuildsTheNewestCardsAndTheOlderOnesAStepAtATime) {
    // A reply of every message at once, far more than a screen holds.
    const int n = static_cast<int>(TalksPage::ROWS_PER_STEP) * 2 + 50;
    std::vector<Msg> msgs;
    for (int i = 0; i < n; ++i) msgs.push_back({i + 1, i % 2 ? 1 : 7, "m" + std::to_string(i), ""});
    reply_json("/talks/list", page_json(msgs, 1, 1));
    TalksPage page;
    idle(page);
    const std::size_t step = TalksPage::ROWS_PER_STEP;
    ASSERT_EQ(page.talk_widgets.size(), step);
    // Each text carries its position in the reply. With a step of S there are 2S + 50 messages, so
    // the first card built is m(S + 50) and the last is the newest.
    EXPECT_EQ(texts(page).front(), QString("m%1").arg(n - step));
    EXPECT_EQ(texts(page).back(), QString("m%1").arg(n - 1));
    EXPECT_TRUE(page.load_more_btn->isVisibleTo(&page));
    const std::size_t asked = server.requests().size();
    // Older messages of the same reply come from what was received, above
    // the rest and in order, before the service is asked for an older page.
    for (std::size_t shown : {2 * step, static_cast<std::size_t>(n)}) {
        page.load_more_btn->click();
        // Checked without waiting: rows from messages already received are built inside the click.
        ASSERT_EQ(page.talk_widgets.size(), shown);
    }
    EXPECT_EQ(server.requests().size(), asked);
    EXPECT_FALSE(page.load_more_btn->isVisibleTo(&page));
    const QStringList shown = texts(page);
    for (int i = 0; i < n; ++i) ASSERT_EQ(shown[i], QString("m%1").arg(i));
    for (int i = 0; i < page.scroll_layout->count(); ++i)
        EXPECT_EQ(page.scroll_layout->itemAt(i)->widget(), page.talk_widgets[i]);
}

TEST_F(TalksPageTest, ASuccessfulSendShowsTheRepliedConversationAndEmptiesTheBox) {
    TalksPage page;
    idle(page);
    // The reply to a send is itself a conversation, and it replaces the rows on screen instead of
    // being added to them.
    reply_json("/talks/send", page_json({{1, 7, "قبلی", ""}, {9, 7, "پیام تازه", ""}}, 1, 1));
    page.input_field->setPlainText("  پیام تازه  ");
    page.send_button->click();
    // Read before the event loop runs again, so the sending state has to be set within the click.
    EXPECT_FALSE(page.send_button->isEnabled());
    EXPECT_EQ(page.send_button->text(), QStringLiteral("در حال ارسال..."));
    ASSERT_TRUE(wait_for([&] { return page.send_button->isEnabled(); }));
    idle(page);
    EXPECT_EQ(texts(page), (QStringList{"قبلی", "پیام تازه"}));
    EXPECT_EQ(page.input_field->toPlainText(), "");
    EXPECT_EQ(page.send_button->text(), QStringLiteral("ارسال"));
    EXPECT_FALSE(page.loading_label->isVisibleTo(&page));
    // The send being the last request shows that the list was not fetched again afterwards.
    EXPECT_EQ(server.last_request().path, "/api/talks/send");
}

TEST_F(TalksPageTest, ARefusedOrDroppedSendEndsTheSendingStateAndKeepsTheText) {
    TalksPage page;
    idle(page);
    struct Case {
        const char* name;
        HttpResponse send_reply;
        bool busy;  // another request of the view-model is running
        QString error_part;
    };
    const Case cases[] = {
        {"refused by the service", HttpResponse::json(422, R"({"message": "پیام خالی است"})"), false,
         "پیام خالی است"},
        {"connection dropped", HttpResponse{.drop = true}, false, "نامعتبر"},
        {"dropped by the busy view-model", HttpResponse::json(200, "{}"), true, "فرستاده نشد"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reply("/api/talks/send", c.send_reply);
        if (c.busy) {
            // The hanging reply keeps the view-model fetching while the send is clicked. Raising
            // last_page gives load_next_page() a further page to ask for.
            reply("/api/talks/list", HttpResponse{.hang = true});
            page.view_model->last_page = 2;
            page.view_model->load_next_page();
            ASSERT_TRUE(page.view_model->is_fetching);
        }
        page.input_field->setPlainText("سلام");
        page.send_button->click();
        ASSERT_TRUE(wait_for([&] { return page.send_button->isEnabled(); }));
        EXPECT_EQ(page.send_button->text(), QStringLiteral("ارسال"));
        // The typed text must survive each kind of failure, so that it can be sent again.
        EXPECT_EQ(page.input_field->toPlainText(), "سلام");
        EXPECT_TRUE(page.loading_label->text().startsWith(QStringLiteral("خطا: ")));
        EXPECT_TRUE(page.loading_label->text().contains(c.error_part))
            << page.loading_label->text().toStdString();
        // The busy case still has its list request running here; it has to end before last_page is
        // put back.
        idle(page);
        page.view_model->last_page = 1;
    }
    snapshot(page, "talks_send_failed");
    server.clear_requests();
    // Trims to nothing, so the click must neither enter the sending state nor reach the service.
    // The short wait gives a stray request time to show up before the count is read.
    page.input_field->setPlainText(" \n\t ");
    page.send_button->click();
    EXPECT_TRUE(page.send_button->isEnabled());
    QTest::qWait(100);
    EXPECT_EQ(server.request_count(), 0u);
}

}  // namespace
}  // namespace tavirel
