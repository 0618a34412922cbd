/*
 * Builds a right-to-left window whose layout holds one top-up form; the dialog is the form's Qt
 * parent, so both are destroyed together.
 */
#include "views/wallet_charge_dialog/dialog_charge_wallet.h"

#include <QVBoxLayout>

#include "views/wallet_charge_dialog/charge_and_tariff_test_form.h"

namespace tavirel {

ChargeWalletDialog::ChargeWalletDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("افزایش موجودی"));
    setMinimumWidth(400);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    form = new ChargeForm(this);
    layout->addWidget(form);
}

}  // namespace tavirel
