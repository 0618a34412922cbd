/*
 * Logs the school's manager in with a one-time code sent by SMS. The dialog loads the school, asks
 * the profile view model to send a code and later to verify it, and reacts to the view model's
 * signals. One flag, is_processing, is raised when loading starts and lowered by each of the three
 * result handlers; while it is up, the buttons are disabled. After a verified code the stored
 * token is given to the HTTP client, which repeats its last request, and the dialog closes itself
 * shortly afterwards.
 */
#include "views/components/dialog/login_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>

#include "di/repository_providers.h"
#include "di/viewmodel_providers.h"
#include "repositories/app_meta/app_meta_repository.h"
#include "services/api/http_client.h"
#include "utils/error_text.h"
#include "viewmodels/school_view_model.h"
#include "viewmodels/user_profile_view_model.h"
#include "views/components/dialog/dialog_enter_keys.h"
#include "views/components/navigation_manager.h"
#include "views/components/style/button_style.h"

namespace tavirel {

namespace {

// An absent value becomes an empty string. Escaping keeps a name such as "A<B" from being read as
// markup in the rich-text label.
QString esc(const std::optional<std::string>& v) {
    return QString::fromStdString(v.value_or("")).toHtmlEscaped();
}

}  // namespace

LoginDialog::LoginDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("ورود به حساب نیاز است"));
    setWindowModality(Qt::ApplicationModal);
    setMinimumWidth(500);
    setLayoutDirection(Qt::RightToLeft);

    // The view models and the timer must exist before _connect_signals, which uses them as
    // senders, and the widgets before refresh, which writes to them.
    profile_vm = get_user_profile_viewmodel();
    school_vm = get_school_viewmodel();
    timer = new QTimer(this);
    timer->setInterval(1000);

    _setup_ui();
    _connect_signals();
    refresh();
}

void LoginDialog::_setup_ui() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(15);

    message_container = new QVBoxLayout();
    layout->addLayout(message_container);

    auto* heading = new QLabel(QStringLiteral("🔐 ورود به اکانت تاویرل"));
    heading->setAlignment(Qt::AlignCenter);
    heading->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: bold; color: #2c3e50;"));
    layout->addWidget(heading);

    auto* description =
        new QLabel(QStringLiteral("برای استفاده از امکانات کامل مثل سامانه پیامکی و... وارد شوید."));
    description->setAlignment(Qt::AlignCenter);
    description->setStyleSheet(QStringLiteral("font-size: 12px; font-weight: normal; color: #2c3e50;"));
    layout->addWidget(description);

    school_info_label = new QLabel();
    school_info_label->setWordWrap(true);
    school_info_label->setStyleSheet(QStringLiteral(
        "background-color: #f8f9fa; padding: 14px; border-radius: 10px; font-size: 14px; color: #34495e;"
        " min-height: 70px;"));
    layout->addWidget(school_info_label);

    auto* row = new QHBoxLayout();
    edit_profile_button = new QPushButton(QStringLiteral("✏️ ویرایش مشخصات ورود"));
    edit_profile_button->setStyleSheet(button_style(QStringLiteral("soft_blue")));
    edit_profile_button->setCursor(Qt::PointingHandCursor);
    send_code_button = new QPushButton(QStringLiteral("📨 دریافت کد ورود با پیامک"));
    send_code_button->setStyleSheet(button_style(QStringLiteral("soft_green")));
    send_code_button->setCursor(Qt::PointingHandCursor);
    row->addWidget(edit_profile_button);
    row->addItem(new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row->addWidget(send_code_button);
    layout->addLayout(row);

    code_input = new QLineEdit();
    code_input->setPlaceholderText(QStringLiteral("کد یکبار مصرف را وارد کنید"));
    code_input->setAlignment(Qt::AlignCenter);
    // Longer input is cut by the line edit, so at most six characters reach _on_verify_code.
    code_input->setMaxLength(6);
    code_input->setStyleSheet(
        QStringLiteral("font-size: 18px; padding: 8px; border: 2px solid #bdc3c7; border-radius: 8px;"));
    // The code field, the countdown and the login button stay hidden until _show_code_entry_ui,
    // after a code has been sent.
    code_input->hide();
    layout->addWidget(code_input);

    timer_label = new QLabel();
    timer_label->setAlignment(Qt::AlignCenter);
    timer_label->setStyleSheet(QStringLiteral("color: #e67e22; font-weight: bold;"));
    timer_label->hide();
    layout->addWidget(timer_label);

    verify_button = new QPushButton(QStringLiteral("ورود"));
    verify_button->setStyleSheet(button_style(QStringLiteral("soft_green")));
    verify_button->setCursor(Qt::PointingHandCursor);
    verify_button->hide();
    layout->addWidget(verify_button);
}

