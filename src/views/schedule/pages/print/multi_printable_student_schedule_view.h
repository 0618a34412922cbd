#pragma once

#include <map>
#include <optional>
#include <tuple>

#include "models/classroom.h"
#include "views/schedule/pages/print/schedule_print_window.h"

class QSpinBox;
class QTextBrowser;

namespace tavirel {

// Students' copies of one class's timetable: one compact copy repeated rows
// by columns on a landscape sheet, previewed and printed.
class MultiPrintableScheduleForStudentsView : public SchedulePrintWindow {
    Q_OBJECT
public:
    explicit MultiPrintableScheduleForStudentsView(QWidget* parent = nullptr);

    // One copy: a whole document of its own.
    QString build_table_html(const QString& class_name, int class_id, int total_slots, bool show_teacher,
                             const QString& font_family = {});
    // The sheet: the copy document in every cell of a rows x cols table.
    QString _wrap_repeated_html(const QString& single_table_html, const QString& font_family, int rows,
                                int cols) const;

    void _populate_class_list();
    void on_class_selected(QListWidgetItem* item);
    void _build_preview_for_current();
    void _refresh_current_preview();
    void _print_current();

    using CacheKey = std::tuple<int, int, int>;  // class id, rows, columns
    std::vector<Classroom> classrooms;
    std::map<CacheKey, QString> _html_cache;
    std::optional<int> current_class_id;
    std::optional<QString> current_class_name;
    QListWidget* class_list = nullptr;
    QWidget* content_widget = nullptr;
    QTextBrowser* preview_browser = nullptr;
    QSpinBox* row_spin = nullptr;
    QSpinBox* col_spin = nullptr;
    QPushButton* print_btn = nullptr;

private:
    CacheKey current_key() const;
};

}  // namespace tavirel
