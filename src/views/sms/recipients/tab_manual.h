#pragma once

#include <QWidget>
#include <memory>

#include "views/sms/recipients/recipient_tab.h"

class QTextEdit;

namespace tavirel {

class ContactsViewModel;

// The recipient page on which numbers are typed or pasted, separated by
// line breaks or commas (Latin or Persian).
class ManualNumberInputWidget : public QWidget, public RecipientTab {
    Q_OBJECT
public:
    ManualNumberInputWidget();

    // Every entry that is a mobile number, in the national form and in the
    // order typed; the rest is left out without a word.
    std::vector<std::string> get_selected_numbers() const override;

    std::shared_ptr<ContactsViewModel> vm;
    QTextEdit* manual_input;
};

}  // namespace tavirel
