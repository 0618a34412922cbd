#pragma once

#include <QFrame>
#include <QString>
#include <functional>
#include <optional>

#include "models/classroom.h"

namespace tavirel {

// One classroom as a tile: its name, grade and major, and at its foot the
// select button (select mode) or the edit and delete buttons. The buttons
// hand the classroom's id to their callbacks.
class ClassroomCard : public QFrame {
    Q_OBJECT
public:
    using Callback = std::function<void(int)>;
    // An absent or empty grade or major shows "نامشخص".
    ClassroomCard(const Classroom& classroom, const std::optional<QString>& grade_name,
                  const std::optional<QString>& major_name, bool select_mode = false, Callback on_select = {},
                  Callback on_edit = {}, Callback on_delete = {});
};

}  // namespace tavirel
