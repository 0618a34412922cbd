/*
 * Records a payment of one student for one fee item, or edits a recorded one when a payment is
 * passed in. The constructor builds the form, fills the list of fee items, and then either loads
 * the payment or, if no student was given, asks for one at once. Choosing a student goes through a
 * replaceable picker function shared by all these dialogs. Submitting settles whose payment it is,
 * checks the fields, and closes the dialog as accepted only after the view model has stored the
 * payment.
 */
#include "views/student_payments/student_payment_dialog.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "utils/error_text.h"
#include "viewmodels/student_payment/payment_item_view_model.h"
#include "viewmodels/student_payment/student_payment_view_model.h"
#include "viewmodels/student_view_model.h"
#include "views/components/dialog/alert_dialog.h"
#include "views/components/dialog/dialog_enter_keys.h"
#include "views/components/dialog/student_selection_dialog.h"
#include "views/components/pdf/a4_report_exporter.h"
#include "views/components/style/button_style.h"
#include "views/components/toast.h"
#include "views/student_payments/amount_text.h"
#include "views/student_payments/payment_item/payment_item_dialog.h"

namespace tavirel {

namespace {

const QString field_style = QStringLiteral("padding: 6px; border-radius: 6px; border: 1px solid #ccc;");
// Two pairs of styles, for no student chosen and for one chosen. The dot is fixed at 10 by 10
// pixels, so the radius of 5, half its side, makes it round; a new size needs a new radius.
const QString empty_dot = QStringLiteral("background-color: #a00; border-radius: 5px;");
const QString empty_label = QStringLiteral("color: #a00; font-size: 14px; font-weight: 500;");
const QString chosen_dot = QStringLiteral("background-color: #2e7d32; border-radius: 5px;");
const QString chosen_label = QStringLiteral("color: #222; font-size: 14px; font-weight: 500;");

// A missing part counts as empty but the blank between them stays, so a student with only a last
// name gets a leading blank.
QString full_name(const Student& s) {
    return QString::fromStdString(s.name.value_or("")) + QLatin1Char(' ') +
           QString::fromStdString(s.last_name.value_or(""));
}

}  // namespace

// Cancelling gives nullopt, while accepting gives the list of chosen students, which may be empty.
// select_student treats the two differently, so they must stay distinct.
std::optional<std::vector<Student>> StudentPaymentDialog::choose_student(QWidget* parent) {
    StudentSelectionDialog picker(false, parent);
    if (picker.exec() != QDialog::Accepted) return std::nullopt;
    return picker.get_selected_students();
}

// Returns a reference to the one static picker, so assigning to it changes what every dialog uses
// from then on. It starts as choose_student.
StudentPaymentDialog::StudentPicker& StudentPaymentDialog::student_picker() {
    static StudentPicker picker = &StudentPaymentDialog::choose_student;
    return picker;
}

// A payment means edit mode, and its student is then looked up from the payment. Without one, a
// given student is shown at once, and with neither the picker opens.
StudentPaymentDialog::StudentPaymentDialog(QWidget* parent, std::shared_ptr<StudentViewModel> student_vm_,
                                           std::shared_ptr<StudentPaymentViewModel> student_payment_vm_,
                                           std::shared_ptr<PaymentItemViewModel> payment_item_vm_,
                                           std::optional<StudentPayment> payment_,
                                           std::optional<Student> student)
    : QDialog(parent),
      student_vm(std::move(student_vm_)),
      student_payment_vm(std::move(student_payment_vm_)),
      payment_item_vm(std::move(payment_item_vm_)),
      payment(std::move(payment_)),
      selected_student(std::move(student)) {
    setWindowTitle(QStringLiteral("پرداخت دانش\u200cآموز"));
    setMinimumWidth(480);
    setLayoutDirection(Qt::RightToLeft);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(14);
    message_container = new QVBoxLayout();
    layout->addLayout(message_container);

    student_btn = new QPushButton(QStringLiteral("انتخاب دانش\u200cآموز"));
    student_btn->setStyleSheet(button_style(QStringLiteral("default")));
    connect(student_btn, &QPushButton::clicked, this, &StudentPaymentDialog::select_student);
    layout->addWidget(student_btn);

    student_frame = new QFrame();
    student_frame->setFrameShape(QFrame::StyledPanel);
    // By name: the labels inside are frames too and must not get the border.
    student_frame->setObjectName(QStringLiteral("student_frame"));
    student_frame->setStyleSheet(QStringLiteral(
        "QFrame#student_frame { border: 1px solid #999; background-color: #f9f9f9; border-radius: 6px; "
        "padding: 8px; }"));
    auto* frame_row = new QHBoxLayout(student_frame);
    frame_row->setContentsMargins(8, 4, 8, 4);
    frame_row->setSpacing(12);
    student_status_dot = new QLabel();
    student_status_dot->setFixedSize(10, 10);
    student_status_dot->setStyleSheet(empty_dot);
    student_label = new QLabel(QStringLiteral("دانش\u200cآموزی انتخاب نشده است"));
    student_label->setStyleSheet(empty_label);
    frame_row->addWidget(student_status_dot);
    frame_row->addWidget(student_label);
    frame_row->addStretch();
    layout->addWidget(student_frame);

    layout->addWidget(new QLabel(QStringLiteral("💰 سرفصل پرداخت:")));
    auto* item_row = new QHBoxLayout();
    payment_combo = new QComboBox();
    item_row->addWidget(payment_combo, 1);
    add_item_btn = new QPushButton(QStringLiteral("➕ افزودن سرفصل"));
    add_item_btn->setStyleSheet(button_style({.type = QStringLiteral("add"), .compact = true}));
    connect(add_item_btn, &QPushButton::clicked, this, &StudentPaymentDialog::open_add_payment_item_dialog);
    item_row->addWidget(add_item_btn);
    layout->addLayout(item_row);

    layout->addWidget(new QLabel(QStringLiteral("💵 مبلغ پرداخت\u200cشده:")));
    amount_input = new QLineEdit();
    amount_input->setPlaceholderText(QStringLiteral("مثلاً: 250,000"));
    amount_input->setStyleSheet(field_style);
    amount_input->setValidator(amount_validator(this));
    // This also runs when _load_data sets the amount, since textChanged does not depend on the
    // user typing.
    connect(amount_input, &QLineEdit::textChanged, this,
            [this] { regroup_amount_field(amount_input, max_amount_digits); });
    layout->addWidget(amount_input);

    layout->addWidget(new QLabel(QStringLiteral("📅 تاریخ پرداخت:")));
    date_input = new QLineEdit();
    date_input->setPlaceholderText(QStringLiteral("مثلاً: 1403/05/05"));
    date_input->setStyleSheet(field_style);
    layout->addWidget(date_input);

    auto* buttons = new QHBoxLayout();
    buttons->addItem(new QSpacerItem(10, 10, QSizePolicy::Expanding));
    cancel_btn = new QPushButton(QStringLiteral("❌ لغو"));
    cancel_btn->setStyleSheet(button_style(QStringLiteral("cancel")));
    connect(cancel_btn, &QPushButton::clicked, this, &QDialog::reject);
    DialogEnterKeys::mark_discarding(cancel_btn);
    buttons->addWidget(cancel_btn);
    ok_btn = new QPushButton(payment ? QStringLiteral("✏️ ویرایش") : QStringLiteral("✅ ثبت"));
    ok_btn->setStyleSheet(button_style(QStringLiteral("accept")));
    connect(ok_btn, &QPushButton::clicked, this, &StudentPaymentDialog::on_submit);
    buttons->addWidget(ok_btn);
    layout->addLayout(buttons);

    // Must come before _load_data, which looks up the payment's item among these entries, and
    // after message_container exists, where a failed read is reported.
    refresh_payment_items();

    // The picker runs here, before the dialog itself is shown, so the labels it updates must
    // already be built. If the user cancels, the form still opens with no student, and on_submit
    // refuses it until one is chosen.
    if (!payment && !selected_student) select_student();
    if (payment)
        _load_data();
    else
        date_input->setText(A4ReportExporter::today());
    // Also true right after a pick made above, so the button then ends up with this text and not
    // the one select_student gave it.
    if (selected_student && !payment) show_chosen_student(QStringLiteral("🔁 تغییر دانش\u200cآموز"));
}

// Needs selected_student to be set, as it is dereferenced unchecked.
void StudentPaymentDialog::show_chosen_student(const QString& button_text) {
    student_label->setText(full_name(*selected_student));
    student_label->setStyleSheet(chosen_label);
    student_status_dot->setStyleSheet(chosen_dot);
    student_btn->setText(button_text);
}

// Replaces the student only when the picker returns at least one. An empty picker function, an
// exception, a cancelled choice and an empty list each leave the earlier student and the labels
// untouched.
void StudentPaymentDialog::select_student() {
    auto& picker = student_picker();
    if (!picker) {
        AlertDialog(QStringLiteral("فهرست انتخاب دانش\u200cآموز هنوز در این نسخه نیست؛ پرداخت را از فهرست "
                                   "دانش\u200cآموزان ثبت کنید."),
                    this)
            .exec();
        return;
    }
    std::optional<std::vector<Student>> chosen;
    try {
        chosen = picker(this);
    } catch (const std::exception& e) {
        show_message(*this, QStringLiteral("خواندن فهرست دانش\u200cآموزان ممکن نشد: ") + error_text(e),
                     QStringLiteral("error"));
        return;
    }
    // Cancelled by the user, so nothing is reported.
    if (!chosen) return;
    if (chosen->empty()) {
        // Accepted without a choice: the student stays as it was.
        show_message(*this, QStringLiteral("هیچ دانش\u200cآموزی انتخاب نشد."), QStringLiteral("warning"));
        return;
    }
    // A payment belongs to one student: of several returned, the first is taken.
    selected_student = chosen->front();
    show_chosen_student(QStringLiteral("تغییر دانش\u200cآموز"));
}

void StudentPaymentDialog::open_add_payment_item_dialog() {
    PaymentItemDialog dialog(this);
    // The fee-item dialog has stored the new item itself, so reading the list again is enough to
    // bring it in.
    if (dialog.exec() == QDialog::Accepted) refresh_payment_items();
}

// A combo box selects the first entry added to it while empty, so after a refresh the first item
// is current until the user or _load_data sets another. With no items, or after a failed read, the
// index is -1, which on_submit checks for.
void StudentPaymentDialog::refresh_payment_items() {
    payment_combo->clear();
    try {
        // The id travels as the entry's data and is what on_submit stores, so an item without an
        // id is left out.
        for (const auto& item : payment_item_vm->get_all_payment_items())
            if (item.id) payment_combo->addItem(QString::fromStdString(item.title.value_or("")), *item.id);
    } catch (const std::exception& e) {
        show_message(*this, QStringLiteral("خواندن سرفصل\u200cهای پرداخت ممکن نشد: ") + error_text(e),
                     QStringLiteral("error"));
    }
}

// Fills the form from the payment, which must be set. If the student cannot be read, the label
// keeps its initial text, but the payment can still be submitted, because on_submit takes the
// student's id from the payment.
void StudentPaymentDialog::_load_data() {
    try {
        selected_student = student_vm->get_student_by_id(payment->student_id.value_or(0));
    } catch (const std::exception&) {
        selected_student.reset();
    }
    if (selected_student) student_label->setText(full_name(*selected_student));
    // The student of a recorded payment cannot be changed here.
    student_btn->hide();
    amount_input->setText(format_amount(payment->paid_amount.value_or(0)));
    date_input->setText(QString::fromStdString(payment->paid_at.value_or("")));
    // findData gives -1 when no entry carries the id, and index -1 clears the selection. The user
    // is then asked to choose an item, where otherwise the first in the list would stay selected.
    payment_combo->setCurrentIndex(payment_combo->findData(payment->payment_item_id.value_or(-1)));
}

void StudentPaymentDialog::on_submit() {
    // In edit mode the payment's own student; otherwise the chosen one.
    int student_id = 0;
    // Kept apart from the id, so that no id value has to stand for "none".
    bool has_student = false;
    // A payment being edited that has no student id matches neither branch, even if a student is
    // selected, and is turned away below.
    if (payment && payment->student_id) {
        student_id = *payment->student_id;
        has_student = true;
    } else if (!payment && selected_student && selected_student->id) {
        student_id = *selected_student->id;
        has_student = true;
    }
    const QString amount_text = amount_input->text();
    const QString paid_at = date_input->text().trimmed();
    if (!has_student || amount_digits(amount_text).isEmpty() || paid_at.isEmpty()) {
        show_message(*this, QStringLiteral("لطفاً تمام فیلد\u200cها را پر کنید."), QStringLiteral("warning"));
        return;
    }
    // Must precede the read of currentData: with nothing selected that is an invalid QVariant, and
    // toInt would turn it into item id 0.
    if (payment_combo->currentIndex() < 0) {
        show_message(
            *this,
            QStringLiteral("لطفاً یک عنوان پرداخت انتخاب کنید، اگر وجود ندارد از منوی سمت راست، مدیریت "
                           "شهریه... سرفصل پرداخت ایجاد کنید."),
            QStringLiteral("warning"));
        return;
    }
    // The check above only asks for some digits; this one decides whether they make an amount
    // within the digit limit.
    const auto amount = read_amount(amount_text, max_amount_digits);
    if (!amount) {
        show_message(*this, QStringLiteral("مبلغ باید عددی صحیح به تومان باشد، مثلاً 250,000."),
                     QStringLiteral("warning"));
        return;
    }
    const int item_id = payment_combo->currentData().toInt();
    try {
        if (payment && payment->id) {
            // The list reads payments without their note; the stored one is kept.
            std::optional<std::string> note;
            // Read before the update, which is given the note along with the other fields. If no
            // stored payment is found, the note goes on as nullopt.
            if (auto stored = student_payment_vm->get_student_payment(*payment->id)) note = stored->note;
            student_payment_vm->update_student_payment(*payment->id, student_id, item_id, *amount,
                                                       paid_at.toStdString(), note);
        } else {
            student_payment_vm->add_student_payment(student_id, item_id, *amount, paid_at.toStdString());
        }
        // Not reached if the read of the note or the store throws, so the dialog then stays open
        // with its entries for another try.
        accept();
    } catch (const std::exception& e) {
        get_toast_message_card()->show_message(QStringLiteral("خطا در ثبت: ") + error_text(e),
                                               QStringLiteral("error"), 3000, this);
    }
}

}  // namespace tavirel
