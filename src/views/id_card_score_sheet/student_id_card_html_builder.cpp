/*
 * Builds one student's ID card as HTML, in a preview form and a print form. Both come from card(),
 * whose print flag switches the measurements, some wording and the header's markup, so the two
 * show the same student fields. build_html puts the preview style in front of its card, while
 * build_print_card returns the bare card and relies on print_style being in the same page. The
 * photo and the QR code are embedded as data URLs, so the markup refers to no image files.
 */
#include "views/id_card_score_sheet/student_id_card_html_builder.h"

#include <QDir>
#include <QFile>
#include <stdexcept>
#include <utility>

#include "utils/platform.h"
#include "utils/qr_code_generator.h"
#include "utils/student_image_fetcher_thread.h"
#include "views/components/asset_path.h"
#include "views/components/pdf/file_names.h"
#include "views/components/pdf/phone_field.h"
#include "views/components/pdf/planned_paragraph.h"
#include "views/components/pdf/printed_cell.h"
#include "views/components/style/embedded_font_face.h"
#include "views/teachers/teachers_pdf_exporter.h"

namespace tavirel {

namespace {

// A missing value becomes an empty string, so a card shows the label with nothing after it. The
// result is not escaped; esc below is the form for markup.
QString text(const std::optional<std::string>& v) {
    return QString::fromStdString(v.value_or(std::string()));
}
QString esc(const std::optional<std::string>& v) { return escape_html(v); }

// The type of a card's lines and of its note, as its style sets them.
constexpr double info_px = 14, note_px = 11;

// The rules both cards share; `print` picks the print card's body, box and
// motto.
QString card_style(bool print) {
    // The sheet is put together in order: the font, the body and box of the chosen card, the
    // shared rules, then the motto and the print card's extras.
    QString css = embedded_font_face();
    css += print
               ? QStringLiteral(
                     "body { font-family: 'IRANSans', Tahoma, sans-serif; direction: rtl; margin: 0; "
                     "padding: 0; background: #fff; }\n"
                     ".page { width: 100%; page-break-after: always; padding: 10px; box-sizing: border-box; "
                     "}\n"
                     ".card { width: 100%; height: 6.5cm; border: 1px solid #ccc; border-radius: 12px; "
                     "background: #fff; box-shadow: 0 0 4px rgba(0,0,0,0.1); overflow: hidden; display: "
                     "flex; flex-direction: column; box-sizing: border-box; margin-bottom: 15px; }\n")
               : QStringLiteral(
                     "body { font-family: 'IRANSans', Tahoma, sans-serif; direction: rtl; margin: 0; "
                     "padding: 0; background: #F7F0F0; height: 7cm; overflow: hidden; }\n"
                     ".card { width: 100%; max-width: 600px; margin: 0 auto 20px auto; height: 7cm; "
                     "border: 1px solid #ccc; border-radius: 12px; background: #fff; box-shadow: 0 0 6px "
                     "rgba(0,0,0,0.2); overflow: hidden; display: flex; flex-direction: column; "
                     "box-sizing: border-box; }\n");
    // card() measures names against these rules: the 10px padding of .front and .back, the 3cm
    // photo with its border and gap, 14px type in .info and 11px in .note. info_px and note_px
    // have to follow when the type sizes change.
    css += QStringLiteral(
        ".header { height: 1.2cm; background: #00509e; color: white; font-weight: bold; font-size: 14px; "
        "display: flex; justify-content: space-between; align-items: center; padding: 0 15px; "
        "border-bottom: 1px solid #004080; }\n"
        ".content { flex: 1; display: flex; flex-direction: row; }\n"
        ".front { width: 50%; padding: 10px; display: flex; flex-direction: row-reverse; align-items: "
        "flex-start; gap: 10px; background: #fdfdfd; box-sizing: border-box; }\n"
        ".student-photo { width: 3cm; height: 4cm; border-radius: 6px; border: 2px solid #666; overflow: "
        "hidden; flex-shrink: 0; }\n"
        ".student-photo img { width: 100%; height: 100%; object-fit: cover; }\n"
        ".info { font-size: 14px; line-height: 1.4; display: flex; flex-direction: column; "
        "justify-content: flex-start; color: #222; }\n"
        ".info div { display: block; margin-bottom: 3px; }\n"
        ".divider { width: 1px; background-image: linear-gradient(to bottom, #aaa 1px, transparent 1px); "
        "background-size: 1px 3px; background-repeat: repeat-y; }\n"
        ".back { width: 50%; background: #f1f5f9; display: flex; flex-direction: column; "
        "justify-content: space-between; font-size: 11px; color: #333; padding: 10px; box-sizing: "
        "border-box; text-align: right; }\n"
        ".note { font-size: 11px; line-height: 1.6; color: #444; margin: 10px 0; }\n"
        ".back-footer { display: flex; justify-content: space-between; align-items: flex-end; margin-top: "
        "auto; gap: 10px; }\n"
        ".address { font-size: 10px; color: #222; flex: 1; }\n"
        ".qr-image { width: 80px; height: 80px; flex-shrink: 0; border: 1px solid #ccc; padding: 2px; "
        "background: #fff; }\n");
    // These come after the shared rules on purpose of the cascade: the print card's .back-footer
    // and .address add to the rules of the same name above, and at equal specificity the later one
    // wins.
    css += print ? QStringLiteral(
                       ".motto { font-size: 13px; font-weight: bold; color: #0a539e; margin-bottom: 6px; "
                       "text-align: center; }\n"
                       ".back-footer { width: 100%; }\n"
                       ".address { text-align: right; }\n"
                       ".address-label { white-space: nowrap; }\n")
                 : QStringLiteral(
                       ".motto { font-size: 13px; font-weight: bold; color: #0a539e; margin-bottom: 6px; "
                       "text-align: right; }\n");
    return QStringLiteral("<style>\n") + css + QStringLiteral("</style>");
}

// The value is inserted as markup, so callers pass it already escaped. Names do not come through
// here, because they need measuring; name_line in card() handles them.
QString line(const QString& label, const QString& value, bool bold = true) {
    return QStringLiteral("<div>") + label + QLatin1Char(' ') +
           (bold ? QStringLiteral("<b>") + value + QStringLiteral("</b>") : value) + QStringLiteral("</div>");
}

}  // namespace

// academic_year is read from the member school, as the parameter school_ has been moved from by
// then. This requires school to be declared before academic_year in the class. A school without a
// year gives an empty string.
StudentIDCardHTMLBuilder::StudentIDCardHTMLBuilder(Student student_, School school_, QString expiry_date_,
                                                   QString school_address_, QString message_)
    : student(std::move(student_)),
      school(std::move(school_)),
      academic_year(text(school.get_reversed_academic_year())),
      expiry_date(std::move(expiry_date_)),
      school_address(std::move(school_address_)),
      message(std::move(message_)) {}

// This is the plain text inside the QR code, not HTML, so nothing is escaped. Each entry starts on
// a new line after eight spaces, and the text ends with one more such break; a missing value
// leaves its label standing alone.
QString StudentIDCardHTMLBuilder::qr_text(const Student& s) {
    const QString indent = QStringLiteral("\n        ");
    return indent + QStringLiteral("نام: ") + text(s.name) + QLatin1Char(' ') + text(s.last_name) + indent +
           QStringLiteral("نام پدر: ") + text(s.fathers_name) + indent + QStringLiteral("کلاس: ") +
           text(s.classroom_name) + indent + QStringLiteral("کد: ") + text(s.code) + indent;
}

// The generator writes to a file, so the PNG takes a detour through the temp folder and is read
// straight back. The name depends on the student's code alone, so cards with the same code, or
// with none, write to the same file, and the read has to follow its own write directly.
QString StudentIDCardHTMLBuilder::qr_data_url(const Student& s) {
    // The code is the student's own data: it names a file only once cleaned.
    const QString file =
        QDir(QString::fromStdString(platform::temp_dir()))
            .filePath(clean_file_name(QStringLiteral("qr_") + text(s.code) + QStringLiteral(".png")));
    QRCodeGenerator(2).generate_qr(qr_text(s).toStdString(), file.toStdString());
    QFile png(file);
    // A picture that cannot be read throws, and the exception passes through card() to whoever
    // asked for the HTML.
    if (!png.open(QIODevice::ReadOnly)) throw std::runtime_error(png.errorString().toStdString());
    // Base64 is pure ASCII, so reading it as Latin-1 loses nothing.
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.readAll().toBase64());
}

