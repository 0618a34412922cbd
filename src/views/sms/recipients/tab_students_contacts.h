#pragma once

#include <QWidget>
#include <memory>

#include "models/contact.h"
#include "views/sms/recipients/recipient_tab.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace tavirel {

class ContactsViewModel;

// The students page of the recipient picker: every student with the three
// stored numbers and the class, a check box on each row, a search box and
// the choice of whose number receives the SMS. In single selection (the
// pattern form) at most one row is ticked.
class StudentsContactsTab : public QWidget, public RecipientTab, public RecipientDetails {
    Q_OBJECT
public:
    explicit StudentsContactsTab(bool multy_select = true);

    std::vector<std::string> get_selected_numbers() const override;
    // One name per ticked row, "بدون‌نام" for an empty one.
    std::vector<std::string> get_selected_names() const override;
    std::optional<std::string> first_item_student_code() const override;

    bool multi_select;
    std::shared_ptr<ContactsViewModel> contacts_vm;
    // Row i of the table shows all_contacts[i]; its check box is the only
    // record of the row being ticked.
    std::vector<Contact> all_contacts;
    QVBoxLayout* main_layout;
    QLabel* no_result_label = nullptr;
    QLineEdit* search_input;
    QPushButton* search_button;
    QLabel* status_label;
    ReceiverChoice receiver;
    QPushButton* select_all_btn;
    QPushButton* deselect_all_btn;
    QPushButton* go_students_btn;
    QTableWidget* table;

public slots:
    // Rebuilds the rows, unticked, from the search text.
    void load_contacts();
    void toggle_checkbox(int row, int column);
    void select_all();
    void deselect_all();
    void _show_select_all_warning();
    // Opens the students page and closes the picker as cancelled.
    void _navigate_to_students_import();

private slots:
    void _on_search_text_changed();

private:
    void _on_checkbox_state_changed(QCheckBox* changed_checkbox);
    QCheckBox* row_checkbox(int row) const;
    // The contacts of the ticked rows, from the top.
    std::vector<const Contact*> ticked() const;
};

}  // namespace tavirel
