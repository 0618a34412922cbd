#pragma once

#include <QDialog>
#include <QVariantMap>
#include <memory>
#include <optional>

#include "models/school.h"
#include "views/components/dialog/modal_answers.h"
#include "views/components/message_card.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace tavirel {

class SchoolViewModel;
class UserProfileViewModel;

// Logs the school into its web account by a one-time code sent to the
// admin mobile of the school record; afterwards the web client gets the new
// token and sends again the request that the service had refused.
class LoginDialog : public QDialog, public MessageHost {
    Q_OBJECT
public:
    explicit LoginDialog(QWidget* parent = nullptr);

    // Back to the first state, with the school read again.
    void refresh();
    // Hands the stored token to the web client and has it repeat the
    // refused request; false when no token is stored.
    bool on_login_success();

    // Runs the dialog; takes a queued test answer instead when there is one
    // (true = accepted, false = closed).
    int exec() override;
    static ModalAnswers<bool>& answers();

    int remaining_seconds = 0;
    std::shared_ptr<UserProfileViewModel> profile_vm;
    std::shared_ptr<SchoolViewModel> school_vm;
    QTimer* timer;
    std::optional<School> school;
    std::optional<QString> username;
    bool is_processing = false;

    QLabel* school_info_label;
    QPushButton* edit_profile_button;
    QPushButton* send_code_button;
    QLineEdit* code_input;
    QLabel* timer_label;
    QPushButton* verify_button;

signals:
    void login_successful(const QString& username);
    void login_failed(const QString& username);

public slots:
    void _on_send_code();
    void _on_loading_started();
    void _on_code_sent(const QVariantMap& result);
    void _update_timer();
    void _on_verify_code();
    void _on_code_verified(const QVariantMap& result);
    void _on_error_occurred(const QString& error);
    void _on_edit_profile();

private:
    void _setup_ui();
    void _connect_signals();
    void _reset_ui_state();
    void _update_button_states();
    void _show_code_entry_ui();
    void _start_timer();
};

}  // namespace tavirel
