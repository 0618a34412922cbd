#pragma once

#include <QString>
#include <QWidget>
#include <memory>

#include "models/app_version.h"

class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;

namespace tavirel {

class AboutAppVersionViewModel;

// The about tab: the program's card with the installed and the latest
// published version, the download of a newer one, the contacts and the
// developer's note. The latest version comes from the shared view-model.
class AboutUsPage : public QWidget {
    Q_OBJECT
public:
    explicit AboutUsPage(QWidget* parent = nullptr);

    void _on_version_loading();
    void _on_version_loaded(const AppVersion& app_version);
    void _on_version_error(const QString& error_msg);
    void _on_update_required(const AppVersion& app_version);
    void _retry_fetch_version();
    void _on_update_clicked();

    std::shared_ptr<AboutAppVersionViewModel> about_viewmodel;
    QString app_download_link;
    QLabel* version_label = nullptr;
    QPushButton* retry_button = nullptr;
    QPushButton* update_button = nullptr;

private:
    void _init_ui();
    void _setup_main_layout();
    void _setup_viewmodel();
    void _connect_signals();
    QFrame* _create_card();
    QHBoxLayout* _create_header_layout();
    QHBoxLayout* _create_version_layout();
    QLabel* _create_tell_a_freand();
    QLabel* _create_contact_label();
    QLabel* _create_developer_label();
    void _show_waiting();
};

}  // namespace tavirel
