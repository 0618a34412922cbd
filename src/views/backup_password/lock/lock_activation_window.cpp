/*
 * Shows a form for the start-up lock and passes its contents to AppLockViewModel. Answers come
 * back as signals: lock_status_changed sets the checkbox and decides what is visible,
 * error_occurred writes the status line. A failed set_lock() is noticed through error_reported_,
 * which is cleared before the call and read right after it, so the error signal has to arrive
 * before set_lock() returns.
 */
#include "views/backup_password/lock/lock_activation_window.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "di/viewmodel_providers.h"
#include "viewmodels/app_lock_view_model.h"
#include "views/components/style/button_style.h"

namespace tavirel {

namespace {
// The normal look of an input; _clear_field_styles() returns to it after _mark_field_invalid() has
// replaced it.
const QString kFieldStyle = QStringLiteral("padding: 6px;");
}

// The order matters: the slots use the widgets, so these are built first, and the signals are
// connected before load_lock_status() so that its answer is not missed.
LockActivationWindow::LockActivationWindow(QWidget* parent) : QWidget(parent) {
    setMinimumSize(540, 340);
    setStyleSheet(QStringLiteral("background-color: #f4f6f9;"));
    view_model = get_app_lock_viewmodel();
    _build_ui();
    _connect_signals();
    view_model->load_lock_status();
}

// Builds the card from top to bottom and leaves the form hidden; it appears once the status is
// loaded or the user asks for it.
void LockActivationWindow::_build_ui() {
    main_layout = new QVBoxLayout(this);
    main_layout->setAlignment(Qt::AlignCenter);
    wrapper = new QFrame();
    wrapper->setMaximumWidth(460);
    wrapper->setStyleSheet(QStringLiteral(
        "QFrame { background-color: white; border-radius: 12px; padding: 24px; border: 1px solid #ddd; }"));
    inner_layout = new QVBoxLayout(wrapper);
    inner_layout->setSpacing(14);

    title = new QLabel(QStringLiteral("🔐 تنظیمات قفل برنامه"));
    title->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: bold; color: #2c3e50;border:None;"));
    inner_layout->addWidget(title, 0, Qt::AlignHCenter);

    desc = new QLabel(QStringLiteral(
        "در صورت فعال‌سازی، هنگام اجرای برنامه رمز عبور درخواست "
        "می‌شود."));
    desc->setWordWrap(true);
    desc->setStyleSheet(QStringLiteral("font-size: 13px; color: #666;border:None;"));
    inner_layout->addWidget(desc);

    lock_checkbox = new QCheckBox(QStringLiteral("فعال‌سازی قفل برنامه"));
    lock_checkbox->setStyleSheet(QStringLiteral("font-size: 13px;border:None;"));
    // stateChanged also fires when code calls setChecked() with a new state, not just on a click;
    // _on_lock_status_loaded() depends on its order because of this.
    connect(lock_checkbox, &QCheckBox::stateChanged, this, [this] { _on_checkbox_toggle(); });
    inner_layout->addWidget(lock_checkbox);

    change_password_btn = new QPushButton(QStringLiteral("✏️ تغییر رمز عبور"));
    change_password_btn->setStyleSheet(button_style(QStringLiteral("default")));
    change_password_btn->hide();
    connect(change_password_btn, &QPushButton::clicked, this, &LockActivationWindow::_on_change_clicked);
    inner_layout->addWidget(change_password_btn);

    // Creates an input and appends it to inner_layout at once, so the order of the calls is the
    // order on screen.
    auto line_edit = [this](const QString& placeholder, bool password) {
        auto* e = new QLineEdit();
        e->setPlaceholderText(placeholder);
        if (password) e->setEchoMode(QLineEdit::Password);
        e->setStyleSheet(kFieldStyle);
        inner_layout->addWidget(e);
        return e;
    };
    new_password_input = line_edit(QStringLiteral("رمز عبور جدید"), true);
    confirm_password_input = line_edit(QStringLiteral("تکرار رمز عبور"), true);

    divider = new QFrame();
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: #ddd; margin: 12px 0;"));
    inner_layout->addWidget(divider);

    // Question and answer are shown as typed; only the two password fields hide their text.
    security_question_input =
        line_edit(QStringLiteral("پرسش امنیتی برای بازیابی رمز (مثلاً نام حیوان مورد علاقه)"), false);
    security_answer_input = line_edit(QStringLiteral("پاسخ به پرسش امنیتی، اگر این پاسخ داده شود رمز برداشته "
                                                     "می‌شود."),
                                      false);

    save_settings_btn = new QPushButton(QStringLiteral("💾 ذخیره تنظیمات"));
    save_settings_btn->setStyleSheet(button_style({.background_color = QStringLiteral("#3c8dbc")}));
    connect(save_settings_btn, &QPushButton::clicked, this, &LockActivationWindow::_on_save_clicked);
    inner_layout->addWidget(save_settings_btn);

    status_label = new QLabel();
    status_label->setStyleSheet(QStringLiteral("font-size: 13px; color: #777; margin-top: 6px;"));
    status_label->setAlignment(Qt::AlignCenter);
    status_label->setWordWrap(true);
    inner_layout->addWidget(status_label);

    main_layout->addWidget(wrapper);
    _toggle_form_visibility(false);
}

void LockActivationWindow::_connect_signals() {
    connect(view_model.get(), &AppLockViewModel::lock_status_changed, this,
            &LockActivationWindow::_on_lock_status_loaded);
    connect(view_model.get(), &AppLockViewModel::error_occurred, this, &LockActivationWindow::_on_error);
}

// With the lock on, the form is hidden and the change button offered; with it off, the reverse.
// The form can therefore be open while the box is unticked, which is why _on_save_clicked() also
// handles a disabled lock.
void LockActivationWindow::_on_lock_status_loaded(bool is_enabled) {
    // Must come first: a change to ticked runs _on_checkbox_toggle(), which shows the form and
    // hides the change button, and the next two lines then set both as the loaded status needs.
    lock_checkbox->setChecked(is_enabled);
    _toggle_form_visibility(!is_enabled);
    change_password_btn->setVisible(is_enabled);
}

// Ticking the box only opens the form, and nothing is stored until Save. Unticking it switches the
// lock off at once, with no password or question passed on.
void LockActivationWindow::_on_checkbox_toggle() {
    const bool checked = lock_checkbox->isChecked();
    _toggle_form_visibility(checked);
    change_password_btn->hide();
    if (checked) return;
    error_reported_ = false;
    view_model->set_lock(false, std::nullopt, std::nullopt, std::nullopt);
    // On failure _on_error() has already written its message, which this line would otherwise
    // overwrite.
    if (!error_reported_) _show_status(QStringLiteral("✅ تنظیمات با موفقیت ذخیره شد."));
}

// Opens the same form as a first activation. The box is still ticked, so saving needs the question
// and answer again along with the new password.
void LockActivationWindow::_on_change_clicked() { _toggle_form_visibility(true); }

void LockActivationWindow::_toggle_form_visibility(bool visible) {
    // The casts give the list one element type, as the pointers are of different classes.
    for (QWidget* w :
         {static_cast<QWidget*>(new_password_input), static_cast<QWidget*>(confirm_password_input),
          static_cast<QWidget*>(security_question_input), static_cast<QWidget*>(security_answer_input),
          static_cast<QWidget*>(save_settings_btn), static_cast<QWidget*>(divider)})
        w->setVisible(visible);
}

// With the lock on, the input is checked for empty fields, then length, then a matching repeat.
// The first failed check ends the save with the typed text kept for correction.
void LockActivationWindow::_on_save_clicked() {
    // Removes red borders of an earlier attempt, so only the fields wrong this time are marked.
    _clear_field_styles();
    const bool enabled = lock_checkbox->isChecked();
    // The unlock screen trims what is typed, so a password is kept trimmed
    // or it could never be entered there.
    const QString password = new_password_input->text().trimmed();
    const QString confirm = confirm_password_input->text().trimmed();
    const QString question = security_question_input->text().trimmed();
    const QString answer = security_answer_input->text().trimmed();
    if (enabled) {
        if (password.isEmpty() || confirm.isEmpty() || question.isEmpty() || answer.isEmpty()) {
            _show_status(QStringLiteral("⚠️ لطفاً همه فیلد\u200cها را پر کنید."),
                         true);
            _mark_empty_fields(password, confirm, question, answer);
            return;
        }
        // toUcs4() counts code points, where size() would count UTF-16 units: two emoji outside
        // the basic plane have a size() of 4 but count as 2 here and are refused.
        if (password.toUcs4().size() < 4) {
            _show_status(QStringLiteral("🔐 رمز عبور باید حداقل ۴ کاراکتر باشد."), true);
            _mark_field_invalid(new_password_input);
            return;
        }
        if (password != confirm) {
            _show_status(QStringLiteral("❌ رمز عبور و تکرار آن یکسان نیستند."), true);
            _mark_field_invalid(confirm_password_input);
            return;
        }
    }
    // Blocks a second save while this one runs; no return lies between here and the line that
    // enables the button again.
    save_settings_btn->setEnabled(false);
    error_reported_ = false;
    if (enabled)
        view_model->set_lock(true, password.toStdString(), question.toStdString(), answer.toStdString());
    else
        view_model->set_lock(false, std::nullopt, std::nullopt, std::nullopt);
    if (!error_reported_) {
        _show_status(QStringLiteral("✅ تنظیمات با موفقیت ذخیره شد."));
        // The label is the timer's context object, so if the window is closed and destroyed within
        // the 3 seconds, the lambda does not run on a dead label.
        QTimer::singleShot(3000, status_label, [label = status_label] { label->clear(); });
    }
    // Emptied so that the passwords do not wait in the hidden form and show up when it is opened
    // again.
    _clear_inputs();
    _toggle_form_visibility(false);
    change_password_btn->setVisible(enabled);
    save_settings_btn->setEnabled(true);
}

// Leaves error_reported_ alone, so a message about wrong input is not taken for a failed
// set_lock().
void LockActivationWindow::_show_status(const QString& message, bool error) {
    const QString color = error ? QStringLiteral("#c0392b") : QStringLiteral("#27ae60");
    status_label->setStyleSheet(QStringLiteral("font-size: 13px; color: ") + color +
                                QStringLiteral("; margin-top: 6px;"));
    status_label->setText(message);
}

// Also hears errors from load_lock_status(); the flag left set then does no harm, since it is
// cleared before each set_lock() call.
void LockActivationWindow::_on_error(const QString& message) {
    error_reported_ = true;
    _show_status(message, true);
}

void LockActivationWindow::_mark_field_invalid(QLineEdit* widget) {
    // Replaces the whole sheet, so the padding of kFieldStyle is repeated to keep the text in
    // place.
    widget->setStyleSheet(QStringLiteral("border: 1px solid red; padding: 6px;"));
}

// Marks every empty field at once, not just the first. The texts arrive trimmed, so a field
// holding only spaces is marked too.
void LockActivationWindow::_mark_empty_fields(const QString& pw, const QString& conf, const QString& q,
                                              const QString& a) {
    if (pw.isEmpty()) _mark_field_invalid(new_password_input);
    if (conf.isEmpty()) _mark_field_invalid(confirm_password_input);
    if (q.isEmpty()) _mark_field_invalid(security_question_input);
    if (a.isEmpty()) _mark_field_invalid(security_answer_input);
}

void LockActivationWindow::_clear_field_styles() {
    for (QLineEdit* e :
         {new_password_input, confirm_password_input, security_question_input, security_answer_input})
        e->setStyleSheet(kFieldStyle);
}

void LockActivationWindow::_clear_inputs() {
    for (QLineEdit* e :
         {new_password_input, confirm_password_input, security_question_input, security_answer_input})
        e->clear();
}

}  // namespace tavirel
