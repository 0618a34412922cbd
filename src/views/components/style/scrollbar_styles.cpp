/*
 * Builds Qt style sheet text for scroll bars; the second function puts a scroll area rule before
 * the first one's text, so a change to the bars reaches both.
 */
#include "views/components/style/scrollbar_styles.h"

namespace tavirel {

// The 5px radius is half the 10px bar, which rounds the handle's ends fully; the 20px minimum
// keeps it large enough to grab in long content.
QString get_scroll_bar_rules() {
    return QStringLiteral(R"css(QScrollBar:vertical {
    background: transparent;
    width: 10px;
    margin: 0px;
}
QScrollBar::handle:vertical {
    background: #aaa;
    min-height: 20px;
    border-radius: 5px;
}
QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical {
    height: 0px;
    subcontrol-origin: margin;
}
QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical {
    background: none;
}
QScrollBar:horizontal {
    background: transparent;
    height: 10px;
    margin: 0px;
}
QScrollBar::handle:horizontal {
    background: #aaa;
    min-width: 20px;
    border-radius: 5px;
}
QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal {
    width: 0px;
    subcontrol-origin: margin;
}
QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal {
    background: none;
}
)css");
}

QString get_scrollbar_style() {
    return QStringLiteral(R"css(QScrollArea {
    border: none;
    background-color: transparent;
}
)css") + get_scroll_bar_rules();
}

}  // namespace tavirel
