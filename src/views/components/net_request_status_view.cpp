/*
 * Shows the state of a request as a text with a retry button beside it. Loading and plain messages
 * hide the button, an error shows it, and each of the three makes the widget visible. A click runs
 * the callback given at construction and leaves the text as it is, so the callback's side has to
 * report the new state.
 */
#include "views/components/net_request_status_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace tavirel {

NetRequestStatusView::NetRequestStatusView(std::function<void()> retry_callback, QWidget* parent)
    : QWidget(parent) {
    inner_layout = new QHBoxLayout();
    inner_layout->setContentsMargins(8, 8, 8, 8);
    inner_layout->setSpacing(6);
    inner_layout->setAlignment(Qt::AlignLeft);

    status_label = new QLabel();
    status_label->setTextFormat(Qt::PlainText);  // search texts and service errors are never markup
    status_label->setStyleSheet(QStringLiteral("color: #666; font-size: 14px;border:None;"));
    status_label->setAlignment(Qt::AlignVCenter);
    status_label->setMaximumHeight(200);

    retry_button = new QPushButton(QStringLiteral("🔁 تلاش دوباره"));
    retry_button->setCursor(Qt::PointingHandCursor);
    retry_button->setStyleSheet(QStringLiteral(
        "QPushButton { background-color: #f44336; color: white; padding: 4px 10px; font-size: 13px;"
        " border-radius: 8px; }"));
    // An empty callback is allowed; the click then does nothing.
    connect(retry_button, &QPushButton::clicked, this, [cb = std::move(retry_callback)] {
        if (cb) cb();
    });
    // Hidden explicitly, so that showing the parent does not bring it up with the rest.
    retry_button->hide();

    inner_layout->addWidget(status_label);
    inner_layout->addWidget(retry_button);
    // The label and button were made without a parent; installing the layout makes this widget
    // their owner.
    setLayout(inner_layout);
}

void NetRequestStatusView::show_loading(const QString& message) {
    status_label->setText(message);
    retry_button->hide();
    show();
}

void NetRequestStatusView::show_message(const QString& message) {
    status_label->setText(message);
    retry_button->hide();
    show();
}

void NetRequestStatusView::show_error(const QString& error) {
    status_label->setText(error);
    retry_button->show();
    show();
}

// Clears the text only; the widget keeps its visibility and the retry button its state.
void NetRequestStatusView::hide() { status_label->setText(QString()); }

void NetRequestStatusView::hide_error() {
    status_label->setText(QString());
    retry_button->hide();
    hide();
}

}  // namespace tavirel
