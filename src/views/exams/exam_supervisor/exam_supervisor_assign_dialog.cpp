/*
 * Lets the user assign teachers as supervisors to the exams of one schedule, in a grid with a row
 * per exam and a column per supervisor slot. The constructor loads exams and teachers, fills
 * supervisor_data from the store and then builds the widgets from it. Picks, column changes and
 * automatic suggestions change supervisor_data first and then call render_table, which makes the
 * buttons anew. save_supervisors writes the grid and the footer texts through the view model, and
 * both prints call it first. The side panel is rebuilt from the store, so saving has to come
 * before _render_summary.
 */
#include "views/exams/exam_supervisor/exam_supervisor_assign_dialog.h"

#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "di/exam_viewmodel_providers.h"
#include "di/helper_providers.h"
#include "di/viewmodel_providers.h"
#include "utils/error_text.h"
#include "utils/persian_date_utils.h"
#include "viewmodels/teacher_view_model.h"
#include "views/components/clear_layout.h"
#include "views/components/dialog/dialog_enter_keys.h"
#include "views/components/pdf/handle_pdf_generation.h"
#include "views/components/pdf/html_escape.h"
#include "views/components/style/button_style.h"
#include "views/components/teacher/teacher_select_dialog.h"
#include "views/exams/exam_supervisor/exam_supervisor_table_pdf_exporter.h"

namespace tavirel {

namespace {

// The caption of an unfilled slot. Whether a slot is filled is decided by its teacher id, not by
// comparing this text.
const QString empty_slot = QString::fromUtf8(ExamSupervisorsViewModel::empty_slot_name);

// -1 stands in for a missing day, so the lookup always gets a number.
QString day_name(const ExamRow& exam) {
    return QString::fromStdString(get_day_name_by_index(exam.day_index.value_or(-1)));
}

// toInt() on a missing value gives 0, which could be taken for an id. Checking first keeps an
// unfilled slot apart from a teacher.
std::optional<int> optional_int(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return std::nullopt;
    return value.toInt();
}

}  // namespace

// Returns a reference to one function object, created on the first call and shared by all dialogs,
// so assigning to it replaces the picker everywhere.
TeacherPicker& ExamSupervisorAssignDialog::teacher_picker() {
    static TeacherPicker picker = [](QWidget* parent, std::optional<int> current,
                                     const std::vector<int>& exclude,
                                     const QString& filter) -> std::optional<TeacherPick> {
        TeacherSelectDialog dialog(parent, current, exclude, filter);
        // The two empty results differ: no TeacherPick means the user cancelled, while a
        // TeacherPick without an id tells choose_for_slot to empty the slot.
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return TeacherPick{dialog.selected_teacher_id(), dialog.selected_teacher_name()};
    };
    return picker;
}

ExamSupervisorAssignDialog::ExamSupervisorAssignDialog(std::optional<int> schedule_id, QWidget* parent)
    : QDialog(parent), exam_schedule_id(schedule_id) {
    setWindowTitle(QStringLiteral("تخصیص مراقبین آزمون"));
    setMinimumSize(1000, 650);
    setLayoutDirection(Qt::RightToLeft);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setStyleSheet(QStringLiteral(
        "QDialog { background-color: #fafafa; font-family: 'Fira Sans', Tahoma, sans-serif; font-size: 14px; "
        "color: #333; }"
        "QLabel { font-family: 'Fira Sans', Tahoma, sans-serif; }"
        "QPushButton { font-family: 'Fira Sans', Tahoma, sans-serif; font-size: 13px; border-radius: 6px; "
        "padding: 6px 12px; }"
        "QScrollArea { border: none; }"
        "QLineEdit, QTextEdit { font-family: 'Fira Sans', Tahoma, sans-serif; font-size: 13px; }"));
    message_card = nullptr;

    teacher_vm = get_teacher_viewmodel();
    exam_schedule_vm = get_exam_schedule_viewmodel();
    supervisor_vm = get_exam_supervisors_viewmodel();
    // The order matters: loading needs the view models above, preparing needs the loaded exams,
    // and _setup_ui draws from both at once.
    _load_data();
    _prepare_data();
    combo_map.clear();

    layout_ = new QVBoxLayout(this);
    _setup_ui();
}

ExamSupervisorAssignDialog::~ExamSupervisorAssignDialog() = default;

// Without a schedule the exam list stays empty and the grid shows only its headers. The filter
// below is what allows the other methods to dereference exam.id without a check.
void ExamSupervisorAssignDialog::_load_data() {
    exams = exam_schedule_id ? exam_schedule_vm->get_exams_for_schedule(*exam_schedule_id)
                             : std::vector<ExamRow>{};
    // Rows without an id cannot carry supervisors.
    std::erase_if(exams, [](const ExamRow& e) { return !e.id; });
    supervisors = teacher_vm->get_all_teachers();
}

// Builds the working grid in two passes, since the common width is known only after each exam's
// stored supervisors have been read. The first pass collects them and widens supervisors_required
// where a list is longer; the second pads the lists to that width.
void ExamSupervisorAssignDialog::_prepare_data() {
    supervisor_data.clear();
    supervisors_required = default_columns;
    for (const ExamRow& exam : exams) {
        std::vector<SupervisorSlot> exam_slots;
        for (const NamedTeacher& t : supervisor_vm->get_supervisors_for_item(*exam.id))
            exam_slots.emplace_back(t.id, t.full_name);
        supervisors_required = std::max(supervisors_required, static_cast<int>(exam_slots.size()));
        supervisor_data[*exam.id] = std::move(exam_slots);
    }
    // resize only lengthens here, because no list is longer than supervisors_required. With lists
    // of 2 and 5 teachers and a default_columns of at most 5, the first gains 3 empty slots and
    // the second stays as it is.
    for (auto& [id, exam_slots] : supervisor_data)
        exam_slots.resize(static_cast<std::size_t>(supervisors_required),
                          {std::nullopt, empty_slot.toStdString()});
}

// Runs a user action and turns a std::exception into a log line and an error message. The rest of
// the step is skipped after a throw, which callers rely on: what follows a failed save inside the
// same step does not happen.
void ExamSupervisorAssignDialog::guarded(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& e) {
        qWarning("exam supervisors: %s", e.what());
        show_message(*this, QStringLiteral("❌ خطا: ") + error_text(e), QStringLiteral("error"));
    }
}

