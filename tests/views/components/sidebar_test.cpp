/*
 * Drives a Sidebar by mouse releases, direct activation and its school combo box, then reads back
 * the host's records, the stacked layout and the current database. The host stands between the
 * sidebar and the pages: its `ready` answer decides whether an entry may open, and its `get_page`
 * adds the page to the same layout the sidebar was given. Which database file is current is state
 * shared by the sidebar, the repositories and `add_school`, so the order of switches and saves
 * decides which file a row lands in.
 */
#include "views/components/sidebar.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMouseEvent>
#include <QStackedLayout>
#include <map>

#include "repositories/app_meta/app_meta_repository.h"
#include "utils/encryption_helper.h"
#include "views/components/header/header_bar.h"
#include "views/components/header/header_bar_manager.h"
#include "views/shell_fixture.h"

namespace tavirel {
namespace {

// A main window whose gate and page builds are recorded.
class FakeHost : public SidebarHost {
public:
    explicit FakeHost(QStackedLayout* stack) : stack(stack) {}
    bool is_school_ready_for(const QString& page_id) override {
        asked.push_back(page_id);
        return ready(page_id);
    }
    // A new widget is made on every call and counted before the null return, so a failed build
    // counts too. `addWidget` hands the page to the widget the layout sits on, which frees it.
    QWidget* get_page(const QString& page_id, bool force_recreate) override {
        EXPECT_TRUE(force_recreate);
        ++builds[page_id];
        if (page_id == "broken") return nullptr;
        auto* page = new QWidget();
        page->setObjectName(page_id);
        stack->addWidget(page);
        return page;
    }
    std::function<bool(const QString&)> ready = [](const QString&) { return true; };
    QStackedLayout* stack;
    std::vector<QString> asked;
    std::map<QString, int> builds;
};

class SidebarTest : public testing::ShellTest {
protected:
    // `root` is declared before `stack` and `host`, so it exists when the layout is installed on
    // it; it then owns the layout.
    SidebarTest() : stack(new QStackedLayout(&root)), host(stack) {}
    // The entries differ in what they leave out: "org" has an empty second line, "bare" has no
    // texts at all, and "broken" is the id for which the host returns no page.
    static NavItems items() {
        return {{"home", NavItem{"🧭 خانه", "صفحه اصلی داشبورد", nullptr}},
                {"org", NavItem{"🏠 سازمان مدرسه", "", nullptr}},
                {"bare", NavItem{}},
                {"broken", NavItem{"خراب", std::nullopt, nullptr}}};
    }
    // No press comes first, so the release alone must do the work. `sendEvent` delivers before it
    // returns, which lets the caller check results at once.
    static void release(QWidget* w, Qt::MouseButton button) {
        QMouseEvent e(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), button, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    QWidget root;
    QStackedLayout* stack;
    FakeHost host;
};

TEST_F(SidebarTest, EntriesInOrderWithTheirLines) {
    Sidebar sidebar(items(), stack, &host);
    ASSERT_EQ(sidebar.buttons.size(), 4u);
    EXPECT_EQ(sidebar.buttons[0]->objectName(), "container_home");
    EXPECT_EQ(sidebar.findChild<QLabel*>("home")->text(), "🧭 خانه");
    // A second line gets a label of its own only if it has text: two labels for "home", one for
    // "org". Without a title, the id is shown, as for "bare".
    EXPECT_EQ(sidebar.buttons[0]->findChildren<QLabel*>().size(), 2);
    EXPECT_EQ(sidebar.buttons[1]->findChildren<QLabel*>().size(), 1);
    EXPECT_EQ(sidebar.findChild<QLabel*>("bare")->text(), "bare");
    EXPECT_EQ(sidebar.school_switcher->currentText(), "مدرسه اصلی");
    EXPECT_EQ(sidebar.width(), 200);
    EXPECT_FALSE(db::is_aux_current());
    EXPECT_EQ(sidebar.active_button, nullptr);
}

TEST_F(SidebarTest, EveryReleaseActivatesAndRebuilds) {
    Sidebar sidebar(items(), stack, &host);
    release(sidebar.button_map["org"], Qt::RightButton);
    release(sidebar.button_map["org"], Qt::LeftButton);
    // The second release lands on the entry already active and still builds its page again, hence
    // 2.
    EXPECT_EQ(host.builds["org"], 2);
    EXPECT_EQ(sidebar.active_button, sidebar.button_map["org"]);
    // The style flag is false for the active entry; "org" gets the true style below, once "broken"
    // takes its place.
    EXPECT_EQ(sidebar.active_button->styleSheet(), Sidebar::container_style(false));
    EXPECT_EQ(stack->currentWidget()->objectName(), "org");

    // A page that cannot be built: the entry is marked, the old page stays.
    release(sidebar.button_map["broken"], Qt::MiddleButton);
    EXPECT_EQ(sidebar.active_button, sidebar.button_map["broken"]);
    EXPECT_EQ(sidebar.button_map["org"]->styleSheet(), Sidebar::container_style(true));
    EXPECT_EQ(stack->currentWidget()->objectName(), "org");

    // Refused by the gate: nothing changes.
    host.ready = [](const QString& id) { return id != "home"; };
    sidebar.activate_button(sidebar.button_map["home"], nullptr, "home");
    EXPECT_EQ(sidebar.active_button, sidebar.button_map["broken"]);
    EXPECT_EQ(host.builds["home"], 0);
}

TEST_F(SidebarTest, SwitchToTheAnnexHandsTheLoginOverAfterSwitching) {
    add_school(3, 6, true);
    AppMetaRepository(std::make_shared<EncryptionHelper>()).save("token", "main-token");
    Sidebar sidebar(items(), stack, &host);
    // "home" is refused only while the annex is current, so this one gate sends the first switch
    // to "org" and the switch back to "home".
    host.ready = [](const QString& id) { return id != "home" || !db::is_aux_current(); };

    sidebar.school_switcher->setCurrentIndex(1);
    EXPECT_TRUE(db::is_aux_current());
    ASSERT_TRUE(sidebar.main_school_data_on_switch);
    EXPECT_EQ(sidebar.main_school_data_on_switch->token, "main-token");
    // This repository is built after the switch and reads the annex file, so the token found here
    // was copied over from the main one.
    EXPECT_EQ(AppMetaRepository(std::make_shared<EncryptionHelper>()).load("token"), "main-token");
    // The annex has no school: the organization page opens.
    EXPECT_EQ(sidebar.active_button, sidebar.button_map["org"]);

    sidebar.school_switcher->setCurrentIndex(0);
    EXPECT_FALSE(db::is_aux_current());
    EXPECT_EQ(sidebar.active_button, sidebar.button_map["home"]);
}

TEST_F(SidebarTest, TheHeaderNamesTheSchoolNowCurrent) {
    add_school(3, 6, true, "شهید بهشتی", "دبیرستان");
    HeaderBar header(QStringLiteral("خانه"));
    HeaderBarManager::set_header(&header);
    Sidebar sidebar(items(), stack, &host);
    // Set by hand, so that the empty text after the first switch shows that the old name was
    // cleared.
    header.set_school_name(QStringLiteral("دبیرستان شهید بهشتی"));

    sidebar.school_switcher->setCurrentIndex(1);  // the annex has no school yet
    EXPECT_EQ(header.school_name_label->text(), "");
    // The annex is current here, so this school goes into its file and each file now has its own.
    // The header puts the type before the name.
    add_school(3, 6, true, "فرزانگان", "هنرستان");
    sidebar.school_switcher->setCurrentIndex(0);
    EXPECT_EQ(header.school_name_label->text(), "دبیرستان شهید بهشتی");
    sidebar.school_switcher->setCurrentIndex(1);
    EXPECT_EQ(header.school_name_label->text(), "هنرستان فرزانگان");
    db::switch_db(false);
    // The manager was given the address of a local header, so it has to let go before that header
    // is destroyed.
    HeaderBarManager::set_header(nullptr);
}

TEST_F(SidebarTest, NoSchoolOrNoTokenNeverStopsTheSwitch) {
    // The annex file keeps a login of its own.
    db::switch_db(true);
    AppMetaRepository(std::make_shared<EncryptionHelper>()).save("token", "annex-token");
    db::switch_db(false);
    Sidebar sidebar(items(), stack, &host);

    sidebar.school_switcher->setCurrentIndex(1);  // no school in the main file
    EXPECT_TRUE(db::is_aux_current());
    // Without a school in the main file there is nothing to hand over; with a school but no token,
    // the data is there and only its token is empty.
    EXPECT_FALSE(sidebar.main_school_data_on_switch);
    EXPECT_EQ(AppMetaRepository(std::make_shared<EncryptionHelper>()).load("token"), "annex-token");

    sidebar.school_switcher->setCurrentIndex(0);
    add_school(3, 6, true);  // a school, still no token
    sidebar.school_switcher->setCurrentIndex(1);
    EXPECT_TRUE(db::is_aux_current());
    ASSERT_TRUE(sidebar.main_school_data_on_switch);
    EXPECT_FALSE(sidebar.main_school_data_on_switch->token);
    EXPECT_EQ(AppMetaRepository(std::make_shared<EncryptionHelper>()).load("token"), "annex-token");
    db::switch_db(false);
    // The annex's login must not flow back into the main file either.
    EXPECT_FALSE(AppMetaRepository(std::make_shared<EncryptionHelper>()).load("token"));

    // A main file whose store cannot be read: the switch still happens.
    sidebar.school_switcher->setCurrentIndex(0);
    // Only the main file loses its table, as it is the current one. The box had to go back to 0
    // first: it still stood at 1 after the direct switch, and Qt signals only a changed index.
    db::get_connection()->execute_script("DROP TABLE AppMeta");
    sidebar.school_switcher->setCurrentIndex(1);
    EXPECT_TRUE(db::is_aux_current());
    EXPECT_EQ(sidebar.active_button, sidebar.button_map["home"]);
}

}  // namespace
}  // namespace tavirel
