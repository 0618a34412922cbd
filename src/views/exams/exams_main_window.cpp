/*
 * Builds a page of five exam tools in tabs and fills each tab only when it is needed. The
 * constructor sets the shared header and then calls build_tabs, which puts an empty container in
 * each tab and loads tab 0 itself. Later selections reach load_tab_content through currentChanged;
 * it takes the widget from content_factories and marks the index in loaded_tabs.
 */
#include "views/exams/exams_main_window.h"

#include <QTabWidget>
#include <QVBoxLayout>
#include <exception>

#include "views/components/header/header_bar.h"
#include "views/components/header/header_bar_manager.h"
#include "views/exams/exam_analize/exam_analize_help.h"
#include "views/exams/exam_paper_delivery/exam_paper_delivery_page.h"
#include "views/exams/exam_schedule/exam_schedule_page.h"
#include "views/exams/question_designers/question_designer_main_page.h"
#include "views/exams/seat_assignment/seat_assignment_main_view.h"

namespace tavirel {

namespace {

// Indexes here match those of content_factories, so a tab moved in one array must move in the
// other: title 3 belongs to the widget made by factory 3.
const char* const tab_titles[ExamsMainWindow::tab_count] = {
    "🏠 شماره صندلی امتحانات",           "\u270D\uFE0F طراحان سوال", "📦 لیست تحویل اوراق و برگشت به مدرسه",
    "📅 برنامه امتحانات و لیست مراقبین", "📊 راهنمای تحلیل امتحانات",
};

}  // namespace

std::array<ExamsMainWindow::ContentFactory, ExamsMainWindow::tab_count>&
ExamsMainWindow::content_factories() {
    static std::array<ContentFactory, tab_count> factories = {
        [] { return new SeatAssignmentMainView(); }, [] { return new QuestionDesignerPage(); },
        [] { return new ExamPaperDeliveryPage(); },  [] { return new ExamSchedulePage(); },
        [] { return new ExamAnalysisHelp(); },
    };
    return factories;
}

ExamsMainWindow::ExamsMainWindow(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("امتحانات"));
    setMinimumSize(700, 500);
    layout_ = new QVBoxLayout(this);
    layout_->setAlignment(Qt::AlignTop);
    layout_->setContentsMargins(0, 0, 0, 0);
    set_header();
    build_tabs();
}

void ExamsMainWindow::set_header() {
    HeaderBar* header = HeaderBarManager::get_header();
    if (!header) return;
    header->set_title(QStringLiteral("ابزارهای مدیریت امتحانات"));
    header->hide_wallet_view();
}

void ExamsMainWindow::build_tabs() {
    tabs = new QTabWidget(this);
    loaded_tabs.fill(false);
    for (int i = 0; i < tab_count; ++i) {
        tab_containers[i] = new QWidget();
        new QVBoxLayout(tab_containers[i]);
        tabs->addTab(tab_containers[i], QString::fromUtf8(tab_titles[i]));
    }
    // Connected after the tabs are added, since QTabWidget emits currentChanged for the first tab
    // added; index 0 is loaded by the direct call below instead.
    connect(tabs, &QTabWidget::currentChanged, this, [this](int index) {
        // A tab whose content fails stays empty and tries again next time.
        try {
            load_tab_content(index);
        } catch (const std::exception& e) {
            qWarning("exams page: tab %d: %s", index, e.what());
        }
    });
    layout_->addWidget(tabs);
    load_tab_content(0);
}

void ExamsMainWindow::load_tab_content(int index) {
    if (index < 0 || index >= tab_count || loaded_tabs[index]) return;
    QWidget* content = content_factories()[index]();
    tab_containers[index]->layout()->addWidget(content);
    // Set last, so a factory that throws leaves the index unmarked and the next selection runs it
    // again.
    loaded_tabs[index] = true;
}

}  // namespace tavirel