// Applied at each show event, so the dialog comes up maximized even if it had another size when it
// was hidden.
void ExamSupervisorAssignDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    setWindowState(Qt::WindowMaximized);
}

// ---- actions

void ExamSupervisorAssignDialog::open_teacher_dialog() {
    // sender() is set only while a slot runs in answer to a signal. Called directly, this method
    // finds no button and does nothing.
    if (auto* button = qobject_cast<QPushButton*>(sender())) choose_for_slot(button);
}

// Everything needed is read from the button's properties before the picker opens. The button must
// not be used after render_table, which replaces it.
void ExamSupervisorAssignDialog::choose_for_slot(QPushButton* button) {
    const int exam_id = button->property("exam_id").toInt();
    const int slot_index = button->property("slot_index").toInt();
    const std::optional<int> current = optional_int(button->property("teacher_id"));
    // Collects the teachers in the exam's other slots, so the picker can keep one teacher from
    // being chosen twice for an exam. With slots 4, 9 and empty, a click on the second gives
    // current = 9 and exclude = {4}; the slot's own teacher is not excluded.
    std::vector<int> exclude;
    for (int i = 0; i < supervisors_required; ++i) {
        if (i == slot_index) continue;
        auto it = combo_map.find({exam_id, i});
        if (it == combo_map.end()) continue;
        if (auto id = optional_int(it->second->property("teacher_id"))) exclude.push_back(*id);
    }
    const std::optional<TeacherPick> pick =
        teacher_picker()(this, current, exclude, QString::fromUtf8(filter_text));
    if (!pick) return;
    // find gives a pointer, null when the exam has no list. In that case, or when the index lies
    // outside the list, the pick is dropped and nothing is redrawn or saved.
    auto* exam_slots = supervisor_data.find(exam_id);
    if (!exam_slots || slot_index < 0 || static_cast<std::size_t>(slot_index) >= exam_slots->size()) return;
    (*exam_slots)[static_cast<std::size_t>(slot_index)] =
        pick->id ? SupervisorSlot{pick->id, pick->name.toStdString()}
                 : SupervisorSlot{std::nullopt, empty_slot.toStdString()};
    // Redrawing stands outside guarded and before the save, so the pick is visible even when
    // storing it fails.
    render_table();
    guarded([this] {
        // Saving first puts the typed term and note into the store; _render_summary then recreates
        // both fields from there. In the reverse order, text typed since the last save would be
        // lost.
        save_supervisors();
        _render_summary();
    });
}

