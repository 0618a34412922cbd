/*
 * Drives the tabbed about-and-support view through tab changes and checks when its pages come into
 * being: on first selection, once only, and again after a build that threw. Each test gets its own
 * header bar with the wallet showing, because constructing the view changes the header. The page
 * maker and the header are reached through static functions, so TearDown resets both before the
 * next test.
 */
#include "views/about_support/about_support_tab.h"

#include <QLabel>
#include <QLayout>
#include <QTabWidget>
#include <stdexcept>

#include "views/about_support/about_us_page.h"
#include "views/about_support/talks_page.h"
#include "views/about_support/web_page_fixture.h"
#include "views/components/header/header_bar.h"
#include "views/components/header/header_bar_manager.h"

namespace tavirel {
namespace {

using testing::HttpResponse;

class AboutSupportTabTest : public testing::WebPageTest {
protected:
    void SetUp() override {
        WebPageTest::SetUp();
        header = std::make_unique<HeaderBar>(QStringLiteral("صفحه اصلی"));
        header->show_wallet_view();
        HeaderBarManager::set_header(header.get());
    }
    void TearDown() override {
        // page_maker() returns a reference, so this assignment drops a lambda that captured a
        // finished test's locals.
        AboutSupportTab::page_maker() = nullptr;
        // Detach first: the manager was given a raw pointer to the header destroyed on the next
        // line.
        HeaderBarManager::set_header(nullptr);
        header.reset();
        WebPageTest::TearDown();
    }
    static QWidget* page_in(const AboutSupportTab& tab, int index) {
        // A container has a layout from the start; an empty one means the tab's page has not been
        // built, reported as null.
        QLayout* layout = tab.tab_containers[index]->layout();
        return layout->count() ? layout->itemAt(0)->widget() : nullptr;
    }
    std::unique_ptr<HeaderBar> header;
};

TEST_F(AboutSupportTabTest, OpensOnTheAboutPageWithTheOtherTabsEmptyAndTheWalletHidden) {
    AboutSupportTab tab;
    ASSERT_EQ(tab.tabs->count(), 4);
    const QStringList captions = {QStringLiteral("درباره برنامه"), QStringLiteral("بیانیه حریم خصوصی"),
                                  QStringLiteral("آموزش و راهنمایی"), QStringLiteral("پشتیبانی آنلاین")};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(tab.tabs->tabText(i), captions[i]);
    EXPECT_EQ(tab.tabs->currentIndex(), 0);
    EXPECT_TRUE(qobject_cast<AboutUsPage*>(page_in(tab, 0)));
    for (int i = 1; i < 4; ++i) EXPECT_EQ(page_in(tab, i), nullptr);
    EXPECT_EQ(header->title_label->text(), QStringLiteral("درباره برنامه و پشتیبانی"));
    EXPECT_FALSE(header->wallet_container->isVisibleTo(header.get()));
    EXPECT_EQ(tab.minimumSize(), QSize(700, 500));
    tab.resize(1000, 700);
    snapshot(tab, "about_support_tab");
}

TEST_F(AboutSupportTabTest, ATabIsBuiltOnceAndKeptAcrossVisits) {
    AboutSupportTab tab;
    tab.tabs->setCurrentIndex(3);
    auto* talks = qobject_cast<TalksPage*>(page_in(tab, 3));
    ASSERT_TRUE(talks);
    tab.tabs->setCurrentIndex(1);
    tab.tabs->setCurrentIndex(3);
    EXPECT_EQ(page_in(tab, 3), talks);
    EXPECT_EQ(tab.tab_containers[3]->layout()->count(), 1);
    EXPECT_EQ(page_in(tab, 2), nullptr);
}

TEST_F(AboutSupportTabTest, ATabWhoseBuildFailedIsTriedAgainOnItsNextSelection) {
    int tries = 0;
    AboutSupportTab::page_maker() = [&](int index) -> QWidget* {
        // The index test short-circuits, so only builds of tab 2 are counted: the first throws,
        // the second returns a widget.
        if (index == 2 && ++tries == 1) throw std::runtime_error("no tutorials page");
        return new QWidget();
    };
    AboutSupportTab tab;
    tab.tabs->setCurrentIndex(2);
    EXPECT_EQ(page_in(tab, 2), nullptr);
    EXPECT_FALSE(tab.loaded_tabs[2]);
    // Another tab must be selected in between, since QTabWidget signals a change only when the
    // index differs.
    tab.tabs->setCurrentIndex(1);
    tab.tabs->setCurrentIndex(2);
    EXPECT_NE(page_in(tab, 2), nullptr);
    EXPECT_EQ(tries, 2);
}

}  // namespace
}  // namespace tavirel
