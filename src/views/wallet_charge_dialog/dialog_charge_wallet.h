#pragma once

#include <QDialog>

namespace tavirel {

class ChargeForm;

// The header bar's top-up dialog of the school's SMS wallet: only a frame
// around the top-up form; it closes through the window's close control.
class ChargeWalletDialog : public QDialog {
    Q_OBJECT
public:
    explicit ChargeWalletDialog(QWidget* parent = nullptr);

    ChargeForm* form;
};

}  // namespace tavirel