void LoginDialog::_connect_signals() {
    connect(send_code_button, &QPushButton::clicked, this, &LoginDialog::_on_send_code);
    connect(verify_button, &QPushButton::clicked, this, &LoginDialog::_on_verify_code);
    connect(edit_profile_button, &QPushButton::clicked, this, &LoginDialog::_on_edit_profile);
    // This button closes the dialog without logging in, so Enter in the code field must not press
    // it.
    DialogEnterKeys::mark_discarding(edit_profile_button);
    connect(timer, &QTimer::timeout, this, &LoginDialog::_update_timer);
    connect(profile_vm.get(), &UserProfileViewModel::loading_started, this,
            &LoginDialog::_on_loading_started);
    connect(profile_vm.get(), &UserProfileViewModel::code_sent, this, &LoginDialog::_on_code_sent);
    connect(profile_vm.get(), &UserProfileViewModel::code_verified, this, &LoginDialog::_on_code_verified);
    connect(profile_vm.get(), &UserProfileViewModel::error_occurred, this, &LoginDialog::_on_error_occurred);
}

// Brings the dialog back to its first step and reloads the school. The reset has to come first: it
// enables all three buttons, and would otherwise undo the disabling of the send button when no
// school is found or loading fails.
void LoginDialog::refresh() {
    _reset_ui_state();
    try {
        school = school_vm->get_single_school();
        if (!school) {
            school_info_label->setText(QStringLiteral("❌ اطلاعات مدرسه یافت نشد."));
            send_code_button->setEnabled(false);
            return;
        }
        // Kept unescaped because it is also the argument of the login signals; it is escaped only
        // where it enters the label. A school without a mobile gives an empty string, which
        // _on_send_code turns down.
        username = QString::fromStdString(school->admin_mobile.value_or(""));
        // Values of the school file go into the label's rich text escaped.
        const QString admin = school->admin_name ? esc(school->admin_name) : QStringLiteral("-");
        school_info_label->setText(QStringLiteral("🏠 نام مدرسه: <b>") + esc(school->name) +
                                   QStringLiteral("</b><br>📘 مدیر: <b>") + admin +
                                   QStringLiteral("</b><br>📱 شماره مدیر: <b dir='ltr'>") +
                                   username->toHtmlEscaped() + QStringLiteral("</b>"));
        send_code_button->setEnabled(true);
    } catch (const std::exception& e) {
        school_info_label->setText(QStringLiteral("❌ خطا: ") + error_text(e).toHtmlEscaped());
        send_code_button->setEnabled(false);
    }
}

void LoginDialog::_reset_ui_state() {
    code_input->clear();
    code_input->hide();
    verify_button->hide();
    timer_label->hide();
    send_code_button->show();
    // Stopped so that a countdown from an earlier code cannot go on and change the label or the
    // send button after the reset.
    timer->stop();
    is_processing = false;
    _update_button_states();
    if (message_card) {
        MessageCard* old = message_card;
        // Dropping the parent takes the old card out of the dialog at once, while deleteLater
        // frees it only when control is back in the event loop. The pointer is cleared so that the
        // next reset does not touch it again.
        old->setParent(nullptr);
        old->deleteLater();
        message_card = nullptr;
    }
}

// Applies is_processing to the three buttons together. Anything that needs one of them disabled
// for another reason must do so after this call.
void LoginDialog::_update_button_states() {
    const Qt::CursorShape shape = is_processing ? Qt::WaitCursor : Qt::PointingHandCursor;
    for (QPushButton* b : {send_code_button, verify_button, edit_profile_button}) {
        b->setEnabled(!is_processing);
        b->setCursor(shape);
    }
}

void LoginDialog::_on_send_code() {
    if (is_processing) return;
    // The username is missing until refresh has loaded a school, and empty when that school has no
    // mobile. Passing this check is what allows the school to be dereferenced below.
    if (!username || username->isEmpty()) {
        show_message(*this, QStringLiteral("شماره موبایل مدیر ثبت نشده است."), QStringLiteral("error"));
        return;
    }
    profile_vm->send_code(*school);
}

// The busy state follows the view model's signal, not the click, so it covers sending and
// verifying alike if both announce themselves through it.
void LoginDialog::_on_loading_started() {
    is_processing = true;
    _update_button_states();
}

void LoginDialog::_on_code_sent(const QVariantMap& result) {
    is_processing = false;
    _update_button_states();
    // A refused request can arrive through this signal too, as a map with an "error" key. The
    // dialog then stays on the step it was on, with no countdown started.
    if (result.contains(QStringLiteral("error"))) {
        show_message(*this, result.value(QStringLiteral("error")).toString(), QStringLiteral("error"));
        return;
    }
    remaining_seconds = profile_vm->resend_delay;
    _show_code_entry_ui();
    show_message(*this,
                 QStringLiteral("کد برای ") + username.value_or(QString()) + QStringLiteral(" ارسال شد."),
                 QStringLiteral("success"));
    _start_timer();
}

