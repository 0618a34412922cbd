#pragma once

#include <vector>

#include "models/support/json_writer.h"
#include "views/components/pdf/a4_report_exporter.h"

namespace tavirel {

// Every student against every fee item in one long table: "گزارش پرداخت
// دانش آموزان.pdf" in Downloads. Rendering starts on construction.
class FlatPaymentReportToPDF : public A4ReportExporter {
    Q_OBJECT
public:
    FlatPaymentReportToPDF(School school, std::vector<json::Json> student_payment_data,
                           const QString& output_path = {}, QObject* parent = nullptr);

    QString _build_html() const;

    std::vector<json::Json> data;
    const QString report_title = QStringLiteral("گزارش کلی پرداخت دانش\u200cآموزان");
};

}  // namespace tavirel
