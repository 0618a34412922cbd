#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace tavirel {

// One step of the discipline ladder as a fixed 290 x 180 card: open (a button
// to record it) or recorded (its date, a button to cancel it and one to read
// its note). The state is fixed when the card is built.
class StepCard : public QWidget {
    Q_OBJECT
public:
    using Action = std::function<void()>;

    StepCard(int step_number, const QString& title, const QString& description, bool is_completed,
             const std::optional<QString>& completed_at = std::nullopt, Action on_confirm = {},
             Action on_cancel = {}, Action on_show_note = {}, QWidget* parent = nullptr);

private:
    void init_ui(int step_number, const QString& title, const QString& description, bool is_completed,
                 const std::optional<QString>& completed_at, Action on_confirm, Action on_cancel,
                 Action on_show_note);
};

}  // namespace tavirel
