#include "views/sms/recipients/tab_classrooms_contacts.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "di/viewmodel_providers.h"
#include "views/sms/sms_check_list.h"

namespace tavirel {

ClassroomsContactsTab::ClassroomsContactsTab() : QWidget(nullptr), contacts_vm(get_contacts_viewmodel()) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(12);

    status_label = new QLabel(QStringLiteral("📚 لیست کلاس\u200cها براساس دانش\u200cآموزان ثبت شده"), this);
    status_label->setStyleSheet(QStringLiteral("font-size: 14px; color: #444;"));
    layout->addWidget(status_label);

    auto* options = new QHBoxLayout();
    auto* receiver_row = new QHBoxLayout();
    receiver_row->setSpacing(15);
    receiver_row->setAlignment(Qt::AlignLeft);
    receiver.build(receiver_row, this);
    options->addLayout(receiver_row);
    layout->addLayout(options);

    layout->addWidget(sunken_rule(this));
    const CheckList list = make_check_list(this, 8, false);
    scroll_area = list.area;
    scroll_content = list.content;
    scroll_layout = list.layout;
    layout->addWidget(scroll_area);

    load_classroom_groups();
}

void ClassroomsContactsTab::load_classroom_groups() {
    const auto groups = contacts_vm->get_student_numbers_grouped_by_class();
    if (groups.empty()) {
        auto* label = new QLabel(QStringLiteral("🙁 داده\u200cای یافت نشد."));
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("color: #777; font-size: 15px; padding: 20px;"));
        scroll_layout->addWidget(label);
        return;
    }
    for (const auto& [name, entries] : groups) {
        auto* box = new QCheckBox(QStringLiteral(" 📁کلاس  ") + QString::fromStdString(name) +
                                  QStringLiteral(" | تعداد") + QString::number(entries.size()) +
                                  QStringLiteral(" دانش\u200cآموز دارای شماره "));
        box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        box->setStyleSheet(QStringLiteral(
            "QCheckBox { padding: 6px 10px; background: #eef2f3; border: 1px solid #ccc; border-radius: 8px; "
            "font-size: 13px; } QCheckBox:hover { background: #e1f5e1; }"));
        scroll_layout->addWidget(box);
        contact_checkboxes.push_back(box);
        contacts_lists.push_back(entries);
    }
}

std::vector<std::string> ClassroomsContactsTab::get_selected_numbers() const {
    std::vector<std::string> numbers;
    for (std::size_t i = 0; i < contact_checkboxes.size() && i < contacts_lists.size(); ++i) {
        if (!contact_checkboxes[i]->isChecked()) continue;
        for (const auto& e : contacts_lists[i])
            if (auto n = receiver.pick(e.father_phone, e.mother_phone, e.student_phone))
                numbers.push_back(*n);
    }
    return numbers;
}

}  // namespace tavirel