// The counter and the lists grow together, so that a list padded to supervisors_required stays
// that long. The new column lives only in the working grid; empty slots are not stored.
void ExamSupervisorAssignDialog::add_column() {
    ++supervisors_required;
    for (auto& [id, exam_slots] : supervisor_data)
        exam_slots.emplace_back(std::nullopt, empty_slot.toStdString());
    render_table();
}

// index_to_remove counts supervisor columns from 0, not grid columns. Removing 1 from the slots 4,
// 9, empty leaves 4, empty: later slots move one place left. The change reaches the store with the
// next save.
void ExamSupervisorAssignDialog::remove_column(int index_to_remove) {
    if (supervisors_required <= 1) {
        show_message(*this, QStringLiteral("حداقل یک ستون باید باقی بماند"), QStringLiteral("warning"));
        return;
    }
    for (auto& [id, exam_slots] : supervisor_data)
        if (index_to_remove >= 0 && static_cast<std::size_t>(index_to_remove) < exam_slots.size())
            exam_slots.erase(exam_slots.begin() + index_to_remove);
    --supervisors_required;
    render_table();
}

void ExamSupervisorAssignDialog::auto_assign() {
    guarded([this] {
        SupervisorGrid result = supervisor_vm->auto_assign_supervisors_from_schedule(
            exams, supervisors_required, supervisor_data);
        // Read before the move, since a moved-from grid can no longer tell whether anything was
        // suggested.
        const bool found = !result.empty();
        supervisor_data = std::move(result);
        render_table();
        save_supervisors();
        _render_summary();
        if (found)
            show_message(*this, QStringLiteral("✅ مراقبین پیشنهادی بر اساس برنامه درسی تکمیل شدند."),
                         QStringLiteral("info"), true, true);
        else
            show_message(
                *this,
                QStringLiteral("پیشنهاد مناسبی ارئه نشد از وجود برنامه هفتگی اطمینان حاصل کنید، منو > "
                               "برنامه هفتگی"),
                QStringLiteral("warning"), true, true);
    });
}

// Flattens the grid to a list of teacher ids per exam and stores it together with the footer
// texts. Callers wrap it in guarded, because a failure in the view model leaves as an exception
// and the success message is then not shown.
void ExamSupervisorAssignDialog::save_supervisors() {
    const std::string term = exam_type_edit ? exam_type_edit->text().toStdString() : std::string();
    const std::string note = extra_note_edit ? extra_note_edit->toPlainText().toStdString() : std::string();
    std::vector<std::pair<int, std::vector<int>>> assignments;
    // Empty slots and repeated ids are dropped while the order stays: slots 7, empty, 7, 3 become
    // 7, 3. This is why gaps between columns close up when the stored grid is loaded again.
    for (const ExamRow& exam : exams) {
        std::vector<int> ids;
        if (const auto* exam_slots = supervisor_data.find(*exam.id))
            for (const auto& [teacher_id, name] : *exam_slots)
                if (teacher_id && std::find(ids.begin(), ids.end(), *teacher_id) == ids.end())
                    ids.push_back(*teacher_id);
        // An exam without supervisors is still passed on, with an empty list, so the view model is
        // told about each exam in the table.
        assignments.emplace_back(*exam.id, std::move(ids));
    }
    supervisor_vm->assign_all_supervisors(assignments);
    supervisor_vm->save_footer(term, note);
    show_message(*this, QStringLiteral("✔️ اطلاعات مراقبین ذخیره شد."),
                 QStringLiteral("info"));
}

void ExamSupervisorAssignDialog::save_and_close_supervisors() {
    guarded([this] {
        save_supervisors();
        // Reached only when the save did not throw; otherwise the dialog stays open with the error
        // message and the user's entries.
        accept();
    });
}

void ExamSupervisorAssignDialog::print_table() {
    guarded([this] {
        save_supervisors();
        // deleteLater destroys the previous exporter once control is back in the event loop, not
        // in the middle of this call. The new one has the dialog as parent and goes with it at the
        // latest.
        if (table_exporter) table_exporter->deleteLater();
        table_exporter =
            new ExamSupervisorPDFExporter(exams, supervisor_data, supervisors_required, QString(), this);
        table_exporter->start();
        get_pdf_progress_dialog()->start(table_exporter);
    });
}

