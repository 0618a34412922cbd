/*
 * Lays out the top strip and keeps its wallet part in step with the user profile view model. A
 * fetch goes out through fetch_user_profile, and its outcome comes back by signals: a loaded
 * profile ends in on_profile_loaded, while loading and errors go to the status view. The school
 * name is read from the school view model on request. The login and top-up dialogs come from
 * replaceable factories and run modally. The login dialog is also held back by a visible flag and
 * a minimum interval.
 */
#include "views/components/header/header_bar.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <iostream>

#include "config/clock.h"
#include "di/viewmodel_providers.h"
#include "utils/error_text.h"
#include "viewmodels/school_view_model.h"
#include "viewmodels/user_profile_view_model.h"
#include "views/components/dialog/login_dialog.h"
#include "views/components/net_request_status_view.h"
#include "views/components/style/header_bar_style.h"
#include "views/wallet_charge_dialog/dialog_charge_wallet.h"

namespace tavirel {

namespace {

// Worn by the info label only while the offline notice is up; _hide_info_label takes it off again.
const char* const notice_style =
    "background-color: #fdecea;"
    "color: #d32f2f;"
    "border: 1px solid #f5c6cb;"
    "border-radius: 6px;"
    "padding: 6px 12px;"
    "font-size: 13px;"
    "font-weight: bold;"
    "margin-top: 4px;";

}  // namespace

QString format_balance(const QVariant& amount) {
    const QLocale english(QLocale::English);
    QString text;
    if (amount.typeId() == QMetaType::Double) {
        const double value = amount.toDouble();
        // The bound keeps the cast to qlonglong well within range; larger values, infinities and
        // NaN take the other branch.
        if (value == std::floor(value) && std::fabs(value) < 1e15) {
            text = english.toString(static_cast<qlonglong>(value)) + QStringLiteral(".0");
        } else {
            text = english.toString(value, 'f', QLocale::FloatingPointShortest);
        }
    } else {
        text = english.toString(amount.toLongLong());
    }
    // The English locale writes its decimal mark as a point, so the commas replaced here are group
    // separators only.
    return text.replace(QLatin1Char(','), QChar(0x066C));
}

// The factory is made on the first call and returned by reference, so assigning to the result
// replaces it for every header in the process.
HeaderBar::DialogFactory& HeaderBar::login_dialog_factory() {
    static DialogFactory factory = [] { return static_cast<QDialog*>(new LoginDialog(nullptr)); };
    return factory;
}

HeaderBar::DialogFactory& HeaderBar::charge_dialog_factory() {
    static DialogFactory factory = [] { return static_cast<QDialog*>(new ChargeWalletDialog(nullptr)); };
    return factory;
}

HeaderBar::HeaderBar(const QString& title, const QString& school_name, const QString& button_text,
                     std::function<void()> button_callback, bool show_wallet)
    : QWidget(nullptr), show_wallet(show_wallet) {
    setStyleSheet(get_header_bar_style());
    setFixedHeight(70);

    user_profile_vm = get_user_profile_viewmodel();

    // Must exist before add_wallet_view, which puts it in the wallet row. Its callback fetches the
    // profile again.
    net_request_status_view = new NetRequestStatusView([this] { fetch_user_profile(); });
    // These connections come before add_wallet_view because that call may fetch at once, and
    // signals sent before connecting would be lost. The view model is shared and may outlive the
    // header; with the receiver as context, each connection ends when its receiver is destroyed.
    connect(user_profile_vm.get(), &UserProfileViewModel::profile_loaded, this,
            &HeaderBar::on_profile_loaded);
    connect(user_profile_vm.get(), &UserProfileViewModel::error_occurred, net_request_status_view,
            &NetRequestStatusView::show_error);
    connect(user_profile_vm.get(), &UserProfileViewModel::loading_started, net_request_status_view, [this] {
        net_request_status_view->show_loading(QStringLiteral("در حال دریافت موجودی کیف...."));
    });

    auto* main_layout = new QVBoxLayout(this);
    main_layout->setContentsMargins(12, 0, 12, 0);
    main_layout->setSpacing(0);

    auto* top_row = new QHBoxLayout();
    top_row->setSpacing(12);
    title_label = new QLabel(title);
    title_label->setObjectName(QStringLiteral("titleLabel"));
    title_label->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    title_label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    school_name_label = new QLabel(school_name);
    school_name_label->setObjectName(QStringLiteral("schoolNameLabel"));
    school_name_label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    info_label = new QLabel();
    info_label->setObjectName(QStringLiteral("infoLabel"));
    info_label->setStyleSheet(QStringLiteral(" color: #d32f2f;  font-size: 13px;   "));
    info_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    info_label->hide();
    top_row->addWidget(title_label);
    top_row->addWidget(school_name_label);
    top_row->addWidget(info_label);
    top_row->addStretch();
    buttons_layout = new QHBoxLayout();
    buttons_layout->setSpacing(8);
    buttons_layout->setAlignment(Qt::AlignRight);
    top_row->addLayout(buttons_layout);

    // Needs buttons_layout in place. Running before main_button is added, it puts the wallet ahead
    // of that button in the row.
    add_wallet_view();

    main_button = new QPushButton(button_text, this);
    main_button->setVisible(!button_text.isEmpty());
    // Calling an empty std::function throws, so a button without a callback is left unconnected.
    if (button_callback)
        connect(main_button, &QPushButton::clicked, this, [button_callback] { button_callback(); });
    buttons_layout->addWidget(main_button);

    // The labels and the wallet container were made without a parent; joining the layout installed
    // on this widget makes them its children, which then are deleted with it.
    main_layout->addLayout(top_row);
    auto* divider = new QWidget();
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background-color: #d1d5d8; border: none;"));
    main_layout->addWidget(divider);
}

// Emits title_changed on every call, even when the text is the same as before.
void HeaderBar::set_title(const QString& text) {
    title_label->setText(text);
    title_label->adjustSize();
    emit title_changed(text);
}

void HeaderBar::show_current_school() {
    QString text;
    try {
        // Either part may be missing: with no type and the name "X" the joined text is " X", and
        // trimming leaves "X".
        if (const auto school = get_school_viewmodel()->get_single_school())
            text = (QString::fromStdString(school->type.value_or("")) + QLatin1Char(' ') +
                    QString::fromStdString(school->name.value_or("")))
                       .trimmed();
    } catch (const std::exception& e) {
        std::cout << "[HeaderBar] school not read: " << e.what() << std::endl;
    }
    // Reached after a failed read too, with empty text, so the name of a previous school does not
    // linger.
    set_school_name(text);
}

void HeaderBar::set_school_name(const QString& text) {
    school_name_label->setText(text);
    school_name_label->adjustSize();
}

// The new button goes after those already in the row and belongs to the header; the returned
// pointer is for further setup, not for deletion.
QPushButton* HeaderBar::add_button(const QString& text, std::function<void()> callback) {
    auto* button = new QPushButton(text);
    button->setCursor(Qt::PointingHandCursor);
    if (callback) connect(button, &QPushButton::clicked, this, [callback] { callback(); });
    buttons_layout->addWidget(button);
    return button;
}

// Called once by the constructor. It creates the wallet widgets whether or not the wallet is
// wanted, so show_wallet_view can reveal them later; only with show_wallet set does it fetch the
// profile right away.
void HeaderBar::add_wallet_view() {
    wallet_container = new QWidget();
    wallet_layout = new QHBoxLayout(wallet_container);
    wallet_layout->setContentsMargins(0, 0, 0, 0);
    wallet_layout->setSpacing(5);
    balance_label = new QLabel();
    balance_label->setStyleSheet(QStringLiteral("font-size: 14px; color: #333; margin-left: 10px;"));
    balance_label->setAlignment(Qt::AlignVCenter);
    charge_button = new QPushButton(QStringLiteral("➕ افزایش فوری اعتبار"));
    charge_button->setCursor(Qt::PointingHandCursor);
    charge_button->setStyleSheet(
        QStringLiteral("QPushButton {"
                       " background-color: #4CAF50;"
                       " color: white;"
                       " border-radius: 8px;"
                       " padding: 6px 12px;"
                       " font-size: 13px;"
                       "}"
                       "QPushButton:hover {"
                       " background-color: #45a049;"
                       "}"));
    connect(charge_button, &QPushButton::clicked, this, &HeaderBar::show_charge_dialog);
    wallet_layout->addWidget(balance_label);
    wallet_layout->addWidget(net_request_status_view);
    wallet_layout->addWidget(charge_button);
    buttons_layout->addWidget(wallet_container);

    if (show_wallet)
        fetch_user_profile();
    else
        hide_wallet_view();
}

void HeaderBar::hide_wallet_view() { wallet_container->hide(); }

void HeaderBar::show_wallet_view() {
    fetch_user_profile();
    wallet_container->show();
}

void HeaderBar::show_charge_dialog() {
    // The dialog is deleted when this scope ends, after exec returns, and not with the header as
    // its parent. A factory may return null, and then nothing opens.
    std::unique_ptr<QDialog> dialog(charge_dialog_factory()());
    if (!dialog) return;
    // Passing the flags on keeps the dialog a window of its own; setParent with the parent alone
    // would reset them and embed it in the header.
    dialog->setParent(this, dialog->windowFlags());
    dialog->exec();
}

void HeaderBar::fetch_user_profile() {
    // The profile store may fail (a file that cannot be read); the status
    // line then says so, and nothing leaves the click or the signal.
    try {
        user_profile_vm->fetch_user_profile();
    } catch (const std::exception& e) {
        net_request_status_view->show_error(error_text(e));
    }
}

// Changes the label only for a usable balance; otherwise its earlier text stays.
void HeaderBar::on_profile_loaded(const QVariantMap& profile_data) {
    // A profile without "wallet" yields an empty map, and a wallet without "spendable_balance"
    // yields 0, so both show a balance of 0. A "wallet" that is present but not a map is ignored.
    const QVariant wallet_value = profile_data.value(QStringLiteral("wallet"), QVariantMap());
    if (wallet_value.typeId() != QMetaType::QVariantMap) return;
    const QVariant balance = wallet_value.toMap().value(QStringLiteral("spendable_balance"), 0);
    bool numeric = false;
    balance.toDouble(&numeric);
    if (!numeric || balance.typeId() == QMetaType::QString) return;
    balance_label->setText(QStringLiteral("🧾 اعتبار کیف: ") + format_balance(balance) +
                           QStringLiteral(" تومان"));
    net_request_status_view->hide();
}

// Opens at most one login dialog at a time, and not within 10 seconds of the last opening. Opened
// at second 100, it ignores a call at 105 and, once closed, accepts one at 110.
void HeaderBar::show_login_dialog() {
    const double now = clock::to_seconds(clock::now());
    const double elapsed = now - last_login_dialog_shown_at;
    // exec below runs its own event loop, so this slot can be called again while the dialog is
    // still open.
    if (login_dialog_visible) return;
    if (elapsed < min_seconds_to_next_show) return;
    login_dialog_visible = true;
    // Counted from the opening, not the closing. It is set before the factory runs, so a null
    // dialog also starts the wait.
    last_login_dialog_shown_at = now;
    std::unique_ptr<QDialog> dialog(login_dialog_factory()());
    if (!dialog) {
        login_dialog_visible = false;
        return;
    }
    connect(dialog.get(), &QDialog::finished, this, [this](int) { login_dialog_visible = false; });
    dialog->exec();
    // Clears the flag for an exec that ends without the finished signal too, as when the dialog is
    // merely hidden; a flag left set would block every later login dialog.
    login_dialog_visible = false;
}

void HeaderBar::show_now_internet() {
    info_label->setText(QStringLiteral("🌐 ارتباط با اینترنت برقرار نیست. لطفاً اتصال خود را بررسی کنید."));
    info_label->setStyleSheet(QString::fromLatin1(notice_style));
    info_label->setVisible(true);
    // With the header as context, the timer does nothing once the header is gone.
    QTimer::singleShot(5000, this, &HeaderBar::_hide_info_label);
}

void HeaderBar::_hide_info_label() {
    info_label->setVisible(false);
    info_label->setText(QString());
    info_label->setStyleSheet(QString());
}

}  // namespace tavirel
