/*
 * Asks for the number, date and recipient of an enrollment certificate and starts its export as a
 * PDF. The constructor builds the form and then styles it. The OK button leads to on_ok_clicked,
 * which refuses blank fields, and from there to _export, which builds the exporter from the stored
 * student data and the typed values, starts it, passes it to the progress dialog and closes this
 * one. An error while building the exporter keeps the form open for another try.
 */
#include "views/students/enrollment_certificate/enrollment_certificate_dialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

#include "di/helper_providers.h"
#include "utils/error_text.h"
#include "views/components/dialog/alert_dialog.h"
#include "views/components/dialog/dialog_enter_keys.h"
#include "views/components/dialog/message_box.h"
#include "views/components/pdf/handle_pdf_generation.h"
#include "views/components/style/button_style.h"
#include "views/students/enrollment_certificate/enrollment_certificate_exporter.h"

namespace tavirel {

namespace {

QString q(const std::optional<std::string>& text) { return QString::fromStdString(text.value_or("")); }

// Unlike q, which turns a missing text into an empty one for display, this keeps the difference,
// so the exporter is told that a grade or major is absent rather than given an empty name.
std::optional<QString> q_opt(const std::optional<std::string>& text) {
    return text ? std::optional(QString::fromStdString(*text)) : std::nullopt;
}

}  // namespace

EnrollmentCertificateDialog::EnrollmentCertificateDialog(School school_, Student student_,
                                                         std::optional<std::string> grade_name_,
                                                         std::optional<std::string> major_name_,
                                                         QWidget* parent)
    : QDialog(parent),
      school(std::move(school_)),
      student(std::move(student_)),
      grade_name(std::move(grade_name_)),
      major_name(std::move(major_name_)) {
    _setup_ui();
    _apply_styles();
}

// The fixed label width lines up the inputs of all the rows. The class property is what the
// QLabel.field-label rule in _apply_styles matches, so the two names must stay the same. The row
// has no parent when returned; the caller has to add it to a layout, which then takes ownership of
// it and places its widgets in the dialog.
QHBoxLayout* EnrollmentCertificateDialog::_form_row(const QString& label_text, QWidget* widget) {
    auto* row = new QHBoxLayout();
    row->setSpacing(10);
    auto* label = new QLabel(label_text);
    label->setFixedWidth(100);
    label->setProperty("class", QStringLiteral("field-label"));
    row->addWidget(label);
    row->addWidget(widget);
    return row;
}

void EnrollmentCertificateDialog::_setup_ui() {
    setWindowTitle(QStringLiteral("📄 صدور گواهی اشتغال به تحصیل"));
    setFixedSize(500, 420);
    // Child widgets inherit this direction, and horizontal layouts fill from the right: each field
    // label stands to the right of its input, and the cancel button to the right of the OK button.
    setLayoutDirection(Qt::RightToLeft);

    auto* outer = new QVBoxLayout(this);
    outer->setAlignment(Qt::AlignTop);
    auto* card = new QFrame();
    // The QFrame#card rule selects by this name. Without the name in the selector, the card's
    // border and padding would also fall on the labels, since QLabel is a QFrame.
    card->setObjectName(QStringLiteral("card"));
    auto* layout = new QVBoxLayout(card);
    layout->setSpacing(18);

    auto* title = new QLabel(QStringLiteral("📌 در حال صدور گواهی اشتغال به تحصیل"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: bold;"));
    layout->addWidget(title);

    info_line =
        new QLabel(QStringLiteral(" دانش\u200Cآموز ") + q(student.name) + QStringLiteral("  ") +
                   q(student.last_name) + QStringLiteral(" پایه  ") + q(grade_name) + QStringLiteral("   "));
    info_line->setAlignment(Qt::AlignCenter);
    info_line->setStyleSheet(QStringLiteral("font-size: 14px; color: #444; margin-top: -5px;"));
    layout->addWidget(info_line);

    help =
        new QLabel(QStringLiteral("بهترین حالت چاپ: موقع چاپ کاغذ را کاغذ را A5 انتخاب کنید، کاغذ A5 را "
                                  "بصورت عمودی در چاپگر قرار دهید."));
    help->setAlignment(Qt::AlignCenter);
    help->setWordWrap(true);
    help->setStyleSheet(QStringLiteral("font-size: 12px; color: #808080; margin-top: -1px;"));
    layout->addWidget(help);

    // Number and date start filled in and can be changed freely; they are plain text, checked only
    // for being non-empty. The recipient starts empty, so the form cannot be submitted until
    // something is typed there.
    number_input = new QLineEdit(QStringLiteral("1"));
    date_input = new QLineEdit(EnrollmentCertificateExporter::today());
    to_input = new QLineEdit();
    layout->addLayout(_form_row(QStringLiteral("شماره گواهی:"), number_input));
    layout->addLayout(_form_row(QStringLiteral("تاریخ صدور:"), date_input));
    layout->addLayout(_form_row(QStringLiteral("جهت ارائه به:"), to_input));

    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(10);
    buttons->setAlignment(Qt::AlignRight);
    cancel_button = new QPushButton(QStringLiteral("❌ انصراف"));
    cancel_button->setStyleSheet(button_style(QStringLiteral("cancel")));
    ok_button = new QPushButton(QStringLiteral("✅ صدور گواهی"));
    ok_button->setStyleSheet(button_style(QStringLiteral("default")));
    buttons->addWidget(cancel_button);
    buttons->addWidget(ok_button);
    layout->addLayout(buttons);
    outer->addWidget(card);

    connect(cancel_button, &QPushButton::clicked, this, &QDialog::reject);
    DialogEnterKeys::mark_discarding(cancel_button);
    connect(ok_button, &QPushButton::clicked, this, &EnrollmentCertificateDialog::on_ok_clicked);
}

void EnrollmentCertificateDialog::_apply_styles() {
    setStyleSheet(QStringLiteral(
        "QDialog { background-color: #f0f2f5; font-family: 'Vazir', 'Segoe UI', Tahoma, sans-serif; color: "
        "#2d3436; }"
        "QLabel.field-label { font-size: 13px; font-weight: 500; color: #555; }"
        "QLineEdit { border: 1px solid #ccc; border-radius: 6px; padding: 6px 10px; font-size: 13px; "
        "background-color: white; }"
        "QFrame#card { background-color: white; border-radius: 12px; padding: 20px; border: 1px solid #dcdde1; "
        "}"));
}

// Trimming comes before the check, so a field with only spaces counts as empty. One blank field is
// enough to stop, and the dialog stays open with its contents.
void EnrollmentCertificateDialog::on_ok_clicked() {
    const QString number = number_input->text().trimmed();
    const QString date = date_input->text().trimmed();
    const QString purpose = to_input->text().trimmed();
    if (number.isEmpty() || date.isEmpty() || purpose.isEmpty()) {
        message_box::warning(this, QStringLiteral("خطا"),
                             QStringLiteral("لطفاً تمام فیلد\u200cها را تکمیل نمایید."));
        return;
    }
    _export();
}

// Reads and trims the fields again instead of taking them from on_ok_clicked. The check for blank
// fields is not repeated here, so a new caller has to make it first.
void EnrollmentCertificateDialog::_export() {
    const QString number = number_input->text().trimmed();
    const QString date = date_input->text().trimmed();
    const QString purpose = to_input->text().trimmed();
    try {
        // If the constructor throws, the assignment does not happen and exporter keeps its earlier
        // value. The try block covers this construction only, not the start of the export below.
        exporter = new EnrollmentCertificateExporter(school,
                                                     {.student = student,
                                                      .grade_name = q_opt(grade_name),
                                                      .major_name = q_opt(major_name),
                                                      .for_purpose = purpose,
                                                      .number = number,
                                                      .date = date},
                                                     this);
    } catch (const std::exception& e) {
        // The dialog stays open with what was typed.
        AlertDialog(QStringLiteral("❌ ") + error_text(e), this).exec();
        return;
    }
    info_line->setText(QStringLiteral("در حال ذخیره در پوشه دانلود\u200cها ذخیره می\u200cشود"));
    exporter->start();
    get_pdf_progress_dialog()->start(exporter);
    // Reached only once the exporter has been built and started, so an accepted result tells the
    // caller that the export was begun, while cancelling gives a rejected one.
    accept();
}

}  // namespace tavirel
