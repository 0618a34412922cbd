#pragma once

#include <QFrame>
#include <QString>
#include <QStringList>
#include <functional>

#include "models/teacher.h"

namespace tavirel {

// One teacher as a tile: name and study major, presence days and main
// subjects, and at its foot the select button (select mode) or the edit,
// delete and details buttons. The buttons hand the teacher's id to their
// callbacks.
class TeacherCard : public QFrame {
    Q_OBJECT
public:
    using Callback = std::function<void(int)>;
    // `subject_list` is shown as given.
    TeacherCard(const Teacher& teacher, const QString& study_major_name, const QString& subject_list,
                bool select_mode = false, Callback on_select = {}, Callback on_edit = {},
                Callback on_delete = {}, Callback on_details = {});

    // The weekday name of each id (1 = Saturday to 7 = Friday, blanks
    // around it ignored), "نامشخص" for anything else; order and repeats kept.
    static QStringList get_day_name_by_indexs(const QStringList& days);
};

}  // namespace tavirel
