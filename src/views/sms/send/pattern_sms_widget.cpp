#include "views/sms/send/pattern_sms_widget.h"

#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QTextEdit>
#include <QVBoxLayout>
#include <exception>
#include <iostream>
#include <set>

#include "di/helper_providers.h"
#include "di/viewmodel_providers.h"
#include "utils/sms_cost_calculator.h"
#include "utils/sms_pattern_utils.h"
#include "utils/student_image_fetcher_thread.h"
#include "viewmodels/school_view_model.h"
#include "viewmodels/sms_view_model.h"
#include "viewmodels/support/json_text.h"
#include "views/components/farsi_text.h"
#include "views/components/hoverable_image_label.h"
#include "views/sms/recipients/dialog_select_recipients.h"

namespace tavirel {

using json::Json;

namespace {

bool filled(const std::optional<std::string>& text) { return text && !text->empty(); }

// "name" and "school" come from the recipient and the school, never typed.
bool is_typed(const std::string& key) { return key != "name" && key != "school"; }

QLabel* section_title(const QString& text) {
    auto* label = new QLabel(text);
    label->setStyleSheet(
        QStringLiteral("font-weight:bold; font-size:13px; color:#333; padding:3px; border:None;"));
    return label;
}

}  // namespace

PatternSmsWidget::PatternSmsWidget(QWidget* parent, std::vector<std::string> preselected_recipients,
                                   std::optional<std::string> recipient_name_, Json score_,
                                   std::optional<std::string> subject_,
                                   std::optional<std::string> pattern_tag_, Json initial_variables_,
                                   std::optional<std::string> student_code)
    : SmsFormBase(parent),
      sms_vm(get_sms_viewmodel()),
      school_vm(get_school_viewmodel()),
      selected_recipients(std::move(preselected_recipients)),
      first_item_student_code(std::move(student_code)),
      recipient_name(std::move(recipient_name_)),
      score(std::move(score_)),
      subject(std::move(subject_)),
      initial_variables(initial_variables_.is_object() ? std::move(initial_variables_) : Json::object()),
      cost_calculator(get_sms_cost_calculator()),
      school(school_vm->get_single_school()),
      pattern_tag(std::move(pattern_tag_)) {
    init_form_page(
        QStringLiteral("background:#FFFFFF; border-radius:12px; padding:14px; border:1px solid #E0E0E0;"), 0,
        10);
    _init_recipient_section();
    _init_pattern_selection();
    _init_variable_form();
    _init_preview_section();
    _init_send_button_section();
    _init_info_message();
    scroll_layout->addItem(new QSpacerItem(10, 20, QSizePolicy::Minimum, QSizePolicy::Expanding));
    finish_pages();
    _connect_viewmodel_signals();
    _load_patterns();
}

void PatternSmsWidget::_init_recipient_section() {
    auto* row = new QHBoxLayout();
    auto* photo_row = new QHBoxLayout();
    image_label = new HoverableImageLabel();
    image_label->setAlignment(Qt::AlignCenter);
    image_label->setFixedSize(80, 80);
    image_label->setStyleSheet(QStringLiteral("border-radius:12px; background:#e8f0ef; padding:0;"));
    photo_row->addWidget(image_label);
    row->addLayout(photo_row);
    recipient_label = new QLabel();
    recipient_label->setStyleSheet(QStringLiteral("font-size:13px;color:#333;border:None;"));
    row->addWidget(recipient_label);
    choose_recipient_btn = _button(
        QStringLiteral("انتخاب مخاطب"), [this] { select_recipient(); }, QStringLiteral("select"));
    row->addWidget(choose_recipient_btn);
    scroll_layout->addLayout(row);
    update_recipient_label();
}

void PatternSmsWidget::_init_pattern_selection() {
    auto* row = new QHBoxLayout();
    row->addWidget(section_title(QStringLiteral("🧩 انتخاب الگو:")));
    pattern_combo = new QComboBox();
    pattern_combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    pattern_combo->setEnabled(false);
    pattern_combo->addItem(QStringLiteral("در حال بارگذاری..."));
    connect(pattern_combo, &QComboBox::currentIndexChanged, this, &PatternSmsWidget::on_pattern_changed);
    row->addWidget(pattern_combo);
    scroll_layout->addLayout(row);
}

void PatternSmsWidget::_init_variable_form() {
    variables_form = new QFormLayout();
    scroll_layout->addLayout(variables_form);
}

void PatternSmsWidget::_init_preview_section() {
    scroll_layout->addWidget(section_title(QStringLiteral("🖋 پیش\u200cنمایش پیامک:")));
    preview_box = new QTextEdit();
    preview_box->setReadOnly(true);
    preview_box->setFixedHeight(100);
    preview_box->setStyleSheet(
        QStringLiteral("border:1px solid #ddd; border-radius:6px; padding:5px; font-size:13px;"));
    scroll_layout->addWidget(preview_box);
    char_count_label = new QLabel();
    char_count_label->setStyleSheet(
        QStringLiteral("color:#555; font-size:12px; margin-top:4px; border:None;"));
    scroll_layout->addWidget(char_count_label);
}

void PatternSmsWidget::_init_send_button_section() {
    auto* row = new QHBoxLayout();
    row->setSpacing(8);
    form_status_label = new QLabel();
    form_status_label->setStyleSheet(QStringLiteral("font-size:14px; color:red; border:None;"));
    send_btn = _button(
        QStringLiteral("🚀 ارسال پیامک"), [this] { send_pattern_message(); }, QStringLiteral("sms_normal"));
    send_btn->setEnabled(!selected_recipients.empty());
    row->addWidget(form_status_label, 1);
    row->addWidget(send_btn);
    scroll_layout->addLayout(row);
}

void PatternSmsWidget::_init_info_message() {
    message_container = new QVBoxLayout();
    scroll_layout->addLayout(message_container);
    show_message(
        *this, QStringLiteral("ارسال با الگو بسیار سریع\u200cتر است و معمولاً زیر ۱ دقیقه تحویل می\u200cشود."),
        QStringLiteral("info"), false);
}

void PatternSmsWidget::_connect_viewmodel_signals() {
    connect(sms_vm.get(), &SmsViewModel::patterns_loaded, this, &PatternSmsWidget::_on_patterns_loaded);
    connect(sms_vm.get(), &SmsViewModel::patterns_error, this, &PatternSmsWidget::_on_patterns_error);
    connect(sms_vm.get(), &SmsViewModel::patterns_loading_started, this,
            &PatternSmsWidget::_on_patterns_loading_started);
    connect(sms_vm.get(), &SmsViewModel::pattern_send_success, this, &PatternSmsWidget::_on_vm_send_success);
    connect(sms_vm.get(), &SmsViewModel::pattern_error_occurred, this, &PatternSmsWidget::_on_vm_send_error);
}

void PatternSmsWidget::_load_patterns() { sms_vm->get_pattern_list(); }

// ---- Recipient and photo ----

void PatternSmsWidget::update_recipient_label() {
    if (selected_recipients.empty()) {
        recipient_label->setText(QStringLiteral("👥 مخاطب: انتخاب نشده"));
        return;
    }
    QString text = QStringLiteral("👥 به ") + (filled(recipient_name) ? QString::fromStdString(*recipient_name)
                                                                     : QStringLiteral("یک مخاطب"));
    if (selected_recipients.size() > 1)
        text += QStringLiteral(" و ") + QString::number(selected_recipients.size() - 1) +
                QStringLiteral(" نفر دیگر");
    recipient_label->setText(text);
    load_student_image();
}

void PatternSmsWidget::load_student_image() {
    try {
        // A code that would name a file outside the photo folder gives no path.
        const auto path = filled(first_item_student_code)
                              ? StudentImageFetcherThread::photo_path(*first_item_student_code)
                              : std::nullopt;
        if (!path || !QFile::exists(QString::fromStdString(*path))) {
            image_label->clear();
            return;
        }
        QPixmap pixmap(QString::fromStdString(*path));
        if (pixmap.isNull()) {
            image_label->clear();
            return;
        }
        image_label->setPixmap(pixmap.scaled(100, 100, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } catch (const std::exception& e) {
        image_label->clear();
        std::cout << "خطا در بارگذاری تصویر دانش\u200cآموز: " << e.what() << std::endl;
    }
}

void PatternSmsWidget::select_recipient() {
    SelectRecipientsDialog dialog(this, true);
    if (dialog.exec() != QDialog::Accepted) return;
    selected_recipients = dialog.selected_numbers;
    recipient_name = dialog.selected_names.empty()
                         ? std::nullopt
                         : std::optional<std::string>(dialog.selected_names.front());
    first_item_student_code = dialog.first_item_student_code;
    send_btn->setEnabled(!selected_recipients.empty());
    update_recipient_label();
    update_preview();
}

// ---- Patterns ----

void PatternSmsWidget::_on_patterns_loading_started() {
    pattern_combo->setEnabled(false);
    pattern_combo->clear();
    pattern_combo->addItem(QStringLiteral("در حال بارگذاری..."));
    set_form_status(QStringLiteral("در حال بارگذاری الگوها..."));
}

void PatternSmsWidget::_on_patterns_loaded(const std::vector<SmsPattern>& loaded) {
    patterns = loaded;
    pattern_map.clear();
    for (const auto& p : patterns) pattern_map.insert_or_assign(json_text(p.pattern_code), p);
    pattern_combo->clear();
    if (patterns.empty()) {
        pattern_combo->addItem(QStringLiteral("الگوی معتبری یافت نشد"));
        pattern_combo->setEnabled(false);
        set_form_status(QStringLiteral("لیست الگوها خالی است."));
        return;
    }
    for (const auto& p : patterns)
        pattern_combo->addItem(json_qtext(p.description), json_qtext(p.pattern_code));
    pattern_combo->setEnabled(true);
    if (filled(pattern_tag)) {
        select_pattern_by_tag(*pattern_tag);
    } else {
        pattern_combo->setCurrentIndex(0);
        on_pattern_changed();
    }
    apply_initial_values();
    update_preview();
}

void PatternSmsWidget::_on_patterns_error(const QString& msg) {
    pattern_combo->clear();
    pattern_combo->addItem(QStringLiteral("خطا در دریافت الگوها"));
    set_form_status(QStringLiteral("خطا در بارگذاری: ") + msg);
}

void PatternSmsWidget::select_pattern_by_tag(const std::string& tag) {
    if (patterns.empty()) {
        std::cout << "هیچ پترنی بارگذاری نشده است." << std::endl;
        return;
    }
    const SmsPattern* chosen = &patterns.front();
    for (const auto& p : patterns)
        if (p.tag.is_string() && p.tag.get<std::string>() == tag) {
            chosen = &p;
            break;
        }
    const int index = pattern_combo->findData(json_qtext(chosen->pattern_code));
    if (index >= 0) pattern_combo->setCurrentIndex(index);
}

void PatternSmsWidget::on_pattern_changed() {
    const QVariant data = pattern_combo->currentData();
    selected_pattern.reset();
    if (data.isValid())
        if (auto it = pattern_map.find(data.toString().toStdString()); it != pattern_map.end())
            selected_pattern = it->second;
    _rebuild_variable_form();
    update_preview();
}

void PatternSmsWidget::_rebuild_variable_form() {
    while (variables_form->rowCount() > 0) variables_form->removeRow(0);
    variable_inputs.clear();
    if (!selected_pattern) return;
    for (const auto& v : selected_pattern->variables) {
        const std::string key = json_text(v.key);
        if (!is_typed(key)) continue;
        const QString label_text = json_qtext(v.label);
        auto* label = new QLabel(label_text + QStringLiteral(":"));
        label->setStyleSheet(QStringLiteral("padding:2px; border:None;"));
        label->setFixedHeight(40);
        auto* input = new QLineEdit();
        input->setMaxLength(10);
        input->setStyleSheet(QStringLiteral("padding:2px;"));
        input->setFixedHeight(40);
        input->setPlaceholderText(QStringLiteral("مقدار ") + label_text + QStringLiteral(" را وارد کنید"));
        connect(input, &QLineEdit::textChanged, this, &PatternSmsWidget::update_preview);
        variables_form->addRow(label, input);
        variable_inputs.emplace_back(key, input);
    }
}

QLineEdit* PatternSmsWidget::input_for(const std::string& key) const {
    for (const auto& [k, input] : variable_inputs)
        if (k == key) return input;
    return nullptr;
}

void PatternSmsWidget::apply_initial_values() {
    for (const auto& [key, value] : initial_variables.items())
        if (QLineEdit* input = input_for(key)) input->setText(json_qtext(value));
}

void PatternSmsWidget::update_preview() {
    if (!selected_pattern) {
        preview_box->setPlainText(QStringLiteral("❌ الگو انتخاب نشده."));
        char_count_label->clear();
        _update_send_state();
        return;
    }
    Json values = Json::object();
    for (const auto& [key, input] : variable_inputs) {
        const QString text = input->text().trimmed();
        if (!text.isEmpty() && !values.contains(key)) values[key] = text.toStdString();
    }
    if (!values.contains("name") && filled(recipient_name)) values["name"] = *recipient_name;
    if (!values.contains("school") && school) values["school"] = school->name.value_or("");
    if (!values.contains("score") && !score.is_null()) values["score"] = json_text(score);
    if (!values.contains("subject") && filled(subject)) values["subject"] = *subject;
    const std::string text = render_pattern(json_text(selected_pattern->pattern_text), values);
    preview_box->setPlainText(QString::fromStdString(text));
    char_count_label->setText(QString::fromStdString(cost_calculator->calculate_units_only(text)));
    _update_send_state();
}

QStringList PatternSmsWidget::missing_labels() const {
    QStringList missing;
    if (!selected_pattern) return missing;
    for (const auto& v : selected_pattern->variables) {
        const std::string key = json_text(v.key);
        if (!is_typed(key)) continue;
        QLineEdit* input = input_for(key);
        if (!input || input->text().trimmed().isEmpty()) missing << json_qtext(v.label);
    }
    return missing;
}

void PatternSmsWidget::_update_send_state() {
    if (_transient_view_active || is_sending) {
        send_btn->setEnabled(false);
        return;
    }
    if (selected_recipients.empty()) {
        set_form_status(QStringLiteral("لطفاً مخاطب را انتخاب کنید!"));
        send_btn->setEnabled(false);
        return;
    }
    if (!selected_pattern) {
        set_form_status(QStringLiteral("لطفاً الگو را انتخاب کنید!"));
        send_btn->setEnabled(false);
        return;
    }
    if (const QStringList missing = missing_labels(); !missing.isEmpty()) {
        set_form_status(QStringLiteral("وارد کردن (") + missing.join(QStringLiteral(", ")) +
                        QStringLiteral(") ضروری است."));
        send_btn->setEnabled(false);
        return;
    }
    set_form_status();
    send_btn->setEnabled(true);
}

Json PatternSmsWidget::collect_variables() const {
    Json out = Json::object();
    if (!selected_pattern) return out;
    for (const auto& v : selected_pattern->variables) {
        const std::string key = json_text(v.key);
        if (out.contains(key)) continue;
        if (key == "name")
            out[key] = recipient_name.value_or("");
        else if (key == "school")
            out[key] = school ? school->name.value_or("") : std::string();
        else if (QLineEdit* input = input_for(key))
            out[key] = input->text().trimmed().toStdString();
        else
            out[key] = std::string();
    }
    return out;
}

void PatternSmsWidget::set_form_status(const QString& text) {
    if (form_status_label) form_status_label->setText(text);
}

// ---- Sending ----

void PatternSmsWidget::send_pattern_message() {
    if (is_sending) return;
    if (selected_recipients.empty() || !selected_pattern) return;
    if (const QStringList missing = missing_labels(); !missing.isEmpty()) {
        preview_box->setPlainText(QStringLiteral("❌ لطفاً مقادیر ") + missing.join(QStringLiteral(", ")) +
                                  QStringLiteral(" را وارد کنید"));
        return;
    }
    Json recipients = Json::array();
    for (const auto& r : selected_recipients) recipients.push_back(r);
    last_message_data = Json::object();
    last_message_data["pattern"] = pattern_combo->currentData().toString().toStdString();
    last_message_data["message"] = preview_box->toPlainText().trimmed().toStdString();
    last_message_data["recipients"] = recipients;
    last_message_data["variables"] = collect_variables();
    is_sending = true;
    _transient_view_active = true;
    _show_transient(QStringLiteral("📨 در حال ارسال پیام... لطفاً صبر کنید"), true);
    sms_vm->send_pattern_sms_async(last_message_data["pattern"].get<std::string>(),
                                   last_message_data["message"].get<std::string>(), selected_recipients,
                                   last_message_data["variables"]);
}

void PatternSmsWidget::_on_vm_send_success(const Json& analyzed) {
    if (!is_sending) return;
    is_sending = false;
    const QString message =
        analyzed.is_object() && analyzed.contains("message") ? json_qtext(analyzed["message"]) : QString();
    _show_transient(QStringLiteral("✅ ارسال موفق!\n\n") + message, false, false, true);
}

void PatternSmsWidget::_on_vm_send_error(const QString& err_msg) {
    if (!is_sending) return;
    is_sending = false;
    _show_transient(QStringLiteral("❌ خطا در ارسال.\n\n") + err_msg, false, !last_message_data.empty());
}

void PatternSmsWidget::_show_transient(const QString& text, bool loading, bool show_retry, bool show_new) {
    show_transient_card(
        text, loading, show_retry, show_new, [this] { _retry_send(); }, [this] { reset_form(); },
        QStringLiteral("font-size:14px; color:#333;"));
}

void PatternSmsWidget::_retry_send() {
    _transient_view_active = false;
    show_form_page();
    send_pattern_message();
}

void PatternSmsWidget::reset_form() {
    _transient_view_active = false;
    selected_recipients.clear();
    recipient_name.reset();
    last_message_data = Json::object();
    is_sending = false;
    pattern_combo->setCurrentIndex(0);
    update_recipient_label();
    update_preview();
    show_form_page();
}

}  // namespace tavirel
