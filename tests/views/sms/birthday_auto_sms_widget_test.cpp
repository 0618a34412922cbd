/*
 * Drives BirthdayAutoSmsWidget through status check, pattern loading, activation, cancelling and
 * retry, with canned JSON replies in place of the server. The widget starts its calls when it is
 * built, so replies must be registered before that, and a reply for a later step before the click
 * that leads to it. Each case then waits for the widget to move between three pages: the transient
 * message, the activation form and the active status. Confirm and alert dialogs take their answers
 * from shared static queues, which also record the texts shown.
 */
#include "views/sms/birthday_auto_sms_widget.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStackedLayout>
#include <QTextEdit>

#include "viewmodels/sms_view_model.h"
#include "views/components/dialog/alert_dialog.h"
#include "views/components/dialog/confirm_dialog.h"
#include "views/sms/sms_fixture.h"

namespace tavirel {
namespace {

using json::Json;

// The last segment is the school code, the same 12345 that the activation body must carry as
// school_code.
constexpr const char* kStatus = "/sms/birthday/status/12345";
// Here the flag sits inside data, while the activation case replies with enabled at the top level.
// The widget has to read both forms.
constexpr const char* kOff = R"({"status": "success", "data": {"enabled": false}})";

// Only bd1 and bd2 may reach the combo. The tag is compared exactly: sc has another tag, and bd3
// has the right word with a trailing space, so it is left out too.
constexpr const char* kPatterns = R"([
  {"pattern_code": "bd1", "pattern_text": "%name% عزیز، تولدت مبارک. %school% %date%", "description": "تبریک ساده",
   "tag": "تولد"},
  {"pattern_code": "sc", "pattern_text": "نمره %name%", "description": "اعلام نمره", "tag": "نمره"},
  {"pattern_code": "bd2", "pattern_text": "تولدت مبارک %name%", "description": "تبریک دوم", "tag": "تولد"},
  {"pattern_code": "bd3", "pattern_text": "x", "description": "با فاصله", "tag": "تولد "}
])";

class BirthdayWidgetTest : public testing::SmsFixture {
protected:
    void SetUp() override {
        SmsFixture::SetUp();
        // These are the defaults of every case here. A case that needs another answer registers it
        // again for the same path before it builds the widget.
        reply_json(kStatus, kOff);
        reply_json("/sms/patterns", kPatterns);
        AlertDialog::answers().clear();
        AlertDialog::answers().set_default(true);
    }

    // Returns the last frame in the layout, or null when there is none. transient_text and
    // transient_buttons allow for null, but transient_button does not, so it may be called only
    // while a message is shown.
    static QFrame* frame(BirthdayAutoSmsWidget& w) {
        QFrame* last = nullptr;
        for (int i = 0; i < w.transient_layout->count(); ++i)
            if (auto* f = qobject_cast<QFrame*>(w.transient_layout->itemAt(i)->widget())) last = f;
        return last;
    }
    static QString transient_text(BirthdayAutoSmsWidget& w) {
        QFrame* f = frame(w);
        // The first label found is taken as the message. A loading frame holds two labels, so the
        // message must stay ahead of the other one.
        return f ? f->findChild<QLabel*>()->text() : QString();
    }
    static QStringList transient_buttons(BirthdayAutoSmsWidget& w) {
        QStringList out;
        if (QFrame* f = frame(w))
            for (auto* b : f->findChildren<QPushButton*>()) out << b->text();
        return out;
    }
    static QPushButton* transient_button(BirthdayAutoSmsWidget& w, const QString& text) {
        for (auto* b : frame(w)->findChildren<QPushButton*>())
            if (b->text() == text) return b;
        return nullptr;
    }
    static QWidget* page(BirthdayAutoSmsWidget& w) { return w.stacked->currentWidget(); }
    // Waits until the widget has left the waiting message and the combo is filled.
    static void wait_ready(BirthdayAutoSmsWidget& w) {
        // Status and patterns are answered by separate calls, so both must be awaited. The
        // assertion leaves only this helper: after a timeout the case is marked as failed but runs
        // on.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return page(w) != w.transient_page && w.pattern_combo->itemText(0) != "در حال بارگذاری...";
            },
            5000));
    }
    // Lets every call the widget has started end and its answers arrive.
    static void settle(BirthdayAutoSmsWidget& w) {
        // Waiting alone is not enough: answers queued for the widget's thread are delivered by
        // sendPostedEvents. Only after both steps is a signal count final.
        w.sms_vm->wait_for_calls();
        QCoreApplication::sendPostedEvents();
    }
    static void set_birthday(int id, const std::string& birthday) {
        sql("UPDATE Students SET birthday = ? WHERE id = ?", {birthday, id});
    }
};

