/*
 * Checks the form that sends one of the service's text patterns: which pattern is chosen, how its
 * variables are filled and previewed, when sending is allowed, and what goes out in the request.
 * The form loads its patterns asynchronously, so tests wait for the combo box to settle before
 * touching inputs or preview. Sending moves the form to a second page, which the fixture's
 * transient helpers read. Recipient, name and student code come from the constructor or from the
 * recipient picker, whose exec hook the last test replaces.
 */
#include "views/sms/send/pattern_sms_widget.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include "utils/student_image_fetcher_thread.h"
#include "viewmodels/sms_view_model.h"
#include "views/components/hoverable_image_label.h"
#include "views/sms/recipients/tab_students_contacts.h"
#include "views/sms/send/sms_send_fixture.h"

namespace tavirel {
namespace {

using json::Json;

class PatternSmsWidgetTest : public testing::SmsSendFixture {
protected:
    // The load has ended when the combo is enabled or its first item is one of the two failure
    // texts. Testing isEnabled() alone would time out after a failed or empty list, where the
    // combo stays disabled.
    static bool loaded(PatternSmsWidget& form) {
        return form.pattern_combo->isEnabled() ||
               form.pattern_combo->itemText(0) == "الگوی معتبری یافت نشد" ||
               form.pattern_combo->itemText(0) == "خطا در دریافت الگوها";
    }
    // ASSERT macros return from the function they stand in, which is why this helper, like
    // save_photo, has to return void.
    static void wait_loaded(PatternSmsWidget& form) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return loaded(form); }, 5000));
    }
    // Gives nullptr when the chosen pattern has no input for the key. The inputs are rebuilt when
    // the pattern changes, so look one up again after a switch and don't keep the pointer.
    static QLineEdit* input(PatternSmsWidget& form, const std::string& key) {
        for (const auto& [k, e] : form.variable_inputs)
            if (k == key) return e;
        return nullptr;
    }
    // QImage::save does not create directories, so the folder is made first. The data is PNG
    // whatever the file's extension, and the 2:1 shape lets a test see that scaling keeps the
    // proportions.
    static void save_photo(const std::string& path) {
        QDir().mkpath(QFileInfo(QString::fromStdString(path)).absolutePath());
        QImage image(200, 100, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        ASSERT_TRUE(image.save(QString::fromStdString(path), "PNG"));
    }
};

TEST_F(PatternSmsWidgetTest, TheTaggedPatternIsChosenAndItsValuesPreviewed) {
    // The score argument is 0 while the variables carry 18.5. The tag selects the second pattern,
    // the variables fill its inputs, and the key "unknown" is dropped because the pattern has no
    // such variable.
    PatternSmsWidget form(nullptr, {"09121234567"}, "علی احمدی", Json(0), std::nullopt, "نمره",
                          Json{{"subject", "ریاضیات گسسته"}, {"score", 18.5}, {"unknown", "x"}});
    wait_loaded(form);
    EXPECT_EQ(form.pattern_combo->currentData().toString(), "sc");
    ASSERT_EQ(form.variable_inputs.size(), 2u);  // name never gets an input
    // The subject is cut to its first ten characters, the space included, and the preview uses the
    // cut text.
    EXPECT_EQ(input(form, "subject")->text(), "ریاضیات گس");
    EXPECT_EQ(input(form, "score")->text(), "18.5");
    EXPECT_EQ(form.preview_box->toPlainText(), "نمره علی احمدی در درس ریاضیات گس : 18.5");
    EXPECT_TRUE(form.send_btn->isEnabled());
    EXPECT_EQ(form.recipient_label->text(), "👥 به علی احمدی");
    form.resize(700, 900);
    testing::grab_to(form, "sms_pattern_form.png");

    // The constructor's score shows in the preview but is no typed value.
    input(form, "score")->setText("   ");
    // Spaces count as empty. The preview falls back to the constructor's 0, yet the status line
    // still asks for a score and sending stays blocked.
    EXPECT_EQ(form.preview_box->toPlainText(), "نمره علی احمدی در درس ریاضیات گس : 0");
    EXPECT_EQ(form.form_status_label->text(), "وارد کردن (نمره) ضروری است.");
    EXPECT_FALSE(form.send_btn->isEnabled());
    // Called directly because the button is disabled. The method does its own check of the values,
    // writes the complaint into the preview box and sends no request.
    form.send_pattern_message();
    EXPECT_EQ(form.preview_box->toPlainText(), "❌ لطفاً مقادیر نمره را وارد کنید");
    EXPECT_EQ(requests_to("/sms/send"), 0u);

    // Another pattern by hand starts empty; back again, the values are gone.
    form.pattern_combo->setCurrentIndex(0);
    // This pattern has just name and school. Both are filled from the recipient and the school
    // record, so neither gets an input.
    EXPECT_TRUE(form.variable_inputs.empty());
    EXPECT_EQ(form.preview_box->toPlainText(), "علی احمدی عزیز، تولدت مبارک. شهید بهشتی");
    form.pattern_combo->setCurrentIndex(1);
    EXPECT_EQ(input(form, "subject")->text(), "");
}

