#pragma once

#include <map>
#include <optional>

#include "models/classroom.h"
#include "views/schedule/pages/print/schedule_print_window.h"

class QTextBrowser;

namespace tavirel {

// One class's weekly timetable on a landscape sheet: a searchable class
// list, a preview and printing. Pages are kept per class while it is open.
class PrintableClassroomScheduleView : public SchedulePrintWindow {
    Q_OBJECT
public:
    explicit PrintableClassroomScheduleView(QWidget* parent = nullptr);

    QString build_single_class_html(const QString& class_name, int class_id, int total_slots,
                                    bool show_teacher, const QString& font_family);
    QString _wrap_html_document(const QString& inner_table_html, const QString& font_family) const;

    void _populate_class_list();
    void on_class_selected(QListWidgetItem* item);
    void _build_preview_for_current();
    void _print_current();

    std::vector<Classroom> classrooms;
    std::map<int, QString> _html_cache;
    std::optional<int> current_class_id;
    std::optional<QString> current_class_name;
    QListWidget* class_list = nullptr;
    QWidget* content_widget = nullptr;
    QTextBrowser* preview_browser = nullptr;
    QPushButton* print_btn = nullptr;
};

}  // namespace tavirel
