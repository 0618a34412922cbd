/*
 * Provides the parts a teacher form is assembled from: framed sections, identity inputs, day and
 * grade check boxes, and the steps for loading, reading and checking them. The constructor
 * prepares the window, view models, school and teacher id; a derived form then builds the widgets,
 * after which load_identity and read_identity can be used, since both work directly on those
 * widgets. Day boxes are matched to stored day numbers by position, and study majors by the name
 * shown in the dropdown. The checking methods return lists of messages, which warn_missing shows
 * together.
 */
#include "views/teachers/teacher_form_base.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>

#include "di/viewmodel_providers.h"
#include "models/support/id_list.h"
#include "models/support/reference_names.h"
#include "utils/error_text.h"
#include "viewmodels/classroom_view_model.h"
#include "viewmodels/contacts_view_model.h"
#include "viewmodels/grade_view_model.h"
#include "viewmodels/school_view_model.h"
#include "viewmodels/teacher_view_model.h"
#include "views/components/dialog/message_box.h"
#include "views/components/farsi_text.h"
#include "views/components/input/entered_text.h"

namespace tavirel {

namespace {

namespace enc = teacher_encoding;

}  // namespace

QFrame* create_teacher_form_section(const QString& title, QWidget* content_widget, QWidget* extra_widget) {
    auto* frame = new QFrame();
    // The rule also applies to labels inside the frame, because QLabel is a QFrame; the title
    // below therefore switches its own border off.
    frame->setStyleSheet(
        QStringLiteral("QFrame { border: 1px solid #ccc; border-radius: 8px; background-color: #f9f9f9; }"));
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(10, 8, 10, 8);
    auto* title_row = new QHBoxLayout();
    title_row->setSpacing(10);
    auto* title_label = new QLabel(title, frame);
    QFont f(QStringLiteral("Tahoma"), 10);
    f.setBold(true);
    title_label->setFont(f);
    title_label->setStyleSheet(QStringLiteral("color: #333; border: none;"));
    title_label->setWordWrap(true);
    title_row->addWidget(title_label);
    if (extra_widget) title_row->addWidget(extra_widget, 0, Qt::AlignVCenter);
    layout->addLayout(title_row);
    // Adding the widgets to the layout makes them children of the frame, so they are destroyed
    // with it. The frame itself has no parent until the caller places it in a layout.
    layout->addWidget(content_widget);
    return frame;
}

QLabel* create_teacher_form_intro(const QString& text, QWidget* parent) {
    auto* intro = new QLabel(text, parent);
    intro->setFont(QFont(QStringLiteral("Tahoma"), 10));
    intro->setStyleSheet(QStringLiteral("color: #555; margin-bottom: 6px;"));
    intro->setWordWrap(true);
    return intro;
}

TeacherFormBase::TeacherFormBase(std::optional<int> teacher_id_, int minimum_width, int minimum_height,
                                 QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("فرم تعریف معلم"));
    // Setting the minimum size enlarges a smaller window at once, so move_to_center below already
    // calculates with the larger width.
    setMinimumWidth(minimum_width);
    setMinimumHeight(minimum_height);
    setLayoutDirection(Qt::RightToLeft);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    move_to_center();

    teacher_vm = get_teacher_viewmodel();
    classroom_vm = get_classroom_viewmodel();
    grade_vm = get_grade_viewmodel();
    school_vm = get_school_viewmodel();

    school = school_vm->get_single_school();
    // An id of 0 names no teacher.
    teacher_id = teacher_id_ && *teacher_id_ != 0 ? teacher_id_ : std::nullopt;
}

void TeacherFormBase::move_to_center() {
    // A screen of 1920 x 1080 is assumed when none is known. Only the horizontal position is
    // centred: a form 1400 wide goes to x = 260, and the top edge is placed at y = 1 to leave room
    // for its height.
    const QRect screen_rect = screen() ? screen()->geometry() : QRect(0, 0, 1920, 1080);
    move((screen_rect.width() - width()) / 2, 1);
}

