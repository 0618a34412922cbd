#pragma once

#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <memory>

class QDialog;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tavirel {

class NetRequestStatusView;
class UserProfileViewModel;

// The strip across the top of the main window: the page's title, the
// school's name, the offline notice, the wallet balance with its top-up
// button on the account pages, and one main button. It opens the login
// dialog when the web service refuses the stored token.
class HeaderBar : public QWidget {
    Q_OBJECT
public:
    explicit HeaderBar(const QString& title = QString(), const QString& school_name = QString(),
                       const QString& button_text = QString(),
                       std::function<void()> button_callback = nullptr, bool show_wallet = false);

    void set_title(const QString& text);
    void set_school_name(const QString& text);
    // The current school file's school ("<type> <name>"), empty when the
    // file has none; read afresh, so it follows a switch of school.
    void show_current_school();
    QPushButton* add_button(const QString& text, std::function<void()> callback = nullptr);
    void add_wallet_view();
    void hide_wallet_view();
    void show_wallet_view();
    void show_charge_dialog();
    void fetch_user_profile();
    void on_profile_loaded(const QVariantMap& profile_data);

    // Makes the login dialog the header opens; tests put a dialog of their
    // own here. The header owns and deletes what it returns.
    using DialogFactory = std::function<QDialog*()>;
    static DialogFactory& login_dialog_factory();
    static DialogFactory& charge_dialog_factory();

    const bool show_wallet;
    std::shared_ptr<UserProfileViewModel> user_profile_vm;
    bool login_dialog_visible = false;
    double last_login_dialog_shown_at = 0;
    const int min_seconds_to_next_show = 10;
    NetRequestStatusView* net_request_status_view;
    QLabel* title_label;
    QLabel* school_name_label;
    QLabel* info_label;
    QHBoxLayout* buttons_layout;
    QWidget* wallet_container = nullptr;
    QHBoxLayout* wallet_layout = nullptr;
    QLabel* balance_label = nullptr;
    QPushButton* charge_button = nullptr;
    QPushButton* main_button;

signals:
    // Every set_title, so that the frame can keep each page's title.
    void title_changed(const QString& text);

public slots:
    void show_login_dialog();
    void show_now_internet();
    void _hide_info_label();
};

// "1٬234٬567": grouped by thousands with the Arabic thousands separator,
// the digits as they are.
QString format_balance(const QVariant& amount);

}  // namespace tavirel
