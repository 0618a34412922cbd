#pragma once

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "models/exam/seat_assignment/seat_assignment_result.h"
#include "models/school.h"
#include "views/components/pdf/pdf_exporter.h"

namespace tavirel {

// The desk cards of a seat numbering: one card per seat number, three to a
// row and 9, 12 or 15 to an A4 landscape page (fewer on a sheet that their
// rows would overrun), each naming the school, the seat in a round badge,
// the room and the student of each grade who holds that seat. Written to "کارت_شماره_صندلی_امتحانات.pdf" in
// Downloads unless a path is given.
class SeatCardPDFExporter : public PdfExporter {
    Q_OBJECT
public:
    SeatCardPDFExporter(std::vector<SeatAssignmentResult> assignments, const QString& output_path = {},
                        QObject* parent = nullptr, std::optional<School> school = std::nullopt,
                        bool remove_none_student_grades = false);

    // Per seat number, the assignments of each grade, keys in the order
    // first met. A student without a grade is kept under the key none.
    using GradeKey = std::optional<int>;
    using SeatGroup = std::vector<std::pair<GradeKey, std::vector<const SeatAssignmentResult*>>>;
    using SeatGroups = std::map<int, SeatGroup>;

    QString _build_html() const override;
    QPageLayout page_layout() const override;
    QString load_error() const override;
    // Card rows per page: 3 when some seat holds three grades or more, 4 for
    // two, 5 otherwise.
    static int get_dynamic_rows_per_page(const std::vector<int>& seat_numbers_in_page,
                                         const SeatGroups& seat_groups, bool remove_none_student_grades);

    std::vector<SeatAssignmentResult> assignments;
    std::optional<School> school;
    bool remove_none_student_grades;

    static constexpr const char* file_name = "کارت_شماره_صندلی_امتحانات.pdf";
};

}  // namespace tavirel
