#pragma once

#include <QString>
#include <vector>

#include "models/school.h"
#include "viewmodels/exam/exam_schedule_view_model.h"
#include "views/components/pdf/pdf_exporter.h"

namespace tavirel {

// A major's exam timetable on A4 portrait: a heading with the major and the
// school, one numbered row per exam and, beside them all, one tall cell
// with the description. Written as "برنامه_امتحانات_" + major + ".pdf".
class ExamSchedulePDFExporter : public PdfExporter {
    Q_OBJECT
public:
    ExamSchedulePDFExporter(QString major_name, School school, QString description, std::vector<ExamRow> rows,
                            const QString& output_path = {}, QObject* parent = nullptr);

    QString _build_html() const override;

    QString major_name;
    School school;
    QString description;
    std::vector<ExamRow> rows;

protected:
    QPageLayout page_layout() const override;
    QString load_error() const override;
};

// The cells of one exam row as a printed table shows them, escaped:
// weekday name ("نامعتبر" for none), date, subject, note.
QStringList exam_row_cells(const ExamRow& row);
// The school's kind and name as a heading shows them, escaped.
QString school_title(const School& school);

}  // namespace tavirel
