/*
 * Shows payments in a table with a search box and per-row buttons, and starts the dialogs and PDF
 * reports that belong to them. load_payments rebuilds the whole table from the view models, and
 * recording, editing and deleting end in such a rebuild, so rows are not patched in place. Slots
 * go through reload, or catch for themselves, to turn exceptions into toasts. The school is read
 * once in the constructor, and both reports do nothing without it.
 */
#include "views/student_payments/student_payment_view.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <map>

#include "di/helper_providers.h"
#include "di/student_record_providers.h"
#include "di/viewmodel_providers.h"
#include "utils/error_text.h"
#include "viewmodels/classroom_from_students_view_model.h"
#include "viewmodels/school_view_model.h"
#include "viewmodels/student_payment/payment_item_view_model.h"
#include "viewmodels/student_payment/student_payment_view_model.h"
#include "viewmodels/student_view_model.h"
#include "views/components/dialog/alert_dialog.h"
#include "views/components/dialog/confirm_dialog.h"
#include "views/components/pdf/handle_pdf_generation.h"
#include "views/components/style/button_style.h"
#include "views/components/style/search_input_style.h"
#include "views/components/style/table_styles.h"
#include "views/components/toast.h"
#include "views/student_payments/amount_text.h"
#include "views/student_payments/export/flat_payment_report_to_pdf.h"
#include "views/student_payments/export/student_all_payments_report_to_pdf.h"
#include "views/student_payments/student_payment_dialog.h"

namespace tavirel {

// Returns a reference so that other code can assign the opener. It starts out empty, and
// open_add_dialog tests it before calling.
StudentPaymentView::ClassroomDialogOpener& StudentPaymentView::classroom_dialog_opener() {
    static ClassroomDialogOpener opener;
    return opener;
}

// init_ui must run before load_payments, which reads search_input and fills table. The load is
// called directly and not through reload, so a failure leaves the constructor and whoever creates
// the view can react; the fees page then keeps the tab empty and tries again later.
StudentPaymentView::StudentPaymentView() : QWidget(nullptr) {
    payment_item_vm = get_payment_item_viewmodel();
    student_payment_vm = get_student_payment_viewmodel();
    classroom_from_student_vm = get_classroom_from_students_viewmodel();
    student_vm = get_student_viewmodel();
    school_vm = get_school_viewmodel();
    school = school_vm->get_single_school();
    init_ui();
    load_payments();
}

// Defined here, where the two report generator types are complete; the header merely declares
// them, and unique_ptr needs the full type to delete its object.
StudentPaymentView::~StudentPaymentView() = default;

void StudentPaymentView::init_ui() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 8, 16, 8);
    layout->setSpacing(8);

    auto* search_row = new QHBoxLayout();
    search_input = new QLineEdit();
    search_input->setPlaceholderText(QStringLiteral("🔍 جستجوی در پرداخت\u200cها..."));
    search_input->setStyleSheet(search_input_style());
    search_row->addWidget(search_input);
    search_button = new QPushButton(QStringLiteral("🔎 جستجو"));
    search_button->setCursor(Qt::PointingHandCursor);
    search_button->setStyleSheet(button_style(QStringLiteral("search")));
    search_row->addWidget(search_button);
    layout->addLayout(search_row);

    table = new QTableWidget(0, 6);
    table->setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("دانش\u200cآموز"),
                                      QStringLiteral("عنوان پرداخت"), QStringLiteral("مبلغ"),
                                      QStringLiteral("تاریخ"), QStringLiteral("عملیات")});
    const int widths[] = {50, 180, 180, 100, 100, 200};
    for (int c = 0; c < 6; ++c) table->setColumnWidth(c, widths[c]);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setStyleSheet(get_table_style());
    // The actions column takes up the width left over, beyond the 200 set for it above.
    table->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table);

    auto* bar = new QFrame();
    bar->setStyleSheet(QStringLiteral("background-color: #fff; border-top: 1px solid #ccc;"));
    auto* bar_row = new QHBoxLayout(bar);
    bar_row->setContentsMargins(16, 8, 16, 8);
    bar_row->setAlignment(Qt::AlignRight);
    all_studends_summery_btn = new QPushButton(QStringLiteral("گزارش کلی پرداخت\u200cها"));
    all_studends_summery_btn->setStyleSheet(
        button_style({.type = QStringLiteral("report"), .compact = true}));
    connect(all_studends_summery_btn, &QPushButton::clicked, this,
            &StudentPaymentView::export_all_students_summery_report);
    bar_row->addWidget(all_studends_summery_btn);
    add_btn = new QPushButton(QStringLiteral("➕ ثبت پرداخت جدید"));
    add_btn->setStyleSheet(button_style({.type = QStringLiteral("add"), .compact = true}));
    connect(add_btn, &QPushButton::clicked, this, &StudentPaymentView::open_add_dialog);
    bar_row->addWidget(add_btn);
    layout->addWidget(bar);

    // Delays the search until typing pauses. Each change restarts the single-shot timer, so
    // letters typed at 0, 100 and 200 ms cause one reload at about 500 ms. Return and the search
    // button reload without waiting.
    search_timer = new QTimer(this);
    search_timer->setSingleShot(true);
    search_timer->setInterval(search_delay_ms);
    // QTimer::start is overloaded, so the version without arguments has to be picked by name; the
    // text carried by the signal is dropped.
    connect(search_input, &QLineEdit::textChanged, search_timer, qOverload<>(&QTimer::start));
    connect(search_timer, &QTimer::timeout, this, &StudentPaymentView::reload);
    connect(search_input, &QLineEdit::returnPressed, this, &StudentPaymentView::reload);
    connect(search_button, &QPushButton::clicked, this, &StudentPaymentView::reload);
}