// Saves first, as print_table does, then produces letters grouped by teacher rather than by exam.
void ExamSupervisorAssignDialog::print_letter() {
    guarded([this] {
        save_supervisors();
        const SupervisorExamMap map = build_supervisor_exam_map();
        // Empty when no slot holds a teacher found in the loaded list. There is nobody to write to
        // then, so no exporter is created; the save above has already taken place.
        if (map.empty()) {
            show_message(*this, QStringLiteral("ابتدا جدول را کامل کنید یا از پیشنهاد هوشمند استفاده کنید."),
                         QStringLiteral("error"), true, true);
            return;
        }
        // Saving does not rebuild the side panel, so the fields still hold the text that was just
        // stored.
        const QString term = exam_type_edit ? exam_type_edit->text() : QString();
        const QString note = extra_note_edit ? extra_note_edit->toPlainText() : QString();
        if (letter_exporter) letter_exporter->deleteLater();
        letter_exporter = new ExamSupervisorLetterHTMLExporter(map, QString(), term, note, this);
        letter_exporter->start();
        get_pdf_progress_dialog()->start(letter_exporter);
    });
}

// Turns the grid round, from teachers per exam to exams per teacher. A teacher with the first and
// third exam gets one entry holding both, in the order of the exams list.
SupervisorExamMap ExamSupervisorAssignDialog::build_supervisor_exam_map() const {
    SupervisorExamMap map;
    for (const ExamRow& exam : exams) {
        const SupervisedExam listed{exam.subject, exam.date,
                                    get_day_name_by_index(exam.day_index.value_or(-1))};
        const auto* exam_slots = supervisor_data.find(*exam.id);
        if (!exam_slots) continue;
        for (const auto& [teacher_id, name] : *exam_slots) {
            if (!teacher_id) continue;
            // The slot holds just an id and a name, while the letter entry needs the full teacher
            // record. An id not in the list loaded at opening is left out.
            auto teacher = std::find_if(supervisors.begin(), supervisors.end(),
                                        [&](const Teacher& t) { return t.id == teacher_id; });
            if (teacher == supervisors.end()) continue;
            // Indexing creates the entry on the teacher's first exam and finds the same one for
            // later exams, so the exams add up.
            SupervisorEntry& entry = map[*teacher_id];
            entry.teacher = *teacher;
            entry.exams.push_back(listed);
        }
    }
    return map;
}

// ---- view

void ExamSupervisorAssignDialog::_setup_ui() {
    // Added first, so messages appear above the header and the grid.
    message_container = new QVBoxLayout();
    layout_->addLayout(message_container);
    _add_header();
    _setup_scroll_area();
    _add_buttons();
}

void ExamSupervisorAssignDialog::_add_header() {
    auto* header = new QWidget(this);
    auto* box = new QVBoxLayout(header);
    box->setContentsMargins(0, 0, 0, 8);
    box->setSpacing(2);
    auto* title = new QLabel(QStringLiteral("📌 مدیریت مراقب امتحانات"), header);
    title->setStyleSheet(
        QStringLiteral("font-weight: 700; font-size: 22px; color: #2e7d32; margin-bottom: 2px;"));
    auto* description = new QLabel(
        QStringLiteral(
            "📝 ترتیب اهمیت ندارد - موقع ذخیره ستون‌ها به ترتیب پر خواهد شد"),
        header);
    description->setStyleSheet(QStringLiteral("color: #555; font-size: 14px;"));
    box->addWidget(title);
    box->addWidget(description);
    layout_->addWidget(header);
}

