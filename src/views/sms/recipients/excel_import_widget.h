#pragma once

#include <QWidget>
#include <memory>

#include "views/sms/recipients/recipient_tab.h"

class QLabel;
class QPushButton;

namespace tavirel {

class ContactsViewModel;

// The recipient page that takes every mobile number found in a chosen XLSX
// workbook; it shows only how many were read.
class ExcelImportWidget : public QWidget, public RecipientTab {
    Q_OBJECT
public:
    ExcelImportWidget();

    // The numbers of the last file read (none before the first).
    std::vector<std::string> get_selected_numbers() const override { return numbers_from_excel; }

    std::shared_ptr<ContactsViewModel> vm;
    std::vector<std::string> numbers_from_excel;
    QLabel* file_label;
    QPushButton* import_button;

public slots:
    void import_from_excel();
};

}  // namespace tavirel
