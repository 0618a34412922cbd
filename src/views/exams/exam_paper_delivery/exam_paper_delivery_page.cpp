/*
 * Keeps a grid of subjects by classes for one chosen major, each cell a button that holds a
 * teacher, and saves, fills, prints or clears it. The constructor runs build(), which loads the
 * view models and classes and then sets up the footer; choosing a major there loads its subjects
 * and draws the grid from the stored deliveries. Until saved, a choice lives only in its button,
 * which combo_map ties to a subject and class. Saving and printing read those buttons, while auto
 * fill and deletion change the store first and then redraw.
 */
#include "views/exams/exam_paper_delivery/exam_paper_delivery_page.h"

#include <QComboBox>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "di/exam_viewmodel_providers.h"
#include "di/helper_providers.h"
#include "di/viewmodel_providers.h"
#include "utils/error_text.h"
#include "viewmodels/classroom_from_students_view_model.h"
#include "viewmodels/classroom_view_model.h"
#include "viewmodels/exam/exam_paper_delivery_view_model.h"
#include "viewmodels/major_view_model.h"
#include "viewmodels/school_view_model.h"
#include "viewmodels/subject_view_model.h"
#include "viewmodels/teacher_view_model.h"
#include "views/components/dialog/alert_dialog.h"
#include "views/components/dialog/confirm_dialog.h"
#include "views/components/pdf/handle_pdf_generation.h"
#include "views/components/style/button_style.h"
#include "views/components/style/combo_style.h"
#include "views/components/style/scrollbar_styles.h"
#include "views/components/teacher/teacher_select_dialog.h"
#include "views/exams/exam_paper_delivery/exam_paper_delivery_pdf_exporter.h"
#include "views/exams/teacher_cells.h"

namespace tavirel {

namespace {

using teacher_cells::name_of;
using teacher_cells::teacher_of;

}  // namespace

// Hands on the reference from cell_teacher_picker(); the page keeps no picker of its own.
ExamPaperDeliveryPage::TeacherPicker& ExamPaperDeliveryPage::teacher_picker() {
    return cell_teacher_picker();
}

// One opener serves all pages for the whole run. It starts out empty, so build() tests it before
// the call and merely skips the editor where none was set.
ExamPaperDeliveryPage::ClassroomEditorOpener& ExamPaperDeliveryPage::classroom_editor_opener() {
    static ClassroomEditorOpener opener;
    return opener;
}

// The message layout goes in first, so it stays above the footer and the grid added later. An
// exception from build() is caught here because one leaving the constructor would destroy the
// half-made page; caught, it leaves a page that shows the error.
ExamPaperDeliveryPage::ExamPaperDeliveryPage(QWidget* parent) : QWidget(parent) {
    setMinimumSize(1000, 650);
    setStyleSheet(QStringLiteral("background-color: #f0f2f5;"));
    page_layout = new QVBoxLayout(this);
    page_layout->setAlignment(Qt::AlignTop);
    message_container = new QVBoxLayout();
    page_layout->addLayout(message_container);
    try {
        build(parent);
    } catch (const std::exception& e) {
        qWarning().noquote() << "paper delivery:" << e.what();
        show_message(*this, error_text(e), QStringLiteral("error"));
    }
}

// Defined where ExamPaperDeliveryPDFExporter is a complete type, which destroying the exporter
// member needs.
ExamPaperDeliveryPage::~ExamPaperDeliveryPage() = default;

// Setting up the footer is the last step, so either early return leaves a page without dropdown,
// buttons or grid.
void ExamPaperDeliveryPage::build(QWidget*) {
    subject_vm = get_subject_viewmodel();
    classroom_vm = get_classroom_viewmodel();
    classroom_from_student_vm = get_classroom_from_students_viewmodel();
    teacher_vm = get_teacher_viewmodel();
    delivery_vm = get_exam_paper_delivery_viewmodel();
    school_vm = get_school_viewmodel();
    school = school_vm->get_single_school();

    auto all = classroom_vm->get_all_classrooms();
    if (all.empty()) {
        // The readiness check is for classes that come from students. Where the students give none
        // either, it is skipped, the import gets an empty list, and the page ends at the message
        // below.
        if (!classroom_from_student_vm->get_all_classrooms().empty()) {
            const auto [ready, why] = classroom_from_student_vm->check_classroom_and_students_ready();
            if (!ready) {
                // exec() blocks until the alert is closed, and only then does the editor open.
                // build() does not resume afterwards: the return leaves the page unfilled.
                AlertDialog(QString::fromStdString(why), this).exec();
                if (auto& opener = classroom_editor_opener()) opener(this);
                return;
            }
        }
        // The classes as the check left them, not as they were before it
        // brought them in line with the students.
        classroom_vm->import_classrooms_from_students_classrooms(
            classroom_from_student_vm->get_all_classrooms());
        // `all` still holds the empty list from before the import.
        all = classroom_vm->get_all_classrooms();
    }
    if (all.empty()) {
        show_message(*this,
                     QStringLiteral("هیچ کلاسی ثبت نشده، کلاس\u200cها با ثبت دانش\u200cآموزان بصورت خودکار "
                                    "وارد می\u200cشوند، یا می\u200cتوانید از منوی سازمان مدرسه ایجاد کنید."),
                     QStringLiteral("error"), false, false, 10000, 200);
        return;
    }
    // The grid looks up its teachers' names in this list, which the redraws do not read again.
    teachers = teacher_vm->get_all_teachers();
    _setup_ui();
}

// Qt does not support exceptions passing out of a slot into its event loop, so the page's
// connections run their work through here. What is thrown ends the action at that point and
// becomes a message; only types derived from std::exception are caught.
void ExamPaperDeliveryPage::guarded(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        qWarning().noquote() << "paper delivery:" << e.what();
        show_message(*this, error_text(e), QStringLiteral("error"), true, true);
    }
}

