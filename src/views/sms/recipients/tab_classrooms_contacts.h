#pragma once

#include <QWidget>
#include <memory>

#include "viewmodels/contacts_view_model.h"
#include "views/sms/recipients/recipient_tab.h"

class QCheckBox;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace tavirel {

// The classes page of the recipient picker: one check box per class found
// among the students; a ticked class gives every student's chosen number.
class ClassroomsContactsTab : public QWidget, public RecipientTab {
    Q_OBJECT
public:
    ClassroomsContactsTab();

    void load_classroom_groups();
    std::vector<std::string> get_selected_numbers() const override;

    std::shared_ptr<ContactsViewModel> contacts_vm;
    QLabel* status_label;
    ReceiverChoice receiver;
    QScrollArea* scroll_area;
    QWidget* scroll_content;
    QVBoxLayout* scroll_layout;
    // contacts_lists[i] holds the students' numbers of contact_checkboxes[i].
    std::vector<QCheckBox*> contact_checkboxes;
    std::vector<std::vector<ContactsViewModel::PhoneEntry>> contacts_lists;
};

}  // namespace tavirel
