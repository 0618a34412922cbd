/*
 * Lays out one teacher as a tile, filled once in the constructor, so a later change to the teacher
 * needs a new card. The presence days arrive as comma-separated ids, are turned into names by
 * get_day_name_by_indexs and joined again for display, while study major and subjects come in as
 * finished texts. The foot gets one of two button sets by select_mode, its callbacks bound to the
 * teacher's id.
 */
#include "views/components/teacher/teacher_tile_card.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "utils/persian_date_utils.h"
#include "views/components/action_buttons.h"
#include "views/components/card_parts.h"

namespace tavirel {

QStringList TeacherCard::get_day_name_by_indexs(const QStringList& days) {
    QStringList names;
    for (const QString& day : days) {
        const QString id = day.trimmed();
        bool number = false;
        // toInt alone would also accept "03" or "+3"; the size test below turns both into the
        // unknown text.
        const int value = id.toInt(&number);
        // Only the plain texts "1" to "7" name a day.
        const bool plain = number && id.size() == 1 && value >= 1 && value <= 7;
        names << QString::fromUtf8(plain ? weekday_names::by_index[value - 1] : UNKNOWN_TEXT);
    }
    return names;
}

TeacherCard::TeacherCard(const Teacher& teacher, const QString& study_major_name, const QString& subject_list,
                         bool select_mode, Callback on_select, Callback on_edit, Callback on_delete,
                         Callback on_details) {
    auto* main_layout = card_parts::setup_card(this, QStringLiteral("border: none;"), 5);
    const QString full_name =
        QString::fromStdString(teacher.first_name.value_or("") + " " + teacher.last_name.value_or(""));
    main_layout->addWidget(
        card_parts::text_label(QStringLiteral("👨\u200d🏫 ") + full_name + " | رشته: " + study_major_name,
                               QStringLiteral("font-size: 14px; color: #333; font-weight: bold;"), true));
    // Splitting an empty text yields one empty part, so a teacher without days shows the unknown
    // text once; "1,,3" shows it between two names.
    const QStringList days = QString::fromStdString(teacher.available_days.value_or("")).split(',');
    main_layout->addWidget(card_parts::text_label("روزهای حضور: " + get_day_name_by_indexs(days).join(", "),
                                                  QStringLiteral("font-size: 13px; color: #555;"), true));
    auto* subjects_label = card_parts::text_label("دروس اصلی: " + subject_list,
                                                  QStringLiteral("font-size: 13px; color: #555;"), true);
    subjects_label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    main_layout->addWidget(subjects_label);

    // A teacher without an id is bound as 0.
    const int id = teacher.id.value_or(0);
    // Callbacks of the mode that is not chosen are dropped unused.
    QWidget* buttons =
        select_mode ? static_cast<QWidget*>(card_parts::select_button(card_parts::bind_id(on_select, id)))
                    : new ActionButtons(card_parts::bind_id(on_edit, id), card_parts::bind_id(on_delete, id),
                                        card_parts::bind_id(on_details, id));
    card_parts::add_foot(main_layout, buttons);
}

}  // namespace tavirel
