#pragma once

#include "viewmodels/student_payment/student_payment_view_model.h"
#include "views/components/pdf/a4_report_exporter.h"

namespace tavirel {

// One fee item's payments grouped by payer, then the item's totals:
// "گزارش پرداخت <title>.pdf" in Downloads. Rendering starts on
// construction.
class PaymentItemReportGeneratorToPDF : public A4ReportExporter {
    Q_OBJECT
public:
    PaymentItemReportGeneratorToPDF(School school, QString payment_item_title, PaymentsByStudent grouped_data,
                                    const QString& output_path = {}, QObject* parent = nullptr);

    QString _build_html() const;

    QString payment_item_title;
    PaymentsByStudent grouped_data;
};

}  // namespace tavirel
