/*
 * Lists the fee items in a table and runs the actions on them. Every row carries its own delete,
 * edit and report buttons, each bound to a copy of that row's item. Adding and editing go through
 * PaymentItemDialog, which does the storing, while deleting calls the view model directly; after
 * each of them load_items rebuilds the table from the view model. A report takes the item's
 * payments, groups them by student and hands them to a generator that the view keeps.
 */
#include "views/student_payments/payment_item/payment_item_view.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "di/helper_providers.h"
#include "di/student_record_providers.h"
#include "di/viewmodel_providers.h"
#include "utils/error_text.h"
#include "viewmodels/school_view_model.h"
#include "viewmodels/student_payment/payment_item_view_model.h"
#include "viewmodels/student_payment/student_payment_view_model.h"
#include "viewmodels/student_view_model.h"
#include "views/components/dialog/confirm_dialog.h"
#include "views/components/pdf/handle_pdf_generation.h"
#include "views/components/style/button_style.h"
#include "views/components/toast.h"
#include "views/student_payments/amount_text.h"
#include "views/student_payments/export/payment_item_report_generator_to_pdf.h"
#include "views/student_payments/payment_item/payment_item_dialog.h"

namespace tavirel {

// The order matters: the school and the student count are read through view models fetched just
// before, and load_items fills the table that init_ui creates. Both values are read once, here,
// and make_report uses them as they were then.
PaymentItemView::PaymentItemView() : QWidget(nullptr) {
    payment_item_vm = get_payment_item_viewmodel();
    student_payment_vm = get_student_payment_viewmodel();
    school_vm = get_school_viewmodel();
    student_vm = get_student_viewmodel();
    school = school_vm->get_single_school();
    total_students = student_vm->get_student_count();
    init_ui();
    load_items();
}

// Defined here, where the report generator's header is included: the unique_ptr member must see
// the complete class to delete it, and the view's header only declares it.
PaymentItemView::~PaymentItemView() = default;

void PaymentItemView::init_ui() {
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    layout->setContentsMargins(16, 16, 16, 16);
    auto* title = new QLabel(QStringLiteral("<b>📄 لیست عناوین پرداخت</b>"));
    title->setStyleSheet(QStringLiteral("font-size: 16px;"));
    layout->addWidget(title);

    table = new QTableWidget(0, 6);
    table->setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("عنوان"), QStringLiteral("مبلغ"),
                                      QStringLiteral("تاریخ سررسید"), QStringLiteral("اختیاری"),
                                      QStringLiteral("عملیات")});
    // One starting width for each of the six columns. The last, 220, gives way to the space left
    // over, since the last section is set to stretch.
    const int widths[] = {50, 200, 120, 120, 80, 220};
    for (int c = 0; c < 6; ++c) table->setColumnWidth(c, widths[c]);
    // Cells cannot be typed into, so items change only through the buttons and their dialogs.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table);

    auto* row = new QHBoxLayout();
    row->setAlignment(Qt::AlignRight);
    add_btn = new QPushButton(QStringLiteral("افزودن سرفصل جدید"));
    add_btn->setStyleSheet(button_style(QStringLiteral("add")));
    connect(add_btn, &QPushButton::clicked, this, &PaymentItemView::open_add_dialog);
    row->addWidget(add_btn);
    layout->addLayout(row);
}

