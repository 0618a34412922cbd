/*
 * Gathers the facts of one certificate, lays them out as an HTML letter and passes that to the
 * HtmlToPdf child for printing. The constructor does the outside reading: it fills the fields, has
 * the QR image made from them, settles the output path and looks up the photo. build_html() then
 * formats those fields, and start() sends its result off as a single job. The outcome returns
 * through the child's `finished` signal, which is passed on as this object's own. The page layout
 * is shared by the printing and by the planning of the sentence's lines, so both work with one
 * width.
 */
#include "views/students/enrollment_certificate/enrollment_certificate_exporter.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

#include "config/clock.h"
#include "utils/jalali_date.h"
#include "utils/platform.h"
#include "utils/qr_code_generator.h"
#include "utils/student_image_fetcher_thread.h"
#include "views/assets/fonts/vazir_base64.h"
#include "views/components/base_letter_template.h"
#include "views/components/farsi_text.h"
#include "views/components/pdf/file_names.h"
#include "views/components/pdf/html_escape.h"
#include "views/components/pdf/html_to_pdf.h"
#include "views/components/pdf/planned_paragraph.h"
#include "views/components/pdf/printed_cell.h"

namespace tavirel {

namespace {

// An absent value and an empty one both come out as an empty string, so callers that need a
// placeholder test for emptiness afterwards.
QString q(const std::optional<std::string>& text) { return QString::fromStdString(text.value_or("")); }

QString spaces(int n) { return QString(n, QLatin1Char(' ')); }

// A line break of the markup followed by its indentation.
QString indent(int n) { return QStringLiteral("\n") + spaces(n); }

QString or_dashes(const QString& text) { return text.isEmpty() ? QStringLiteral("---------") : text; }

// The letter's margin, and the sentence's type as the letter's style sets
// it: 11 pt, blanks 0.2 px closer.
constexpr int letter_margin = 10;
// CSS counts 96 px and 72 pt to the inch, so a point is 4/3 px and 11 pt comes to about 14.67 px.
// Change it together with the letter's style, or the planned line breaks no longer fit the printed
// type.
constexpr double sentence_px = 11 * 4.0 / 3.0;
constexpr double sentence_word_spacing = -0.2;

}  // namespace

EnrollmentCertificateExporter::EnrollmentCertificateExporter(School school_,
                                                             EnrollmentCertificateFields fields,
                                                             QObject* parent)
    : QObject(parent), pdf_(new HtmlToPdf(this)) {
    student = std::move(fields.student);
    for_purpose = std::move(fields.for_purpose);
    school = std::move(school_);
    number = std::move(fields.number);
    date = std::move(fields.date);
    year = q(school.get_reversed_academic_year());
    grade_name = std::move(fields.grade_name);
    major_name = std::move(fields.major_name);

    // Must follow the assignments above: qr_text() reads the student, school, year, grade, major
    // and purpose from the members, and any of them set later would be missing from the image.
    qr_base64 = _generate_qr_code_base64_for_student(student);

    if (fields.output_path.isEmpty()) {
        // Without a student the name part is empty and the file is called by the fixed title
        // alone. Only this default name passes through clean_file_name(); a path given by the
        // caller is used as it is.
        const QString name =
            student ? q(student->name) + QStringLiteral("_") + q(student->last_name) : QString();
        output_path = QDir(QString::fromStdString(platform::downloads_dir()))
                          .filePath(clean_file_name(name + QStringLiteral("گواهی_اشتغال_به_تحصیل.pdf")));
    } else {
        output_path = fields.output_path;
    }

    // A missing student or code is looked up as an empty code. When no photo comes back,
    // student_image stays empty, which build_html() reads as a letter without a picture.
    const auto photo =
        StudentImageFetcherThread::get_just_offline_image(student ? student->code.value_or("") : "");
    student_image = photo ? QString::fromLatin1(photo->toBase64()) : QString();

    pdf_->load_failed_line = QStringLiteral("❌ Error loading HTML for certificate");
    pdf_->print_failed_line = QStringLiteral("❌ خطا در ذخیره فایل PDF");
    // Signal to signal: the paths are handed on unchanged, with no slot of this class between.
    connect(pdf_, &HtmlToPdf::finished, this, &EnrollmentCertificateExporter::finished);
}

// pdf_ is a child of this object, so QObject's destructor deletes it and nothing is left to free
// here.
EnrollmentCertificateExporter::~EnrollmentCertificateExporter() = default;

// Comes out empty when the conversion yields no date. This is the day of issue in both the QR text
// and the letter's head, and is separate from the `date` field.
QString EnrollmentCertificateExporter::today() {
    const auto d = JalaliDate::from_gregorian(clock::now_local().date());
    return d ? QString::fromStdString(d->strftime("%Y/%m/%d")) : QString();
}

QString EnrollmentCertificateExporter::qr_text() const {
    const QString school_name = or_dashes(q(school.name));
    // Both names must be present and not empty; a student with a first name only is given as
    // "unknown" rather than by half a name.
    const QString student_name = student && student->name && !student->name->empty() && student->last_name &&
                                         !student->last_name->empty()
                                     ? q(student->name) + QStringLiteral(" ") + q(student->last_name)
                                     : QStringLiteral("نامشخص");
    const QString issuer = school.admin_name && !school.admin_name->empty()
                               ? q(school.admin_name)
                               : QStringLiteral("مدیریت آموزشگاه");
    // The empty first entry makes the text start with a line break. An absent grade or major
    // leaves its label with nothing after it, while the school's name and the year fall back to
    // dashes.
    const QStringList lines = {
        QString(),
        spaces(6) + QStringLiteral("آموزشگاه: ") + school_name,
        spaces(4) + QStringLiteral("سال تحصیلی:") + spaces(3) + or_dashes(year),
        QString(),
        spaces(5) + QStringLiteral("گواهی اشتغال به تحصیل"),
        spaces(4) + QStringLiteral("نام: ") + student_name,
        spaces(4) + QStringLiteral("پایه: ") + grade_name.value_or(QString()),
        spaces(4) + QStringLiteral("رشته: ") + major_name.value_or(QString()),
        spaces(4) + QStringLiteral("جهت ارئه به: ") + for_purpose,
        spaces(4) + QStringLiteral("تاریخ صدور: ") + today(),
        spaces(4) + QStringLiteral("صادر کننده: ") + issuer,
    };
    return lines.join(QLatin1Char('\n'));
}

// Goes by way of a temporary PNG: the generator writes it, and it is read back, encoded and
// removed. The argument only supplies the code for the file's name; the content comes from the
// members through qr_text().
QString EnrollmentCertificateExporter::_generate_qr_code_base64_for_student(
    const std::optional<Student>& student_) const {
    const QString code = student_ ? q(student_->code) : QString();
    const QString path =
        QDir(QString::fromStdString(platform::temp_dir()))
            .filePath(clean_file_name(QStringLiteral("qr_") + code + QStringLiteral(".png")));
    QRCodeGenerator(2).generate_qr(qr_text().toStdString(), path.toStdString());
    QFile file(path);
    // Called from the constructor, so this exception means that no exporter comes into being.
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(file.errorString().toStdString());
    const QByteArray bytes = file.readAll();
    // Closed before the removal, since Windows refuses to delete a file that is still open.
    file.close();
    // Nothing else reads it.
    QFile::remove(path);
    // The result is a complete data URI, unlike student_image, which holds the bare Base64
    // characters.
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

QString EnrollmentCertificateExporter::build_html() const {
    // With no student a blank one stands in, so the letter is still built, with its personal
    // details empty.
    const Student s = student.value_or(Student{});
    auto esc = [](const QString& text) { return escape_html(text); };
    // The sentence is planned in the paragraph's room, the first line
    // indented.
    PlannedParagraph sentence(sentence_width(), BaseLetterTemplate::content_indent);
    // These three helpers append to the same paragraph, so the order of the calls below is the
    // order of the printed sentence. The tags are added apart from the words, which are passed
    // with their size so that they can be measured.
    const auto plain = [&](const QString& text) { sentence.text(text, sentence_px); };
    const auto strong = [&](const QString& text) {
        sentence.markup(QStringLiteral("<strong>"))
            .text(text, sentence_px, true)
            .markup(QStringLiteral("</strong>"));
    };
    const auto strong_name = [&](const QString& name) {
        sentence.markup(QStringLiteral("<strong>"))
            .name(name, sentence_px, true)
            .markup(QStringLiteral("</strong>"));
    };
    plain(indent(16) + QStringLiteral("بدین\u200Cوسیله گواهی می\u200Cشود دانش\u200Cآموز "));
    strong_name(q(s.name) + QStringLiteral(" ") + q(s.last_name));
    plain(QStringLiteral(" ") + indent(16) + QStringLiteral("فرزند "));
    strong_name(q(s.fathers_name));
    plain(QStringLiteral(" با شماره ملی "));
    strong(to_farsi_number(q(s.code)));
    plain(QStringLiteral(" ") + indent(16) + QStringLiteral("در "));
    // The year whole, parted at its hyphen it reads in reverse, and its
    // label with it rather than bare at a line's end.
    sentence.measured(
        markup_on_one_line(QStringLiteral("سال تحصیلی <strong>") + esc(year) + QStringLiteral("</strong>")),
        {{QStringLiteral("سال تحصیلی ") + year, sentence_px, false, true}});
    // A school without a type is called by the plain word for school, so that the sentence still
    // reads.
    plain(QStringLiteral("، در ") + (q(school.type).isEmpty() ? QStringLiteral("مدرسه ") : q(school.type)) +
          QStringLiteral(" "));
    strong(q(school.name) + QStringLiteral(" (کد ") + q(school.code) + QStringLiteral(") "));
    plain(spaces(2) + indent(16) + QStringLiteral("در پایه "));
    strong(grade_name.value_or(QString()));
    plain(QStringLiteral(" رشته "));
    strong(major_name.value_or(QString()));
    plain(QStringLiteral(" ") + indent(16) + QStringLiteral("مشغول به تحصیل می\u200Cباشد.") + indent(12));
    // Measures with the blanks as narrow as the letter's style prints them; a different spacing
    // here would put the breaks in other places than the printed width calls for.
    PrintedText measure;
    measure.set_word_spacing(sentence_word_spacing);
    QString body;
    body += indent(12) + QStringLiteral("<p>") + sentence.html(measure) + QStringLiteral("</p>") +
            indent(12) + QStringLiteral("<p class=\"note\">") + indent(16) +
            QStringLiteral("این گواهی بنا به درخواست مورخ ");
    // This is the date of the request as entered, whereas the frame's date below is the day of
    // printing. Without one the sentence runs on with nothing in its place.
    body += esc(to_farsi_number(date.value_or(QString())));
    body += QStringLiteral(" نامبرده فقط جهت ارائ\u0640ه به ") + indent(16) + QStringLiteral("<strong>") +
            esc(for_purpose);
    body += QStringLiteral("</strong> صادر گردیده و فاقد ارزش قانونی دیگری می\u200Cباشد.") + indent(12) +
            QStringLiteral("</p>") + indent(8);

    const bool has_photo = !student_image.isEmpty();
    const BaseLetterTemplate frame({
        .date = today(),
        .number = number.value_or(QString()),
        .admin_name = q(school.admin_name),
        .school_name = q(school.name),
        .school_type = q(school.type),
        .school_code = q(school.code),
        .show_qr = true,
        .qr_data_base64 = qr_base64,
        .show_image = has_photo,
        .image_base64 = student_image,
        .font_base64 = get_vazir_base_64(),
        .title = QStringLiteral("گواهی اشتغال به تحصیل"),
        .header_margin_bottom = has_photo ? 30 : 80,
        .margin = letter_margin,
    });
    return frame.render(body);
}

// The margins are in millimetres: an A5 sheet is 148 mm across, and 8 mm on each side leaves 132
// mm for the letter.
QPageLayout EnrollmentCertificateExporter::page_layout() {
    return HtmlToPdf::page_layout(QPageSize::A5, QPageLayout::Portrait, QMarginsF(8, 8, 8, 8));
}

// Built from the same page layout and letter margin that the printing and the frame use, so a
// change to either carries over to the planned lines.
double EnrollmentCertificateExporter::sentence_width() {
    return BaseLetterTemplate::text_width(HtmlToPdf::laid_out_width(page_layout()), letter_margin);
}

// The HTML is built at this moment, so fields changed after construction do reach the letter. The
// QR image does not follow them, as it was made in the constructor.
void EnrollmentCertificateExporter::start() { pdf_->start({{build_html(), output_path, page_layout()}}); }

}  // namespace tavirel