// When the fetcher returns nothing, a grey box of the photo's size and corner radius takes its
// place, so the text beside it does not shift. Exceptions are not caught here and end the building
// of the card.
QString StudentIDCardHTMLBuilder::photo_markup(const Student& s) {
    const std::string photo = StudentImageFetcherThread::get_image_base64(
        s.code.value_or(std::string()), asset_path(QString::fromLatin1(kDefaultPhotoPath)).toStdString());
    if (photo.empty())
        return QStringLiteral("<div style='width:3cm;height:4cm;background:#ccc;border-radius:6px;'></div>");
    return QStringLiteral("<img src='data:image/jpeg;base64,") + QString::fromStdString(photo) +
           QStringLiteral("' alt='تصویر'/>");
}

QString StudentIDCardHTMLBuilder::card(bool print) const {
    // The preview card is at most 600 px wide.
    const double side_inside = print ? print_side_inside : 600.0 / 2 - 2 * 10;
    // The preview side is half of 600 px less 10 px of padding on each edge, so 280 px. The
    // difference in the brackets is the share the photo takes from a side, and is the same for
    // both cards; for the print card the result is info_width itself.
    const double beside_photo = side_inside - (print_side_inside - info_width);
    thread_local PrintedText measure;
    // Measures the label together with the name, as the label shortens the first line, and wraps
    // the result in the same div and bold tags that line() produces.
    const auto name_line = [&](const QString& label, const QString& name) {
        return QStringLiteral("<div>") +
               PlannedParagraph(beside_photo)
                   .text(label + QLatin1Char(' '), info_px)
                   .markup(QStringLiteral("<b>"))
                   .name(name, info_px, true, PlannedParagraph::Name::field)
                   .markup(QStringLiteral("</b>"))
                   .html(measure) +
               QStringLiteral("</div>");
    };
    // Type and name are joined before escaping, so both are covered by the one call.
    QString school_block = escape_html(text(school.type) + QLatin1Char(' ') + text(school.name)) +
                           QStringLiteral(" سال تحصیلی ") + on_one_line(academic_year);
    QString html = QStringLiteral("<div class='card'>\n<div class='header'>");
    if (print)
        html += QStringLiteral("<div class='school-title'>") + school_block +
                QStringLiteral("</div><div class='card-title'>کارت شناسایی دانش\u200cآموز</div>");
    else
        html += QStringLiteral("<div>") + school_block +
                QStringLiteral("</div><div>کارت شناسایی دانش\u200cآموز</div>");
    // The page runs right to left, so .front, which comes first in the row, stands on the right
    // and .back on the left. Within .front, row-reverse turns the direction round again and puts
    // the photo at the left, with the details to its right.
    html +=
        QStringLiteral("</div>\n<div class='content'>\n<div class='front'>\n<div class='student-photo'>") +
        photo_markup(student) + QStringLiteral("</div>\n<div class='info'>") +
        name_line(QStringLiteral("نام:"), text(student.name)) +
        name_line(QStringLiteral("نام خانوادگی:"), text(student.last_name)) +
        name_line(QStringLiteral("نام پدر:"), text(student.fathers_name)) +
        line(QStringLiteral("کلاس:"), esc(student.classroom_name)) +
        line(QStringLiteral("تاریخ تولد:"), esc(student.birthday)) +
        line(QStringLiteral("شماره تماس پدر:"), mobile_markup(text(student.fathers_mobile_number))) +
        line(QStringLiteral("کد دانش\u200cآموزی:"), esc(student.code)) +
        line(QStringLiteral("اعتبار کارت تا"), escape_html(expiry_date), false) +
        QStringLiteral(
            "</div>\n</div>\n<div class='divider'></div>\n<div class='back'>\n<div class='motto'>") +
        escape_html(message) +
        QStringLiteral(
            "</div>\n<div class='note'>«دارنده\u200cی این کارت، جوینده\u200cی علم و سازنده\u200cی "
            "آینده\u200cی میهن است؛ حفظ شأن او، احترام به فردای ایران است.»<br>") +
        // The line after the break, the name in it.
        PlannedParagraph(side_inside)
            .text(QStringLiteral("«"), note_px)
            .name(text(student.name), note_px)
            .text(
                print
                    ? QStringLiteral(" عزیز، راه ساختن فردا با تو آغاز می\u200cشود؛ رویاهای بزرگ داشته باش و "
                                     "هرگز رهایشان نکن. ما کنارت هستیم تا به آن\u200cها برسی.»")
                    : QStringLiteral(" عزیز، رویاهای بزرگ داشته باش و هرگز رهایشان نکن. ما کنارت هستیم تا "
                                     "به آن\u200cها برسی.»"),
                note_px)
            .html(measure) +
        QStringLiteral("</div>\n<div class='back-footer'>\n<div class='address'>");
    // Shared by both cards; they differ in where the line breaks fall and in how the address label
    // is written.
    const QString care = QStringLiteral("دانش\u200cآموز گرامی لطفا در حفظ و نگهداری کارت کوشا باشید.");
    // The print card's colon comes after a blank, so a line could end at the
    // label and begin the next with the colon: the label keeps it.
    html += print ? QStringLiteral("<br>") + care +
                        QStringLiteral(" <span class='address-label'>آدرس :</span>") +
                        escape_html(school_address)
                  : care + QStringLiteral("<br>آدرس: ") + escape_html(school_address);
    // The QR code is made last, so a failure here throws away the card built so far. The five
    // closing tags at the end close the QR box, the back footer, the back, the content and the
    // card.
    html += QStringLiteral("</div>\n<div class='qr-image'><img src='") + qr_data_url(student) +
            QStringLiteral(
                "' style='width:100%;height:100%;' alt='QR Code'/></div>\n</div>\n</div>\n</div>\n</div>");
    return html;
}

// Carries its own style, so the result can be shown as it stands. The 600 px assumed in card() is
// the max-width this style gives the preview.
QString StudentIDCardHTMLBuilder::build_html() const {
    return card_style(false) + QLatin1Char('\n') + card(false);
}

// Has neither style nor .page wrapper, so that several cards can share a page; without
// print_style() beside it the card is unformatted.
QString StudentIDCardHTMLBuilder::build_print_card() const { return card(true); }

// Depends on no student, so one copy serves all the cards of a document.
QString StudentIDCardHTMLBuilder::print_style() { return card_style(true); }

}  // namespace tavirel
