/*
 * Builds the two-page shell that a derived form fills: a scrolling column and a page for one
 * status card, stacked in the same container. A subclass calls init_form_page first, puts its
 * widgets into scroll_layout and then calls finish_pages, which adds both pages to the stack. From
 * then on show_transient_card swaps in a fresh card and brings it to the front, and show_form_page
 * goes back to the column, whose widgets are left as they were.
 */
#include "views/sms/send/sms_form_base.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "views/components/loader_label.h"
#include "views/components/style/button_style.h"
#include "views/components/style/scrollbar_styles.h"

namespace tavirel {

SmsFormBase::SmsFormBase(QWidget* parent) : QWidget(parent) {
    setMinimumSize(700, 900);
    main_layout = new QVBoxLayout(this);
    container = new QWidget(this);
    main_layout->addWidget(container);
    stacked = new QStackedLayout(container);
}

// The scroll area has no parent until finish_pages adds it to the stack. A column_min_height of 0
// or less sets no minimum; a negative spacing keeps the style's default, while 0 is applied as
// given.
void SmsFormBase::init_form_page(const QString& column_style, int column_min_height, int spacing) {
    scroll = new QScrollArea();
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setStyleSheet(get_scrollbar_style());
    auto* wrapper = new QWidget();
    auto* wrapper_layout = new QVBoxLayout(wrapper);
    wrapper_layout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    scroll_content = new QWidget();
    scroll_content->setMaximumWidth(600);
    if (column_min_height > 0) scroll_content->setMinimumHeight(column_min_height);
    scroll_content->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    scroll_content->setAttribute(Qt::WA_StyledBackground, true);
    // Only the column itself: its labels and inputs keep their own frames.
    scroll_content->setObjectName(QStringLiteral("sms_form_column"));
    scroll_content->setStyleSheet(QStringLiteral("#sms_form_column { %1 }").arg(column_style));
    wrapper_layout->addWidget(scroll_content);
    scroll_layout = new QVBoxLayout(scroll_content);
    scroll_layout->setAlignment(Qt::AlignTop);
    if (spacing >= 0) scroll_layout->setSpacing(spacing);
    scroll->setWidget(wrapper);
}

// The order of the two addWidget calls fixes the page numbers: show_form_page relies on the column
// being index 0.
void SmsFormBase::finish_pages() {
    stacked->addWidget(scroll);
    transient_page = new QWidget();
    transient_layout = new QVBoxLayout(transient_page);
    transient_layout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    stacked->addWidget(transient_page);
    stacked->setCurrentIndex(0);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void SmsFormBase::show_form_page() { stacked->setCurrentIndex(0); }

// The slot is moved into the lambda, so the button keeps its own callable. It must not be empty,
// since calling an empty std::function throws. The form is the connection's context object, so the
// connection ends with the form.
QPushButton* SmsFormBase::_button(const QString& text, std::function<void()> slot, const QString& type) {
    auto* button = new QPushButton(text);
    connect(button, &QPushButton::clicked, this, [slot = std::move(slot)] { slot(); });
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(button_style({.min_width = 120, .type = type}));
    return button;
}

void SmsFormBase::show_transient_card(const QString& text, bool loading, bool show_retry, bool show_new,
                                      const std::function<void()>& retry, const std::function<void()>& reset,
                                      const QString& text_style) {
    // Counts down because removing an item shifts the later ones to lower indexes.
    for (int i = transient_layout->count() - 1; i >= 0; --i)
        if (QWidget* w = transient_layout->itemAt(i)->widget()) {
            transient_layout->removeWidget(w);
            // The click that leads here can come from a button on the old card, so the card is
            // only hidden now and is deleted by the event loop, after that button's handler has
            // returned.
            w->hide();
            w->deleteLater();
        }
    auto* frame = new QFrame();
    frame->setStyleSheet(QStringLiteral("background:white; border-radius:12px; padding:20px;"));
    auto* layout = new QVBoxLayout(frame);
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    if (!text_style.isEmpty()) label->setStyleSheet(text_style);
    layout->addWidget(label);
    if (loading) layout->addWidget(make_loader_label(QSize(48, 48)));
    auto* row = new QHBoxLayout();
    // Together with the stretch after the buttons, this keeps them in the middle of the row.
    row->addStretch();
    if (show_retry) {
        row->addWidget(_button(QStringLiteral("🔁 تلاش دوباره"), retry, QStringLiteral("retry")));
        row->addWidget(_button(QStringLiteral("❌ انصراف"), reset, QStringLiteral("cancel")));
    }
    if (show_new)
        row->addWidget(
            _button(QStringLiteral("✍️ ارسال پیام جدید"), reset, QStringLiteral("add")), 0,
            Qt::AlignCenter);
    row->addStretch();
    layout->addLayout(row);
    transient_layout->addWidget(frame);
    stacked->setCurrentWidget(transient_page);
}

}  // namespace tavirel