// Clears first and reads afterwards, so a throw from the view model leaves an empty table and
// reaches the caller.
void PaymentItemView::load_items() {
    table->setRowCount(0);
    for (const PaymentItem& item : payment_item_vm->get_all_payment_items()) {
        // The row count before the insertion is the new row's index: 0 for the first item, 2 for
        // the third.
        const int r = table->rowCount();
        table->insertRow(r);
        const QString due = QString::fromStdString(item.due_date.value_or(""));
        // In the order of the first five headings. An item with no id, amount or due date shows a
        // blank, a formatted 0 and "-" in those columns.
        const QString cells[] = {
            item.id ? QString::number(*item.id) : QString(), QString::fromStdString(item.title.value_or("")),
            format_amount(item.amount.value_or(0)), due.isEmpty() ? QStringLiteral("-") : due,
            item.is_optional ? QStringLiteral("بله") : QStringLiteral("خیر")};
        // Column 5 gets no table item; it holds the widget with the buttons.
        for (int c = 0; c < 5; ++c) table->setItem(r, c, new QTableWidgetItem(cells[c]));

        auto* actions = new QWidget();
        auto* buttons = new QHBoxLayout(actions);
        buttons->setContentsMargins(0, 0, 0, 0);
        buttons->setAlignment(Qt::AlignRight);
        auto add_button = [&](const QString& text, const QString& type, auto action) {
            auto* b = new QPushButton(text);
            b->setStyleSheet(button_style({.type = type, .small = true}));
            // The item is captured by value because the click comes long after the loop, when the
            // list it was read from is gone. The action is a pointer to a member function, which
            // lets one lambda serve all three buttons.
            connect(b, &QPushButton::clicked, this, [this, item, action] { (this->*action)(item); });
            buttons->addWidget(b);
        };
        add_button(QStringLiteral("حذف"), QStringLiteral("delete"), &PaymentItemView::confirm_delete);
        add_button(QStringLiteral("ویرایش"), QStringLiteral("edit"), &PaymentItemView::open_edit_dialog);
        add_button(QStringLiteral("گزارش پرداخت\u200cهای این عنوان"), QStringLiteral("report"),
                   &PaymentItemView::make_report);
        // The table takes ownership of the widget, and the buttons go with it when the row is
        // removed.
        table->setCellWidget(r, 5, actions);
    }
}

void PaymentItemView::open_add_dialog() {
    PaymentItemDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted) return;
    try {
        load_items();
    } catch (const std::exception&) {
        return;  // the table stays empty until the next load
    }
    show_toast(QStringLiteral("✅ عنوان پرداخت با موفقیت افزوده شد."));
}

void PaymentItemView::open_edit_dialog(const PaymentItem& item) {
    PaymentItemDialog dialog(this, item);
    if (dialog.exec() != QDialog::Accepted) return;
    try {
        load_items();
    } catch (const std::exception&) {
        // The edit is already stored by now; only reading the list again failed, so the success
        // message is skipped.
        return;
    }
    show_toast(QStringLiteral("✏️ عنوان پرداخت با موفقیت ویرایش شد."));
}

void PaymentItemView::confirm_delete(const PaymentItem& item) {
    ConfirmDialog confirm(QStringLiteral("آیا مطمئن هستید که می\u200cخواهید «") +
                          QString::fromStdString(item.title.value_or("")) +
                          QStringLiteral("» را حذف کنید؟ تمام پرداخت\u200cهای مربط با آن نیز حذف خواهد شد."));
    if (confirm.exec() != QDialog::Accepted) return;
    try {
        // Deletes before reloading. If the delete throws, the reload is skipped and the rows on
        // show stay as they were.
        payment_item_vm->delete_payment_item(item.id.value_or(0));
        load_items();
        show_toast(QStringLiteral("🗑 عنوان پرداخت با موفقیت حذف شد."));
    } catch (const std::exception& e) {
        show_toast(QStringLiteral("❗ خطا در حذف: ") + error_text(e), QStringLiteral("error"));
    }
}

void PaymentItemView::make_report(const PaymentItem& item) {
    if (!school) return;
    // Declared outside the try because the generator takes it over after the read has succeeded.
    PaymentsByStudent grouped;
    try {
        grouped = student_payment_vm->group_payments_by_student(student_payment_vm->get_by_payment_item(
            item.id.value_or(0), total_students, item.amount.value_or(0)));
    } catch (const std::exception& e) {
        show_toast(QStringLiteral("❗ خواندن پرداخت\u200cها ممکن نشد: ") + error_text(e),
                   QStringLiteral("error"));
        return;
    }
    // Kept in a member because the progress dialog gets only a plain pointer: a local would be
    // destroyed on return. The next report replaces this generator and destroys it.
    generator = std::make_unique<PaymentItemReportGeneratorToPDF>(
        *school, QString::fromStdString(item.title.value_or("")), std::move(grouped));
    get_pdf_progress_dialog()->start(generator.get());
}

void PaymentItemView::show_toast(const QString& msg, const QString& level) {
    get_toast_message_card()->show_message(msg, level, 3000, this);
}

}  // namespace tavirel
