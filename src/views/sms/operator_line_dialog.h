#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "models/operator_line.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace tavirel {

class OperatorLineViewModel;

// The modal choice of the sender line of a free-text SMS: one check box
// per line with its tariff, at most one ticked, the first ticked at the
// start. The list is fetched in the background while the dialog shows.
class SelectLineDialog : public QDialog {
    Q_OBJECT
public:
    explicit SelectLineDialog(QWidget* parent = nullptr);

    // Test seam: when set, runs instead of the modal loop and gives its result.
    static std::function<int(SelectLineDialog&)>& exec_hook();
    int exec() override;

    const std::optional<OperatorLine>& get_selected_line() const { return selected_line; }
    // True once the view-model has answered.
    bool lines_ready() const { return ready_; }

    std::optional<OperatorLine> selected_line;
    std::shared_ptr<OperatorLineViewModel> operator_line_vm;
    // line_checkboxes[i] stands for all_lines[i].
    std::vector<OperatorLine> all_lines;
    std::vector<QCheckBox*> line_checkboxes;
    QScrollArea* scroll_area;
    QWidget* scroll_content;
    QVBoxLayout* scroll_layout;
    QPushButton* ok_button;
    QPushButton* cancel_button;

public slots:
    void load_lines();
    void clear_lines();
    void accept_selection();

private:
    void init_ui();
    void show_lines(const std::vector<OperatorLine>& lines);
    void ensure_single_selection(QCheckBox* sender);
    void add_notice(const QString& text);

    bool ready_ = false;
};

}  // namespace tavirel
