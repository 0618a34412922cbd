#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "views/components/message_card.h"

class QPushButton;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace tavirel {

// What both SMS forms are made of: a scrolling white column (page 0) and a
// page that shows the sending and then its result with its buttons (page 1).
class SmsFormBase : public QWidget, public MessageHost {
    Q_OBJECT
public:
    QVBoxLayout* main_layout;
    QWidget* container;
    QStackedLayout* stacked;
    QScrollArea* scroll;
    QWidget* scroll_content;
    QVBoxLayout* scroll_layout;
    QWidget* transient_page;
    QVBoxLayout* transient_layout;

    // A button of the forms, at least 120 px wide.
    QPushButton* _button(const QString& text, std::function<void()> slot, const QString& type);

protected:
    explicit SmsFormBase(QWidget* parent);

    // Page 0: the column, at most 600 px wide, with the given look (style
    // sheet declarations).
    void init_form_page(const QString& column_style, int column_min_height, int spacing);
    // Page 1 and the window's place; called once the column is filled.
    void finish_pages();

    void show_form_page();
    // Replaces the card of page 1 and shows it: the text, the animation
    // while loading, retry and cancel after a failure, a new-message button
    // after a success (cancel and new message both run `reset`).
    void show_transient_card(const QString& text, bool loading, bool show_retry, bool show_new,
                             const std::function<void()>& retry, const std::function<void()>& reset,
                             const QString& text_style = QString());
};

}  // namespace tavirel