void ExamPaperDeliveryPage::_setup_ui() { _setup_footer(); }

void ExamPaperDeliveryPage::_setup_footer() {
    auto* bar = new QFrame();
    bar->setStyleSheet(QStringLiteral("background-color: #fff; border-top: 1px solid #ccc;"));
    auto* bar_layout = new QHBoxLayout(bar);
    bar_layout->setContentsMargins(16, 8, 16, 8);
    bar_layout->setSpacing(12);
    bar_layout->setAlignment(Qt::AlignRight);

    auto* usage =
        new QLabel(QStringLiteral("کاربرد: پس از چاپ جدول، دبیر مربوطه موقع تحویل اوراق امضا می\u200cکند."));
    usage->setStyleSheet(QStringLiteral("font-weight: normal; margin-bottom: 5px;"));
    major_dropdown = new QComboBox();
    major_dropdown->setStyleSheet(get_combo_style());
    // Connected before the list is filled, so filling it fires this too: the first item added
    // makes index 0 current, which _on_major_changed ignores.
    connect(major_dropdown, &QComboBox::currentIndexChanged, this,
            [this](int idx) { guarded([this, idx] { _on_major_changed(idx); }); });
    bar_layout->addWidget(usage);
    bar_layout->addWidget(major_dropdown);

    const struct {
        const char* caption;
        const char* colour;
        void (ExamPaperDeliveryPage::*action)();
    } buttons[] = {{"پیشنهاد از برنامه هفتگی", "#4caf50", &ExamPaperDeliveryPage::handle_auto_fill},
                   {"ذخیره اطلاعات", "#2196f3", &ExamPaperDeliveryPage::save_assignments},
                   {"چاپ لیست", "#7b68ee", &ExamPaperDeliveryPage::print_delivery_list},
                   {"حذف همه", "#f44336", &ExamPaperDeliveryPage::delete_all_assignments}};
    for (const auto& b : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(b.caption));
        button->setStyleSheet(button_style({.background_color = QString::fromUtf8(b.colour)}));
        // Copied out because `buttons` is gone when this function returns, while the lambda lives
        // as long as its button.
        const auto action = b.action;
        connect(button, &QPushButton::clicked, this,
                [this, action] { guarded([this, action] { (this->*action)(); }); });
        bar_layout->addWidget(button);
    }
    page_layout->addWidget(bar);
    _load_major_data();
}