// Puts the grid and the side panel next to each other with stretch factors 8 and 2; the panel also
// has a fixed width, so extra room goes to the grid. Each layout has to exist before the render
// call that fills it.
void ExamSupervisorAssignDialog::_setup_scroll_area() {
    auto* wrapper = new QWidget(this);
    auto* row = new QHBoxLayout(wrapper);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    layout_->addWidget(wrapper);

    auto* table_scroll = new QScrollArea(wrapper);
    table_scroll->setWidgetResizable(true);
    table_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* table_container = new QWidget();
    auto* container_layout = new QVBoxLayout(table_container);
    container_layout->setContentsMargins(0, 0, 0, 0);
    container_layout->setSpacing(0);
    container_layout->setAlignment(Qt::AlignTop);
    table = new QGridLayout();
    table->setSpacing(0);
    // Cells are created without a parent. Since the grid already belongs to the layout of
    // table_container, adding a cell to it also gives the cell that parent.
    container_layout->addLayout(table);
    render_table();
    table_scroll->setWidget(table_container);
    row->addWidget(table_scroll, 8);

    auto* summary_scroll = new QScrollArea(wrapper);
    summary_scroll->setWidgetResizable(true);
    summary_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    summary_card = new QWidget();
    summary_card->setObjectName(QStringLiteral("summary_card"));
    summary_card->setAttribute(Qt::WA_StyledBackground, true);
    summary_card->setStyleSheet(QStringLiteral(
        "background-color: #fff; border: 1px solid #ddd; border-radius: 8px; padding: 6px 7px;"));
    summary_layout = new QVBoxLayout(summary_card);
    summary_layout->setContentsMargins(2, 2, 2, 2);
    summary_layout->setSpacing(3);
    summary_scroll->setWidget(summary_card);
    summary_scroll->setFixedWidth(290);
    summary_scroll->setStyleSheet(QStringLiteral("border: none;"));
    row->addWidget(summary_scroll, 2);
    _render_summary();
}

void ExamSupervisorAssignDialog::_add_buttons() {
    auto* row = new QHBoxLayout();
    row->setAlignment(Qt::AlignRight);
    auto make = [&](const QString& caption, const char* colour,
                    void (ExamSupervisorAssignDialog::*action)()) {
        auto* b = new QPushButton(caption, this);
        b->setStyleSheet(button_style({.background_color = QString::fromLatin1(colour)}));
        // action is captured by value because the parameter is gone once make returns. The lambda
        // also drops the checked flag of clicked, which the action methods do not accept.
        connect(b, &QPushButton::clicked, this, [this, action] { (this->*action)(); });
        row->addWidget(b);
        return b;
    };
    add_column_button =
        make(QStringLiteral("➕ ستون مراقب جدید"), "#90caf9", &ExamSupervisorAssignDialog::add_column);
    auto_assign_button = make(QStringLiteral("پیشنهاد خودکار از برنامه هفتگی"), "#64b5f6",
                              &ExamSupervisorAssignDialog::auto_assign);
    print_table_button =
        make(QStringLiteral("چاپ جدول"), "#9e9e9e", &ExamSupervisorAssignDialog::print_table);
    save_and_close_button = make(QStringLiteral("ذخیره و بستن"), "#43a047",
                                 &ExamSupervisorAssignDialog::save_and_close_supervisors);
    layout_->addLayout(row);
}

// Makes one header cell; col_index matters only when removable is true, which is why the three
// fixed columns pass -1. Without a width the cell takes its size from the layout.
QWidget* ExamSupervisorAssignDialog::_header_cell(const QString& text, bool removable, int col_index,
                                                  int height, std::optional<int> width) {
    auto* cell = new QWidget();
    auto* box = new QVBoxLayout(cell);
    box->setContentsMargins(2, 2, 2, 2);
    auto* label = new QLabel(text, cell);
    label->setAlignment(Qt::AlignCenter);
    label->setFixedHeight(height);
    label->setStyleSheet(QStringLiteral(
        "background-color: #e3f2fd; font-weight: bold; font-size: 14px; border: 1px solid #90caf9; padding: 8px; "
        "border-radius: 4px;"));
    box->addWidget(label);
    if (removable) {
        auto* remove = new QPushButton(QStringLiteral("🗑 حذف"), cell);
        DialogEnterKeys::mark_discarding(remove);
        remove->setStyleSheet(
            QStringLiteral("background-color: #ffcdd2; border: none; border-radius: 6px; padding: 4px;"));
        // Deferred: the column's own button goes with the redraw.
        connect(remove, &QPushButton::clicked, this, [this, col_index] {
            // The queued call runs after the click has been fully handled. With this as its
            // context, it is dropped if the dialog is destroyed first.
            QMetaObject::invokeMethod(
                this, [this, col_index] { remove_column(col_index); }, Qt::QueuedConnection);
        });
        box->addWidget(remove);
    }
    if (width) cell->setFixedWidth(*width);
    return cell;
}