void TeacherFormBase::add_identity_fields(QHBoxLayout* row, const QFont& font,
                                          const std::function<QLabel*(const QString&)>& label) {
    // The row must already be installed on a widget, otherwise the inputs are created without a
    // parent here.
    QWidget* parent = row->parentWidget();
    gender_dropdown = new QComboBox(parent);
    gender_dropdown->setFont(font);
    gender_dropdown->addItems({QString::fromUtf8(placeholder), QString::fromUtf8(enc::title_mr),
                               QString::fromUtf8(enc::title_mrs)});

    first_name_input = new QLineEdit(parent);
    first_name_input->setFont(font);
    first_name_input->setPlaceholderText(QStringLiteral("نام"));

    last_name_input = new QLineEdit(parent);
    last_name_input->setFont(font);
    last_name_input->setPlaceholderText(QStringLiteral("نام خانوادگی"));

    // The field starts with the prefix instead of being empty, so an untouched number passes the
    // check for empty fields; normalized_mobile handles that value.
    mobile_input = new QLineEdit(QStringLiteral("09"), parent);
    mobile_input->setFont(font);
    mobile_input->setPlaceholderText(QStringLiteral("شماره موبایل"));

    row->addWidget(label(QStringLiteral("آقا/خانم:")));
    row->addWidget(gender_dropdown);
    row->addWidget(label(QStringLiteral("نام:")));
    row->addWidget(first_name_input);
    row->addWidget(label(QStringLiteral("نام خانوادگی:")));
    row->addWidget(last_name_input);
    row->addWidget(label(QStringLiteral("موبایل:")));
    row->addWidget(mobile_input);
}

void TeacherFormBase::create_major_dropdown(QWidget* parent, const QFont& font) {
    major_dropdown = new QComboBox(parent);
    major_dropdown->setFont(font);
    // The map is emptied along with the new dropdown, so that it holds only names
    // fill_study_majors adds to it.
    major_id_map.clear();
}

void TeacherFormBase::fill_study_majors(const std::vector<StudyMajor>& majors) {
    // The placeholder takes index 0 and is left out of major_id_map, so looking it up finds no id.
    major_dropdown->addItem(QString::fromUtf8(placeholder));
    for (const auto& m : majors) {
        const QString name = qtext(m.name);
        major_dropdown->addItem(name);
        major_id_map[name] = m.id.value_or(0);
    }
}

QWidget* TeacherFormBase::create_days_section(const QFont& /*label_font*/) {
    auto* widget = new QWidget();
    auto* row = new QHBoxLayout(widget);
    row->setSpacing(1);
    // The position in this vector is the day number minus one; load_identity and read_identity
    // both depend on the boxes being added in weekday order.
    day_checkboxes.clear();
    // Without a school the week has five days and Thursday gets no box.
    const int count = enc::school_day_count(school && school->is_including_thursday);
    for (int i = 0; i < count; ++i) {
        auto* box = new QCheckBox(QString::fromUtf8(names::day_names[i]), widget);
        box->setFont(QFont(QStringLiteral("Tahoma"), 10));
        row->addWidget(box);
        day_checkboxes.push_back(box);
        // A new teacher starts as present on all days; load_identity clears the boxes before it
        // applies stored ones.
        box->setChecked(true);
    }
    return widget;
}

QWidget* TeacherFormBase::create_forbidden_grades(const QFont& /*label_font*/) {
    auto* widget = new QWidget();
    auto* grid = new QGridLayout(widget);
    grid->setSpacing(1);
    forbidden_grade_checkboxes.clear();
    const auto grades = grade_vm->get_school_all_grades();
    for (std::size_t i = 0; i < grades.size(); ++i) {
        auto* box = new QCheckBox(qtext(grades[i].name), widget);
        // The box carries its grade id, so reading and restoring the choice does not depend on the
        // order of the grades. Six boxes fill a row: index 8 lands in row 1, column 2.
        box->setProperty("grade_id", grades[i].id.value_or(0));
        box->setFont(QFont(QStringLiteral("Tahoma"), 10));
        forbidden_grade_checkboxes.push_back(box);
        grid->addWidget(box, static_cast<int>(i / 6), static_cast<int>(i % 6));
    }
    return widget;
}

