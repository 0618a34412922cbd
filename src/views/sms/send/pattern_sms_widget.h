#pragma once

#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "models/school.h"
#include "models/sms_pattern.h"
#include "models/support/json_writer.h"
#include "views/sms/send/sms_form_base.h"

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace tavirel {

class HoverableImageLabel;
class SchoolViewModel;
class SmsCostCalculator;
class SmsViewModel;

// The pattern SMS form: one of the service's approved patterns, its
// variables filled in, sent to one student's family, with a live preview.
class PatternSmsWidget : public SmsFormBase {
    Q_OBJECT
public:
    explicit PatternSmsWidget(QWidget* parent = nullptr, std::vector<std::string> preselected_recipients = {},
                              std::optional<std::string> recipient_name = std::nullopt,
                              json::Json score = nullptr, std::optional<std::string> subject = std::nullopt,
                              std::optional<std::string> pattern_tag = std::nullopt,
                              json::Json initial_variables = nullptr,
                              std::optional<std::string> student_code = std::nullopt);

    // The variables sent with the pattern, in the pattern's order: "name" and
    // "school" from the recipient and the school, the others as typed.
    json::Json collect_variables() const;
    void set_form_status(const QString& text = QString());

    std::shared_ptr<SmsViewModel> sms_vm;
    std::shared_ptr<SchoolViewModel> school_vm;
    std::vector<std::string> selected_recipients;
    std::optional<std::string> first_item_student_code;
    std::optional<std::string> recipient_name;
    json::Json score;
    std::optional<std::string> subject;
    json::Json initial_variables;
    std::shared_ptr<SmsCostCalculator> cost_calculator;
    std::optional<School> school;
    std::vector<SmsPattern> patterns;
    std::map<std::string, SmsPattern> pattern_map;  // by pattern code
    std::optional<SmsPattern> selected_pattern;
    // One input per typed variable of the chosen pattern, in form order.
    std::vector<std::pair<std::string, QLineEdit*>> variable_inputs;
    bool is_sending = false;
    json::Json last_message_data = json::Json::object();
    std::optional<std::string> pattern_tag;
    bool _transient_view_active = false;

    HoverableImageLabel* image_label;
    QLabel* recipient_label;
    QPushButton* choose_recipient_btn;
    QComboBox* pattern_combo;
    QFormLayout* variables_form;
    QTextEdit* preview_box;
    QLabel* char_count_label;
    QLabel* form_status_label;
    QPushButton* send_btn;

public slots:
    void update_recipient_label();
    void load_student_image();
    void select_recipient();
    void send_pattern_message();
    void _on_vm_send_success(const tavirel::json::Json& analyzed);
    void _on_vm_send_error(const QString& err_msg);
    void _retry_send();
    void reset_form();
    void _on_patterns_loading_started();
    void _on_patterns_loaded(const std::vector<tavirel::SmsPattern>& patterns);
    void _on_patterns_error(const QString& msg);
    void select_pattern_by_tag(const std::string& tag);
    void on_pattern_changed();
    void apply_initial_values();
    void update_preview();

private:
    void _init_recipient_section();
    void _init_pattern_selection();
    void _init_variable_form();
    void _init_preview_section();
    void _init_send_button_section();
    void _init_info_message();
    void _connect_viewmodel_signals();
    void _load_patterns();
    void _rebuild_variable_form();
    void _update_send_state();
    // Labels of the typed variables whose input is blank, in pattern order.
    QStringList missing_labels() const;
    QLineEdit* input_for(const std::string& key) const;
    void _show_transient(const QString& text, bool loading = false, bool show_retry = false,
                         bool show_new = false);
};

}  // namespace tavirel
