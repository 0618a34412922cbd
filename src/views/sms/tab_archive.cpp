/*
 * Shows the sent messages in a table that is filled in batches from a list held in memory. A load
 * clears the table and asks the view model for a search or for the whole archive; the answer comes
 * back by signal, replaces all_sms and starts the first batch. Further batches are started by
 * scrolling, or by a timer while the rows do not yet fill the table. loaded_count joins these
 * steps: it is the index of the first message without a row, so it goes back to zero whenever the
 * rows are cleared for a load or a new list.
 */
#include "views/sms/tab_archive.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "di/viewmodel_providers.h"
#include "viewmodels/sms_view_model.h"
#include "views/components/net_request_status_view.h"
#include "views/components/style/button_style.h"
#include "views/components/style/search_input_style.h"
#include "views/components/style/table_styles.h"
#include "views/components/whole_header_labels.h"
#include "views/sms/sms_details/sms_detail_dialog.h"
#include "views/sms/sms_texts.h"

namespace tavirel {

namespace {

const char* const kDetailText = "جزئیات و گزارش تحویل";

QTableWidgetItem* text_item(const QString& text) { return new QTableWidgetItem(text); }

}  // namespace

// Counts code points rather than UTF-16 units, so an emoji at the cut is not split into half a
// surrogate pair. A text of 40 points comes back unchanged; one of 41 becomes its first 40 and
// three dots.
QString archive_message_preview(const QString& message) {
    if (message.isEmpty()) return QStringLiteral("—");
    const auto points = message.toUcs4();
    if (points.size() <= 40) return message;
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()), 40) +
           QStringLiteral("...");
}

// The hook is one static object shared by every tab, handed out by reference so that a caller can
// assign it. It starts empty, and an empty hook means the dialog is run with exec().
std::function<int(QDialog&)>& SmsArchiveTab::exec_hook() {
    static std::function<int(QDialog&)> hook;
    return hook;
}

SmsArchiveTab::SmsArchiveTab() : QWidget(nullptr) {
    sms_vm = get_sms_viewmodel();
    fore_refresh = false;

    layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);

    auto* search_row = new QHBoxLayout();
    search_input = new QLineEdit();
    search_input->setPlaceholderText(QStringLiteral("🔍 جستجوی پیامک\u200cها..."));
    search_input->setStyleSheet(search_input_style());
    search_button = new QPushButton(QStringLiteral("🔎 جستجو"));
    search_button->setCursor(Qt::PointingHandCursor);
    search_button->setStyleSheet(button_style(QStringLiteral("search")));
    search_row->addWidget(search_input);
    search_row->addWidget(search_button);
    layout->addLayout(search_row);

    net_request_status_view = new NetRequestStatusView([this] { load_sms(); });
    layout->addWidget(net_request_status_view);

    table = new QTableWidget(0, 5);
    table->setHorizontalHeaderLabels({QStringLiteral("📅 تاریخ"), QStringLiteral("📤 خط ارسال"),
                                      QStringLiteral("✉️ پیام"), QStringLiteral("📡 وضعیت"),
                                      QString::fromUtf8(kDetailText)});
    // Stretch, unless the box is too narrow for the labels.
    keep_header_labels_whole(table);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->setVisible(false);
    table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    table->setAlternatingRowColors(true);
    table->setStyleSheet(get_table_style());
    layout->addWidget(table);

    // The paging and search state is set before the signals are connected and the first load runs,
    // since the handlers read it.
    all_sms.clear();
    loaded_count = 0;
    batch_size = 15;
    searching = false;
    query_text.clear();

    SmsViewModel* vm = sms_vm.get();
    connect(vm, &SmsViewModel::archive_loading_started, this,
            [this] { net_request_status_view->show_loading(); });
    connect(vm, &SmsViewModel::archive_loaded, this, &SmsArchiveTab::show_sms_list);
    // The status view itself is the receiver here, so an error changes only the message and leaves
    // all_sms and the paging state alone.
    connect(vm, &SmsViewModel::archive_error_occurred, net_request_status_view,
            &NetRequestStatusView::show_error);
    connect(search_button, &QPushButton::clicked, this, &SmsArchiveTab::load_sms);
    connect(table->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &SmsArchiveTab::check_scroll_position);

    // Comes last because load_sms reads the search field and writes to the status view, and
    // because an answer emitted during the call is received only once the connections exist.
    load_sms();
}

// Each showing asks for a refresh by the next load, not at once. load_sms clears the flag again,
// so one showing forces one refresh at most. The load in the constructor runs before any showing
// and passes false.
void SmsArchiveTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    fore_refresh = true;
}

void SmsArchiveTab::load_sms() {
    clear_sms();
    loaded_count = 0;
    const QString q = search_input->text().trimmed();
    searching = !q.isEmpty();
    // The trimmed query is kept because the result line is written later, when the field may
    // already hold other text.
    query_text = q;
    if (searching) {
        net_request_status_view->show_message(QStringLiteral("در حال جستجو برای «") + q +
                                              QStringLiteral("» ..."));
        sms_vm->search_messages(q);
    } else {
        net_request_status_view->show_message(QStringLiteral("در حال بارگذاری..."));
        sms_vm->get_all_messages(fore_refresh);
    }
    fore_refresh = false;
}

