#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

#include "models/talk.h"

class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;
class QTextEdit;
class QVBoxLayout;

namespace tavirel {

class TalksViewModel;

// The written conversation with support: message cards oldest at the top,
// older pages on demand, and a box of at most 300 characters to write in.
// All traffic goes through the shared talks view-model.
class TalksPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int MIN_CARD_WIDTH = 500;
    static constexpr int MAX_CARD_WIDTH = 600;
    static constexpr double RELATIVE_CARD_RATIO = 0.65;
    static constexpr int MAX_MESSAGE_CHARS = 300;
    // Cards built at once: the newest of a reply; older ones are built a
    // step at a time by the button above, before older pages are asked for.
    static constexpr std::size_t ROWS_PER_STEP = 100;

    explicit TalksPage(QWidget* parent = nullptr);

    // The most a card may be wide on a page `page_width` pixels wide.
    static int card_width_for(int page_width);
    // Support writes from account 1; everything else is the user's.
    static bool is_support_message(const Talk& talk);

    void _on_text_changed();
    void _on_loading_started();
    void _on_talks_loaded(const std::vector<Talk>& talks);
    void _on_more_pages_loaded(const std::vector<Talk>& talks);
    void _on_error(const QString& message);
    void _on_send_clicked();
    void _on_message_sent(const std::vector<Talk>& talk);
    QFrame* _create_message_card(const QString& content, bool is_user, const QString& timestamp);
    void _scroll_to_bottom();
    void _update_load_more_visibility();

    std::shared_ptr<TalksViewModel> view_model;
    std::vector<QFrame*> talk_widgets;
    QScrollArea* scroll = nullptr;
    QFrame* scroll_content = nullptr;
    QVBoxLayout* scroll_layout = nullptr;
    QPushButton* load_more_btn = nullptr;
    QLabel* loading_label = nullptr;
    QTextEdit* input_field = nullptr;
    QLabel* char_count_label = nullptr;
    QPushButton* send_button = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void _init_ui();
    void _connect_signals();
    QFrame* row_for(const Talk& talk);
    void _show_older();
    // Older messages received but not built yet, oldest first.
    std::vector<Talk> older_unbuilt;
    void set_sending(bool sending);
};

}  // namespace tavirel
