#pragma once

#include <QPointer>
#include <memory>

#include "models/school.h"
#include "views/id_card_score_sheet/class_print_page.h"

class QLabel;

namespace tavirel {

class StudentFileCoverSheetPDFExporter;
class StudentViewModel;

// The file-cover tab: the classes, each with a button that prints the A5
// covers of its students' school files at once.
class StudentFileCoverSheetMainWindow : public ClassPrintPage {
    Q_OBJECT
public:
    explicit StudentFileCoverSheetMainWindow(QWidget* parent = nullptr);
    ~StudentFileCoverSheetMainWindow() override;

    QLabel* _build_info_label_2() const;
    void _generate_file_cover(const Classroom& classroom);
    void _generate_file_cover_actual(const Classroom& classroom);

    std::shared_ptr<StudentViewModel> student_vm;
    // Read once, when the tab is built.
    School school;
    // The exporter of the latest print, kept until the next one.
    std::unique_ptr<StudentFileCoverSheetPDFExporter> file_cover_exporter;

protected:
    void _setup_header() override;
    void print_class(const Classroom& classroom) override;
};

}  // namespace tavirel
