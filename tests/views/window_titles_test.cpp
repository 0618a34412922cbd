#include <gtest/gtest.h>

#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

#include "views/components/custom_splash_screen.h"
#include "views/components/toast.h"
#include "views/persian_title.h"
#include "views/schedule/generate_schedule.h"
#include "views/school_report/school_report_main_window.h"
#include "views/shell_fixture.h"

namespace tavirel::testing {
namespace {

class WindowTitlesTest : public ShellTest {};

// What the program opens as a window of its own stands in the task bar and
// the window switcher under its title: a Persian one, never a class name, a
// key or the program file's name.
TEST_F(WindowTitlesTest, EveryWindowOfItsOwnHasAPersianTitle) {
    add_school(3, 6, true);
    struct Case {
        const char* window;
        std::function<QWidget*()> open;
    };
    std::vector<std::unique_ptr<QWidget>> kept;
    const std::vector<Case> cases = {
        {"splash", [] { return new CustomSplashScreen(); }},
        {"toast", [] { return new Toast(); }},
        {"school report", [] { return new SchoolReportMainWindow(); }},
    };
    for (const Case& c : cases) {
        std::unique_ptr<QWidget> w(c.open());
        EXPECT_TRUE(reads_persian(w->windowTitle())) << c.window << ": " << w->windowTitle().toStdString();
    }

    // Every print window of the timetable page and its editor.
    GenerateSchedulePage page;
    for (const auto& report : page.reports) {
        page.open_report_view(report.key);
        QPointer<QWidget> window = page.report_window;
        ASSERT_TRUE(window) << report.key.toStdString();
        EXPECT_TRUE(window->isWindow());
        EXPECT_TRUE(reads_persian(window->windowTitle()))
            << report.key.toStdString() << ": " << window->windowTitle().toStdString();
        window->close();
    }
    page.edit_schedule_btn_handle();
    ASSERT_TRUE(page.report_window);
    EXPECT_TRUE(reads_persian(page.report_window->windowTitle()));
    page.report_window->close();
    settle(50);
}

}  // namespace
}  // namespace tavirel::testing