TEST_F(BirthdayWidgetTest, OnlyBirthdayPatternsAreOfferedAndTheFormWaitsForTheAgreement) {
    BirthdayAutoSmsWidget w;
    // Until wait_ready the checks see the widget as built, before its answers are handled: the
    // combo holds one entry, the loading text, and cannot be used.
    EXPECT_EQ(page(w), w.transient_page);
    EXPECT_EQ(transient_text(w), "در حال بررسی وضعیت... لطفاً صبر کنید");
    EXPECT_TRUE(transient_buttons(w).isEmpty());
    EXPECT_EQ(w.pattern_combo->count(), 1);
    EXPECT_FALSE(w.pattern_combo->isEnabled());
    EXPECT_EQ(w.selected_hour, 8);
    EXPECT_TRUE(w.radio_first_can->isChecked());
    EXPECT_EQ(w.form_status_label->text(), "لطفاً همه موارد را تکمیل کنید!");
    EXPECT_FALSE(w.activate_btn->isEnabled());

    wait_ready(w);
    EXPECT_EQ(page(w), w.scroll_activation);
    ASSERT_EQ(w.pattern_combo->count(), 2);
    EXPECT_EQ(w.pattern_combo->itemText(0), "تبریک ساده");
    EXPECT_EQ(w.pattern_combo->itemText(1), "تبریک دوم");
    EXPECT_TRUE(w.pattern_combo->isEnabled());
    // The name becomes a bracketed label, %school% the real school name and %date% a marker in
    // braces, since name and date differ for each student.
    EXPECT_EQ(
        w.preview_box->toPlainText(),
        "[نام و نام خانوادگی دانش‌آموز] عزیز، تولدت مبارک. شهید بهشتی {تاریخ}");
    EXPECT_FALSE(w.activate_btn->isEnabled());

    // Pattern, hour and receiver already have values, so the agreement is the last thing the form
    // waits for.
    w.agreement_check->setChecked(true);
    EXPECT_TRUE(w.activate_btn->isEnabled());
    EXPECT_EQ(w.form_status_label->text(), "");
    // The hour is the index plus 8: index 0 gives 8, index 2 gives 10.
    w.hour_combo->setCurrentIndex(2);
    EXPECT_EQ(w.selected_hour, 10);
    EXPECT_TRUE(w.activate_btn->isEnabled());
    w.pattern_combo->setCurrentIndex(1);
    EXPECT_EQ(w.preview_box->toPlainText(),
              "تولدت مبارک [نام و نام خانوادگی دانش‌آموز]");
    w.resize(820, 900);
    testing::grab_to(w, "birthday_activation.png");

    // A pattern list loaded by another form reaches this one too.
    w._on_patterns_loaded({SmsPattern("sc", "x", "اعلام نمره", "نمره")});
    // The agreement is still ticked, so the button is off for want of a pattern alone. A list
    // without birthday patterns has its own text, unlike an empty list, which is reported as a
    // loading error.
    EXPECT_EQ(w.pattern_combo->itemText(0), "الگوی معتبری یافت نشد");
    EXPECT_FALSE(w.pattern_combo->isEnabled());
    EXPECT_EQ(w.preview_box->toPlainText(), "❌ الگو انتخاب نشده.");
    EXPECT_FALSE(w.activate_btn->isEnabled());
}

TEST_F(BirthdayWidgetTest, AnEmptyPatternListIsAnError) {
    reply_json("/sms/patterns", "[]");
    BirthdayAutoSmsWidget w;
    wait_ready(w);
    EXPECT_EQ(w.pattern_combo->itemText(0), "خطا در دریافت الگوها");
    EXPECT_FALSE(w.pattern_combo->isEnabled());
    EXPECT_EQ(w.form_status_label->text(), "خطا: خطا در دریافت الگوها");
}

// Both functions are static and need only a Student, so this case runs without the fixture or a
// widget.
TEST(BirthdayReceiver, ThePriorityPicksTheNumber) {
    Student s;
    s.mothers_mobile_number = "0913";
    s.student_mobile_number = " ";
    s.birthday = "1390/01/01";
    const struct {
        const char* priority;
        // The father's number is unset. A named receiver has no fallback, so father gives an empty
        // number though the mother has one, while first_available moves on to 0913. The unknown
        // priority x gives the same result as first_available.
        std::string number;
    } cases[] = {
        {"first_available", "0913"}, {"father", ""}, {"mother", "0913"}, {"student", " "}, {"x", "0913"}};
    for (const auto& c : cases) {
        EXPECT_EQ(BirthdayAutoSmsWidget::number_for(s, c.priority), c.number) << c.priority;
        EXPECT_EQ(BirthdayAutoSmsWidget::is_eligible(s, c.priority), !c.number.empty()) << c.priority;
    }
    // A number is not enough: without a birthday the student is not eligible.
    s.birthday = "";
    EXPECT_FALSE(BirthdayAutoSmsWidget::is_eligible(s, "mother"));
}

