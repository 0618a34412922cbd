/*
 * Shows a grid of subjects by grades for one major, lets the user pick a teacher for each cell,
 * and prints letters and a table from it. Choosing a major loads its grades and subjects and
 * builds the grid from the stored assignments; combo_map then keeps the button of each cell. Picks
 * change only the buttons until save_assignments writes them, while the letters and the table are
 * read from the buttons. Auto fill and delete work on the stored data and rebuild the grid
 * afterwards. Button and timer actions run through guarded, which turns exceptions into messages.
 */
#include "views/exams/question_designers/question_designer_main_page.h"

#include <QComboBox>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "config/clock.h"
#include "di/exam_viewmodel_providers.h"
#include "di/helper_providers.h"
#include "di/viewmodel_providers.h"
#include "utils/error_text.h"
#include "utils/jalali_date.h"
#include "viewmodels/classroom_from_students_view_model.h"
#include "viewmodels/classroom_view_model.h"
#include "viewmodels/exam/question_designer_view_model.h"
#include "viewmodels/grade_view_model.h"
#include "viewmodels/major_view_model.h"
#include "viewmodels/school_view_model.h"
#include "viewmodels/subject_view_model.h"
#include "viewmodels/teacher_view_model.h"
#include "views/components/dialog/alert_dialog.h"
#include "views/components/dialog/confirm_dialog.h"
#include "views/components/farsi_text.h"
#include "views/components/pdf/handle_pdf_generation.h"
#include "views/components/pdf/html_escape.h"
#include "views/components/style/button_style.h"
#include "views/components/style/combo_style.h"
#include "views/components/style/scrollbar_styles.h"
#include "views/components/teacher/teacher_select_dialog.h"
#include "views/exams/question_designers/question_designer_letter_exporter.h"
#include "views/exams/question_designers/question_designer_table_pdf_exporter.h"
#include "views/exams/teacher_cells.h"
#include "views/students/student_window_openers.h"

namespace tavirel {

namespace {

using teacher_cells::name_of;
using teacher_cells::teacher_of;

// A null edit counts as empty text, which covers a page whose constructor failed before
// _setup_header made the fields.
QString trimmed(const QLineEdit* edit) { return edit ? edit->text().trimmed() : QString(); }

}  // namespace

// Handed out by reference, so an assignment through it changes the delay in milliseconds for all
// pages from then on; reload_later reads it at each call.
int& QuestionDesignerPage::reload_delay_ms() {
    static int delay = 1000;
    return delay;
}

QuestionDesignerPage::QuestionDesignerPage(QWidget* parent) : QWidget(parent) {
    layout_ = new QVBoxLayout(this);
    layout_->setAlignment(Qt::AlignTop);
    message_container = new QVBoxLayout();
    layout_->addLayout(message_container);
    setMinimumSize(1000, 650);
    setStyleSheet(QStringLiteral("background-color: #f0f2f5;"));
    // A failure in here leaves a page without some of its widgets rather than no page at all, so
    // selected_major_id and refresh_list test major_dropdown before they use it.
    try {
        classroom_vm = get_classroom_viewmodel();
        classroom_from_student_vm = get_classroom_from_students_viewmodel();
        grade_vm = get_grade_viewmodel();
        subject_vm = get_subject_viewmodel();
        teacher_vm = get_teacher_viewmodel();
        designer_vm = get_question_designer_viewmodel();
        school_vm = get_school_viewmodel();
        major_vm = get_major_viewmodel();
        school = school_vm->get_single_school();
        teachers = teacher_vm->get_all_teachers();
        _check_classrooms();
        _setup_ui();
    } catch (const std::exception& e) {
        qWarning().noquote() << "question designers:" << e.what();
        show_message(*this, error_text(e), QStringLiteral("error"));
    }
}

QuestionDesignerPage::~QuestionDesignerPage() = default;

// Slots and timer callbacks are called from Qt's event loop, which exceptions must not pass
// through; the error is logged and shown on the page instead.
void QuestionDesignerPage::guarded(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        qWarning().noquote() << "question designers:" << e.what();
        show_message(*this, QStringLiteral("❌ ") + error_text(e), QStringLiteral("error"));
    }
}

