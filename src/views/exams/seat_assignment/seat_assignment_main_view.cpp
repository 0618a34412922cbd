/*
 * Lets a school set up exam rooms and grade groups, numbers the seats of its students and prints
 * the result as lists and cards. The page edits room_configs, grouped_grades and remaining_grades,
 * and get_config gathers these with the chosen method into the setting that save_config passes to
 * the seat view model. Showing the page reads that setting back through reset_from_storage.
 * handle_assign validates the setup and has the view model fill its assignments, which the print
 * handlers need before they start an exporter. Table rows and list indices must stay in step,
 * since removal goes by position.
 */
#include "views/exams/seat_assignment/seat_assignment_main_view.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDebug>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "di/exam_viewmodel_providers.h"
#include "di/helper_providers.h"
#include "di/student_record_providers.h"
#include "di/viewmodel_providers.h"
#include "utils/error_text.h"
#include "viewmodels/classroom_from_students_view_model.h"
#include "viewmodels/exam/seat_assignment_view_model.h"
#include "viewmodels/grade_view_model.h"
#include "viewmodels/major_view_model.h"
#include "viewmodels/school_view_model.h"
#include "viewmodels/student_view_model.h"
#include "views/components/pdf/handle_pdf_generation.h"
#include "views/components/style/button_style.h"
#include "views/components/style/combo_style.h"
#include "views/components/style/scrollbar_styles.h"
#include "views/components/style/table_styles.h"
#include "views/exams/attendance_list_pdf_exporter.h"
#include "views/exams/seat_assignment/add_grade_group_dialog.h"
#include "views/exams/seat_assignment/add_room_dialog.h"
#include "views/exams/seat_assignment/seat_assignment_pdf_exporter.h"
#include "views/exams/seat_assignment/seat_card_pdf_exporter.h"

namespace tavirel {

namespace {

// Gives an empty text when the view model has left no message.
QString vm_error(const SeatAssignmentViewModel& vm) {
    return QString::fromStdString(vm.error_message.value_or(std::string()));
}

// "پایه هفتم، پایه هشتم"
QString group_display_name(const std::vector<Grade>& grades) {
    QStringList parts;
    for (const Grade& g : grades)
        parts << QStringLiteral("پایه ") + QString::fromStdString(g.name.value_or(""));
    return parts.join(QStringLiteral("، "));
}

// A missing id matches nothing, so a grade without an id never counts as a member of a group.
bool contains_id(const std::vector<int>& ids, const std::optional<int>& id) {
    return id && std::find(ids.begin(), ids.end(), *id) != ids.end();
}

// Made without a parent; setCellWidget hands it to the table, which then owns it.
QPushButton* delete_button() {
    auto* b = new QPushButton(QStringLiteral("حذف"));
    b->setFixedSize(50, 24);
    return b;
}

}  // namespace

// One opener shared by every instance of the page, empty until some other code assigns it.
// handle_assign calls it when the classes or students are not ready, and shows the reason as a
// message while it is empty.
SeatAssignmentMainView::ClassroomEditorOpener& SeatAssignmentMainView::classroom_editor_opener() {
    static ClassroomEditorOpener opener;
    return opener;
}

// Fetches the view models first, since init_ui already uses them. A failed read of the school or
// the grades is kept as text and shown only after init_ui, when the page has its message area; the
// page still opens, with whatever was read before the failure.
SeatAssignmentMainView::SeatAssignmentMainView() {
    grade_vm = get_grade_viewmodel();
    student_vm = get_student_viewmodel();
    classroom_from_student_vm = get_classroom_from_students_viewmodel();
    seat_assign_vm = get_seat_assigment_viewmodel();
    major_vm = get_major_viewmodel();
    school_vm = get_school_viewmodel();
    QString failure;
    try {
        school = school_vm->get_single_school();
        all_grades = grade_vm->get_school_all_grades();
    } catch (const std::exception& e) {
        failure = error_text(e);
    }
    remaining_grades = all_grades;
    init_ui();
    if (!failure.isEmpty()) show_message(*this, failure, QStringLiteral("error"));
}

// Defined here, where the exporter types are complete, as deleting them through a smart pointer
// requires.
SeatAssignmentMainView::~SeatAssignmentMainView() = default;

// Runs an action for a slot and turns a std::exception into a log line and an error card. Qt does
// not support exceptions that leave a slot, so work that may throw while handling a signal goes
// through here.
void SeatAssignmentMainView::guarded(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        qWarning().noquote() << "seat numbering:" << e.what();
        show_message(*this, error_text(e), QStringLiteral("error"));
    }
}

