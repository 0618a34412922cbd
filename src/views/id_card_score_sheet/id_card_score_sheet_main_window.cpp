/*
 * Builds a window of three tabs whose pages are made when first opened. The constructor adds empty
 * containers and loads the first tab; after that currentChanged leads to load_tab_content(), which
 * fills a container once and marks it in `loaded_tabs`. Two of the pages come from replaceable
 * factories, with a placeholder while none is set.
 */
#include "views/id_card_score_sheet/id_card_score_sheet_main_window.h"

#include <QTabWidget>
#include <QVBoxLayout>
#include <exception>

#include "views/components/header/header_bar.h"
#include "views/components/header/header_bar_manager.h"
#include "views/components/pending_page.h"
#include "views/id_card_score_sheet/students_id_card_main_window.h"

namespace tavirel {

namespace {

const char* const kTitle = "کارت شناسایی،آلبوم،کاور پرونده،دفتر نمره";

QWidget* from(const IDCardScoreSheetMainWindow::PageFactory& factory, const QString& icon,
              const QString& name) {
    if (factory) return factory();
    return new PendingPage(
        icon, name, QStringLiteral("این بخش در نسخه\u200cهای بعدی برنامه در دسترس قرار می\u200cگیرد."));
}

}  // namespace

// One factory shared by all the windows, returned by reference so that it can be set. This page is
// the first tab, so a factory set after a window is constructed does not replace the placeholder
// there.
IDCardScoreSheetMainWindow::PageFactory& IDCardScoreSheetMainWindow::score_sheet_page_factory() {
    static PageFactory factory;
    return factory;
}

IDCardScoreSheetMainWindow::PageFactory& IDCardScoreSheetMainWindow::file_cover_page_factory() {
    static PageFactory factory;
    return factory;
}

IDCardScoreSheetMainWindow::IDCardScoreSheetMainWindow(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QString::fromUtf8(kTitle));
    setMinimumSize(700, 500);
    layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    set_header();
    build_tabs();
    // Must follow build_tabs(), which loads the first tab: from here on a failing page is logged
    // and not thrown.
    constructing_ = false;
}

void IDCardScoreSheetMainWindow::set_header() {
    HeaderBar* header = HeaderBarManager::get_header();
    if (!header) return;
    header->set_title(QString::fromUtf8(kTitle));
    header->hide_wallet_view();
}

void IDCardScoreSheetMainWindow::build_tabs() {
    tabs = new QTabWidget();
    loaded_tabs = {false, false, false};
    const QString captions[] = {QStringLiteral("چاپ دفتر نمره"), QStringLiteral("کارت شناسایی و آلبوم"),
                                QStringLiteral("روکش پرونده")};
    for (int i = 0; i < 3; ++i) {
        tab_containers[i] = new QWidget();
        // The layout installs itself on the container, where load_tab_content() finds it again
        // through layout().
        new QVBoxLayout(tab_containers[i]);
        tabs->addTab(tab_containers[i], captions[i]);
    }
    // Connected only now, so that adding the tabs builds nothing.
    connect(tabs, &QTabWidget::currentChanged, this, &IDCardScoreSheetMainWindow::load_tab_content);
    layout->addWidget(tabs);
    // The first tab became current before the signal was connected, so it has to be loaded by
    // hand.
    load_tab_content(0);
}

void IDCardScoreSheetMainWindow::load_tab_content(int index) {
    // Qt sends -1 when no tab is current.
    if (index < 0 || index > 2 || loaded_tabs[index]) return;
    QWidget* page = nullptr;
    try {
        if (index == 0)
            page = from(score_sheet_page_factory(), QStringLiteral("📒"), QStringLiteral("چاپ دفتر نمره"));
        else if (index == 1)
            page = new StudentsIdCardMainWindow();
        else
            page = from(file_cover_page_factory(), QStringLiteral("🗂️"), QStringLiteral("روکش پرونده"));
    } catch (const std::exception& e) {
        // During construction the page as a whole fails; later only this tab.
        if (constructing_) throw;
        qWarning("tab %d not built: %s", index, e.what());
        // The tab stays unmarked, so opening it again makes another attempt.
        return;
    }
    tab_containers[index]->layout()->addWidget(page);
    loaded_tabs[index] = true;
}

}  // namespace tavirel
