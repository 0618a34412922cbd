/*
 * Builds the students page as a tab widget whose contents are made when a tab is first opened.
 * build_tabs gives each tab an empty container, and load_tab_content later puts the widget from
 * make_tab_content into it and marks the tab in loaded_tabs. The tab index ties captions,
 * containers, flags and contents together, so all of them must keep the same order.
 */
#include "views/students/students_main_window.h"

#include <QTabWidget>
#include <QVBoxLayout>
#include <cstdio>
#include <exception>

#include "views/components/header/header_bar.h"
#include "views/components/header/header_bar_manager.h"
#include "views/components/pending_page.h"
#include "views/students/add_students/add_students.h"
#include "views/students/scores/score_tab.h"
#include "views/students/student_window_openers.h"
#include "views/students/students_list.h"

namespace tavirel {

namespace {

// In the order of the cases in make_tab_content. Fewer captions than tab_count would still compile
// and leave null pointers at the end.
const char* const captions[StudentsMainWindow::tab_count] = {
    "لیست دانش\u200cآموزان",
    "ثبت دانش\u200cآموزان - تغذیه خودکار",
    "ثبت نمره و کارنامه کلاسی",
    "حضور و غیاب",
    "موارد انضباطی",
    "تنظیم پایه و رشته",
};

// A tab whose content comes with another module: its maker, or a page that
// says the part is on its way.
QWidget* made_or_pending(const TabContentMaker& maker, const char* icon, int index) {
    if (maker) return maker();
    // This page counts as loaded content, so a maker that is set after the tab was first opened
    // has no effect in this window.
    return new PendingPage(
        QString::fromUtf8(icon), QString::fromUtf8(captions[index]),
        QStringLiteral("این بخش در نسخه\u200Cهای بعدی برنامه در دسترس قرار می\u200Cگیرد."));
}

}  // namespace

// The layout has to exist before build_tabs, which adds the tab widget to it.
StudentsMainWindow::StudentsMainWindow(QWidget* parent) : QWidget(parent) {
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(QStringLiteral("دانش\u200cآموزان"));
    setMinimumSize(700, 500);
    layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    set_header();
    build_tabs();
}

void StudentsMainWindow::set_header() {
    HeaderBar* header = HeaderBarManager::get_header();
    if (!header) return;
    header->set_title(QStringLiteral("دانش\u200cآموزان"));
    header->hide_wallet_view();
}

void StudentsMainWindow::build_tabs() {
    tabs = new QTabWidget();
    tab_containers.clear();
    loaded_tabs.fill(false);
    for (int i = 0; i < tab_count; ++i) {
        auto* container = new QWidget();
        // load_tab_content adds its widget through the container's layout, so each container needs
        // one from the start.
        new QVBoxLayout(container);
        tab_containers.append(container);
    }
    for (int i = 0; i < tab_count; ++i) tabs->addTab(tab_containers[i], QString::fromUtf8(captions[i]));
    // Connected after the tabs are added, because adding the first one already emits
    // currentChanged. Tab 0 is therefore loaded by the explicit call below.
    connect(tabs, &QTabWidget::currentChanged, this, &StudentsMainWindow::load_tab_content);
    layout->addWidget(tabs);
    load_tab_content(0);
}

QWidget* StudentsMainWindow::make_tab_content(int index) {
    switch (index) {
        case 0:
            return new StudentsList(tabs, QStringLiteral("default"), true);
        case 1:
            return new AddStudents();
        case 2:
            return new ScoreTab();
        case 3:
            return made_or_pending(attendance_tab_maker(), "📋", index);
        case 4:
            return made_or_pending(discipline_tab_maker(), "⚖️", index);
        default:
            return made_or_pending(classroom_editor_tab_maker(), "📚", index);
    }
}

void StudentsMainWindow::load_tab_content(int index) {
    // Qt sends -1 when no tab is current.
    if (index < 0 || index >= tab_count) return;
    if (loaded_tabs[static_cast<std::size_t>(index)]) return;
    if (index == 0) {
        // A failing table fails the page, as for any page.
        tab_containers[0]->layout()->addWidget(make_tab_content(0));
        loaded_tabs[0] = true;
        return;
    }
    try {
        tab_containers[index]->layout()->addWidget(make_tab_content(index));
        // Set after the content is in place, so an exception leaves the tab unmarked.
        loaded_tabs[static_cast<std::size_t>(index)] = true;
    } catch (const std::exception& e) {
        // The tab stays empty; its next selection tries again.
        std::printf("❌ %s\n", e.what());
        std::fflush(stdout);
    }
}

}  // namespace tavirel
