#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "models/support/json_writer.h"
#include "views/components/pdf/a4_report_exporter.h"

namespace tavirel {

class AttendanceViewModel;

// One school month's absences, class by class: per student the justified
// and unjustified counts and the days, green or red, each with its note.
// "گزارش_غیبت_ماه_<month>.pdf" in Downloads unless a path is given. The
// records are those of AttendanceViewModel::get_absences_by_month; the days
// are read again per student while the page is built.
class MonthlyAbsencePdfExporter : public A4ReportExporter {
    Q_OBJECT
public:
    MonthlyAbsencePdfExporter(std::vector<json::Json> absences_list, QString month, School school,
                              const QString& output_path = {}, QObject* parent = nullptr);
    ~MonthlyAbsencePdfExporter() override;

    // Begins rendering and returns at once; `finished` comes from the event
    // loop, empty when the page could not be made (a database error too).
    void start();
    QString _build_html() const;

    std::vector<json::Json> absences_list;
    QString month;  // its name, "مهر" to "شهریور"
    std::shared_ptr<AttendanceViewModel> attendance_vm;
};

}  // namespace tavirel
