/*
 * Supplies the two pieces that make a class's photo album: the stylesheet and the HTML fragment
 * for one student. The batching base class receives the students and the start of the file name,
 * and these overrides give it the markup. The two must be kept in step, since the class names, the
 * font sizes and the line structure written by card() are those the stylesheet expects.
 */
#include "views/id_card_score_sheet/student_album_pdf_exporter.h"

#include "views/components/farsi_text.h"
#include "views/components/pdf/phone_field.h"
#include "views/components/pdf/planned_paragraph.h"
#include "views/components/style/embedded_font_face.h"
#include "views/id_card_score_sheet/student_id_card_html_builder.h"
#include "views/teachers/teachers_pdf_exporter.h"

namespace tavirel {

namespace {

// The type of the card's head (its name) and of its lines.
constexpr double heading_px = 16, info_px = 14;

}  // namespace

// The class name is used twice, in the file name handed to the base and in the member, so it comes
// by reference and is copied. The other values are taken over by moving, and the students are kept
// by the base, not here.
StudentAlbumPDFExporter::StudentAlbumPDFExporter(const QString& classroom_name_,
                                                 std::vector<Student> students_, QString school_name_,
                                                 QString academic_year_, const QString& output_path,
                                                 QObject* parent)
    : BatchedCardsPdfExporter(std::move(students_), QStringLiteral("_آلبوم_مشخصات_کلاس_") + classroom_name_,
                              output_path, parent),
      school_name(std::move(school_name_)),
      classroom_name(classroom_name_),
      academic_year(std::move(academic_year_)) {}

// With direction rtl the row in .content starts at the right, so the front half stands right and
// the notes left. In .front, row-reverse turns that round and puts the photo, though first in the
// markup, to the left of the lines. The 16px of .info h2 and the 14px of .info must equal
// heading_px and info_px, with which card() measures the names; changing one side alone makes the
// planned text differ from the printed text.
QString StudentAlbumPDFExporter::style() const {
    return QStringLiteral("<style>\n") + embedded_font_face() +
           QStringLiteral(
               "body { font-family: 'IRANSans', 'Tahoma', sans-serif; direction: rtl; margin: 0; padding: 0; "
               "background: #fff; }\n"
               ".page { width: 100%; page-break-after: always; padding: 10px; box-sizing: border-box; }\n"
               ".card { width: 100%; height: 6.5cm; border: 1px solid #ccc; border-radius: 12px; background: "
               "#fff; overflow: hidden; display: flex; flex-direction: column; margin-bottom: 15px; "
               "box-sizing: border-box; }\n"
               ".content { flex: 1; display: flex; flex-direction: row; }\n"
               ".front { width: 50%; padding: 10px; display: flex; flex-direction: row-reverse; align-items: "
               "flex-start; gap: 10px; background: #fdfdfd; box-sizing: border-box; }\n"
               ".student-photo { width: 3cm; height: 4cm; border-radius: 6px; border: 2px solid #666; "
               "overflow: hidden; flex-shrink: 0; }\n"
               ".student-photo img { width: 100%; height: 100%; object-fit: cover; }\n"
               ".info { font-size: 14px; line-height: 1.4; color: #222; }\n"
               // Its lines, not the spans a value is set with.
               ".info > span, .info > h2 { display: block; margin: 0 0 4px 0; }\n"
               ".info h2 { font-size: 16px; }\n"
               ".divider { width: 1px; background-image: linear-gradient(to bottom, #aaa 1px, transparent "
               "1px); background-size: 1px 3px; background-repeat: repeat-y; }\n"
               ".back { width: 50%; padding: 10px; background: #fff; display: flex; flex-direction: column; "
               "box-sizing: border-box; }\n"
               ".back .lines { flex: 1; border: 1px dashed #bbb; padding: 8px; font-size: 12px; color: #888; "
               "line-height: 2.2; white-space: pre-wrap; }\n"
               // The rows are taller than the card leaves the box: the card's
               // content and the box keep to the card, the box with its bottom
               // edge, and the box cuts its rows.
               ".content, .back .lines { min-height: 0; }\n"
               ".back .lines { overflow: hidden; }\n"
               "</style>");
}

// Returns one self-contained .card block, photo and particulars first, then the divider and the
// dotted box. The names are laid out by PlannedParagraph against the width shared with the ID
// card, while the short fields go in as plain spans.
QString StudentAlbumPDFExporter::card(const Student& s) const {
    // Each result is a direct child of .info and so becomes a line of its own through the "> span"
    // rule; wrapped in another element, it would run on inline. The label is inserted as it is, so
    // it has to be a fixed text, and only the value is escaped.
    auto span = [](const QString& label, const std::optional<std::string>& value) {
        return QStringLiteral("<span>") + label + escape_html(value) + QStringLiteral("</span>");
    };
    // Same line structure as span, but the number goes through mobile_markup, which returns
    // markup; passing that through escape_html would print its tags as text.
    auto phone = [](const QString& label, const std::optional<std::string>& value) {
        return QStringLiteral("<span>") + label + mobile_markup(qtext(value)) + QStringLiteral("</span>");
    };
    // One measuring object per thread, kept from card to card and used for both the heading and
    // the father's name. Cards built on different threads do not share it.
    thread_local PrintedText measure;
    QStringList rows;
    // Each row is 39 dots and a space. Joined with two line breaks, which pre-wrap keeps, the five
    // rows and four blank lines between them make nine lines of 12px × 2.2 = 26.4px, about 238px.
    // The 6.5cm card, about 246px, leaves some 206px inside the box after borders and paddings,
    // which is why the stylesheet clips it.
    for (int i = 0; i < 5; ++i) rows << QString(39, QLatin1Char('.')) + QLatin1Char(' ');
    // The "نام پدر" label is part of the planned paragraph, so the father's name is fitted to what
    // the label leaves of the line.
    return QStringLiteral(
               "<div class='card'><div class='content'><div class='front'><div class='student-photo'>") +
           StudentIDCardHTMLBuilder::photo_markup(s) + QStringLiteral("</div><div class='info'><h2>") +
           PlannedParagraph(StudentIDCardHTMLBuilder::info_width)
               .name(qtext(s.name) + QLatin1Char(' ') + qtext(s.last_name), heading_px, true)
               .html(measure) +
           QStringLiteral("</h2><span>") +
           PlannedParagraph(StudentIDCardHTMLBuilder::info_width)
               .text(QStringLiteral("نام پدر: "), info_px)
               .name(qtext(s.fathers_name), info_px, false, PlannedParagraph::Name::field)
               .html(measure) +
           QStringLiteral("</span>") + span(QStringLiteral("کد: "), s.code) +
           span(QStringLiteral("کلاس: "), s.classroom_name) + span(QStringLiteral("تولد: "), s.birthday) +
           phone(QStringLiteral("شماره تماس پدر: "), s.fathers_mobile_number) +
           phone(QStringLiteral("شماره تماس مادر: "), s.mothers_mobile_number) +
           phone(QStringLiteral("شماره تماس دانش\u200cآموز: "), s.student_mobile_number) +
           QStringLiteral("</div></div><div class='divider'></div><div class='back'><div class='lines'>") +
           rows.join(QStringLiteral("\n\n")) + QStringLiteral("</div></div></div></div>");
}

}  // namespace tavirel