// Clears the table first, so a query that throws leaves it empty and not showing old rows.
// Exceptions are passed on to the caller.
void StudentPaymentView::load_payments() {
    table->setRowCount(0);
    const auto payments =
        student_payment_vm->get_all_student_payments(search_input->text().trimmed().toStdString());
    // Names and titles are fetched once and kept by id, so a row costs two map lookups and no
    // further query. Records without an id are left out, as no payment could refer to them.
    std::map<int, QString> titles, names;
    for (const auto& item : payment_item_vm->get_all_payment_items())
        if (item.id) titles[*item.id] = QString::fromStdString(item.title.value_or(""));
    for (const auto& s : student_vm->get_all_students())
        if (s.id)
            names[*s.id] = QString::fromStdString(s.name.value_or("")) + QLatin1Char(' ') +
                           QString::fromStdString(s.last_name.value_or(""));
    // Gives a dash both when the payment has no id to look up and when the id is not in the map.
    // With titles for 1 and 2, a payment for item 7 shows "-".
    auto lookup = [](const std::map<int, QString>& map, const std::optional<int>& id) {
        auto it = id ? map.find(*id) : map.end();
        return it == map.end() ? QStringLiteral("-") : it->second;
    };

    for (const StudentPayment& pay : payments) {
        const int r = table->rowCount();
        table->insertRow(r);
        const QString date = QString::fromStdString(pay.paid_at.value_or(""));
        // Missing values still fill their cell: an absent id gives an empty text, an absent amount
        // is formatted as 0 and an absent date becomes a dash.
        const QString cells[] = {pay.id ? QString::number(*pay.id) : QString(), lookup(names, pay.student_id),
                                 lookup(titles, pay.payment_item_id),
                                 format_amount(pay.paid_amount.value_or(0)),
                                 date.isEmpty() ? QStringLiteral("-") : date};
        for (int c = 0; c < 5; ++c) table->setItem(r, c, new QTableWidgetItem(cells[c]));

        auto* actions = new QWidget();
        auto* buttons = new QHBoxLayout(actions);
        buttons->setContentsMargins(0, 0, 0, 0);
        buttons->setAlignment(Qt::AlignRight);
        // The helper captures by reference because it is used only within this pass of the loop.
        // The slot outlives the pass, so it holds its own copy of the action.
        auto add_button = [&](const QString& text, const QString& type, std::function<void()> action) {
            auto* b = new QPushButton(text);
            b->setStyleSheet(button_style({.type = type, .small = true}));
            connect(b, &QPushButton::clicked, this, [action] { action(); });
            buttons->addWidget(b);
        };
        const int payment_id = pay.id.value_or(0);
        const int student_id = pay.student_id.value_or(0);
        add_button(QStringLiteral("حذف"), QStringLiteral("delete"),
                   [this, payment_id] { delete_payment(payment_id); });
        // Captures the whole payment by value, so the edit dialog starts from the data this row
        // was built with, not from a fresh read.
        add_button(QStringLiteral("ویرایش"), QStringLiteral("edit"), [this, pay] { edit_payment(pay); });
        add_button(QStringLiteral("گزارش پرداخت\u200cهای دانش\u200cآموز"), QStringLiteral("report"),
                   [this, student_id] { report_student_all_payments(student_id); });
        // The table takes ownership of the widget, and with it the buttons, and drops them when
        // the rows are cleared.
        table->setCellWidget(r, 5, actions);
    }
}

