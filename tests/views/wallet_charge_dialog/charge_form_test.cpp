/*
 * Drives the charge form through its real widgets while canned HTTP replies stand in for the
 * service, then reads labels, enabled states and request queries back. Tariff cards are tested
 * alone first, from parsed JSON. The form tests share one path: the amount is typed, a button is
 * clicked, the event loop runs until the form is idle, and the outcome is checked. Replies must be
 * registered before the click, because the request starts there.
 */
#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <stdexcept>

#include "utils/platform.h"
#include "views/sms/sms_fixture.h"
#include "views/wallet_charge_dialog/charge_and_tariff_test_form.h"
#include "views/wallet_charge_dialog/dialog_charge_wallet.h"
#include "views/wallet_charge_dialog/tariff_display_widget.h"

namespace tavirel {
namespace {

using json::Json;

// U+066C, the Arabic thousands separator, which the field puts between groups of three digits.
const QChar sep(0x066C);

// Gives one string per layout item, in display order. A card's text comes from its child labels,
// while the notice for an empty reply can be a bare QLabel, which findChildren does not return for
// itself, hence the extra cast. Each item must hold a widget: a spacer or stretch would give a
// null pointer here.
QStringList card_texts(TariffDisplayWidget& w) {
    QStringList out;
    for (int i = 0; i < w.content_layout->count(); ++i) {
        QWidget* item = w.content_layout->itemAt(i)->widget();
        QStringList lines;
        for (auto* l : item->findChildren<QLabel*>()) lines << l->text();
        if (auto* l = qobject_cast<QLabel*>(item)) lines << l->text();
        out << lines.join(" | ");
    }
    return out;
}

TEST(TariffDisplayWidget, CardsFollowTheReplyAndAreReplacedWhole) {
    TariffDisplayWidget w;
    w.hide();
    // The three entries cover the accepted shapes: a name with markup, which must come out escaped
    // inside the card's own bold tags, a fractional price, and a numeric name with a price given
    // as Persian text. The unknown "type" key is ignored.
    w.set_tariffs(Json::parse(R"([{"name": "3000<b>1</b>", "tariffs": {"toman": 1250}},
                                  {"name": "9810", "tariffs": {"toman": 87.5}, "type": "x"},
                                  {"name": 5000, "tariffs": {"toman": "۹۰"}}])"));
    EXPECT_FALSE(w.isHidden());
    EXPECT_EQ(card_texts(w),
              QStringList({"📞 خط: <b>3000&lt;b&gt;1&lt;/b&gt;</b> | 📩 هر پیامک <b>1250 تومان</b>",
                           "📞 خط: <b>9810</b> | 📩 هر پیامک <b>87.5 تومان</b>",
                           "📞 خط: <b>5000</b> | 📩 هر پیامک <b>۹۰ تومان</b>"}));

    // An empty reply leaves only its notice and does not change visibility.
    w.hide();
    w.set_tariffs(Json::array());
    QApplication::processEvents();
    EXPECT_EQ(card_texts(w), QStringList({"تعرفه‌ای یافت نشد."}));
    EXPECT_TRUE(w.isHidden());
}

TEST(TariffDisplayWidget, ABadEntryStopsAfterTheGoodOnes) {
    TariffDisplayWidget w;
    w.hide();
    // The third entry has no "toman" price, so the call throws after two cards are already in the
    // layout. The widget hidden beforehand stays hidden, unlike after a complete reply.
    const Json reply =
        Json::parse(R"([{"name": "1", "tariffs": {"toman": 1}}, {"name": "2", "tariffs": {"toman": 2}},
                                       {"name": "3", "tariffs": {}}])");
    EXPECT_THROW(w.set_tariffs(reply), std::runtime_error);
    QApplication::processEvents();
    EXPECT_EQ(card_texts(w).size(), 2);
    EXPECT_TRUE(w.isHidden());
    // The web client's error object is no list of lines.
    EXPECT_THROW(w.set_tariffs(Json{{"error", "x"}}), std::runtime_error);
}

class ChargeFormTest : public testing::SmsFixture {
protected:
    // Each insert lands at the cursor, so the form regroups the text between characters. A cursor
    // left in the wrong place would scramble the next digit and show up in the final text.
    void type(ChargeForm& form, const QString& text) {
        form.amount_input->clear();
        // One key at a time, as typed (keyClicks knows only ASCII keys).
        for (QChar c : text) form.amount_input->insert(QString(c));
    }
    // Runs the event loop for up to 5000 ms, which lets the pending reply arrive. A failed ASSERT
    // leaves only this helper, so the calling test goes on after a timeout.
    static void wait_idle(ChargeForm& form) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form.is_loading(); }, 5000));
    }
    // True only if all four signs of a running operation hold together, so a false result proves
    // just that one of them is gone. isHidden reads the widget's own flag and therefore works
    // although the form is never shown.
    static bool busy_look(ChargeForm& form) {
        return !form.test_btn->isEnabled() && !form.charge_btn->isEnabled() &&
               !form.amount_input->isEnabled() && !form.loader->isHidden();
    }
    platform::UrlOpenRecorder opened;
};

