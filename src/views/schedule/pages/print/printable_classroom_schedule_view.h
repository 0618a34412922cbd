#pragma once

#include <map>

#include "views/schedule/pages/print/class_print_window.h"

namespace tavirel {

// One class's weekly timetable on a landscape sheet: a searchable class
// list, a preview and printing. Pages are kept per class while it is open.
class PrintableClassroomScheduleView : public ClassPrintWindow {
    Q_OBJECT
public:
    explicit PrintableClassroomScheduleView(QWidget* parent = nullptr);

    QString build_single_class_html(const QString& class_name, int class_id, int total_slots,
                                    bool show_teacher, const QString& font_family);
    QString _wrap_html_document(const QString& inner_table_html, const QString& font_family) const;
    void _build_preview_for_current() override;

    std::map<int, QString> _html_cache;

protected:
    QString cached_page() const override;
};

}  // namespace tavirel
