#include "views/dashboard/components/motivation_box/box_motivation.h"

#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>
#include <QVBoxLayout>
#include <cstdio>
#include <exception>

#include "config/clock.h"
#include "config/settings.h"
#include "services/api/service_address.h"
#include "utils/date_time_service.h"
#include "utils/error_text.h"
#include "utils/image_fetcher_thread.h"
#include "utils/persian_date_utils.h"
#include "views/components/farsi_text.h"
#include "views/components/hoverable_image_label.h"
#include "views/dashboard/components/motivation_box/quote_fetcher_thread.h"
#include "views/teachers/teachers_pdf_exporter.h"

namespace tavirel {

namespace {

void print_line(const QString& line) {
    const QByteArray s = (line + QLatin1Char('\n')).toUtf8();
    std::fwrite(s.constData(), 1, static_cast<std::size_t>(s.size()), stdout);
    std::fflush(stdout);
}

// An address as it may be printed: without its query or fragment, which
// may carry codes.
QString printable_address(const QString& url) {
    return QUrl(url).adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toString();
}

}  // namespace

QString MotivationalPanel::list_address(const QString& path) {
    QString site = QString::fromStdString(config::setting(config::setting_keys::product_url));
    while (site.endsWith(QLatin1Char('/'))) site.chop(1);
    return site + path;
}

MotivationalPanel::MotivationalPanel(QWidget* parent, const QString& type_,
                                     const std::optional<QString>& position_, bool show_date,
                                     AccurateDateTimeService* datetime_service)
    : QFrame(parent),
      dt(datetime_service ? datetime_service : &AccurateDateTimeService::instance()),
      type(type_),
      position(position_ && !position_->isEmpty() ? *position_ : QStringLiteral("default")) {
    image_gallery = list_address(QStringLiteral("/motivation/images.json"));
    quote_url =
        list_address(type == QLatin1String("education") ? QStringLiteral("/motivation/educational.json")
                                                        : QStringLiteral("/motivation/public.json"));
    setFixedWidth(300);
    setStyleSheet(QStringLiteral("background-color: #dff5ec;border-radius: 16px;border: 1px solid #b2dfcf;"));
    layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    layout->setContentsMargins(10, 10, 10, 10);

    if (show_date) {
        date_label = build_date_label();
        layout->addWidget(date_label);
    }

    quote_label = new QLabel(QStringLiteral("در حال بارگذاری..."), this);
    quote_label->setTextFormat(Qt::PlainText);
    quote_label->setWordWrap(true);
    quote_label->setAlignment(Qt::AlignCenter);
    quote_label->setStyleSheet(
        QStringLiteral("font-size: 13px;color: #2e3a3a;background-color: rgba(255, 255, 255, 0.4);"
                       "border-radius: 6px;padding: 6px;"));
    layout->addWidget(quote_label);

    image_label = new HoverableImageLabel();
    image_label->setAlignment(Qt::AlignCenter);
    image_label->setFixedHeight(120);
    image_label->setStyleSheet(QStringLiteral("border-radius: 12px;background-color: #e8f0ef;padding:0px;"));
    layout->addWidget(image_label);

    caption_label = new QLabel(QString(), this);
    caption_label->setTextFormat(Qt::RichText);
    caption_label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    // Links go through the program's opener, which takes only web addresses.
    caption_label->setOpenExternalLinks(false);
    connect(caption_label, &QLabel::linkActivated, this,
            [](const QString& link) { open_service_address(link.toStdString()); });
    caption_label->setAlignment(Qt::AlignCenter);
    caption_label->setStyleSheet(
        QStringLiteral("font-size: 12px;color: #2b665e;margin-top: 4px;padding:0px;border: None;"));
    layout->addWidget(caption_label);

    image_fetcher = ImageFetcherThread::instance();
    connect(image_fetcher, &ImageFetcherThread::image_fetched, this, &MotivationalPanel::_on_image_fetched);
    connect(image_fetcher, &ImageFetcherThread::image_failed, this, &MotivationalPanel::_on_image_failed);

    _fetch_quote();
}

MotivationalPanel::~MotivationalPanel() {
    if (!quote_thread) return;
    QuoteFetcherThread* thread = quote_thread.data();
    thread->disconnect(this);
    // Deleted once it has finished; at once when it already has (a pending
    // deferred deletion goes with it).
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    if (!thread->isRunning()) delete thread;
}

QLabel* MotivationalPanel::build_date_label() {
    std::optional<JalaliDate> date;
    QString failure = QStringLiteral("تاریخ دریافت نشد از NTP");
    try {
        date = dt->get_persian_date();
    } catch (const std::exception& e) {
        failure = error_text(e);
    }
    if (!date) {
        print_line(QStringLiteral(
                       "⚠️ خطا در دریافت تاریخ دقیق، استفاده از تاریخ "
                       "محلی: ") +
                   failure);
        date = JalaliDate::from_gregorian(clock::now_local().date());
    }
    auto* label = new QLabel(
        date ? to_farsi_number(QString::fromStdString(get_persian_date_string(*date))) : QString(), this);
    label->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("IRANSans"), 12);
    font.setWeight(QFont::Bold);
    label->setFont(font);
    label->setStyleSheet(
        QStringLiteral("color: #2b665e;background-color: rgba(255, 255, 255, 0.5);border-radius: 6px;"
                       "padding: 4px 8px;"));
    return label;
}