TEST_F(ChargeFormTest, DigitsAreGroupedAsTyped) {
    ChargeForm form;
    // Persian digits turn into ASCII ones, a separator typed by hand after "3" is dropped, and
    // text that is no number stays untouched. The last case regroups on the way: 1234 reads 1٬234,
    // and the next digit makes it 12٬345.
    const struct {
        QString typed, shown;
    } cases[] = {
        {"300000", "300" + QString(sep) + "000"},
        {"۳۰۰۰۰۰", "300" + QString(sep) + "000"},
        {"3" + QString(sep), "3"},
        {"30a00", "30a00"},
        {"1234567", "1" + QString(sep) + "234" + QString(sep) + "567"},
    };
    for (const auto& c : cases) {
        type(form, c.typed);
        EXPECT_EQ(form.amount_input->text(), c.shown) << c.typed.toStdString();
    }
    // Regrouping replaces the text, so the cursor has to be back at the end, here position 7 of
    // "300٬000".
    type(form, "300000");
    EXPECT_EQ(form.amount_input->cursorPosition(), form.amount_input->text().size());
}

TEST_F(ChargeFormTest, AmountsOutsideTheLimitsSendNothing) {
    ChargeForm form;
    const QString too_small = "مبلغ وارد شده معتبر نیست (حداقل 2۰۰,۰۰۰ تومان).";
    const QString too_large = "بیشترین مبلغ قابل واریز 10 میلیون تومان می باشد.";
    // Empty and unreadable input share the message for too small an amount. 199999 and 10000001
    // lie one step outside the accepted range of 200000 to 10000000.
    const struct {
        QString typed, error;
    } cases[] = {{"", too_small},
                 {"30a00", too_small},
                 {"199999", too_small},
                 {"10000001", too_large},
                 {"99999999", too_large}};
    // Both buttons go through the same check: the five inputs make ten clicks, and the request
    // count below must still be zero.
    for (const auto& c : cases)
        for (QPushButton* button : {form.test_btn, form.charge_btn}) {
            type(form, c.typed);
            button->click();
            EXPECT_EQ(form.error_label->text(), c.error) << c.typed.toStdString();
            EXPECT_FALSE(form.error_label->isHidden());
            EXPECT_FALSE(form.is_loading());
        }
    EXPECT_EQ(server.request_count(), 0u);

    // Both ends are accepted.
    reply_json("/operator/line/test-tariff", "[]");
    for (const QString& amount : {QString("200000"), QString("10000000")}) {
        type(form, amount);
        form.test_btn->click();
        wait_idle(form);
    }
    EXPECT_EQ(requests_to("/operator/line/test-tariff"), 2u);
    // The query carries plain digits, without the separators shown in the field.
    EXPECT_EQ(server.last_request().query, "test_amount=10000000");
}

