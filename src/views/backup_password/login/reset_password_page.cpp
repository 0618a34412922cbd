/*
 * Builds the page that takes a forgotten lock off and runs its two ways of doing so. After
 * construction the page works by events: a click passes the input to the view model, and the
 * outcome comes back as a signal handled here. Wrong answers raise failed_attempts, which in the
 * end brings up the SMS button. Both ways meet in unlock(), and a finished recovery leaves through
 * reset_successful, so the owner of the page decides what to show next.
 */
#include "views/backup_password/login/reset_password_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <exception>

#include "di/viewmodel_providers.h"
#include "utils/error_text.h"
#include "viewmodels/app_lock_view_model.h"
#include "viewmodels/school_view_model.h"
#include "views/backup_password/login/login_window.h"
#include "views/components/dialog/alert_dialog.h"

namespace tavirel {

namespace {
constexpr int kAttemptsBeforeSms = 10;
}

// The order of the last three calls matters. The signals are connected before
// load_security_question, since an answer emitted during that call would otherwise be lost, and
// the widgets exist by then, because _on_question_loaded writes into question_label.
ResetPasswordPage::ResetPasswordPage(QWidget* parent) : QWidget(parent) {
    setMinimumSize(980, 540);
    setLayoutDirection(Qt::RightToLeft);
    view_model = get_app_lock_viewmodel();
    school_vm = get_school_viewmodel();
    // A school that can't be read doesn't keep the page from opening: the security question works
    // without it, and _on_send_code then refuses every number.
    try {
        school = school_vm->get_single_school();
    } catch (const std::exception&) {
        school.reset();
    }
    _connect_viewmodel_signals();
    _init_ui();
    view_model->load_security_question();
}

void ResetPasswordPage::_init_ui() {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(init_logo_side(), 2);
    layout->addWidget(init_form_side(), 3);
}

void ResetPasswordPage::_connect_viewmodel_signals() {
    // The page is the receiver, so Qt drops these connections when it is destroyed, even if the
    // shared view model lives on.
    connect(view_model.get(), &AppLockViewModel::security_question_loaded, this,
            &ResetPasswordPage::_on_question_loaded);
    connect(view_model.get(), &AppLockViewModel::security_answer_verified, this,
            &ResetPasswordPage::_on_answer_verified);
    connect(view_model.get(), &AppLockViewModel::error_occurred, this, &ResetPasswordPage::_on_error);
    connect(view_model.get(), &AppLockViewModel::sms_code_verified, this,
            &ResetPasswordPage::_on_sms_code_verified);
    connect(view_model.get(), &AppLockViewModel::sms_code_sent, this, &ResetPasswordPage::_on_sms_code_sent);
}

QWidget* ResetPasswordPage::init_logo_side() {
    return unlock_logo_side(QStringLiteral("#f9f9f9"), QStringLiteral("بازیابی رمز ورود به برنامه"), false);
}

// The call order below is the order on screen from top to bottom. Widgets are created without a
// parent and get one when they are added to a layout, which also hands over their deletion.
QWidget* ResetPasswordPage::init_form_side() {
    auto* side = new QWidget();
    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(60, 40, 60, 40);
    layout->setSpacing(20);
    layout->setAlignment(Qt::AlignTop);
    auto* title = new QLabel(QStringLiteral("بازیابی رمز ورود"));
    title->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: bold; color: #2c3e50;"));
    layout->addWidget(title);
    message_container = new QVBoxLayout();
    layout->addLayout(message_container);
    _build_security_question_section(layout);
    sms_toggle_button = _create_main_button(QStringLiteral("🔁 بازیابی با پیامک"));
    sms_toggle_button->hide();
    connect(sms_toggle_button, &QPushButton::clicked, this, &ResetPasswordPage::_on_toggle_sms_form);
    layout->addWidget(sms_toggle_button);
    _build_sms_recovery_section(layout);
    _build_back_button(layout);
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    return side;
}

void ResetPasswordPage::_build_security_question_section(QVBoxLayout* layout) {
    question_label = new QLabel(QStringLiteral("در حال بارگذاری پرسش امنیتی..."));
    question_label->setStyleSheet(QStringLiteral("font-size: 15px; color: #2c3e50; margin-bottom: 5px;"));
    question_label->setWordWrap(true);
    answer_input = _create_line_edit(QStringLiteral("پاسخ خود را وارد کنید"));
    reset_button = _create_main_button(QStringLiteral("✔️ تأیید و بازنشانی رمز"));
    connect(reset_button, &QPushButton::clicked, this, &ResetPasswordPage::_on_reset_by_question);
    layout->addWidget(question_label);
    layout->addWidget(answer_input);
    layout->addWidget(reset_button);
}

void ResetPasswordPage::_build_sms_recovery_section(QVBoxLayout* layout) {
    sms_recovery_widget = new QWidget();
    auto* box = new QVBoxLayout(sms_recovery_widget);
    box->setSpacing(12);
    box->setContentsMargins(0, 20, 0, 0);
    const QString notice = QStringLiteral("font-size: 13px; color: #e67e22;");
    sms_active_label =
        new QLabel(QStringLiteral("گویا در بازیابی رمز به مشکل رسیدید، روش بازیابی از طریق پیامک فعال شد"));
    info_label =
        new QLabel(QStringLiteral("🔐 برای امنیت بیشتر، در هر روز فقط یک پیامک بازیابی ارسال "
                                  "می‌شود."));
    for (QLabel* l : {sms_active_label, info_label}) {
        l->setStyleSheet(notice);
        l->setWordWrap(true);
        box->addWidget(l);
    }
    phone_input = _create_line_edit(QStringLiteral("شماره موبایل را وارد کنید"));
    send_code_button = _create_main_button(QStringLiteral("📨 ارسال کد بازیابی پیامک"));
    connect(send_code_button, &QPushButton::clicked, this, &ResetPasswordPage::_on_send_code);
    verify_code_input = _create_line_edit(QStringLiteral("کد ارسال‌شده را وارد کنید"));
    // Hidden on its own and not only through sms_recovery_widget: Qt keeps an explicitly hidden
    // child out of sight when its parent is shown, so the code field and its button wait for
    // _on_send_code.
    verify_code_input->hide();
    verify_code_button = _create_main_button(QStringLiteral("✔️ تأیید کد"));
    verify_code_button->hide();
    connect(verify_code_button, &QPushButton::clicked, this, &ResetPasswordPage::_on_verify_sms_code);
    box->addWidget(phone_input);
    box->addWidget(send_code_button);
    box->addWidget(verify_code_input);
    box->addWidget(verify_code_button);
    sms_recovery_widget->hide();
    layout->addWidget(sms_recovery_widget);
}

void ResetPasswordPage::_build_back_button(QVBoxLayout* layout) {
    back_button = new QPushButton(QStringLiteral("بازگشت به صفحه ورود"));
    back_button->setCursor(Qt::PointingHandCursor);
    back_button->setStyleSheet(QStringLiteral(
        "QPushButton { background: transparent; color: #6001d2; font-size: 14px; padding: 8px; "
        "text-align: left; border: none; } QPushButton:hover { text-decoration: underline; }"));
    connect(back_button, &QPushButton::clicked, this, &ResetPasswordPage::_on_back_to_login);
    layout->addWidget(back_button);
}

QLineEdit* ResetPasswordPage::_create_line_edit(const QString& placeholder) {
    auto* e = new QLineEdit();
    e->setPlaceholderText(placeholder);
    e->setStyleSheet(QStringLiteral(
        "QLineEdit { padding: 10px; font-size: 14px; border: 1px solid #ccc; border-radius: 6px; "
        "background: #f9f9f9; } QLineEdit:focus { border-color: #6001d2; background: white; }"));
    return e;
}

QPushButton* ResetPasswordPage::_create_main_button(const QString& text) {
    auto* b = new QPushButton(text);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral(
        "QPushButton { background-color: #6001d2; color: white; border: none; border-radius: 6px; "
        "height: 38px; font-size: 15px; } QPushButton:hover { background-color: #4b00aa; } "
        "QPushButton:disabled { background-color: #aaa; }"));
    return b;
}

