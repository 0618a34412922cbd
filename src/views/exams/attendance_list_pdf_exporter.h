#pragma once

#include <QStringList>
#include <memory>
#include <vector>

#include "models/exam/seat_assignment/seat_assignment_result.h"
#include "models/school.h"
#include "views/components/pdf/pdf_exporter.h"

namespace tavirel {

class SubjectViewModel;
class ClassroomViewModel;

// The exam attendance register: one row per seated student, in the order
// of the results, with a narrow empty column per lesson of the school (its
// name set vertically) and two spare ones. A4 landscape, written to
// "لیست-حضور-وغیاب.pdf" in Downloads unless a path is given.
class AttendanceListPDFExporter : public PdfExporter {
    Q_OBJECT
public:
    AttendanceListPDFExporter(std::vector<SeatAssignmentResult> results, School school,
                              const QString& output_path = {}, QObject* parent = nullptr);

    QString _build_html() const override;
    QPageLayout page_layout() const override;
    QString load_error() const override;

    // A lesson name as its column caption: at most 12 code points, a longer
    // one cut to 11 and "…".
    static QString trim_lesson(const QString& name);

    std::vector<SeatAssignmentResult> results;
    School school;
    std::shared_ptr<SubjectViewModel> subject_vm;
    std::shared_ptr<ClassroomViewModel> classroom_vm;
    // Read once, when the exporter is made.
    QStringList lesson_names;

    static constexpr const char* file_name = "لیست-حضور-وغیاب.pdf";
};

}  // namespace tavirel
