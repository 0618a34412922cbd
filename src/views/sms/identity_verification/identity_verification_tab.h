#pragma once

#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <memory>
#include <optional>
#include <stdexcept>

#include "models/school.h"
#include "views/components/message_card.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace tavirel {

class UserProfileViewModel;
class VerifyIdentityFormToPdf;

// The national identification number's check-digit rule on the trimmed
// text: ten decimal digits of any script, not one ASCII digit ten times.
bool is_valid_iranian_national_code(const QString& national_code);

// The photograph as it may be uploaded: files of at most max_size_kb × 1024
// bytes unchanged, larger ones re-encoded once as a JPEG beside them, named
// with "_compressed" before the extension. Throws std::runtime_error with
// the reason when the image cannot be read or written.
QString compress_image_if_needed(const QString& image_path, int max_size_kb = 1000);

// The request for an SMS panel: the account's verification status from the
// shared profile, and until it is verified or under review the form that
// uploads the head's name, national code, address and the photograph of the
// stamped request letter, which the help card prints.
class IdentityVerificationTab : public QWidget, public MessageHost {
    Q_OBJECT
public:
    explicit IdentityVerificationTab(QWidget* parent = nullptr);

    void _on_profile_loaded();
    void load_offline();
    void _on_verification_status_ready(const QVariantMap& result);
    QWidget* create_loading_view();
    void _setup_ui();
    void _create_verification_form(QVBoxLayout* layout, const QString& message);
    void show_already_verified_status();
    void show_pending_verified_status(const QString& message);
    void show_help();
    static void _style_input(QLineEdit* widget);
    void _choose_id_card_image();
    void _show_image_preview(const QString& file_path);
    void _on_verify_identity();
    void print_form();

    std::optional<QString> id_card_image_path;
    QPointer<QFrame> help_card;
    QPointer<QLabel> image_preview_label;
    QPointer<QWidget> loading_view;
    QVBoxLayout* main_layout;
    std::shared_ptr<UserProfileViewModel> profile_vm;
    std::optional<School> school;
    QVBoxLayout* help_container = nullptr;
    QPointer<QScrollArea> content;  // the last build
    QPointer<QLabel> verification_label;
    QPointer<QLineEdit> name_input;
    QPointer<QLineEdit> national_code_input;
    QPointer<QLineEdit> address_input;
    QPointer<QPushButton> upload_button;
    QPointer<QPushButton> verify_identity_button;
    QPointer<QPushButton> print_form_btn;
    QPointer<VerifyIdentityFormToPdf> exporter;

signals:
    void identity_verified(const QVariantMap& result);

private:
    // Shows the text on a card and in the alert, both as plain text.
    void report(const QString& card_text, const QString& alert_text, const QString& level);
    bool uploading() const;

    bool offline_running_ = false;
};

}  // namespace tavirel
