#pragma once

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/school.h"
#include "models/support/json_writer.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tavirel {

class AttendanceViewModel;
class ClassroomFromStudentsViewModel;
class RoundedHoverImage;
class SchoolViewModel;
class StudentImageFetcherThread;
class StudentViewModel;

// The students with at least one absence: photo, name, class, number of
// absences and the latest one, built 20 rows at a time as the user scrolls
// and searchable by first or last name. Each row edits, justifies, prints
// and announces that student's absences; above the table a class's
// absences are entered and the daily or monthly report is exported.
class StudentsWithAbsent : public QWidget {
    Q_OBJECT
public:
    StudentsWithAbsent();

    // What the SMS send dialog is given for one student's latest absence.
    struct SmsRequest {
        std::vector<std::optional<std::string>> preselected_recipients;
        QString recipient_name;
        bool auto_generate_body = true;
        QString reception_type = QStringLiteral("student");
        QString message;
        QString pattern_tag;
        std::map<QString, QString> initial_variables;
        std::optional<std::string> student_code;
    };
    // Test seam: when set, runs instead of the SMS send dialog.
    using SmsDialogOpener = std::function<void(const SmsRequest& request, QWidget* parent)>;
    static SmsDialogOpener& sms_dialog_opener();
    // The text announcing the latest absence, as the SMS dialog starts with it.
    static QString absence_sms_text(const QString& full_name, const QString& date);
    // The row's first name ("—" without one), a blank and the last name.
    static QString row_full_name(const json::Json& student_data);

    StudentImageFetcherThread* image_fetcher;
    std::map<QString, QPointer<RoundedHoverImage>> student_image_labels;
    std::shared_ptr<AttendanceViewModel> attendance_vm;
    std::shared_ptr<SchoolViewModel> school_vm;
    std::shared_ptr<StudentViewModel> student_vm;
    std::shared_ptr<ClassroomFromStudentsViewModel> classroom_from_student_vm;
    std::optional<School> school;
    QPointer<QObject> exporter;
    QLineEdit* search_input = nullptr;
    QPushButton* search_button = nullptr;
    QPushButton* btn_batch = nullptr;
    QPushButton* export_all_button = nullptr;
    QLabel* status_label = nullptr;
    QTableWidget* table = nullptr;
    std::vector<json::Json> all_students;
    int loaded_count = 0;
    int batch_size = 20;
    bool searching = false;
    QString query_text;

    static constexpr int BATCH_DELAY_MS = 150;
    static constexpr int AUTO_LOAD_CHECK_MS = 300;
    static constexpr int SEARCH_DELAY_MS = 500;

public slots:
    void load_students();
    void load_more_students();
    void _append_students_batch();
    void clear_students();
    void check_scroll_position();
    void check_auto_scroll_load();
    void on_image_fetched(const QString& request_id, const QByteArray& image_data);
    void on_image_failed(const QString& request_id, const QString& error_msg);

    // The actions of the rows and of the top row.
    void open_edit_dialog(const json::Json& student_data);
    void open_justification_dialog(const json::Json& student_data);
    void print_absences(const json::Json& student_data);
    void open_send_sms_dialog(const json::Json& student_data);
    void open_batch_attendance_submit();
    void export_absence_pdf();
    void _on_date_selected(const QString& month_name, const QString& month_number, int day);

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void _on_search_text_changed();

private:
    void _setup_table_headers();
    void _start_export(QObject* made);
    void _report(const std::exception& e);
};

}  // namespace tavirel