TEST_F(BirthdayWidgetTest, ActivationSendsTheEligibleStudentsAndShowsTheNewStatus) {
    // Two of the four students qualify; the third lacks a birthday and the fourth a number. The
    // first one's number is given in the sixth argument with the fifth empty, so finding it in the
    // body shows that the search goes past a missing number.
    set_birthday(add_student("علی", "رضایی", "1", "۷-الف", std::nullopt, "09130000000"), "1390/02/03");
    set_birthday(add_student("سارا", "نیکو", "2", "۷-الف", "09120000001"), "1391/05/06");
    add_student("بی", "تاریخ", "3", "۷-الف", "09120000002");  // no birthday
    set_birthday(add_student("بی", "شماره", "4", "۷-الف", std::nullopt), "1390/01/01");
    reply_json("/sms/birthday/enable", R"({"status": "success", "message": "ثبت شد"})");
    BirthdayAutoSmsWidget w;
    wait_ready(w);
    w.agreement_check->setChecked(true);
    w.hour_combo->setCurrentIndex(1);

    // Declining sends nothing.
    ConfirmDialog::answers().queue(false);
    w.activate_btn->click();
    EXPECT_EQ(
        ConfirmDialog::answers().shown.back(),
        "2 دانش‌آموز واجد شرایط یافت شد. آیا مطمئن هستید که می‌خواهید فعال کنید؟");
    EXPECT_EQ(page(w), w.scroll_activation);

    // The status reply must change before the click, because the widget has to find the new status
    // once the activation is answered.
    reply_json(kStatus, R"({"status": "success", "enabled": true, "count": 2})");
    ConfirmDialog::answers().queue(true);
    w.activate_btn->click();
    // The click returns while the request is still under way; its answer needs the event loop,
    // which runs only in the wait below.
    EXPECT_TRUE(w.is_processing);
    EXPECT_EQ(transient_text(w), "در حال فعال‌سازی... لطفاً صبر کنید");
    w._on_activate();  // a second press while one is on its way does nothing
    // One dialog was declined and one accepted. A third would mean that the second press got past
    // the is_processing check.
    EXPECT_EQ(ConfirmDialog::answers().shown.size(), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page(w) == w.scroll_active; }, 5000));
    EXPECT_FALSE(w.is_processing);
    EXPECT_EQ(requests_to("/sms/birthday/enable"), 1u);
    const Json body = last_body_to("/sms/birthday/enable");
    EXPECT_EQ(body["pattern_code"], "bd1");
    // The hour combo stands at index 1, hence 9.
    EXPECT_EQ(body["hour"], 9);
    EXPECT_EQ(body["school_code"], "12345");
    ASSERT_EQ(body["students"].size(), 2u);
    EXPECT_EQ(body["students"][0]["mobile"], "09130000000");
    EXPECT_EQ(body["students"][1]["mobile"], "09120000001");
    EXPECT_EQ(
        w.status_label->text(),
        "✅ ارسال خودکار فعال است برای 2 دانش‌آموز. پیامک‌ها در روز تولد هر دانش آموز ارسال خواهد شد. "
        "(در صورت اعتبار کافی).");
    w.resize(820, 900);
    testing::grab_to(w, "birthday_active.png");

    // Cancelling goes the same way back to the form.
    reply_json("/sms/birthday/disable/12345", R"({"status": "success"})");
    reply_json(kStatus, kOff);
    w.disable_btn->click();
    EXPECT_EQ(transient_text(w), "در حال لغو... لطفاً صبر کنید");
    ASSERT_TRUE(QTest::qWaitFor([&] { return page(w) == w.scroll_activation; }, 5000));
    EXPECT_EQ(requests_to("/sms/birthday/disable/12345"), 1u);
}

TEST_F(BirthdayWidgetTest, WithoutEligibleStudentsNothingIsSent) {
    // This student has a number but no birthday, so the eligible list is empty. The alert then
    // comes before any confirmation, and the form stays open for another try.
    add_student("بی", "تاریخ", "3", "۷-الف", "09120000002");
    BirthdayAutoSmsWidget w;
    wait_ready(w);
    w.agreement_check->setChecked(true);
    w.activate_btn->click();
    EXPECT_EQ(
        AlertDialog::answers().shown.back(),
        "هیچ دانش‌آموزی با شماره موبایل یا تاریخ تولد معتبر یافت نشد. فعال‌سازی لغو شد.");
    EXPECT_TRUE(ConfirmDialog::answers().shown.isEmpty());
    EXPECT_FALSE(w.is_processing);
    EXPECT_EQ(page(w), w.scroll_activation);
    EXPECT_EQ(requests_to("/sms/birthday/enable"), 0u);
}

