/*
 * Lists the classes derived from the students and lets the user give each one a grade and a major,
 * or produce its student list as PDF. Showing the dialog synchronizes and reads the classes,
 * grades and majors, then rebuilds the table from them. The combo boxes hold names, while the
 * classes store ids, so two pairs of maps translate in both directions. editable_rows ties each
 * table row to its class and widgets, and whether a row's boxes are enabled decides if saving
 * looks at it. The PDF path is separate: it asks for a layout and starts one exporter per chosen
 * class.
 */
#include "views/students/classrooms_from_students_edit_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <exception>

#include "di/helper_providers.h"
#include "di/viewmodel_providers.h"
#include "utils/error_text.h"
#include "viewmodels/classroom_from_students_view_model.h"
#include "viewmodels/grade_view_model.h"
#include "viewmodels/major_view_model.h"
#include "viewmodels/school_view_model.h"
#include "views/components/class_list_page_parts.h"
#include "views/components/dialog/dialog_enter_keys.h"
#include "views/components/dialog/message_box.h"
#include "views/components/farsi_text.h"
#include "views/components/input/no_wheel_combo_box.h"
#include "views/components/pdf/handle_pdf_generation.h"
#include "views/components/style/button_style.h"
#include "views/students/student_list_maker_exporter/studentList_generator_to_pdf.h"
#include "views/students/student_list_maker_exporter/student_list_config_dialog.h"

namespace tavirel {

namespace {

// One piece of the notice: plain, bold, or bold in a colour.
QString piece(const QString& text, bool bold = false, const QString& colour = {}) {
    // The colour counts for bold text alone; a plain piece ignores it. The text goes into the
    // markup unescaped, so callers have to pass text that is valid rich text.
    if (!bold) return text;
    return colour.isEmpty() ? QStringLiteral("<b>") + text + QStringLiteral("</b>")
                            : QStringLiteral("<b style=\"color:") + colour + QStringLiteral("\">") + text +
                                  QStringLiteral("</b>");
}

}  // namespace

ClassroomFromStudentsEditDialog::ClassroomFromStudentsEditDialog(bool dismissable_, QWidget* parent)
    : QDialog(parent), dismissable(dismissable_) {
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(QStringLiteral("📚 لیست کلاس\u200cها"));
    resize(1000, 600);
    // The constructor just fetches the view models and builds the widgets; the data is read in
    // showEvent.
    classroom_from_student_vm = get_classroom_from_students_viewmodel();
    grade_vm = get_grade_viewmodel();
    major_vm = get_major_viewmodel();
    school_vm = get_school_viewmodel();

    auto* layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignTop);
    layout->setContentsMargins(15, 15, 15, 15);
    layout->setSpacing(10);
    // Added first and still empty, so that whatever is put into it appears above the notice.
    message_container = new QVBoxLayout;
    layout->addLayout(message_container);
    layout->addWidget(_build_notice());
    layout->addWidget(page_info_label(QStringLiteral(
        "این کلاس\u200cها بصورت خودکار از مشخصات دانش\u200cآموزان تولید شده\u200cاند؛ و حذف و اضافه شدن "
        "آن به حذف و اضافه شدن دانش\u200cآموزان مرتبط است...")));
    layout->addWidget(page_list_title(QStringLiteral("📚 لیست کلاس\u200cها:")));
    // The notice and the table share the same place in the page: _refresh shows the one and hides
    // the other, depending on whether there are classes.
    empty_label = page_empty_notice(QStringLiteral(
        "⚠️ هیچ کلاسی یافت نشد. لطفاً ابتدا دانش\u200cآموزان را ثبت کنید."));
    layout->addWidget(empty_label);

    table = page_list_table({QStringLiteral("📁 نام کلاس"), QStringLiteral("📚 پایه"), QStringLiteral("🎓 رشته"),
                             QStringLiteral("⚙ عملیات"), QStringLiteral("📋 تولید لیست")},
                            {});
    // The five columns share the full width evenly, whatever their content.
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    layout->addWidget(table);

    auto* actions = new QHBoxLayout;
    actions->setAlignment(Qt::AlignRight);
    auto* save = new QPushButton(QStringLiteral("💾 ذخیره تغییرات"));
    save->setStyleSheet(button_style(QStringLiteral("accept")));
    connect(save, &QPushButton::clicked, this, &ClassroomFromStudentsEditDialog::_save_changes);
    actions->addWidget(save);
    // Without the cancel button the dialog also behaves differently after a save: it stays open
    // and reloads instead of closing, see _save_changes.
    if (dismissable) {
        auto* cancel = new QPushButton(QStringLiteral("❌ لغو"));
        cancel->setStyleSheet(QStringLiteral("padding: 6px 16px;"));
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        DialogEnterKeys::mark_discarding(cancel);
        actions->addWidget(cancel);
    }
    layout->addLayout(actions);
}

