#pragma once

#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tavirel {

class AppLockViewModel;

// The start-up password screen: the logo on one side, the password form on
// the other. A right password calls on_success and closes the screen.
class LoginWindow : public QWidget {
    Q_OBJECT
public:
    explicit LoginWindow(std::function<void()> on_success = nullptr, QWidget* parent = nullptr);

    void _build_ui();
    QWidget* init_logo_side();
    QWidget* init_form_side();
    void _connect_signals();
    void _on_login_clicked();
    void _on_password_verified(bool is_valid);
    void _on_error(const QString& message);
    void _show_error(const QString& message);
    void _on_reset_success();
    void _on_forget_clicked();

    std::function<void()> on_success;
    std::function<void()> switch_to_reset;
    std::shared_ptr<AppLockViewModel> view_model;
    QLineEdit* password_input = nullptr;
    QLabel* status_label = nullptr;
    QPushButton* login_button = nullptr;
    QPushButton* forget_button = nullptr;
};

// The logo side shared by the two unlock screens.
QWidget* unlock_logo_side(const QString& background, const QString& subline, bool with_side_picture);

}  // namespace tavirel