TEST_F(ChargeFormTest, ATariffTestShowsTheLinesAndTheAmount) {
    ChargeWalletDialog dialog;
    ChargeForm& form = *dialog.form;
    reply_json(
        "/operator/line/test-tariff",
        R"([{"name": "3000123", "tariffs": {"toman": 150}}, {"name": "9810", "tariffs": {"toman": 210}}])");
    type(form, "300000");
    form.test_btn->click();
    // The reply can be handled only once the event loop runs, so the busy state is still visible
    // right after the click.
    EXPECT_TRUE(busy_look(form));
    // click() does nothing on a disabled button, so the server sees one request in total.
    form.charge_btn->click();  // a second operation waits for the first
    wait_idle(form);
    EXPECT_FALSE(busy_look(form));
    EXPECT_EQ(server.request_count(), 1u);
    EXPECT_EQ(form.tariff_widget->content_layout->count(), 2);
    EXPECT_FALSE(form.tariff_widget->isHidden());
    EXPECT_TRUE(form.result_label->text().contains("<b>300" + QString(sep) + "000 تومان</b>"));
    EXPECT_FALSE(form.result_label->isHidden());
    dialog.resize(720, 620);
    testing::grab_to(dialog, "charge_wallet_tariffs.png");

    // A failed test hides the sentence and says why; the old cards stay.
    reply_json("/operator/line/test-tariff", R"({"detail": "x"})", 500);
    // The amount typed earlier is still in the field, so the click passes the limit check and
    // reaches the failing reply.
    form.test_btn->click();
    wait_idle(form);
    EXPECT_TRUE(form.error_label->text().startsWith("خطا در دریافت تعرفه‌ها: "))
        << form.error_label->text().toStdString();
    EXPECT_TRUE(form.result_label->isHidden());
    EXPECT_FALSE(form.tariff_widget->isHidden());

    // An empty list still gives the sentence.
    reply_json("/operator/line/test-tariff", "[]");
    form.test_btn->click();
    wait_idle(form);
    EXPECT_FALSE(form.result_label->isHidden());
}

TEST_F(ChargeFormTest, EveryDepositAnswerEndsTheBusyStateAndOnlyWebPagesOpen) {
    ChargeForm form;
    // Only http and https addresses open. An empty action shows the server's message instead, as
    // does a 422 reply, while an array or text that is not JSON counts as a connection problem.
    const struct {
        std::string reply;
        int status;
        QString error;  // empty: the address opens
    } cases[] = {
        {R"({"action": "https://pay.example/p?id=1", "message": "ok"})", 200, ""},
        {R"({"action": "http://pay.example/p"})", 200, ""},
        {R"({"action": "file:///etc/passwd"})", 200, "❌ آدرس صفحه پرداخت معتبر نیست."},
        {R"j({"action": "javascript:alert(1)"})j", 200, "❌ آدرس صفحه پرداخت معتبر نیست."},
        {R"({"action": "", "message": "حساب تأیید نشده است"})", 200, "حساب تأیید نشده است"},
        {R"({"message": "<b>خطای سرور</b>"})", 422, "<b>خطای سرور</b>"},
        {R"([1, 2])", 200, "مشکلی در اتصال به سرور پیش آمده."},
        {"not json", 200, "مشکلی در اتصال به سرور پیش آمده."},
    };
    std::size_t opened_before = 0;
    for (const auto& c : cases) {
        reply_json("/wallet/deposit", c.reply, c.status);
        // Clearing the label first ensures that the text checked below was set by this reply and
        // not left by the previous case, which may expect the same words.
        form.error_label->clear();
        type(form, "250000");
        form.charge_btn->click();
        EXPECT_TRUE(busy_look(form));
        wait_idle(form);
        EXPECT_FALSE(busy_look(form)) << c.reply;
        // An empty expected error means exactly one more address than before; any other case must
        // leave the total unchanged.
        const bool opens = c.error.isEmpty();
        EXPECT_EQ(opened.opened().size(), opened_before + (opens ? 1 : 0)) << c.reply;
        opened_before = opened.opened().size();
        EXPECT_EQ(form.error_label->text(), c.error) << c.reply;
        // Server text goes into this label, so plain format keeps tags such as <b> visible as
        // characters.
        EXPECT_EQ(form.error_label->textFormat(), Qt::PlainText);
    }
    EXPECT_EQ(opened.opened()[0].toString(), "https://pay.example/p?id=1");
    // next_action is sent even when it is empty.
    EXPECT_EQ(server.last_request().query, "amount=250000&next_action=&school_code=12345");
    EXPECT_EQ(form.amount_input->text(), "250" + QString(sep) + "000");

    // A service that cannot be reached.
    replace_http_client(std::make_unique<HttpClient>(HttpClient::Options{
        "http://127.0.0.1:" + std::to_string(testing::FakeHttpServer::closed_port()), 3000, store}));
    form.charge_btn->click();
    wait_idle(form);
    EXPECT_EQ(form.error_label->text(), "مشکلی در اتصال به سرور پیش آمده.");
}

}  // namespace
}  // namespace tavirel
