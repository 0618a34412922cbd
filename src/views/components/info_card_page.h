#pragma once

#include <QString>

class QFrame;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace tavirel {

// What the about, privacy, tutorials and referral pages share: a light page
// whose text sits in white rounded cards.
namespace info_card_page {

// The page's sheet: every widget on #f5f7fa in Vazir, every label #333 at
// 14 px, scroll areas without border.
QString page_style();

// The card's sheet, written for the frame type so that the labels inside,
// which are frames too, take the same box unless they set their own.
QString card_style(int radius, int padding);

// A white card (Expanding across, Maximum down) with a vertical layout of
// `spacing`; the layout is the card's.
QFrame* new_card(int radius, int padding, int spacing);

// Gives `page` a layout with 12 px margins holding one scroll area whose
// content holds `card` at the top; returns the scroll area.
QScrollArea* place_in_scroll(QWidget* page, QFrame* card);

// A rich-text label. With `links`, a click on a link opens it in the
// browser when it is an http or https address, a mail link in the mail
// program, and nothing else.
QLabel* rich_label(const QString& html, bool word_wrap, bool links = false);

}  // namespace info_card_page
}  // namespace tavirel
