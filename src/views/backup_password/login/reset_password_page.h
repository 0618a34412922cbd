/*
 * Declares the recovery page, whose widgets and state are members shared by its builder methods
 * and event handlers. The builders fill the widget pointers once during construction and the
 * handlers use them afterwards, so no handler may run before _init_ui has finished.
 */
#pragma once

#include <QVariantMap>
#include <QWidget>
#include <memory>
#include <optional>

#include "models/school.h"
#include "views/components/message_card.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace tavirel {

class AppLockViewModel;
class SchoolViewModel;

// Removes a forgotten lock by the security answer or, after ten wrong
// answers, by a code sent to the school's admin mobile.
class ResetPasswordPage : public QWidget, public MessageHost {
    Q_OBJECT
public:
    explicit ResetPasswordPage(QWidget* parent = nullptr);

    QWidget* init_logo_side();
    QWidget* init_form_side();
    void _init_ui();
    void _connect_viewmodel_signals();
    // The section builders append to the layout they are given, so their call order decides the
    // order on screen.
    void _build_security_question_section(QVBoxLayout* layout);
    void _build_sms_recovery_section(QVBoxLayout* layout);
    void _build_back_button(QVBoxLayout* layout);
    QLineEdit* _create_line_edit(const QString& placeholder);
    QPushButton* _create_main_button(const QString& text);

    void _on_question_loaded(const QString& question);
    void _on_answer_verified(bool valid);
    void _on_error(const QString& msg);
    void _on_sms_code_verified(const QVariantMap& result);
    void _on_sms_code_sent(const QString& message);
    void _on_reset_by_question();
    void _on_toggle_sms_form();
    void _on_send_code();
    void _on_verify_sms_code();
    void _on_back_to_login();
    void _show_sms_recovery();

    int failed_attempts = 0;
    std::shared_ptr<AppLockViewModel> view_model;
    std::shared_ptr<SchoolViewModel> school_vm;
    // Empty when the school could not be read.
    std::optional<School> school;
    // These pointers don't own their widgets: the Qt parent chain that ends in this page deletes
    // them.
    QLabel* question_label = nullptr;
    QLineEdit* answer_input = nullptr;
    QPushButton* reset_button = nullptr;
    QPushButton* sms_toggle_button = nullptr;
    QWidget* sms_recovery_widget = nullptr;
    QLabel* sms_active_label = nullptr;
    QLabel* info_label = nullptr;
    QLineEdit* phone_input = nullptr;
    QPushButton* send_code_button = nullptr;
    QLineEdit* verify_code_input = nullptr;
    QPushButton* verify_code_button = nullptr;
    QPushButton* back_button = nullptr;

signals:
    void back_to_login();
    // After a right answer this comes even when unlock() returned false; after an SMS code it
    // waits until the dialog is accepted.
    void reset_successful();

private:
    // Switches the lock off; false when the store refused.
    bool unlock();
    // Set by _on_error and meaningful only while unlock() runs.
    bool error_reported_ = false;
};

}  // namespace tavirel
