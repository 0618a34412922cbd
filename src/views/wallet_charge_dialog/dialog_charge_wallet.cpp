#include "views/wallet_charge_dialog/dialog_charge_wallet.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "views/components/style/button_style.h"

namespace tavirel {

ChargeWalletDialog::ChargeWalletDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("افزایش موجودی"));
    setMinimumWidth(400);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->setSpacing(16);
    auto* title = new QLabel(QStringLiteral("💳 افزایش موجودی کیف پول"));
    title->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: bold; color: #2c3e50;"));
    layout->addWidget(title);
    auto* text = new QLabel(QStringLiteral("شارژ آنلاین کیف پول در این نسخه در دسترس نیست."));
    text->setWordWrap(true);
    text->setStyleSheet(QStringLiteral("font-size: 13px; color: #555;"));
    layout->addWidget(text);
    auto* close_button = new QPushButton(QStringLiteral("بستن"));
    close_button->setStyleSheet(button_style(QStringLiteral("cancel")));
    connect(close_button, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(close_button, 0, Qt::AlignLeft);
}

}  // namespace tavirel
