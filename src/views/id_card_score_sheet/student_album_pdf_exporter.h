#pragma once

#include <QString>
#include <vector>

#include "views/id_card_score_sheet/batched_cards_pdf_exporter.h"

namespace tavirel {

// A class's photo album: per student the photo, the particulars and the
// three contact numbers beside a dotted box for notes, into the Downloads
// folder as "_آلبوم_مشخصات_کلاس_" + class name + "_" + k + ".pdf".
class StudentAlbumPDFExporter : public BatchedCardsPdfExporter {
    Q_OBJECT
public:
    StudentAlbumPDFExporter(const QString& classroom_name, std::vector<Student> students, QString school_name,
                            QString academic_year, const QString& output_path = {},
                            QObject* parent = nullptr);

    // Kept for the caller; no album page shows them.
    QString school_name;
    QString classroom_name;
    QString academic_year;

protected:
    QString style() const override;
    QString card(const Student& student) const override;
};

}  // namespace tavirel