// Fills an empty class list from the classes derived from the students. Derived classes that fail
// the readiness check are not imported: the user is told why and the class editor opens if an
// opener is set. An empty derived list skips that check, and if there is still no class after the
// import, both a message and a dialog say so.
void QuestionDesignerPage::_check_classrooms() {
    if (!classroom_vm->get_all_classrooms().empty()) return;
    std::vector<Classroom> derived = classroom_from_student_vm->get_all_classrooms();
    if (!derived.empty()) {
        const auto [ready, why] = classroom_from_student_vm->check_classroom_and_students_ready();
        if (!ready) {
            // The dialog reads markup; the message names a class as typed.
            AlertDialog(escape_html(QString::fromStdString(why)), this).exec();
            if (auto& opener = classroom_editor_opener()) opener(this, true);
            return;
        }
        // The classes as the check left them: it drops those no student
        // names any more, which must not become timetable classes.
        derived = classroom_from_student_vm->get_all_classrooms();
    }
    classroom_vm->import_classrooms_from_students_classrooms(derived);
    if (!classroom_vm->get_all_classrooms().empty()) return;
    show_message(*this,
                 QStringLiteral("هیچ کلاسی ثبت نشده، کلاس\u200cها با ثبت دانش\u200cآموزان به صورت خودکار "
                                "وارد می\u200cشوند یا از منوی سازمان مدرسه ایجاد کنید."),
                 QStringLiteral("error"), false, false, 10000, 200);
    no_class_alert = new AlertDialog(QStringLiteral("هیچ کلاسی ثبت نشده..."), this);
    no_class_alert->setAttribute(Qt::WA_DeleteOnClose);
    no_class_alert->show();
}

void QuestionDesignerPage::_setup_ui() { _setup_header(); }

void QuestionDesignerPage::_setup_header() {
    auto* frame = new QFrame();
    frame->setStyleSheet(
        QStringLiteral("QFrame { padding: 5px; background-color: #fdfdfd; border-radius: 10px; }"));
    auto* header = new QVBoxLayout(frame);

    auto* guide =
        new QLabel(QStringLiteral("فقط برای دروسی که نیاز به امتحان کتبی دارد طراح انتخاب کنید سپس "
                                  "می\u200cتوانید نامه به دبیر و جدول را چاپ کنید."));
    guide->setStyleSheet(QStringLiteral("font-weight: normal; margin-bottom: 5px;"));
    header->addWidget(guide);

    const auto today = JalaliDate::from_gregorian(clock::now_local().date());
    exam_type_edit = new QLineEdit();
    exam_type_edit->setPlaceholderText(QStringLiteral("مثلاً نوبت اول"));
    exam_deadline_edit = new QLineEdit();
    exam_deadline_edit->setPlaceholderText(
        (today ? to_farsi_number(today->strftime("%Y/%m/%d")) : QString()) + QStringLiteral(" مثلا "));
    extra_note_edit = new QLineEdit();
    extra_note_edit->setPlaceholderText(QStringLiteral("متن دلخواه برای نامه (اختیاری)..."));
    // Values the view model holds come back here; one it lacks leaves the edit empty and its
    // placeholder visible.
    const std::pair<QLineEdit*, std::optional<std::string>> saved[] = {
        {exam_type_edit, designer_vm->get_term()},
        {exam_deadline_edit, designer_vm->get_deadline()},
        {extra_note_edit, designer_vm->get_note()}};
    for (const auto& [edit, value] : saved) {
        if (value) edit->setText(QString::fromStdString(*value));
        edit->setStyleSheet(QStringLiteral(
            "QLineEdit { background-color: white; border: 1px solid #ccc; border-radius: 6px; padding: 6px; }"));
    }

    major_dropdown = new QComboBox();
    major_dropdown->setStyleSheet(get_combo_style());
    _load_major_data();
    // Connected after the items are in, because adding the first item to an empty combo box makes
    // it current and emits the signal.
    connect(major_dropdown, &QComboBox::currentIndexChanged, this,
            [this](int idx) { guarded([this, idx] { _on_major_changed(idx); }); });

    const auto add_block = [](const QString& text, QWidget* field) {
        auto* block = new QVBoxLayout();
        auto* label = new QLabel(text);
        label->setStyleSheet(QStringLiteral("font-weight: bold; margin-bottom: 2px;"));
        block->addWidget(label);
        block->addWidget(field);
        return block;
    };
    auto* fields = new QHBoxLayout();
    fields->addLayout(add_block(QStringLiteral("نوع امتحان:"), exam_type_edit));
    fields->addLayout(add_block(QStringLiteral("مهلت:"), exam_deadline_edit));
    fields->addLayout(add_block(QStringLiteral("یادداشت:"), extra_note_edit));
    header->addLayout(fields);

    auto* buttons = new QHBoxLayout();
    buttons->addWidget(major_dropdown);
    // The first four are member function pointers that std::function calls on the page;
    // save_assignments takes a bool, and a pointer to it would not carry the default argument,
    // hence the lambda.
    const struct {
        const char* caption;
        const char* colour;
        std::function<void(QuestionDesignerPage*)> action;
    } actions[] = {
        {"پیشنهاد از برنامه", "#4caf50", &QuestionDesignerPage::handle_auto_fill},
        {"حذف همه", "#f44336", &QuestionDesignerPage::delete_all_assignments},
        {"چاپ جدول", "#2196f3", &QuestionDesignerPage::export_table_to_pdf},
        {"چاپ نامه به طراح", "#9c27b0", &QuestionDesignerPage::print_letter},
        {"ذخیره", "#ff9800", [](QuestionDesignerPage* page) { page->save_assignments(); }},
    };
    for (const auto& a : actions) {
        auto* button = new QPushButton(QString::fromUtf8(a.caption));
        button->setStyleSheet(button_style({.background_color = QString::fromUtf8(a.colour)}));
        // actions is a local array, so each slot keeps its own copy of the function; a captured
        // reference would dangle once this method returns.
        const auto action = a.action;
        connect(button, &QPushButton::clicked, this,
                [this, action] { guarded([this, action] { action(this); }); });
        buttons->addWidget(button);
    }
    header->addLayout(buttons);
    layout_->addWidget(frame);
}

