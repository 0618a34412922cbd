#pragma once

#include <QString>
#include <QWidget>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/school.h"
#include "models/sms_pattern.h"
#include "models/student.h"
#include "models/support/json_writer.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QStackedLayout;
class QTextEdit;
class QVBoxLayout;

namespace tavirel {

class SchoolViewModel;
class SmsViewModel;
class StudentViewModel;

// The school's automatic birthday SMS: the service sends a chosen birthday
// pattern at a chosen hour to one number of every student on the birthday.
// Three pages: the form that switches it on, the running service with its
// student count and a cancel button, and a page for waiting, errors and
// success. The schedule itself lives on the service; every status check
// asks it again.
class BirthdayAutoSmsWidget : public QWidget {
    Q_OBJECT
public:
    explicit BirthdayAutoSmsWidget(QWidget* parent = nullptr);

    // The receiver rule's number of one student; empty when it has none.
    static std::string number_for(const Student& student, const std::string& priority);
    static bool is_eligible(const Student& student, const std::string& priority);

    void _load_status();
    void _load_patterns();
    void _on_patterns_loading_started();
    void _on_patterns_loaded(const std::vector<SmsPattern>& received);
    void _on_patterns_error(const QString& msg);
    void _on_status_loaded(const json::Json& status);
    void _on_status_error(const QString& err_msg);
    void _on_enable_success();
    void _on_enable_error(const QString& err_msg);
    void _on_disable_success();
    void _on_disable_error(const QString& err_msg);
    void _on_pattern_changed();
    void _on_hour_changed();
    std::string _get_selected_priority() const;
    void _update_activation_state();
    void _set_form_status(const QString& text);
    void update_preview();
    void _on_activate();
    void _on_disable();
    void _retry_action();
    void _show_transient(const QString& text, bool loading = false, bool show_retry = false,
                         bool show_new = false);
    void _reset_transient();

    std::shared_ptr<SmsViewModel> sms_vm;
    std::shared_ptr<SchoolViewModel> school_vm;
    std::shared_ptr<StudentViewModel> student_vm;
    std::optional<School> school;
    std::vector<SmsPattern> patterns;
    std::map<std::string, SmsPattern> pattern_map;
    std::optional<SmsPattern> selected_pattern;
    std::optional<int> selected_hour = 8;
    std::string selected_priority = "first_available";
    json::Json current_status;  // null until the first status reply
    bool is_processing = false;

    QVBoxLayout* main_layout;
    QWidget* container;
    QStackedLayout* stacked;
    QScrollArea* scroll_activation;
    QWidget* wrapper_activation;
    QWidget* activation_content;
    QVBoxLayout* activation_layout;
    QScrollArea* scroll_active;
    QWidget* wrapper_active;
    QWidget* active_content;
    QVBoxLayout* active_layout;
    QWidget* transient_page;
    QVBoxLayout* transient_layout;

    QLabel* inactive_status_label;
    QComboBox* pattern_combo;
    QComboBox* hour_combo;
    QRadioButton* radio_first_can;
    QRadioButton* radio_father;
    QRadioButton* radio_mother;
    QRadioButton* radio_student;
    QButtonGroup* priority_group;
    QTextEdit* preview_box;
    QCheckBox* agreement_check;
    QLabel* form_status_label;
    QPushButton* activate_btn;
    QLabel* status_label;
    QLabel* update_tip_label;
    QPushButton* disable_btn;

private:
    void _connect_viewmodel_signals();
    // A scrolling page holding one centred white card of the given height.
    QScrollArea* _init_scroll_page(QWidget*& wrapper, QWidget*& card, QVBoxLayout*& card_layout,
                                   int card_min_height);
    void _init_activation_ui();
    void _init_active_ui();
    static QLabel* _section_title(const QString& text);
    QPushButton* _button(const QString& text, void (BirthdayAutoSmsWidget::*slot)(), const QString& type);
    // The activation or the active page, as the last status says.
    void _leave_transient();
};

}  // namespace tavirel