// Builds the page from top to bottom: messages, the three sections side by side, then the bar of
// action buttons, all inside one scroll area. The two count updates come last because they touch
// widgets that the section builders create.
void SeatAssignmentMainView::init_ui() {
    auto* content = new QWidget();
    scroll_layout = new QVBoxLayout(content);
    scroll_layout->setContentsMargins(0, 0, 0, 0);
    scroll_layout->setSpacing(1);
    // Made ahead of the sections, because loading the majors while they are built can already call
    // show_message.
    message_container = new QVBoxLayout();
    scroll_layout->addLayout(message_container);

    auto* top = new QHBoxLayout();
    const auto section = [this](QLayout* inner) {
        auto* w = new QWidget();
        auto* l = new QVBoxLayout(w);
        l->addLayout(inner);
        w->setSizePolicy(sizePolicy());
        w->setMinimumWidth(250);
        return w;
    };
    method_section = section(build_method_selection());
    room_section = section(build_room_section());
    grade_group_section = section(build_grade_group_section());
    top->addWidget(method_section, 2);
    top->addWidget(room_section, 2);
    top->addWidget(grade_group_section, 2);
    scroll_layout->addLayout(top);

    auto* bar = new QFrame();
    bar->setStyleSheet(QStringLiteral("background-color: #fff; border-top: 1px solid #ccc;"));
    auto* bar_layout = new QHBoxLayout(bar);
    bar_layout->setContentsMargins(16, 8, 16, 8);
    bar_layout->setSpacing(5);
    // Creates a button of the bar and connects it straight to a handler without arguments, so
    // guarded is not applied at this point.
    const auto make = [&](const QString& caption, const QString& colour,
                          void (SeatAssignmentMainView::*slot)()) {
        auto* b = new QPushButton(caption);
        b->setStyleSheet(button_style({.background_color = colour}));
        connect(b, &QPushButton::clicked, this, slot);
        bar_layout->addWidget(b);
        return b;
    };
    assign_button = make(QStringLiteral("🎯 تولید شماره صندلی"), QStringLiteral("green"),
                         &SeatAssignmentMainView::handle_assign);
    export_table_pdf_button = make(QStringLiteral("📋 چاپ لیست شماره\u200cها"), QStringLiteral("#17a2b8"),
                                   &SeatAssignmentMainView::handle_export_table_pdf);
    export_pdf_button = make(QStringLiteral("🚪 چاپ کارت شماره صندلی "), QStringLiteral("#007bff"),
                             &SeatAssignmentMainView::handle_export_pdf);
    export_pdf_attendance_list = make(QStringLiteral("📋 چاپ لیست حضور و غیاب "), QStringLiteral("#7b68ee"),
                                      &SeatAssignmentMainView::handle_export_attendance_pdf);
    scroll_layout->addWidget(bar);

    auto* scroll = new QScrollArea();
    scroll->setStyleSheet(get_scrollbar_style());
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    auto* page_layout = new QVBoxLayout(this);
    page_layout->addWidget(scroll);

    update_group_section_count();
    update_room_section_count();
}

// --- method, major and first number ---

