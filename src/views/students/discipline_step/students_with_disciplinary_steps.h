#pragma once

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "models/school.h"
#include "models/student.h"
#include "views/sms/send/sms_tabs_widget.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tavirel {

class DisciplineStepViewModel;
class RoundedHoverImage;
class SchoolViewModel;
class StudentImageFetcherThread;

// Every student with at least one recorded discipline step, with the latest
// step, searchable; rows come 15 at a time as the table is scrolled, each with
// a photo fetched in the background and buttons for the student's ladder and
// an SMS to the father.
class StudentsWithDisciplinaryStepsView : public QWidget {
    Q_OBJECT
public:
    StudentsWithDisciplinaryStepsView();

    void load_students();
    void load_more_students();
    void clear_students();
    void _append_students_batch();
    void check_scroll_position();
    void check_auto_scroll_load();
    void open_discipline_step_dialog(const Student& selected_student);
    void open_send_sms_dialog(const Student& student);
    void select_student();

    // Test seam: when set, runs instead of the SMS send dialog.
    using SmsDialogOpener = std::function<void(const SmsPrefill& prefill, QWidget* parent)>;
    static SmsDialogOpener& sms_dialog_opener();

    StudentImageFetcherThread* image_fetcher;
    std::map<QString, QPointer<RoundedHoverImage>> student_image_labels;
    std::shared_ptr<SchoolViewModel> school_vm;
    std::shared_ptr<DisciplineStepViewModel> discipline_vm;
    std::optional<School> school;
    QLineEdit* search_input;
    QPushButton* search_button;
    QPushButton* select_student_btn;
    QLabel* status_label;
    QTableWidget* table;
    int loaded_count = 0;
    int batch_size = 15;
    std::vector<Student> all_students;
    bool searching = false;

public slots:
    void on_image_fetched(const QString& request_id, const QByteArray& image_data);
    void on_image_failed(const QString& request_id, const QString& error_msg);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void _setup_table_headers();
    void _on_search_text_changed();
    void guarded(const std::function<void()>& action);
};

}  // namespace tavirel
