/*
 * Builds a form that takes an amount in toman, previews the message tariffs for it and starts an
 * online payment. Each keystroke is regrouped into thousands; either button then turns the text
 * into a checked number, records in pending_ which answer is awaited, locks the inputs and asks
 * the wallet view model. The answers come back as signals, and each handler ignores one that
 * pending_ does not expect. A handler must clear pending_ and unlock the inputs on success and
 * failure alike, or the form stays locked. Errors from every step go through one label that hides
 * itself again.
 */
#include "views/wallet_charge_dialog/charge_and_tariff_test_form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <exception>

#include "di/viewmodel_providers.h"
#include "models/support/user_error.h"
#include "utils/error_text.h"
#include "utils/platform.h"
#include "viewmodels/charge_wallet_view_model.h"
#include "viewmodels/school_view_model.h"
#include "viewmodels/support/json_text.h"
#include "views/components/loader_label.h"
#include "views/components/pdf/html_escape.h"
#include "views/components/style/button_style.h"
#include "views/wallet_charge_dialog/tariff_display_widget.h"

namespace tavirel {

using json::Json;

namespace {

// The Arabic thousands separator, a single UTF-16 unit. Grouping inserts it and parsing strips it,
// so both must use this same constant.
const QChar kGroupSeparator(0x066C);

const char* const kNoteStyle =
    "font-size: 15px; color: #555; background-color: #FFF3CD; border: 1px solid #FFEEBA; padding: 10px; "
    "border-radius: 8px;";

// The label is created without a parent; the layout it is added to hands it to the form, which
// then deletes it.
QLabel* note(const QString& text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setStyleSheet(QString::fromUtf8(kNoteStyle));
    return label;
}

// Digits of any script as one number; none when the text holds anything else.
std::optional<qulonglong> decimal_value(const QString& text) {
    // Code points rather than UTF-16 units, so a digit stored as a surrogate pair still counts as
    // one character.
    const QList<uint> chars = text.toUcs4();
    // Empty text is no number, not zero, so a cleared field stays empty instead of turning into
    // "0".
    if (chars.isEmpty()) return std::nullopt;
    qulonglong value = 0;
    for (uint c : chars) {
        if (QChar::category(c) != QChar::Number_DecimalDigit) return std::nullopt;
        // For "۱۲" the value goes 0, 1, 12. There is no overflow check here: the callers pass text
        // from a field of at most ten characters, which 64 bits hold easily.
        value = value * 10 + static_cast<qulonglong>(QChar::digitValue(c));
    }
    return value;
}

bool is_web_address(const QUrl& url) {
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

}  // namespace

ChargeForm::ChargeForm(QWidget* parent) : QWidget(parent) {
    charge_wallet_vm = get_charge_wallet_viewmodel();
    // Read once, when the form is built; start_charge later takes the school code from this copy.
    school = get_school_viewmodel()->get_single_school();

    setLayoutDirection(Qt::RightToLeft);
    setMinimumSize(700, 550);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(note(QStringLiteral(
        "💡 تعرفه‌ها به صورت شناور هستند؛ و بطور خودکار شارژ بیشتر تعرفه پایین تری دارد، پیش از واریز آزمایش "
        "کنید، پیشنهاد می شود به اندازه مصرف یکسال تهیه کنید تا تعرفه پایین تری شامل شود، معمولا اپراتورها با "
        "شروع هر سال تعرفه ها را افزایش می دهند تاویرل در این روند تاثیر گذار نیست. اعتبار پیامکی تا 2 سال "
        "قابل مصرف می باشد.")));
    layout->addWidget(note(QStringLiteral("💡 نکته مهم: شما در حال واریز مبلغ برای ارسال پیامک هستید")));

    auto* row = new QHBoxLayout();
    auto* input_box = new QWidget();
    auto* input_row = new QHBoxLayout(input_box);
    input_row->setContentsMargins(0, 0, 0, 0);
    input_row->setSpacing(5);
    amount_input = new QLineEdit();
    amount_input->setPlaceholderText(QStringLiteral("مثلاً ۳۰۰٬۰۰۰"));
    amount_input->setAlignment(Qt::AlignCenter);
    // The limit counts separators too: 10٬000٬000 is eight digits and two separators, exactly ten
    // characters.
    amount_input->setMaxLength(10);
    amount_input->setFixedWidth(200);
    amount_input->setStyleSheet(QStringLiteral(
        "QLineEdit { padding: 5px; border-radius: 10px; border: 1px solid #B0BEC5; font-size: 18px; "
        "background-color: #FAFAFA; } QLineEdit:focus { border: 1px solid #42A5F5; background-color: "
        "#FFFFFF; }"));
    connect(amount_input, &QLineEdit::textChanged, this, &ChargeForm::format_amount_input);
    input_row->addWidget(amount_input);
    auto* unit = new QLabel(QStringLiteral("تومان"));
    unit->setStyleSheet(QStringLiteral("font-size: 14px; padding-left: 6px;"));
    input_row->addWidget(unit);
    row->addWidget(input_box);
    test_btn = new QPushButton(QStringLiteral("🔍 آزمایش تعرفه"));
    test_btn->setStyleSheet(button_style(QStringLiteral("edit")));
    connect(test_btn, &QPushButton::clicked, this, &ChargeForm::test_tariff);
    row->addWidget(test_btn);
    charge_btn = new QPushButton(QStringLiteral("💳 واریز فوری آنلاین و دریافت فاکتور"));
    charge_btn->setStyleSheet(button_style(QStringLiteral("sms")));
    connect(charge_btn, &QPushButton::clicked, this, &ChargeForm::start_charge);
    row->addWidget(charge_btn);
    row->addItem(new QSpacerItem(10, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addLayout(row);

    loader = make_loader_label();
    loader->setFixedSize(40, 40);
    loader->hide();
    layout->addWidget(loader);
    error_label = new QLabel();
    // Service replies and exception texts are shown here, so markup in them must appear as plain
    // characters.
    error_label->setTextFormat(Qt::PlainText);
    error_label->setStyleSheet(QStringLiteral("color: red; font-size: 13px;"));
    error_label->hide();
    layout->addWidget(error_label);
    result_label = new QLabel();
    // display_tariffs sets bold text and line breaks, which need rich text; whatever is inserted
    // there has to be escaped.
    result_label->setTextFormat(Qt::RichText);
    result_label->setAlignment(Qt::AlignCenter);
    result_label->setWordWrap(false);
    result_label->setStyleSheet(
        QStringLiteral("background-color: #E3F2FD; border: 1px solid #90CAF9; color: #0D47A1; padding: 12px; "
                       "border-radius: 10px; font-size: 15px; margin-top: 10px;"));
    result_label->hide();
    layout->addWidget(result_label);
    layout->addItem(new QSpacerItem(10, 20, QSizePolicy::Minimum, QSizePolicy::Expanding));
    tariff_widget = new TariffDisplayWidget();
    tariff_widget->hide();
    layout->addWidget(tariff_widget);

    error_timer_ = new QTimer(this);
    error_timer_->setSingleShot(true);
    error_timer_->setInterval(4000);
    connect(error_timer_, &QTimer::timeout, error_label, &QLabel::hide);

    // Connected once for the life of the form, not per request, so the handlers rely on pending_
    // to tell which reply is awaited.
    connect(charge_wallet_vm.get(), &ChargeWalletViewModel::tariffs_loaded, this, &ChargeForm::on_tariffs);
    connect(charge_wallet_vm.get(), &ChargeWalletViewModel::charge_answered, this, &ChargeForm::on_charge);
}

void ChargeForm::format_amount_input(const QString& text) {
    const int cursor = amount_input->cursorPosition();
    QString plain = text;
    plain.remove(QLatin1Char(',')).remove(kGroupSeparator);
    plain = plain.trimmed();
    const auto value = decimal_value(plain);
    // Text that is empty or holds anything but digits is left as typed; valid_amount deals with it
    // when a button is pressed.
    if (!value) return;
    // Writes the number back in Latin digits and without leading zeros, whatever script was typed.
    QString grouped = QString::number(*value);
    // Works from the right, so an insertion never shifts the positions still to come: 1234567 gets
    // a separator at 4, then at 1, giving 1٬234٬567.
    for (qsizetype i = grouped.size() - 3; i > 0; i -= 3) grouped.insert(i, kGroupSeparator);
    {
        // setText would otherwise emit textChanged and enter this slot again from within itself.
        const QSignalBlocker block(amount_input);
        amount_input->setText(grouped);
    }
    amount_input->setCursorPosition(std::min<int>(cursor + 1, static_cast<int>(amount_input->text().size())));
}

void ChargeForm::set_loading(bool loading) {
    loader->setVisible(loading);
    test_btn->setEnabled(!loading);
    charge_btn->setEnabled(!loading);
    amount_input->setEnabled(!loading);
}

void ChargeForm::show_error(const QString& message) {
    error_label->setText(message);
    error_label->show();
    // Starting a running timer restarts it, so a new message gets its full four seconds even if an
    // older one was about to vanish.
    error_timer_->start();
}

// Shows the reason itself and returns nothing when the amount is refused, so callers simply stop.
// The view model judges the text first, then the upper limit is applied.
std::optional<int> ChargeForm::valid_amount() {
    QString text = amount_input->text();
    text = text.remove(kGroupSeparator).trimmed();
    if (!charge_wallet_vm->is_valid_amount(text)) {
        show_error(QStringLiteral("مبلغ وارد شده معتبر نیست (حداقل 2۰۰,۰۰۰ تومان)."));
        return std::nullopt;
    }
    const auto value = decimal_value(text);
    // The limit has to be tested before narrowing to int: ten typed digits such as 9999999999 do
    // not fit in one.
    if (!value || *value > static_cast<qulonglong>(max_chargeable)) {
        show_error(QStringLiteral("بیشترین مبلغ قابل واریز 10 میلیون تومان می باشد."));
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

void ChargeForm::test_tariff() {
    if (is_loading()) return;
    const auto amount = valid_amount();
    if (!amount) return;
    // Set before the request goes out, since on_tariffs drops any reply that finds another state
    // here.
    pending_ = Pending::tariffs;
    set_loading(true);
    charge_wallet_vm->fetch_tariffs_async(*amount);
}

void ChargeForm::on_tariffs(const Json& reply) {
    if (pending_ != Pending::tariffs) return;
    try {
        display_tariffs(reply);
    } catch (const std::exception& e) {
        show_error(QStringLiteral("خطا در دریافت تعرفه‌ها: ") + error_text(e));
        // Hides the sentence of an earlier test, which would otherwise stand beside the new error.
        result_label->hide();
    }
    // Reached after an exception too, so a bad reply still releases the form.
    pending_ = Pending::none;
    set_loading(false);
}

void ChargeForm::display_tariffs(const Json& tariffs) {
    // A reply the service could not give (the client's error object) is no list of lines;
    // its text, the client's own sentence or the service's message, is for the reader.
    if (tariffs.is_object() && tariffs.contains("error")) throw UserError<>(json_text(tariffs["error"]));
    tariff_widget->set_tariffs(tariffs);
    tariff_widget->show();
    // The amount is read from the field again; it still matches the tested one because on_tariffs
    // unlocks the input only after this returns. It is escaped because the label renders rich
    // text.
    result_label->setText(
        QStringLiteral("✅ تعرفه هر پیامک  به همراه اول به فرض موجودی <b>") +
        escape_html(amount_input->text()) +
        QStringLiteral(" تومان</b>  به شرح زیر خواهد بود.<br>📊 نکته: تعرفه همراه اول عین مبلغ "
                       "درج شده تعرفه ایرانسل 1/5 برابر و سایر اپراتورها 2 برابر می باشد."));
    result_label->show();
}

void ChargeForm::start_charge() {
    if (is_loading()) return;
    const auto amount = valid_amount();
    if (!amount) return;
    pending_ = Pending::charge;
    set_loading(true);
    // The school code is sent only when a school was found and has one; otherwise the argument is
    // left empty.
    charge_wallet_vm->charge_request_async(
        *amount, std::nullopt,
        school && school->code ? std::optional<std::string>(*school->code) : std::nullopt);
}

void ChargeForm::on_charge(const Json& reply) {
    if (pending_ != Pending::charge) return;
    // Whatever came back, the form is usable again first.
    pending_ = Pending::none;
    set_loading(false);
    const bool is_object = reply.is_object();
    // A missing, null or empty action does not end the handling: the reply's message is tried
    // next, and the general connection error comes last.
    if (is_object && reply.contains("action") && !reply["action"].is_null() &&
        !json_qtext(reply["action"]).isEmpty()) {
        // Only a web page is opened; any other kind of address the service sends is refused.
        const QUrl url(json_qtext(reply["action"]), QUrl::StrictMode);
        if (!is_web_address(url)) {
            show_error(QStringLiteral("❌ آدرس صفحه پرداخت معتبر نیست."));
            return;
        }
        if (platform::open_url(url)) show_error(QStringLiteral("❌ صفحه پرداخت در مرورگر باز نشد."));
        return;
    }
    if (is_object && reply.contains("message")) {
        show_error(json_qtext(reply["message"]));
        return;
    }
    show_error(QStringLiteral("مشکلی در اتصال به سرور پیش آمده."));
}

}  // namespace tavirel
