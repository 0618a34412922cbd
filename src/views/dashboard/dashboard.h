#pragma once

#include <QString>
#include <QVariant>
#include <QWidget>
#include <optional>

#include "models/school.h"

class QVBoxLayout;

namespace tavirel {

// The home page. It is built anew each time it is shown, and with it sets
// the header: the product's title and the school's kind and name. Until its
// boxes exist it greets the school and leads to the main sections.
class Dashboard : public QWidget {
    Q_OBJECT
public:
    explicit Dashboard(QWidget* parent = nullptr);

    void set_header();
    // Navigation from a handler of this page, a moment later.
    static void go_page(const QString& page_id, const QVariant& extra_data = QVariant());

    std::optional<School> school;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setup_ui();
    QVBoxLayout* layout_;
};

}  // namespace tavirel