void LoginDialog::_show_code_entry_ui() {
    // Hidden for the length of the countdown, which is what holds back a second request;
    // _update_timer shows it again.
    send_code_button->hide();
    code_input->show();
    verify_button->show();
    timer_label->show();
    code_input->setFocus();
}

// The first timeout comes only after a full interval, so the label is filled once by hand.
// Otherwise it would be blank or show old text for a second.
void LoginDialog::_start_timer() {
    _update_timer();
    timer->start();
}

void LoginDialog::_update_timer() {
    // Shows the value and then lowers it, so zero is displayed as well. Starting from 2, the label
    // reads 00:02, 00:01 and 00:00, the count reaches -1, and the next tick offers sending again.
    if (remaining_seconds >= 0) {
        // Minutes and seconds are padded to two digits: 95 seconds give 01:35.
        timer_label->setText(QStringLiteral("⏳ تا ارسال مجدد: %1:%2")
                                 .arg(remaining_seconds / 60, 2, 10, QLatin1Char('0'))
                                 .arg(remaining_seconds % 60, 2, 10, QLatin1Char('0')));
        --remaining_seconds;
    } else {
        timer->stop();
        send_code_button->show();
        timer_label->setText(QStringLiteral("🔄 می\u200cتوانید دوباره کد ارسال کنید."));
    }
}

void LoginDialog::_on_verify_code() {
    if (is_processing) return;
    // Spaces around a pasted code are dropped, and a code of nothing but spaces counts as empty.
    const QString code = code_input->text().trimmed();
    if (code.isEmpty()) {
        show_message(*this, QStringLiteral("کد را وارد کنید."), QStringLiteral("error"));
        return;
    }
    profile_vm->verify_code(*school, code.toStdString());
}

// Ends in exactly one of the two signals: login_failed when the service reports an error or no
// token can be read, login_successful otherwise. After a failure the dialog stays open with the
// code field as it was.
void LoginDialog::_on_code_verified(const QVariantMap& result) {
    is_processing = false;
    _update_button_states();
    const QString user = username.value_or(QString());
    if (result.contains(QStringLiteral("error"))) {
        show_message(*this, result.value(QStringLiteral("error")).toString(), QStringLiteral("error"));
        emit login_failed(user);
        return;
    }
    // A login without a stored token would only fail again at the next
    // request: the user stays here and may try once more.
    if (!on_login_success()) {
        show_message(*this, QStringLiteral("❌ اطلاعات ورود ذخیره نشد. لطفاً دوباره تلاش کنید."),
                     QStringLiteral("error"));
        emit login_failed(user);
        return;
    }
    show_message(*this, QStringLiteral("ورود موفقیت\u200cآمیز بود."), QStringLiteral("success"));
    emit login_successful(user);
    // The delay leaves the success message readable for a moment. With the dialog as context, the
    // call is dropped if the dialog is destroyed first.
    QTimer::singleShot(800, this, &QDialog::accept);
}

// Expects the token to be in the app metadata already when code_verified arrives, because the
// signal's map is not searched for one. A read that throws, an absent token and an empty one all
// return false and leave the HTTP client untouched.
bool LoginDialog::on_login_success() {
    std::optional<std::string> token;
    try {
        token = get_app_meta_repository()->load(AppMetaRepository::TOKEN_KEY);
    } catch (const std::exception&) {
        return false;
    }
    if (!token || token->empty()) return false;
    HttpClient& client = get_http_client();
    // Must come before the retry, so that the repeated request can carry the new token.
    client.set_token(*token);
    // The client repeats the request the service refused, which opened this
    // dialog; its answer is not needed here.
    client.retry_last_request();
    return true;
}

// Lowers the busy flag as the other result handlers do; without this the buttons would stay
// disabled after an error.
void LoginDialog::_on_error_occurred(const QString& error) {
    is_processing = false;
    _update_button_states();
    show_message(*this, error, QStringLiteral("error"));
}

void LoginDialog::_on_edit_profile() {
    // Closing comes first because the dialog is application modal and would block the page being
    // opened. exec() returns Accepted here just as after a login, so only login_successful tells
    // that a login took place.
    accept();
    // The context is qApp and the lambda captures nothing, so the page still opens if the dialog
    // has been destroyed within the 100 ms.
    QTimer::singleShot(100, qApp, [] { NavigationManager::go_to(QStringLiteral("org")); });
}

ModalAnswers<bool>& LoginDialog::answers() {
    static ModalAnswers<bool> a;
    return a;
}

// Records the title before looking for a queued answer, so calls answered from the queue are
// listed too.
int LoginDialog::exec() {
    answers().shown << windowTitle();
    // A queued true or false goes through the real accept() or reject(), so their signals are
    // emitted and result() holds the matching code, without an event loop being run.
    if (auto answer = answers().take()) {
        *answer ? accept() : reject();
        return QDialog::result();
    }
    return QDialog::exec();
}

}  // namespace tavirel
