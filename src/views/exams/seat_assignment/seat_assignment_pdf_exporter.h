#pragma once

#include <vector>

#include "models/exam/seat_assignment/seat_assignment_result.h"
#include "models/school.h"
#include "views/components/pdf/pdf_exporter.h"

namespace tavirel {

// The list of exam seat numbers, A4 portrait, written to
// "لیست_شماره_صندلی_امتحانات.pdf" in Downloads unless a path is given.
// Simultaneous: one row per student (seat, room, name). Grouped: one row per
// desk (room and seat) with a column per grade, each naming the student of
// that grade who sits there.
class SeatAssignmentPDFExporter : public PdfExporter {
    Q_OBJECT
public:
    SeatAssignmentPDFExporter(std::vector<SeatAssignmentResult> results, School school,
                              const QString& output_path = {}, QObject* parent = nullptr,
                              bool simultaneous_exam = false);

    QString _build_html() const override;
    QPageLayout page_layout() const override;
    QString load_error() const override;

    std::vector<SeatAssignmentResult> results;
    bool simultaneous_exam;
    School school;

    static constexpr const char* file_name = "لیست_شماره_صندلی_امتحانات.pdf";
};

}  // namespace tavirel
