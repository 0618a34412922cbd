#pragma once

#include <QWidget>
#include <functional>

class QHBoxLayout;
class QLabel;
class QPushButton;

namespace tavirel {

// One-line status strip of a page fed by the web service: a grey status text
// and a red retry button that shows only after an error.
class NetRequestStatusView : public QWidget {
    Q_OBJECT
public:
    explicit NetRequestStatusView(std::function<void()> retry_callback = {}, QWidget* parent = nullptr);

    void show_loading(const QString& message = QStringLiteral("⏳ لطفاً صبر کنید... در حال بارگذاری"));
    void show_message(const QString& message);
    void show_error(const QString& error);
    // Only empties the status text; the strip keeps its place and the retry
    // button its visibility.
    void hide();
    // Empties the text and hides the retry button; the strip stays.
    void hide_error();

    QHBoxLayout* inner_layout;
    QLabel* status_label;
    QPushButton* retry_button;
};

}  // namespace tavirel
