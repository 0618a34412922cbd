#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "models/school.h"

namespace tavirel {

class HtmlToPdf;
class TeacherViewModel;
class SchoolViewModel;

// The blank weekly attendance register of the staff, A4 landscape: one row
// per teacher and one column per school day, greyed on the days he is not
// due, the header repeated on every page, then a summary page with the
// head's signature. Written to "دفتر_حضور_غیاب_پرسنل.pdf" in Downloads
// unless a path is given.
class TeachersAttendancePDFExporter : public QObject {
    Q_OBJECT
public:
    explicit TeachersAttendancePDFExporter(const QString& output_path = {}, int column_min_height = 30,
                                           bool show_mobile = true);
    ~TeachersAttendancePDFExporter() override;

    // Begins rendering and returns at once; the outcome comes from the
    // event loop.
    void start();

    // The register as an HTML fragment (style, table and summary), with the
    // teachers read now.
    QString _build_html() const;

    std::shared_ptr<TeacherViewModel> teacher_vm;
    std::shared_ptr<SchoolViewModel> school_vm;
    School school;
    int column_min_height;
    bool show_mobile;
    QString output_path;

    static constexpr const char* file_name = "دفتر_حضور_غیاب_پرسنل.pdf";

signals:
    // The written file, or the empty list when the register could not be
    // made, so that whoever waits for the outcome always gets one.
    void finished(const QStringList& paths);

private:
    void on_rendered(const QStringList& paths);

    HtmlToPdf* pdf_;
};

}  // namespace tavirel
