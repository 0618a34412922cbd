#pragma once

#include <QPageLayout>
#include <QString>
#include <map>
#include <tuple>
#include <vector>

#include "views/components/pdf/printed_text.h"
#include "views/components/style/exam_seat_card_style.h"

namespace tavirel {

// How tall the page engine draws a desk card of the card style, in CSS
// pixels, worked out from the card's texts: the school's line and the
// room's, centred beside the seat number's circle, then one row per grade
// whose names wrap in what the circle, the grade's label and the dot leave
// of the card's width. The exporter plans its sheets from it, since the
// engine breaks a page's grid of cards anywhere, cards and all.
class SeatCardLayout {
public:
    // One stretch of a row's names: the students' names in the row's own
    // size, each father's name and class in the smaller one. A `name` goes
    // on at its seams where its line is full (PlannedParagraph). `before`
    // and `after` are markup of our own around it (the father's span).
    struct Piece {
        QString text;
        bool small = false;
        bool name = false;
        QString before = {}, after = {};
    };
    struct Row {
        QString label;  // the grade's name and its colon
        std::vector<Piece> names;
    };

    // The card's height with the school's line (empty for none), the room's
    // line and its rows, texts as printed (not escaped), and each row's
    // names as markup, planned on the lines the height is measured in.
    struct Card {
        double height = 0;
        std::vector<QString> names;
        // The width each row's names are planned in.
        std::vector<double> rooms;
    };
    Card card(const QString& school_line, const QString& room_line, const std::vector<Row>& rows);
    double card_height(const QString& school_line, const QString& room_line, const std::vector<Row>& rows) {
        return card(school_line, room_line, rows).height;
    }

    // The height of the area a sheet gives the cards' page, within the
    // layout's margins.
    static double sheet_height(const QPageLayout& layout);
    // The width the page engine lays that area out in.
    static double sheet_width(const QPageLayout& layout);

    // How a page of cards lays them out: the page's inner spacing and the
    // gap between its rows and columns.
    static constexpr double page_padding = seat_card_style::page_padding;
    static constexpr double grid_gap = seat_card_style::grid_gap;

    explicit SeatCardLayout(double sheet_width);

    // How the card style's font sets letters side by side: where the
    // letters of the cards' texts part unseen (long_words.h).
    static const LetterFace& face();
    // The same, as this layout measures in.
    const LetterFace& text_face() const { return text_.face(); }

private:
    // The height of the lines a text takes at `px` pixels in lines `width`
    // pixels wide; `small` pieces are at the fathers' scale of that size. With `widens`
    // the lines are at least as wide as the longest word, as a row's names
    // are.
    double lines_height(const std::vector<Piece>& pieces, double px, bool bold, double width,
                        bool widens = false, QString* markup = nullptr);
    // lines_height() of one plain line of text, as the school's and the
    // room's are: the same on card after card.
    double text_height(const QString& text, double px, bool bold, double width);

    double content_width_;
    PrintedText text_;
    std::map<std::tuple<QString, double, bool, double>, double> text_heights_;
};

}  // namespace tavirel
