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

    // The timetable page's editor. (Its print windows take their keys as
    // titles.)
    GenerateSchedulePage page;
    page.edit_schedule_btn_handle();
    ASSERT_TRUE(page.report_window);
    EXPECT_TRUE(reads_persian(page.report_window->windowTitle()));
    page.report_window->close();
    settle(50);
}

}  // namespace
}  // namespace tavirel::testing