QLabel* ClassroomFromStudentsEditDialog::_build_notice() {
    const QString line1 = piece(QStringLiteral("توجــه:"), true, QStringLiteral("red"));
    // The pieces are joined by blanks. A comma that must follow a coloured word directly is
    // therefore appended to that piece, outside its bold part, instead of being a piece of its
    // own.
    const QString line2 =
        QStringList{
            piece(QStringLiteral("پیش از انجام هرگونه عملیات، از")),
            piece(QStringLiteral("صحت ثبت پایه کلاس\u200cها"), true),
            piece(QStringLiteral("اطمینان حاصل فرمایید.")),
            piece(QStringLiteral("در صورتی که پایه\u200cها به\u200cدرستی تعریف نشده باشند،")),
            piece(QStringLiteral("سایر فرآیندها مانند")),
            piece(QStringLiteral("تولید دفتر نمره"), true, QStringLiteral("#007bff")) + QStringLiteral("،"),
            piece(QStringLiteral("ثبت نمرات"), true, QStringLiteral("#007bff")),
            piece(QStringLiteral("و... به\u200cدرستی عمل نخواهند کرد؛")),
            piece(QStringLiteral("زیرا اطلاعات مربوط به")),
            piece(QStringLiteral("رشته"), true),
            piece(QStringLiteral("و")),
            piece(QStringLiteral("دروس"), true),
            piece(QStringLiteral("به\u200cصورت خودکار بر اساس پایه\u200cها وارد می\u200cشوند."))}
            .join(QLatin1Char(' '));
    const QString line3 = QStringList{piece(QStringLiteral("چنانچه")),
                                      piece(QStringLiteral("رشته\u200cای در لیست نمایش داده نمی\u200cشود"),
                                            true, QStringLiteral("green")) +
                                          QStringLiteral("،"),
                                      piece(QStringLiteral("لطفاً از منوی سمت راست، بخش")),
                                      piece(QStringLiteral("«سازمان مدرسه»"), true),
                                      piece(QStringLiteral("و سپس")),
                                      piece(QStringLiteral("«مقطع تحصیلی»"), true),
                                      piece(QStringLiteral("را بررسی نمایید."))}
                              .join(QLatin1Char(' '));
    auto* notice = page_info_label(
        QStringLiteral("<div style=\"font-family: Tahoma, sans-serif; font-size: 14px; "
                       "padding: 5px;\">") +
        line1 + QStringLiteral("<br>") + line2 + QStringLiteral("<br>") + line3 + QStringLiteral("</div>"));
    // Set explicitly so that the label does not have to guess from the text whether it is markup.
    notice->setTextFormat(Qt::RichText);
    return notice;
}

void ClassroomFromStudentsEditDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Runs on every show event, so a dialog that is kept and shown again picks up students added
    // or removed in the meantime.
    _refresh();
}

void ClassroomFromStudentsEditDialog::_refresh() {
    try {
        // Loading comes before any change to the table: if it throws, the rows and editable_rows
        // stay as they were and still match each other.
        _load_data();
    } catch (const std::exception& e) {
        message_box::critical(this, QStringLiteral("خطا"), error_text(e));
        return;
    }
    if (all_classes.empty()) {
        table->setRowCount(0);
        // The entries point at widgets the table deletes together with its rows, so the two have
        // to be emptied together. _refresh_table does the same before it fills them again.
        editable_rows.clear();
        table->hide();
        empty_label->show();
        return;
    }
    empty_label->hide();
    table->show();
    _refresh_table();
}