QWidget* ExamSupervisorAssignDialog::_data_cell(const QString& text) {
    auto* label = new QLabel(text);
    // Subjects come from user data; plain text shows any markup in them literally instead of
    // letting the label interpret it.
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral(
        "background-color: #ffffff; border: 1px solid #ccc; padding: 8px; font-size: 13px; border-radius: 4px;"));
    return label;
}

QString ExamSupervisorAssignDialog::_btn_style(bool selected) {
    return selected
               ? QStringLiteral(
                     "QPushButton { background-color: #c8e6c9; border: 1px solid #66bb6a; border-radius: 6px; "
                     "padding: 6px; } QPushButton:hover { background-color: #a5d6a7; }")
               : QStringLiteral(
                     "QPushButton { background-color: #ffebee; border: 1px solid #e57373; border-radius: 6px; "
                     "padding: 6px; } QPushButton:hover { background-color: #ffcdd2; }");
}

// Redraws the whole grid from exams and supervisor_data. Grid row 0 holds the headers and exams
// start at row 1; columns 0 to 2 are subject, day and date, so slot i sits in column i + 3. The
// third supervisor, i = 2, is in column 5 under the number 3.
void ExamSupervisorAssignDialog::render_table() {
    clear_layout(table, true);
    table->addWidget(_header_cell(QStringLiteral("نام درس"), false, -1, 64, 95), 0, 0);
    table->addWidget(_header_cell(QStringLiteral("روز"), false, -1, 64, 95), 0, 1);
    table->addWidget(_header_cell(QStringLiteral("تاریخ"), false, -1, 64, 95), 0, 2);
    for (int i = 0; i < supervisors_required; ++i)
        table->addWidget(_header_cell(QStringLiteral("مراقب ") + QString::number(i + 1), true, i), 0, i + 3);
    // The old entries point to buttons of the previous drawing. They have to go before new ones
    // are entered, as choose_for_slot reads teacher ids through this map.
    combo_map.clear();
    int r = 1;
    for (const ExamRow& exam : exams) {
        const int id = *exam.id;
        table->addWidget(_data_cell(QString::fromStdString(exam.subject)), r, 0);
        table->addWidget(_data_cell(day_name(exam)), r, 1);
        table->addWidget(_data_cell(QString::fromStdString(exam.date)), r, 2);
        const auto* exam_slots = supervisor_data.find(id);
        for (int i = 0; i < supervisors_required; ++i) {
            // Starts as an empty slot, so a list shorter than supervisors_required, or no list at
            // all, still fills its row with clickable buttons.
            SupervisorSlot slot{std::nullopt, empty_slot.toStdString()};
            if (exam_slots && static_cast<std::size_t>(i) < exam_slots->size())
                slot = (*exam_slots)[static_cast<std::size_t>(i)];
            const QString name = QString::fromStdString(slot.second);
            auto* button = new QPushButton(name.isEmpty() ? empty_slot : name);
            // These three properties are all that choose_for_slot knows about a click. An invalid
            // QVariant marks an unfilled slot, and optional_int reads it back as no teacher.
            button->setProperty("exam_id", id);
            button->setProperty("slot_index", i);
            button->setProperty("teacher_id", slot.first ? QVariant(*slot.first) : QVariant());
            button->setMaximumWidth(100);
            button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
            button->setCursor(Qt::PointingHandCursor);
            button->setStyleSheet(_btn_style(slot.first.has_value()));
            connect(button, &QPushButton::clicked, this, &ExamSupervisorAssignDialog::open_teacher_dialog);
            combo_map[{id, i}] = button;
            table->addWidget(button, r, i + 3);
        }
        ++r;
    }
}

QString ExamSupervisorAssignDialog::summary_markup() const {
    QString html = QStringLiteral(
        "<style>table { border-collapse: collapse; width: 100%; font-size: 13px; font-family: 'Fira Sans', Tahoma, "
        "sans-serif; }th, td { border: 1px solid #ccc; padding: 6px 8px; text-align: center; }th { "
        "background-color: #a5d6a7; color: #1b5e20; font-weight: 700; }tr:nth-child(even) { background-color: "
        "#f1f8e9; }</style><table><tr><th>👤 نام دبیر</th><th>📅 تعداد</th></tr>");
    // Names go into rich text, so they are escaped; a name containing < would otherwise break the
    // table.
    for (const auto& [name, count] :
         ExamSupervisorsViewModel::get_supervisor_assignment_summary(exams, supervisor_data))
        html += QStringLiteral("<tr><td>") + escape_html(QString::fromStdString(name)) +
                QStringLiteral("</td><td>") + QString::number(count) + QStringLiteral("</td></tr>");
    html += QStringLiteral("</table>");
    return html;
}

