#include "views/sms/send/custom_sms_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QTextEdit>
#include <QVBoxLayout>

#include "di/helper_providers.h"
#include "di/viewmodel_providers.h"
#include "utils/sms_cost_calculator.h"
#include "viewmodels/school_view_model.h"
#include "viewmodels/sms_view_model.h"
#include "viewmodels/support/json_text.h"
#include "views/components/farsi_text.h"
#include "views/sms/operator_line_dialog.h"
#include "views/sms/recipients/dialog_select_recipients.h"

namespace tavirel {

namespace {

const char* const kNoLine = "خط ارسال: انتخاب نشده";

QString notice_html() {
    return QStringLiteral(
        "<p>تمام پیام\u200cهای ارسالی از طریق این سامانه باید با لحن رسمی و اداری نوشته شوند. ارسال "
        "پیام\u200cهای غیررسمی یا محتوایی که خارج از چارچوب رسمی باشد، <b style='color:darkred'>ممکن است منجر "
        "به مسدود شدن پنل پیامکی توسط اپراتور</b> شود.</p>"
        "<p>کلیه کاربران موظف به <b>رعایت قوانین جاری کشور</b> در زمینه ارسال پیامک\u200cهای اینترنتی "
        "هستند.</p>"
        "<p>برای مثال، ارسال پیام تبریک تولد به صورت رسمی مانند نمونه زیر مجاز است:</p>"
        "<blockquote style='background:#f5f5dc; border-radius:8px; padding:12px; font-style:italic; "
        "color:#333;'>دانش\u200cآموز گرامی / همکار محترم / جناب آقای / خانم [نام مخاطب]،<br>با آرزوی سلامتی و "
        "موفقیت روزافزون، تولدتان را صمیمانه تبریک می\u200cگوییم.</blockquote>"
        "<p>استفاده از عبارات غیررسمی، طنز یا محتوای تبلیغاتی غیرمجاز در پیامک\u200cها در این سامانه ممنوع "
        "است.</p>"
        "<p>پیامک\u200cهای حاوی شماره کارت یا حساب و لینک کوتاه شده(کوتاه کننده لینک) توسط اپراتور تائید نمی "
        "شوند.</p>"
        "<p>هنگام ارسال عبارت «لغو11» توسط اپراتور به انتهای پیامک اضافه می\u200cشود لذا شما این عبارت را اضافه "
        "نکنید.</p>");
}

QLabel* section_title(const QString& text) {
    auto* label = new QLabel(text);
    label->setStyleSheet(QStringLiteral("font-weight:bold;font-size:13px;color:#333;"));
    return label;
}

bool filled(const std::optional<std::string>& text) { return text && !text->empty(); }

}  // namespace

CustomSmsWidget::CustomSmsWidget(QWidget* parent, std::vector<std::string> preselected_recipients,
                                 std::optional<std::string> recipient_name_, bool auto_generate_body_,
                                 std::string reception_type_, std::optional<std::string> message,
                                 std::optional<std::string> student_code)
    : SmsFormBase(parent),
      sms_vm(get_sms_viewmodel()),
      selected_recipients(std::move(preselected_recipients)),
      recipient_name(std::move(recipient_name_)),
      auto_generate_body(auto_generate_body_),
      reception_type(std::move(reception_type_)),
      initial_message(std::move(message)),
      cost_calculator(get_sms_cost_calculator()),
      school(get_school_viewmodel()->get_single_school()) {
    (void)student_code;
    init_form_page(
        QStringLiteral("background:#FFFFFF; border-radius:12px; padding:10px; border:1px solid #E0E0E0;"),
        1200, -1);
    _init_form_ui();
    finish_pages();
    connect(sms_vm.get(), &SmsViewModel::loading_started, this, &CustomSmsWidget::_on_sending_started);
    connect(sms_vm.get(), &SmsViewModel::sms_sent, this, &CustomSmsWidget::_on_send_success);
    connect(sms_vm.get(), &SmsViewModel::error_occurred, this, &CustomSmsWidget::_on_send_error);
}

void CustomSmsWidget::_init_form_ui() {
    auto* recipient_row = new QHBoxLayout();
    recipient_label = new QLabel();
    recipient_label->setStyleSheet(QStringLiteral("font-size:13px;color:#333;"));
    _update_recipient_label();
    choose_recipient_btn = _button(
        selected_recipients.empty() ? QStringLiteral("انتخاب مخاطب") : QStringLiteral("انتخاب مخاطب دیگر"),
        [this] { _on_select_recipient(); }, QStringLiteral("select"));
    recipient_row->addWidget(recipient_label);
    recipient_row->addWidget(choose_recipient_btn);
    scroll_layout->addLayout(recipient_row);

    scroll_layout->addWidget(section_title(QStringLiteral("✉️ متن پیامک:")));
    msg_input = new QTextEdit();
    msg_input->setAcceptRichText(false);
    msg_input->setFixedHeight(150);
    msg_input->setStyleSheet(
        QStringLiteral("border:1px solid #ddd; border-radius:6px; padding:6px; font-size:13px;"));
    if (auto_generate_body && filled(recipient_name))
        msg_input->setPlainText(filled(initial_message) ? QString::fromStdString(*initial_message)
                                                        : _generate_default_message(recipient_name));
    else
        msg_input->setPlainText(filled(initial_message) ? QString::fromStdString(*initial_message)
                                                        : _generate_default_message(std::nullopt, false));
    scroll_layout->addWidget(msg_input);

    scroll_layout->addWidget(section_title(QStringLiteral("📡 انتخاب خط:")));
    auto* line_row = new QHBoxLayout();
    line_label = new QLabel(QString::fromUtf8(kNoLine));
    line_label->setStyleSheet(QStringLiteral("font-size:13px;color:#333;"));
    line_row->addWidget(line_label);
    line_row->addWidget(_button(
        QStringLiteral("انتخاب خط"), [this] { _on_select_line(); }, QStringLiteral("select")));
    scroll_layout->addLayout(line_row);

    char_count_label = new QLabel();
    char_count_label->setStyleSheet(QStringLiteral("color:#555;font-size:12px;margin-top:4px;"));
    scroll_layout->addWidget(char_count_label);
    // Connected after the first text is in: construction counts nothing.
    connect(msg_input, &QTextEdit::textChanged, this, &CustomSmsWidget::_on_text_changed);

    auto* action_row = new QHBoxLayout();
    action_row->setSpacing(12);
    form_status_label = new QLabel();
    form_status_label->setStyleSheet(QStringLiteral("font-size:14px;color:red;"));
    send_btn = _button(
        QStringLiteral("🚀 ارسال پیام"), [this] { _on_send(); }, QStringLiteral("sms_normal"));
    send_btn->setEnabled(false);
    action_row->addWidget(form_status_label, 1);
    action_row->addWidget(send_btn);
    scroll_layout->addLayout(action_row);

    message_container = new QVBoxLayout();
    scroll_layout->addLayout(message_container);
    scroll_layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    show_message(*this, notice_html(), QStringLiteral("info"), false);
}

QString CustomSmsWidget::_generate_default_message(const std::optional<std::string>& name,
                                                   bool with_name) const {
    QString greeting;
    QString instruction = QStringLiteral(
        "\n--لطفاً این سطر را پاک کنید و پیام خود را بنویسید. فقط لحن رسمی مجاز است.لطفا نام مدرسه را حذف "
        "نکنید--\n");
    if (with_name) {
        greeting = reception_type == "student" ? QStringLiteral("دانش\u200cآموز گرامی")
                                               : QStringLiteral("همکار گرامی");
        instruction = QStringLiteral(
            "\n--لطفاً این سطر را پاک کنید و پیام خود را بنویسید.  فقط لحن رسمی مجاز است. لطفا نام مدرسه را "
            "حذف نکنید.--\n");
    } else if (filled(name)) {
        greeting = QStringLiteral("دانش\u200cآموز/اولیای/همکار  گرامی ") + QString::fromStdString(*name);
    } else {
        greeting = QStringLiteral("دانش\u200cآموز/اولیای/همکار  گرامی");
    }
    const QString type = school ? qtext(school->type) : QString();
    const QString school_name = school ? qtext(school->name) : QString();
    return greeting + instruction + type + QStringLiteral(" ") + school_name + QStringLiteral(" ");
}

void CustomSmsWidget::_update_recipient_label() {
    if (filled(recipient_name))
        recipient_label->setText(QStringLiteral("به: ") + QString::fromStdString(*recipient_name));
    else if (!selected_recipients.empty())
        recipient_label->setText(QStringLiteral("👥 مخاطب: ") + QString::number(selected_recipients.size()) +
                                 QStringLiteral(" شماره انتخاب شده"));
    else
        recipient_label->setText(QStringLiteral("👥 مخاطب: انتخاب نشده"));
}

QString CustomSmsWidget::trimmed_text() const { return msg_input->toPlainText().trimmed(); }

void CustomSmsWidget::_on_text_changed() {
    char_count_label->setText(
        QString::fromStdString(cost_calculator->calculate_units_only(trimmed_text().toStdString())));
    _update_send_state();
}

void CustomSmsWidget::_set_status(const QString& msg) { form_status_label->setText(msg); }

void CustomSmsWidget::_update_send_state() {
    if (_transient_active) {
        send_btn->setEnabled(false);
        return;
    }
    const bool has_text = !trimmed_text().isEmpty();
    if (selected_recipients.empty())
        _set_status(QStringLiteral("لطفاً مخاطب را انتخاب کنید!"));
    else if (!has_text)
        _set_status(QStringLiteral("لطفاً متن پیام را وارد کنید!"));
    else if (!filled(selected_line))
        _set_status(QStringLiteral("لطفاً خط ارسال را انتخاب کنید!"));
    else
        _set_status(QString());
    send_btn->setEnabled(!selected_recipients.empty() && has_text && filled(selected_line));
}

void CustomSmsWidget::_on_select_recipient() {
    SelectRecipientsDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted) return;
    selected_recipients = dialog.selected_numbers;
    recipient_name.reset();
    choose_recipient_btn->setText(QStringLiteral("انتخاب مخاطب دیگر"));
    msg_input->setPlainText(_generate_default_message(std::nullopt, auto_generate_body));
    _update_recipient_label();
    _update_send_state();
}

