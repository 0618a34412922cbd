/*
 * Drives the window through its tab widget and checks that a tab's content is built the first time
 * the tab is chosen, then kept. State is read from two records that must agree: the loaded_tabs
 * flags and the layouts of tab_containers.
 */
#include "views/organization/organization_main_window.h"

#include <gtest/gtest.h>

#include <QTabWidget>
#include <QVBoxLayout>

#include "views/shell_fixture.h"

namespace tavirel {
namespace {

class OrganizationMainWindowTest : public testing::ShellTest {};

TEST_F(OrganizationMainWindowTest, TabsAreBuiltOnceWhenFirstChosen) {
    OrganizationMainWindow w;
    EXPECT_EQ(w.windowTitle(), "سازمان مدرسه");
    ASSERT_EQ(w.tabs->count(), 4);
    const QStringList titles = {
        "🏠 تعریف مدرسه", "🚪 تعریف کلاس\u200cها", "📝 لیست دروس",
        QString::fromUtf8("\U0001F468\u200D\U0001F3EB مدیریت معلم\u200cها و دفتر حضور و غیاب")};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(w.tabs->tabText(i), titles[i]);
    EXPECT_EQ(w.loaded_tabs, (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(w.tabs->currentIndex(), 0);
    EXPECT_EQ(w.tab_containers[1]->layout()->count(), 0);

    w.tabs->setCurrentIndex(2);
    // Kept to compare after the second visit: a count of 1 would also hold if the old widget had
    // been swapped for a new one.
    QWidget* content = w.tab_containers[2]->layout()->itemAt(0)->widget();
    w.tabs->setCurrentIndex(0);
    w.tabs->setCurrentIndex(2);
    EXPECT_EQ(w.tab_containers[2]->layout()->count(), 1);
    EXPECT_EQ(w.tab_containers[2]->layout()->itemAt(0)->widget(), content);
    EXPECT_EQ(w.loaded_tabs, (std::vector<bool>{true, false, true, false}));
}

}  // namespace
}  // namespace tavirel
