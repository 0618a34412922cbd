/*
 * Builds and runs the teacher dialog for schools that divide subjects by major. Choosing a major
 * lists its subject groups as spin boxes, which are created on first display and then kept in
 * subject_hours_widgets, so hours entered under several majors are held together until saving.
 * Loading matches stored subject rows to these groups and fills the boxes; submitting walks the
 * same map, checks the entries, writes the teacher and then brings the teacher's subject rows into
 * line. The signal of the major combo is detached while code moves its index, so the list is
 * refreshed at known points.
 */
#include "views/teachers/teacher_form.h"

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
#include <map>
#include <set>

#include "di/viewmodel_providers.h"
#include "models/support/id_list.h"
#include "models/support/reference_names.h"
#include "utils/error_text.h"
#include "viewmodels/classroom_view_model.h"
#include "viewmodels/grade_view_model.h"
#include "viewmodels/major_view_model.h"
#include "viewmodels/school_view_model.h"
#include "viewmodels/study_major_view_model.h"
#include "viewmodels/subject_view_model.h"
#include "viewmodels/teacher_subjects_viewmodel.h"
#include "viewmodels/teacher_view_model.h"
#include "views/components/dialog/alert_dialog.h"
#include "views/components/dialog/message_box.h"
#include "views/components/farsi_text.h"
#include "views/components/form_buttons.h"
#include "views/components/input/no_wheel_spin_box.h"
#include "views/components/style/button_style.h"
#include "views/components/subject_hours_widget.h"
#include "views/teachers/teacher_available_slot_form.h"
#include "views/teachers/teacher_encodings.h"