QVBoxLayout* SeatAssignmentMainView::build_method_selection() {
    auto* layout = new QVBoxLayout();
    simultaneous_radio =
        new QRadioButton(QStringLiteral("همزمان (همه پایه\u200cها با هم، هر دانش\u200cآموز یک صندلی)"));
    grouped_radio =
        new QRadioButton(QStringLiteral("ترکیبی متفاوت (برای پایه\u200cهای مختلف متفاوت، صندلی مشترک)"));
    simultaneous_radio->setChecked(true);
    method_group = new QButtonGroup(this);
    method_group->addButton(simultaneous_radio);
    method_group->addButton(grouped_radio);
    // buttonClicked answers to the user's clicks and not to setChecked, so load_config can restore
    // the method without running on_method_changed. A click on the method already chosen does run
    // it.
    connect(method_group, &QButtonGroup::buttonClicked, this, [this] { on_method_changed(); });

    auto* heading = new QLabel(QStringLiteral("<b>روش برگزاری امتحانات مدرسه را انتخاب کنید:</b>"));
    layout->addWidget(heading);
    layout->addWidget(simultaneous_radio);
    layout->addWidget(grouped_radio);
    auto* description = new QLabel(QStringLiteral(
        "<b></b><hr>"
        "<b>✅ همه پایه\u200cها به\u200cصورت همزمان:</b><br>"
        "در این حالت، همه دانش\u200cآموزان به\u200cصورت همزمان امتحان می\u200cدهند. بنابراین، به تعداد کافی "
        "<u>صندلی و فضای فیزیکی</u> نیاز دارید. هر دانش\u200cآموز دارای یک <u>شماره صندلی منحصربه\u200cفرد</u> "
        "است و هیچ اشتراکی بین پایه\u200cها وجود ندارد.<br><br>"
        "<b>✅ گروه\u200cبندی شده (غیرهمزمان):</b><br>"
        "در این روش، پایه\u200cها به صورت جداگانه یا گروهی در زمان\u200cهای متفاوت امتحان می\u200cدهند. برای "
        "مثال:<br>"
        "⏰ پایه\u200cهای هفتم و هشتم ساعت ۸ صبح<br>"
        "⏰ پایه نهم ساعت ۱۰ صبح<br>"
        "در این حالت، <u>صندلی\u200cها بین پایه\u200cها به صورت مشترک</u> استفاده می\u200cشوند و نیاز به فضای "
        "کمتری خواهد بود."));
    description->setWordWrap(true);
    layout->addWidget(description);

    // Connected before they are filled: building the section already
    // discards any earlier run, so a new tab starts without results.
    major_dropdown = new QComboBox();
    connect(major_dropdown, &QComboBox::currentIndexChanged, this,
            [this] { guarded([this] { on_method_changed(); }); });
    start_seat_spin = new QSpinBox();
    connect(start_seat_spin, &QSpinBox::valueChanged, this,
            [this] { guarded([this] { on_method_changed(); }); });
    // A new spin box stands at 0, so this range moves it to 1 and already emits valueChanged. The
    // handler then runs before the group section exists, which update_group_section_count allows
    // for; the radio buttons must exist by now, as on_method_changed reads one.
    start_seat_spin->setRange(1, 999);
    start_seat_spin->setValue(1);

    auto* row = new QHBoxLayout();
    row->addWidget(new QLabel(QStringLiteral("✅ تولید برای:")));
    row->addWidget(major_dropdown);
    row->addWidget(new QLabel(QStringLiteral("شروع شماره:")));
    row->addWidget(start_seat_spin);
    layout->addLayout(row);
    guarded([this] { _load_major_data(); });
    layout->addStretch();
    major_dropdown->setStyleSheet(get_combo_style());
    start_seat_spin->setStyleSheet(get_combo_style());
    return layout;
}

// Fills the selector and maps each major's name to its id. The first entry, for all majors, is
// left out of the map on purpose of the lookup in handle_assign: a text not found there means no
// filter by major. It is added before the majors are read, so it is there even without a school or
// when the read throws.
void SeatAssignmentMainView::_load_major_data() {
    major_id_map.clear();
    major_dropdown->addItem(QStringLiteral("همه رشته\u200cها"));
    if (!school) return;
    for (const Major& m : major_vm->get_school_majors(*school)) {
        const QString text = QString::fromStdString(m.name.value_or(""));
        major_dropdown->addItem(text);
        if (m.id) major_id_map[text] = *m.id;
    }
}

// Runs when the method, the major or the first number changes, since numbers made under the old
// choice no longer fit. The groups are kept when the method becomes simultaneous, and the new
// method is stored with the next save_config call.
void SeatAssignmentMainView::on_method_changed() {
    if (!grouped_radio->isChecked()) update_group_section_count();
    seat_assign_vm->clean_result();
}

// --- rooms ---