// Item 0 is the prompt, so majors start at index 1. A major without an id is listed but gets no
// entry in major_id_map, so unless another shares its name, choosing it neither builds a grid nor
// passes selected_major_id.
void QuestionDesignerPage::_load_major_data() {
    major_id_map.clear();
    major_dropdown->addItem(QStringLiteral("انتخاب رشته..."));
    if (!school) return;
    for (const Major& m : major_vm->get_school_majors(*school)) {
        const QString name = QString::fromStdString(m.name.value_or(""));
        major_dropdown->addItem(name);
        if (m.id) major_id_map[name] = *m.id;  // a later major of the same name wins
    }
}

// Index 0 is the prompt and -1 means no selection; for both, and for a name not in the map, the
// earlier grid and major_id stay. Otherwise major_id, grades and subjects are replaced together,
// since _setup_table_area reads all three.
void QuestionDesignerPage::_on_major_changed(int idx) {
    if (idx <= 0) return;
    const auto it = major_id_map.find(major_dropdown->currentText());
    if (it == major_id_map.end()) return;
    major_id = it->second;
    grades.clear();
    for (Grade& g : grade_vm->get_school_all_grades())
        if (school && g.stage_id == school->stage_id) grades.push_back(std::move(g));
    subjects = subject_vm->get_subjects_major(major_id, true);
    _setup_table_area();
}

QLabel* QuestionDesignerPage::_header_cell(const QString& text) { return teacher_cells::header_cell(text); }

QString QuestionDesignerPage::_btn_style(bool selected) { return teacher_cells::style(selected); }

void QuestionDesignerPage::set_cell(QPushButton* button, const std::optional<int>& teacher_id,
                                    const QString& name) {
    teacher_cells::set(button, teacher_id, name);
}

