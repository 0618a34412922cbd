#pragma once

#include <QString>
#include <vector>

#include "models/classroom.h"
#include "models/subject.h"
#include "views/components/pdf/pdf_exporter.h"

namespace tavirel {

// One cell of the printed grid that has a teacher.
struct PaperDeliveryEntry {
    int subject_id = 0;
    int classroom_id = 0;
    QString teacher_name;
};

// The signature list of exam-paper delivery for one major: a row per
// subject, a column per classroom, the teacher's name in each cell with room
// for a signature. A4 landscape, "exam_paper_delivery_report.pdf" in
// Downloads unless a path is given.
class ExamPaperDeliveryPDFExporter : public PdfExporter {
    Q_OBJECT
public:
    ExamPaperDeliveryPDFExporter(std::vector<PaperDeliveryEntry> results, std::vector<Subject> subjects,
                                 std::vector<Classroom> classrooms, const QString& output_path = {},
                                 QObject* parent = nullptr);

    QString _build_html() const override;
    QPageLayout page_layout() const override;
    QString load_error() const override;

    std::vector<PaperDeliveryEntry> results;
    std::vector<Subject> subjects;
    std::vector<Classroom> classrooms;

    static constexpr const char* file_name = "exam_paper_delivery_report.pdf";
};

}  // namespace tavirel