QVBoxLayout* SeatAssignmentMainView::build_room_section() {
    auto* layout = new QVBoxLayout();
    room_table = new QTableWidget(0, 3);
    room_table->setHorizontalHeaderLabels(
        {QStringLiteral("نام اتاق"), QStringLiteral("ظرفیت"), QStringLiteral("عملیات")});
    room_table->horizontalHeader()->setStretchLastSection(true);
    room_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    room_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    room_table->setStyleSheet(get_table_style());
    empty_label = new QLabel(QStringLiteral("هنوز هیچ اتاقی اضافه نشده است."));
    empty_label->setAlignment(Qt::AlignCenter);
    add_room_btn = new QPushButton();
    add_room_btn->setStyleSheet(button_style(QStringLiteral("sms_normal")));
    connect(add_room_btn, &QPushButton::clicked, this,
            [this] { guarded([this] { open_add_room_dialog(); }); });

    auto* box = new QGroupBox(QStringLiteral("پیکربندی اتاق\u200cها"));
    auto* box_layout = new QVBoxLayout(box);
    box_layout->addWidget(empty_label);
    box_layout->addWidget(room_table);
    box_layout->addWidget(add_room_btn);
    layout->addWidget(box);
    return layout;
}

// The room goes into room_configs before its row is added, because add_room_row saves the setting
// and updates the count from that list.
void SeatAssignmentMainView::open_add_room_dialog() {
    AddRoomDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted) return;
    const auto room = dialog.get_room_config();
    if (!room) return;
    room_configs.push_back(room);
    add_room_row(room);
}

// Appends the row for a room that must already be in room_configs at the same position. It also
// saves, so each room added is stored at once.
void SeatAssignmentMainView::add_room_row(const std::shared_ptr<RoomConfig>& room) {
    const int row = room_table->rowCount();
    room_table->insertRow(row);
    room_table->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(room->name.value_or(""))));
    room_table->setItem(row, 1, new QTableWidgetItem(QString::number(room->capacity.value_or(0))));
    auto* remove = delete_button();
    // The button holds the room weakly, so room_configs decides how long it lives. The lock below
    // keeps the room alive while remove_room_row erases it from the list.
    const std::weak_ptr<RoomConfig> weak = room;
    connect(remove, &QPushButton::clicked, this, [this, weak] {
        if (auto r = weak.lock()) guarded([&] { remove_room_row(r); });
    });
    room_table->setCellWidget(row, 2, remove);
    save_config();
    update_room_section_count();
}

// Finds the room by pointer identity, so two rooms with equal name and capacity are told apart.
// Its index in room_configs is also its table row, which holds as long as both are changed
// together; a room no longer listed is ignored.
void SeatAssignmentMainView::remove_room_row(const std::shared_ptr<RoomConfig>& room) {
    const auto it = std::find(room_configs.begin(), room_configs.end(), room);
    if (it == room_configs.end()) return;
    const int row = static_cast<int>(it - room_configs.begin());
    room_configs.erase(it);
    room_table->removeRow(row);
    update_room_section_count();
    save_config();
}

// Shows either the table or the empty notice, never both, and puts the number of rooms in the
// button's caption. Call it after room_configs has changed.
void SeatAssignmentMainView::update_room_section_count() {
    add_room_btn->setText(QStringLiteral("➕ افزودن اتاق (") + QString::number(room_configs.size()) +
                          QStringLiteral(")"));
    room_table->setVisible(!room_configs.empty());
    empty_label->setVisible(room_configs.empty());
}

// --- grade groups ---

QVBoxLayout* SeatAssignmentMainView::build_grade_group_section() {
    auto* layout = new QVBoxLayout();
    group_table = new QTableWidget(0, 2);
    group_table->setHorizontalHeaderLabels({QStringLiteral("گروه پایه\u200cها"), QStringLiteral("عملیات")});
    group_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    group_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    group_table->setStyleSheet(get_table_style());
    group_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    group_table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    group_empty_label = new QLabel(QStringLiteral("هیچ گروهی هنوز تعریف نشده است."));
    group_empty_label->setAlignment(Qt::AlignCenter);
    add_group_btn = new QPushButton(QStringLiteral("افزودن گروه جدید"));
    add_group_btn->setStyleSheet(button_style(QStringLiteral("sms_normal")));
    connect(add_group_btn, &QPushButton::clicked, this, [this] { guarded([this] { add_grade_group(); }); });

    auto* box = new QGroupBox(QStringLiteral("تعریف گروه\u200cهای پایه"));
    auto* box_layout = new QVBoxLayout(box);
    box_layout->addWidget(group_empty_label);
    box_layout->addWidget(group_table);
    box_layout->addWidget(add_group_btn);
    layout->addWidget(box);
    return layout;
}

