#pragma once

#include <QByteArray>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

#include "models/tutorial.h"

class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace tavirel {

class TutorialsViewModel;
class ImageFetcherThread;

// The web tutorials as cards: picture, bold title, an excerpt of 300
// characters and a button to the whole tutorial in the browser. The
// service's texts are shown as text, never as markup. The list
// comes from the shared view-model; the pictures come from the shared
// picture thread and join their cards as they arrive, so the window never
// waits for them.
class TutorialsPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int EXCERPT_CHARS = 300;
    static constexpr int PICTURE_WIDTH = 300;
    // Cards built at once; a longer list shows the rest a step at a time
    // behind the "more" button, so a reply of any length opens at once.
    static constexpr std::size_t CARDS_PER_STEP = 50;

    explicit TutorialsPage(QWidget* parent = nullptr);

    // The first 300 code points and "..." for a longer text.
    static QString excerpt_of(const QString& content);

    void _on_loading_started();
    void _on_tutorials_loaded(const std::vector<Tutorial>& tutorials);
    void _on_error(const QString& message);
    QFrame* _create_tutorial_card(const Tutorial& data);

    std::shared_ptr<TutorialsViewModel> view_model;
    QScrollArea* scroll = nullptr;
    QWidget* scroll_content = nullptr;
    QVBoxLayout* scroll_layout = nullptr;
    QLabel* loading_label = nullptr;
    QPushButton* more_button = nullptr;

private:
    void _init_ui();
    void _connect_signals();
    void _show_more();
    void _load_image_from_url(const QString& url, QFrame* card);
    void _on_image_fetched(const QString& request_id, const QByteArray& bytes);
    void _on_image_failed(const QString& request_id, const QString& error);

    ImageFetcherThread* image_fetcher = nullptr;
    // Cards waiting for their picture, by request id.
    QHash<QString, QPointer<QFrame>> waiting_cards;
    // The list last received and how many of its cards are built.
    std::vector<Tutorial> tutorials_;
    std::size_t shown_ = 0;
    QString request_prefix;
    int requests_made = 0;
};

}  // namespace tavirel
