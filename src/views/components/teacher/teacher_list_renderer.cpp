/*
 * Turns a list of teachers into a grid of cards added to the host layout. For each teacher it
 * looks up the subject names and the study major through the two view models and hands the card
 * the finished text along with the three callbacks.
 */
#include "views/components/teacher/teacher_list_renderer.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QStringList>

#include "utils/persian_date_utils.h"
#include "utils/unicode_text.h"
#include "viewmodels/study_major_view_model.h"
#include "viewmodels/subject_view_model.h"
#include "views/components/card_parts.h"

namespace tavirel {

namespace {

// The id comes as text: it is stripped, and text that is not a number, or is longer than 9 digits,
// gives UNKNOWN_TEXT. Nine digits end at 999999999, which fits an int, while ten could pass
// 2147483647. An id without a major gives UNKNOWN_TEXT too, but a major without a name gives an
// empty text.
QString study_major_name(StudyMajorViewModel& study_major_vm, const std::optional<std::string>& id_text) {
    const std::u32string id = text::strip(text::to_u32(id_text.value_or("")));
    if (!text::is_all_decimal(id) || id.size() > 9) return QString::fromUtf8(UNKNOWN_TEXT);
    const auto major = study_major_vm.get_study_major(static_cast<int>(text::decimal_number(id)));
    return major ? QString::fromStdString(major->name.value_or("")) : QString::fromUtf8(UNKNOWN_TEXT);
}

}  // namespace

void render_teacher_list(QBoxLayout* layout, const std::vector<Teacher>& teachers,
                         StudyMajorViewModel& study_major_vm, SubjectViewModel& subject_vm,
                         TeacherCard::Callback edit_callback, TeacherCard::Callback delete_callback,
                         TeacherCard::Callback details_callback) {
    if (!card_parts::start_grid(layout, static_cast<int>(teachers.size()), QStringLiteral("تعداد معلمان: "),
                                QStringLiteral("⚠️ معلمی ثبت نشده است.")))
        return;
    constexpr int columns = 4;
    auto* grid = new QGridLayout();
    grid->setSpacing(12);
    for (std::size_t index = 0; index < teachers.size(); ++index) {
        const Teacher& teacher = teachers[index];
        QStringList subjects;
        for (const auto& subject : subject_vm.get_by_multi_ids(teacher.main_subject_ids))
            subjects << QString::fromStdString(subject.name.value_or(""));
        // Cards fill the rows in list order: index 5 goes to row 5 / 4 = 1, column 5 % 4 = 1.
        grid->addWidget(new TeacherCard(teacher, study_major_name(study_major_vm, teacher.study_major_id),
                                        subjects.join(QStringLiteral("،")), false, {}, edit_callback,
                                        delete_callback, details_callback),
                        static_cast<int>(index) / columns, static_cast<int>(index) % columns);
    }
    layout->addLayout(grid);
}

}  // namespace tavirel
