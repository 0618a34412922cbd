#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "models/school.h"
#include "models/teacher.h"
#include "views/components/pdf/html_escape.h"

namespace tavirel {

class HtmlToPdf;
class StudyMajorViewModel;

// The printed list of the school's teachers: one A4 portrait page (or more)
// with the school's name, the number of teachers, the year and the print
// date, then one row per teacher. Written to the Downloads folder as
// "لیست-معلمان_" + today's Jalali date + ".pdf" unless a path is given.
class TeachersPdfExporter : public QObject {
    Q_OBJECT
public:
    TeachersPdfExporter(std::vector<Teacher> teachers, School school,
                        std::shared_ptr<StudyMajorViewModel> major_vm, const QString& output_path = {},
                        QObject* parent = nullptr);
    ~TeachersPdfExporter() override;

    // Begins rendering and returns at once; the outcome comes from the
    // event loop.
    void start();

    QString _build_html() const;

    std::vector<Teacher> teachers;
    School school;
    std::shared_ptr<StudyMajorViewModel> major_vm;
    QString output_path;

    static constexpr const char* load_error = "❌ خطا در بارگذاری HTML";
    static constexpr const char* save_error = "❌ خطا در ذخیره فایل PDF";

signals:
    // The written file; on a failure the empty list, after `failed`, so that
    // whoever waits for the outcome always gets one.
    void finished(const QStringList& paths);
    void failed(const QString& message);

private:
    void on_rendered(const QStringList& paths);

    HtmlToPdf* pdf_;
};

}  // namespace tavirel
