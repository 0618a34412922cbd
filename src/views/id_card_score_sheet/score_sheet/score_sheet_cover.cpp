/*
 * Builds the cover as one HTML block from the values given to a constructor, and generating it
 * changes none of them. The picture part has two forms: up to one code, the page shows qr_base64
 * without a caption; from two on, it shows the entries of codes, each with its row range. The
 * block relies on the caller's page for its font and right-to-left direction.
 */
#include "views/id_card_score_sheet/score_sheet/score_sheet_cover.h"

#include "views/components/pdf/html_escape.h"

namespace tavirel {

// Leaves codes empty, so the cover shows qr_base64 alone.
ScoreSheetCoverGenerator::ScoreSheetCoverGenerator(QString school_name_, QString school_type_,
                                                   QString classroom_name_, QString year_, QString qr_base64_)
    : school_name(std::move(school_name_)),
      school_type(std::move(school_type_)),
      classroom_name(std::move(classroom_name_)),
      year(std::move(year_)),
      qr_base64(std::move(qr_base64_)) {}

// Delegates with a copy of the first code's source, so qr_base64 is set however many codes there
// are. The test for an empty list comes first because front() needs an element.
ScoreSheetCoverGenerator::ScoreSheetCoverGenerator(QString school_name_, QString school_type_,
                                                   QString classroom_name_, QString year_,
                                                   std::vector<Code> codes_)
    : ScoreSheetCoverGenerator(std::move(school_name_), std::move(school_type_), std::move(classroom_name_),
                               std::move(year_), codes_.empty() ? QString() : codes_.front().source) {
    // Moved only here, after the delegated constructor has read the first source from it.
    codes = std::move(codes_);
}

QString ScoreSheetCoverGenerator::generate_cover_html() const {
    const QString school_line = escape_html(school_type + QLatin1Char(' ') + school_name);
    const QString class_line = escape_html(QStringLiteral("کلاس ") + classroom_name);
    const QString year_line = escape_html(QStringLiteral("سال تحصیلی ") + year);
    // The source is our own data address; a quote in it could only end the
    // attribute, so it is escaped like any value.
    const QString qr_source = escape_html(qr_base64);
    // Begins with the quote that closes src, so it must directly follow an open src value.
    const QString picture_rest = QStringLiteral(
        "\" alt=\"QR Code\" style=\"width: 200px; height: 200px; border: 2px solid #888; "
        "border-radius: 12px; margin-bottom: 6px;\">");
    QString pictures = QStringLiteral("<img src=\"") + qr_source + picture_rest;
    // With a single code its row range is not printed, as it would tell the reader nothing about
    // which picture to scan.
    if (codes.size() > 1) {
        // Side by side in reading order, the first on the right, each over
        // the rows it holds: three fit below the column's text.
        pictures = QStringLiteral("<div style=\"display: flex; gap: 4mm;\">");
        // Codes for rows 1 to 14 and 15 to 26 give two captioned pictures. Each is 204 px wide
        // with its border, about 54 mm, so three with two 4 mm gaps take about 170 mm of the 190
        // mm right of the 20 mm offset. The first lands on the right because a flex row follows
        // the page's direction.
        for (const Code& code : codes)
            pictures += QStringLiteral("<div><img src=\"") + escape_html(code.source) + picture_rest +
                        QStringLiteral("<div style=\"font-size: 12px; color: #333; margin-bottom: 4px;\">") +
                        escape_html(QStringLiteral("ردیف %1 تا %2").arg(code.first).arg(code.last)) +
                        QStringLiteral("</div></div>");
        pictures += QStringLiteral("</div>");
    }
    // The outer block is position: relative so that the pictures' absolute corner is measured from
    // the cover itself. Its 290 mm stay under the 294 mm at which the score book's style cuts a
    // sheet.
    return QStringLiteral(
               "<div style=\"position: relative; width: 210mm; height: 290mm; padding: 0; box-sizing: "
               "border-box; font-family: 'IRANSans', sans-serif; background: white;\">"
               "<div style=\"width: 100%; height: 100%; box-sizing: border-box; display: flex; "
               "flex-direction: column; justify-content: center; align-items: center; text-align: center; "
               "padding: 20mm 30mm 30mm 30mm;\">"
               "<h1 style=\"font-size: 36px; font-weight: bold; margin-bottom: 20px;\">") +
           school_line +
           QStringLiteral(
               "</h1>"
               "<h2 style=\"font-size: 28px; color: #555; margin-bottom: 40px;\">دفتر ثبت فعالیت\u200cهای "
               "آموزشی و پرورشی</h2>"
               "<h3 style=\"font-size: 24px; margin-bottom: 60px;\">") +
           class_line +
           QStringLiteral(
               "</h3>"
               "<div style=\"font-size: 14px; line-height: 1.5; color: #333; max-width: 70%; border: 1px "
               "solid #ccc; padding: 15px; border-radius: 8px; background: white;\">") +
           year_line +
           QStringLiteral(
               "</div></div>"
               "<div style=\"position: absolute; bottom: 20mm; left: 20mm; text-align: center;\">") +
           pictures +
           QStringLiteral(
               "<div style=\"font-size: 12px; color: #666;\">برای مشاهده اطلاعات تکمیلی کلاس، اسکن "
               "کنید</div></div></div>");
}

}  // namespace tavirel
