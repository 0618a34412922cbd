#pragma once

#include "models/support/json_writer.h"
#include "views/components/pdf/a4_report_exporter.h"

namespace tavirel {

// One student's statement: photo and details, every fee item with the
// student's payments, a summary per item with the totals, and the print
// date. "<name>_<last name>_payments_report.pdf" in Downloads. Rendering
// starts on construction.
class StudentAllPaymentsReportToPDF : public A4ReportExporter {
    Q_OBJECT
public:
    // `payments` is the student's account as the payment view-model gives it.
    StudentAllPaymentsReportToPDF(json::Json payments, School school, const QString& output_path = {},
                                  QObject* parent = nullptr);

    QString _build_html() const;
    // The stored photo in Base64, or "" (never downloaded here).
    QString _get_student_image() const;

    json::Json payments;
    json::Json student;
    QString student_image;
};

}  // namespace tavirel
