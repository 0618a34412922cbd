#pragma once

#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "models/classroom.h"
#include "views/schedule/pages/print/schedule_print_window.h"

class QHBoxLayout;
class QTextBrowser;

namespace tavirel {

// What the class and the students' copies windows share: the class list, the
// preview page with its print button, the week table of one class and the
// print flow over the window's cached page.
class ClassPrintWindow : public SchedulePrintWindow {
    Q_OBJECT
public:
    void _populate_class_list();
    void on_class_selected(QListWidgetItem* item);
    virtual void _build_preview_for_current() = 0;
    void _print_current();

    std::vector<Classroom> classrooms;
    std::optional<int> current_class_id;
    std::optional<QString> current_class_name;
    QListWidget* class_list = nullptr;
    QWidget* content_widget = nullptr;
    QTextBrowser* preview_browser = nullptr;
    QPushButton* print_btn = nullptr;

protected:
    // `delay_ms` defers a click's build so that the loading page shows first.
    ClassPrintWindow(QWidget* parent, const QString& title, const QString& placeholder, int delay_ms);
    // The content page; `add_controls` puts its own controls before the print button.
    void build_content_page(const std::function<void(QHBoxLayout*)>& add_controls);
    // Shows the finished page and offers to print it.
    void show_preview(const QString& html);
    // The period header and the day rows of one class, highest period first,
    // the day name last in each row.
    QStringList class_week_rows(int class_id, int slot_count, bool show_teacher);
    // The page the preview shows now, or empty.
    virtual QString cached_page() const = 0;

private:
    int delay_ms_;
};

}  // namespace tavirel