std::optional<Teacher> TeacherFormBase::load_identity() {
    // Boxes start out checked, so they are cleared first and only stored days end up checked.
    // teacher_id must be set when this is called, as it is dereferenced without a test.
    for (QCheckBox* box : day_checkboxes) box->setChecked(false);
    const auto teacher = teacher_vm->get_teacher(*teacher_id);
    if (!teacher) {
        // The teacher was deleted meanwhile: the form saves a new one.
        teacher_id.reset();
        // The form is now one for a new teacher, so the default of all days present is restored.
        for (QCheckBox* box : day_checkboxes) box->setChecked(true);
        return std::nullopt;
    }
    first_name_input->setText(qtext(teacher->first_name));
    last_name_input->setText(qtext(teacher->last_name));
    mobile_input->setText(qtext(teacher->mobile_number));

    const QString gender = qtext(teacher->gender);
    // A missing or unknown title leaves the dropdown on the placeholder, and missing_choices then
    // asks for a choice before the teacher can be saved.
    if (gender == QString::fromUtf8(enc::title_mr) || gender == QString::fromUtf8(enc::title_mrs))
        gender_dropdown->setCurrentText(gender);

    const std::string study_major = teacher->study_major_id.value_or(std::string());
    for (const auto& [name, id] : major_id_map) {
        // The teacher stores the study major's id as text, so the map's numbers are converted for
        // the comparison. Without a match the placeholder stays selected.
        if (std::to_string(id) == study_major) {
            major_dropdown->setCurrentText(name);
            break;
        }
    }

    // Stored days count from 1. Numbers without a box are skipped, for example day 6 when the
    // school has a five-day week.
    for (int d : IdList(teacher->available_days).ids())
        if (d >= 1 && d <= static_cast<int>(day_checkboxes.size())) day_checkboxes[d - 1]->setChecked(true);
    return teacher;
}

TeacherFormBase::IdentityEntries TeacherFormBase::read_identity() const {
    IdentityEntries entries{gender_dropdown->currentText(), major_dropdown->currentText(),
                            entered_text(first_name_input), entered_text(last_name_input),
                            entered_text(mobile_input),     {}};
    // Positions become day numbers again: the first and third box checked give {1, 3}.
    for (std::size_t i = 0; i < day_checkboxes.size(); ++i)
        if (day_checkboxes[i]->isChecked()) entries.days.push_back(static_cast<int>(i) + 1);
    return entries;
}

// Kept apart from missing_choices so that a form can list its own messages between the two, as
// TeacherForm does with subjects and days.
QStringList TeacherFormBase::missing_identity(const IdentityEntries& entries) {
    QStringList missing;
    if (entries.first_name.isEmpty()) missing << QStringLiteral("نام");
    if (entries.last_name.isEmpty()) missing << QStringLiteral("نام خانوادگی");
    if (entries.mobile.isEmpty()) missing << QStringLiteral("شماره موبایل");
    return missing;
}

std::string TeacherFormBase::normalized_mobile(const QString& typed) {
    // The untouched "09" the form starts with stands for no number, as the
    // imports store it.
    if (typed == QLatin1String(kMobilePlaceholder)) return kMobilePlaceholder;
    // An empty result means the number could not be normalized; the text is then stored as typed
    // instead of being lost.
    const std::string mobile = get_contacts_viewmodel()->normalize_iranian_mobile(typed.toStdString());
    return mobile.empty() ? typed.toStdString() : mobile;
}

QStringList TeacherFormBase::missing_choices(const IdentityEntries& entries) {
    QStringList missing;
    if (entries.gender == QString::fromUtf8(placeholder))
        missing << QStringLiteral("آقا یا خانم؟ انتخاب کنید");
    if (entries.study_major == QString::fromUtf8(placeholder)) missing << QStringLiteral("گرایش تحصیلی");
    return missing;
}

std::string TeacherFormBase::study_major_id_text(const QString& study_major) const {
    // The placeholder and unknown names are not in the map and give "0".
    const int* study_major_id = major_id_map.find(study_major);
    return std::to_string(study_major_id ? *study_major_id : 0);
}

// Returns true when a warning was shown, which tells the caller to stop before saving.
bool TeacherFormBase::warn_missing(const QStringList& missing) {
    if (missing.isEmpty()) return false;
    message_box::warning(this, QStringLiteral("فیلد\u200cهای ناقص"),
                         QStringLiteral("لطفاً فیلد\u200cهای زیر را تکمیل کنید:\n\n - ") +
                             missing.join(QStringLiteral("\n - ")));
    return true;
}

void TeacherFormBase::report_load_error(const std::exception& e) {
    message_box::critical(this, QStringLiteral("خطا"),
                          QStringLiteral("خواندن اطلاعات معلم ممکن نشد:\n") + error_text(e));
}

void TeacherFormBase::report_save_error(const std::exception& e) {
    message_box::critical(this, QStringLiteral("خطا"),
                          QStringLiteral("ذخیره اطلاعات معلم ممکن نشد:\n") + error_text(e));
}

}  // namespace tavirel
