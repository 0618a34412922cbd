#pragma once

#include <QDialog>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "models/sms.h"

class QLineEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace tavirel {

class NetRequestStatusView;
class SmsViewModel;

// The school's sent messages, one row each (Jalali time, sender line, the
// start of the text, coloured status, a button to the detail dialog),
// searchable by text. Rows are built 15 at a time as the user scrolls near
// the end, so a long archive never holds up the window.
class SmsArchiveTab : public QWidget {
    Q_OBJECT
public:
    SmsArchiveTab();

    // Runs the detail dialog; tests answer it through this.
    static std::function<int(QDialog&)>& exec_hook();

    void load_sms();
    void show_sms_list(const std::vector<Sms>& result);
    void clear_sms();
    void load_more_sms();
    void _append_sms_batch();
    void check_scroll_position();
    void check_auto_scroll_load();
    void open_detail_dialog(const Sms& sms);

    std::shared_ptr<SmsViewModel> sms_vm;
    bool fore_refresh = false;
    QVBoxLayout* layout;
    QLineEdit* search_input;
    QPushButton* search_button;
    NetRequestStatusView* net_request_status_view;
    QTableWidget* table;
    std::vector<Sms> all_sms;
    int loaded_count = 0;
    int batch_size = 15;
    bool searching = false;
    QString query_text;

protected:
    void showEvent(QShowEvent* event) override;
};

// The message column's text: the first 40 code points and "..." when longer.
QString archive_message_preview(const QString& message);

}  // namespace tavirel
