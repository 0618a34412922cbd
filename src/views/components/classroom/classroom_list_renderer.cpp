/*
 * Turns a list of classrooms into a grid of cards, looking up the grade and major names of each
 * through the two view-models. The same callbacks go to every card, which binds them to its own
 * classroom's id.
 */
#include "views/components/classroom/classroom_list_renderer.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QSpacerItem>

#include "viewmodels/grade_view_model.h"
#include "viewmodels/major_view_model.h"
#include "views/components/card_parts.h"

namespace tavirel {

void render_classroom_list(QBoxLayout* layout, const std::vector<Classroom>& classrooms,
                           GradeViewModel& grade_vm, MajorViewModel& major_vm,
                           ClassroomCard::Callback edit_callback, ClassroomCard::Callback delete_callback,
                           bool select_mode, ClassroomCard::Callback on_select_callback) {
    // A false result means there is no grid to fill, so nothing more is added to the layout.
    if (!card_parts::start_grid(layout, static_cast<int>(classrooms.size()),
                                QStringLiteral("تعداد کلاس‌ها: "),
                                QStringLiteral("⚠️ کلاسی ثبت نشده است.")))
        return;
    constexpr int columns = 4;
    auto* grid = new QGridLayout();
    grid->setSpacing(12);
    for (std::size_t index = 0; index < classrooms.size(); ++index) {
        const Classroom& classroom = classrooms[index];
        // Without a grade or major id no lookup is made. A failed lookup leaves the name absent
        // and a nameless record gives an empty one; the card shows both as unknown.
        const auto grade = classroom.grade_id ? grade_vm.get_grade(*classroom.grade_id) : std::nullopt;
        const auto major = classroom.major_id ? major_vm.get_major(*classroom.major_id) : std::nullopt;
        std::optional<QString> grade_name, major_name;
        if (grade) grade_name = QString::fromStdString(grade->name.value_or(""));
        if (major) major_name = QString::fromStdString(major->name.value_or(""));
        // Cards fill row by row: index 5 lands in row 1, column 1.
        grid->addWidget(new ClassroomCard(classroom, grade_name, major_name, select_mode, on_select_callback,
                                          edit_callback, delete_callback),
                        static_cast<int>(index) / columns, static_cast<int>(index) % columns);
    }
    // The stretching spacer sits below the last card and takes the spare height, so the rows stay
    // together at the top. Five cards use rows 0 and 1, and the spacer row 2.
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
                  static_cast<int>(classrooms.size()) / columns + 1, 0);
    layout->addLayout(grid);
}

}  // namespace tavirel
