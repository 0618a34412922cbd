#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/school.h"
#include "models/support/json_writer.h"
#include "views/sms/send/sms_form_base.h"

class QLabel;
class QPushButton;
class QTextEdit;

namespace tavirel {

class SmsCostCalculator;
class SmsViewModel;

// The free-text SMS form: recipients from the picker, a sender line, the
// text with its live unit count, and the send with its result page.
class CustomSmsWidget : public SmsFormBase {
    Q_OBJECT
public:
    explicit CustomSmsWidget(QWidget* parent = nullptr, std::vector<std::string> preselected_recipients = {},
                             std::optional<std::string> recipient_name = std::nullopt,
                             bool auto_generate_body = false, std::string reception_type = "student",
                             std::optional<std::string> message = std::nullopt,
                             std::optional<std::string> student_code = std::nullopt);

    QString _generate_default_message(const std::optional<std::string>& name = std::nullopt,
                                      bool with_name = false) const;

    std::shared_ptr<SmsViewModel> sms_vm;
    std::vector<std::string> selected_recipients;
    std::optional<std::string> recipient_name;
    bool auto_generate_body;
    std::string reception_type;
    std::optional<std::string> initial_message;
    std::optional<std::string> selected_line;
    json::Json last_message_data = json::Json::object();
    std::shared_ptr<SmsCostCalculator> cost_calculator;
    bool _transient_active = false;
    std::optional<School> school;

    QLabel* recipient_label;
    QLabel* line_label;
    QLabel* char_count_label;
    QLabel* form_status_label;
    QPushButton* choose_recipient_btn;
    QPushButton* send_btn;
    QTextEdit* msg_input;

public slots:
    void _on_select_recipient();
    void _on_select_line();
    void _on_text_changed();
    void _on_send();
    void _on_sending_started() {}
    void _on_send_success(const tavirel::json::Json& result);
    void _on_send_error(const QString& err_msg);
    void _retry();
    void _reset();

private:
    void _init_form_ui();
    void _update_recipient_label();
    void _update_send_state();
    void _set_status(const QString& msg);
    QString trimmed_text() const;
    void _show_transient(const QString& text, bool loading = false, bool show_retry = false,
                         bool show_new = false);

    // Set by a send of this form until its first answer: the view-model
    // tells every form about every send.
    bool awaiting_result_ = false;
};

}  // namespace tavirel
