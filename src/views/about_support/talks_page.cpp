#include "views/about_support/talks_page.h"

#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "di/viewmodel_providers.h"
#include "utils/persian_date_utils.h"
#include "viewmodels/support/json_text.h"
#include "viewmodels/talks_view_model.h"
#include "views/components/style/scrollbar_styles.h"

namespace tavirel {

namespace {

const QString kLoadingText = QStringLiteral("در حال بارگذاری پیام‌ها...");
const QString kSendCaption = QStringLiteral("ارسال");
const QString kSendingCaption = QStringLiteral("در حال ارسال...");
const QString kSendDropped =
    QStringLiteral("درخواست دیگری در جریان است و پیام فرستاده نشد؛ چند لحظه بعد دوباره بفرستید.");

// A reply field as text; nothing for null.
QString text_of(const json::Json& value) {
    if (value.is_null()) return QString();
    return json_qtext(value);
}

}  // namespace

TalksPage::TalksPage(QWidget* parent) : QWidget(parent) {
    view_model = get_talks_viewmodel();
    _init_ui();
    _connect_signals();
    view_model->load_first_page();
}

int TalksPage::card_width_for(int page_width) {
    const int w = static_cast<int>(page_width * RELATIVE_CARD_RATIO);
    return std::max(MIN_CARD_WIDTH, std::min(w, MAX_CARD_WIDTH));
}

bool TalksPage::is_support_message(const Talk& talk) {
    return talk.sender_id.is_number() && talk.sender_id.get<double>() == 1.0;
}

void TalksPage::_init_ui() {
    setStyleSheet(
        QStringLiteral("QWidget { background-color: #eef1f5; font-family: Vazir, sans-serif; }"
                       "QLabel { color: #2c3e50; font-size: 13px; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(8);

    auto* column = new QFrame();
    column->setMinimumWidth(600);
    column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* column_layout = new QVBoxLayout(column);
    column_layout->setContentsMargins(20, 0, 20, 0);
    column_layout->setSpacing(0);

    load_more_btn = new QPushButton(QStringLiteral("نمایش پیام‌های قبلی"));
    load_more_btn->hide();
    load_more_btn->setCursor(Qt::PointingHandCursor);
    load_more_btn->setFixedHeight(32);
    load_more_btn->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    load_more_btn->setStyleSheet(QStringLiteral(
        "QPushButton { background-color: #f0f2f7; border: 1px solid #c0c8d6; border-radius: 16px; "
        "padding: 4px 14px; font-size: 12px; } QPushButton:hover { background-color: #e6e9f5; }"));
    connect(load_more_btn, &QPushButton::clicked, this, [this] {
        if (older_unbuilt.empty())
            view_model->load_next_page();
        else
            _show_older();
    });
    column_layout->addWidget(load_more_btn, 0, Qt::AlignHCenter);

    scroll = new QScrollArea();
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(get_scrollbar_style());
    scroll_content = new QFrame();
    scroll_content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    scroll_layout = new QVBoxLayout(scroll_content);
    scroll_layout->setAlignment(Qt::AlignTop);
    scroll_layout->setSpacing(10);
    scroll->setWidget(scroll_content);
    column_layout->addWidget(scroll);

    loading_label = new QLabel(kLoadingText);
    loading_label->setAlignment(Qt::AlignCenter);
    loading_label->setWordWrap(true);
    column_layout->addWidget(loading_label);
    layout->addWidget(column, 0, Qt::AlignHCenter);

    auto* input_bar = new QFrame();
    input_bar->setStyleSheet(QStringLiteral("QFrame { background-color: white; border-radius: 6px; }"));
    auto* bar_layout = new QHBoxLayout(input_bar);
    bar_layout->setContentsMargins(10, 6, 10, 6);
    bar_layout->setSpacing(8);
    auto* box_layout = new QVBoxLayout();
    box_layout->setSpacing(2);
    input_field = new QTextEdit();
    input_field->setAcceptRichText(false);
    input_field->setPlaceholderText(QStringLiteral("متن پیام خود را بنویسید..."));
    input_field->setMinimumHeight(60);
    input_field->setMaximumHeight(120);
    input_field->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    input_field->setStyleSheet(QStringLiteral(
        "QTextEdit { background-color: white; border: 1px solid #ccc; border-radius: 8px; padding: 6px 10px; "
        "font-size: 13px; } QTextEdit:focus { border-color: #0078d7; }"));
    char_count_label = new QLabel(QStringLiteral("0 / 300"));
    char_count_label->setStyleSheet(QStringLiteral("font-size: 11px; color: #777;"));
    char_count_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box_layout->addWidget(input_field);
    box_layout->addWidget(char_count_label);
    bar_layout->addLayout(box_layout);

    send_button = new QPushButton(kSendCaption);
    send_button->setFixedSize(90, 38);
    send_button->setCursor(Qt::PointingHandCursor);
    send_button->setStyleSheet(QStringLiteral(
        "QPushButton { background-color: #0078d7; color: white; font-weight: bold; border-radius: 8px; "
        "padding: 0px 12px; } QPushButton:disabled { background-color: #a0c5ee; } "
        "QPushButton:hover:enabled { background-color: #005fa3; }"));
    bar_layout->addWidget(send_button);
    layout->addWidget(input_bar);
}

void TalksPage::_connect_signals() {
    auto* vm = view_model.get();
    connect(vm, &TalksViewModel::on_loading_started, this, &TalksPage::_on_loading_started);
    connect(vm, &TalksViewModel::on_list_loaded, this, &TalksPage::_on_talks_loaded);
    connect(vm, &TalksViewModel::on_more_pages_loaded, this, &TalksPage::_on_more_pages_loaded);
    connect(vm, &TalksViewModel::on_error, this, &TalksPage::_on_error);
    connect(vm, &TalksViewModel::on_send_success, this, &TalksPage::_on_message_sent);
    connect(send_button, &QPushButton::clicked, this, &TalksPage::_on_send_clicked);
    connect(input_field, &QTextEdit::textChanged, this, &TalksPage::_on_text_changed);
}

void TalksPage::_on_text_changed() {
    const QString t = input_field->toPlainText().trimmed();
    const QList<uint> points = t.toUcs4();
    const qsizetype n = points.size();
    char_count_label->setText(QString::number(n) + QStringLiteral(" / 300"));
    char_count_label->setStyleSheet(n >= MAX_MESSAGE_CHARS ? QStringLiteral("font-size: 11px; color: red;")
                                                           : QStringLiteral("font-size: 11px; color: #777;"));
    if (n > MAX_MESSAGE_CHARS) {
        const QTextCursor cursor = input_field->textCursor();
        const int keep = cursor.position();
        // Runs this handler again on the cut text.
        input_field->setPlainText(
            QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()), MAX_MESSAGE_CHARS));
        QTextCursor back = input_field->textCursor();
        back.setPosition(std::min<int>(keep, input_field->document()->characterCount() - 1));
        input_field->setTextCursor(back);
    }
}

void TalksPage::_on_loading_started() {
    loading_label->setText(kLoadingText);
    loading_label->show();
}

QFrame* TalksPage::row_for(const Talk& talk) {
    return _create_message_card(text_of(talk.content), !is_support_message(talk), text_of(talk.created_at));
}

void TalksPage::_on_talks_loaded(const std::vector<Talk>& talks) {
    while (QLayoutItem* item = scroll_layout->takeAt(scroll_layout->count() - 1)) {
        if (QWidget* w = item->widget()) delete w;
        delete item;
    }
    talk_widgets.clear();
    const std::size_t first = talks.size() > ROWS_PER_STEP ? talks.size() - ROWS_PER_STEP : 0;
    older_unbuilt.assign(talks.begin(), talks.begin() + static_cast<std::ptrdiff_t>(first));
    for (std::size_t i = first; i < talks.size(); ++i) {
        QFrame* row = row_for(talks[i]);
        scroll_layout->addWidget(row);
        talk_widgets.push_back(row);
    }
    loading_label->hide();
    _update_load_more_visibility();
    QTimer::singleShot(50, this, &TalksPage::_scroll_to_bottom);
}

void TalksPage::_on_more_pages_loaded(const std::vector<Talk>& talks) {
    // An older page goes above what is waiting, which is newer.
    older_unbuilt.insert(older_unbuilt.begin(), talks.begin(), talks.end());
    _show_older();
    loading_label->hide();
}

void TalksPage::_show_older() {
    const std::size_t take = std::min(older_unbuilt.size(), ROWS_PER_STEP);
    const auto from = older_unbuilt.end() - static_cast<std::ptrdiff_t>(take);
    std::vector<QFrame*> rows;
    rows.reserve(take);
    for (auto it = from; it != older_unbuilt.end(); ++it) rows.push_back(row_for(*it));
    older_unbuilt.erase(from, older_unbuilt.end());
    for (std::size_t i = 0; i < rows.size(); ++i) scroll_layout->insertWidget(static_cast<int>(i), rows[i]);
    talk_widgets.insert(talk_widgets.begin(), rows.begin(), rows.end());
    _update_load_more_visibility();
}

void TalksPage::_on_error(const QString& message) {
    loading_label->setText(QStringLiteral("خطا: ") + message);
    loading_label->show();
    // The unsent text stays in the box for another try.
    set_sending(false);
}

void TalksPage::_on_send_clicked() {
    const QString content = input_field->toPlainText().trimmed();
    if (content.isEmpty()) return;
    set_sending(true);
    if (!view_model->send_talk(content.toStdString())) {
        // Dropped by the view-model: no reply will come to end the wait.
        set_sending(false);
        loading_label->setText(QStringLiteral("خطا: ") + kSendDropped);
        loading_label->show();
    }
}

void TalksPage::_on_message_sent(const std::vector<Talk>&) {
    input_field->clear();
    set_sending(false);
}

void TalksPage::set_sending(bool sending) {
    send_button->setEnabled(!sending);
    send_button->setText(sending ? kSendingCaption : kSendCaption);
}

QFrame* TalksPage::_create_message_card(const QString& content, bool is_user, const QString& timestamp) {
    auto* row = new QFrame();
    auto* row_layout = new QHBoxLayout(row);
    row_layout->setContentsMargins(0, 0, 0, 0);
    row_layout->setSpacing(6);

    auto* card = new QFrame();
    card->setObjectName(QStringLiteral("message_card"));
    card->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    card->setMaximumWidth(card_width_for(width()));
    card->setStyleSheet(
        QStringLiteral(
            "QFrame#message_card { background-color: %1; border-radius: 14px; padding: 10px 14px; }")
            .arg(is_user ? QStringLiteral("rgba(208,240,192,0.2)")
                         : QStringLiteral("rgba(255,255,255,0.9)")));
    auto* card_layout = new QVBoxLayout(card);
    card_layout->setContentsMargins(6, 6, 6, 6);
    card_layout->setSpacing(4);

    // What people write is shown as it was written, never as markup.
    auto* text = new QLabel(content);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setStyleSheet(QStringLiteral("background: transparent; font-size: 13px; color: #2c3e50;"));
    // A wrapping label asks for little width; a short message keeps to one
    // line and a long one fills the card.
    QFont font = text->font();
    font.setPixelSize(13);
    const QFontMetrics metrics(font);
    int longest = 0;
    for (const QString& line : content.split(u'\n'))
        longest = std::max(longest, metrics.horizontalAdvance(line));
    text->setMinimumWidth(std::min(longest + 4, MIN_CARD_WIDTH - 2 * (14 + 6)));
    card_layout->addWidget(text);

    if (!timestamp.isEmpty()) {
        auto* time = new QLabel(QString::fromStdString(convert_to_jalali(timestamp.toStdString())));
        time->setTextFormat(Qt::PlainText);
        time->setStyleSheet(QStringLiteral("font-size: 10px; color: #666; background: transparent;"));
        time->setAlignment(is_user ? Qt::AlignLeft : Qt::AlignRight);
        card_layout->addWidget(time);
    }

    if (is_user) {
        row_layout->addWidget(card);
        row_layout->addStretch();
    } else {
        row_layout->addStretch();
        row_layout->addWidget(card);
    }
    return row;
}

void TalksPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int max_width = card_width_for(event->size().width());
    for (QFrame* row : talk_widgets)
        if (auto* card = row->findChild<QFrame*>(QStringLiteral("message_card")))
            card->setMaximumWidth(max_width);
}

void TalksPage::_scroll_to_bottom() {
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
}

void TalksPage::_update_load_more_visibility() {
    load_more_btn->setVisible(!older_unbuilt.empty() || view_model->current_page < view_model->last_page);
}

}  // namespace tavirel
