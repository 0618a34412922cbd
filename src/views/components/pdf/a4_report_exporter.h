#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "models/school.h"

namespace tavirel {

class HtmlToPdf;

// What the A4 portrait reports (payments, absences) share: one page set with 10 mm
// margins, written through the program's PDF pipeline to a file in
// Downloads, `finished` with that path, or with an empty list (after a line
// on the standard output) when the page could not be made or written.
class A4ReportExporter : public QObject {
    Q_OBJECT
public:
    ~A4ReportExporter() override;

    School school;
    QString output_path;

    // The report file in Downloads under a cleaned name.
    static QString downloads_file(const QString& file_name);
    // Today's Jalali date of the program's clock, "%Y/%m/%d".
    static QString today();

signals:
    void finished(const QStringList& paths);

protected:
    A4ReportExporter(School school, QString output_path, QObject* parent);
    // Renders the page; `failure` is what the standard output gets when it
    // does not come out.
    void render(const QString& html, const QString& failure);
    // Builds the page and renders it. A build that throws (a database error)
    // renders nothing: the line and the reason go to the standard output and
    // `finished` comes empty, from the event loop.
    void render(const std::function<QString()>& build, const QString& failure);

private:
    HtmlToPdf* pdf_;
    QString failure_;
};

}  // namespace tavirel
