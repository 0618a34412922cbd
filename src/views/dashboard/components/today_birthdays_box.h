#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "models/student.h"
#include "models/teacher.h"
#include "views/sms/send/sms_tabs_widget.h"

class QTableWidget;
class QVBoxLayout;

namespace tavirel {

class StudentViewModel;

// The students born on today's Jalali day and month, one row each, with a
// button that opens the SMS send dialog with a congratulation to the
// father. The list is read once, when the box is made.
class TodayBirthdaysBox : public QWidget {
    Q_OBJECT
public:
    // Replaces the SMS send dialog (tests); when empty the dialog itself runs.
    using SmsDialogOpener = std::function<void(const SmsPrefill& prefill, QWidget* parent)>;
    static SmsDialogOpener& sms_dialog_opener();

    explicit TodayBirthdaysBox(QWidget* parent = nullptr);

    void build_table();
    // With a student the dialog is for the father; otherwise for the teacher.
    void open_send_sms_dialog(const std::optional<Student>& student = std::nullopt,
                              const std::optional<Teacher>& teacher = std::nullopt);

    static QString student_message(const Student& student);
    static QString teacher_message(const Teacher& teacher);

    std::shared_ptr<StudentViewModel> student_vm;
    QTableWidget* table = nullptr;
    QWidget* empty_label = nullptr;

private:
    QVBoxLayout* layout_;
};

}  // namespace tavirel
