#pragma once

#include <QString>
#include <vector>

#include "models/support/json_writer.h"
#include "views/components/pdf/a4_report_exporter.h"

namespace tavirel {

// One school day's absences, class by class, unjustified rows in red:
// "گزارش_غیبت_روز_<month>_<day>.pdf" in Downloads unless a path is given.
// The records are those of AttendanceViewModel::get_absences_for_date, in
// its order.
class DailyAbsencePdfExporter : public A4ReportExporter {
    Q_OBJECT
public:
    DailyAbsencePdfExporter(std::vector<json::Json> absences_list, QString month, QString day, School school,
                            const QString& output_path = {}, QObject* parent = nullptr);

    // Begins rendering and returns at once; `finished` comes from the event
    // loop, empty when the page could not be made.
    void start();
    QString _build_html() const;

    std::vector<json::Json> absences_list;
    QString month;  // its name, "مهر" to "شهریور"
    QString day;    // "1" to "31"
};

}  // namespace tavirel
