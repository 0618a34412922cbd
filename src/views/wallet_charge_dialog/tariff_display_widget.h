#pragma once

#include <QWidget>

#include "models/support/json_writer.h"

class QScrollArea;
class QVBoxLayout;

namespace tavirel {

// The tariff test's answer: one card per sender line, in the service's
// order, with the line's name and the price of one SMS, both as received.
class TariffDisplayWidget : public QWidget {
    Q_OBJECT
public:
    explicit TariffDisplayWidget(QWidget* parent = nullptr);

    void clear();
    // Replaces the cards. An empty or missing reply shows that there are no
    // tariffs; an entry without "name" or "tariffs" → "toman" (or a reply
    // that is no list) throws std::runtime_error, the cards before it kept.
    // Only a filled list makes the widget visible.
    void set_tariffs(const json::Json& tariffs);

    QScrollArea* scroll_area;
    QWidget* content_widget;
    QVBoxLayout* content_layout;
};

}  // namespace tavirel