// Moves the chosen grades out of remaining_grades into a new group, which keeps a grade from being
// offered for a second group. The dialog refers to remaining_grades directly, so the list is
// replaced only after exec() has returned.
void SeatAssignmentMainView::add_grade_group() {
    AddGradeGroupDialog dialog(remaining_grades, this);
    if (dialog.exec() != QDialog::Accepted) return;
    const std::vector<int> group_ids = dialog.get_selected_ids();
    std::vector<Grade> grades;
    std::vector<Grade> still_remaining;
    // Splits the list in two while keeping its order: from ids 1, 2 and 3 with {1, 2} chosen,
    // grades gets 1 and 2 and still_remaining gets 3.
    for (const Grade& g : remaining_grades)
        (contains_id(group_ids, g.id) ? grades : still_remaining).push_back(g);
    grouped_grades.push_back(group_ids);
    add_grade_group_row(group_ids, grades);
    remaining_grades = std::move(still_remaining);
    update_group_section_count();
    save_config();
}

// Appends the row of a group that the caller has already put in grouped_grades at the same index.
// Unlike add_room_row it does not save; add_grade_group does so once remaining_grades is up to
// date as well.
void SeatAssignmentMainView::add_grade_group_row(const std::vector<int>&,
                                                 const std::vector<Grade>& group_grades) {
    const int row = group_table->rowCount();
    group_table->insertRow(row);
    group_table->setItem(row, 0, new QTableWidgetItem(group_display_name(group_grades)));
    auto* remove = delete_button();
    connect(remove, &QPushButton::clicked, this, [this] { guarded([this] { remove_group_row(); }); });
    group_table->setCellWidget(row, 1, remove);
    update_group_section_count();
}

// Deletes the group whose button was clicked and frees its grades for other groups. It depends on
// sender(), which is set while a signal connected with this page as context is being delivered;
// called in any other way it does nothing.
void SeatAssignmentMainView::remove_group_row() {
    const QObject* button = sender();
    if (!button) return;
    // The row is found at click time, so every button removes its own
    // group after earlier rows have gone.
    int row = -1;
    for (int r = 0; r < group_table->rowCount(); ++r)
        if (group_table->cellWidget(r, 1) == button) row = r;
    // The row doubles as the index into grouped_grades, so it is checked against that list before
    // use. After the first of three groups is removed, the last button is found at row 1, which is
    // also where its group now stands.
    if (row < 0 || row >= static_cast<int>(grouped_grades.size())) return;
    // A copy, because the ids are still needed after the entry is erased.
    const std::vector<int> group_ids = grouped_grades[row];
    group_table->removeRow(row);
    grouped_grades.erase(grouped_grades.begin() + row);
    // The group holds ids alone, so the grades themselves come from all_grades. Those already
    // listed are skipped to avoid offering one twice, and the others go to the end of the list,
    // not back to their old place.
    for (const Grade& g : all_grades) {
        if (!contains_id(group_ids, g.id)) continue;
        const bool listed = std::any_of(remaining_grades.begin(), remaining_grades.end(),
                                        [&](const Grade& r) { return r.id == g.id; });
        if (!listed) remaining_grades.push_back(g);
    }
    update_group_section_count();
    save_config();
}

void SeatAssignmentMainView::update_group_section_count() {
    if (!add_group_btn || !group_table || !group_empty_label) return;  // not built yet
    add_group_btn->setText(QStringLiteral("➕ افزودن گروه پایه (") + QString::number(grouped_grades.size()) +
                           QStringLiteral(")"));
    group_table->setVisible(!grouped_grades.empty());
    group_empty_label->setVisible(grouped_grades.empty());
}

// --- the setting ---

SeatAssignmentConfig SeatAssignmentMainView::get_config() const {
    // Builds a separate snapshot from the page, copying the rooms, so later edits do not reach a
    // setting already handed over. The groups are included even under the simultaneous method.
    SeatAssignmentConfig c;
    c.number_of_rooms = static_cast<int>(room_configs.size());
    c.include_student_name_on_paper = true;
    const bool grouped = grouped_radio && grouped_radio->isChecked();
    c.method = grouped ? GROUPED_METHOD : SIMULTANEOUS_METHOD;
    c.simultaneous_exam = !grouped;
    c.grouped_grades = grouped_grades;
    for (const auto& room : room_configs) c.room_configs.push_back(*room);
    // Largest rooms first, with rooms of equal capacity kept in the order they were added:
    // capacities 20, 35, 20 become 35, 20, 20. This sorts the copy alone; room_configs must keep
    // its order, because it mirrors the table rows.
    std::stable_sort(c.room_configs.begin(), c.room_configs.end(),
                     [](const RoomConfig& a, const RoomConfig& b) {
                         return a.capacity.value_or(0) > b.capacity.value_or(0);
                     });
    return c;
}