// Majors are found again by their shown name, so names within a school must differ: of two alike,
// the later id replaces the earlier. The caption at index 0 gets no entry, which is how the other
// methods tell that nothing is chosen. Without a school it stays the only item.
void ExamPaperDeliveryPage::_load_major_data() {
    major_id_map.clear();
    major_dropdown->clear();
    major_dropdown->addItem(QStringLiteral("انتخاب رشته..."));
    if (!school) return;
    for (const Major& m : get_major_viewmodel()->get_school_majors(*school)) {
        const QString name = QString::fromStdString(m.name.value_or(""));
        major_dropdown->addItem(name);
        // A major without an id is listed but not mapped, so choosing it counts as no choice.
        if (m.id) major_id_map[name] = *m.id;
    }
}

void ExamPaperDeliveryPage::_on_major_changed(int idx) {
    // Index -1 means an emptied list and 0 the caption; both leave the present subjects and grid
    // standing.
    if (idx <= 0) return;
    const auto it = major_id_map.find(major_dropdown->currentText());
    if (it == major_id_map.end()) return;
    major_id = it->second;
    // Must come before the table is set up, which takes its rows from `subjects` and does not load
    // them itself.
    subjects = subject_vm->get_subjects_major(major_id, true);
    _setup_table_area();
}

// combo_map holds plain pointers to buttons inside the scroll area, so it is emptied along with
// it. Unparenting takes the old grid off the page at once, while deleteLater() leaves its
// destruction to the event loop. With no grid present this does nothing more than clear the map.
void ExamPaperDeliveryPage::remove_grid() {
    combo_map.clear();
    if (scroll) {
        page_layout->removeWidget(scroll);
        scroll->setParent(nullptr);
        scroll->deleteLater();
    }
    scroll = nullptr;
}

QLabel* ExamPaperDeliveryPage::_header_cell(const QString& text) { return teacher_cells::header_cell(text); }

QString ExamPaperDeliveryPage::_btn_style(bool selected) { return teacher_cells::style(selected); }

void ExamPaperDeliveryPage::set_cell(QPushButton* button, const std::optional<int>& teacher_id,
                                     const QString& name) {
    teacher_cells::set(button, teacher_id, name);
}

