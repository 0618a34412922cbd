#pragma once

#include <QString>

#include "models/school.h"
#include "models/student.h"

namespace tavirel {

// One student's identity card as self-contained HTML: the embedded font,
// the stored photo (else the default picture, else a grey box) and a QR
// code, all inline. The preview card is what the home page's slideshow
// shows; the print card is the variant the class ID-card PDF lays out four
// to a page.
class StudentIDCardHTMLBuilder {
public:
    StudentIDCardHTMLBuilder(Student student, School school, QString expiry_date, QString school_address,
                             QString message);

    // The preview card: its style sheet, then the card.
    QString build_html() const;
    // The print card alone, without a style sheet.
    QString build_print_card() const;
    // The style sheet of print cards, with the rule of the page element.
    static QString print_style();

    // What the QR code holds: name, father's name, class and code, each on a
    // line of its own opened by eight spaces.
    static QString qr_text(const Student& student);
    // The QR code as a PNG data URL, by way of "qr_<code>.png" in the
    // temporary folder. Throws std::runtime_error when the file cannot be
    // written or read back.
    static QString qr_data_url(const Student& student);
    // The photo element, or the grey 3 by 4 cm box without any picture.
    static QString photo_markup(const Student& student);

    // The rooms of a print card's lines beside the photo and of its note
    // on the back, in CSS pixels, as its style sets them: the A4 sheet's
    // 200 mm inside its margins less the page's padding of 10 px and the
    // card's rule; half of that a side, less its padding of 10 px; beside the
    // photo, less the photo's 3 cm with its rules of 2 px and the gap of
    // 10 px. The album's cards are laid out alike.
    static constexpr double print_card_width = 200 * 96 / 25.4 - 2 * 10 - 2 * 1;
    static constexpr double print_side_inside = print_card_width / 2 - 2 * 10;
    static constexpr double info_width = print_side_inside - (30 * 96 / 25.4 + 2 * 2) - 10;

    Student student;
    School school;
    QString academic_year;
    QString expiry_date;
    QString school_address;
    QString message;

private:
    QString card(bool print) const;
};

}  // namespace tavirel
