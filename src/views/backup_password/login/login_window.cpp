/*
 * Asks for the password before the program opens. A click sends the trimmed text to
 * AppLockViewModel, whose password_verified signal either shows an error or runs on_success and
 * closes the window. What follows a login and how the reset screen is reached are left to the two
 * callbacks, which the owner of the window supplies.
 */
#include "views/backup_password/login/login_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "di/viewmodel_providers.h"
#include "viewmodels/app_lock_view_model.h"
#include "views/components/asset_path.h"
#include "views/components/dialog/alert_dialog.h"
#include "views/components/style/button_style.h"

namespace tavirel {

// Returns a widget without a parent; the layout the caller adds it to takes ownership. The colour,
// the subline and the large picture are parameters so that each unlock screen can have its own.
QWidget* unlock_logo_side(const QString& background, const QString& subline_text, bool with_side_picture) {
    auto* side = new QWidget();
    side->setStyleSheet(QStringLiteral("background-color: %1;").arg(background));
    auto* layout = new QVBoxLayout(side);
    layout->setAlignment(Qt::AlignCenter);
    layout->setSpacing(5);

    auto picture = [](const QString& path, int width) {
        auto* label = new QLabel();
        const QPixmap pixmap(asset_path(path));
        // A picture that cannot be loaded leaves an empty label, and the screen still opens. Only
        // the width is given, so the height follows in proportion.
        if (!pixmap.isNull()) label->setPixmap(pixmap.scaledToWidth(width, Qt::SmoothTransformation));
        return label;
    };
    layout->addWidget(picture(QString::fromLatin1(kLogoPath), 180), 0, Qt::AlignHCenter);
    auto* headline = new QLabel(QStringLiteral("به تاویرل خوش آمدید ☀️"));
    headline->setStyleSheet(QStringLiteral("font-size: 22px; font-weight: bold; color: #333;"));
    layout->addWidget(headline, 0, Qt::AlignHCenter);
    auto* subline = new QLabel(subline_text);
    subline->setStyleSheet(QStringLiteral("font-size: 14px; color: #666; margin: 0 20px;"));
    layout->addWidget(subline, 0, Qt::AlignHCenter);
    for (QLabel* l : {headline, subline}) l->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    if (with_side_picture)
        layout->addWidget(picture(QStringLiteral("views/assets/images/side_bg.png"), 400), 0,
                          Qt::AlignHCenter);
    // Takes up spare height below the texts and pictures.
    layout->addItem(new QSpacerItem(5, 20, QSizePolicy::Minimum, QSizePolicy::Expanding));
    return side;
}

// switch_to_reset is not a parameter and starts empty; until it is assigned, the
// forgotten-password button does nothing. The signals are connected last because their slots write
// to status_label, which _build_ui() creates.
LoginWindow::LoginWindow(std::function<void()> on_success_, QWidget* parent)
    : QWidget(parent), on_success(std::move(on_success_)) {
    setWindowTitle(QStringLiteral("ورود به تاویرل"));
    setMinimumSize(980, 540);
    // Child widgets inherit this direction, and it mirrors the horizontal layout: the logo side,
    // added first, stands on the right.
    setLayoutDirection(Qt::RightToLeft);
    view_model = get_app_lock_viewmodel();
    _build_ui();
    _connect_signals();
}

void LoginWindow::_build_ui() {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The stretch factors share the width 2 to 3 between logo and form, as far as the minimum
    // sizes of the two sides allow.
    layout->addWidget(init_logo_side(), 2);
    layout->addWidget(init_form_side(), 3);
}

QWidget* LoginWindow::init_logo_side() {
    return unlock_logo_side(QStringLiteral("#e6e7e9"), QStringLiteral("مدیریت هوشمند مدرسه"), true);
}

QWidget* LoginWindow::init_form_side() {
    auto* side = new QWidget();
    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(60, 40, 60, 40);
    layout->setSpacing(20);
    layout->setAlignment(Qt::AlignTop);

    auto* title = new QLabel(QStringLiteral("ورود به حساب کاربری"));
    title->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: bold; color: #2c3e50;"));
    auto* subtitle = new QLabel(QStringLiteral("رمز عبور خود را وارد کنید تا وارد شوید"));
    subtitle->setStyleSheet(QStringLiteral("font-size: 13px; color: #555;"));

    password_input = new QLineEdit();
    password_input->setEchoMode(QLineEdit::Password);
    password_input->setPlaceholderText(QStringLiteral("رمز عبور"));
    password_input->setStyleSheet(QStringLiteral(
        "QLineEdit { padding: 10px; font-size: 14px; border: 1px solid #ccc; border-radius: 6px; "
        "background: #f9f9f9; } QLineEdit:focus { border-color: #64B5F6; background: white; }"));

    // Red from the start, since this line only ever shows errors.
    status_label = new QLabel();
    status_label->setStyleSheet(QStringLiteral("font-size: 12px; color: #e74c3c;"));

    login_button = new QPushButton(QStringLiteral("ورود"));
    login_button->setCursor(Qt::PointingHandCursor);
    login_button->setStyleSheet(button_style({.type = QStringLiteral("soft_blue")}));
    connect(login_button, &QPushButton::clicked, this, &LoginWindow::_on_login_clicked);

    forget_button = new QPushButton(QStringLiteral("رمز عبور را فراموش کرده‌اید؟"));
    forget_button->setFlat(true);
    forget_button->setCursor(Qt::PointingHandCursor);
    forget_button->setStyleSheet(
        QStringLiteral("QPushButton { color: #64B5F6; font-size: 13px; } QPushButton:hover { "
                       "text-decoration: underline; }"));
    connect(forget_button, &QPushButton::clicked, this, &LoginWindow::_on_forget_clicked);

    layout->addWidget(title);
    layout->addWidget(subtitle);
    layout->addWidget(password_input);
    layout->addWidget(status_label);
    layout->addWidget(login_button);
    // In a right-to-left window Qt mirrors AlignLeft, so the button sits at the right edge, where
    // the lines of text begin.
    layout->addWidget(forget_button, 0, Qt::AlignLeft);
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    return side;
}

// The window is the receiver, so Qt drops both connections when it is destroyed, even if the view
// model lives on.
void LoginWindow::_connect_signals() {
    connect(view_model.get(), &AppLockViewModel::password_verified, this,
            &LoginWindow::_on_password_verified);
    connect(view_model.get(), &AppLockViewModel::error_occurred, this, &LoginWindow::_on_error);
}

void LoginWindow::_on_login_clicked() {
    // Trimmed in the same way as when LockActivationWindow stores the password, so " abcd " typed
    // here matches a stored "abcd".
    const QString text = password_input->text().trimmed();
    if (text.isEmpty()) {
        _show_error(QStringLiteral("لطفاً رمز عبور را وارد کنید."));
        return;
    }
    // Gives no result here; the answer comes through _on_password_verified() or _on_error().
    view_model->verify_password(text.toStdString());
}

// A wrong password leaves the window open with the typed text in place, ready for another try.
void LoginWindow::_on_password_verified(bool is_valid) {
    if (!is_valid) {
        _show_error(QStringLiteral("رمز عبور اشتباه است."));
        return;
    }
    status_label->clear();
    // Runs before close(), so a window it opens is already visible; by default Qt quits the
    // application once the last visible window closes. With no callback the screen simply closes.
    if (on_success) on_success();
    close();
}

void LoginWindow::_on_error(const QString& message) { _show_error(message); }

void LoginWindow::_show_error(const QString& message) { status_label->setText(message); }

// Tells the user that the lock is gone, then goes on as after a login, without asking for a
// password. If the dialog is dismissed rather than accepted, the login screen stays open.
void LoginWindow::_on_reset_success() {
    AlertDialog dialog(
        QStringLiteral(
            "قفل برنامه برداشته شد. پس از ورود می‌توانید رمز جدید تنظیم "
            "کنید."),
        this);
    // exec() stands first in the condition, so the message is shown even when on_success is empty.
    if (dialog.exec() == QDialog::Accepted && on_success) {
        on_success();
        close();
    }
}

void LoginWindow::_on_forget_clicked() {
    if (switch_to_reset) switch_to_reset();
}

}  // namespace tavirel
