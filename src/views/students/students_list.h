#pragma once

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
#include "models/student.h"

class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QVBoxLayout;

namespace tavirel {

class AgeCalculator;
class ClassroomFromStudentsViewModel;
class EnrollmentCertificateDialog;
class GradeViewModel;
class MajorViewModel;
class PaymentItemViewModel;
class RoundedHoverImage;
class SchoolViewModel;
class StudentImageFetcherThread;
class StudentPaymentViewModel;
class StudentViewModel;

// The school's students in a table, searchable by free text or narrowed to
// one class, built 15 rows at a time as the user scrolls, each row with a
// photo and (in the default view) a menu of everything that can be done for
// that student. Reads its students anew every time it is shown.
class StudentsList : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* all_classes = "همه کلاس\u200cها";

    explicit StudentsList(QTabWidget* parent_tabs, const QString& view_mode = QStringLiteral("default"),
                          bool show_group_buttons = false);
    ~StudentsList() override;

    // Runs the list's own modal dialogs (edit, delete, certificate); tests
    // answer them through it.
    static std::function<int(QDialog&)>& exec_hook();

    void populate_classrooms();
    void load_students();
    void clear_students();
    void _setup_table_headers();
    void load_more_students();
    void check_scroll_position();
    void check_auto_scroll_load();
    void _on_search_text_changed();
    void _append_students_batch();
    void on_image_fetched(const QString& request_id, const QByteArray& image_data);
    void on_image_failed(const QString& request_id, const QString& error_msg);

    // The row actions.
    void open_edit_dialog(const Student& student_item);
    void _on_student_updated(QDialog* dialog);
    void open_send_sms_dialog(const Student& student);
    void open_enrollment_certificate_dialog(const Student& student);
    void switch_to_disciplinary_tab(const Student& student_item);
    void open_add_score_dialog(const Student& student_item, QWidget* parent = nullptr);
    void print_student_scores(const Student& student_item);
    void show_new_payment_dialog(const Student& student_item);
    void report_student_all_payments(const Student& student_item);
    void show_attendance_dialog(const Student& student_item);
    void confirm_delete_student_dialog(const std::optional<Student>& student);

    // The list-wide tools.
    void _open_list_config_dialog();
    void show_group_assign_dialog();
    void show_group_delete_dialog();

    StudentImageFetcherThread* image_fetcher;
    std::shared_ptr<AgeCalculator> age_calculator;
    std::map<std::string, QPointer<RoundedHoverImage>> student_image_labels;
    std::shared_ptr<SchoolViewModel> school_vm;
    std::shared_ptr<StudentViewModel> student_vm;
    std::shared_ptr<PaymentItemViewModel> payment_item_vm;
    std::shared_ptr<StudentPaymentViewModel> student_payment_vm;
    std::shared_ptr<GradeViewModel> grade_vm;
    std::shared_ptr<MajorViewModel> major_vm;
    std::shared_ptr<ClassroomFromStudentsViewModel> classroom_from_student_vm;
    QPointer<QTabWidget> parent_tabs;
    QString view_mode;
    bool show_group_buttons;
    School school;

    QVBoxLayout* layout;
    QLineEdit* search_input;
    QComboBox* classroom_combo;
    QPushButton* search_button;
    QLabel* status_label;
    QPushButton* make_student_list_pdf_button = nullptr;
    QPushButton* group_assign_button = nullptr;
    QPushButton* delete_button = nullptr;
    QTableWidget* table;

    int loaded_count = 0;
    int batch_size = 15;
    std::vector<Student> all_students;

    // The latest object of each kind, kept alive while it works.
    QPointer<EnrollmentCertificateDialog> dialog_enrollment;
    QPointer<QObject> exporter;
    QPointer<QObject> student_payment_generator;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build_default_row(int row, const Student& student);
    void build_compact_row(int row, const Student& student);
    bool is_default_view() const;
};

}  // namespace tavirel
