/*
 * Checks that the exams window builds a tab's content only when the tab is first selected, and
 * that the help button opens web addresses alone. The fixture wraps each content factory in one
 * that counts its calls and can throw once on request, and otherwise calls the real factory, so
 * tests see both the count and the real widgets. The factory table and the header registration
 * outlive a test, so TearDown puts both back before the fixture's members go.
 */
#include "views/exams/exams_main_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <stdexcept>

#include "support/scoped_env.h"
#include "views/components/header/header_bar.h"
#include "views/components/header/header_bar_manager.h"
#include "views/exams/exam_analize/exam_analize_help.h"
#include "views/exams/exam_paper_delivery/exam_paper_delivery_page.h"
#include "views/exams/exam_schedule/exam_schedule_page.h"
#include "views/exams/exams_fixture.h"
#include "views/exams/question_designers/question_designer_main_page.h"
#include "views/exams/seat_assignment/seat_assignment_main_view.h"

namespace tavirel {
namespace {

class ExamsMainWindowTest : public testing::ExamsFixture {
protected:
    void SetUp() override {
        ExamsFixture::SetUp();
        // The copy is taken before the wrapping, as each wrapper calls the saved factory and
        // TearDown restores from it. The wrappers hold a pointer to this fixture and must not stay
        // in the table after it.
        saved = ExamsMainWindow::content_factories();
        // Each tab's content counted, the real ones built as usual.
        for (int i = 0; i < ExamsMainWindow::tab_count; ++i)
            ExamsMainWindow::content_factories()[i] = [this, i, real = saved[i]] {
                // Counted before the throw, so an attempt that fails is in the count too: tab 4
                // ends at 2.
                ++built[i];
                if (fail_next[i]) {
                    // Cleared before throwing, so one request fails one build and the next visit
                    // succeeds.
                    fail_next[i] = false;
                    throw std::runtime_error("tab content failed");
                }
                return real();
            };
        HeaderBarManager::set_header(&header);
    }
    void TearDown() override {
        // The header is a member of the fixture, so the manager has to let go of it before the
        // fixture is destroyed.
        HeaderBarManager::set_header(nullptr);
        ExamsMainWindow::content_factories() = saved;
        ExamsFixture::TearDown();
    }

    std::array<ExamsMainWindow::ContentFactory, ExamsMainWindow::tab_count> saved;
    std::array<int, ExamsMainWindow::tab_count> built{};
    std::array<bool, ExamsMainWindow::tab_count> fail_next{};
    HeaderBar header{QStringLiteral("خانه"), QStringLiteral("مدرسه"), QString(), nullptr, true};
};

TEST_F(ExamsMainWindowTest, EachTabIsBuiltOnceOnItsFirstSelection) {
    ExamsMainWindow page;
    EXPECT_EQ(page.windowTitle(), "امتحانات");
    EXPECT_EQ(header.title_label->text(), "ابزارهای مدیریت امتحانات");
    EXPECT_TRUE(header.wallet_container == nullptr || header.wallet_container->isHidden());
    ASSERT_EQ(page.tabs->count(), 5);
    EXPECT_EQ(page.tabs->tabText(1), "\u270D\uFE0F طراحان سوال");
    EXPECT_EQ(page.tabs->tabText(3), "📅 برنامه امتحانات و لیست مراقبین");
    EXPECT_EQ(page.loaded_tabs, (std::array<bool, 5>{true, false, false, false, false}));
    EXPECT_EQ(built, (std::array<int, 5>{1, 0, 0, 0, 0}));
    EXPECT_TRUE(page.tab_containers[0]->findChild<SeatAssignmentMainView*>());

    page.tabs->setCurrentIndex(3);
    page.tabs->setCurrentIndex(0);
    page.tabs->setCurrentIndex(3);
    EXPECT_EQ(built, (std::array<int, 5>{1, 0, 0, 1, 0}));
    EXPECT_TRUE(page.tab_containers[3]->findChild<ExamSchedulePage*>());
    // Valid indexes are 0 to 4; one below and one above must be ignored, and the counts checked
    // further down show that nothing was built for them.
    page.load_tab_content(-1);
    page.load_tab_content(5);

    // A content that fails leaves its tab empty, and the next visit tries again.
    fail_next[4] = true;
    page.tabs->setCurrentIndex(4);
    EXPECT_FALSE(page.loaded_tabs[4]);
    EXPECT_FALSE(page.tab_containers[4]->findChild<ExamAnalysisHelp*>());
    // QTabWidget signals only a change of tab, so the test has to leave tab 4 before selecting it
    // again can start a second try.
    page.tabs->setCurrentIndex(2);
    page.tabs->setCurrentIndex(4);
    EXPECT_TRUE(page.loaded_tabs[4]);
    EXPECT_TRUE(page.tab_containers[4]->findChild<ExamAnalysisHelp*>());
    EXPECT_EQ(built, (std::array<int, 5>{1, 0, 1, 1, 2}));
    EXPECT_TRUE(page.tab_containers[2]->findChild<ExamPaperDeliveryPage*>());
    page.tabs->setCurrentIndex(1);
    EXPECT_TRUE(page.tab_containers[1]->findChild<QuestionDesignerPage*>());

    // A new visit starts afresh.
    ExamsMainWindow next;
    // The flags belong to one page object, so the second window starts with its first tab alone
    // loaded while the first window still exists.
    EXPECT_EQ(next.loaded_tabs, (std::array<bool, 5>{true, false, false, false, false}));
}

TEST_F(ExamsMainWindowTest, TheHelpButtonOpensOnlyAWebAddress) {
    struct Case {
        const char* configured;
        bool opens;
    };
    // Only http and https pass; another scheme or an empty setting must leave the click without
    // effect.
    for (const Case& c : std::vector<Case>{{"https://example.ir/exam-analysis", true},
                                           {"http://example.ir/a?b=1", true},
                                           {"file:///etc/passwd", false},
                                           {"javascript:alert(1)", false},
                                           {"", false}}) {
        testing::ScopedEnv url{"TAVIREL_EXAM_ANALYSIS_INFO_URL", c.configured};
        platform::UrlOpenRecorder recorder;
        ExamAnalysisHelp help;
        help.link_button->click();
        ASSERT_EQ(recorder.opened().size(), c.opens ? 1u : 0u) << c.configured;
        if (c.opens) {
            EXPECT_EQ(recorder.opened()[0], QUrl(c.configured));
        }
    }
    ExamAnalysisHelp help;
    const QList<QLabel*> labels = help.findChildren<QLabel*>();
    ASSERT_FALSE(labels.isEmpty());
    EXPECT_TRUE(labels[0]->text().contains("📊 راهنمای تحلیل امتحانات"));
    EXPECT_FALSE(labels[0]->wordWrap());
    EXPECT_TRUE(labels[1]->wordWrap());
}

}  // namespace
}  // namespace tavirel
