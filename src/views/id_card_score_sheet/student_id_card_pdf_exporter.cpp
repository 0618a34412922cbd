/*
 * Turns a list of students into the card HTML that the batched exporter in the base class prints.
 * The base holds the students and asks through two overrides for the style sheet and for a card;
 * both answers come from the HTML builder, which gets the same school, date, address and message
 * for each student.
 */
#include "views/id_card_score_sheet/student_id_card_pdf_exporter.h"

#include "views/id_card_score_sheet/student_id_card_html_builder.h"

namespace tavirel {

// Members are set in declaration order, so school is already filled when academic_year is read
// from it. The parameter school_ has been moved from by then and must not be used there. A school
// without an academic year gives an empty string.
StudentIDCardPDFExporter::StudentIDCardPDFExporter(const QString& classroom_name_,
                                                   std::vector<Student> students_, School school_,
                                                   QString expiry_date_, QString school_address_,
                                                   QString message_, const QString& output_path,
                                                   QObject* parent)
    : BatchedCardsPdfExporter(std::move(students_),
                              QStringLiteral("_کارت_دانش_آموزای_کلاس") + classroom_name_, output_path,
                              parent),
      classroom_name(classroom_name_),
      school(std::move(school_)),
      academic_year(QString::fromStdString(school.get_reversed_academic_year().value_or(std::string()))),
      expiry_date(std::move(expiry_date_)),
      school_address(std::move(school_address_)),
      message(std::move(message_)) {}

QString StudentIDCardPDFExporter::style() const { return StudentIDCardHTMLBuilder::print_style(); }

QString StudentIDCardPDFExporter::card(const Student& student) const {
    return StudentIDCardHTMLBuilder(student, school, expiry_date, school_address, message).build_print_card();
}

}  // namespace tavirel
