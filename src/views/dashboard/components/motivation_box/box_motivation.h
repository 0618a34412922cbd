#pragma once

#include <QByteArray>
#include <QFrame>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <optional>
#include <string>

class QLabel;
class QVBoxLayout;

namespace tavirel {

class AccurateDateTimeService;
class HoverableImageLabel;
class ImageFetcherThread;
class QuoteFetcherThread;

// A narrow card of the home page: optionally today's Jalali date, the day's
// quote with its author, a picture, and a caption with a link to the
// picture's page. The pick comes from this panel's quote fetcher, the
// picture from the shared image fetcher; nothing blocks the window.
class MotivationalPanel : public QFrame {
    Q_OBJECT
public:
    explicit MotivationalPanel(QWidget* parent = nullptr, const QString& type = QStringLiteral("public"),
                               const std::optional<QString>& position = std::nullopt, bool show_date = false,
                               AccurateDateTimeService* datetime_service = nullptr);
    // A fetch still running ends on its own; its result reaches nobody.
    ~MotivationalPanel() override;

    // The address of a list file on the product's web site.
    static QString list_address(const QString& path);

    AccurateDateTimeService* dt;
    QString type;
    QString position;
    QString image_gallery;
    QString quote_url;
    QVBoxLayout* layout;
    QLabel* date_label = nullptr;
    QLabel* quote_label;
    HoverableImageLabel* image_label;
    QLabel* caption_label;
    std::optional<QString> _current_image_url;
    ImageFetcherThread* image_fetcher;
    QPointer<QuoteFetcherThread> quote_thread;

    void _update_from_data(const QVariantMap& data);
    void _on_image_fetched(const QString& request_id, const QByteArray& data);
    void _on_image_failed(const QString& request_id, const QString& error_msg);
    void _set_image(const QByteArray& data);
    static QPixmap _rounded_pixmap(const QPixmap& pixmap, int radius);

private:
    void _fetch_quote();
    void _fetch_image(const QString& url);
    QLabel* build_date_label();
};

}  // namespace tavirel
