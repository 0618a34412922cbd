#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "models/discipline_step.h"
#include "models/student.h"
#include "views/components/pdf/a4_report_exporter.h"

namespace tavirel {

// The recorded discipline steps of one student on A4 portrait pages, under a
// header with the school, the student, the school year, the print date and
// the stored photo: "<name>_<last name>_discipline.pdf" in Downloads unless a
// path is given. `finished` always comes (empty on failure); a page that does
// not load also reports `failed` with a message for the user.
class DisciplineStepsPdfExporter : public A4ReportExporter {
    Q_OBJECT
public:
    DisciplineStepsPdfExporter(Student student, School school, const std::vector<DisciplineStep>& steps,
                               const std::optional<QByteArray>& student_image_data = std::nullopt,
                               const QString& output_path = {}, QObject* parent = nullptr);

    // Begins rendering and returns at once; the signals come from the event loop.
    void start();
    QString _build_html() const;

    Student student;
    // In ladder order (a step without a number first); equal numbers keep
    // the order given.
    std::vector<DisciplineStep> steps;
    // The photo in Base64, "" without one.
    QString student_image;

    static constexpr const char* load_error = "❌ خطا در بارگذاری HTML";

signals:
    void failed(const QString& message);
};

}  // namespace tavirel