void QuestionDesignerPage::_setup_table_area() {
    // Runs backwards because removeWidget shifts the items after i down by one, and going forwards
    // would skip one. Items that are layouts, such as message_container, have a null widget and
    // are passed over by the cast.
    for (int i = layout_->count() - 1; i >= 0; --i) {
        if (auto* old = qobject_cast<QScrollArea*>(layout_->itemAt(i)->widget())) {
            layout_->removeWidget(old);
            old->hide();
            old->deleteLater();
        }
    }
    // The buttons in it belong to the area being deleted; kept entries would become dangling
    // pointers.
    combo_map.clear();

    scroll = new QScrollArea();
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(get_scrollbar_style());
    auto* wrapper = new QWidget();
    auto* wrapper_layout = new QVBoxLayout(wrapper);
    auto* frame = new QFrame();
    frame->setStyleSheet(
        QStringLiteral("QFrame {background-color:white; padding:16px; border:1px solid #ccc;}"));
    auto* frame_layout = new QVBoxLayout(frame);
    auto* grid = new QGridLayout();

    grid->addWidget(_header_cell(QStringLiteral("درس/پایه")), 0, 0);
    for (std::size_t c = 0; c < grades.size(); ++c)
        grid->addWidget(_header_cell(QString::fromStdString(grades[c].name.value_or(""))), 0,
                        static_cast<int>(c) + 1);
    // Row 0 and column 0 hold the captions, so subject r sits in row r + 1 and grade c in column c
    // + 1: three subjects and two grades, all with ids, make a 4 by 3 grid with six buttons.
    for (std::size_t r = 0; r < subjects.size(); ++r) {
        const Subject& s = subjects[r];
        const int row = static_cast<int>(r) + 1;
        grid->addWidget(_header_cell(QString::fromStdString(s.name.value_or(""))), row, 0);
        for (std::size_t c = 0; c < grades.size(); ++c) {
            const Grade& g = grades[c];
            // No button is made without both ids, as they form the key under which the cell is
            // saved; the place stays blank.
            if (!s.id || !g.id) continue;
            auto* button = new QPushButton();
            button->setCursor(Qt::PointingHandCursor);
            button->setProperty("subject_id", *s.id);
            button->setProperty("grade_id", *g.id);
            std::optional<int> shown;
            QString name;
            if (const auto stored = designer_vm->get_by_subject_and_grade_and_major(*s.id, *g.id, major_id)) {
                const auto t = std::find_if(teachers.begin(), teachers.end(), [&](const Teacher& t) {
                    return t.id && t.id == stored->teacher_id;
                });
                // A stored teacher who is not in teachers leaves shown and name empty, so the cell
                // appears unassigned; that is why refresh_list reads the teachers before it
                // rebuilds the grid.
                if (t != teachers.end()) {
                    shown = t->id;
                    name = name_of(*t);
                }
            }
            set_cell(button, shown, name);
            connect(button, &QPushButton::clicked, this,
                    [this] { guarded([this] { open_teacher_dialog(); }); });
            grid->addWidget(button, row, static_cast<int>(c) + 1);
            combo_map.push_back({{*s.id, *g.id}, button});
        }
    }
    frame_layout->addLayout(grid);
    wrapper_layout->addWidget(frame);
    wrapper_layout->addStretch(1);  // the grid keeps its rows' height in a tall tab
    scroll->setWidget(wrapper);
    layout_->addWidget(scroll);
}

QPushButton* QuestionDesignerPage::cell(int subject_id, int grade_id) const {
    for (const auto& [key, button] : combo_map)
        if (key == std::pair(subject_id, grade_id)) return button;
    return nullptr;
}

// sender() is set only while a signal is being delivered, and works here because the lambda is
// connected with this page as its context; a direct call gets null and does nothing. Without a
// choice the cell stays as it was, and a choice changes the button alone until save_assignments
// runs.
void QuestionDesignerPage::open_teacher_dialog() {
    auto* button = qobject_cast<QPushButton*>(sender());
    if (!button) return;
    const auto choice = cell_teacher_picker()(this, teacher_of(button));
    if (!choice) return;
    set_cell(button, choice->id, choice->name);
}

// The rebuilt grid comes from the stored assignments, so picks not yet saved are dropped.
void QuestionDesignerPage::refresh_list() {
    teachers = teacher_vm->get_all_teachers();
    // At the prompt item the grid shown stays, and with it its cells.
    _on_major_changed(major_dropdown ? major_dropdown->currentIndex() : -1);
}

// Looks the major up by its caption instead of using major_id, which still holds the last major
// when the dropdown is back at the prompt. With no match it tells the user itself, so callers
// simply return.
std::optional<int> QuestionDesignerPage::selected_major_id() {
    if (major_dropdown) {
        const auto it = major_id_map.find(major_dropdown->currentText());
        if (it != major_id_map.end()) return it->second;
    }
    show_message(*this, QStringLiteral("لطفاً یک رشته را انتخاب کنید."), QStringLiteral("error"), true, true);
    return std::nullopt;
}

void QuestionDesignerPage::reload_later() {
    // The page is the timer's context object, so nothing fires if it is destroyed during the
    // delay.
    QTimer::singleShot(reload_delay_ms(), this, [this] { guarded([this] { refresh_list(); }); });
}

// Writes the whole grid, not only the changed cells: a button with a teacher is assigned and one
// without is unassigned. The three text fields are saved with it, trimmed. The flag suppresses the
// success message, not the one about a missing major.
void QuestionDesignerPage::save_assignments(bool not_show_alert) {
    const auto major = selected_major_id();
    if (!major) return;
    for (const auto& [key, button] : combo_map) {
        const auto& [subject_id, grade_id] = key;
        if (const auto teacher = teacher_of(button))
            designer_vm->assign_teacher(subject_id, grade_id, *teacher, *major);
        else
            // A cleared cell must not come back with the next grid.
            designer_vm->unassign(subject_id, grade_id, *major);
    }
    designer_vm->save_footer(trimmed(exam_deadline_edit).toStdString(), trimmed(exam_type_edit).toStdString(),
                             trimmed(extra_note_edit).toStdString());
    if (!not_show_alert)
        show_message(*this, QStringLiteral("اطلاعات ذخیره شد."), QStringLiteral("info"), true, true);
}

