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
// Downloads, `finished` with that path, or with an empty list (after the
// report's line on the standard output) when the page could not be made or
// written.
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
    // Builds the page when its turn comes and renders it. `load_line` is
    // what the standard output gets when the page does not come out (also
    // when the build throws, a database error: its reason goes to the log),
    // save_error when the file is not written; empty for no line.
    void render(std::function<QString()> build, const QString& load_line);
    // Whether the last render failed because its page did not load.
    bool load_failed() const;

    static constexpr const char* save_error = "❌ خطا در ذخیره فایل PDF";

public:
    // The sheet inside the margins, in the page's CSS pixels.
    static constexpr double margin_mm = 10;
    static constexpr double sheet_width = (210 - 2 * margin_mm) * 96 / 25.4;
    static constexpr double sheet_height = (297 - 2 * margin_mm) * 96 / 25.4;

private:
    HtmlToPdf* pdf_;
};

}  // namespace tavirel
