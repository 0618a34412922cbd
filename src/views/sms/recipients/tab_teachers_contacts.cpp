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
#include "views/components/pdf/phone_field.h"
#include "views/sms/sms_check_list.h"

namespace tavirel {

TeachersContactsTab::TeachersContactsTab() : QWidget(nullptr), contacts_vm(get_contacts_viewmodel()) {
    setStyleSheet(QStringLiteral("* { background: #f5f5f5; font-family: Vazir, Tahoma; font-size: 13px; }"));
    main_layout = new QVBoxLayout(this);
    main_layout->setContentsMargins(10, 10, 10, 10);
    main_layout->setSpacing(12);

    const SearchHead head = add_search_head(main_layout, this, QStringLiteral("🔍 جستجو در همکاران..."));
    search_input = head.input;
    search_button = head.button;
    status_label = head.count_label;
    main_layout->addWidget(sunken_rule(this));

    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(10);
    buttons->setAlignment(Qt::AlignRight);
    select_all_btn = head.select_all;
    deselect_all_btn = head.deselect_all;
    buttons->addWidget(select_all_btn);
    buttons->addWidget(deselect_all_btn);
    main_layout->addLayout(buttons);

    const CheckList list = make_check_list(this, 6, true);
    scroll_area = list.area;
    scroll_content = list.content;
    scroll_layout = list.layout;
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
    show_no_result(main_layout, no_result_label, all_contacts.empty(),
                   QStringLiteral("🙁 مخاطبی یافت نشد."));
    if (all_contacts.empty()) return;
    for (const Contact& c : all_contacts) {
        auto* box =
            new QCheckBox(QString::fromStdString(c.full_name) + QStringLiteral("  | ") +
                          isolated_numbers(qtext(c.phone)) + QStringLiteral(" | ") + qtext(c.description));
        box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        box->setStyleSheet(QStringLiteral(
            "QCheckBox { padding: 6px 8px; font-size: 13px; border: 1px solid #ddd; border-radius: 8px; "
            "background: #f9f9f9; } QCheckBox:hover { background: #eef8ee; }"));
        scroll_layout->addWidget(box);
        contact_checkboxes.push_back(box);
    }
}

void TeachersContactsTab::clear_contacts() {
    empty_check_list(scroll_layout);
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
