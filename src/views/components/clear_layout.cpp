/*
 * Empties a layout from the front until takeAt returns null. A taken item belongs to the caller,
 * so each is deleted here.
 */
#include "views/components/clear_layout.h"

#include <QLayout>
#include <QWidget>

namespace tavirel {

void clear_layout(QLayout* layout, bool hide_widgets) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            if (hide_widgets) w->hide();
            w->deleteLater();
        } else if (QLayout* inner = item->layout()) {
            clear_layout(inner, hide_widgets);
        }
        delete item;
    }
}

}  // namespace tavirel
