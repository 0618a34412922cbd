/*
 * Builds one HTML block, a heading over a ruled empty table, from constants alone, so each call
 * gives the same text and the caller supplies the page around it.
 */
#include "views/id_card_score_sheet/score_sheet/score_sheet_back.h"

#include <QStringList>

namespace tavirel {

QString ScoreSheetBackPageGenerator::generate_back_page_html() const {
    // The height on the first cell is enough: a table row is as tall as its tallest cell.
    const QString row = QStringLiteral(
        "<tr><td style=\"border: 1px solid black; height: 60px;\"></td>"
        "<td style=\"border: 1px solid black;\"></td><td style=\"border: 1px solid black;\"></td></tr>");
    QStringList body;
    for (int i = 0; i < rows; ++i) body << row;
    // The heading cells alone set the column widths, 20, 60 and 20 percent, and the blank rows
    // follow them.
    return QStringLiteral(
               "<div style=\"width: 210mm; height: 297mm; padding: 5mm; box-sizing: border-box; "
               "font-family: 'IRANSans', sans-serif; background: white;\">"
               "<h2 style=\"text-align: center; margin-bottom: 2px;\">ثبت خلاصه فعالیت\u200cهای آموزشی / "
               "پرورشی</h2>"
               "<table style=\"width: 90%; border-collapse: collapse; font-size: 14px;\">"
               "<tr><th style=\"border: 1px solid black; padding: 8px; width: 20%;\">تاریخ</th>"
               "<th style=\"border: 1px solid black; padding: 8px; width: 60%;\">شرح فعالیت</th>"
               "<th style=\"border: 1px solid black; padding: 8px; width: 20%;\">امضا دبیر</th></tr>\n") +
           body.join(QLatin1Char('\n')) + QStringLiteral("\n</table></div>");
}

}  // namespace tavirel
