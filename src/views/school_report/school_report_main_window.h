#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "models/student.h"
#include "views/components/message_card.h"
#include "views/school_report/school_report_pdf_exporter.h"

class QLabel;
class QTableWidget;

namespace tavirel {

class SchoolReportViewModel;
class StudentViewModel;

// Two indicators of the school (students and classes) and the one action of
// printing the whole-school report over a chosen Jalali range.
class SchoolReportMainWindow : public QWidget, public MessageHost {
    Q_OBJECT
public:
    // Asks for the report's range and options; no value when the user
    // cancels. Unset, the report options dialog asks (ask_options).
    using OptionsDialogOpener = std::function<std::optional<SchoolReportOptions>(QWidget* parent)>;
    static OptionsDialogOpener& options_dialog_opener();
    static std::optional<SchoolReportOptions> ask_options(QWidget* parent);
    // The range from the first day of the current Jalali year to today,
    // names and details on.
    static SchoolReportOptions default_options();

    explicit SchoolReportMainWindow(QWidget* parent = nullptr);

    void _refresh();
    void _generate_report();

    std::shared_ptr<StudentViewModel> student_vm;
    std::shared_ptr<SchoolReportViewModel> report_vm;
    std::vector<Student> students;
    QPointer<SchoolReportPdfExporter> pdf_exporter;
    QLabel* empty_label = nullptr;
    QTableWidget* table = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace tavirel
