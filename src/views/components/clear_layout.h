#pragma once

class QLayout;

namespace tavirel {

// Takes every item out of the layout, nested layouts emptied the same way and
// deleted; the widgets are deleted later (hidden at once when asked), so that
// a slot of one of them may still be running.
void clear_layout(QLayout* layout, bool hide_widgets = false);

}  // namespace tavirel
