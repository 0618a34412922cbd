/*
 * Assembles the application's shell: a header above a stack of pages, with a sidebar beside them.
 * A table maps page ids to creators, and a page is built when first requested, then kept in its
 * table entry and in the stack. A forced rebuild replaces the widget at once, unless the page is
 * in use; then its id waits while an application-wide event filter watches for windows closing. A
 * separate check tells whether a page may open without a stored school.
 */
#include "views/main_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>
#include <iostream>

#include "di/viewmodel_providers.h"
#include "services/api/http_client.h"
#include "utils/logging/logger.h"
#include "viewmodels/school_view_model.h"
#include "views/about_support/about_support_tab.h"
#include "views/affiliate/affiliate_page.h"
#include "views/backup_password/backup_password_main_window.h"
#include "views/components/dialog/no_school_error_dialog.h"
#include "views/components/header/header_bar.h"
#include "views/components/header/header_bar_manager.h"
#include "views/dashboard/dashboard.h"
#include "views/exams/exams_main_window.h"
#include "views/id_card_score_sheet/id_card_score_sheet_main_window.h"
#include "views/organization/organization_main_window.h"
#include "views/profile/profile_tab.h"
#include "views/schedule/generate_schedule.h"
#include "views/sms/sms_main_window.h"
#include "views/student_payments/student_payment_manager_tab.h"
#include "views/students/students_main_window.h"