void QuestionDesignerPage::handle_auto_fill() {
    const auto major = selected_major_id();
    if (!major) return;
    // The suggestions do not go to the buttons, so the grid shows them only after the delayed
    // reload; a count of 0 schedules none.
    if (designer_vm->auto_fill_from_schedule(*major) > 0) {
        reload_later();
        show_message(*this, QStringLiteral("✅ با موفقیت درج شد."), QStringLiteral("success"), true, true);
    } else {
        show_message(*this, QStringLiteral("پیشنهاد نشد. از وجود برنامه هفتگی مطمئن شوید."),
                     QStringLiteral("error"), true, true);
    }
}

void QuestionDesignerPage::delete_all_assignments() {
    const auto major = selected_major_id();
    if (!major) return;
    ConfirmDialog confirm(QStringLiteral("آیا از پاک کردن این جدول مطمئن هستید؟"));
    if (confirm.exec() != QDialog::Accepted || !confirm.result) return;
    designer_vm->delete_by_major(*major);
    show_message(*this, QStringLiteral("🗑️ جدول تخصیص این رشته پاک شد."),
                 QStringLiteral("warning"), true, true);
    // The buttons still show the deleted teachers until this rebuilds the grid.
    reload_later();
}

// Collects the teachers from the buttons on screen, so unsaved picks count as well. It repeats the
// lookup of selected_major_id because that one shows a message and this method is const;
// shown_major stays empty when nothing matches.
std::vector<DesignerAssignment> QuestionDesignerPage::letter_results() const {
    std::optional<int> shown_major;
    if (major_dropdown)
        if (const auto it = major_id_map.find(major_dropdown->currentText()); it != major_id_map.end())
            shown_major = it->second;
    std::vector<DesignerAssignment> out;
    for (const auto& [key, button] : combo_map) {
        const auto id = teacher_of(button);
        if (!id) continue;
        const auto t =
            std::find_if(teachers.begin(), teachers.end(), [&](const Teacher& t) { return t.id == id; });
        if (t == teachers.end()) continue;  // chosen after the page read its teachers
        out.push_back({key.first, key.second, shown_major, *t});
    }
    return out;
}

// Works by caption, unlike letter_results: a cell counts when its text is neither empty nor the
// placeholder, and the teacher is not looked up, so one picked after teachers was read is still in
// the table.
std::vector<DesignerTableEntry> QuestionDesignerPage::table_results() const {
    std::vector<DesignerTableEntry> out;
    for (const auto& [key, button] : combo_map)
        if (!button->text().isEmpty() && button->text() != teacher_cells::placeholder())
            out.push_back({key.first, key.second, button->text()});
    return out;
}

void QuestionDesignerPage::print_letter() {
    if (!selected_major_id()) return;
    const QString term = trimmed(exam_type_edit);
    const QString deadline = trimmed(exam_deadline_edit);
    const QString note = trimmed(extra_note_edit);
    // Saved before the checks below, so the grid and the fields are kept even when a missing term
    // or deadline stops the printing.
    save_assignments(true);
    if (term.isEmpty() || deadline.isEmpty()) {
        show_message(*this, QStringLiteral("لطفاً فیلد\u200cهای نوبت و مهلت را کامل کنید."),
                     QStringLiteral("error"), true, true);
        return;
    }
    const auto results = letter_results();
    if (results.empty()) {
        show_message(*this, QStringLiteral("ابتدا جدول را کامل کنید یا از پیشنهاد هوشمند استفاده کنید."),
                     QStringLiteral("error"), true, true);
        return;
    }
    if (letter_exporter) letter_exporter->deleteLater();
    letter_exporter =
        new QuestionDesignerLetterHTMLExporter(results, grades, subjects, {}, deadline, term, note, this);
    letter_exporter->start();
    get_pdf_progress_dialog()->start(letter_exporter);
}

// Unlike print_letter it saves nothing and asks for no term or deadline; the table takes the
// buttons as they stand, and a grid with no teachers is exported too.
void QuestionDesignerPage::export_table_to_pdf() {
    if (!selected_major_id()) return;
    if (table_exporter) table_exporter->deleteLater();
    table_exporter = new QuestionDesignerPDFExporter(major_dropdown->currentText(), table_results(), grades,
                                                     subjects, {}, this);
    table_exporter->start();
    get_pdf_progress_dialog()->start(table_exporter);
}

}  // namespace tavirel