TEST_F(PatternSmsWidgetTest, WithoutATagOrAMatchTheFirstPatternIsChosen) {
    // A missing tag and a tag that no pattern carries must both end at the first pattern of the
    // reply, not at an empty choice.
    for (const std::optional<std::string>& tag :
         {std::optional<std::string>(), std::optional<std::string>("غیبت")}) {
        PatternSmsWidget form(nullptr, {}, std::nullopt, nullptr, std::nullopt, tag);
        wait_loaded(form);
        EXPECT_EQ(form.pattern_combo->currentData().toString(), "bd");
        // Without a recipient the name keeps its label in braces, while the school is already
        // filled in from its record.
        EXPECT_EQ(form.preview_box->toPlainText(), "{نام} عزیز، تولدت مبارک. شهید بهشتی");
        EXPECT_EQ(form.form_status_label->text(), "لطفاً مخاطب را انتخاب کنید!");
        EXPECT_FALSE(form.send_btn->isEnabled());
        EXPECT_EQ(form.recipient_label->text(), "👥 مخاطب: انتخاب نشده");
    }
}

TEST_F(PatternSmsWidgetTest, APatternWithoutVariablesIsSent) {
    reply_json("/sms/send", R"({"status": "success", "message": "ارسال شد"})");
    PatternSmsWidget form(nullptr, {"09121234567", "09351234567", "09131234567"}, "زهرا بهرامی", nullptr,
                          std::nullopt, "جلسه");
    wait_loaded(form);
    EXPECT_EQ(form.recipient_label->text(), "👥 به زهرا بهرامی و 2 نفر دیگر");
    // No variables means an empty object, not null, and the request body below carries it in the
    // same form.
    EXPECT_EQ(form.collect_variables(), Json::object());
    ASSERT_TRUE(form.send_btn->isEnabled());
    form.send_btn->click();
    // Both repeats run before the event loop has delivered the first answer. The single request
    // counted below shows that neither the button nor a direct call can send the message twice.
    form.send_btn->click();  // a second press while sending does nothing
    form.send_pattern_message();
    EXPECT_EQ(transient_text(form), "📨 در حال ارسال پیام... لطفاً صبر کنید");
    ASSERT_TRUE(QTest::qWaitFor([&] { return showing_result(form); }, 5000));
    EXPECT_EQ(transient_text(form), "✅ ارسال موفق!\n\n✅ ارسال شد");
    EXPECT_EQ(transient_buttons(form), QStringList{"✍️ ارسال پیام جدید"});
    EXPECT_EQ(requests_to("/sms/send"), 1u);
    const Json body = last_body_to("/sms/send");
    EXPECT_EQ(body["smsType"], "pattern");
    EXPECT_EQ(body["pattern_code"], "mt");
    EXPECT_EQ(body["pattern_variables"], Json::object());
    // The message field holds the finished text of the pattern, sent next to its code and
    // variables.
    EXPECT_EQ(body["message"], "جلسه اولیا فردا ساعت ۱۰ برگزار می‌شود.");

    // Starting a new message returns to the form page, selects the first pattern and clears the
    // recipients, so the button is disabled until someone is chosen again.
    transient_button(form, "✍️ ارسال پیام جدید")->click();
    EXPECT_EQ(form.stacked->currentIndex(), 0);
    EXPECT_EQ(form.pattern_combo->currentIndex(), 0);
    EXPECT_EQ(form.recipient_label->text(), "👥 مخاطب: انتخاب نشده");
    EXPECT_FALSE(form.send_btn->isEnabled());
}

TEST_F(PatternSmsWidgetTest, NameAndSchoolAreSentWithTheTypedValues) {
    reply_json("/sms/send", R"({"status": "fail", "message": "الگو فعال نیست"})");
    PatternSmsWidget form(nullptr, {"09121234567"}, "علی احمدی", nullptr, std::nullopt, "تولد");
    wait_loaded(form);
    // The name and school have no inputs but are still variables of the pattern, so
    // collect_variables() has to add them itself.
    EXPECT_EQ(form.collect_variables(), (Json{{"name", "علی احمدی"}, {"school", "شهید بهشتی"}}));
    form.send_btn->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return showing_result(form); }, 5000));
    // The failure card quotes the service's message and offers retry and cancel, where the success
    // card had one button for a new message.
    EXPECT_EQ(transient_text(form), "❌ خطا در ارسال.\n\n❌ الگو فعال نیست");
    EXPECT_EQ(transient_buttons(form), (QStringList{"🔁 تلاش دوباره", "❌ انصراف"}));
    EXPECT_EQ(last_body_to("/sms/send")["pattern_variables"],
              (Json{{"name", "علی احمدی"}, {"school", "شهید بهشتی"}}));

    // Another form's result is not this form's.
    transient_button(form, "❌ انصراف")->click();
    // Cancel has brought the form back to its first page with no send in flight. A success signal
    // arriving now must not switch it to the result page.
    emit form.sms_vm->pattern_send_success(Json{{"success", true}, {"message", "دیگری"}});
    EXPECT_EQ(form.stacked->currentIndex(), 0);
}