void ClassroomFromStudentsEditDialog::_load_data() {
    // Has to come before the classes are read, so that the list shows the state after the
    // synchronization.
    classroom_from_student_vm->sync_classrooms_with_students();
    all_classes = classroom_from_student_vm->get_all_classrooms();
    const auto school = school_vm->get_single_school();
    // Without a school there is no stage, so nothing to offer in the boxes.
    grades = school ? grade_vm->get_school_all_grades() : std::vector<Grade>{};
    majors = school ? major_vm->get_school_majors(*school) : std::vector<Major>{};
    // The maps are filled by adding, and this method runs on each refresh, so entries of an
    // earlier load have to go first.
    grade_map.clear();
    major_map.clear();
    grade_name_to_id.clear();
    major_name_to_id.clear();
    for (const auto& g : grades) {
        // A grade without an id could be neither preselected nor saved, so it gets no map entry.
        // Majors are treated alike below.
        if (!g.id) continue;
        grade_map[*g.id] = qtext(g.name);
        // The name is all a combo box gives back, so saving depends on names being unique among
        // the grades, and likewise among the majors.
        grade_name_to_id[qtext(g.name)] = *g.id;
    }
    for (const auto& m : majors) {
        if (!m.id) continue;
        major_map[*m.id] = qtext(m.name);
        major_name_to_id[qtext(m.name)] = *m.id;
    }
}

void ClassroomFromStudentsEditDialog::_refresh_table() {
    table->setRowCount(0);
    editable_rows.clear();
    for (const auto& cls : all_classes) _add_class_to_table(cls);
}

QComboBox* ClassroomFromStudentsEditDialog::_create_combo_box(const QString& placeholder,
                                                              const QStringList& items,
                                                              const std::optional<QString>& current) {
    auto* box = new NoWheelComboBox;
    // The placeholder takes index 0 and the items follow. With the items A and B and B as the
    // current name, the search returns 2; a missing, empty or unknown name leaves the box on the
    // placeholder. The box has no parent yet and is owned by the table once it is set as a cell
    // widget.
    box->addItem(placeholder);
    box->addItems(items);
    if (current && !current->isEmpty()) {
        const int i = box->findText(*current, Qt::MatchExactly);
        if (i >= 0) box->setCurrentIndex(i);
    }
    return box;
}

void ClassroomFromStudentsEditDialog::_add_class_to_table(const Classroom& cls) {
    const int row = table->rowCount();
    table->insertRow(row);
    table->setItem(row, 0, new QTableWidgetItem(qtext(cls.name)));

    QStringList grade_names, major_names;
    for (const auto& g : grades) grade_names << qtext(g.name);
    for (const auto& m : majors) major_names << qtext(m.name);
    // Gives no name both for a class without the id and for an id that is not among the loaded
    // ones; in either case the box starts on its placeholder.
    auto name_in = [](const std::map<int, QString>& map,
                      const std::optional<int>& id) -> std::optional<QString> {
        if (!id) return std::nullopt;
        const auto it = map.find(*id);
        return it == map.end() ? std::nullopt : std::optional<QString>(it->second);
    };
    auto* grade_cb = _create_combo_box(QString::fromUtf8(grade_placeholder), grade_names,
                                       name_in(grade_map, cls.grade_id));
    auto* major_cb = _create_combo_box(QString::fromUtf8(major_placeholder), major_names,
                                       name_in(major_map, cls.major_id));

    auto* button = new QPushButton;
    // A class that has both ids starts locked and needs the edit button to be opened. One that
    // lacks either starts with open boxes, and its button is merely a disabled hint to choose
    // both. Since open rows are the ones _save_changes looks at, such a class has to be completed
    // before a save can succeed.
    if (cls.grade_id && cls.major_id) {
        grade_cb->setEnabled(false);
        major_cb->setEnabled(false);
        button->setText(QStringLiteral("✏️ ویرایش"));
        connect(button, &QPushButton::clicked, this,
                [this, grade_cb, major_cb, button] { _toggle_edit(grade_cb, major_cb, button); });
    } else {
        button->setText(QStringLiteral("لطفا رشته و پایه انتخاب کنید"));
        button->setEnabled(false);
    }
    table->setCellWidget(row, 1, grade_cb);
    table->setCellWidget(row, 2, major_cb);
    table->setCellWidget(row, 3, button);

    auto* list_button = new QPushButton(QStringLiteral("📋 تولید لیست"));
    list_button->setStyleSheet(button_style({.type = QStringLiteral("sms"), .compact = true}));
    // The lambda keeps its own copy of the class, because cls refers to an element of all_classes,
    // which the next load replaces.
    connect(list_button, &QPushButton::clicked, this, [this, cls] { _open_list_config_dialog(cls); });
    table->setCellWidget(row, 4, list_button);
    // The same boxes that sit in the table cells are kept here, so saving reads the user's choice
    // straight from them.
    editable_rows.push_back({cls, grade_cb, major_cb, button});
}

