#pragma once

#include <QWidget>
#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace tavirel {

class AppLockViewModel;

// Switches the start-up lock on and off and sets its password and its
// security question with the answer.
class LockActivationWindow : public QWidget {
    Q_OBJECT
public:
    explicit LockActivationWindow(QWidget* parent = nullptr);

    void _build_ui();
    void _connect_signals();
    void _on_lock_status_loaded(bool is_enabled);
    void _on_checkbox_toggle();
    void _on_change_clicked();
    void _toggle_form_visibility(bool visible);
    void _on_save_clicked();
    void _show_status(const QString& message, bool error = false);
    void _on_error(const QString& message);
    void _mark_field_invalid(QLineEdit* widget);
    void _mark_empty_fields(const QString& pw, const QString& conf, const QString& q, const QString& a);
    void _clear_field_styles();
    void _clear_inputs();

    std::shared_ptr<AppLockViewModel> view_model;
    QVBoxLayout* main_layout = nullptr;
    QFrame* wrapper = nullptr;
    QVBoxLayout* inner_layout = nullptr;
    QLabel* title = nullptr;
    QLabel* desc = nullptr;
    QCheckBox* lock_checkbox = nullptr;
    QPushButton* change_password_btn = nullptr;
    QLineEdit* new_password_input = nullptr;
    QLineEdit* confirm_password_input = nullptr;
    QFrame* divider = nullptr;
    QLineEdit* security_question_input = nullptr;
    QLineEdit* security_answer_input = nullptr;
    QPushButton* save_settings_btn = nullptr;
    QLabel* status_label = nullptr;

private:
    // Set by _on_error, so a caller of set_lock knows it failed.
    bool error_reported_ = false;
};

}  // namespace tavirel