TEST_F(PatternSmsWidgetTest, AnEmptyOrFailedListLeavesNoPattern) {
    struct Case {
        const char* what;
        std::string body;
        int status;
        QString item;
        QString form_status;
    };
    // An empty array from the service is reported as a load error, just like a reply that is no
    // list. For the second case a prefix is compared, because more text may follow the cross.
    const std::vector<Case> cases = {
        {"empty", "[]", 200, "خطا در دریافت الگوها", "خطا در بارگذاری: خطا در دریافت الگوها"},
        {"not a list", R"({"message": "down"})", 500, "خطا در دریافت الگوها", "خطا در بارگذاری: ❌ "},
    };
    for (const auto& c : cases) {
        reply_json("/sms/patterns", c.body, c.status);
        PatternSmsWidget form(nullptr, {"09121234567"});
        wait_loaded(form);
        EXPECT_EQ(form.pattern_combo->itemText(0), c.item) << c.what;
        EXPECT_FALSE(form.pattern_combo->isEnabled()) << c.what;
        EXPECT_TRUE(form.form_status_label->text().startsWith(c.form_status)) << c.what;
        EXPECT_EQ(form.preview_box->toPlainText(), "❌ الگو انتخاب نشده.") << c.what;
        EXPECT_FALSE(form.send_btn->isEnabled()) << c.what;
    }
    // The list the view-model hands over empty.
    PatternSmsWidget form(nullptr, {"09121234567"});
    wait_loaded(form);
    // Called by hand because the service's empty array ends in the error above and does not reach
    // this branch. It has its own two texts, which replace those of the failed load.
    form._on_patterns_loaded({});
    EXPECT_EQ(form.pattern_combo->itemText(0), "الگوی معتبری یافت نشد");
    EXPECT_EQ(form.form_status_label->text(), "لیست الگوها خالی است.");
}

TEST_F(PatternSmsWidgetTest, ThePhotoIsReadOnlyFromThePhotoFolder) {
    save_photo(*StudentImageFetcherThread::photo_path("1001"));
    // A file beside the folder, which a code with ".." would reach.
    save_photo(StudentImageFetcherThread::photo_dir() + "/../1002.jpg");
    struct Case {
        std::optional<std::string> code;
        bool shown;
    };
    // The second code would resolve to the picture saved beside the folder, so the file exists and
    // must still not be shown. The empty code and the one without a file leave the label without a
    // picture.
    const std::vector<Case> cases = {{"1001", true}, {"../1002", false}, {"", false}, {"9999", false}};
    for (const auto& c : cases) {
        PatternSmsWidget form(nullptr, {"09121234567"}, "علی", nullptr, std::nullopt, std::nullopt, nullptr,
                              c.code);
        // Read right after construction with no wait, so the picture has to be loaded from disk
        // within the constructor. The 200 by 100 image comes out as 100 by 50.
        const QPixmap shown = form.image_label->pixmap();
        EXPECT_EQ(!shown.isNull(), c.shown) << c.code.value_or("<none>");
        if (c.shown) {
            EXPECT_EQ(shown.size(), QSize(100, 50));
        }
    }
}

TEST_F(PatternSmsWidgetTest, ThePickerGivesOneStudentWithNameAndCode) {
    add_student("علی", "احمدی", "1001", "701", "09121111111");
    // This student has no first number. The second one must be used as the recipient.
    add_student("زهرا", "بهرامی", "1002", "701", std::nullopt, "09354444444");
    PatternSmsWidget form(nullptr, {}, std::nullopt, nullptr, std::nullopt, "تولد");
    wait_loaded(form);
    // The hook stands in for the modal exec(), which would block the test. It makes the choice on
    // the real dialog and returns its result, and select_recipient() then goes on as after a
    // user's choice.
    SelectRecipientsDialog::exec_hook() = [](SelectRecipientsDialog& d) {
        EXPECT_TRUE(d.is_pattern_mode);
        // Two students are ticked one after the other. In pattern mode the second replaces the
        // first, so one number, one name and one code come back.
        d.students_tab->toggle_checkbox(0, 1);
        d.students_tab->toggle_checkbox(1, 1);
        d.handle_accept();
        return d.result();
    };
    form.select_recipient();
    EXPECT_EQ(form.selected_recipients, std::vector<std::string>{"09354444444"});
    EXPECT_EQ(form.recipient_name, "زهرا بهرامی");
    EXPECT_EQ(form.first_item_student_code, "1002");
    EXPECT_EQ(form.preview_box->toPlainText(), "زهرا بهرامی عزیز، تولدت مبارک. شهید بهشتی");
    EXPECT_TRUE(form.send_btn->isEnabled());

    // A rejected picker must leave the earlier recipient as it was.
    SelectRecipientsDialog::exec_hook() = [](SelectRecipientsDialog&) { return int(QDialog::Rejected); };
    form.select_recipient();
    EXPECT_EQ(form.recipient_name, "زهرا بهرامی");
}

}  // namespace
}  // namespace tavirel