TEST_F(BirthdayWidgetTest, RetryAsksForTheStatusOnlyWhileNoneIsKnown) {
    reply_json(kStatus, R"({"status": "error", "message": "<b>سرور</b> در دسترس نیست"})");
    BirthdayAutoSmsWidget w;
    // The spy is attached after the widget was built and may or may not catch the first load. It
    // is therefore cleared below, once the combo is enabled and that load is over.
    QSignalSpy pattern_loads(w.sms_vm.get(), &SmsViewModel::patterns_loading_started);
    ASSERT_TRUE(QTest::qWaitFor([&] { return transient_text(w).startsWith("❌"); }, 5000));
    EXPECT_EQ(transient_text(w), "❌ خطا در بررسی وضعیت: <b>سرور</b> در دسترس نیست");
    // The server's text goes into the label, so it must be plain text; otherwise the <b> tags
    // would be rendered instead of shown.
    EXPECT_EQ(frame(w)->findChild<QLabel*>()->textFormat(), Qt::PlainText);
    EXPECT_EQ(transient_buttons(w), QStringList({"🔁 تلاش دوباره", "❌ انصراف"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.pattern_combo->isEnabled(); }, 5000));
    pattern_loads.clear();

    reply_json(kStatus, kOff);
    transient_button(w, "🔁 تلاش دوباره")->click();
    EXPECT_EQ(transient_text(w), "در حال بررسی وضعیت... لطفاً صبر کنید");
    ASSERT_TRUE(QTest::qWaitFor([&] { return page(w) == w.scroll_activation; }, 5000));
    settle(w);
    // The status was still unknown, so this retry asks for the status alone. settle comes first so
    // that a late pattern load would be counted.
    EXPECT_EQ(pattern_loads.count(), 0);

    // A failed activation: retry goes back to the form, loads the patterns
    // once and sends nothing again.
    set_birthday(add_student("علی", "رضایی", "1", "۷-الف", "09120000001"), "1390/02/03");
    reply_json("/sms/birthday/enable",
               R"({"status": "error", "http_status": 402, "message": "اعتبار کافی نیست"})");
    w.agreement_check->setChecked(true);
    ConfirmDialog::answers().queue(true);
    w.activate_btn->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return transient_text(w).startsWith("❌"); }, 5000));
    EXPECT_EQ(transient_text(w), "❌ خطا در فعال‌سازی: 💳 اعتبار کافی نیست");
    EXPECT_FALSE(w.is_processing);
    transient_button(w, "🔁 تلاش دوباره")->click();
    // The status is known by now, so the form returns at once, with no waiting message.
    EXPECT_EQ(page(w), w.scroll_activation);
    settle(w);
    // The spy was last cleared before the first retry, so this one load belongs to the second.
    EXPECT_EQ(pattern_loads.count(), 1);
    EXPECT_EQ(requests_to("/sms/birthday/enable"), 1u);
}

TEST_F(BirthdayWidgetTest, TheTransientPageKeepsOneFrameWithTheButtonsItsFlagsAsk) {
    BirthdayAutoSmsWidget w;
    wait_ready(w);
    const struct {
        bool loading, retry, back;
        QStringList buttons;
    } cases[] = {
        {true, false, false, {}},
        {false, true, false, {"🔁 تلاش دوباره", "❌ انصراف"}},
        {false, false, true, {"🔄 بازگشت"}},
    };
    for (const auto& c : cases) {
        w._show_transient("پیام", c.loading, c.retry, c.back);
        // The second call must replace the first frame, not add to it; showing a message twice is
        // what exposes a leftover.
        w._show_transient("پیام دوم", c.loading, c.retry, c.back);
        QApplication::processEvents(QEventLoop::AllEvents);
        // Frames given to deleteLater are not deleted by processEvents at this loop level, so the
        // deferred deletes are sent by hand before the layout is counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(w.transient_layout->count(), 1);
        EXPECT_EQ(transient_text(w), "پیام دوم");
        EXPECT_EQ(transient_buttons(w), c.buttons);
        EXPECT_EQ(frame(w)->findChildren<QLabel*>().size(), c.loading ? 2 : 1);
    }
    // Back with a known status that is off: the form, and the patterns again.
    QSignalSpy pattern_loads(w.sms_vm.get(), &SmsViewModel::patterns_loading_started);
    // The button comes from the last entry of the table, so the entry with back set has to stay
    // last.
    transient_button(w, "🔄 بازگشت")->click();
    EXPECT_EQ(page(w), w.scroll_activation);
    settle(w);
    EXPECT_EQ(pattern_loads.count(), 1);
    EXPECT_FALSE(w.is_processing);
}

}  // namespace
}  // namespace tavirel
