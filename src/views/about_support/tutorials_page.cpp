#include "views/about_support/tutorials_page.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <atomic>
#include <iostream>

#include "di/viewmodel_providers.h"
#include "services/api/service_address.h"
#include "utils/image_fetcher_thread.h"
#include "viewmodels/tutorials_view_model.h"
#include "views/components/info_card_page.h"
#include "views/components/pdf/html_escape.h"
#include "views/components/style/button_style.h"

namespace tavirel {

namespace {

// Pictures of tutorials keep to a folder of their own in the file cache.
constexpr const char* kPictureFolder = "tutorials";

QString next_request_prefix() {
    static std::atomic<int> pages{0};
    return QStringLiteral("tutorial-%1-").arg(++pages);
}

}  // namespace

TutorialsPage::TutorialsPage(QWidget* parent) : QWidget(parent), request_prefix(next_request_prefix()) {
    view_model = get_tutorials_viewmodel();
    _init_ui();
    _connect_signals();
    view_model->get_tutorials();
}

QString TutorialsPage::excerpt_of(const QString& content) {
    const QList<uint> points = content.toUcs4();
    if (points.size() <= EXCERPT_CHARS) return content;
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()), EXCERPT_CHARS) +
           QStringLiteral("...");
}

void TutorialsPage::_init_ui() {
    setStyleSheet(info_card_page::page_style());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    scroll = new QScrollArea();
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll_content = new QWidget();
    scroll_layout = new QVBoxLayout(scroll_content);
    scroll_layout->setAlignment(Qt::AlignTop);
    loading_label = new QLabel(QStringLiteral("در حال بارگذاری آموزش‌ها..."), this);
    scroll_layout->addWidget(loading_label);
    more_button = new QPushButton(QStringLiteral("نمایش آموزش\u200cهای بیشتر"), this);
    more_button->setStyleSheet(button_style(QStringLiteral("soft_blue")));
    more_button->setCursor(Qt::PointingHandCursor);
    more_button->hide();
    connect(more_button, &QPushButton::clicked, this, &TutorialsPage::_show_more);
    scroll->setWidget(scroll_content);
    layout->addWidget(scroll);
}

void TutorialsPage::_connect_signals() {
    auto* vm = view_model.get();
    connect(vm, &TutorialsViewModel::on_loading_started, this, &TutorialsPage::_on_loading_started);
    connect(vm, &TutorialsViewModel::on_list_loaded, this, &TutorialsPage::_on_tutorials_loaded);
    connect(vm, &TutorialsViewModel::on_error, this, &TutorialsPage::_on_error);
}

void TutorialsPage::_on_loading_started() {
    loading_label->setText(QStringLiteral("در حال بارگذاری آموزش‌ها..."));
}

void TutorialsPage::_on_error(const QString& message) {
    loading_label->setText(QStringLiteral("خطا: ") +
                           (message.trimmed().isEmpty() ? QStringLiteral("خطایی رخ داده است.") : message));
}

void TutorialsPage::_on_tutorials_loaded(const std::vector<Tutorial>& tutorials) {
    for (int i = scroll_layout->count() - 1; i >= 0; --i) {
        QLayoutItem* item = scroll_layout->takeAt(i);
        if (QWidget* w = item->widget()) {
            // The status label and the "more" button stay the page's, out of sight.
            if (w == loading_label || w == more_button)
                w->hide();
            else
                delete w;
        }
        delete item;
    }
    waiting_cards.clear();
    tutorials_ = tutorials;
    shown_ = 0;
    if (tutorials.empty()) {
        scroll_layout->addWidget(new QLabel(QStringLiteral("آموزشی برای نمایش وجود ندارد.")));
        return;
    }
    scroll_layout->addWidget(more_button);
    _show_more();
}

void TutorialsPage::_show_more() {
    const std::size_t end = std::min(tutorials_.size(), shown_ + CARDS_PER_STEP);
    // The cards go above the button, which stays last.
    for (; shown_ < end; ++shown_)
        scroll_layout->insertWidget(scroll_layout->indexOf(more_button),
                                    _create_tutorial_card(tutorials_[shown_]));
    more_button->setVisible(shown_ < tutorials_.size());
}