// Passes the whole current setting to the view model and has it stored. A failed save is shown as
// a message and not reported to the caller, and the page keeps its edits.
void SeatAssignmentMainView::save_config() {
    seat_assign_vm->set_config(get_config());
    if (!seat_assign_vm->save_config())
        show_message(*this, vm_error(*seat_assign_vm), QStringLiteral("error"));
}

// Replaces the page's rooms, groups and method with the stored ones. When loading fails it returns
// before changing anything, so after reset_from_storage the page stays with empty tables.
void SeatAssignmentMainView::load_config() {
    if (!seat_assign_vm->load_config()) {
        show_message(*this, vm_error(*seat_assign_vm), QStringLiteral("error"));
        return;
    }
    const SeatAssignmentConfig loaded = *seat_assign_vm->config;
    grouped_grades = loaded.grouped_grades;
    room_configs.clear();
    for (const auto& room : loaded.room_configs) room_configs.push_back(std::make_shared<RoomConfig>(room));
    // Start again from all grades; the loop over the groups below takes out those that are already
    // placed.
    remaining_grades = all_grades;
    room_table->setRowCount(0);
    group_table->setRowCount(0);
    (loaded.simultaneous_exam ? simultaneous_radio : grouped_radio)->setChecked(true);
    // Each call saves the setting again, so the lists and the method must already hold the loaded
    // values here. Were grouped_grades filled later, these saves would write a setting without
    // groups.
    for (const auto& room : std::vector(room_configs)) add_room_row(room);
    // Turns the stored ids back into grades for the row's text. An id that matches no current
    // grade adds no name, yet stays in grouped_grades.
    for (const auto& group : grouped_grades) {
        std::vector<Grade> grades;
        for (const Grade& g : all_grades)
            if (contains_id(group, g.id)) grades.push_back(g);
        std::erase_if(remaining_grades, [&](const Grade& g) { return contains_id(group, g.id); });
        add_grade_group_row(group, grades);
    }
    show_message(*this, QStringLiteral("تنظیمات قبلی شما با موفقیت بارگذاری شد."), QStringLiteral("success"));
}

// Empties the page and fills it from storage. The grades are read first: if that throws, the lists
// and tables still hold what they held before.
void SeatAssignmentMainView::reset_from_storage() {
    all_grades = grade_vm->get_school_all_grades();
    remaining_grades = all_grades;
    grouped_grades.clear();
    room_configs.clear();
    group_table->setRowCount(0);
    room_table->setRowCount(0);
    update_group_section_count();
    update_room_section_count();
    load_config();
}

// Reads everything again on each show event, so grades changed elsewhere appear when the user
// comes back to the page.
void SeatAssignmentMainView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    guarded([this] { reset_from_storage(); });
}

// Checks the setup and reports the first problem found. One room is enough for the simultaneous
// method; the grouped one also needs a group, and no grade may be left over. With grades 7, 8 and
// 9 and a single group of 7 and 8, it fails and names grade 9.
bool SeatAssignmentMainView::validate_config() {
    const auto fail = [this](const QString& text) {
        show_message(*this, text, QStringLiteral("error"));
        return false;
    };
    if (room_configs.empty()) return fail(QStringLiteral("حداقل یک اتاق باید تعریف شود."));
    if (grouped_radio->isChecked()) {
        if (grouped_grades.empty())
            return fail(QStringLiteral("در حالت ترکیبی باید حداقل یک گروه پایه تعریف شود."));
        if (!remaining_grades.empty()) {
            QStringList names;
            for (const Grade& g : remaining_grades)
                names << QStringLiteral("پایه ") + QString::fromStdString(g.name.value_or(""));
            return fail(QStringLiteral("پایه\u200cهای زیر هنوز در هیچ گروهی قرار نگرفته\u200cاند:\n") +
                        names.join(QStringLiteral("، ")));
        }
    }
    return true;
}

