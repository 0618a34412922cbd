#pragma once

#include <QRegularExpression>
#include <QString>
#include <map>
#include <vector>

#include "support/pdf_pages.h"

namespace tavirel::testing {

// Where a page sets the lines of an element, read back from a test copy of
// the page that marks its content box's sides: after the element's opening
// tag, two floats of no width, one at each side, each holding a mark of the
// element's number whose text overflows its float from that side, so that
// the mark's first (or last) letter stands on the side itself and nothing
// of the layout moves. A float in a flex container would be one of its
// items; such an element is marked by boxes it positions (`positioned`),
// whose sides are its padding box's.
// Every other text of the copy is drawn in no colour, so that pdftotext
// reads the marks alone; and a frame of 400 px at the page's top left gives
// what a CSS pixel is on the sheet, which the page engine scales by up to a
// tenth of a percent to fill the sheet's width in whole points.
struct RoomMarks {
    QString html;
    int marked = 0;  // elements marked, numbered from 1 in the markup's order
};

inline QString room_mark(int k, bool left, bool positioned) {
    const QString side = left ? QStringLiteral("left") : QStringLiteral("right");
    const QString place = positioned ? QStringLiteral("position:absolute;top:0;%1:0").arg(side)
                                     : QStringLiteral("float:%1").arg(side);
    // Nothing the element passes down moves the mark's text off its side.
    return QStringLiteral(
               "<span class='room-mark' style='%1;width:0;height:0;white-space:nowrap;direction:%2;"
               "text-align:%3;text-indent:0;letter-spacing:0;word-spacing:0;font:10px sans-serif'>%4%5</span>")
        .arg(place, left ? QStringLiteral("ltr") : QStringLiteral("rtl"), side,
             left ? QStringLiteral("L") : QStringLiteral("R"), QString::number(k));
}

// `html` with every element whose opening tag matches `opening` marked,
// after those marked before (numbered on from `marks.marked`).
inline RoomMarks with_room_marks(RoomMarks marks, const QRegularExpression& opening,
                                 bool positioned = false) {
    QString out;
    qsizetype from = 0;
    for (auto it = opening.globalMatch(marks.html); it.hasNext();) {
        const auto m = it.next();
        ++marks.marked;
        out += marks.html.mid(from, m.capturedEnd() - from) + room_mark(marks.marked, true, positioned) +
               room_mark(marks.marked, false, positioned);
        from = m.capturedEnd();
    }
    marks.html = out + marks.html.mid(from);
    return marks;
}
inline RoomMarks with_room_marks(const QString& html, const QRegularExpression& opening,
                                 bool positioned = false) {
    return with_room_marks(RoomMarks{html, 0}, opening, positioned);
}

// The copy to print: the marked markup with its text drawn in no colour
// but the marks', `css` besides (a positioned element's own position), and
// the frame of the sheet's scale.
inline QString room_marks_page(const RoomMarks& marks, const QString& css = {}) {
    const QString style = QStringLiteral(
                              "<style>* { color: transparent !important; } .room-mark { color: #000 "
                              "!important; }") +
                          css + QStringLiteral("</style>");
    const QString frame =
        QStringLiteral("<div style='position:absolute;left:0;top:40px;width:400px;height:0'>") +
        room_mark(0, true, false) + room_mark(0, false, false) + QStringLiteral("</div>");
    QString html = marks.html;
    const qsizetype head = html.indexOf(QStringLiteral("</head>"));
    if (head >= 0)
        html.insert(head, style);
    else
        html.prepend(style);
    const QRegularExpression body(QStringLiteral("<body[^>]*>"));
    const auto m = body.match(html);
    if (m.hasMatch())
        html.insert(m.capturedEnd(), frame);
    else
        html += frame;
    return html;
}

// An element's content box as printed, in CSS pixels from the sheet's
// left edge, and the sheet it is on.
struct PrintedRoom {
    int page = 0;
    double left = 0, right = 0;
    double width() const { return right - left; }
};

// The rooms of the marked elements of a printed copy, by number; an
// element printed on no sheet is missing. A mark is found once, on the
// sheet it is printed on.
inline std::map<int, PrintedRoom> printed_rooms(const QString& path) {
    std::map<int, PdfWord> lefts, rights;
    static const QRegularExpression mark(QStringLiteral("^([LR])([0-9]+)$"));
    for (const PdfWord& w : pdf_words(path)) {
        const auto m = mark.match(w.text);
        if (!m.hasMatch()) continue;
        (m.captured(1) == QLatin1String("L") ? lefts : rights)[m.captured(2).toInt()] = w;
    }
    std::map<int, PrintedRoom> rooms;
    if (!lefts.count(0) || !rights.count(0)) return rooms;
    const double pt_a_px = (rights[0].box.right() - lefts[0].box.left()) / 400;
    for (const auto& [k, left] : lefts) {
        if (k == 0 || !rights.count(k)) continue;
        rooms[k] = {left.page, left.box.left() / pt_a_px, rights[k].box.right() / pt_a_px};
    }
    return rooms;
}

}  // namespace tavirel::testing
