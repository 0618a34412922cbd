/*
 * Builds the form for one fee item, checks what was typed and hands it to the payment-item view
 * model. The optional item decides the mode: it sets the captions, whether the fields are filled
 * on opening, and whether submitting updates or adds. The widgets are built before the item is
 * loaded into them. Submitting reads the widgets afresh, and a failed check or a failed store
 * leaves the dialog open with the typed text in place.
 */
#include "views/student_payments/payment_item/payment_item_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "di/student_record_providers.h"
#include "utils/error_text.h"
#include "viewmodels/student_payment/payment_item_view_model.h"
#include "views/components/dialog/dialog_enter_keys.h"
#include "views/components/style/button_style.h"
#include "views/components/toast.h"
#include "views/student_payments/amount_text.h"

namespace tavirel {

namespace {

const QString field_style = QStringLiteral("padding: 6px; border-radius: 6px; border: 1px solid #ccc;");

}  // namespace

PaymentItemDialog::PaymentItemDialog(QWidget* parent, std::optional<PaymentItem> item_)
    : QDialog(parent), item(std::move(item_)) {
    setWindowTitle(item ? QStringLiteral("ویرایش عنوان پرداخت") : QStringLiteral("افزودن عنوان پرداخت"));
    setMinimumWidth(400);
    setLayoutDirection(Qt::RightToLeft);
    _setup_ui();
    // Comes after _setup_ui, which creates the fields this writes to.
    if (item) _load_data();
}

void PaymentItemDialog::_setup_ui() {
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(12);
    layout->setContentsMargins(20, 20, 20, 20);
    // First in the layout, so what is added to it later stands above the fields.
    message_container = new QVBoxLayout();
    layout->addLayout(message_container);

    layout->addWidget(new QLabel(QStringLiteral("🏷 عنوان:")));
    title_input = new QLineEdit();
    title_input->setPlaceholderText(QStringLiteral("مثلاً: شهریه پاییز"));
    title_input->setStyleSheet(field_style);
    layout->addWidget(title_input);

    layout->addWidget(new QLabel(QStringLiteral("مبلغ (تومان):")));
    amount_input = new QLineEdit();
    amount_input->setPlaceholderText(QStringLiteral("مثلاً: 1200000"));
    amount_input->setValidator(amount_validator(this));
    amount_input->setStyleSheet(field_style);
    // textChanged fires on setText as well as on typing, so the amount that _load_data fills in is
    // regrouped too. on_submit gives read_amount the same digit limit, which keeps typing and
    // reading in step.
    connect(amount_input, &QLineEdit::textChanged, this,
            [this] { regroup_amount_field(amount_input, max_amount_digits); });
    layout->addWidget(amount_input);

    layout->addWidget(new QLabel(QStringLiteral("📅 تاریخ سررسید:")));
    due_date_input = new QLineEdit();
    due_date_input->setPlaceholderText(QStringLiteral("مثلاً: 1403/05/05"));
    due_date_input->setStyleSheet(
        QStringLiteral("padding: 4px; border-radius: 6px; border: 1px solid #ccc;"));
    layout->addWidget(due_date_input);

    optional_checkbox = new QCheckBox(QStringLiteral("پرداخت اختیاری است؟"));
    layout->addWidget(optional_checkbox);

    auto* buttons = new QHBoxLayout();
    buttons->addItem(new QSpacerItem(10, 10, QSizePolicy::Expanding));
    cancel_btn = new QPushButton(QStringLiteral("❌ لغو"));
    cancel_btn->setStyleSheet(button_style(QStringLiteral("cancel")));
    connect(cancel_btn, &QPushButton::clicked, this, &QDialog::reject);
    DialogEnterKeys::mark_discarding(cancel_btn);
    buttons->addWidget(cancel_btn);
    ok_btn = new QPushButton(item ? QStringLiteral("✏️ ویرایش") : QStringLiteral("✅ ثبت"));
    ok_btn->setStyleSheet(button_style(QStringLiteral("accept")));
    connect(ok_btn, &QPushButton::clicked, this, &PaymentItemDialog::on_submit);
    buttons->addWidget(ok_btn);
    layout->addLayout(buttons);
}

// Needs item to be set, as it is dereferenced unchecked. A missing title loads as an empty text
// and a missing amount as 0.
void PaymentItemDialog::_load_data() {
    title_input->setText(QString::fromStdString(item->title.value_or("")));
    amount_input->setText(format_amount(item->amount.value_or(0)));
    // A non-empty result here also proves that the optional holds a value, which the dereference
    // below relies on. Otherwise the field keeps its placeholder.
    if (!item->due_date.value_or("").empty())
        due_date_input->setText(QString::fromStdString(*item->due_date));
    optional_checkbox->setChecked(item->is_optional);
}

void PaymentItemDialog::on_submit() {
    const QString title = title_input->text().trimmed();
    const QString amount_text = amount_input->text();
    const QString due_date = due_date_input->text().trimmed();
    // The due date is not among the required fields: left blank, it goes to the view model as an
    // empty string.
    if (title.isEmpty() || amount_text.trimmed().isEmpty()) {
        show_message(*this, QStringLiteral("لطفاً عنوان و مبلغ را وارد کنید."), QStringLiteral("warning"));
        return;
    }
    const auto amount = read_amount(amount_text, max_amount_digits);
    if (!amount) {
        show_message(*this, QStringLiteral("مبلغ باید عددی صحیح به تومان باشد، مثلاً 1,200,000."),
                     QStringLiteral("warning"));
        return;
    }
    // The view model is fetched inside the try, so a failure to get it is reported like a failure
    // to store.
    try {
        auto vm = get_payment_item_viewmodel();
        // An update needs the stored id; an item that has none goes to the add call.
        if (item && item->id)
            // The dialog has no description field: the stored one is kept.
            vm->update_payment_item(*item->id, title.toStdString(), *amount, due_date.toStdString(),
                                    item->description, optional_checkbox->isChecked());
        else
            vm->add_payment_item(title.toStdString(), *amount, due_date.toStdString(), std::nullopt,
                                 optional_checkbox->isChecked());
        // Reached only when the store call has not thrown. Callers reload their lists on Accepted,
        // so this must stay after it.
        accept();
    } catch (const std::exception& e) {
        get_toast_message_card()->show_message(QStringLiteral("خطا در ثبت: ") + error_text(e),
                                               QStringLiteral("error"), 3000, this);
    }
}

}  // namespace tavirel
