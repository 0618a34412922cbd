/*
 * Drives a whole MainWindow and checks that its page table, stacked layout, sidebar mark and
 * header agree after a change of page. A page is reached through sidebar->activate_button or
 * NavigationManager::go_to, and its widget is built by the entry's creator and kept in the table.
 * The school has to be added before the window is constructed, because the constructor already
 * opens the home page or refuses it. Refusals are recorded in the statically reached
 * NoSchoolErrorDialog::answers(), so a test clears the list before counting anew. Calls to
 * settle() let queued work finish before its result is read.
 */
#include "views/main_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QStackedLayout>
#include <stdexcept>

#include "views/components/header/header_bar.h"
#include "views/dashboard/dashboard.h"
#include "views/organization/organization_main_window.h"
#include "views/shell_fixture.h"

namespace tavirel {
namespace {

class MainWindowTest : public testing::ShellTest {
protected:
    // Counts by type, so a page that was rebuilt while its old widget stayed in the stack would
    // give 2, not 1.
    template <class Page>
    static int pages_of(MainWindow& w) {
        int n = 0;
        for (int i = 0; i < w.stack()->count(); ++i)
            if (qobject_cast<Page*>(w.stack()->widget(i))) ++n;
        return n;
    }
};

TEST_F(MainWindowTest, TheTableOfTwelvePagesInSidebarOrder) {
    add_school(3, 6, true);
    MainWindow w;
    const QStringList ids = {"home",          "org",      "schedule", "sms",     "students",
                             "id_card",       "exams",    "tuition",  "profile", "backup_password",
                             "about_support", "affiliate"};
    // Asserted, as the loop below indexes twelve entries and a shorter table would be read past
    // its end.
    ASSERT_EQ(w.pages.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(w.pages[i].id, ids[i]);
        EXPECT_EQ(w.sidebar->buttons[i]->objectName(), "container_" + ids[i]);
        // The bare id is the label's object name, while the button carries the prefixed one: label
        // "home", button "container_home".
        EXPECT_EQ(w.sidebar->findChild<QLabel*>(ids[i])->text(), w.pages[i].title);
    }
    // Escapes make the invisible characters readable: U+200D joins two emoji into one picture,
    // U+200C keeps two Persian letters from joining.
    EXPECT_EQ(w.pages[4].title, QString::fromUtf8("\U0001F468\u200D\U0001F393 دانش\u200Cآموزان"));
    EXPECT_EQ(w.pages[9].title, QString::fromUtf8("\U0001F6E1\uFE0F قفل و بکاپ"));
    EXPECT_EQ(w.windowTitle(), "تاویرل ");
    EXPECT_EQ(w.layoutDirection(), Qt::RightToLeft);
    // Constructing the window is enough to register its header and itself with the two static
    // managers.
    EXPECT_EQ(HeaderBarManager::get_header(), w.header);
    EXPECT_EQ(NavigationManager::main_window(), &w);
}

TEST_F(MainWindowTest, WithASchoolTheHomePageOpensOnce) {
    add_school(3, 6, true);
    MainWindow w;
    EXPECT_EQ(pages_of<Dashboard>(w), 1);
    EXPECT_EQ(w.stack()->currentWidget(), w.entry("home")->widget);
    EXPECT_EQ(w.sidebar->active_button, w.sidebar->button_map["home"]);
    EXPECT_TRUE(NoSchoolErrorDialog::answers().shown.isEmpty());
}

TEST_F(MainWindowTest, WithoutASchoolTheGateLeadsToTheOrganizationPage) {
    MainWindow w;
    // The refusal is recorded while the window is constructed; the organization page is looked for
    // only after settle().
    EXPECT_EQ(NoSchoolErrorDialog::answers().shown.size(), 1);
    EXPECT_FALSE(w.entry("home")->widget);
    settle();
    EXPECT_TRUE(qobject_cast<OrganizationMainWindow*>(w.stack()->currentWidget()));
    EXPECT_EQ(w.sidebar->active_button, w.sidebar->button_map["org"]);
    EXPECT_EQ(pages_of<OrganizationMainWindow>(w), 1);
    EXPECT_FALSE(w.entry("home")->widget);

    for (const char* open : {"org", "backup_password", "about_support"})
        EXPECT_TRUE(w.is_school_ready_for(open));
    NoSchoolErrorDialog::answers().shown.clear();
    for (const char* closed :
         {"home", "schedule", "sms", "students", "id_card", "exams", "tuition", "profile", "affiliate"}) {
        EXPECT_FALSE(w.is_school_ready_for(closed)) << closed;
    }
    // One question per closed id; these nine and the three open ids above make up the twelve
    // pages.
    EXPECT_EQ(NoSchoolErrorDialog::answers().shown.size(), 9);
    // Refused pages are never built, from the sidebar or from elsewhere.
    NoSchoolErrorDialog::answers().shown.clear();
    w.sidebar->activate_button(w.sidebar->button_map["students"], nullptr, "students");
    NavigationManager::go_to("exams");
    EXPECT_EQ(NoSchoolErrorDialog::answers().shown.size(), 2);
    EXPECT_FALSE(w.entry("students")->widget);
    EXPECT_FALSE(w.entry("exams")->widget);
    settle();
    EXPECT_TRUE(qobject_cast<OrganizationMainWindow*>(w.stack()->currentWidget()));
    // A refused click does not move the mark to the refused button.
    EXPECT_EQ(w.sidebar->active_button, w.sidebar->button_map["org"]);
    // An id outside the table asks nothing.
    NavigationManager::go_to("nowhere");
    EXPECT_EQ(NoSchoolErrorDialog::answers().shown.size(), 2);
}

TEST_F(MainWindowTest, GetPageAndCreatePage) {
    add_school(3, 6, true);
    MainWindow w;
    QWidget* home = w.get_page("home");
    // Both calls give the same pointer: a page already built is returned, not built again.
    EXPECT_EQ(w.get_page("home"), home);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(w.create_page("home"), home);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "[create_page] ویجت قبلاً ساخته شده است\n");
    ::testing::internal::CaptureStdout();
    // An unknown id gives null and prints nothing, unlike the repeated create_page above.
    EXPECT_EQ(w.get_page("nowhere"), nullptr);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");

