#pragma once

#include <QString>
#include <vector>

#include "models/school.h"
#include "views/id_card_score_sheet/batched_cards_pdf_exporter.h"

namespace tavirel {

// A class's ID cards, front and back side by side, into the Downloads
// folder as "_کارت_دانش_آموزای_کلاس" + class name + "_" + k + ".pdf".
class StudentIDCardPDFExporter : public BatchedCardsPdfExporter {
    Q_OBJECT
public:
    StudentIDCardPDFExporter(const QString& classroom_name, std::vector<Student> students, School school,
                             QString expiry_date, QString school_address, QString message,
                             const QString& output_path = {}, QObject* parent = nullptr);

    QString classroom_name;
    School school;
    QString academic_year;
    QString expiry_date;
    QString school_address;
    QString message;

protected:
    QString style() const override;
    QString card(const Student& student) const override;
    // A batch whose page did not load ends the run without a line.
    QString load_error() const override { return {}; }
};

}  // namespace tavirel
