#pragma once

#include <QWidget>
#include <memory>

#include "models/contact.h"
#include "views/sms/recipients/recipient_tab.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace tavirel {

class ContactsViewModel;

// The teachers page of the recipient picker: one check box per teacher
// (name, number, role), narrowed by a search box.
class TeachersContactsTab : public QWidget, public RecipientTab {
    Q_OBJECT
public:
    TeachersContactsTab();

    // The stored numbers of the ticked teachers, in list order; a teacher
    // without a number adds nothing.
    std::vector<std::string> get_selected_numbers() const override;

    std::shared_ptr<ContactsViewModel> contacts_vm;
    QVBoxLayout* main_layout;
    QLineEdit* search_input;
    QPushButton* search_button;
    QLabel* status_label;
    QPushButton* select_all_btn;
    QPushButton* deselect_all_btn;
    QScrollArea* scroll_area;
    QWidget* scroll_content;
    QVBoxLayout* scroll_layout;
    // contact_checkboxes[i] stands for all_contacts[i].
    std::vector<Contact> all_contacts;
    std::vector<QCheckBox*> contact_checkboxes;
    QLabel* no_result_label = nullptr;

public slots:
    void load_contacts();
    void clear_contacts();
    void select_all();
    void deselect_all();

private slots:
    void _on_search_text_changed();
};

}  // namespace tavirel
