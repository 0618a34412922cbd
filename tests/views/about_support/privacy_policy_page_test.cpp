/*
 * Checks the wording of the privacy page and which of its links open. The text is read from the
 * page's labels, or straight from privacy_html() when a test needs a folder path of its own
 * choosing. Opened addresses land in the fixture's recorder, so no browser or mail program starts.
 */
#include "views/about_support/privacy_policy_page.h"

#include <QLabel>
#include <QTextDocument>

#include "config/config.h"
#include "views/about_support/web_page_fixture.h"

namespace tavirel {
namespace {

using testing::HttpResponse;

class PrivacyPolicyPageTest : public testing::WebPageTest {};

TEST_F(PrivacyPolicyPageTest, NamesTheDataFolderAndWhatLeavesTheComputer) {
    PrivacyPolicyPage page;
    QString all;
    for (QLabel* l : page.findChildren<QLabel*>()) all += l->text();
    const QString folder = QString::fromStdString(config::app_data_dir());
    // The path sits between U+202A and U+202C, which keep it reading left to right inside
    // right-to-left text.
    EXPECT_TRUE(
        all.contains(QStringLiteral("<strong>") + QChar(0x202A) + folder + QChar(0x202C) + "</strong>"));
    // What the login, SMS and photo downloads send is said as it is.
    for (const char* said :
         {"نام و شماره‌ی همراه مدیر، و نام، کد و مقطع مدرسه",
          "شماره‌ی گیرندگان و متن پیام‌ها",
          "کد مدرسه و کد دانش‌آموز"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(said))) << said;
    // A sentence saying that no data goes to a server would contradict the phrases checked above.
    EXPECT_FALSE(all.contains(QStringLiteral("هیچ داده‌ای به سرور")));
    // Nothing in the program backs a certificate or a permit: none is claimed.
    for (const char* claim : {"نماد اعتماد", "مجوز", "وزارت"})
        EXPECT_FALSE(all.contains(QString::fromUtf8(claim))) << claim;
    page.resize(900, 1400);
    snapshot(page, "privacy");
}

TEST_F(PrivacyPolicyPageTest, AFolderPathWithMarkupCharactersShowsAsItIs) {
    const QString html = PrivacyPolicyPage::privacy_html(QStringLiteral("C:\\Users\\a<b>&c\\Tavirel"));
    // Passing the HTML through a real parser proves the escaping: an unescaped <b> would be taken
    // as a tag and vanish from the plain text.
    QTextDocument doc;
    doc.setHtml(html);
    EXPECT_TRUE(doc.toPlainText().contains(QStringLiteral("C:\\Users\\a<b>&c\\Tavirel")));
}

// The contacts' e-mail address is a mail link; web and mail links open, no
// other kind does.
TEST_F(PrivacyPolicyPageTest, OnlyWebAndMailLinksOfTheTextOpen) {
    PrivacyPolicyPage page;
    QLabel* contacts = nullptr;
    for (QLabel* l : page.findChildren<QLabel*>())
        if (l->text().contains("href")) contacts = l;
    ASSERT_TRUE(contacts);
    EXPECT_TRUE(contacts->text().contains("<a href='mailto:support@tavirel.ir'>support@tavirel.ir</a>"))
        << contacts->text().toStdString();
    // Emitting the signal stands in for a click on a link and allows addresses that the text
    // itself does not contain.
    emit contacts->linkActivated(QStringLiteral("https://site.example/"));
    emit contacts->linkActivated(QStringLiteral("mailto:support@tavirel.ir"));
    emit contacts->linkActivated(QStringLiteral("file:///C:/Windows/system32/calc.exe"));
    emit contacts->linkActivated(QStringLiteral("javascript:alert(1)"));
    // The file and javascript addresses must leave no entry, and the other two keep their order.
    EXPECT_EQ(opened(), (std::vector<std::string>{"https://site.example/", "mailto:support@tavirel.ir"}));
}

}  // namespace
}  // namespace tavirel
