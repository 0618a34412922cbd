/*
 * Builds the dialog in which a teacher is entered or edited, and saves the result through
 * teacher_vm. The constructor settles is_elementary_school first, because it decides which
 * sections init_ui builds, and fills in a stored teacher last. Subject, classroom and grade boxes
 * carry their ids as Qt properties; load_teacher_data compares these with the stored ids and
 * submit_form collects them again, so the captions play no part in saving. The base class supplies
 * the identity fields, the days and the messages for missing entries and errors. A successful save
 * emits form_closed and closes the window, while a failed check or save leaves it open.
 */
#include "views/teachers/teacher_form_elementary_school.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "di/viewmodel_providers.h"
#include "models/support/id_list.h"
#include "models/support/reference_names.h"
#include "viewmodels/classroom_view_model.h"
#include "viewmodels/grade_view_model.h"
#include "viewmodels/school_view_model.h"
#include "viewmodels/study_major_view_model.h"
#include "viewmodels/subject_view_model.h"
#include "viewmodels/teacher_view_model.h"
#include "views/components/dialog/message_box.h"
#include "views/components/farsi_text.h"
#include "views/components/form_buttons.h"
#include "views/components/style/button_style.h"
#include "views/components/style/combo_style.h"

namespace tavirel {

namespace {

namespace enc = teacher_encoding;

// A function-local static is built on the first call, when the application object that QFont needs
// exists; a font at namespace level would be built before main. The subject and classroom boxes
// share it.
const QFont& box_font() {
    static const QFont font(QStringLiteral("Tahoma"), 10);
    return font;
}

bool contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

// The order matters: init_ui asks subject_vm and major_vm for their lists and reads
// is_elementary_school, and load_teacher_data ticks boxes that init_ui has created. Without a
// school record the flag stays false and the form takes its general shape, with forbidden grades
// instead of classrooms.
TeacherFormElementarySchool::TeacherFormElementarySchool(std::optional<int> teacher_id_, QWidget* parent)
    : TeacherFormBase(teacher_id_, 1300, 700, parent) {
    major_vm = get_study_major_viewmodel();
    subject_vm = get_subject_viewmodel();
    is_elementary_school = school && school_vm->is_elementary_school(*school);

    init_ui();
    if (teacher_id) load_teacher_data();
}

// Creates the input widgets that load_teacher_data and submit_form later use through the member
// pointers, so it must run before either of them. The sections sit in one column inside a scroll
// area, which keeps them reachable on a screen lower than the form.
void TeacherFormElementarySchool::init_ui() {
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setAlignment(Qt::AlignTop);
    auto* container = new QWidget();
    scroll->setWidget(container);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(scroll);

    auto* column = new QVBoxLayout(container);
    column->setSpacing(1);
    column->setAlignment(Qt::AlignTop);

    QFont label_font(QStringLiteral("Tahoma"), 11);
    label_font.setBold(true);
    const QFont input_font(QStringLiteral("Tahoma"), 10);

    column->addWidget(create_teacher_form_intro(
        QStringLiteral(
            "برای تعریف معلم، اطلاعات مربوط به مشخصات، دروس، ایام حضور و پایه\u200cهای مجاز را وارد نمایید."),
        container));

    column->addWidget(
        _create_section(QStringLiteral("اطلاعات هویتی"), create_identity_section(label_font, input_font)));
    column->addWidget(_create_section(QStringLiteral("اطلاعات تحصیلی و ساعت تدریس"),
                                      create_major_and_hours(label_font, input_font)));
    column->addWidget(_create_section(
        is_elementary_school ? QString::fromUtf8(elementary_subject_title) : QStringLiteral("دروس اصلی معلم"),
        create_subject_section(label_font)));
    column->addWidget(_create_section(QStringLiteral("روزهای حضور"), create_days_section(label_font)));
    // Just one of the two sections is built. The check box list of the other stays empty, which is
    // why loading and submitting test the same flag before they touch either list.
    if (!is_elementary_school)
        column->addWidget(_create_section(
            QStringLiteral(
                "ممنوع کردن پایه\u200cها: پایه\u200cهایی که معلم نباید در آن\u200cها تدریس کند را مشخص کنید. نکته: "
                "بهتر است هیچ پایه\u200cای را محدود نکنید مگر اینکه به برای سایر پایه\u200cها نیز معلم وجود داشته "
                "باشد."),
            create_forbidden_grades(label_font)));
    else
        column->addWidget(_create_section(
            QStringLiteral(
                "در دوره ابتدایی معمولاً هر معلم به\u200cطور کامل به یک کلاس اختصاص می\u200cیابد. لطفاً کلاس یا "
                "کلاس\u200cهای مورد نظر را برای معلم مشخص نمایید:"),
            create_limited_classrooms_section(label_font)));

    QWidget* bar = form_button_row(container).bar;
    bar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    column->addWidget(bar);

    auto* submit = form_button(QStringLiteral("ثبت نهایی"), QStringLiteral("#17a2b8"), 120, container);
    connect(submit, &QPushButton::clicked, this, &TeacherFormElementarySchool::submit_form);
    column->addWidget(submit, 0, Qt::AlignRight);

    const QString style = QStringLiteral(
        "QLineEdit { border: 1px solid #ccc; border-radius: 6px; padding: 6px; font-size: 11pt; }"
        "QComboBox { border: 1px solid #ccc; border-radius: 6px; padding: 6px; font-size: 11pt; }"
        "QSpinBox { border: 1px solid #ccc; border-radius: 6px; padding: 6px; font-size: 11pt; }");
    // This has to follow the sections: the five pointers are null until the identity and
    // study-major sections have created their widgets.
    for (QWidget* w : std::initializer_list<QWidget*>{first_name_input, last_name_input, mobile_input,
                                                      gender_dropdown, major_dropdown})
        w->setStyleSheet(style);
}

// The frame starts without a parent and gets one when init_ui adds it to the column; the layout in
// turn makes content_widget a child of the frame, so the whole section is deleted with the dialog.
QFrame* TeacherFormElementarySchool::_create_section(const QString& title, QWidget* content_widget) {
    auto* frame = new QFrame();
    frame->setStyleSheet(
        QStringLiteral("QFrame { border: 1px solid #ccc; border-radius: 8px; background-color: #f9f9f9;  }"));
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(10, 8, 10, 8);
    auto* title_label = new QLabel(title, frame);
    QFont f(QStringLiteral("Tahoma"), 10);
    f.setBold(true);
    title_label->setFont(f);
    // QLabel derives from QFrame, so the frame's own style rule would draw a border round the
    // title as well; this switches it off.
    title_label->setStyleSheet(QStringLiteral("color: #333;border:None;"));
    layout->addWidget(title_label);
    layout->addWidget(content_widget);
    return frame;
}

// Clears the border for the same reason as the section title: these labels end up inside a styled
// QFrame, whose rule also matches QLabel.
QLabel* TeacherFormElementarySchool::_create_label(const QString& text, const QFont& font) {
    auto* label = new QLabel(text);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("border:None;"));
    return label;
}

QWidget* TeacherFormElementarySchool::create_identity_section(const QFont& label_font,
                                                              const QFont& input_font) {
    auto* widget = new QWidget();
    auto* row = new QHBoxLayout(widget);
    // The lambda holds label_font by reference, so it may be called only while this method runs
    // and must not be stored.
    add_identity_fields(row, input_font,
                        [&](const QString& text) { return _create_label(text, label_font); });
    return widget;
}

// The dropdown must exist before load_study_majors fills it. The hours field is created here too,
// and submit_form reads it without a null check.
QWidget* TeacherFormElementarySchool::create_major_and_hours(const QFont& label_font,
                                                             const QFont& input_font) {
    auto* widget = new QWidget();
    auto* row = new QHBoxLayout(widget);

    create_major_dropdown(widget, input_font);
    load_study_majors();

    hours_input = new QSpinBox(widget);
    hours_input->setStyleSheet(get_combo_style());
    hours_input->setFont(input_font);
    // QSpinBox clamps to this range, so a stored 45 would show as 40. Zero is allowed as the "not
    // filled in" state, which submit_form reports as missing.
    hours_input->setRange(0, 40);
    // A new elementary teacher starts at 25 hours; for a stored one load_teacher_data replaces the
    // value afterwards.
    if (is_elementary_school) hours_input->setValue(25);

    row->addWidget(_create_label(QStringLiteral("گرایش تحصیلی پایه:"), label_font));
    row->addWidget(major_dropdown);
    row->addSpacing(10);
    row->addWidget(_create_label(is_elementary_school
                                     ? QStringLiteral("ساعت ابلاغ در هفته، در ابتدائی 25 تنظیم کنید:")
                                     : QStringLiteral("ساعت ابلاغ در هفته:"),
                                 label_font));
    row->addWidget(hours_input);
    return widget;
}

void TeacherFormElementarySchool::load_study_majors() { fill_study_majors(major_vm->get_all_study_majors()); }

// Offers one box per subject name rather than per subject record. The ids behind a name are
// grouped first and then attached to its box, so ticking it selects all of them.
QScrollArea* TeacherFormElementarySchool::create_subject_section(const QFont& /*label_font*/) {
    auto* scroll = new QScrollArea();
    scroll->setWidgetResizable(true);
    scroll->setAlignment(Qt::AlignTop);
    scroll->setMinimumHeight(180);
    scroll->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* content = new QWidget();
    auto* grid = new QGridLayout(content);
    grid->setSpacing(1);

    subject_checkboxes.clear();
    subject_name_to_ids.clear();
    const auto subjects = subject_vm->get_subjects_for_school(classroom_vm->get_all_classrooms());
    // Names are compared after trimming. If ids 3 and 7 are both called "Math", the map holds one
    // entry with {3, 7}, and one box stands for both. The map keeps insertion order, so boxes
    // appear in the order in which the names first occur.
    for (const auto& s : subjects)
        subject_name_to_ids[enc::trimmed(s.name.value_or(std::string()))].push_back(s.id.value_or(0));

    int i = 0;
    for (const auto& [name, ids] : subject_name_to_ids) {
        auto* box = new QCheckBox(QString::fromStdString(name), content);
        box->setFont(box_font());
        QVariantList list;
        for (int id : ids) list << id;
        box->setProperty("subject_ids", list);
        subject_checkboxes.push_back(box);
        // Eight boxes to a row: the box with i = 9 goes to row 1, column 1.
        grid->addWidget(box, i / 8, i % 8);
        ++i;
    }
    scroll->setWidget(content);
    // Only a new teacher starts with everything ticked. load_teacher_data sets ticks on subjects
    // but never removes them, so doing this for a stored teacher would leave subjects ticked that
    // he does not have.
    if (is_elementary_school && !teacher_id)
        for (QCheckBox* box : subject_checkboxes) box->setChecked(true);
    return scroll;
}

// Lists the classrooms ten to a row, so index 12 lands in row 1, column 2. The id in the property
// is what gets saved; the caption is for display.
QWidget* TeacherFormElementarySchool::create_limited_classrooms_section(const QFont& /*label_font*/) {
    auto* widget = new QWidget();
    auto* grid = new QGridLayout(widget);
    grid->setSpacing(1);
    limited_classroom_checkboxes.clear();
    const auto classrooms = classroom_vm->get_all_classrooms();
    for (std::size_t i = 0; i < classrooms.size(); ++i) {
        const QString name = qtext(classrooms[i].name);
        // A classroom without a name is labelled by its position, counted from 1: the third in the
        // list gets the number 3, whatever its id.
        const QString text = name.isEmpty() ? QStringLiteral("کلاس ") + QString::number(i + 1) : name;
        auto* box = new QCheckBox(text, widget);
        box->setFont(box_font());
        box->setProperty("classroom_id", classrooms[i].id.value_or(0));
        limited_classroom_checkboxes.push_back(box);
        grid->addWidget(box, static_cast<int>(i / 10), static_cast<int>(i % 10));
    }
    return widget;
}

// Puts a stored teacher into the widgets that init_ui has built. load_identity covers identity,
// study major and days; the rest is matched here by id. An exception is reported and the window
// stays open, with whatever had been filled in by then.
void TeacherFormElementarySchool::load_teacher_data() {
    try {
        const auto teacher = load_identity();
        if (!teacher) return;
        hours_input->setValue(teacher->available_hours.value_or(0));

        // An empty stored text means no classroom is ticked, so there is nothing to match.
        if (is_elementary_school && !teacher->limited_to_classrooms.value_or(std::string()).empty()) {
            const auto ids = IdList(teacher->limited_to_classrooms).ids();
            for (QCheckBox* box : limited_classroom_checkboxes)
                if (contains(ids, box->property("classroom_id").toInt())) box->setChecked(true);
        }

        const auto subject_ids = IdList(teacher->main_subject_ids).ids();
        // One matching id is enough to tick a box. With a box for {3, 7} and only 3 stored, the
        // box is ticked, and the next save writes both ids, because submit_form takes a box's
        // whole list.
        for (QCheckBox* box : subject_checkboxes) {
            const QVariantList ids = box->property("subject_ids").toList();
            if (std::any_of(ids.begin(), ids.end(),
                            [&](const QVariant& v) { return contains(subject_ids, v.toInt()); }))
                box->setChecked(true);
        }

        // Sets each box both ways, unlike the subjects above, so a tick that is not in the stored
        // list is cleared.
        if (!is_elementary_school) {
            const auto forbidden = IdList(teacher->forbidden_grade_ids).ids();
            for (QCheckBox* box : forbidden_grade_checkboxes)
                box->setChecked(contains(forbidden, box->property("grade_id").toInt()));
        }
    } catch (const std::exception& e) {
        report_load_error(e);
    }
}

// Collects the entries, stops if something is missing, then updates the teacher named by
// teacher_id or adds a new one. Nothing reaches the view model before the check has passed.
void TeacherFormElementarySchool::submit_form() {
    const IdentityEntries entries = read_identity();
    const int hours = hours_input->value();

    // Stays empty in an elementary school, which has no forbidden-grade boxes; the save then
    // passes the text of an empty list.
    std::vector<int> grades;
    if (!is_elementary_school)
        for (QCheckBox* box : forbidden_grade_checkboxes)
            if (box->isChecked()) grades.push_back(box->property("grade_id").toInt());

    // No value and an empty list are kept apart: other schools pass no value at all, while an
    // elementary school passes the list's text even when no classroom is ticked.
    std::optional<std::string> limited;
    if (is_elementary_school) {
        std::vector<int> classrooms;
        for (QCheckBox* box : limited_classroom_checkboxes)
            if (box->isChecked()) classrooms.push_back(box->property("classroom_id").toInt());
        limited = IdList::of(classrooms).text();
    }

    // Flattens the ticked boxes into one id list without repeats, so an id carried by two boxes is
    // saved once.
    std::vector<int> subjects;
    for (QCheckBox* box : subject_checkboxes) {
        if (!box->isChecked()) continue;
        for (const QVariant& v : box->property("subject_ids").toList())
            if (!contains(subjects, v.toInt())) subjects.push_back(v.toInt());
    }

    // The order of these additions is the order in which the user reads the missing entries: names
    // and mobile, hours, days, subjects, then the dropdown choices. Classrooms and forbidden
    // grades are optional and are not checked.
    QStringList missing = missing_identity(entries);
    if (hours == 0) missing << QStringLiteral("ساعات ابلاغ");
    if (entries.days.empty()) missing << QStringLiteral("روزهای در دسترس");
    if (subjects.empty()) missing << QStringLiteral("دروس تخصصی");
    missing << missing_choices(entries);
    if (warn_missing(missing)) return;

    // Converted only after the check, when the study major is no longer the placeholder.
    const std::optional<std::string> study = study_major_id_text(entries.study_major);
    const std::string gender = entries.gender.toStdString();
    const std::string first_name = entries.first_name.toStdString();
    const std::string last_name = entries.last_name.toStdString();
    const std::string mobile = normalized_mobile(entries.mobile);
    try {
        if (teacher_id)
            teacher_vm->update_teacher(*teacher_id, gender, first_name, last_name, study,
                                       IdList::of(entries.days).text(), hours, IdList::of(subjects).text(),
                                       IdList::of(grades).text(), mobile, limited);
        else
            teacher_vm->add_teacher(gender, first_name, last_name, study, IdList::of(entries.days).text(),
                                    hours, IdList::of(subjects).text(), IdList::of(grades).text(), mobile,
                                    limited);
    } catch (const std::exception& e) {
        // Returning here skips the signal and the close, so the user keeps the typed entries and
        // can try again.
        report_save_error(e);
        return;
    }
    emit form_closed();
    close();
}

}  // namespace tavirel
