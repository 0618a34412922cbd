/*
 * Lists transactions in a table, either page by page or as the result of a search, and adds an
 * invoice button to rows that qualify. load_transactions resets the state and asks the view-model,
 * whose signals lead to handle_list_loaded or on_error. Received entries collect in
 * all_transactions, and _append_transactions_batch draws them in batches, with loaded_count
 * marking how many are in the table. Scrolling near the end, or a table too short to scroll,
 * brings in the next batch; scrolling can also request the next page.
 */
#include "views/profile/tabs/transactions_list.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

#include "di/viewmodel_providers.h"
#include "models/support/reply_values.h"
#include "services/api/http_client.h"
#include "services/api/service_address.h"
#include "utils/persian_date_utils.h"
#include "utils/transaction_labels.h"
#include "viewmodels/school_view_model.h"
#include "viewmodels/support/json_text.h"
#include "viewmodels/transaction_view_model.h"
#include "views/components/net_request_status_view.h"
#include "views/student_payments/amount_text.h"

namespace tavirel {

namespace {

const QString kDash = QStringLiteral("—");

// A code field as text; "" when missing or not text.
std::string code_of(const json::Json& v) { return v.is_string() ? v.get<std::string>() : std::string(); }

bool missing(const json::Json& v) { return v.is_null() || (v.is_string() && v.get<std::string>().empty()); }

// Accepts a JSON number or text holding one: " 1500 " gives 1500, while "abc", null or an object
// gives nullopt.
std::optional<double> number_of(const json::Json& v) {
    if (v.is_number()) return v.get<double>();
    if (!v.is_string()) return std::nullopt;
    bool ok = false;
    const double d = QString::fromStdString(v.get<std::string>()).trimmed().toDouble(&ok);
    if (!ok) return std::nullopt;
    return d;
}

}  // namespace

TransactionsList::TransactionsList(QWidget* parent) : QWidget(parent) {
    transactions_vm = get_transaction_viewmodel();
    school = get_school_viewmodel()->get_single_school();

    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(6, 6, 6, 6);
    layout_->setSpacing(6);

    auto* search_row = new QHBoxLayout();
    search_input = new QLineEdit();
    search_input->setPlaceholderText(
        QStringLiteral("🔍 جستجوی تراکنش‌ها بر اساس نوع یا وضعیت..."));
    search_input->setStyleSheet(QStringLiteral(
        "QLineEdit { font-size: 14px; padding: 8px 12px; border: 1px solid #ccc; border-radius: 10px; } "
        "QLineEdit:focus { border-color: #4CAF50; }"));
    search_button = new QPushButton(QStringLiteral("🔎 جستجو"));
    search_button->setCursor(Qt::PointingHandCursor);
    search_button->setStyleSheet(QStringLiteral(
        "QPushButton { background-color: #4CAF50; color: white; font-weight: bold; font-size: 14px; "
        "padding: 8px 18px; border-radius: 10px; min-width: 90px; } "
        "QPushButton:hover { background-color: #45a049; } QPushButton:pressed { background-color: #3e8e41; }"));
    search_row->addWidget(search_input);
    search_row->addWidget(search_button);
    layout_->addLayout(search_row);

    net_request_status_view = new NetRequestStatusView([this] { load_transactions(); });
    layout_->addWidget(net_request_status_view);

    table = new QTableWidget(0, 7);
    table->setHorizontalHeaderLabels({QStringLiteral("شناسه"), QStringLiteral("نوع تراکنش"),
                                      QStringLiteral("وضعیت"), QStringLiteral("تاریخ ایجاد"),
                                      QStringLiteral("مبلغ"), QStringLiteral("توضیح"),
                                      QStringLiteral("فاکتور")});
    table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->setVisible(false);
    table->setAlternatingRowColors(true);
    // With sorting on, a row could move as soon as one of its cells is set, and the remaining
    // cells would land in another row.
    table->setSortingEnabled(false);
    table->setStyleSheet(QStringLiteral(
        "QTableWidget { font-size: 13px; } "
        "QHeaderView::section { background-color: #f0f0f0; font-size: 13px; font-weight: bold; padding: 6px; }"));
    QHeaderView* header = table->horizontalHeader();
    for (int c = 0; c <= 4; ++c) header->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(5, QHeaderView::Stretch);
    header->setSectionResizeMode(6, QHeaderView::Interactive);
    layout_->addWidget(table);

    // The signals are connected before the first load below, because an answer from the cache can
    // arrive while the load call is still running.
    auto* vm = transactions_vm.get();
    connect(vm, &TransactionViewModel::on_loading_started, net_request_status_view,
            [this] { net_request_status_view->show_loading(); });
    connect(vm, &TransactionViewModel::on_list_loaded, this, &TransactionsList::handle_list_loaded);
    connect(vm, &TransactionViewModel::on_error, this, &TransactionsList::on_error);
    connect(search_button, &QPushButton::clicked, this, &TransactionsList::load_transactions);
    connect(table->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &TransactionsList::check_scroll_position);

    load_transactions();
}

void TransactionsList::clear_table() { table->setRowCount(0); }

void TransactionsList::load_transactions() {
    clear_table();
    // Deliveries are appended to all_transactions and drawn from loaded_count on, so both are
    // reset before the new request, or old and new entries would mix.
    loaded_count = 0;
    current_page = 1;
    all_transactions.clear();
    asked_further_page = false;
    query_text = search_input->text().trimmed();
    searching = !query_text.isEmpty();
    // A request that needs the service while a fetch runs is dropped by the
    // view-model, and the running fetch's delivery would stand in for it.
    const bool busy = transactions_vm->is_fetching;
    answered_in_call = false;
    in_load_call = true;
    if (searching)
        transactions_vm->search_transactions(query_text);
    else
        transactions_vm->get_transactions_page(1, batch_size);
    in_load_call = false;
    // Signals that arrive during the call set answered_in_call through replay_dropped_load. A
    // fetch running beforehand and no answer inside the call mean the request was dropped. busy is
    // read before the call because the call itself may start a fetch.
    load_dropped = busy && !answered_in_call;
}

// Both handlers ask this first and ignore the delivery when it returns true, since it belongs to
// the earlier fetch and not to the latest load.
bool TransactionsList::replay_dropped_load() {
    if (in_load_call) {
        // The cache answered this very load.
        answered_in_call = true;
        return false;
    }
    if (!load_dropped) return false;
    load_dropped = false;
    // After the running fetch has ended.
    QTimer::singleShot(0, this, &TransactionsList::load_transactions);
    return true;
}

void TransactionsList::handle_list_loaded(const std::vector<Transaction>& transactions) {
    if (replay_dropped_load()) return;
    asked_further_page = false;
    all_transactions.insert(all_transactions.end(), transactions.begin(), transactions.end());
    const QString n = QString::number(transactions.size());
    QString message;
    if (searching && !transactions.empty())
        message = QStringLiteral("🔍 جستجو برای «") + query_text + QStringLiteral("» - ") + n +
                  QStringLiteral(" نتیجه یافت شد.");
    else if (searching)
        message = QStringLiteral("🔍 جستجو برای «") + query_text +
                  QStringLiteral("» - هیچ نتیجه‌ای یافت نشد.");
    else
        message = QStringLiteral("📄 تراکنش‌های بارگذاری‌شده: ") + n;
    net_request_status_view->show_message(message);
    _append_transactions_batch();
}

void TransactionsList::on_error(const QString& message) {
    if (replay_dropped_load()) return;
    // A further page that failed is asked for again on the next trigger.
    if (asked_further_page) {
        // If page 3 failed, current_page goes back to 2, and the next increment asks for 3 again.
        asked_further_page = false;
        --current_page;
    }
    net_request_status_view->show_error(message);
}

QString TransactionsList::id_text(const Transaction& t) {
    if (missing(t.id)) return kDash;
    return QStringLiteral("tr") + json_qtext(t.id);
}

QString TransactionsList::amount_text(const Transaction& t) {
    const std::optional<double> amount = number_of(t.amount);
    // The limit lies just under the largest 64-bit integer, about 9.22e18, because converting a
    // double beyond that range is undefined. Text such as "inf" parses as a number and is caught
    // by isfinite. An amount of 1500.75 is cut to 1500, not rounded.
    if (!amount || !std::isfinite(*amount) || std::fabs(*amount) >= 9.2e18) return kDash;
    return format_amount(static_cast<std::int64_t>(std::trunc(*amount))) + QStringLiteral(" تومان");
}

QString TransactionsList::created_text(const Transaction& t) {
    if (missing(t.created_at)) return kDash;
    return QString::fromStdString(convert_to_jalali(json_text(t.created_at)));
}

QString TransactionsList::explanation_text(const Transaction& t) {
    if (missing(t.explanation)) return kDash;
    return json_qtext(t.explanation);
}

bool TransactionsList::has_invoice(const Transaction& t) {
    return code_of(t.type) == "deposit" && code_of(t.status) == "completed";
}

QUrl TransactionsList::invoice_url(const std::string& school_code, const Transaction& t) {
    // Encoding each part keeps it within its own path segment: a code "a/b" becomes "a%2Fb".
    // fromEncoded then takes the text as already encoded. A missing id leaves the last segment
    // empty.
    const QByteArray code = QUrl::toPercentEncoding(QString::fromStdString(school_code));
    const QByteArray id = QUrl::toPercentEncoding(missing(t.id) ? QString() : json_qtext(t.id));
    return QUrl::fromEncoded(QByteArray::fromStdString(BASE_URL()) + "invoice/" + code + "/" + id,
                             QUrl::StrictMode);
}

void TransactionsList::_append_transactions_batch() {
    // With a batch size of 50, 100 rows drawn and 120 received, end would be 120 and 20 rows are
    // added. A delayed call that finds nothing left gets an end equal to loaded_count and adds
    // none.
    const int end = std::min<int>(loaded_count + batch_size, static_cast<int>(all_transactions.size()));
    const std::string school_code = school && school->code ? *school->code : std::string();
    for (int i = loaded_count; i < end; ++i) {
        const Transaction& t = all_transactions[static_cast<std::size_t>(i)];
        const int row = table->rowCount();
        table->insertRow(row);
        table->setItem(row, 0, new QTableWidgetItem(id_text(t)));
        table->setItem(row, 1, new QTableWidgetItem(QString::fromStdString(get_type_label(code_of(t.type)))));
        table->setItem(row, 2,
                       new QTableWidgetItem(QString::fromStdString(get_status_label(code_of(t.status)))));
        table->setItem(row, 3, new QTableWidgetItem(created_text(t)));
        table->setItem(row, 4, new QTableWidgetItem(amount_text(t)));
        table->setItem(row, 5, new QTableWidgetItem(explanation_text(t)));
        if (has_invoice(t)) {
            auto* button = new QPushButton(QStringLiteral("فاکتور📄"));
            button->setToolTip(QStringLiteral("مشاهده و چاپ فاکتور"));
            button->setCursor(Qt::PointingHandCursor);
            button->setStyleSheet(QStringLiteral(
                "QPushButton { color: white; font-size: 12px; background-color: #2196F3; padding: 2px 8px; "
                "border-radius: 5px; min-width: 30px; } QPushButton:hover { background-color: #1976D2; }"));
            // Built now and captured by value: t refers into all_transactions, which may be
            // cleared or reallocated before the click.
            const QUrl url = invoice_url(school_code, t);
            connect(button, &QPushButton::clicked, this,
                    [url] { open_service_address(url.toString(QUrl::FullyEncoded).toStdString()); });
            table->setCellWidget(row, 6, button);
        }
    }
    loaded_count = std::max(loaded_count, end);
    check_auto_scroll_load();
}

void TransactionsList::check_scroll_position() {
    QScrollBar* bar = table->verticalScrollBar();
    // With a maximum of 240 this holds from 140 on; with a maximum of 100 or less it holds at any
    // position.
    if (bar->value() >= bar->maximum() - 100) load_more_transactions();
}

void TransactionsList::load_more_transactions() {
    // Entries already received are drawn before another page is requested. A search asks for no
    // further pages, and while a fetch runs current_page must not advance, as no request goes out
    // for it.
    if (loaded_count < static_cast<int>(all_transactions.size())) {
        QTimer::singleShot(100, this, &TransactionsList::_append_transactions_batch);
        return;
    }
    if (searching || transactions_vm->is_fetching) return;
    ++current_page;
    // Set before the call, since an answer given inside it clears the flag; set afterwards, it
    // would stay on and a later error would step the page back wrongly.
    asked_further_page = true;
    transactions_vm->get_transactions_page(current_page, batch_size);
}

// A scroll bar maximum of 0 means all rows fit, so the user cannot scroll to trigger more. While
// received entries are waiting, another batch is scheduled after 100 ms and the check repeats
// after 300 ms. It stops when the rows overflow or none are waiting, and it does not request a
// page itself.
void TransactionsList::check_auto_scroll_load() {
    if (table->verticalScrollBar()->maximum() != 0 ||
        loaded_count >= static_cast<int>(all_transactions.size()))
        return;
    load_more_transactions();
    QTimer::singleShot(300, this, &TransactionsList::check_auto_scroll_load);
}

void TransactionsList::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Clearing the field starts no load by itself, as only the button is connected, so the
    // explicit call below brings back the unfiltered first page.
    search_input->clear();
    load_transactions();
}

}  // namespace tavirel