// The result lets the add and edit paths show their success toast only if the list could be read
// again; otherwise the error toast stands alone. The connected signals ignore it.
bool StudentPaymentView::reload() {
    try {
        load_payments();
        return true;
    } catch (const std::exception& e) {
        show_toast(QStringLiteral("❗ خواندن پرداخت\u200cها ممکن نشد: ") + error_text(e),
                   QStringLiteral("error"));
        return false;
    }
}

// Checks the classes and students before offering the form. When they are not ready, the user sees
// the reason, then the classroom dialog if an opener is set, and has to press the button again
// afterwards.
void StudentPaymentView::open_add_dialog() {
    std::pair<bool, std::string> ready;
    try {
        ready = classroom_from_student_vm->check_classroom_and_students_ready();
    } catch (const std::exception& e) {
        show_toast(error_text(e), QStringLiteral("error"));
        return;
    }
    if (!ready.first) {
        AlertDialog(QString::fromStdString(ready.second)).exec();
        if (auto& opener = classroom_dialog_opener()) opener();
        return;
    }
    StudentPaymentDialog dialog(this, student_vm, student_payment_vm, payment_item_vm);
    // The dialog has stored the payment itself by the time it is accepted, so all that is left
    // here is to refresh the list.
    if (dialog.exec() != QDialog::Accepted) return;
    if (reload()) show_toast(QStringLiteral("✅ پرداخت جدید ثبت شد."));
}

void StudentPaymentView::edit_payment(const StudentPayment& pay) {
    StudentPaymentDialog dialog(this, student_vm, student_payment_vm, payment_item_vm, pay);
    if (dialog.exec() != QDialog::Accepted) return;
    if (reload()) show_toast(QStringLiteral("✏️ پرداخت با موفقیت ویرایش شد."));
}

// Calls load_payments directly inside the try, so an exception from the delete or from the rebuild
// skips the success toast and ends in the same catch.
void StudentPaymentView::delete_payment(int payment_id) {
    ConfirmDialog confirm(QStringLiteral("آیا از حذف این پرداخت مطمئن هستید؟"));
    if (confirm.exec() != QDialog::Accepted) return;
    try {
        student_payment_vm->delete_student_payment(payment_id);
        load_payments();
        show_toast(QStringLiteral("🗑 پرداخت حذف شد."));
    } catch (const std::exception& e) {
        show_toast(QStringLiteral("❗ خطا در حذف پرداخت: ") + error_text(e), QStringLiteral("error"));
    }
}

void StudentPaymentView::report_student_all_payments(int student_id) {
    if (!school) return;
    std::optional<json::Json> data;
    try {
        data = student_payment_vm->get_all_by_student(student_id);
    } catch (const std::exception& e) {
        show_toast(error_text(e), QStringLiteral("error"));
        return;
    }
    // An absent result is not an exception: it means there is no such student to report on, for
    // example after a removal while the table was open, and gives a warning instead of an error.
    if (!data) {
        show_toast(QStringLiteral("این دانش\u200cآموز دیگر در فهرست نیست."), QStringLiteral("warning"));
        return;
    }
    // start gets a bare pointer, so the member keeps the generator alive after this method
    // returns. Starting another statement destroys the previous generator.
    student_payment_generator = std::make_unique<StudentAllPaymentsReportToPDF>(std::move(*data), *school);
    get_pdf_progress_dialog()->start(student_payment_generator.get());
}

void StudentPaymentView::export_all_students_summery_report() {
    if (!school) return;
    std::vector<json::Json> data;
    try {
        data = student_payment_vm->get_students_payments_summary();
    } catch (const std::exception& e) {
        show_toast(error_text(e), QStringLiteral("error"));
        return;
    }
    // Kept in a member of its own for the same lifetime reason, so that a summary and a single
    // student's statement do not replace each other's generator.
    all_students_payments_summery_generator =
        std::make_unique<FlatPaymentReportToPDF>(*school, std::move(data));
    get_pdf_progress_dialog()->start(all_students_payments_summery_generator.get());
}

void StudentPaymentView::show_toast(const QString& msg, const QString& level) {
    get_toast_message_card()->show_message(msg, level, 3000, this);
}

}  // namespace tavirel
