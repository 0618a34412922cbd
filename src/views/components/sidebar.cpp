#include "views/components/sidebar.h"

#include <QEvent>
#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <exception>

#include "database/db.h"
#include "di/viewmodel_providers.h"
#include "utils/logging/logger.h"
#include "views/components/asset_path.h"
#include "views/components/header/header_bar.h"
#include "views/components/header/header_bar_manager.h"

namespace tavirel {

namespace {

const char* const title_style =
    "QLabel {\n"
    "text-align: right;\n"
    "font-size: 14px;\n"
    "font-weight: bold;\n"
    "background: transparent;\n"
    "color: black;\n"
    "border:None;\n"
    "}";

const char* const desc_style =
    "color: gray;\n"
    "font-size: 10px;\n"
    "padding-right: 2px;\n"
    "border:None;";

const char* const divider_style =
    "background-color: #d1d5d8;\n"
    "border: none;\n"
    "margin-left: 5px;\n"
    "margin-right: 5px;\n"
    "height: 0.5px;";

QString switcher_style() {
    return QStringLiteral(
               "QComboBox {\n"
               "border: 1px solid #ccc;\n"
               "border-radius: 6px;\n"
               "padding: 6px 30px 6px 6px;\n"
               "font-size: 11pt;\n"
               "text-align: center;\n"
               "background-color: #64B5F6;\n"
               "}\n"
               "QComboBox::drop-down {\n"
               "subcontrol-origin: padding;\n"
               "subcontrol-position: top right;\n"
               "width: 20px;\n"
               "border-left-width: 1px;\n"
               "border-left-color: #ccc;\n"
               "border-left-style: solid;\n"
               "border-top-right-radius: 6px;\n"
               "border-bottom-right-radius: 6px;\n"
               "background-color: #d0e7ff;\n"
               "}\n"
               "QComboBox::down-arrow {\n"
               "image: url(%1);\n"
               "width: 12px;\n"
               "height: 12px;\n"
               "}")
        .arg(asset_path(QStringLiteral("views/assets/images/arrow_down_icon.png")));
}

void log_switch_failure(const char* step, const std::exception& e) {
    logging::get_logger("shell").error(std::string("school switch, ") + step + ": " + e.what());
}

}  // namespace

ClickableContainer::ClickableContainer() : QWidget(nullptr) {
    setAttribute(Qt::WA_StyledBackground, true);
    setCursor(Qt::PointingHandCursor);
    installEventFilter(this);
}

bool ClickableContainer::eventFilter(QObject* obj, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) emit clicked();
    return QWidget::eventFilter(obj, event);
}

Sidebar::Sidebar(const NavItems& nav_items, QStackedLayout* stack, SidebarHost* main_window)
    : QWidget(nullptr), stack(stack), main_window(main_window) {
    setFixedWidth(200);
    setLayoutDirection(Qt::RightToLeft);
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("background-color: #fcfdff;"));

    layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(8);

    layout->addWidget(add_select_school_combo());
    auto* divider = new QWidget();
    divider->setFixedHeight(1);
    divider->setStyleSheet(QString::fromLatin1(divider_style));
    layout->addWidget(divider);

    for (const auto& [page_id, item] : nav_items) add_entry(page_id, item);
    layout->addStretch();
}

QComboBox* Sidebar::add_select_school_combo() {
    school_switcher = new QComboBox();
    school_switcher->addItem(QStringLiteral("مدرسه اصلی"));
    school_switcher->addItem(QStringLiteral("مدرسه ضمیمه"));
    school_switcher->setCurrentIndex(0);
    school_switcher->setStyleSheet(switcher_style());
    // Connected last, so that building the sidebar switches nothing.
    connect(school_switcher, &QComboBox::currentIndexChanged, this, &Sidebar::on_school_changed);
    return school_switcher;
}

void Sidebar::add_entry(const QString& page_id, const NavItem& item) {
    const QString title = item.title.value_or(page_id);
    const QString desc = item.desc.value_or(QString());
    auto* entry = new ClickableContainer();
    auto* entry_layout = new QVBoxLayout(entry);
    entry_layout->setContentsMargins(8, 6, 8, 6);
    entry_layout->setSpacing(2);
    entry->setObjectName(QStringLiteral("container_") + page_id);
    entry->setStyleSheet(container_style(true));

    auto* title_label = new QLabel(title);
    title_label->setObjectName(page_id);
    title_label->setStyleSheet(QString::fromLatin1(title_style));
    auto* desc_label = new QLabel(desc);
    desc_label->setStyleSheet(QString::fromLatin1(desc_style));
    desc_label->setWordWrap(false);
    entry_layout->addWidget(title_label);
    if (!desc.isEmpty())
        entry_layout->addWidget(desc_label);
    else
        delete desc_label;

    const auto callback = item.callback;
    connect(entry, &ClickableContainer::clicked, this,
            [this, entry, callback, page_id] { activate_button(entry, callback, page_id); });
    layout->addWidget(entry);
    buttons.push_back(entry);
    button_map[page_id] = entry;
}

QString Sidebar::container_style(bool inactive) {
    if (inactive)
        return QStringLiteral(
            "QWidget {\n"
            "border: 1px solid #e0e0e0;\n"
            "background-color: transparent;\n"
            "border-radius: 5px;\n"
            "}\n"
            "QWidget:hover {\n"
            "background-color: #f0f6ff;\n"
            "}");
    return QStringLiteral(
        "QWidget {\n"
        "background-color: #cce0ff;\n"
        "border: 1px solid #99c2ff;\n"
        "border-radius: 5px;\n"
        "}");
}

void Sidebar::activate_button(QWidget* container, const std::function<void()>& callback,
                              const QString& page_id) {
    if (!main_window->is_school_ready_for(page_id)) return;
    if (active_button) active_button->setStyleSheet(container_style(true));
    container->setStyleSheet(container_style(false));
    active_button = container;
    if (callback) {
        callback();
        return;
    }
    QWidget* page = main_window->get_page(page_id, true);
    if (page && stack) stack->setCurrentWidget(page);
}

void Sidebar::on_school_changed(int index) {
    if (index == 0) {
        db::switch_db(false);
    } else if (index == 1) {
        // The main school's login is read while its file is current and
        // written into the annex file once that is current; neither a
        // missing school or token nor a failing store stops the switch.
        auto vm = get_switch_school_viewmodel();
        try {
            main_school_data_on_switch = vm->get_main_school_data();
        } catch (const std::exception& e) {
            main_school_data_on_switch.reset();
            log_switch_failure("reading the main school", e);
        }
        db::switch_db(true);
        try {
            vm->copy_main_data_to_aux_school(main_school_data_on_switch);
        } catch (const std::exception& e) {
            log_switch_failure("handing over the login", e);
        }
    }
    // The header names the school now current, or none, whichever page opens.
    if (HeaderBar* header = HeaderBarManager::get_header()) header->show_current_school();
    const QString page_id = main_window->is_school_ready_for(QStringLiteral("home")) ? QStringLiteral("home")
                                                                                     : QStringLiteral("org");
    const auto it = button_map.find(page_id);
    if (it != button_map.end()) activate_button(it->second, nullptr, page_id);
}

}  // namespace tavirel
