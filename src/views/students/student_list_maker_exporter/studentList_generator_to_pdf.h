#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "models/classroom.h"
#include "models/school.h"
#include "models/student.h"
#include "views/students/student_list_maker_exporter/student_list_config_dialog.h"

namespace tavirel {

class HtmlToPdf;
class StudentViewModel;

// One class's printed list: an A4 portrait PDF with the list's title, the
// school, class and year, then one numbered row for every student of the
// class and numbered blank rows up to `max_rows`; a longer list goes on
// over the next sheets under the same heading. Building it fetches the
// students and starts rendering; `finished` follows from the event loop
// with the written path, or with the empty list on a failure.
class StudentListGeneratorToPDF : public QObject {
    Q_OBJECT
public:
    StudentListGeneratorToPDF(School school, Classroom classroom, StudentListConfig config,
                              const QString& output_path = {}, int font_size = 12, int max_rows = 40,
                              QObject* parent = nullptr);
    ~StudentListGeneratorToPDF() override;

    QString _build_html(const std::vector<Student>& listed) const;
    QString _style() const;
    QString _build_table(const QString& classroom_name, const std::vector<Student>& students) const;

    std::shared_ptr<StudentViewModel> student_vm;
    QString file_name;
    QString output_path;
    Classroom classroom;
    School school;
    QString year;
    int font_size;
    int max_rows;
    StudentListConfig config;
    std::vector<Student> students;

    static constexpr const char* load_error =
        "❌ خطا در بارگذاری HTML برای چاپ لیست دانش‌آموزان";
    static constexpr const char* save_error = "❌ خطا در ذخیره فایل PDF";

signals:
    void finished(const QStringList& paths);

private:
    void _on_rendered(const QStringList& paths);

    HtmlToPdf* pdf_;
};

}  // namespace tavirel