// Draws the grid from the store, so choices not yet saved are lost at each call. The classes are
// read afresh; the subjects are those of the last major change.
void ExamPaperDeliveryPage::_setup_table_area() {
    const auto it = major_id_map.find(major_dropdown->currentText());
    if (it == major_id_map.end()) {
        classrooms.clear();
        remove_grid();
        show_message(*this, QStringLiteral("برای تولید جدول ابتدا رشته مورد نظر را انتخاب کنید."),
                     QStringLiteral("info"), true, true);
        return;
    }
    classrooms = classroom_vm->get_classrooms_by_major_id(it->second);
    if (classrooms.empty()) {
        // The old major's grid goes first: its cells must not be saved or
        // printed under this major.
        remove_grid();
        AlertDialog(QStringLiteral("برای این رشته هنوز کلاسی تعریف نشده است، از منوی سمت راست، سازمان مدرسه، "
                                   "نسبت به مدیریت کلاس\u200cها اقدام نمائید."),
                    this)
            .exec();
        return;
    }
    remove_grid();

    scroll = new QScrollArea();
    scroll->setStyleSheet(get_scrollbar_style());
    scroll->setWidgetResizable(true);
    wrapper = new QWidget();
    wrapper_layout = new QVBoxLayout(wrapper);
    wrapper_layout->setContentsMargins(4, 4, 4, 4);
    wrapper_layout->setSpacing(4);
    frame = new QFrame();
    frame->setStyleSheet(QStringLiteral(
        "QFrame { background-color: #fdfdfd; padding: 12px; border: 1px solid #ccc; border-radius: 6px; }"));
    frame_layout = new QVBoxLayout(frame);
    frame_layout->setSpacing(2);
    frame_layout->setAlignment(Qt::AlignTop);
    table = new QGridLayout();
    table->setSpacing(1);

    // Row 0 and column 0 hold the headings, which shifts the cells by one: subjects[2] with
    // classrooms[0] lands in row 3, column 1.
    table->addWidget(_header_cell(QStringLiteral("نام درس")), 0, 0);
    for (std::size_t c = 0; c < classrooms.size(); ++c)
        table->addWidget(_header_cell(QString::fromStdString(classrooms[c].name.value_or(""))), 0,
                         static_cast<int>(c) + 1);
    for (std::size_t r = 0; r < subjects.size(); ++r) {
        const Subject& s = subjects[r];
        table->addWidget(_header_cell(QString::fromStdString(s.name.value_or(""))), static_cast<int>(r) + 1,
                         0);
        for (std::size_t c = 0; c < classrooms.size(); ++c) {
            const Classroom& k = classrooms[c];
            // Both ids make up the cell's key; where one is lacking, the place in the grid stays
            // empty.
            if (!s.id || !k.id) continue;
            auto* button = new QPushButton();
            button->setCursor(Qt::PointingHandCursor);
            button->setProperty("subject_id", *s.id);
            button->setProperty("classroom_id", *k.id);
            std::optional<int> shown;
            QString name;
            // The cell stays empty both where nothing is stored and where the stored teacher is
            // not in `teachers`. Teachers without an id are passed over first, since two empty
            // optionals compare equal.
            if (const auto stored = delivery_vm->get_by_subject_and_classroom(*s.id, *k.id)) {
                const auto t = std::find_if(teachers.begin(), teachers.end(), [&](const Teacher& t) {
                    return t.id && t.id == stored->teacher_id;
                });
                if (t != teachers.end()) {
                    shown = t->id;
                    name = name_of(*t);
                }
            }
            set_cell(button, shown, name);
            // The page has to be the receiver here: open_teacher_dialog asks its sender() which
            // cell was clicked.
            connect(button, &QPushButton::clicked, this,
                    [this] { guarded([this] { open_teacher_dialog(); }); });
            table->addWidget(button, static_cast<int>(r) + 1, static_cast<int>(c) + 1);
            combo_map.push_back({{*s.id, *k.id}, button});
        }
    }
    frame_layout->addLayout(table);
    wrapper_layout->addWidget(frame);
    // setWidget() and addWidget() pass ownership on, so the whole grid hangs from `scroll` and
    // goes with it in remove_grid.
    scroll->setWidget(wrapper);
    page_layout->addWidget(scroll);
}

// Reports a missing choice itself, so callers just return on nullopt. The dropdown is tested
// because a page whose build() stopped early has none.
std::optional<int> ExamPaperDeliveryPage::_get_selected_major_id() {
    if (major_dropdown) {
        const auto it = major_id_map.find(major_dropdown->currentText());
        if (it != major_id_map.end()) return it->second;
    }
    show_message(*this, QStringLiteral("لطفاً یک رشته را انتخاب کنید."), QStringLiteral("error"), true, true);
    return std::nullopt;
}

// Gives nullptr for a pair without a cell. The pointer holds only until the grid is next redrawn.
QPushButton* ExamPaperDeliveryPage::cell(int subject_id, int classroom_id) const {
    for (const auto& [key, button] : combo_map)
        if (key == std::pair(subject_id, classroom_id)) return button;
    return nullptr;
}

