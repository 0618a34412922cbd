/*
 * Follows the custom message form from its prefilled text through the choice of recipients and
 * line to the send and its result. The status label names the first thing missing, in the order
 * recipient, text, line, and the send button opens once nothing is. Pickers are answered by
 * functions put into exec_hook, which act on the dialog as a user would and return its result. A
 * server reply has to be set before the click that sends, and the test then waits for the result
 * page before reading it.
 */
#include "views/sms/send/custom_sms_widget.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

#include "di/helper_providers.h"
#include "utils/sms_cost_calculator.h"
#include "viewmodels/sms_view_model.h"
#include "views/sms/recipients/tab_manual.h"
#include "views/sms/send/sms_send_fixture.h"

namespace tavirel {
namespace {

using json::Json;

class CustomSmsWidgetTest : public testing::SmsSendFixture {
protected:
    // Brings its own line breaks, so that greeting, instruction and school name can simply be
    // joined into the exact default text.
    static QString instruction() {
        return "\n--لطفاً این سطر را پاک کنید و پیام خود را بنویسید. فقط لحن رسمی مجاز است.لطفا نام مدرسه را حذف "
               "نکنید--\n";
    }
};

TEST_F(CustomSmsWidgetTest, APrefilledFormGreetsByNameAndWaitsForALine) {
    CustomSmsWidget form(nullptr, {"09121234567"}, "مریم احمدی", true, "teacher");
    EXPECT_EQ(form.recipient_label->text(), "به: مریم احمدی");
    EXPECT_EQ(form.choose_recipient_btn->text(), "انتخاب مخاطب دیگر");
    EXPECT_EQ(form.msg_input->toPlainText(),
              "دانش\u200cآموز/اولیای/همکار  گرامی مریم احمدی" + instruction() + "دبیرستان شهید بهشتی ");
    // The prefilled text alone does not open the form: no count is shown, and sending stays off
    // while the line is missing.
    EXPECT_EQ(form.char_count_label->text(), "");
    EXPECT_FALSE(form.send_btn->isEnabled());

    // Blanks and line breaks alone count as no text.
    form.msg_input->setPlainText("  \n ");
    EXPECT_EQ(form.form_status_label->text(), "لطفاً متن پیام را وارد کنید!");
    form.msg_input->setPlainText("  جلسه فردا است  ");
    EXPECT_EQ(form.form_status_label->text(), "لطفاً خط ارسال را انتخاب کنید!");
    // The units are counted on the trimmed text, the same form in which the message is sent.
    EXPECT_EQ(form.char_count_label->text().toStdString(),
              get_sms_cost_calculator()->calculate_units_only("جلسه فردا است"));

    // Only prepares the answer of the line picker; the call after it opens the picker and takes
    // the line over.
    pick_line(1);
    form._on_select_line();
    EXPECT_EQ(form.line_label->text(), "خط ارسال: 98100200");
    EXPECT_EQ(form.form_status_label->text(), "");
    EXPECT_TRUE(form.send_btn->isEnabled());

    // A picker closed without a tick keeps the line chosen before.
    SelectLineDialog::exec_hook() = [](SelectLineDialog& d) { return int(QDialog::Rejected); };
    form._on_select_line();
    EXPECT_EQ(form.selected_line, "98100200");
}

TEST_F(CustomSmsWidgetTest, DefaultTextsFollowThePrefill) {
    struct Case {
        const char* what;
        std::optional<std::string> name;
        bool auto_body;
        std::optional<std::string> message;
        QString text;
    };
    // The name gets into the greeting only when automatic text is asked for and no text was
    // prepared. A prepared text replaces everything, greeting and instruction included, but an
    // empty one counts as none and brings the default back.
    const std::vector<Case> cases = {
        {"nothing", std::nullopt, false, std::nullopt,
         "دانش\u200cآموز/اولیای/همکار  گرامی" + instruction() + "دبیرستان شهید بهشتی "},
        {"a prepared text", "علی", true, "تولدت مبارک", "تولدت مبارک"},
        {"an empty prepared text", std::nullopt, true, "",
         "دانش\u200cآموز/اولیای/همکار  گرامی" + instruction() + "دبیرستان شهید بهشتی "},
        {"a name without auto text", "علی", false, std::nullopt,
         "دانش\u200cآموز/اولیای/همکار  گرامی" + instruction() + "دبیرستان شهید بهشتی "},
    };
    for (const auto& c : cases) {
        CustomSmsWidget form(nullptr, {}, c.name, c.auto_body, "student", c.message);
        EXPECT_EQ(form.msg_input->toPlainText(), c.text) << c.what;
    }
    CustomSmsWidget empty;
    EXPECT_EQ(empty.recipient_label->text(), "👥 مخاطب: انتخاب نشده");
    EXPECT_EQ(empty.choose_recipient_btn->text(), "انتخاب مخاطب");
}

TEST_F(CustomSmsWidgetTest, PickedNumbersReplaceTheNameAndTheText) {
    CustomSmsWidget form(nullptr, {"09121234567"}, "مریم احمدی", true, "teacher");
    // Works the real dialog on its manual tab, so the Persian digits and the Persian comma go
    // through the page's own parsing before they reach the form.
    SelectRecipientsDialog::exec_hook() = [](SelectRecipientsDialog& d) {
        d.tabs->setCurrentWidget(d.manual_tab);
        d.manual_tab->manual_input->setPlainText("۰۹۱۲۱۲۳۴۵۶۷، 09351234567");
        d.handle_accept();
        return d.result();
    };
    form._on_select_recipient();
    EXPECT_EQ(form.selected_recipients, (std::vector<std::string>{"09121234567", "09351234567"}));
    EXPECT_EQ(form.recipient_label->text(), "👥 مخاطب: 2 شماره انتخاب شده");
    // Typed numbers carry no names, so the greeting turns from the named person to the general one
    // for a colleague, in keeping with the "teacher" given to the form.
    EXPECT_TRUE(form.msg_input->toPlainText().startsWith("همکار گرامی\n--لطفاً این سطر را پاک کنید"));

    // Accepting with nothing ticked empties the recipients, in contrast to a line picker that is
    // closed, which keeps the earlier line.
    SelectRecipientsDialog::exec_hook() = [](SelectRecipientsDialog& d) {
        d.handle_accept();  // nothing ticked
        return d.result();
    };
    form._on_select_recipient();
    EXPECT_TRUE(form.selected_recipients.empty());
    EXPECT_EQ(form.recipient_label->text(), "👥 مخاطب: انتخاب نشده");
    EXPECT_EQ(form.choose_recipient_btn->text(), "انتخاب مخاطب دیگر");
    EXPECT_EQ(form.form_status_label->text(), "لطفاً مخاطب را انتخاب کنید!");
}

TEST_F(CustomSmsWidgetTest, ASuccessfulSendShowsTheReplyAndANewMessageButton) {
    reply_json("/sms/send", R"({"status": "success", "message": "۲ پیامک در صف ارسال"})");
    CustomSmsWidget form(nullptr, {"09121234567", "09351234567"});
    form.msg_input->setPlainText("  جلسه اولیا فردا ساعت ۱۰  \n");
    pick_line(0);
    form._on_select_line();
    form.send_btn->click();
    // Read straight after the click: the reply can only be handled once the event loop runs, so
    // the form still shows the sending notice.
    EXPECT_EQ(transient_text(form), "📨 در حال ارسال پیام... لطفاً منتظر بمانید");
    ASSERT_TRUE(QTest::qWaitFor([&] { return showing_result(form); }, 5000));
    EXPECT_EQ(transient_text(form), "✅ پیام با موفقیت ارسال شد.\n\n✅ ۲ پیامک در صف ارسال");
    EXPECT_EQ(transient_buttons(form), QStringList{"✍️ ارسال پیام جدید"});
    const Json body = last_body_to("/sms/send");
    // The first line of the picker, chosen by pick_line(0) above.
    EXPECT_EQ(body["operatorLine"], "3000123");
    EXPECT_EQ(body["message"], "جلسه اولیا فردا ساعت ۱۰");
    EXPECT_EQ(body["numbers"], (Json{"09121234567", "09351234567"}));
    EXPECT_EQ(body["smsType"], "normal");
    form.resize(700, 900);
    testing::grab_to(form, "sms_custom_sent.png");

    transient_button(form, "✍️ ارسال پیام جدید")->click();
    // Page 0 is the form itself. Starting a new message empties text, recipients and line
    // together, so the status names the recipient, the first of the missing things.
    EXPECT_EQ(form.stacked->currentIndex(), 0);
    EXPECT_EQ(form.msg_input->toPlainText(), "");
    EXPECT_EQ(form.char_count_label->text(), "");
    EXPECT_EQ(form.recipient_label->text(), "👥 مخاطب: انتخاب نشده");
    EXPECT_EQ(form.line_label->text(), "خط ارسال: انتخاب نشده");
    EXPECT_EQ(form.form_status_label->text(), "لطفاً مخاطب را انتخاب کنید!");
    EXPECT_FALSE(form.send_btn->isEnabled());
}

TEST_F(CustomSmsWidgetTest, AFailedSendOffersRetryWhichSendsTheSameAgain) {
    reply_json("/sms/send", R"({"status": "error", "http_status": 402, "message": "اعتبار کافی نیست"})");
    CustomSmsWidget form(nullptr, {"09121234567"});
    form.msg_input->setPlainText("سلام");
    pick_line(0);
    form._on_select_line();
    form.send_btn->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return showing_result(form); }, 5000));
    EXPECT_EQ(transient_text(form), "❌ ارسال با خطا مواجه شد.\n\n💳 اعتبار کافی نیست");
    EXPECT_EQ(transient_buttons(form), (QStringList{"🔁 تلاش دوباره", "❌ انصراف"}));
    form.resize(700, 900);
    testing::grab_to(form, "sms_custom_failed.png");

    // Changed before the retry, so that the same message now meets a reply that succeeds. As that
    // reply has no message, the form puts in a sentence of its own.
    reply_json("/sms/send", R"({"status": "success"})");
    transient_button(form, "🔁 تلاش دوباره")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return showing_result(form); }, 5000));
    EXPECT_EQ(transient_text(form), "✅ پیام با موفقیت ارسال شد.\n\n✅ ارسال با موفقیت انجام شد.");
    // The retry is a second request with the text from before; the user does not have to fill in
    // the form again.
    EXPECT_EQ(requests_to("/sms/send"), 2u);
    EXPECT_EQ(last_body_to("/sms/send")["message"], "سلام");
}

TEST_F(CustomSmsWidgetTest, ResultsOfOtherSendsLeaveTheFormAlone) {
    CustomSmsWidget form(nullptr, {"09121234567"});
    // The signals are emitted by hand while the form has no send of its own under way. Results of
    // other work on the same view model must neither turn the page nor mark a send as running.
    auto vm = form.sms_vm;
    emit vm->sms_sent(Json{{"success", true}, {"status", "success"}, {"message", "✅ دیگری"}});
    emit vm->error_occurred("خطا در دریافت گزارش تحویل");
    EXPECT_EQ(form.stacked->currentIndex(), 0);
    EXPECT_FALSE(form._transient_active);
}

}  // namespace
}  // namespace tavirel