    // Two activations: two builds, one widget left, the first one deleted.
    QPointer<QWidget> first = w.get_page("exams", true);
    w.sidebar->activate_button(w.sidebar->button_map["exams"], nullptr, "exams");
    settle(50);
    // QPointer becomes null when its widget is destroyed, so this proves deletion and not just
    // removal from the stack.
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(w.stack()->currentWidget(), w.entry("exams")->widget);
    EXPECT_EQ(w.header->title_label->text(), "ابزارهای مدیریت امتحانات");

    // The table's creator is swapped for one that throws. The exception must not leave
    // activate_button: it ends as a printed line with the id and the exception's text, and the
    // entry stays without a widget.
    w.entry("tuition")->creator = []() -> QWidget* { throw std::runtime_error("بدون جدول"); };
    QWidget* before = w.stack()->currentWidget();
    ::testing::internal::CaptureStdout();
    w.sidebar->activate_button(w.sidebar->button_map["tuition"], nullptr, "tuition");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "[create_page] خطا در ساخت ویجت tuition: بدون جدول\n");
    EXPECT_FALSE(w.entry("tuition")->widget);
    EXPECT_EQ(w.stack()->currentWidget(), before);
    // The mark follows the click even though the page shown is still exams.
    EXPECT_EQ(w.sidebar->active_button, w.sidebar->button_map["tuition"]);
}

// The header names the page shown, whether the page set it as it was built
// or not, however the page was reached.
TEST_F(MainWindowTest, TheHeaderNamesThePageShown) {
    MainWindow first_start;
    settle();
    // Asserted first, as the title below is the right one only for this page.
    ASSERT_TRUE(qobject_cast<OrganizationMainWindow*>(first_start.stack()->currentWidget()));
    EXPECT_EQ(first_start.header->title_label->text(), "سازمان مدرسه");
}

TEST_F(MainWindowTest, TheHeaderFollowsEveryChangeOfPage) {
    add_school(3, 6, true);
    MainWindow w;
    w.show();  // the home page sets its header as it is shown
    settle(50);
    EXPECT_EQ(w.header->title_label->text(), "🌞 تاویرل ");
    struct Step {
        const char* page;
        bool by_sidebar;
        const char* header;
    };
    // Affiliate and org are each reached both ways, and profile stands in the middle, so the
    // wallet has to appear and then hide again.
    for (const Step step :
         {Step{"students", true, "دانش‌آموزان"}, Step{"affiliate", true, "🤝 همکاری"},
          Step{"org", false, "سازمان مدرسه"}, Step{"profile", true, "✨ پروفایل من"},
          Step{"affiliate", false, "🤝 همکاری"}, Step{"home", false, "🌞 تاویرل "},
          Step{"org", true, "سازمان مدرسه"}}) {
        if (step.by_sidebar)
            w.sidebar->activate_button(w.sidebar->button_map[step.page], nullptr, step.page);
        else
            NavigationManager::go_to(step.page);
        ASSERT_EQ(w.stack()->currentWidget(), w.entry(step.page)->widget) << step.page;
        EXPECT_EQ(w.header->title_label->text(), step.header) << step.page;
        // The wallet belongs to the account page alone.
        EXPECT_EQ(!w.header->wallet_container->isHidden(), step.page == std::string("profile")) << step.page;
    }
    // A page that fails to build leaves the page shown, and its header.
    w.entry("tuition")->creator = []() -> QWidget* { throw std::runtime_error("بدون جدول"); };
    ::testing::internal::CaptureStdout();
    w.sidebar->activate_button(w.sidebar->button_map["tuition"], nullptr, "tuition");
    ::testing::internal::GetCapturedStdout();
    // The loop ended on org, so org is the page that has to survive the failed build.
    EXPECT_EQ(w.stack()->currentWidget(), w.entry("org")->widget);
    EXPECT_EQ(w.header->title_label->text(), "سازمان مدرسه");
}

TEST_F(MainWindowTest, NavigationShowsThePageAndMarksItsEntry) {
    add_school(3, 6, true);
    MainWindow w;
    NavigationManager::go_to("sms", QVariant("tab"));
    EXPECT_EQ(w.sidebar->active_button, w.sidebar->button_map["sms"]);
    EXPECT_EQ(w.stack()->currentWidget(), w.entry("sms")->widget);
    settle(50);
    // Counted by the meta-object's class name, which includes the namespace, so the page's type
    // need not be known here.
    int sms_pages = 0;
    for (int i = 0; i < w.stack()->count(); ++i)
        if (w.stack()->widget(i)->metaObject()->className() == QByteArray("tavirel::SmsMainWindow"))
            ++sms_pages;
    EXPECT_EQ(sms_pages, 1);
    // The window is never shown in this test, so isVisible() would be false in any case;
    // isVisibleTo(&w) tells whether the wallet would appear along with the window.
    EXPECT_TRUE(w.header->wallet_container->isVisibleTo(&w));
    NavigationManager::go_to("nowhere");
    EXPECT_EQ(w.sidebar->active_button, w.sidebar->button_map["sms"]);
}

}  // namespace
}  // namespace tavirel
