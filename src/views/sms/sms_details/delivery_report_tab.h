#pragma once

#include <QString>
#include <QWidget>
#include <memory>

#include "models/sms.h"
#include "models/support/json_writer.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tavirel {

class SmsViewModel;

// Every recipient number of one sent message with the delivery status the
// web service reports for it, narrowed by a typed part of the number. The
// report is asked for on the first show and again on every search; only
// reports asked for this message are shown.
class DeliveryReportTab : public QWidget {
    Q_OBJECT
public:
    DeliveryReportTab(Sms sms, std::shared_ptr<SmsViewModel> sms_vm);

    void load_data(const QString& query = QString());
    void show_loading();
    void show_error(const QString& message);
    void handle_response(const json::Json& response);

    Sms sms;
    std::shared_ptr<SmsViewModel> sms_vm;
    bool _data_loaded = false;
    QString query;
    QLabel* error_label;
    QLineEdit* search_input;
    QPushButton* search_button;
    QTableWidget* table;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool is_mine(const QString& sms_id) const;
};

// The tab without a parent; the tab widget that adds it takes ownership.
DeliveryReportTab* create_delivery_report_tab(const Sms& sms, std::shared_ptr<SmsViewModel> sms_vm);

}  // namespace tavirel