void ExamPaperDeliveryPage::open_teacher_dialog() {
    auto* button = qobject_cast<QPushButton*>(sender());
    if (!button) return;
    // The picker is given the cell's present teacher. No result leaves the cell as it was; a
    // choice changes the button alone, and the store learns of it in save_assignments.
    const auto choice = teacher_picker()(this, teacher_of(button));
    if (!choice) return;
    set_cell(button, choice->id, choice->name);
}

// Writes cell by cell, so an exception midway skips the remaining cells and the success message.
void ExamPaperDeliveryPage::save_assignments() {
    const auto major = _get_selected_major_id();
    if (!major) return;
    for (const auto& [key, button] : combo_map) {
        const auto& [subject_id, classroom_id] = key;
        const auto classroom = classroom_vm->get_classroom(classroom_id);
        // A class that can no longer be found is passed over, as its grade is needed for the
        // assignment.
        if (!classroom) continue;
        if (const auto teacher = teacher_of(button))
            delivery_vm->assign_teacher(subject_id, classroom_id, *teacher, classroom->grade_id, *major);
        else
            // An emptied cell must not come back with the next grid.
            delivery_vm->unassign(subject_id, classroom_id);
    }
    show_message(*this, QStringLiteral("✅ اطلاعات تحویل اوراق ذخیره شد"), QStringLiteral("success"), true,
                 true);
}

void ExamPaperDeliveryPage::handle_auto_fill() {
    // The major is asked for only because the redraw needs one; the fill itself is not given it.
    if (!_get_selected_major_id()) return;
    if (!delivery_vm->auto_fill_from_schedule().empty())
        show_message(*this, QStringLiteral("✅ با موفقیت درج شد."), QStringLiteral("success"), true, true);
    else
        show_message(*this,
                     QStringLiteral("پیشنهاد مناسبی ارائه نشد؛ از وجود برنامه هفتگی اطمینان حاصل کنید (منو > "
                                    "برنامه هفتگی)"),
                     QStringLiteral("warning"), true, true);
    // Runs after either outcome, so even a fill that suggests nothing puts the cells back to what
    // is stored.
    refresh_list();
}

void ExamPaperDeliveryPage::delete_all_assignments() {
    const auto major = _get_selected_major_id();
    if (!major) return;
    ConfirmDialog confirm(QStringLiteral("آیا از حذف تمام اطلاعات تحویل اوراق مطمئن هستید؟"), this);
    // Deletion needs both the dialog's accepted code and its `result` flag.
    if (confirm.exec() != QDialog::Accepted || !confirm.result) return;
    delivery_vm->delete_by_major(*major);
    show_message(*this, QStringLiteral("🗑️ تمام اطلاعات این رشته حذف شد"),
                 QStringLiteral("warning"), true, true);
    refresh_list();
}

void ExamPaperDeliveryPage::refresh_list() { _setup_table_area(); }

void ExamPaperDeliveryPage::print_delivery_list() {
    if (!_get_selected_major_id()) return;
    // Prints what the cells show, saved or not. Empty cells are left out: of 3 subjects in 2
    // classes with 4 cells filled, 4 entries go to the exporter.
    std::vector<PaperDeliveryEntry> entries;
    for (const auto& [key, button] : combo_map)
        if (teacher_of(button) && !button->text().isEmpty())
            entries.push_back({key.first, key.second, button->text()});
    if (entries.empty()) {
        show_message(*this, QStringLiteral("ابتدا جدول را کامل کنید یا از پیشنهاد هوشمند استفاده کنید."),
                     QStringLiteral("error"), true, true);
        return;
    }
    // Held in a member because the progress dialog gets a plain pointer to it and the exporter
    // must outlive this call. The next print replaces it, which destroys this one.
    exporter = std::make_unique<ExamPaperDeliveryPDFExporter>(std::move(entries), subjects, classrooms);
    exporter->start();
    get_pdf_progress_dialog()->start(exporter.get());
}

}  // namespace tavirel
