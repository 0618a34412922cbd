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
// name set vertically) and two spare ones; lesson columns past one sheet go
// on over further sheets, each with the students' columns again. A4
// landscape, written to "لیست-حضور-وغیاب.pdf" in Downloads unless a path is
// given.
class AttendanceListPDFExporter : public PdfExporter {
    Q_OBJECT
public:
    AttendanceListPDFExporter(std::vector<SeatAssignmentResult> results, School school,
                              const QString& output_path = {}, QObject* parent = nullptr);

    QString _build_html() const override;
    QStringList _build_parts() const override;
    QPageLayout page_layout() const override;
    QString load_error() const override;

    // A lesson name as its column caption: at most 12 code points, a longer
    // one cut to 11 and "…".
    static QString trim_lesson(const QString& name);

    // Lesson columns, the two spare ones included, that one sheet holds
    // beside the students' five. The sheet is 1047 px wide within its
    // margins; the page shrinks a wider table onto it down to two thirds
    // and cuts off what is wider still. The five take 710 px, a lesson 41:
    // 18 fit with room to spare and keep the captions at 7.5 pt or more.
    static constexpr qsizetype lessons_per_sheet = 18;

    // The widths the students' names and their fathers' are planned in on
    // the first sheet: what its columns leave them within the cells'
    // padding and rules.
    struct NameRooms {
        double name = 0, father = 0;
    };
    NameRooms name_rooms() const;

    std::vector<SeatAssignmentResult> results;
    School school;
    std::shared_ptr<SubjectViewModel> subject_vm;
    std::shared_ptr<ClassroomViewModel> classroom_vm;
    // Read once, when the exporter is made.
    QStringList lesson_names;

    static constexpr const char* file_name = "لیست-حضور-وغیاب.pdf";

private:
    // How many of `columns` lesson columns each sheet holds, in order: as
    // few sheets as hold them all, evenly filled, the fuller ones first.
    static std::vector<qsizetype> sheet_widths(qsizetype columns);
    QString style_block() const;
    // Each sheet's markup; where asked, the rooms its names are planned in.
    QStringList sheets(NameRooms* rooms = nullptr) const;
};

}  // namespace tavirel
