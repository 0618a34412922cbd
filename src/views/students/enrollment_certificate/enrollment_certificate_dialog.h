/*
 * Holds one certificate form: its own copies of the school and the student, the optional grade and
 * major names, the text inputs and buttons, and a guarded pointer to the exporter. The school and
 * the student come in by value, so later changes to the caller's objects do not reach the form.
 */
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <optional>
#include <string>

#include "models/school.h"
#include "models/student.h"

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tavirel {

class EnrollmentCertificateExporter;

// The number, date and purpose of one student's enrollment certificate; a
// valid OK makes the certificate behind the shared PDF progress window.
class EnrollmentCertificateDialog : public QDialog {
    Q_OBJECT
public:
    EnrollmentCertificateDialog(School school, Student student,
                                std::optional<std::string> grade_name = std::nullopt,
                                std::optional<std::string> major_name = std::nullopt,
                                QWidget* parent = nullptr);

    void on_ok_clicked();
    void _export();
    void _setup_ui();
    QHBoxLayout* _form_row(const QString& label_text, QWidget* widget);
    void _apply_styles();

    School school;
    Student student;
    std::optional<std::string> grade_name;
    std::optional<std::string> major_name;
    QLabel* info_line = nullptr;
    QLabel* help = nullptr;
    QLineEdit* number_input = nullptr;
    QLineEdit* date_input = nullptr;
    QLineEdit* to_input = nullptr;
    QPushButton* cancel_button = nullptr;
    QPushButton* ok_button = nullptr;
    // Goes null by itself when the exporter is destroyed, so test it before each use. It does not
    // own the exporter and will not delete it.
    QPointer<EnrollmentCertificateExporter> exporter;
};

}  // namespace tavirel