void MotivationalPanel::_fetch_quote() {
    QuoteFetcherThread* thread = nullptr;
    try {
        thread = new QuoteFetcherThread(quote_url.toStdString(), image_gallery.toStdString(),
                                        type.toStdString(), position.toStdString(), dt);
    } catch (const std::exception& e) {
        // Its cache folder cannot be made (a full or damaged disk): the
        // panel stays as built, and the page around it goes on.
        std::printf("[QuoteFetcherThread] ❌ %s\n", e.what());
        std::fflush(stdout);
        return;
    }
    quote_thread = thread;
    connect(thread, &QuoteFetcherThread::quote_fetched, this, &MotivationalPanel::_update_from_data);
    thread->start();
}

void MotivationalPanel::_update_from_data(const QVariantMap& data) {
    auto text = [&](const char* key) {
        const QVariant v = data.value(QString::fromLatin1(key));
        return v.typeId() == QMetaType::QString ? v.toString() : QString();
    };
    const QString message = text("message").trimmed();
    const QString author = text("author").trimmed();
    const QString picture = text("image_src");
    const QString link = text("image_link");
    const QString description = text("image_description");

    quote_label->setText(author.isEmpty() ? message : message + QStringLiteral(" — ") + author);

    // Texts from the web site are escaped; only a web address becomes a link.
    QString caption = QStringLiteral("📍 ") + escape_html(description) + QLatin1Char(' ');
    if (!link.isEmpty() && is_web_address(link.toStdString()))
        caption += QStringLiteral("— <a href='") + escape_html(link) + QStringLiteral("'>مشاهده</a>");
    caption_label->setText(caption);

    if (!picture.isEmpty() && is_web_address(picture.toStdString())) {
        _current_image_url = picture;
        _fetch_image(picture);
    } else {
        _current_image_url.reset();
        image_label->clear();
    }
}

void MotivationalPanel::_fetch_image(const QString& url) {
    image_fetcher->fetch(url.toStdString(), url.toStdString());
}

void MotivationalPanel::_on_image_fetched(const QString& request_id, const QByteArray& data) {
    if (!_current_image_url || request_id != *_current_image_url) return;
    _set_image(data);
}

void MotivationalPanel::_on_image_failed(const QString& request_id, const QString& error_msg) {
    if (!_current_image_url || request_id != *_current_image_url) return;
    print_line(QStringLiteral("⚠️ خطا در دانلود تصویر ") + printable_address(request_id) +
               QStringLiteral(": ") + error_msg);
    image_label->clear();
}

void MotivationalPanel::_set_image(const QByteArray& data) {
    QPixmap pixmap;
    if (!pixmap.loadFromData(data)) {
        print_line(QStringLiteral("⚠️ خطا در بارگذاری تصویر از داده\u200cها!"));
        return;
    }
    const QPixmap rounded = _rounded_pixmap(pixmap, 12);
    image_label->setPixmap(
        rounded.scaled(image_label->size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
}

QPixmap MotivationalPanel::_rounded_pixmap(const QPixmap& pixmap, int radius) {
    const QSize size = pixmap.size();
    QPainterPath path;
    path.addRoundedRect(0, 0, size.width(), size.height(), radius, radius);
    QPixmap result(size);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipPath(path);
    painter.drawPixmap(0, 0, pixmap);
    painter.end();
    return result;
}

}  // namespace tavirel