// Makes the seat numbers in fixed steps: readiness of classes and students, validation, saving,
// choice of students, then the plan. Each step that fails shows its reason, or opens the classroom
// editor, and ends the run; a failed save is the exception, being shown without stopping it.
void SeatAssignmentMainView::handle_assign() {
    guarded([this] {
        show_message(*this, QStringLiteral("در حال تخصیص شماره\u200cها لطفا کمی صبر کنید..............."),
                     QStringLiteral("info"));
        const auto [ready, why] = classroom_from_student_vm->check_classroom_and_students_ready();
        if (!ready) {
            if (auto& opener = classroom_editor_opener())
                opener(this);
            else
                show_message(*this, QString::fromStdString(why), QStringLiteral("error"));
            return;
        }
        // Takes the waiting message away before validation, which may put up a message of its own.
        clear_error_messages();
        if (!validate_config()) return;
        const SeatAssignmentConfig config = get_config();
        save_config();
        seat_assign_vm->set_config(config);
        const int first_seat = start_seat_spin->value();
        // The entry for all majors is not in the map, so the search ends at end() and the students
        // are not filtered. For a major with id 4, those whose major_id differs from 4 are removed
        // below.
        const auto major = major_id_map.find(major_dropdown->currentText());
        const bool one_major = major != major_id_map.end();
        std::vector<Student> students = student_vm->get_all_students(true, true, one_major);
        if (one_major) std::erase_if(students, [&](const Student& s) { return s.major_id != major->second; });
        if (students.empty()) {
            show_message(*this, QStringLiteral("با این شرایط دانش\u200cآموزی یافت نشد."),
                         QStringLiteral("error"));
            return;
        }
        if (!seat_assign_vm->generate_seating_plan(students, first_seat)) {
            show_message(*this, vm_error(*seat_assign_vm), QStringLiteral("error"));
            return;
        }
        show_message(
            *this,
            QStringLiteral("شماره صندلی\u200cها تخصیص یافت، اکنون می\u200cتوانید گزارش مورد نظر را دریافت "
                           "کنید."),
            QStringLiteral("success"));
    });
}

void SeatAssignmentMainView::clear_error_messages() {
    if (message_card) message_card->dismiss();
}

// --- printing ---

bool SeatAssignmentMainView::ready_to_print() {
    if (seat_assign_vm->assignments.empty()) {
        show_message(*this, QStringLiteral("❗ ابتدا باید شماره صندلی\u200cها تولید شوند."),
                     QStringLiteral("error"));
        return false;
    }
    show_message(
        *this,
        QStringLiteral("در حال تولید pdf لطفا کمی صبر کنید. در دانلود\u200cها ذخیره خواهد شد، اگر فایل قبلی "
                       "وجود دارد ابتدا حذف کنید."),
        QStringLiteral("info"));
    return true;
}

// Lets the shared progress dialog track an exporter; the handlers call it right after starting
// one.
void SeatAssignmentMainView::follow(QObject* exporter) { get_pdf_progress_dialog()->start(exporter); }

void SeatAssignmentMainView::handle_export_table_pdf() {
    if (!ready_to_print()) return;
    // Kept in a member so that the exporter outlives this handler; the next print of the list
    // replaces it. Without a school a blank School is passed on.
    table_exporter =
        std::make_unique<SeatAssignmentPDFExporter>(seat_assign_vm->assignments, school.value_or(School{}),
                                                    QString(), nullptr, get_config().simultaneous_exam);
    table_exporter->start();
    follow(table_exporter.get());
}

// Follows the same steps as the seat list, but inside guarded, so an exception while the exporter
// is made or started becomes an error card.
void SeatAssignmentMainView::handle_export_attendance_pdf() {
    guarded([this] {
        if (!ready_to_print()) return;
        attendance_exporter = std::make_unique<AttendanceListPDFExporter>(seat_assign_vm->assignments,
                                                                          school.value_or(School{}));
        attendance_exporter->start();
        follow(attendance_exporter.get());
    });
}

// Prints the seat cards from the same assignments. The school is passed as it is here, possibly
// empty, where the two list exporters receive a blank one instead.
void SeatAssignmentMainView::handle_export_pdf() {
    if (!ready_to_print()) return;
    exporter =
        std::make_unique<SeatCardPDFExporter>(seat_assign_vm->assignments, QString(), nullptr, school, true);
    exporter->start();
    follow(exporter.get());
}

}  // namespace tavirel
