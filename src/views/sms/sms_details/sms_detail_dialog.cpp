/*
 * Puts a message's info tab and delivery tab into one dialog with a close button. The info tab is
 * filled at once from the given message, while the delivery tab takes over the view-model pointer
 * and waits for its first show to use it.
 */
#include "views/sms/sms_details/sms_detail_dialog.h"

#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "viewmodels/sms_view_model.h"
#include "views/sms/sms_details/delivery_report_tab.h"
#include "views/sms/sms_details/info_tab.h"

namespace tavirel {

SmsDetailDialog::SmsDetailDialog(const Sms& sms, std::shared_ptr<SmsViewModel> sms_vm) : QDialog(nullptr) {
    setWindowTitle(QStringLiteral("📄 جزئیات پیامک"));
    setMinimumSize(500, 400);
    setLayoutDirection(Qt::RightToLeft);
    // Set on the dialog, the sheet also reaches the widgets inside both tabs, except where one
    // sets the same property in its own sheet.
    setStyleSheet(QStringLiteral(
        "QLabel { font-size: 13px; color: #333; }"
        "QTextEdit { font-size: 13px; background-color: #fafafa; border: 1px solid #ccc; border-radius: 8px;"
        " padding: 8px; }"
        "QPushButton { font-size: 14px; background-color: #0078d4; color: white; border-radius: 6px;"
        " padding: 6px 20px; }"
        "QPushButton:hover { background-color: #005fa3; }"));

    auto* layout = new QVBoxLayout(this);
    tabs = new QTabWidget();
    tabs->addTab(create_info_tab(sms), QStringLiteral("📄 اطلاعات پیام"));
    tabs->addTab(create_delivery_report_tab(sms, std::move(sms_vm)), QStringLiteral("📱 گزارش تحویل"));
    // Starting on the info tab means that opening the dialog sends no report request.
    tabs->setCurrentIndex(0);
    layout->addWidget(tabs);

    auto* close_button = new QPushButton(QStringLiteral("بستن"));
    // close only hides the dialog unless WA_DeleteOnClose is set, which is not done here.
    connect(close_button, &QPushButton::clicked, this, &QDialog::close);
    layout->addWidget(close_button, 0, Qt::AlignHCenter);
}

}  // namespace tavirel
