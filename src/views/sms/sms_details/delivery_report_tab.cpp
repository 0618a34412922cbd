/*
 * Shows the delivery report of one message in a table, filtered by number. The first show, the
 * search button and the Enter key all lead to load_data, which stores the query, clears the table
 * and asks the shared view-model for the report. The outcome comes back as a signal with a message
 * id, and is_mine lets through only those for this message. handle_response then fills the table
 * with the rows that match the stored query, and error_label serves for both the loading line and
 * the failures.
 */
#include "views/sms/sms_details/delivery_report_tab.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "utils/sms_pattern_utils.h"
#include "viewmodels/sms_view_model.h"
#include "viewmodels/support/json_text.h"
#include "views/sms/sms_details/number_table.h"

namespace tavirel {

using json::Json;

namespace {

// error_label is reused for loading and for errors, so show_loading and show_error each set their
// own look along with the text; otherwise an error after a loading line would appear in the plain
// style.
const char* const kErrorLook = "color: red; font-weight: bold;";
const char* const kLoadingLook = "color: #333; font-weight: normal;";
const char* const kUnknown = "نامشخص";

// A row value as text: a text as it is, a number in its decimal form; a
// missing or null value gives nothing.
std::optional<QString> row_text(const Json& row, const char* key) {
    // is_object is tested first, so a key is looked up only in an object; a row that is a bare
    // number, such as 5, gives nothing.
    if (!row.is_object() || !row.contains(key) || row[key].is_null()) return std::nullopt;
    return json_qtext(row[key]);
}

}  // namespace

// Only builds the widgets and connects the signals; no report is requested yet, so the handlers
// are in place before the first load_data. The parameters are moved from, and the body has to use
// the members sms and sms_vm instead.
DeliveryReportTab::DeliveryReportTab(Sms sms_, std::shared_ptr<SmsViewModel> sms_vm_)
    : QWidget(nullptr), sms(std::move(sms_)), sms_vm(std::move(sms_vm_)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);

    error_label = new QLabel();
    error_label->setTextFormat(Qt::PlainText);  // service texts are never markup
    error_label->setWordWrap(true);
    error_label->setStyleSheet(QString::fromUtf8(kErrorLook));
    error_label->hide();
    layout->addWidget(error_label);

    auto* row = new QHBoxLayout();
    search_input = new QLineEdit();
    search_input->setPlaceholderText(QStringLiteral("🔍 جستجوی شماره..."));
    search_input->setStyleSheet(
        QStringLiteral("padding: 8px 12px; font-size: 14px; border: 1px solid #ccc; border-radius: 10px;"));
    search_button = new QPushButton(QStringLiteral("🔎 جستجو"));
    search_button->setCursor(Qt::PointingHandCursor);
    search_button->setStyleSheet(QStringLiteral(
        "QPushButton { background-color: #4CAF50; color: white; font-weight: bold; padding: 8px 18px;"
        " border-radius: 10px; font-size: 14px; }"
        "QPushButton:hover { background-color: #45A049; }"));
    connect(search_button, &QPushButton::clicked, this, [this] { load_data(search_input->text()); });
    connect(search_input, &QLineEdit::returnPressed, this, [this] { load_data(search_input->text()); });
    row->addWidget(search_input);
    row->addWidget(search_button);
    layout->addLayout(row);

    table = make_number_table();
    layout->addWidget(table);

    // Only outcomes of reports asked for this message count: the view-model
    // is shared, and a slow reply for a dialog already closed, or a send in
    // flight, must not land here.
    SmsViewModel* vm = sms_vm.get();
    // The tab is the context object of these three connections, so they end when it is destroyed,
    // even if the shared view-model lives on.
    connect(vm, &SmsViewModel::delivery_report_started, this, [this](const QString& id) {
        if (is_mine(id)) show_loading();
    });
    connect(vm, &SmsViewModel::delivery_report_loaded, this, [this](const QString& id, const Json& report) {
        if (is_mine(id)) handle_response(report);
    });
    connect(vm, &SmsViewModel::delivery_report_failed, this,
            [this](const QString& id, const QString& message) {
                if (is_mine(id)) show_error(message);
            });
}

// The signals carry the id as text, so the message's own id goes through json_qtext before the two
// are compared.
bool DeliveryReportTab::is_mine(const QString& sms_id) const { return sms_id == json_qtext(sms.id); }

void DeliveryReportTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Switching tabs hides and shows this widget again, and the flag keeps that from repeating the
    // request. It is set before the outcome is known, so after a failed first report showing the
    // tab again does not retry; a search does.
    if (_data_loaded) return;
    _data_loaded = true;
    load_data();
}

// The query is kept in a member because the filtering happens later, when the report arrives. If
// several searches overlap, each reply is filtered by the latest query. An empty query matches
// every number.
void DeliveryReportTab::load_data(const QString& query_) {
    query = query_.trimmed();
    table->setRowCount(0);
    error_label->hide();
    sms_vm->get_delivery_report(sms.id);
}

void DeliveryReportTab::show_loading() {
    error_label->setText(QStringLiteral("⏳ در حال دریافت اطلاعات..."));
    error_label->setStyleSheet(QString::fromUtf8(kLoadingLook));
    error_label->show();
}

void DeliveryReportTab::show_error(const QString& message) {
    error_label->setText(message);
    error_label->setStyleSheet(QString::fromUtf8(kErrorLook));
    error_label->show();
}

// Each report replaces the whole table, so two replies for the same message do not list its
// numbers twice.
void DeliveryReportTab::handle_response(const Json& response) {
    table->setRowCount(0);
    error_label->hide();
    if (!response.is_object()) {
        show_error(QStringLiteral("❌ خطا در دریافت داده."));
        return;
    }
    const Json rows = response.contains("list") ? response["list"] : Json::array();
    // A "list" that is no list has no rows to show either.
    if (!rows.is_array() || rows.empty()) {
        show_error(QStringLiteral("❌ گزارشی برای این پیامک یافت نشد."));
        return;
    }
    for (const auto& r : rows) {
        const auto mobile = row_text(r, "mobile");
        // The query may match anywhere in the number: "912" keeps "0912000" and drops "0935000". A
        // row without a number counts as empty text, so it is listed as unknown while the query is
        // empty and drops out once something is typed.
        if (!mobile.value_or(QString()).contains(query)) continue;
        // The colour is looked up from the text shown in the cell, so a row without a status is
        // looked up under the unknown text.
        const QString status = row_text(r, "status_description").value_or(QString::fromUtf8(kUnknown));
        append_number_row(table, mobile.value_or(QString::fromUtf8(kUnknown)), status,
                          _get_status_color(status.toStdString()));
    }
}

DeliveryReportTab* create_delivery_report_tab(const Sms& sms, std::shared_ptr<SmsViewModel> sms_vm) {
    return new DeliveryReportTab(sms, std::move(sms_vm));
}

}  // namespace tavirel
