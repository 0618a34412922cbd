#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "models/school.h"
#include "models/transaction.h"

class QLineEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace tavirel {

class NetRequestStatusView;
class TransactionViewModel;

// The wallet's transactions, a page of the service at a time as the user
// scrolls, searchable, with an invoice button on every completed deposit.
// All data comes from the shared transaction view-model.
class TransactionsList : public QWidget {
    Q_OBJECT
public:
    explicit TransactionsList(QWidget* parent = nullptr);

    void clear_table();
    void load_transactions();
    void handle_list_loaded(const std::vector<Transaction>& transactions);
    void load_more_transactions();
    void _append_transactions_batch();
    void check_scroll_position();
    void check_auto_scroll_load();

    // The cells' texts.
    static QString id_text(const Transaction& t);
    static QString amount_text(const Transaction& t);
    static QString created_text(const Transaction& t);
    static QString explanation_text(const Transaction& t);
    // Only a completed deposit has an invoice.
    static bool has_invoice(const Transaction& t);
    // The invoice page: the site root, "invoice/", the school's code, "/"
    // and the id, each value one percent-encoded path segment.
    static QUrl invoice_url(const std::string& school_code, const Transaction& t);

    std::shared_ptr<TransactionViewModel> transactions_vm;
    std::optional<School> school;
    QVBoxLayout* layout_ = nullptr;
    NetRequestStatusView* net_request_status_view = nullptr;
    QLineEdit* search_input = nullptr;
    QPushButton* search_button = nullptr;
    QTableWidget* table = nullptr;
    int loaded_count = 0;
    const int batch_size = 15;
    std::vector<Transaction> all_transactions;
    bool searching = false;
    QString query_text;
    int current_page = 1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void on_error(const QString& message);
    // A delivery or error that answers a request made before a load the
    // view-model dropped: the load runs again instead.
    bool replay_dropped_load();

    bool load_dropped = false;
    bool in_load_call = false;
    bool answered_in_call = false;
    bool asked_further_page = false;
};

}  // namespace tavirel
