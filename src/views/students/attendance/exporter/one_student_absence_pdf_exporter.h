#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "models/student.h"
#include "views/components/pdf/a4_report_exporter.h"

namespace tavirel {

class AttendanceViewModel;

// Every absence of one student in school-year order, under the stored photo:
// "<name>_<last name>_گزارش_غیبت.pdf" in Downloads unless a path is given.
class AbsencePdfExporter : public A4ReportExporter {
    Q_OBJECT
public:
    AbsencePdfExporter(Student student, School school, const QString& output_path = {},
                       QObject* parent = nullptr);
    ~AbsencePdfExporter() override;

    // Begins rendering and returns at once; `finished` comes from the event
    // loop, empty when the page could not be made (a database error too).
    void start();
    QString _build_html() const;

    // The position of a month in `months`; a month not in it ranks after all.
    int get_month_index(const QString& month_name) const;

    Student student;
    std::shared_ptr<AttendanceViewModel> attendance_vm;
    // مهر to اردیبهشت: the order of the rows.
    QStringList months;
    // The stored photo in Base64, "" without one.
    QString student_image;
};

}  // namespace tavirel