// Replaces the whole side panel, including the term and note fields, the letter button and the
// summary. exam_type_edit and extra_note_edit point to new widgets afterwards, so pointers to the
// old ones must not be kept across this call.
void ExamSupervisorAssignDialog::_render_summary() {
    clear_layout(summary_layout, true);
    const QString field_style = QStringLiteral(
        "QLineEdit, QTextEdit { background-color: #fff; border: 1px solid #ccc; border-radius: 6px; padding: 6px "
        "8px; font-size: 13px; color: #333; } QLineEdit:focus, QTextEdit:focus { border-color: #4caf50; outline: "
        "none; }");

    auto* top = new QWidget();
    auto* top_box = new QVBoxLayout(top);
    top_box->setContentsMargins(0, 0, 0, 0);
    top_box->setSpacing(0);
    auto* term_label = new QLabel(QStringLiteral("نوبت امتحانی یا ترم:"), top);
    term_label->setStyleSheet(QStringLiteral("border: None"));
    exam_type_edit = new QLineEdit(top);
    exam_type_edit->setFixedHeight(36);
    exam_type_edit->setPlaceholderText(QStringLiteral("مثلاً نوبت اول سال ..."));
    // Filled from the view model rather than from the previous field; a term that was never stored
    // gives an empty field, which shows the placeholder.
    exam_type_edit->setText(QString::fromStdString(supervisor_vm->get_term().value_or("")));
    exam_type_edit->setStyleSheet(field_style);
    auto* note_label = new QLabel(QStringLiteral("توضیحات کوتاه جهت درج مثلا ساعت ...:"), top);
    note_label->setStyleSheet(QStringLiteral("border: None"));
    extra_note_edit = new QTextEdit(top);
    extra_note_edit->setFixedHeight(140);
    extra_note_edit->setAlignment(Qt::AlignRight);
    extra_note_edit->setPlaceholderText(QStringLiteral(
        "ساعت برگزاری آزمون‌ها 8 صبح می‌باشد. لطفاً 20 دقیقه پیش از آن حضور به هم رسانید."));
    extra_note_edit->setPlainText(QString::fromStdString(supervisor_vm->get_note().value_or("")));
    extra_note_edit->setStyleSheet(field_style);
    letter_button = new QPushButton(QStringLiteral("📄 تولید نامه به مراقب"), top);
    letter_button->setStyleSheet(button_style({.background_color = QStringLiteral("#4caf50")}));
    connect(letter_button, &QPushButton::clicked, this, &ExamSupervisorAssignDialog::print_letter);
    for (QWidget* w : std::initializer_list<QWidget*>{term_label, exam_type_edit, note_label, extra_note_edit,
                                                      letter_button})
        top_box->addWidget(w);
    summary_layout->addWidget(top);

    auto* scroll = new QScrollArea();
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(QStringLiteral("border: none;"));
    auto* content = new QWidget();
    auto* content_box = new QVBoxLayout(content);
    content_box->setContentsMargins(0, 0, 0, 0);
    content_box->setSpacing(0);
    auto* title = new QLabel(QStringLiteral("📊 خلاصه وضعیت تخصیص"), content);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(
        QStringLiteral("font-weight: 700; font-size: 16px; margin-bottom: 12px; color: #2e7d32;"));
    auto* summary = summary_label = new QLabel(content);
    summary->setTextFormat(Qt::RichText);
    // The counts are taken from supervisor_data at this moment and do not follow later changes
    // until the panel is rendered again.
    summary->setText(summary_markup());
    summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    summary->setWordWrap(true);
    summary->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    content_box->addWidget(title);
    content_box->addWidget(summary);
    content_box->addStretch();
    scroll->setWidget(content);
    summary_layout->addWidget(scroll, 0, Qt::AlignHCenter);
}

}  // namespace tavirel