void SmsArchiveTab::show_sms_list(const std::vector<Sms>& result) {
    // Every archive tab receives every result, asked for by it or not; rows
    // are always those of the list just received, never the tail of a new
    // list behind the rows of an old one.
    clear_sms();
    loaded_count = 0;
    all_sms = result;
    // An empty result ends here, with no batch timer started and the notice left standing in the
    // status view.
    if (all_sms.empty()) {
        net_request_status_view->show_message(
            QStringLiteral("⚠️ هیچ پیامکی برای نمایش یافت نشد."));
        return;
    }
    // The count is that of the whole list received, not of the rows built so far.
    const QString n = QString::number(all_sms.size());
    if (searching)
        net_request_status_view->show_message(QStringLiteral("🔎 جستجو برای «") + query_text +
                                              QStringLiteral("» - ") + n + QStringLiteral(" نتیجه"));
    else
        net_request_status_view->show_message(QStringLiteral("📄 مجموع پیامک\u200cها: ") + n);
    load_more_sms();
}

// Drops the rows but keeps the header and all_sms; resetting loaded_count is left to the callers.
void SmsArchiveTab::clear_sms() { table->setRowCount(0); }

void SmsArchiveTab::load_more_sms() {
    if (loaded_count >= static_cast<int>(all_sms.size())) return;
    // The append runs first and the check 150 ms later, so the check measures the scroll range
    // with the new rows in place. Both timers are bound to this object and do not fire once it is
    // destroyed.
    QTimer::singleShot(150, this, &SmsArchiveTab::_append_sms_batch);
    QTimer::singleShot(300, this, &SmsArchiveTab::check_auto_scroll_load);
}

void SmsArchiveTab::_append_sms_batch() {
    // The range is worked out when the timer fires, so two queued appends take successive batches
    // instead of the same rows twice. With 40 messages the ends are 15, 30 and min(45, 40) = 40; a
    // further call then finds nothing to add.
    const int end = std::min(loaded_count + batch_size, static_cast<int>(all_sms.size()));
    for (int i = loaded_count; i < end; ++i) {
        const Sms& sms = all_sms[static_cast<std::size_t>(i)];
        const int row = table->rowCount();
        table->insertRow(row);
        table->setItem(row, 0, text_item(sms_jalali_time(sms.created_at)));
        table->setItem(row, 1, text_item(sms_value_text(sms.operator_line)));
        // An empty fallback is passed because the preview puts in the dash for empty text itself.
        table->setItem(row, 2, text_item(archive_message_preview(sms_value_text(sms.message, QString()))));
        auto* status = text_item(sms_status_text(sms.status));
        status->setForeground(sms_status_color(sms.status));
        table->setItem(row, 3, status);

        auto* button = new QPushButton(QString::fromUtf8(kDetailText));
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral(
            "QPushButton { background-color: #757575; color: white; font-size: 14px; padding: 6px 12px;"
            " border: none; border-radius: 8px; }"
            "QPushButton:hover { background-color: #616161; }"
            "QPushButton:pressed { background-color: #424242; }"));
        // The lambda holds its own copy of the message, so the button does not depend on all_sms,
        // which the next result replaces.
        connect(button, &QPushButton::clicked, this, [this, sms] { open_detail_dialog(sms); });
        // The table takes ownership of the button, which goes when its row is removed.
        table->setCellWidget(row, 4, button);
    }
    loaded_count = std::max(loaded_count, end);
}

void SmsArchiveTab::check_scroll_position() {
    const QScrollBar* bar = table->verticalScrollBar();
    // Near the end means within 100 scroll units of the maximum. With a maximum of 20 the test at
    // the top is 0 >= -80, so in a short range any movement asks for more.
    if (bar->value() >= bar->maximum() - 100 && loaded_count < static_cast<int>(all_sms.size()))
        load_more_sms();
}

void SmsArchiveTab::check_auto_scroll_load() {
    // A maximum of 0 means all rows fit and the user has nothing to scroll, so valueChanged could
    // not ask for the next batch. The check repeats until a scroll range appears or the list is
    // used up.
    if (table->verticalScrollBar()->maximum() != 0 || loaded_count >= static_cast<int>(all_sms.size()))
        return;
    load_more_sms();
    QTimer::singleShot(300, this, &SmsArchiveTab::check_auto_scroll_load);
}

void SmsArchiveTab::open_detail_dialog(const Sms& sms) {
    try {
        SmsDetailDialog dialog(sms, sms_vm);
        auto& hook = exec_hook();
        // The result of the dialog is not used, whichever way it was run.
        if (hook)
            hook(dialog);
        else
            dialog.exec();
    } catch (const std::exception&) {
        // Nothing of the dialog may leave the button's slot.
    }
}

}  // namespace tavirel
