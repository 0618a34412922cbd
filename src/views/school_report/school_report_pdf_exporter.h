#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include "viewmodels/school_report_view_model.h"

namespace tavirel {

class HtmlToPdf;

// What the report dialog chose, as the page hands it on.
struct SchoolReportOptions {
    QString from_date;
    QString to_date;
    bool include_student_names = true;
    bool include_details = true;
    bool summary_only = false;
};

// One whole-school report as a single A4 portrait PDF: the header with the
// range and a five-line summary, then, unless details are off, the
// absences, activity, score coverage and discipline sections. Written to
// the Downloads folder as "school_report_" + today's Jalali date + ".pdf"
// unless a path is given; a file of that name is replaced. `finished`
// always comes, from the event loop: the written path, or empty on failure.
class SchoolReportPdfExporter : public QObject {
    Q_OBJECT
public:
    SchoolReportPdfExporter(SchoolReport report, SchoolReportOptions options, const QString& output_path = {},
                            QObject* parent = nullptr);
    ~SchoolReportPdfExporter() override;

    void start();
    QString build_html_report() const;

    SchoolReport report;
    SchoolReportOptions options;
    QString output_path;

signals:
    void finished(const QStringList& paths);

private:
    void on_rendered(const QStringList& paths);

    HtmlToPdf* pdf_;
};

}  // namespace tavirel