void ResetPasswordPage::_on_question_loaded(const QString& question) {
    // The label detects rich text by its tags, so the question is escaped first: one with a "<" in
    // it shows as typed and can't open a tag of its own.
    question_label->setText(QStringLiteral("پرسش امنیتی: <b>") + question.toHtmlEscaped() +
                            QStringLiteral("</b>"));
}

// The result is read from error_reported_: it is cleared, set_lock(false) runs, and _on_error sets
// it if error_occurred is emitted. This works only while that signal arrives before set_lock
// returns, as in a direct connection on one thread; a queued one would come too late and the
// method would return true.
bool ResetPasswordPage::unlock() {
    error_reported_ = false;
    view_model->set_lock(false);
    return !error_reported_;
}

void ResetPasswordPage::_on_answer_verified(bool valid) {
    if (valid) {
        // The user has proved the answer and goes in; only a lock that was
        // really switched off is called off.
        if (unlock())
            show_message(*this, QStringLiteral("پاسخ صحیح بود. قفل برنامه غیرفعال شد."),
                         QStringLiteral("success"));
        emit reset_successful();
        return;
    }
    ++failed_attempts;
    show_message(*this, QStringLiteral("پاسخ نادرست است."), QStringLiteral("error"));
    // After the ninth wrong answer 9 >= 10 fails and the button stays hidden; the tenth shows it.
    // Later wrong answers call this again, which changes nothing on a button already shown.
    if (failed_attempts >= kAttemptsBeforeSms) _show_sms_recovery();
}

