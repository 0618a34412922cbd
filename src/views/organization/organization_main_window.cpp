/*
 * Shows the school, class, subject and teacher sections as four tabs and builds the content of
 * each when it is first needed. Every tab starts as an empty container; load_tab_content() fills
 * the first one during construction and the others when they are selected. Makers, titles,
 * containers and loaded flags share one index, so they must keep the same order and length.
 */
#include "views/organization/organization_main_window.h"

#include <QTabWidget>
#include <QVBoxLayout>
#include <exception>

#include "utils/error_text.h"
#include "utils/logging/logger.h"
#include "views/components/dialog/message_box.h"
#include "views/organization/tabs/define_class_tab.h"
#include "views/organization/tabs/define_school_tab.h"
#include "views/organization/tabs/define_subject_tab.h"
#include "views/teachers/define_teacher_tab.h"

namespace tavirel {

// The position of a maker decides which tab it fills, so the order has to match tab_titles in
// build_tabs().
std::vector<OrganizationMainWindow::TabMaker> OrganizationMainWindow::default_tab_makers() {
    return {
        [] { return static_cast<QWidget*>(new DefineSchoolTab()); },
        [] { return static_cast<QWidget*>(new DefineClassTab()); },
        [] { return static_cast<QWidget*>(new DefineSubjectTab()); },
        [] { return static_cast<QWidget*>(new DefineTeacherTab()); },
    };
}

OrganizationMainWindow::OrganizationMainWindow() : QWidget(nullptr), makers_(default_tab_makers()) {
    setWindowTitle(QStringLiteral("سازمان مدرسه"));
    setMinimumSize(700, 500);
    layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    build_tabs();
}

void OrganizationMainWindow::build_tabs() {
    tabs = new QTabWidget();
    tab_containers.clear();
    // The size of this list is also the bounds check in load_tab_content().
    loaded_tabs.assign(4, false);
    tab_titles = {QStringLiteral("🏠 تعریف مدرسه"), QStringLiteral("🚪 تعریف کلاس\u200cها"),
                  QStringLiteral("📝 لیست دروس"),
                  QStringLiteral("👨\u200d🏫 مدیریت معلم\u200cها و دفتر حضور و غیاب")};
    for (const QString& title : tab_titles) {
        auto* container = new QWidget();
        new QVBoxLayout(container);
        tab_containers.push_back(container);
        tabs->addTab(container, title);
    }
    // Connected after the tabs are added, because adding the first one already emits
    // currentChanged. The first tab is therefore loaded by the direct call below, outside the
    // signal.
    connect(tabs, &QTabWidget::currentChanged, this, &OrganizationMainWindow::load_tab_content);
    layout->addWidget(tabs);
    load_tab_content(0);
}

void OrganizationMainWindow::load_tab_content(int index) {
    if (index < 0 || index >= static_cast<int>(loaded_tabs.size()) || loaded_tabs[index]) return;
    if (index == 0) {
        // The first tab is part of the page: a failure reaches the page's builder.
        tab_containers[0]->layout()->addWidget(makers_[0]());
        loaded_tabs[0] = true;
        return;
    }
    try {
        QWidget* content = makers_[index]();
        tab_containers[index]->layout()->addWidget(content);
        // Set once the content is in place. If the maker throws, the flag stays false and
        // selecting the tab again makes another attempt.
        loaded_tabs[index] = true;
    } catch (const std::exception& e) {
        logging::get_logger("shell").error(std::string("organization tab ") + std::to_string(index) +
                                           " could not be built: " + e.what());
        message_box::warning(
            this, QStringLiteral("خطا"),
            QStringLiteral("بارگذاری این بخش ناموفق بود. دوباره این سربرگ را انتخاب کنید.\n") +
                error_text(e));
    }
}

}  // namespace tavirel
