/*
 * Drives the identity verification tab, its national code check and its photograph shrinking
 * against an HTTP server whose replies come from fixture fields. Building a tab starts a profile
 * request, so a test sets the reply first, constructs the tab, waits until its content exists and
 * only then reads the widgets. The handler reads the reply fields when a request arrives, so
 * changing them between steps steers the next answer. File choices are queued before the click
 * that asks for them. The letter test at the end prints through the help card and reads the PDF
 * back as text.
 */
#include "views/sms/identity_verification/identity_verification_tab.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <atomic>
#include <chrono>
#include <thread>

#include "di/helper_providers.h"
#include "support/printed_output.h"
#include "viewmodels/user_profile_view_model.h"
#include "views/components/dialog/alert_dialog.h"
#include "views/components/pdf/handle_pdf_generation.h"
#include "views/sms/sms_fixture.h"

namespace tavirel {
namespace {

// Both arguments go into the JSON text as they are, so a quote or a backslash in them would make
// the reply unreadable.
std::string profile(const std::string& status, const std::string& message) {
    return R"({"user": {"name": "x"}, "account": {"verification_status": ")" + status +
           R"("}, "wallet": {"spendable_balance": 0}, "message_to_user": ")" + message + R"("})";
}

class IdentityTabTest : public testing::SmsFixture {
protected:
    void SetUp() override {
        SmsFixture::SetUp();
        AlertDialog::answers().clear();
        // The answers are reached through a static call and so are shared by the tests; what an
        // earlier one left has to go before this one reads the alerts shown.
        AlertDialog::answers().set_default(true);
        server.set_handler([this](const testing::HttpRequest& r) {
            if (r.path == "/api/user/verify-identity") {
                // Holds the upload reply back while hold_upload is set, but for at most 500 rounds
                // of 10 ms, about five seconds, so that a test which stops early does not leave
                // the handler waiting for good.
                for (int i = 0; i < 500 && hold_upload; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                return testing::HttpResponse::json(upload_status, upload_reply);
            }
            return testing::HttpResponse::json(profile_status, profile_reply);
        });
    }
    // The ASSERT leaves only this helper. After a timeout the calling test goes on with the
    // failure recorded.
    static void wait_built(IdentityVerificationTab& tab) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !tab.content.isNull(); }, 5000));
    }
    // An empty result means either no card or a card without text, which lets the table below
    // expect "" for a look that has no card.
    static QString card_text(IdentityVerificationTab& tab) {
        return tab.message_card ? tab.message_card->label->text() : QString();
    }
    // Widgets waiting for deleteLater are destroyed first, because a replaced view would otherwise
    // still be counted. Only layout items that hold a widget count, not spacers, so 1 means that
    // neither the loading view nor an earlier build is left beside the content.
    static int builds_shown(IdentityVerificationTab& tab) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        int n = 0;
        for (int i = 0; i < tab.main_layout->count(); ++i)
            n += tab.main_layout->itemAt(i)->widget() != nullptr;
        return n;
    }
    // Noise makes the file large on purpose: random pixels hardly compress, so 700 x 700 pixels of
    // three random bytes come to about 1.47 million bytes, while the flat colour alone shrinks to
    // very little. The OR keeps each pixel opaque.
    QString image(const QString& name, int w, int h, bool noise = false) {
        QImage img(w, h, QImage::Format_ARGB32);
        img.fill(Qt::darkCyan);
        if (noise)
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    img.setPixel(x, y, QRandomGenerator::global()->generate() | 0xFF000000u);
        const QString path = folder.filePath(name);
        // The format is named because a test also saves under a name without an extension, from
        // which Qt could not tell it.
        EXPECT_TRUE(img.save(path, "PNG"));
        return path;
    }
    // The bytes are all 'x', so the file has an exact size but is no readable picture. QFile
    // flushes and closes when it goes out of scope on return.
    QString file_of_size(const QString& name, qint64 size) {
        const QString path = folder.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(size, 'x'));
        return path;
    }

    // With the status "-" the tab shows the form and no card, which is what most of the tests
    // start from.
    std::string profile_reply = profile("-", "");
    int profile_status = 200;
    std::string upload_reply = R"({"status": "pending", "message": ""})";
    int upload_status = 200;
    // Atomic so that a test can clear it while the handler is polling it.
    std::atomic<bool> hold_upload = false;
    QTemporaryDir folder;
};