// Serves every error the view model reports and doubles as the failure mark for unlock(); the flag
// stays set until the next unlock() clears it.
void ResetPasswordPage::_on_error(const QString& msg) {
    error_reported_ = true;
    show_message(*this, QStringLiteral("خطا: ") + msg, QStringLiteral("error"));
}

void ResetPasswordPage::_on_sms_code_verified(const QVariantMap& result) {
    // A map without a "success" key yields an invalid QVariant, which converts to false, so an
    // incomplete result counts as a refusal.
    if (!result.value(QStringLiteral("success")).toBool()) {
        show_message(*this,
                     result.contains(QStringLiteral("message"))
                         ? result.value(QStringLiteral("message")).toString()
                         : QStringLiteral("کد اشتباه است یا منقضی شده."),
                     QStringLiteral("error"));
        return;
    }
    QString message;
    // unlock() runs before the dialog opens, so the text can tell whether the lock is really off.
    // If it isn't, _on_error has already shown the reason on the page.
    if (unlock())
        message = result.contains(QStringLiteral("message"))
                      ? result.value(QStringLiteral("message")).toString()
                      : QStringLiteral("کد صحیح بود. قفل برنامه غیرفعال شد.");
    else
        message = QStringLiteral(
            "کد صحیح بود، اما قفل برنامه غیرفعال نشد و در اجرای بعدی دوباره رمز خواسته "
            "می‌شود.");
    AlertDialog dialog(message, nullptr);
    if (dialog.exec() == QDialog::Accepted) emit reset_successful();
}

void ResetPasswordPage::_on_sms_code_sent(const QString& message) {
    show_message(*this, message, QStringLiteral("success"));
}

void ResetPasswordPage::_on_reset_by_question() {
    const QString answer = answer_input->text().trimmed();
    if (answer.isEmpty()) {
        show_message(*this, QStringLiteral("لطفاً پاسخ را وارد کنید."), QStringLiteral("error"));
        return;
    }
    // toStdString gives UTF-8, so a Persian answer keeps its letters. The verdict arrives through
    // _on_answer_verified.
    view_model->verify_security_answer(answer.toStdString());
}

void ResetPasswordPage::_on_toggle_sms_form() {
    // The casts give the list one element type; from a label, a line edit and buttons the compiler
    // could not deduce one.
    for (QWidget* w : {static_cast<QWidget*>(question_label), static_cast<QWidget*>(answer_input),
                       static_cast<QWidget*>(reset_button), static_cast<QWidget*>(sms_toggle_button)})
        w->hide();
    sms_recovery_widget->show();
}

void ResetPasswordPage::_on_send_code() {
    const QString phone = phone_input->text().trimmed();
    // Both a missing school and a school without a mobile give an empty string. That can't match,
    // since an empty input is turned away first.
    const QString stored = school ? QString::fromStdString(school->admin_mobile.value_or("")) : QString();
    if (phone.isEmpty()) {
        show_message(*this, QStringLiteral("شماره موبایل را وارد کنید."), QStringLiteral("error"));
        return;
    }
    // This is an exact text comparison with only the typed side trimmed: the same number written
    // with a country prefix or with spaces inside is refused.
    if (!school || phone != stored) {
        show_message(*this, QStringLiteral("برای این مدرسه از این شماره موبایل استفاده نشده."),
                     QStringLiteral("error"));
        return;
    }
    try {
        view_model->send_sms_code(*school);
    } catch (const std::exception& e) {
        show_message(*this, QStringLiteral("خطا در ارسال کد: ") + error_text(e), QStringLiteral("error"));
        return;
    }
    // Nothing on this page enables the button again, so after a send that did not throw the page
    // asks for no second code. After a throw it stays enabled for another try.
    send_code_button->setEnabled(false);
    verify_code_input->show();
    verify_code_button->show();
}

void ResetPasswordPage::_on_verify_sms_code() {
    const QString code = verify_code_input->text().trimmed();
    if (code.isEmpty()) {
        show_message(*this, QStringLiteral("لطفاً کد را وارد کنید."), QStringLiteral("error"));
        return;
    }
    // The verify button shows only after a send, which needed a school, so the test guards the
    // dereference and isn't a normal branch.
    if (school) view_model->verify_sms_code(*school, code.toStdString());
}

void ResetPasswordPage::_on_back_to_login() { emit back_to_login(); }

void ResetPasswordPage::_show_sms_recovery() { sms_toggle_button->show(); }

}  // namespace tavirel
