#pragma once

#include <optional>

#include "views/schedule/pages/print/schedule_print_window.h"

class QTextBrowser;

namespace tavirel {

// One teacher's week on an A5 portrait page: a searchable teacher list, a
// preview and printing. Nothing is cached: every click reads anew.
class TeacherSchedulePanel : public SchedulePrintWindow {
    Q_OBJECT
public:
    explicit TeacherSchedulePanel(QWidget* parent = nullptr);

    QString build_teacher_html(int teacher_id, const QString& teacher_name, const QString& font_family);

    void _populate_teachers();
    void on_teacher_selected(QListWidgetItem* item);
    void _load_teacher_schedule(int teacher_id, const QString& teacher_name);
    void print_schedule();

    std::optional<int> current_teacher_id;
    QListWidget* teacher_list = nullptr;
    QTextBrowser* schedule_browser = nullptr;
    QPushButton* print_btn = nullptr;
};

}  // namespace tavirel