TEST_F(IdentityTabTest, TheStatusChoosesTheLook) {
    // The two finished states show a fixed text and ignore the server's message, as the "x" of
    // "completed" proves. "pending" shows the message without a form, and "rejected" shows both,
    // so that the user can send again.
    const struct {
        std::string status, message;
        bool form;
        QString card;
    } cases[] = {
        {"verified", "", false, "✅ احراز هویت شما قبلاً به درستی انجام شده است."},
        {"completed", "x", false, "✅ احراز هویت شما قبلاً به درستی انجام شده است."},
        {"pending", "<b>در حال بررسی</b>", false, "<b>در حال بررسی</b>"},
        {"-", "", true, ""},
        {"rejected", "تصویر خوانا نیست", true, "تصویر خوانا نیست"},
    };
    for (const auto& c : cases) {
        profile_reply = profile(c.status, c.message);
        IdentityVerificationTab tab;
        // No reply can have been handled yet, as the event loop has not run since the constructor;
        // only the loading view stands.
        EXPECT_TRUE(tab.content.isNull());
        EXPECT_FALSE(tab.loading_view.isNull());
        wait_built(tab);
        EXPECT_EQ(!tab.name_input.isNull(), c.form) << c.status;
        EXPECT_EQ(card_text(tab), c.card) << c.status;
        if (tab.message_card) {
            EXPECT_EQ(tab.message_card->close_btn, nullptr) << c.status;
            // A message from the server is shown as plain text, so the <b> of the "pending" case
            // stays visible as typed. Only the tab's own fixed text may be in another format.
            EXPECT_EQ(tab.message_card->label->textFormat() == Qt::PlainText,
                      c.status != "verified" && c.status != "completed");
        }
        EXPECT_FALSE(tab.help_card.isNull());
        EXPECT_EQ(builds_shown(tab), 1);
        if (c.form) {
            // The reply calls the user "x", so the name filled in here is taken from somewhere
            // other than the profile.
            EXPECT_EQ(tab.name_input->text(), "رضا کریمی");
            tab.resize(900, 1000);
            testing::grab_to(tab, "identity_form.png");
        }
    }
}

TEST_F(IdentityTabTest, WithoutAProfileTheOfflinePathBuildsOnceAndLaterProfilesReplaceIt) {
    profile_status = 500;
    profile_reply = R"({"detail": "خطای داخلی"})";
    IdentityVerificationTab tab;
    // The spy can be attached after construction because the failed reply is delivered only while
    // wait() runs the event loop.
    QSignalSpy errors(tab.profile_vm.get(), &UserProfileViewModel::error_occurred);
    ASSERT_TRUE(errors.wait(5000));
    EXPECT_EQ(card_text(tab), "پروفایل در دسترس نیست.");
    ASSERT_FALSE(tab.name_input.isNull());
    EXPECT_EQ(builds_shown(tab), 1);

    // Once the fetch is over, the repeat without a login answers inside the
    // call with another error, which does not start the offline path again.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !tab.profile_vm->is_fetching && !tab.profile_vm->is_running("fetch_profile"); }, 5000));
    errors.clear();
    tab.load_offline();
    EXPECT_EQ(errors.count(), 1);
    EXPECT_EQ(builds_shown(tab), 1);

    // Only a marker for typed input: it is never sent, and its check digit would be refused
    // (0012345679 is the valid one). It has to outlive the profiles that arrive later, leading
    // zeros included.
    tab.national_code_input->setText("0012345678");
    profile_status = 200;
    profile_reply = profile("-", "");
    QSignalSpy loaded(tab.profile_vm.get(), &UserProfileViewModel::profile_loaded);
    // Two rounds, because the first profile takes the place of the offline state and the second
    // meets a tab that already has one. Neither may leave a second build in the layout.
    for (int i = 0; i < 2; ++i) {
        tab.profile_vm->fetch_user_profile(true);
        ASSERT_TRUE(loaded.wait(5000));
    }
    EXPECT_EQ(builds_shown(tab), 1);
    EXPECT_EQ(tab.national_code_input->text(), "0012345678");
    EXPECT_EQ(card_text(tab), "");
}

