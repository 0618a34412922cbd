/*
 * Builds a classroom tile entirely in the constructor: three text lines from top to bottom, then
 * one button widget at the foot. The card keeps no copy of the classroom; what outlives the
 * constructor is the id bound into the button callbacks.
 */
#include "views/components/classroom/classroom_card.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "utils/persian_date_utils.h"
#include "views/components/action_buttons.h"
#include "views/components/card_parts.h"

namespace tavirel {

namespace {

// The presence test comes first, so an absent value is never dereferenced; absent and empty text
// end in the same placeholder.
QString or_unknown(const std::optional<QString>& text) {
    return text && !text->isEmpty() ? *text : QString::fromUtf8(UNKNOWN_TEXT);
}

}  // namespace

ClassroomCard::ClassroomCard(const Classroom& classroom, const std::optional<QString>& grade_name,
                             const std::optional<QString>& major_name, bool select_mode, Callback on_select,
                             Callback on_edit, Callback on_delete) {
    auto* main_layout = card_parts::setup_card(this, QStringLiteral("font-size: 14px; color: #333;"), 6);
    main_layout->addWidget(
        card_parts::text_label("🚪  " + QString::fromStdString(classroom.name.value_or("")),
                               QStringLiteral("font-weight: bold; font-size: 15px;border: none;"), true));
    main_layout->addWidget(
        card_parts::text_label("پایه: " + or_unknown(grade_name),
                               QStringLiteral("color: #555; font-size: 13px;border: none;"), false));
    main_layout->addWidget(card_parts::text_label(
        "رشته: " + or_unknown(major_name),
        QStringLiteral("color: #777; font-size: 12px; font-style: italic;border: none;"), true));
    // A classroom without an id hands 0 to its callbacks.
    const int id = classroom.id.value_or(0);
    // A classroom card never shows a details button.
    QWidget* buttons =
        select_mode ? static_cast<QWidget*>(card_parts::select_button(card_parts::bind_id(on_select, id)))
                    : new ActionButtons(card_parts::bind_id(on_edit, id), card_parts::bind_id(on_delete, id));
    card_parts::add_foot(main_layout, buttons);
}

}  // namespace tavirel
