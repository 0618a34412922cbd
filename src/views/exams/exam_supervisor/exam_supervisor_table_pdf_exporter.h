#pragma once

#include <vector>

#include "viewmodels/exam/exam_schedule_view_model.h"
#include "viewmodels/exam/exam_supervisors_view_model.h"
#include "views/components/pdf/pdf_exporter.h"

namespace tavirel {

// The supervisor grid of one exam timetable as a table on A4 landscape: a
// row per exam (subject, weekday, date) and a column per supervisor slot,
// "-" where a slot holds nobody. Written as "جدول_مراقبین_امتحانات.pdf".
class ExamSupervisorPDFExporter : public PdfExporter {
    Q_OBJECT
public:
    ExamSupervisorPDFExporter(std::vector<ExamRow> exams, SupervisorGrid supervisor_data,
                              int supervisors_required, const QString& output_path = {},
                              QObject* parent = nullptr);

    QString _build_html() const override;
    // The cell font size in pixels, from the number of columns.
    int font_size() const;

    std::vector<ExamRow> exams;
    SupervisorGrid supervisor_data;
    int supervisors_required;

protected:
    QPageLayout page_layout() const override;
    QString load_error() const override;
};

}  // namespace tavirel
