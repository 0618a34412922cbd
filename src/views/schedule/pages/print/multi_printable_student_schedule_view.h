#pragma once

#include <map>
#include <tuple>

#include "views/schedule/pages/print/class_print_window.h"

class QSpinBox;

namespace tavirel {

// Students' copies of one class's timetable: one compact copy repeated rows
// by columns on a landscape sheet, previewed and printed.
class MultiPrintableScheduleForStudentsView : public ClassPrintWindow {
    Q_OBJECT
public:
    explicit MultiPrintableScheduleForStudentsView(QWidget* parent = nullptr);

    // One copy: a whole document of its own.
    QString build_table_html(const QString& class_name, int class_id, int total_slots, bool show_teacher,
                             const QString& font_family = {});
    // The sheet: the copy document in every cell of a rows x cols table, its
    // text made smaller where the copies would not all be whole on one
    // landscape sheet.
    QString _wrap_repeated_html(const QString& single_table_html, const QString& font_family, int rows,
                                int cols) const;
    void _build_preview_for_current() override;
    void _refresh_current_preview();

    using CacheKey = std::tuple<int, int, int>;  // class id, rows, columns
    std::map<CacheKey, QString> _html_cache;
    QSpinBox* row_spin = nullptr;
    QSpinBox* col_spin = nullptr;

protected:
    QString cached_page() const override;

private:
    CacheKey current_key() const;
};

}  // namespace tavirel
