/*
 * Tests fee money entry from the text level up: reading and regrouping typed amounts, then the
 * dialogs that store fee items and student payments. The dialogs are driven by filling fields and
 * clicking ok_btn, and what was stored is read back through the view-models. Choosing a student is
 * a modal step, so PaymentDialogTest replaces it with a scripted list of picks, while
 * PaymentPickerTest operates the real selection dialog as it appears.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "di/student_record_providers.h"
#include "fees_fixture.h"
#include "viewmodels/student_payment/payment_item_view_model.h"
#include "viewmodels/student_payment/student_payment_view_model.h"
#include "viewmodels/student_view_model.h"
#include "views/components/dialog/student_selection_dialog.h"
#include "views/student_payments/amount_text.h"
#include "views/student_payments/payment_item/payment_item_dialog.h"
#include "views/student_payments/student_payment_dialog.h"

namespace tavirel {
namespace {

TEST(AmountText, ReadsTypedAmounts) {
    // Persian and Arabic digits, the comma and the Arabic thousands separator are all read. Empty
    // text, letters, a sign and a decimal point give nullopt, not 0, so callers can tell "no
    // amount" from a real zero. With a limit of 11, 99,999,999,999 is the largest amount that
    // passes.
    const std::pair<QString, std::optional<std::int64_t>> cases[] = {
        {"1200000", 1200000},
        {"1,200,000", 1200000},
        {" 1,200,000 ", 1200000},
        {"۱۲۰۰۰۰۰", 1200000},
        {"۱٬۲۰۰٬۰۰۰", 1200000},
        {"١٢٣", 123},
        {"0", 0},
        {"99,999,999,999", 99999999999},
        {"", std::nullopt},
        {"12a", std::nullopt},
        {"-5", std::nullopt},
        {"1.5", std::nullopt},
        {"100000000000", std::nullopt},  // twelve digits
    };
    for (const auto& [text, want] : cases) EXPECT_EQ(read_amount(text, 11), want) << text.toStdString();
    // The limit counts digits without separators: this amount has ten against a limit of nine.
    EXPECT_EQ(read_amount("1,000,000,000", 9), std::nullopt);
}

// One key at a time at the cursor, as a person types.
void type(QLineEdit* field, const QString& keys) {
    // insert() works at the cursor and validates each key, so regrouping runs between keys. If it
    // left the cursor in the wrong place, the digits that follow would land out of order.
    for (const QChar c : keys) field->insert(QString(c));
}

// Typing into a field regrouped as the dialogs do it.
struct TypingCase {
    const char* typed;
    int cursor_from_end;  // where the next keys go, counted back from the end
    const char* then;
    const char* shown;
};

TEST(AmountText, RegroupsWhileTyping) {
    QWidget owner;
    // Persian digits come out as ASCII ones and leading zeros are dropped, though a lone 0 stays.
    // A refused letter leaves no trace, so the digits around it join up.
    const TypingCase cases[] = {
        {"1234567", 0, "", "1,234,567"},
        {"۱۲۳۴", 0, "", "1,234"},
        {"0050", 0, "", "50"},
        {"0", 0, "", "0"},
        {"123456789012", 0, "", "12,345,678,901"},  // the twelfth digit is dropped
        {"1234", 2, "9", "12,934"},                 // a digit typed in the middle stays there
        {"12a34", 0, "", "1,234"},
    };
    for (const auto& c : cases) {
        QLineEdit field;
        field.setValidator(amount_validator(&owner));
        // The slot rewrites the very field whose signal called it, so regrouping has to come to
        // rest once the text is already grouped.
        QObject::connect(&field, &QLineEdit::textChanged, [&] { regroup_amount_field(&field, 11); });
        type(&field, QString::fromUtf8(c.typed));
        // For "1,234" and a distance of 2 the cursor goes to 5 - 2 = 3, between the 2 and the 3.
        // Typing 9 there makes 12934, shown as 12,934.
        field.setCursorPosition(field.text().size() - c.cursor_from_end);
        type(&field, QString::fromUtf8(c.then));
        EXPECT_EQ(field.text(), QString::fromUtf8(c.shown)) << c.typed;
    }
}

class FeeItemDialogTest : public testing::FeesFixture {};

TEST_F(FeeItemDialogTest, AddsAnItem) {
    PaymentItemDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), "افزودن عنوان پرداخت");
    EXPECT_EQ(dialog.ok_btn->text(), "✅ ثبت");
    // A title of blanks counts as missing, so the item is refused although its amount is good.
    dialog.title_input->setText("   ");
    type(dialog.amount_input, "۱۲۳۴۵۶۷");
    EXPECT_EQ(dialog.amount_input->text(), "1,234,567");
    dialog.ok_btn->click();
    dialog.ok_btn->click();
    EXPECT_EQ(card_text(dialog), "لطفاً عنوان و مبلغ را وارد کنید.");
    EXPECT_EQ(dialog.findChildren<MessageCard*>().size(), 1);  // the second replaced the first
    EXPECT_EQ(count("PaymentItems"), 0);

    // The outer blanks of title and date must not reach the store, and the amount shown as
    // 1,234,567 is stored as the plain number.
    dialog.title_input->setText(" شهریه پاییز ");
    dialog.due_date_input->setText(" 1403/07/01 ");
    dialog.optional_checkbox->setChecked(true);
    dialog.ok_btn->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    auto items = get_payment_item_viewmodel()->get_all_payment_items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].title, "شهریه پاییز");
    EXPECT_EQ(items[0].amount, 1234567);
    EXPECT_EQ(items[0].due_date, "1403/07/01");
    EXPECT_TRUE(items[0].is_optional);
}

TEST_F(FeeItemDialogTest, EditingKeepsTheDescriptionAndRefusesANonNumber) {
    const int id = add_item("کمک به مدرسه", 250000, "", false, "برای خرید چاپگر");
    auto item = get_payment_item_viewmodel()->get_payment_item(id);
    // Passing an item turns the dialog into an editor: title, button and fields follow it, and
    // accepting updates that item instead of adding one.
    PaymentItemDialog dialog(nullptr, item);
    EXPECT_EQ(dialog.windowTitle(), "ویرایش عنوان پرداخت");
    EXPECT_EQ(dialog.ok_btn->text(), "✏️ ویرایش");
    EXPECT_EQ(dialog.amount_input->text(), "250,000");
    EXPECT_EQ(dialog.due_date_input->text(), "");

    // Pasted text that is no number is refused with a message, not stored.
    {
        // With signals blocked, no textChanged slot can tidy the field, and setText does not hold
        // back what the validator would refuse, so "12x" is still there when the button is
        // clicked.
        const QSignalBlocker block(dialog.amount_input);
        dialog.amount_input->setText("12x");
    }
    dialog.ok_btn->click();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(card_text(dialog).startsWith("مبلغ باید عددی صحیح"));

    // Zero is a valid amount, unlike text that cannot be read as a number.
    dialog.amount_input->setText("0");
    dialog.title_input->setText("کمک");
    dialog.ok_btn->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    auto back = get_payment_item_viewmodel()->get_payment_item(id);
    EXPECT_EQ(back->title, "کمک");
    EXPECT_EQ(back->amount, 0);
    // The case never touches the description in the dialog, so it has to be carried over from the
    // item passed in; an update built from the edited fields alone would wipe it.
    EXPECT_EQ(back->description, "برای خرید چاپگر");
}

class PaymentDialogTest : public testing::FeesFixture {
protected:
    // Scripted results in call order: nullopt stands for a cancelled picker, an empty vector for
    // one accepted with nobody chosen.
    std::vector<std::optional<std::vector<Student>>> picks;
    int picker_calls = 0;

    void SetUp() override {
        FeesFixture::SetUp();
        // Installed before a dialog is built, because the constructor of a new payment already
        // asks for the student.
        StudentPaymentDialog::student_picker() = [this](QWidget*) -> std::optional<std::vector<Student>> {
            if (picker_calls >= static_cast<int>(picks.size())) return std::nullopt;
            return picks[picker_calls++];
        };
    }
    std::unique_ptr<StudentPaymentDialog> dialog(std::optional<StudentPayment> payment = std::nullopt,
                                                 std::optional<Student> student = std::nullopt) {
        // With neither argument the dialog asks for a student at once; a given student is taken as
        // chosen, and a given payment opens for editing.
        return std::make_unique<StudentPaymentDialog>(nullptr, get_student_viewmodel(),
                                                      get_student_payment_viewmodel(),
                                                      get_payment_item_viewmodel(), payment, student);
    }
    // The lookup is dereferenced unchecked, so the id must belong to a stored student.
    static Student student_of(int id) { return *get_student_viewmodel()->get_student_by_id(id); }
};

TEST_F(PaymentDialogTest, ANewPaymentAsksForTheStudentFirst) {
    const int ali = add_student("علی", "احمدی");
    const int sara = add_student("سارا", "کریمی");
    add_item("شهریه", 1000000);
    const int help = add_item("کمک", 50000);
    // The constructor uses up the first entry, and the three clicks on student_btn below take the
    // others in order.
    picks = {std::nullopt, std::vector<Student>{}, std::vector<Student>{student_of(ali)},
             std::vector<Student>{student_of(sara)}};

    auto d = dialog();  // the picker was cancelled
    EXPECT_EQ(picker_calls, 1);
    EXPECT_EQ(d->student_label->text(), "دانش\u200cآموزی انتخاب نشده است");
    EXPECT_EQ(d->student_btn->text(), "انتخاب دانش\u200cآموز");
    EXPECT_FALSE(d->date_input->text().isEmpty());
    d->amount_input->setText("200000");
    // Amount and date are filled in and fee items exist, so the missing student is what causes the
    // refusal.
    d->ok_btn->click();
    EXPECT_EQ(card_text(*d), "لطفاً تمام فیلد\u200cها را پر کنید.");

    d->student_btn->click();  // accepted without a student
    EXPECT_EQ(card_text(*d), "هیچ دانش\u200cآموزی انتخاب نشد.");
    EXPECT_FALSE(d->selected_student);
    d->student_btn->click();
    EXPECT_EQ(d->student_label->text(), "علی احمدی");
    EXPECT_EQ(d->student_btn->text(), "تغییر دانش\u200cآموز");
    d->student_btn->click();
    EXPECT_EQ(d->selected_student->id, sara);

    // Selected by the item id stored as the entry's data, so the case does not depend on the order
    // of the list.
    d->payment_combo->setCurrentIndex(d->payment_combo->findData(help));
    // The date is trimmed but keeps its Persian digits in the store, unlike an amount, which
    // becomes a number.
    d->date_input->setText(" ۱۴۰۳/۰۷/۱۰ ");
    d->ok_btn->click();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    auto stored = get_student_payment_viewmodel()->get_all_student_payments();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].student_id, sara);
    EXPECT_EQ(stored[0].payment_item_id, help);
    EXPECT_EQ(stored[0].paid_amount, 200000);
    EXPECT_EQ(stored[0].paid_at, "۱۴۰۳/۰۷/۱۰");
}

TEST_F(PaymentDialogTest, AKnownStudentAndNoFeeItem) {
    const int ali = add_student("علی", "احمدی");
    auto d = dialog(std::nullopt, student_of(ali));
    EXPECT_EQ(picker_calls, 0);
    EXPECT_EQ(d->student_btn->text(), "🔁 تغییر دانش\u200cآموز");
    EXPECT_EQ(d->payment_combo->count(), 0);
    d->amount_input->setText("1000");
    // Student and amount are given; with no fee item in the store the combo is empty, and that
    // alone stops the payment.
    d->ok_btn->click();
    EXPECT_TRUE(card_text(*d).startsWith("لطفاً یک عنوان پرداخت انتخاب کنید"));
    EXPECT_EQ(count("StudentPayments"), 0);

    // A store error keeps the dialog open with its entries.
    add_item("شهریه", 1000);
    // The combo was filled when the dialog was built, so an item added since then appears only
    // after a refresh.
    d->refresh_payment_items();
    // The dialog still holds the chosen student in memory, so its own checks pass and the failure
    // comes from the store.
    sql("DELETE FROM Students");
    d->ok_btn->click();
    EXPECT_NE(d->result(), QDialog::Accepted);
    EXPECT_EQ(d->amount_input->text(), "1,000");
}

TEST_F(PaymentDialogTest, EditingKeepsTheNote) {
    const int ali = add_student("علی", "احمدی");
    const int fee = add_item("شهریه", 1000000);
    const int help = add_item("کمک", 50000);
    const int id = add_payment(ali, help, 250000, "1403/08/01", "قسط اول");
    auto listed = get_student_payment_viewmodel()->get_all_student_payments();
    auto d = dialog(listed.at(0));
    EXPECT_EQ(picker_calls, 0);
    // The student of an existing payment is shown but not offered for change.
    EXPECT_TRUE(d->student_btn->isHidden());
    EXPECT_EQ(d->ok_btn->text(), "✏️ ویرایش");
    EXPECT_EQ(d->student_label->text(), "علی احمدی");
    EXPECT_EQ(d->amount_input->text(), "250,000");
    EXPECT_EQ(d->date_input->text(), "1403/08/01");
    EXPECT_EQ(d->payment_combo->currentData().toInt(), help);

    d->payment_combo->setCurrentIndex(d->payment_combo->findData(fee));
    d->amount_input->setText("300,000");
    d->ok_btn->click();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    auto back = get_student_payment_viewmodel()->get_student_payment(id);
    EXPECT_EQ(back->paid_amount, 300000);
    EXPECT_EQ(back->payment_item_id, fee);
    // The note is not among the edited fields, so saving has to pass on the one that came with the
    // payment.
    EXPECT_EQ(back->note, "قسط اول");
}

// The program's own picker: the student selection dialog, chosen by its row button.
class PaymentPickerTest : public testing::FeesFixture {};

TEST_F(PaymentPickerTest, TheSelectionDialogChoosesTheStudent) {
    add_student("علی", "احمدی");
    const int sara = add_student("سارا", "کریمی");
    add_item("شهریه", 1000000);
    int shown = 0;
    auto choose_sara = [&](StudentSelectionDialog* picker) {
        ++shown;
        picker->search_input->setText("کریمی");
        // The search has to leave a single row, otherwise the button in row 0 might belong to
        // another student.
        ASSERT_EQ(picker->table->rowCount(), 1);
        auto* pick = qobject_cast<QPushButton*>(picker->table->cellWidget(0, 0));
        ASSERT_TRUE(pick && pick->text() == "انتخاب");
        pick->click();
    };
    // Registered before the dialog below is built, because its constructor opens the picker and
    // does not go on until the picker closes.
    when_shown<StudentSelectionDialog>(choose_sara);
    StudentPaymentDialog d(nullptr, get_student_viewmodel(), get_student_payment_viewmodel(),
                           get_payment_item_viewmodel());
    // Also proves that the callback ran at all; its own checks would be skipped silently if no
    // picker appeared.
    EXPECT_EQ(shown, 1);
    ASSERT_TRUE(d.selected_student);
    EXPECT_EQ(d.selected_student->id, std::optional(sara));
    EXPECT_EQ(d.student_label->text(), "سارا کریمی");

    // Cancelled: the chosen student stays.
    when_shown<StudentSelectionDialog>([&](StudentSelectionDialog* picker) {
        ++shown;
        picker->cancel_btn->click();
    });
    d.student_btn->click();
    // The count of 2 shows that a second picker really opened, so the unchanged student is the
    // result of cancelling it.
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(d.selected_student->id, std::optional(sara));
}

}  // namespace
}  // namespace tavirel