namespace tavirel {

namespace {

// Wraps the construction of a page in a function, so filling the table builds no widget. Page must
// derive from QWidget and be constructible without arguments.
template <class Page>
std::function<QWidget*()> creator_of() {
    return [] { return static_cast<QWidget*>(new Page()); };
}

}  // namespace

// Each row holds id, title, description, widget and creator. The widget starts as null, which
// means not built yet. The ids are keys used elsewhere in this class: init_ui needs "home", while
// exempt_pages and the school check name "org".
std::vector<PageEntry> MainWindow::page_table() {
    return {
        {"home", "🧭 خانه", "صفحه اصلی داشبورد", nullptr, creator_of<Dashboard>()},
        {"org", "🏠 سازمان مدرسه", "تنظیمات اولیه، کلاس\u200cها، معلمان", nullptr,
         creator_of<OrganizationMainWindow>()},
        {"schedule", "📅 برنامه هفتگی", "ساخت و مشاهده برنامه کلاسی", nullptr,
         creator_of<GenerateSchedulePage>()},
        {"sms", "📤 پیامک", "ارسال پیامک فردی و گروهی", nullptr, creator_of<SmsMainWindow>()},
        {"students", "\U0001F468\u200D\U0001F393 دانش\u200Cآموزان", "کارنامه،انضباط،نمرات،حضورغیاب ...",
         nullptr, creator_of<StudentsMainWindow>()},
        {"id_card", "📝 دفتر نمره، کارت شناسایی", "کارت شناسایی،دفترنمره،آلبوم،روکش پرونده", nullptr,
         creator_of<IDCardScoreSheetMainWindow>()},
        {"exams", "📚 امتحانات", "شماره صندلی، طراح سوال، تحلیل...", nullptr, creator_of<ExamsMainWindow>()},
        {"tuition", "💼 مدیریت مالی", "مدیریت شهریه،کمک به مدرسه ...", nullptr,
         creator_of<StudentPymentManagerTab>()},
        {"profile", "🧰 پروفایل و امکانات", "ورود، تراکنش", nullptr,
         creator_of<ProfileTab>()},
        {"backup_password", "\U0001F6E1\uFE0F قفل و بکاپ", "پشتیبان گیری و بازیابی، تعیین قفل", nullptr,
         creator_of<BackupPasswordMainWindow>()},
        {"about_support", "📞 درباره، راهنما، پشتیبانی", "درباره، آموزش، پشتیبانی، بروز رسانی", nullptr,
         creator_of<AboutSupportTab>()},
        {"affiliate", "🤝 همکاری", "مشارکت در توسعه برنامه", nullptr, creator_of<AffiliatePage>()},
    };
}

// Ids that is_school_ready_for lets through without a school. "org" has to be among them, since a
// failed check leads the user there.
const QStringList& MainWindow::exempt_pages() {
    static const QStringList pages = {QStringLiteral("org"), QStringLiteral("backup_password"),
                                      QStringLiteral("about_support")};
    return pages;
}

// The header is made first because listen_signals connects to it and init_ui places it in the
// layout.
MainWindow::MainWindow() : QMainWindow(nullptr) {
    setMinimumSize(1000, 600);
    setWindowTitle(QStringLiteral("تاویرل "));
    setLayoutDirection(Qt::RightToLeft);
    header = new HeaderBar(QStringLiteral("صفحه اصلی"), QString(), QStringLiteral("خروج"),
                           [] { QApplication::quit(); });
    header->hide_wallet_view();
    HeaderBarManager::set_header(header);
    NavigationManager::set_main_window(this);
    school_vm = get_school_viewmodel();
    listen_signals();
    init_ui();
}

// Each registration is cleared only if it still points to this window or its header, so one made
// since by another window survives.
MainWindow::~MainWindow() {
    if (NavigationManager::main_window() == this) NavigationManager::set_main_window(nullptr);
    if (HeaderBarManager::get_header() == header) HeaderBarManager::set_header(nullptr);
}

void MainWindow::listen_signals() {
    HttpClient& client = get_http_client();
    connect(&client, &HttpClient::login_request_signal, header, &HeaderBar::show_login_dialog);
    connect(&client, &HttpClient::internet_error_signal, header, &HeaderBar::show_now_internet);
}

// The table and the stack must exist before the sidebar, which takes both. Activating "home" comes
// last, when the layouts are in place; at() throws if the sidebar has no button for that id.
void MainWindow::init_ui() {
    pages = page_table();
    stack_ = new QStackedLayout();
    NavItems items;
    for (const auto& p : pages) items.push_back({p.id, NavItem{p.title, p.desc, nullptr}});
    sidebar = new Sidebar(items, stack_, this);

    auto* content_wrapper = new QWidget();
    content_wrapper->setLayout(stack_);
    auto* right_layout = new QVBoxLayout();
    right_layout->setContentsMargins(0, 0, 0, 0);
    right_layout->setSpacing(0);
    right_layout->addWidget(header);
    right_layout->addWidget(content_wrapper);
    auto* right_widget = new QWidget();
    right_widget->setLayout(right_layout);
    auto* main_layout = new QHBoxLayout();
    main_layout->setContentsMargins(0, 0, 0, 0);
    main_layout->setSpacing(0);
    main_layout->addWidget(sidebar);
    main_layout->addWidget(right_widget);
    auto* main_widget = new QWidget();
    main_widget->setLayout(main_layout);
    setCentralWidget(main_widget);

    sidebar->activate_button(sidebar->button_map.at(QStringLiteral("home")), nullptr, QStringLiteral("home"));
}

// The pointer leads into the pages vector and would dangle if the vector were refilled or grew. An
// unknown id gives null.
PageEntry* MainWindow::entry(const QString& page_id) {
    for (auto& p : pages)
        if (p.id == page_id) return &p;
    return nullptr;
}

QWidget* MainWindow::get_page(const QString& page_id, bool force_recreate) {
    if (force_recreate) return create_page(page_id, true);
    if (PageEntry* e = entry(page_id); e && e->widget) return e->widget;
    return create_page(page_id);
}

// Returns null for an unknown id, a row without a creator or a creator that throws. In the last
// case the entry's widget stays null, so the next request tries again. A forced call may also
// return the old widget, when the rebuild had to be postponed; a non-null result is thus no proof
// of a new page.
QWidget* MainWindow::create_page(const QString& page_id, bool force_recreate) {
    PageEntry* page_info = entry(page_id);
    if (!page_info) return nullptr;
    if (force_recreate && page_info->widget && is_in_use(page_info->widget)) {
        // Deleting it now would delete the dialogs it owns, or pull it from
        // under code that waits for a dialog to return.
        if (!waiting_rebuilds_.contains(page_id)) waiting_rebuilds_ << page_id;
        // Installing the same filter again does not make it run twice, so several waiting pages
        // can share it.
        qApp->installEventFilter(this);
        return page_info->widget;
    }
    if (force_recreate && page_info->widget) {
        QWidget* old_widget = page_info->widget;
        stack_->removeWidget(old_widget);
        old_widget->deleteLater();
        // The null makes the block below build the replacement; with the old pointer kept, the
        // entry would refer to a widget due for deletion.
        page_info->widget = nullptr;
    }
    if (!page_info->widget) {
        if (!page_info->creator) return nullptr;
        try {
            page_info->widget = page_info->creator();
            stack_->addWidget(page_info->widget);
        } catch (const std::exception& e) {
            std::cout << "[create_page] خطا در ساخت ویجت " << page_id.toStdString() << ": " << e.what()
                      << std::endl;
            return nullptr;
        }
    } else {
        std::cout << "[create_page] ویجت قبلاً ساخته شده است" << std::endl;
    }
    return page_info->widget;
}

bool MainWindow::is_shown(const QString& page_id) {
    const PageEntry* e = entry(page_id);
    return e && e->widget && stack_ && stack_->currentWidget() == e->widget;
}

// An active modal dialog or popup counts as use of every page, whoever owns it. Otherwise a
// visible window counts if its chain of parents reaches the page, for example a dialog whose
// parent is a button on that page.
bool MainWindow::is_in_use(const QWidget* page) {
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return true;
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (p == page) return true;
    }
    return false;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // A window closing may be the last one the waiting pages wait for; the
    // check runs once the close has returned to the event loop.
    const auto type = event->type();
    // The flag folds a burst of closing windows into one check: three dialogs hiding together post
    // a single call. The event itself is passed on in every case.
    if ((type == QEvent::Hide || type == QEvent::Destroy) && !recheck_posted_ && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
        recheck_posted_ = true;
        QMetaObject::invokeMethod(this, &MainWindow::rebuild_waiting_pages, Qt::QueuedConnection);
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::rebuild_waiting_pages() {
    // Cleared before the work, so a window that closes during the rebuilding can post another
    // check.
    recheck_posted_ = false;
    // The loop runs over a copy because ids are removed from the member list, and create_page may
    // add one again.
    const QStringList waiting = waiting_rebuilds_;
    for (const QString& page_id : waiting) {
        PageEntry* e = entry(page_id);
        if (e && e->widget && is_in_use(e->widget)) continue;
        waiting_rebuilds_.removeAll(page_id);
        if (e) replace_page(*e);
    }
    // The filter sees the events of the whole application, so it stays installed only while some
    // page is waiting.
    if (waiting_rebuilds_.isEmpty()) qApp->removeEventFilter(this);
}

void MainWindow::replace_page(PageEntry& e) {
    QWidget* old_widget = e.widget;
    // This must be noted before create_page, which takes the old widget out of the stack and so
    // makes the stack show another page.
    const bool was_current = old_widget && stack_->currentWidget() == old_widget;
    if (!create_page(e.id, true)) return;
    if (was_current && e.widget) stack_->setCurrentWidget(e.widget);
}

bool MainWindow::is_school_ready_for(const QString& page_id) {
    // An id outside the table names no page that could need a school.
    if (exempt_pages().contains(page_id) || !entry(page_id)) return true;
    try {
        if (school_vm->get_single_school()) return true;
    } catch (const std::exception& e) {
        // An unreadable school file counts as no school: the user is led to
        // the organization page rather than into a page that cannot work.
        logging::get_logger("shell").error(std::string("school gate: ") + e.what());
    }
    // The timer is set before exec() because that call blocks in its own event loop, where the
    // timer still fires. The move to "org" thus happens behind the dialog if it is open for longer
    // than 100 ms.
    QTimer::singleShot(100, this, [] { NavigationManager::go_to(QStringLiteral("org")); });
    NoSchoolErrorDialog dialog(this);
    dialog.exec();
    return false;
}

// Gives null both before the sidebar exists and for an id without a button.
QWidget* MainWindow::sidebar_button(const QString& page_id) {
    if (!sidebar) return nullptr;
    const auto it = sidebar->button_map.find(page_id);
    return it == sidebar->button_map.end() ? nullptr : it->second;
}

void MainWindow::activate_button(QWidget* container, std::function<void()> callback, const QString& page_id) {
    if (sidebar) sidebar->activate_button(container, callback, page_id);
}

}  // namespace tavirel
