#pragma once

#include <QDialog>

namespace tavirel {

// The top-up dialog of the web account's wallet. Until the top-up form is
// built it tells the user where to top up and closes on request.
class ChargeWalletDialog : public QDialog {
    Q_OBJECT
public:
    explicit ChargeWalletDialog(QWidget* parent = nullptr);
};

}  // namespace tavirel