void CustomSmsWidget::_on_select_line() {
    SelectLineDialog dialog;
    if (dialog.exec() != QDialog::Accepted || !dialog.selected_line) return;
    selected_line = json_text(dialog.selected_line->line);
    line_label->setText(QStringLiteral("خط ارسال: ") + QString::fromStdString(*selected_line));
    _update_send_state();
}

void CustomSmsWidget::_on_send() {
    json::Json recipients = json::Json::array();
    for (const auto& r : selected_recipients) recipients.push_back(r);
    last_message_data = json::Json::object();
    last_message_data["message"] = trimmed_text().toStdString();
    last_message_data["recipients"] = recipients;
    last_message_data["line"] = selected_line ? json::Json(*selected_line) : json::Json();
    _transient_active = true;
    awaiting_result_ = true;
    _show_transient(QStringLiteral("📨 در حال ارسال پیام... لطفاً منتظر بمانید"), true);
    sms_vm->send_sms_async(selected_recipients, selected_line.value_or(""),
                           last_message_data["message"].get<std::string>(), "normal");
}

void CustomSmsWidget::_on_send_success(const json::Json& result) {
    if (!awaiting_result_) return;
    awaiting_result_ = false;
    const QString message =
        result.is_object() && result.contains("message") ? json_qtext(result["message"]) : QString();
    _show_transient(QStringLiteral("✅ پیام با موفقیت ارسال شد.\n\n") + message, false, false, true);
}

void CustomSmsWidget::_on_send_error(const QString& err_msg) {
    if (!awaiting_result_) return;
    awaiting_result_ = false;
    const bool has_recipients =
        last_message_data.contains("recipients") && !last_message_data["recipients"].empty();
    _show_transient(QStringLiteral("❌ ارسال با خطا مواجه شد.\n\n") + err_msg, false, has_recipients);
}

void CustomSmsWidget::_show_transient(const QString& text, bool loading, bool show_retry, bool show_new) {
    show_transient_card(
        text, loading, show_retry, show_new, [this] { _retry(); }, [this] { _reset(); });
}

void CustomSmsWidget::_retry() {
    _transient_active = false;
    show_form_page();
    _on_send();
}

void CustomSmsWidget::_reset() {
    _transient_active = false;
    awaiting_result_ = false;
    selected_recipients.clear();
    recipient_name.reset();
    selected_line.reset();
    last_message_data = json::Json::object();
    msg_input->clear();
    char_count_label->clear();
    line_label->setText(QString::fromUtf8(kNoLine));
    _update_recipient_label();
    _update_send_state();
    show_form_page();
}

}  // namespace tavirel
