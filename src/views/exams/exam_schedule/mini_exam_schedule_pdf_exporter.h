#pragma once

#include <QString>
#include <vector>

#include "models/school.h"
#include "viewmodels/exam/exam_schedule_view_model.h"
#include "views/components/pdf/pdf_exporter.h"

namespace tavirel {

// The exam timetable for students: one A4 portrait sheet of identical small
// cards (nine unless told otherwise, three to a row), each with the school,
// every exam and the description, to be cut apart. Written as
// "برنامه_امتحانات_چندتایی_کوچک.pdf".
class MiniExamSchedulePDFExporter : public PdfExporter {
    Q_OBJECT
public:
    MiniExamSchedulePDFExporter(School school, QString description, std::vector<ExamRow> rows,
                                int cards_per_page = 9, const QString& output_path = {},
                                QObject* parent = nullptr);

    QString _build_html() const override;
    QString _render_card() const;

    School school;
    QString description;
    std::vector<ExamRow> rows;
    int cards_per_page;

protected:
    QPageLayout page_layout() const override;
    QString load_error() const override;
};

}  // namespace tavirel
