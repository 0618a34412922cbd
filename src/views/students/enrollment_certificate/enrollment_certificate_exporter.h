#pragma once

#include <QObject>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <optional>

#include "models/school.h"
#include "models/student.h"

namespace tavirel {

class HtmlToPdf;

// What one enrollment certificate states besides the school.
struct EnrollmentCertificateFields {
    std::optional<Student> student = std::nullopt;
    std::optional<QString> grade_name = std::nullopt;
    std::optional<QString> major_name = std::nullopt;
    // Empty: Downloads, "<name>_<last name>گواهی_اشتغال_به_تحصیل.pdf".
    QString output_path = {};
    QString for_purpose = QStringLiteral("...........");
    std::optional<QString> number = std::nullopt;
    std::optional<QString> date = std::nullopt;
};

// One student's enrollment certificate: an A5 portrait letter in the
// school's official frame with the stored photo and a QR code that repeats
// the certificate's facts. The QR image is made by the constructor, which
// throws when it cannot be; start() renders through the program's PDF
// pipeline and `finished` comes later with the file, or empty on failure.
class EnrollmentCertificateExporter : public QObject {
    Q_OBJECT
public:
    explicit EnrollmentCertificateExporter(School school, EnrollmentCertificateFields fields = {},
                                           QObject* parent = nullptr);
    ~EnrollmentCertificateExporter() override;

    void start();
    // The certificate's facts as the QR code carries them.
    QString qr_text() const;
    QString _generate_qr_code_base64_for_student(const std::optional<Student>& student) const;
    QString build_html() const;
    // Its A5 sheet, and the width its sentence's lines are planned in: the
    // letter's paragraph on that sheet as the page engine lays it out.
    static QPageLayout page_layout();
    static double sentence_width();

    std::optional<Student> student;
    QString for_purpose;
    School school;
    std::optional<QString> number;
    std::optional<QString> date;
    QString year;
    std::optional<QString> grade_name;
    std::optional<QString> major_name;
    QString qr_base64;
    QString output_path;
    QString student_image;

    // Today's Jalali date by the clock, "%Y/%m/%d" in Latin digits.
    static QString today();

signals:
    void finished(const QStringList& paths);

private:
    HtmlToPdf* pdf_;
};

}  // namespace tavirel