// The first nine digits are weighted 10 down to 2 and summed; the remainder by 11 is the check
// digit when below 2, otherwise 11 minus it. For 123456789 the sum is 210, the remainder 1 and the
// last digit 1. For 001234567 the sum is 112, the remainder 2 and the last digit 9. Ten equal
// digits can satisfy this sum, as 1111111111 does, and are refused all the same.
TEST(NationalCode, CheckDigitRule) {
    const struct {
        QString code;
        bool valid;
    } cases[] = {
        {"1234567891", true},  {"۱۲۳۴۵۶۷۸۹۱", true},  {" 1234567891 ", true}, {"0000000000", false},
        {"1111111111", false}, {"1234567890", false}, {"123456789", false},   {"12345678911", false},
        {"12345 7891", false}, {"123456789a", false}, {"0012345679", true},   {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(is_valid_iranian_national_code(c.code), c.valid) << c.code.toStdString();
}

TEST_F(IdentityTabTest, OnlyPhotographsOverTheLimitAreReencoded) {
    // The dot in the folder name matters: the extension has to be looked for in the file name
    // alone, or a file called just "scan" would have its path cut inside "scans.2025".
    QDir(folder.path()).mkdir("scans.2025");
    // The limit itself still passes: 1024000 bytes give the same path back, and one byte more
    // makes the function try to read the picture.
    const QString exact = file_of_size("exact.png", 1024000);
    EXPECT_EQ(compress_image_if_needed(exact), exact);
    const QString not_image = file_of_size("big.png", 1024001);
    try {
        compress_image_if_needed(not_image);
        ADD_FAILURE() << "no error for an unreadable image";
    } catch (const std::runtime_error& e) {
        EXPECT_FALSE(QString::fromUtf8(e.what()).isEmpty());
    }
    const QString large = image("scans.2025/scan.png", 700, 700, true);
    // Guards the premise; a picture below the limit would come back unchanged and the checks after
    // it would fail for the wrong reason.
    ASSERT_GT(QFileInfo(large).size(), 1024000);
    const QString copy = compress_image_if_needed(large);
    EXPECT_EQ(copy, folder.filePath("scans.2025/scan_compressed.png"));
    QFile f(copy);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.read(2), QByteArray("\xFF\xD8"));  // a JPEG under its old extension
    // The smaller copy is a new file beside the picture, and the user's own file is kept.
    EXPECT_TRUE(QFile::exists(large));
    const QString bare = image("scans.2025/scan", 700, 700, true);
    EXPECT_EQ(compress_image_if_needed(bare), folder.filePath("scans.2025/scan_compressed"));
}

TEST_F(IdentityTabTest, SendingChecksInOrderThenUploadsOnceAtATime) {
    IdentityVerificationTab tab;
    wait_built(tab);
    const auto& alerts = AlertDialog::answers().shown;
    // Blanks count as an empty field. The code 123 is wrong as well, but the empty fields are
    // reported first, which fixes the order of the checks: fields, then code, then picture.
    tab.name_input->setText("   ");
    tab.national_code_input->setText("123");
    tab.verify_identity_button->click();
    EXPECT_EQ(card_text(tab), "لطفاً تمام فیلدها را پر کنید.");
    EXPECT_EQ(alerts.back(), "لطفاً تمام فیلدها را پر کنید. ");
    tab.name_input->setText("رضا کریمی");
    tab.address_input->setText("تهران");
    tab.verify_identity_button->click();
    EXPECT_EQ(card_text(tab), "کد ملی وارد شده نامعتبر است.");
    tab.national_code_input->setText("۱۲۳۴۵۶۷۸۹۱");
    tab.verify_identity_button->click();
    EXPECT_EQ(card_text(tab), "لطفاً تصویر درخواست  مهر شده را انتخاب کنید.");
    EXPECT_EQ(alerts.back(), "لطفاً تصویر درخواست کتبی مهر شده را انتخاب کنید ");

    // A large picture is previewed 300 px wide; cancelling keeps it.
    file_dialog::answers().queue(image("letter.png", 1200, 600));
    tab.upload_button->click();
    file_dialog::answers().queue(QString());
    tab.upload_button->click();
    EXPECT_EQ(tab.upload_button->text(), "✅ تصویر انتخاب شد");
    EXPECT_EQ(tab.image_preview_label->pixmap().width(), 300);
    ASSERT_TRUE(tab.id_card_image_path);
    EXPECT_TRUE(tab.id_card_image_path->endsWith("letter.png"));

    QSignalSpy verified(&tab, &IdentityVerificationTab::identity_verified);
    // Keeps the first upload unanswered, so that the second attempt falls while it is still
    // running.
    hold_upload = true;
    tab.verify_identity_button->click();
    EXPECT_FALSE(tab.verify_identity_button->isEnabled());
    // Called directly because click() does nothing on a disabled button; the method has to refuse
    // a second upload by itself.
    tab._on_verify_identity();
    hold_upload = false;
    ASSERT_TRUE(verified.wait(5000));
    EXPECT_TRUE(tab.verify_identity_button->isEnabled());
    std::size_t uploads = 0;
    QByteArray body;
    // The server also recorded the profile request, so the uploads are picked out by path.
    for (const auto& r : server.requests())
        if (r.path == "/api/user/verify-identity") {
            ++uploads;
            body = r.body;
        }
    EXPECT_EQ(uploads, 1u);
    // The code is uploaded in the Persian digits that were typed, although the check accepted it
    // as the same number as 1234567891.
    EXPECT_TRUE(body.contains(QStringLiteral("۱۲۳۴۵۶۷۸۹۱").toUtf8()));
    EXPECT_TRUE(body.contains("name=\"id_card_image\""));
    EXPECT_EQ(card_text(tab), "تأیید هویت با موفقیت انجام شد.");
    EXPECT_EQ(verified.count(), 1);

    // The filled form can be sent again after a success. This time the server's own message goes
    // to the card and the alert, and identity_verified stays at the one emission from before.
    upload_status = 400;
    upload_reply = R"({"message": "<i>تصویر مهر ندارد</i>"})";
    tab.verify_identity_button->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return card_text(tab) == "<i>تصویر مهر ندارد</i>"; }, 5000));
    EXPECT_EQ(tab.message_card->label->textFormat(), Qt::PlainText);
    EXPECT_EQ(alerts.back(), "<i>تصویر مهر ندارد</i>");
    EXPECT_EQ(verified.count(), 1);
    EXPECT_EQ(tab.national_code_input->text(), "۱۲۳۴۵۶۷۸۹۱");  // the form stays as it was
}