void ClassroomFromStudentsEditDialog::_toggle_edit(QComboBox* grade_cb, QComboBox* major_cb,
                                                   QPushButton* btn) {
    // The grade box alone decides the direction and both boxes are set from it, so they cannot end
    // up in different states. The enabled state is the only record of a row being open; the button
    // text merely follows it.
    const bool unlock = !grade_cb->isEnabled();
    grade_cb->setEnabled(unlock);
    major_cb->setEnabled(unlock);
    btn->setText(unlock ? QStringLiteral("✅ اعمال") : QStringLiteral("✏️ ویرایش"));
}

void ClassroomFromStudentsEditDialog::_save_changes() {
    int count = 0;
    try {
        for (const auto& entry : editable_rows) {
            // Locked rows are passed over and not counted: with three rows of which one is open,
            // the message reports 1.
            if (!entry.grade_cb->isEnabled()) continue;
            const auto grade = grade_name_to_id.find(entry.grade_cb->currentText());
            const auto major = major_name_to_id.find(entry.major_cb->currentText());
            // The placeholder is normally no key of the maps, so a box still standing on it ends
            // up here. The warning names the class and the dialog stays open for the choice.
            if (grade == grade_name_to_id.end() || major == major_name_to_id.end()) {
                message_box::warning(this, QStringLiteral("خطا"),
                                     QStringLiteral("پایه و رشته کلاس «") + qtext(entry.classroom.name) +
                                         QStringLiteral("» را کامل انتخاب کنید."));
                return;
            }
            classroom_from_student_vm->update_classroom(entry.classroom.id.value_or(0), grade->second,
                                                        major->second, entry.classroom.name);
            ++count;
        }
    } catch (const std::exception& e) {
        message_box::critical(this, QStringLiteral("خطا"), error_text(e));
        return;
    }
    message_box::information(this, QStringLiteral("ذخیره شد"),
                             QString::number(count) + QStringLiteral(" کلاس ذخیره شدند."));
    // When the dialog stays open, the reload rebuilds the rows from the stored classes, so those
    // that now have both ids come back locked.
    if (dismissable)
        accept();
    else
        _refresh();
}

void ClassroomFromStudentsEditDialog::_open_list_config_dialog(const Classroom& classroom) {
    // Both are declared outside the try block because the exporters need them after the dialog,
    // which lives inside it, is gone.
    std::optional<StudentListConfig> config;
    std::optional<School> school;
    try {
        // Just the clicked class is offered. The starting values have to lie within their limits:
        // font size 14 in 12 to 18, and 36 rows in 24 to 40.
        StudentListConfigDialog dialog({.classrooms = {classroom},
                                        .current_font_size = 14,
                                        .current_max_rows = 36,
                                        .min_font_size = 12,
                                        .max_font_size = 18,
                                        .min_max_rows = 24,
                                        .max_max_rows = 40});
        // An accepted dialog can still come without a config, so both are checked before the
        // config is copied out.
        if (dialog.exec() != QDialog::Accepted || !dialog.config) return;
        config = dialog.config;
        if (config->selected_classes.empty()) {
            show_message(*this, QStringLiteral("هیچ کلاسی انتخاب نشده است."), QStringLiteral("warning"));
            return;
        }
        school = school_vm->get_single_school();
    } catch (const std::exception& e) {
        message_box::critical(this, QStringLiteral("خطا"), error_text(e));
        return;
    }
    // Checked apart from the exception above: a school that was never entered is an ordinary
    // state, and the user is asked to enter it first. The exporters below dereference it.
    if (!school) {
        message_box::warning(this, QStringLiteral("خطا"), QStringLiteral("ابتدا مشخصات مدرسه را ثبت کنید."));
        return;
    }
    show_message(
        *this,
        QStringLiteral("در حال تولید PDF هستید. لطفاً صبر کنید...\nفایل\u200cها در پوشه\u200cی Downloads "
                       "ذخیره می\u200cشوند."),
        QStringLiteral("info"));
    for (const auto& cls : config->selected_classes) {
        // Each class gets its own exporter. If creating one throws, the loop ends with a message,
        // but the exporters already handed to the progress dialog are not called back.
        StudentListGeneratorToPDF* exporter = nullptr;
        try {
            exporter = new StudentListGeneratorToPDF(*school, cls, *config, {}, config->font_size,
                                                     config->max_rows, this);
        } catch (const std::exception& e) {
            message_box::critical(this, QStringLiteral("خطا"), error_text(e));
            return;
        }
        get_pdf_progress_dialog()->start(exporter);
    }
}

}  // namespace tavirel
