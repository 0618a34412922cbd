#pragma once

class QFrame;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace tavirel {

// A scrolling column of check boxes, or of the notice shown in their place.
struct CheckList {
    QScrollArea* area;
    QWidget* content;
    QVBoxLayout* layout;
};

// The column's items sit at the top; `flush` drops the layout's margins.
CheckList make_check_list(QWidget* owner, int spacing, bool flush);
// Takes every widget out of the column at once and deletes it later.
void empty_check_list(QVBoxLayout* layout);
// The sunken line between a list's heading and its items.
QFrame* sunken_rule(QWidget* owner);

}  // namespace tavirel