// PrintedOutput is not a test fixture by itself, so it is added as a second base; it brings the
// download folder and the helpers for printed files.
class IdentityLetterTest : public IdentityTabTest, public testing::PrintedOutput {};

TEST_F(IdentityLetterTest, TheHelpCardEscapesItsNumbersAndPrintsTheLetter) {
    // Set before the tab is built, so that the help card is made with markup in the number and has
    // to escape it.
    sql("UPDATE School SET admin_mobile = '<i>0912</i>'");
    IdentityVerificationTab tab;
    wait_built(tab);
    const QString help = tab.help_card->findChild<QLabel*>()->text();
    EXPECT_TRUE(help.contains("<b>&lt;i&gt;0912&lt;/i&gt;</b>"));
    EXPECT_TRUE(help.contains("<b>09000000000</b>"));

    QStringList toasts;
    // With the tab as context object the connection ends when the tab is destroyed, so a later
    // print cannot call a lambda that refers to this test's list.
    QObject::connect(get_pdf_progress_dialog(), &PDFProgressDialog::toast_requested, &tab,
                     [&](const QString& m, const QString&, int, QWidget*) { toasts << m; });
    // The folder has to exist before the print, as a save into a missing one fails.
    QDir().mkpath(downloads.filePath("Downloads"));
    tab.print_form_btn->click();  // returns once the progress dialog has closed
    const QString letter = download("فرم_درخواست_خدمات_پیامک.pdf");
    ASSERT_TRUE(QFile::exists(letter));
    EXPECT_EQ(toasts, QStringList({"1 فایل PDF با موفقیت ذخیره شد."}));
    const QString text = testing::pdf_plain_text(letter);
    EXPECT_TRUE(text.contains("رضا کریمی")) << text.toStdString();
    EXPECT_TRUE(text.contains("شهید بهشتی"));
    EXPECT_TRUE(text.contains("۱۴۰۴/۰۵/۱۰"));
    keep_copy(letter, "/tmp/shots-37b", "identity_letter.pdf");
}

}  // namespace
}  // namespace tavirel