namespace tavirel {

namespace {

namespace enc = teacher_encoding;

// The tags make QLabel show this as rich text, where a plain newline would count as a space; line
// breaks therefore have to be written as <br>.
QString forbidden_grades_title() {
    return QStringLiteral(
        "ممنوع کردن پایه\u200cها: پایه\u200cهایی که معلم نباید در آن\u200cها تدریس کند را مشخص کنید.<br>"
        "<span style='font-size:9pt; color:#666;'>به طور پیش\u200cفرض همه پایه\u200cها مجاز هستند (اگر هیچ تیکی نخورده "
        "باشد یعنی معلم می\u200cتواند تدریس کند).<br>🔹 نکته: بهتر است ابتدا برنامه را بدون ایجاد محدودیت برای معلم "
        "تولید کنید؛ در صورت موفقیت می\u200cتوانید پس از اعمال محدودیت دوباره تولید کنید.</span>");
}

}  // namespace

TeacherForm::TeacherForm(std::optional<int> teacher_id_, QWidget* parent)
    : TeacherFormBase(teacher_id_, 1400, 720, parent) {
    // The base constructor has already set the school and teacher_id. These view models must be in
    // place before init_ui, which queries majors and subjects while it builds the sections, and
    // loading comes last because it fills the finished widgets.
    major_vm = get_major_viewmodel();
    studey_major_vm = get_study_major_viewmodel();
    subject_vm = get_subject_viewmodel();
    teacher_subjects_vm = get_teacher_subjects_viewmodel();

    init_ui();
    if (teacher_id) load_teacher_data();
}

void TeacherForm::init_ui() {
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(10);
    outer->setContentsMargins(10, 10, 10, 10);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setAlignment(Qt::AlignTop);
    auto* content = new QWidget();
    auto* body = new QVBoxLayout(content);
    body->setSpacing(10);
    body->setAlignment(Qt::AlignTop);

    QFont label_font(QStringLiteral("Tahoma"), 11);
    label_font.setBold(true);
    // This is the member, not a local: update_subject_list passes it to each new row, and it first
    // runs inside create_subject_section below.
    input_font = QFont(QStringLiteral("Tahoma"), 10);

    body->addWidget(create_teacher_form_intro(
        QStringLiteral(
            "برای تعریف معلم، اطلاعات مربوط به مشخصات، دروس، ایام حضور و پایه\u200cهای مجاز را وارد کنید."),
        content));

    body->addWidget(
        _create_section(QStringLiteral("مشخصات معلم"), create_identity_section(label_font, input_font)));
    // The total label is created together with the subject section but handed over separately, so
    // that it sits beside the section title and stays visible while the groups scroll.
    const auto [subject_section, total_label] = create_subject_section(label_font, input_font);
    body->addWidget(_create_section(QStringLiteral("دروس اصلی معلم"), subject_section, total_label));
    body->addWidget(_create_section(QStringLiteral("روزهای حضور"), create_days_section(label_font)));
    body->addWidget(_create_section(forbidden_grades_title(), create_forbidden_grades(label_font)));

    scroll->setWidget(content);
    outer->addWidget(scroll);

    const auto [buttons, row] = form_button_row(this);
    auto* restriction =
        form_button(QStringLiteral("مدیریت محدودیت\u200cهای زنگ"), QStringLiteral("#007bff"), 150, buttons);
    connect(restriction, &QPushButton::clicked, this, &TeacherForm::open_restriction_form);
    auto* submit = form_button(QStringLiteral("ثبت نهایی"), QStringLiteral("#17a2b8"), 150, buttons);
    connect(submit, &QPushButton::clicked, this, &TeacherForm::submit_form);
    row->addWidget(restriction);
    row->addWidget(submit);
    outer->addWidget(buttons);

    const QString input_style = QStringLiteral(
        "QLineEdit, QComboBox { border: 1px solid #ccc; border-radius: 6px; padding: 6px; font-size: 11pt; "
        "}");
    // These inputs are created by create_identity_section, so the loop has to come after the
    // sections are built.
    for (QWidget* w : std::initializer_list<QWidget*>{first_name_input, last_name_input, mobile_input,
                                                      gender_dropdown, major_dropdown})
        w->setStyleSheet(input_style);
}

QFrame* TeacherForm::_create_section(const QString& title, QWidget* content_widget, QWidget* extra_widget) {
    return create_teacher_form_section(title, content_widget, extra_widget);
}

QLabel* TeacherForm::_create_label(const QString& text, const QFont& font) {
    auto* label = new QLabel(text);
    // QLabel derives from QFrame, so the "QFrame" rule in the section's style sheet reaches labels
    // inside it. Without this override each label would be drawn in its own box.
    label->setStyleSheet(QStringLiteral("border: none;"));
    label->setFont(font);
    return label;
}

QWidget* TeacherForm::create_identity_section(const QFont& label_font, const QFont& font) {
    auto* widget = new QWidget();
    auto* row = new QHBoxLayout(widget);
    add_identity_fields(row, font, [&](const QString& text) { return _create_label(text, label_font); });
    // The dropdown must exist before load_study_majors adds items to it, and creating it also
    // empties the name-to-id map which that call fills.
    create_major_dropdown(widget, font);
    load_study_majors();
    row->addWidget(_create_label(QStringLiteral("گرایش تحصیلات معلم:"), label_font));
    row->addWidget(major_dropdown);
    row->addStretch();
    return widget;
}

void TeacherForm::load_study_majors() { fill_study_majors(studey_major_vm->get_all_study_majors()); }
void TeacherForm::open_restriction_form() {
    // The slot form works on a stored teacher's id, so a new teacher has to be saved first.
    if (!teacher_id) {
        AlertDialog(QStringLiteral("لطفاً ابتدا معلم را ثبت کنید.")).exec();
        return;
    }
    try {
        // The dialog lives on the stack and exec() blocks until it closes, so the reference used
        // in the connection stays valid for as long as the dialog is open.
        TeacherAvailableSlotForm form(*teacher_id, this);
        connect(&form, &TeacherAvailableSlotForm::form_closed, this,
                &TeacherForm::on_restriction_form_closed);
        form.exec();
    } catch (const std::exception& e) {
        message_box::critical(this, QStringLiteral("خطا"), QStringLiteral("خطایی رخ داد: ") + error_text(e));
    }
}

void TeacherForm::on_restriction_form_closed() {}

// ---- subject groups -------------------------------------------------------

std::pair<QWidget*, QLabel*> TeacherForm::create_subject_section(const QFont& label_font, const QFont& font) {
    auto* section = new QWidget();
    auto* layout = new QVBoxLayout(section);
    layout->setSpacing(8);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* combo_row = new QHBoxLayout();
    combo_row->addStretch();
    auto* label = new QLabel(QStringLiteral("تخصیص درس از رشته:"), section);
    label->setFont(label_font);
    label->setStyleSheet(QStringLiteral("border: none; color: red;"));
    major_combo = new QComboBox(section);
    major_combo->setFont(font);
    major_combo->setFixedWidth(200);
    connect_major_combo();
    combo_row->addWidget(label);
    combo_row->addWidget(major_combo);
    layout->addLayout(combo_row);

    auto* scroll = new QScrollArea(section);
    scroll->setWidgetResizable(true);
    scroll->setAlignment(Qt::AlignTop);
    scroll->setMinimumHeight(180);
    scroll->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    subject_container = new QWidget();
    subject_layout = new QGridLayout(subject_container);
    subject_layout->setSpacing(1);
    subject_layout->setContentsMargins(1, 1, 1, 1);
    subject_layout->setAlignment(Qt::AlignTop);
    scroll->setWidget(subject_container);
    layout->addWidget(scroll);

    // The maps are emptied before the majors are loaded, since that step already creates rows for
    // the first major and puts them here.
    subject_hours_widgets.clear();
    subject_display_to_ids.clear();
    major_map.clear();

    // The label must exist before load_majors_for_subjects: filling the combo runs
    // update_subject_list, which ends by writing the total into it.
    total_hours_label = new QLabel(QString::fromUtf8(total_hours_prefix) + QStringLiteral("0"));
    QFont total_font(QStringLiteral("Tahoma"), 9);
    total_font.setBold(true);
    total_hours_label->setFont(total_font);
    total_hours_label->setStyleSheet(QStringLiteral("color: #28a745; border: none;"));

    load_majors_for_subjects();
    return {section, total_hours_label};
}

void TeacherForm::connect_major_combo() {
    // The handle is kept so that exactly this connection can be removed. Connecting again without
    // removing it first would run update_subject_list twice per change.
    major_combo_connection_ =
        connect(major_combo, &QComboBox::currentIndexChanged, this, &TeacherForm::update_subject_list);
}

void TeacherForm::disconnect_major_combo() {
    if (major_combo_connection_) disconnect(major_combo_connection_);
    // Resetting the handle makes it test as false, which load_teacher_data relies on to tell
    // whether the slot still has to be attached again after an error.
    major_combo_connection_ = {};
}

void TeacherForm::load_majors_for_subjects() {
    major_combo->clear();
    major_map.clear();
    // Without a school there are no majors: the combo stays empty and the function returns below
    // without touching the subject list.
    const auto majors = school ? major_vm->get_school_majors(*school) : std::vector<Major>{};
    for (const auto& m : majors) {
        // The id travels as item data, and major_map keeps the same order as the combo. A major
        // without an id gets 0, which update_subject_list treats as no choice.
        major_combo->addItem(qtext(m.name), m.id.value_or(0));
        major_map[m.id.value_or(0)] = qtext(m.name);
    }
    if (majors.empty()) return;
    // setCurrentIndex(0) emits nothing when the index is already 0, so the list is refreshed by a
    // direct call. The slot is detached so that a real change of index does not refresh it a
    // second time.
    disconnect_major_combo();
    major_combo->setCurrentIndex(0);
    connect_major_combo();
    update_subject_list();
}

void TeacherForm::update_subject_list() {
    // Only the layout items are deleted. The row widgets are hidden but remain children of
    // subject_container and stay in subject_hours_widgets, so their hours survive a change of
    // major and still count in the total and on saving.
    while (subject_layout->count() > 0) {
        QLayoutItem* item = subject_layout->takeAt(0);
        if (QWidget* w = item->widget()) w->hide();
        delete item;
    }

    const QVariant data = major_combo->currentData();
    // An empty combo has no valid data and yields 0, which leaves the grid empty.
    const int major_id = data.isValid() ? data.toInt() : 0;
    if (major_id == 0) return;

    auto subjects = subject_vm->get_by_major_id(major_id);
    // Names are compared byte by byte, a missing name counting as empty and sorting first. The
    // stable sort keeps subjects of equal name in the order the view model gave them.
    std::stable_sort(subjects.begin(), subjects.end(), [](const Subject& a, const Subject& b) {
        return a.name.value_or(std::string()) < b.name.value_or(std::string());
    });

    struct Group {
        std::string name;
        int hours;
        std::vector<int> ids;
    };
    std::vector<Group> groups;
    std::map<std::string, int> name_count;
    // Subjects with the same trimmed name and the same hours form one group and share one spin
    // box. For example, "Math" 4 h (id 3), "Math" 4 h (id 8) and "Math" 2 h (id 9) become two
    // groups, with ids {3, 8} and {9}.
    for (const auto& s : subjects) {
        const std::string name = enc::trimmed(s.name.value_or(std::string()));
        const int hours = s.hours.value_or(0);
        auto it = std::find_if(groups.begin(), groups.end(),
                               [&](const Group& g) { return g.name == name && g.hours == hours; });
        if (it == groups.end()) {
            groups.push_back({name, hours, {}});
            // push_back may reallocate the vector and invalidate iterators, so the iterator is
            // taken anew.
            it = groups.end() - 1;
        }
        it->ids.push_back(s.id.value_or(0));
        ++name_count[name];
    }

    for (std::size_t i = 0; i < groups.size(); ++i) {
        const Group& g = groups[i];
        QString display = QString::fromStdString(g.name);
        // name_count counts subjects, not groups, so in the example above "Math" has 3 and both
        // groups show their hours. Groups that share a name differ in hours, so the suffix also
        // keeps their display keys apart within the major. A single group of two subjects gets the
        // suffix as well.
        if (name_count[g.name] > 1)
            display += QStringLiteral(" (") + QString::number(g.hours) + QStringLiteral(" ساعته)");

        auto& rows = subject_hours_widgets[major_id];
        SubjectHoursWidget* row_widget = nullptr;
        // A group shown before gets its old widget back with the hours already entered; only a
        // first display creates one.
        if (auto* existing = rows.find(display)) {
            row_widget = *existing;
        } else {
            subject_display_to_ids[major_id][display] = g.ids;
            // The ids are written in one fixed order, so the same set of subjects gives the same
            // text. submit_form uses this text to recognise a group's stored row.
            const QString ids_text = QString::fromStdString(IdList::sorted_as_text(g.ids).text());
            row_widget = new SubjectHoursWidget(display, ids_text, input_font, subject_container);
            QSpinBox* spin = row_widget->hours_input;
            // submit_form reads both properties back from the spin box, so it needs neither the
            // groups nor the subjects again. With base hours of 3 the arrows go 0, 3, 6; typing
            // can still enter 4, which is why the multiple is checked again on submit.
            spin->setProperty("subject_ids", ids_text);
            spin->setProperty("base_hours", g.hours);
            // A group without base hours has no step of its own.
            spin->setSingleStep(std::max(g.hours, 1));
            spin->setMinimum(0);
            spin->setMaximum(100);
            connect(spin, &QSpinBox::valueChanged, this, &TeacherForm::update_total_hours);
            rows[display] = row_widget;
        }
        // Five groups fill a row of the grid: index 7 lands in row 1, column 2.
        subject_layout->addWidget(row_widget, static_cast<int>(i / 5), static_cast<int>(i % 5));
        // A reused widget was hidden when the grid was emptied, and adding it to the layout again
        // does not undo that.
        row_widget->show();
    }

    subject_container->adjustSize();
    subject_container->update();
    update_total_hours();
}

void TeacherForm::update_total_hours() {
    // The sum runs over the rows of each major opened so far, including those hidden at the
    // moment.
    int total = 0;
    for (auto& [major_id, rows] : subject_hours_widgets)
        for (auto& [display, row_widget] : rows) total += row_widget->hours_input->value();
    total_hours_label->setText(QString::fromUtf8(total_hours_prefix) + QString::number(total));
    for (auto& [major_id, rows] : subject_hours_widgets)
        for (auto& [display, row_widget] : rows) row_widget->update_style();
}

// ---- loading and saving ---------------------------------------------------

void TeacherForm::load_teacher_data() {
    try {
        // When the teacher no longer exists, load_identity has cleared teacher_id and the form
        // goes on as one for a new teacher, so there are no subject rows to read.
        const auto teacher = load_identity();
        if (!teacher) return;

        // Each stored group goes to the first major that holds all its subjects.
        InsertionOrderedMap<int, std::set<std::string>> major_subject_ids;
        // The ids are kept as text because the stored lists are compared piece by piece as text.
        for (const auto& [major_id, name] : major_map) {
            std::set<std::string> ids;
            for (const auto& s : subject_vm->get_by_major_id(major_id))
                ids.insert(std::to_string(s.id.value_or(0)));
            major_subject_ids[major_id] = std::move(ids);
        }
        InsertionOrderedMap<int, std::vector<TeacherSubject>> rows_by_major;
        for (const auto& row : teacher_subjects_vm->get_teacher_subjects_by_teacher(*teacher_id)) {
            const auto pieces = IdList(row.subject_ids).pieces();
            // std::all_of is true for an empty range, so a row without subjects would otherwise be
            // assigned to the first major.
            if (pieces.empty()) continue;
            for (const auto& [major_id, ids] : major_subject_ids) {
                // A row fits only if each of its subjects belongs to the major. The majors are
                // tried in combo order, and the break keeps a subject set shared by two majors
                // from being loaded twice.
                const bool fits = std::all_of(pieces.begin(), pieces.end(),
                                              [&](const std::string& p) { return ids.count(p) > 0; });
                if (fits) {
                    rows_by_major[major_id].push_back(row);
                    break;
                }
            }
        }

        // Spin boxes exist only for majors that have been displayed, so each major with stored
        // rows is selected once to create them. The direct call to update_subject_list also covers
        // a major whose index is already current, for which no signal would come.
        disconnect_major_combo();
        for (const auto& [major_id, rows] : rows_by_major) {
            const int index = major_combo->findData(major_id);
            if (index >= 0) {
                major_combo->setCurrentIndex(index);
                update_subject_list();
            }
        }
        for (const auto& [major_id, rows] : rows_by_major) {
            auto* groups = subject_display_to_ids.find(major_id);
            if (!groups) continue;
            for (const auto& row : rows) {
                // Both sides are sorted, so a row stored as "8,3" still finds the group with ids
                // {3, 8}. The whole set has to match: a row naming only part of a group's subjects
                // sets no hours.
                const std::string key = IdList(row.subject_ids).sorted_pieces().text();
                for (const auto& [display, ids] : *groups) {
                    if (IdList::sorted_as_text(ids).text() != key) continue;
                    // setValue limits the hours to the box's range of 0 to 100 and, when the value
                    // changes, updates the total through valueChanged.
                    if (auto* w = subject_hours_widgets[major_id].find(display))
                        (*w)->hours_input->setValue(row.allocated_hours);
                    break;
                }
            }
        }
        // The slot is attached before the index goes back to 0, so that this change refreshes the
        // list. If the index is already 0, the list on display is that of the first major and
        // needs no refresh.
        connect_major_combo();
        if (major_combo->count() > 0) major_combo->setCurrentIndex(0);

        const auto forbidden = IdList(teacher->forbidden_grade_ids).ids();
        for (QCheckBox* box : forbidden_grade_checkboxes)
            box->setChecked(std::find(forbidden.begin(), forbidden.end(),
                                      box->property("grade_id").toInt()) != forbidden.end());
        update_total_hours();
    } catch (const std::exception& e) {
        // The error may have come while the slot was detached or while it was attached. Testing
        // the handle restores it in the first case without doubling it in the second.
        if (!major_combo_connection_) connect_major_combo();
        report_load_error(e);
    }
}

void TeacherForm::submit_form() {
    const IdentityEntries entries = read_identity();

    std::vector<int> selected_grades;
    for (QCheckBox* box : forbidden_grade_checkboxes)
        if (box->isChecked()) selected_grades.push_back(box->property("grade_id").toInt());

    std::vector<std::pair<std::string, int>> selected_groups;
    QStringList invalid_groups;
    int total_hours = 0;
    // The rows of each opened major are read, not just those of the selected one.
    for (auto& [major_id, rows] : subject_hours_widgets) {
        for (auto& [display, row_widget] : rows) {
            const int v = row_widget->hours_input->value();
            // Zero hours means the group is not assigned; leaving it out here is also what gets
            // its stored row deleted below.
            if (v <= 0) continue;
            // With base hours of 3, 6 passes and 4 is reported. The group is still added to
            // selected_groups, so a wrong number does not also raise the message that no subject
            // was chosen; nothing is saved, since the warning returns first.
            const int base = row_widget->hours_input->property("base_hours").toInt();
            // A group without base hours cannot be split wrongly: no multiple rule.
            if (base > 0 && v % base != 0)
                invalid_groups << display + QStringLiteral(" (باید مضربی از ") + QString::number(base) +
                                      QStringLiteral(" باشد)");
            selected_groups.emplace_back(
                row_widget->hours_input->property("subject_ids").toString().toStdString(), v);
            total_hours += v;
        }
    }

    QStringList missing = missing_identity(entries);
    if (selected_groups.empty()) missing << QStringLiteral("دروس تخصصی (حداقل یک درس با ساعت غیرصفر)");
    if (entries.days.empty()) missing << QStringLiteral("روزهای در دسترس");
    missing << missing_choices(entries);
    if (!invalid_groups.isEmpty())
        missing
            << QStringLiteral(
                   "ساعات نامعتبر برای دروس زیر، در صورت نیاز می\u200cتوانید تعداد واحد درس را از لیست دروس اصلاح "
                   "کنید، خرد کردن واحد درس ممکن نیست:\n - ") +
                   invalid_groups.join(QStringLiteral("\n - "));
    // All problems are shown in one message, and the form stays open before anything has been
    // written.
    if (warn_missing(missing)) return;

    // The teacher record gets one flat list of the subjects from all groups, while the division
    // into groups and their hours is kept in the teacher's subject rows.
    std::vector<std::string> subject_pieces;
    for (const auto& [ids_text, hours] : selected_groups)
        for (const auto& piece : IdList(ids_text).pieces()) subject_pieces.push_back(piece);

    const std::optional<std::string> gender_value = entries.gender.toStdString();
    const std::optional<std::string> first = entries.first_name.toStdString();
    const std::optional<std::string> last = entries.last_name.toStdString();
    const std::optional<std::string> study = study_major_id_text(entries.study_major);
    const std::optional<std::string> days = IdList::of(entries.days).text();
    const std::optional<std::string> subjects = IdList::of_pieces(subject_pieces).text();
    const std::optional<std::string> grades = IdList::of(selected_grades).text();
    const std::optional<std::string> mobile_value = normalized_mobile(entries.mobile);

    try {
        if (teacher_id) {
            teacher_vm->update_teacher(*teacher_id, gender_value, first, last, study, days, total_hours,
                                       subjects, grades, mobile_value, std::nullopt);
        } else {
            const Teacher added = teacher_vm->add_teacher(gender_value, first, last, study, days, total_hours,
                                                          subjects, grades, mobile_value, std::nullopt);
            // Keeping the id at once matters if a later step fails: the form stays open, and the
            // next submit updates this teacher instead of adding a second one. The subject rows
            // below need the id too.
            teacher_id = added.id;
        }

        // The existing rows are read before the new ones are written, keyed by their id text, so
        // that they can be compared with what this save keeps.
        std::map<std::string, int> stored;
        for (const auto& row : teacher_subjects_vm->get_teacher_subjects_by_teacher(*teacher_id))
            stored[row.subject_ids] = row.id.value_or(0);
        std::set<std::string> kept;
        for (const auto& [ids_text, hours] : selected_groups) {
            teacher_subjects_vm->update_or_create_teacher_subject(*teacher_id, ids_text, hours, std::nullopt);
            kept.insert(ids_text);
        }
        // Rows whose text was not written just now are deleted, such as a group set back to 0
        // hours. If a row's ids were stored in another order, the sorted text has been written as
        // its own row and the old one goes.
        for (const auto& [ids_text, row_id] : stored)
            if (!kept.count(ids_text)) teacher_subjects_vm->delete_teacher_subject(row_id);
    } catch (const std::exception& e) {
        report_save_error(e);
        // After an error the dialog stays open with its entries; form_closed is emitted only once
        // everything has been stored.
        return;
    }

    emit form_closed();
    close();
}

}  // namespace tavirel
