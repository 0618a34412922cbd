/*
 * Clicks the join button of AffiliatePage and compares the addresses the fixture recorded, which
 * opened() gives in the order of the clicks, so two clicks must give two entries. The address is
 * the site's root with /affiliate added, and a header shared through HeaderBarManager keeps its
 * title and wallet.
 */
#include "views/affiliate/affiliate_page.h"

#include <QLabel>
#include <QPushButton>

#include "views/about_support/web_page_fixture.h"
#include "views/components/header/header_bar.h"
#include "views/components/header/header_bar_manager.h"

namespace tavirel {
namespace {

using testing::HttpResponse;

class AffiliatePageTest : public testing::WebPageTest {};

TEST_F(AffiliatePageTest, TheJoinButtonOpensTheSitesReferralPageEveryTime) {
    HeaderBar header(QStringLiteral("✨ پروفایل من"));
    header.show_wallet_view();
    HeaderBarManager::set_header(&header);
    AffiliatePage page;
    page.join_button->click();
    page.join_button->click();
    EXPECT_EQ(opened(),
              (std::vector<std::string>{"https://site.example/affiliate", "https://site.example/affiliate"}));
    // The header stays as the page before left it.
    EXPECT_EQ(header.title_label->text(), QStringLiteral("✨ پروفایل من"));
    EXPECT_TRUE(header.wallet_container->isVisibleTo(&header));
    // The header is a local of this test, so the manager must drop its pointer before the header
    // goes.
    HeaderBarManager::set_header(nullptr);
    page.resize(700, 500);
    snapshot(page, "affiliate");
}

TEST_F(AffiliatePageTest, AnotherSiteRootGivesItsOwnReferralPath) {
    // Set before the page is built.
    testing::ScopedEnv other("TAVIREL_API_BASE", "https://other.example/base");
    AffiliatePage page;
    page.join_button->click();
    EXPECT_EQ(opened(), std::vector<std::string>{"https://other.example/base/affiliate"});
}

}  // namespace
}  // namespace tavirel
