#include "views/sms/recipients/tab_teachers_contacts.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "di/viewmodel_providers.h"
#include "viewmodels/contacts_view_model.h"
#include "views/components/farsi_text.h"
#include "views/components/style/button_style.h"
#include "views/components/style/search_input_style.h"

namespace tavirel {

TeachersContactsTab::TeachersContactsTab() : QWidget(nullptr), contacts_vm(get_contacts_viewmodel()) {
    setStyleSheet(QStringLiteral("* { background: #f5f5f5; font-family: Vazir, Tahoma; font-size: 13px; }"));
    main_layout = new QVBoxLayout(this);
    main_layout->setContentsMargins(10, 10, 10, 10);
    main_layout->setSpacing(12);

    auto* search_row = new QHBoxLayout();
    search_input = new QLineEdit(this);
    search_input->setPlaceholderText(QStringLiteral("🔍 جستجو در همکاران..."));
    search_input->setStyleSheet(search_input_style());
    search_button = new QPushButton(QStringLiteral("🔎 جستجو"), this);
    search_button->setCursor(Qt::PointingHandCursor);
    search_button->setStyleSheet(button_style({.min_width = 90, .type = QStringLiteral("search")}));
    search_row->addWidget(search_input);
    search_row->addWidget(search_button);
    main_layout->addLayout(search_row);

    status_label = new QLabel(this);
    status_label->setStyleSheet(QStringLiteral("color: #555; font-size: 13px; margin-bottom: 5px;"));
    main_layout->addWidget(status_label);

    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    main_layout->addWidget(rule);

    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(10);
    buttons->setAlignment(Qt::AlignRight);
    select_all_btn = new QPushButton(QStringLiteral("✅ انتخاب همه"), this);
    select_all_btn->setCursor(Qt::PointingHandCursor);
    select_all_btn->setStyleSheet(button_style({.min_width = 90, .type = QStringLiteral("select")}));
    deselect_all_btn = new QPushButton(QStringLiteral("🚫 لغو انتخاب همه"), this);
    deselect_all_btn->setCursor(Qt::PointingHandCursor);
    deselect_all_btn->setStyleSheet(button_style({.min_width = 90, .type = QStringLiteral("cancel")}));
    buttons->addWidget(select_all_btn);
    buttons->addWidget(deselect_all_btn);
    main_layout->addLayout(buttons);

    scroll_area = new QScrollArea(this);
    scroll_area->setWidgetResizable(true);
    scroll_content = new QWidget();
    scroll_layout = new QVBoxLayout(scroll_content);
    scroll_layout->setContentsMargins(0, 0, 0, 0);
    scroll_layout->setSpacing(6);
    scroll_layout->setAlignment(Qt::AlignTop);
    scroll_area->setWidget(scroll_content);
    main_layout->addWidget(scroll_area);

    connect(search_button, &QPushButton::clicked, this, &TeachersContactsTab::load_contacts);
    connect(select_all_btn, &QPushButton::clicked, this, &TeachersContactsTab::select_all);
    connect(deselect_all_btn, &QPushButton::clicked, this, &TeachersContactsTab::deselect_all);
    connect(search_input, &QLineEdit::returnPressed, this, &TeachersContactsTab::load_contacts);
    connect(search_input, &QLineEdit::textChanged, this, &TeachersContactsTab::_on_search_text_changed);

    contacts_vm->load_teachers_contacts();
    load_contacts();
}

void TeachersContactsTab::load_contacts() {
    clear_contacts();
    const QString query = search_input->text().trimmed();
    all_contacts = query.isEmpty() ? contacts_vm->get_all_teachers_contacts()
                                   : contacts_vm->search_teachers_contacts(query.toStdString());
    status_label->setText(search_count_text(query, all_contacts.size(),
                                            contacts_vm->get_all_teachers_contacts().size(),
                                            QStringLiteral("📄 کل مخاطبین: ")));
    if (no_result_label) {
        main_layout->removeWidget(no_result_label);
        no_result_label->deleteLater();
        no_result_label = nullptr;
    }
    if (all_contacts.empty()) {
        no_result_label = new QLabel(QStringLiteral("🙁 مخاطبی یافت نشد."), this);
        no_result_label->setAlignment(Qt::AlignCenter);
        main_layout->addWidget(no_result_label);
        return;
    }
    for (const Contact& c : all_contacts) {
        auto* box = new QCheckBox(QString::fromStdString(c.full_name) + QStringLiteral("  | ") +
                                  qtext(c.phone) + QStringLiteral(" | ") + qtext(c.description));
        box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        box->setStyleSheet(QStringLiteral(
            "QCheckBox { padding: 6px 8px; font-size: 13px; border: 1px solid #ddd; border-radius: 8px; "
            "background: #f9f9f9; } QCheckBox:hover { background: #eef8ee; }"));
        scroll_layout->addWidget(box);
        contact_checkboxes.push_back(box);
    }
}

void TeachersContactsTab::clear_contacts() {
    for (int i = scroll_layout->count() - 1; i >= 0; --i) {
        QLayoutItem* item = scroll_layout->takeAt(i);
        if (QWidget* w = item->widget()) {
            w->setParent(nullptr);
            w->deleteLater();
        }
        delete item;
    }
    contact_checkboxes.clear();
}

void TeachersContactsTab::_on_search_text_changed() {
    QTimer::singleShot(500, this, &TeachersContactsTab::load_contacts);
}

void TeachersContactsTab::select_all() {
    for (QCheckBox* box : contact_checkboxes) box->setChecked(true);
}

void TeachersContactsTab::deselect_all() {
    for (QCheckBox* box : contact_checkboxes) box->setChecked(false);
}

std::vector<std::string> TeachersContactsTab::get_selected_numbers() const {
    // Each box stands for the contact at its own place: a name may hold the
    // caption's separator.
    std::vector<std::string> numbers;
    for (std::size_t i = 0; i < contact_checkboxes.size() && i < all_contacts.size(); ++i) {
        if (!contact_checkboxes[i]->isChecked()) continue;
        const std::string number =
            QString::fromStdString(all_contacts[i].phone.value_or("")).trimmed().toStdString();
        if (!number.empty()) numbers.push_back(number);
    }
    return numbers;
}

}  // namespace tavirel
