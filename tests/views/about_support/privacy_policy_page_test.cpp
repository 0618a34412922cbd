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
    EXPECT_TRUE(
        all.contains(QStringLiteral("<strong>") + QChar(0x202A) + folder + QChar(0x202C) + "</strong>"));
    // What the login, SMS and photo downloads send is said as it is.
    for (const char* said :
         {"نام و شماره‌ی همراه مدیر، و نام، کد و مقطع مدرسه",
          "شماره‌ی گیرندگان و متن پیام‌ها",
          "کد مدرسه و کد دانش‌آموز"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(said))) << said;
    EXPECT_FALSE(all.contains(QStringLiteral("هیچ داده‌ای به سرور")));
    // Nothing in the program backs a certificate or a permit: none is claimed.
    for (const char* claim : {"نماد اعتماد", "مجوز", "وزارت"})
        EXPECT_FALSE(all.contains(QString::fromUtf8(claim))) << claim;
    page.resize(900, 1400);
    snapshot(page, "privacy");
}

TEST_F(PrivacyPolicyPageTest, AFolderPathWithMarkupCharactersShowsAsItIs) {
    const QString html = PrivacyPolicyPage::privacy_html(QStringLiteral("C:\\Users\\a<b>&c\\Tavirel"));
    QTextDocument doc;
    doc.setHtml(html);
    EXPECT_TRUE(doc.toPlainText().contains(QStringLiteral("C:\\Users\\a<b>&c\\Tavirel")));
}

TEST_F(PrivacyPolicyPageTest, OnlyWebLinksOfTheTextOpen) {
    PrivacyPolicyPage page;
    QLabel* with_links = nullptr;
    for (QLabel* l : page.findChildren<QLabel*>())
        if (l->text().contains("href")) with_links = l;
    ASSERT_TRUE(with_links);
    emit with_links->linkActivated(QStringLiteral("https://site.example/"));
    emit with_links->linkActivated(QStringLiteral("file:///C:/Windows/system32/calc.exe"));
    EXPECT_EQ(opened(), std::vector<std::string>{"https://site.example/"});
}

}  // namespace
}  // namespace tavirel