QFrame* TutorialsPage::_create_tutorial_card(const Tutorial& data) {
    auto* card = new QFrame();
    card->setStyleSheet(QStringLiteral(
        "QFrame { background-color: white; border-radius: 16px; padding: 16px; border: 1px solid #ccc; }"));
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(card);
    row->setSpacing(16);
    row->setContentsMargins(0, 0, 0, 0);
    row->setDirection(QBoxLayout::RightToLeft);

    auto* column = new QWidget();
    auto* column_layout = new QVBoxLayout(column);
    column_layout->setSpacing(8);
    column_layout->setContentsMargins(0, 0, 0, 0);

    // Markup in the service's title is shown as written: rendered, it could
    // load a local file or draw what the page never meant to show.
    const QString title = QString::fromStdString(data.title);
    auto* title_label = new QLabel(QStringLiteral("<strong>") +
                                   (title.isEmpty() ? QStringLiteral("عنوان نامشخص") : escape_html(title)) +
                                   QStringLiteral("</strong>"));
    title_label->setTextFormat(Qt::RichText);
    title_label->setStyleSheet(QStringLiteral("border:None"));
    title_label->setWordWrap(true);
    column_layout->addWidget(title_label);

    auto* excerpt = new QLabel(excerpt_of(QString::fromStdString(data.content)));
    excerpt->setTextFormat(Qt::PlainText);
    excerpt->setStyleSheet(QStringLiteral("border:None"));
    excerpt->setWordWrap(true);
    column_layout->addWidget(excerpt);

    if (!data.link.empty()) {
        auto* button = new QPushButton(QStringLiteral("مطالعه کامل در وب‌سایت"));
        button->setStyleSheet(button_style(QStringLiteral("soft_blue")));
        button->setCursor(Qt::PointingHandCursor);
        // Only a web address from the service reaches the browser.
        connect(button, &QPushButton::clicked, this, [link = data.link] { open_service_address(link); });
        column_layout->addWidget(button, 0, Qt::AlignRight);
    }

    auto* centred = new QWidget();
    auto* centred_layout = new QVBoxLayout(centred);
    centred_layout->setContentsMargins(0, 0, 0, 0);
    centred_layout->addStretch();
    centred_layout->addWidget(column);
    centred_layout->addStretch();
    row->addWidget(centred);

    if (!data.image_url.empty()) _load_image_from_url(QString::fromStdString(data.image_url), card);
    return card;
}

void TutorialsPage::_load_image_from_url(const QString& url, QFrame* card) {
    if (!image_fetcher) {
        image_fetcher = ImageFetcherThread::instance();
        connect(image_fetcher, &ImageFetcherThread::image_fetched, this, &TutorialsPage::_on_image_fetched);
        connect(image_fetcher, &ImageFetcherThread::image_failed, this, &TutorialsPage::_on_image_failed);
    }
    const QString id = request_prefix + QString::number(++requests_made);
    waiting_cards.insert(id, card);
    image_fetcher->fetch(url.toStdString(), id.toStdString(), kPictureFolder);
}

void TutorialsPage::_on_image_fetched(const QString& request_id, const QByteArray& bytes) {
    auto it = waiting_cards.find(request_id);
    if (it == waiting_cards.end()) return;
    QPointer<QFrame> card = it.value();
    waiting_cards.erase(it);
    if (!card) return;
    QPixmap pixmap;
    // Bytes that are no picture leave the card without one.
    if (!pixmap.loadFromData(bytes) || pixmap.isNull()) return;
    auto* picture = new QLabel();
    picture->setStyleSheet(QStringLiteral("border:None"));
    picture->setPixmap(pixmap.scaledToWidth(PICTURE_WIDTH, Qt::SmoothTransformation));
    picture->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    static_cast<QBoxLayout*>(card->layout())->insertWidget(0, picture);
}

void TutorialsPage::_on_image_failed(const QString& request_id, const QString& error) {
    if (!waiting_cards.remove(request_id)) return;
    // A status other than 200 is a picture the service lacks, not a fault.
    if (!ImageFetcherThread::is_status_failure(error))
        std::cout << "Image load failed: " << error.toStdString() << std::endl;
}

}  // namespace tavirel
