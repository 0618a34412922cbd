/*
 * Builds and clears a scrolling column of widgets and makes the rule drawn above its items.
 */
#include "views/sms/sms_check_list.h"

#include <QFrame>
#include <QLayoutItem>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavirel {

CheckList make_check_list(QWidget* owner, int spacing, bool flush) {
    CheckList list{};
    list.area = new QScrollArea(owner);
    list.area->setWidgetResizable(true);
    list.content = new QWidget();
    list.layout = new QVBoxLayout(list.content);
    if (flush) list.layout->setContentsMargins(0, 0, 0, 0);
    list.layout->setSpacing(spacing);
    list.layout->setAlignment(Qt::AlignTop);
    list.area->setWidget(list.content);
    return list;
}

void empty_check_list(QVBoxLayout* layout) {
    // Runs from the end, so takeAt does not shift items still to be visited.
    for (int i = layout->count() - 1; i >= 0; --i) {
        QLayoutItem* item = layout->takeAt(i);
        if (QWidget* w = item->widget()) {
            // Detaching takes the widget out of view at once, while deleteLater lets a running
            // signal handler of that widget finish first.
            w->setParent(nullptr);
            w->deleteLater();
        }
        // takeAt hands over the layout item, which does not own its widget and so is deleted
        // separately.
        delete item;
    }
}

QFrame* sunken_rule(QWidget* owner) {
    auto* rule = new QFrame(owner);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    return rule;
}

}  // namespace tavirel
