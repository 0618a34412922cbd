/*
 * Shows students in a table that fills in steps and offers actions for each row. Showing the
 * widget refills the class combo and runs load_students, which picks one of three queries, stores
 * the result in all_students and leaves the rows to short timers. loaded_count marks how far into
 * all_students the table has got, so a reload resets it together with the table. Each new row
 * requests a photo, and the reply arrives by signal and finds its label through
 * student_image_labels. Several actions go through openers that may be empty, in which case a
 * notice appears instead.
 */
#include "views/students/students_list.h"

#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>
#include <exception>

#include "di/helper_providers.h"
#include "di/student_record_providers.h"
#include "di/viewmodel_providers.h"
#include "utils/age_calculator.h"
#include "utils/error_text.h"
#include "utils/student_image_fetcher_thread.h"
#include "viewmodels/classroom_from_students_view_model.h"
#include "viewmodels/grade_view_model.h"
#include "viewmodels/major_view_model.h"
#include "viewmodels/school_view_model.h"
#include "viewmodels/student_payment/student_payment_view_model.h"
#include "viewmodels/student_view_model.h"
#include "views/components/dialog/alert_dialog.h"
#include "views/components/dialog/dialog_enter_keys.h"
#include "views/components/dialog/message_box.h"
#include "views/components/pdf/handle_pdf_generation.h"
#include "views/components/pdf/phone_field.h"
#include "views/components/phone_field_delegate.h"
#include "views/components/rounded_hover_image.h"
#include "views/components/style/button_style.h"
#include "views/components/style/search_input_style.h"
#include "views/components/style/table_styles.h"
#include "views/components/toast.h"
#include "views/components/whole_header_labels.h"
#include "views/student_payments/export/student_all_payments_report_to_pdf.h"
#include "views/students/add_students/add_student_form.h"
#include "views/students/enrollment_certificate/enrollment_certificate_dialog.h"
#include "views/students/student_window_openers.h"

namespace tavirel {

namespace {

// Turns a missing text into an empty string, for captions and tests. Table cells go through
// cell_text instead, which shows a dash.
QString q(const std::optional<std::string>& text) { return QString::fromStdString(text.value_or("")); }

// A field's text for a cell: as stored, or a dash when there is none.
QString cell_text(const std::optional<std::string>& text) {
    return text && !text->empty() ? QString::fromStdString(*text) : QStringLiteral("—");
}

// The order is a contract with the rest of the class: the constructor puts the phone delegate on
// columns 7 to 9, build_default_row writes its fields to columns 1 to 10 and its menu button to
// column 11. Moving a header means changing those numbers too.
const QStringList& default_headers() {
    static const QStringList headers = {
        QStringLiteral("📷"),
        QStringLiteral("👤 نام"),
        QStringLiteral("👤 نام خانوادگی"),
        QStringLiteral("🆔 کد ملی"),
        QStringLiteral("🎂 تاریخ تولد"),
        QStringLiteral("🎂سن"),
        QStringLiteral("👨\u200D👦 پدر"),
        QStringLiteral("📞 شماره پدر"),
        QStringLiteral("📱 دانش\u200Cآموز"),
        QStringLiteral("👩\u200D👦 شماره مادر"),
        QStringLiteral("🚪 کلاس"),
        QStringLiteral("⚙ منوی امکانات"),
    };
    return headers;
}

// Six columns, in the order build_compact_row fills them: the photo at 0, three texts at 1 to 3
// and the two buttons at 4 and 5.
const QStringList& compact_headers() {
    static const QStringList headers = {
        QStringLiteral("📷"),
        QStringLiteral("👤 نام"),
        QStringLiteral("👤 نام خانوادگی"),
        QStringLiteral("🚪 کلاس"),
        QStringLiteral("📝 ثبت نمره"),
        QStringLiteral("🖨️ چاپ کارنامه"),
    };
    return headers;
}

const QString group_button_style = QStringLiteral(
    "QPushButton { background-color: transparent; color: #333; border: 1px solid #aaa; border-radius: 4px; "
    "padding: 4px 8px; font-size: 11px; }"
    "QPushButton:hover { background-color: #c0c0c0; }");

// Runs one action; a failure (a database error) is told to the user
// instead of leaving the slot.
template <typename Action>
void guarded(QWidget* parent, Action&& action) {
    // The action runs inside the slot that called it, and Qt does not support exceptions that
    // escape from a slot into its event loop. Whatever derives from std::exception ends here, so
    // the code after a guarded call still runs even when the action failed halfway.
    try {
        action();
    } catch (const std::exception& e) {
        std::printf("❌ %s\n", e.what());
        std::fflush(stdout);
        AlertDialog(QStringLiteral("❌ ") + error_text(e), parent).exec();
    }
}

}  // namespace

// Returns a reference to a function-local static, so a caller can assign a hook that then holds
// for every StudentsList. It starts out empty.
std::function<int(QDialog&)>& StudentsList::exec_hook() {
    static std::function<int(QDialog&)> hook;
    return hook;
}

namespace {
// An empty hook means the dialog really opens and blocks until it is closed; a set hook supplies
// the result code itself.
int run_dialog(QDialog& dialog) {
    auto& hook = StudentsList::exec_hook();
    return hook ? hook(dialog) : dialog.exec();
}
}  // namespace

StudentsList::StudentsList(QTabWidget* parent_tabs_, const QString& view_mode_, bool show_group_buttons_)
    : QWidget(nullptr) {
    // The slots have this widget as receiver, so Qt drops the connections when the list is
    // destroyed. A reply for an id that has no label here is ignored by both slots.
    image_fetcher = StudentImageFetcherThread::instance();
    connect(image_fetcher, &StudentImageFetcherThread::image_fetched, this, &StudentsList::on_image_fetched);
    connect(image_fetcher, &StudentImageFetcherThread::image_failed, this, &StudentsList::on_image_failed);

    age_calculator = get_age_calculator();
    school_vm = get_school_viewmodel();
    student_vm = get_student_viewmodel();
    payment_item_vm = get_payment_item_viewmodel();
    student_payment_vm = get_student_payment_viewmodel();
    grade_vm = get_grade_viewmodel();
    major_vm = get_major_viewmodel();
    classroom_from_student_vm = get_classroom_from_students_viewmodel();
    parent_tabs = parent_tabs_;
    // Has to be set before is_default_view() is asked further down, since that choice decides
    // whether the phone columns get their delegate.
    view_mode = view_mode_;
    show_group_buttons = show_group_buttons_;
    // With no school stored, an empty School stands in, so later uses need no null test. This copy
    // is read once and serves the photo requests, certificates and payment reports; the class list
    // export reads the school again for itself.
    school = school_vm->get_single_school().value_or(School{});

    layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);

    auto* search_layout = new QHBoxLayout();
    search_input = new QLineEdit();
    search_input->setPlaceholderText(QStringLiteral("🔍 جستجوی دانش\u200Cآموزان..."));
    search_input->setStyleSheet(search_input_style());
    connect(search_input, &QLineEdit::textChanged, this, &StudentsList::_on_search_text_changed);
    // Return reloads at once, whereas typing and the search button go through the delayed path.
    connect(search_input, &QLineEdit::returnPressed, this, &StudentsList::load_students);
    classroom_combo = new QComboBox();
    classroom_combo->setPlaceholderText(QStringLiteral("انتخاب کلاس..."));
    classroom_combo->setStyleSheet(
        QStringLiteral("QComboBox { border: 1px solid #aaa; border-radius: 4px; padding: 4px; }"));
    connect(classroom_combo, &QComboBox::currentIndexChanged, this, &StudentsList::load_students);
    search_button = new QPushButton(QStringLiteral("🔎 جستجو"));
    search_button->setCursor(Qt::PointingHandCursor);
    search_button->setStyleSheet(button_style(QStringLiteral("search")));
    connect(search_button, &QPushButton::clicked, this, &StudentsList::_on_search_text_changed);
    search_layout->addWidget(search_input);
    search_layout->addWidget(classroom_combo);
    search_layout->addWidget(search_button);
    layout->addLayout(search_layout);

    auto* top_row_layout = new QHBoxLayout();
    status_label = new QLabel();
    top_row_layout->addWidget(status_label);
    top_row_layout->addStretch();
    // Without group buttons the three pointers keep their nullptr from the class definition, so
    // code that touches them must test them first.
    if (show_group_buttons) {
        make_student_list_pdf_button =
            new QPushButton(QStringLiteral("تولید و چاپ لیست از دانش\u200Cآموزان"));
        group_assign_button = new QPushButton(QStringLiteral("تعیین رشته و پایه گروهی"));
        delete_button = new QPushButton(QStringLiteral("حذف گروهی"));
        for (QPushButton* b : {make_student_list_pdf_button, group_assign_button, delete_button})
            b->setStyleSheet(group_button_style);
        connect(make_student_list_pdf_button, &QPushButton::clicked, this,
                &StudentsList::_open_list_config_dialog);
        connect(group_assign_button, &QPushButton::clicked, this, &StudentsList::show_group_assign_dialog);
        connect(delete_button, &QPushButton::clicked, this, &StudentsList::show_group_delete_dialog);
        top_row_layout->addWidget(make_student_list_pdf_button);
        top_row_layout->addSpacing(6);
        top_row_layout->addWidget(group_assign_button);
        top_row_layout->addSpacing(6);
        top_row_layout->addWidget(delete_button);
    }
    layout->addLayout(top_row_layout);

    table = new QTableWidget(0, 0);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->setVisible(false);
    // Rows tall enough for the whole 48 px thumbnail.
    table->verticalHeader()->setDefaultSectionSize(54);
    table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    table->setAlternatingRowColors(true);
    table->setStyleSheet(get_table_style());
    if (is_default_view()) {
        // setItemDelegateForColumn does not take ownership, so the table is made the delegate's
        // parent and deletes it. The columns are the father's, student's and mother's numbers of
        // the default view; the compact view has none of them.
        auto* phones = new PhoneFieldDelegate(table);
        for (const int c : {7, 8, 9}) table->setItemDelegateForColumn(c, phones);
    }
    layout->addWidget(table);

    loaded_count = 0;
    batch_size = 15;
    all_students.clear();

    // Scrolling is what asks for further batches once the rows no longer fit in the table; until
    // then check_auto_scroll_load does it.
    connect(table->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &StudentsList::check_scroll_position);
}

// The QPointer reads null if the dialog has already been destroyed, so it is not deleted twice.
// Deleting it in the body happens while the list's own members still exist, before the base class
// destroys the remaining child widgets.
StudentsList::~StudentsList() {
    if (dialog_enrollment) delete dialog_enrollment.data();
}

// Every value other than "default" selects the compact view, a misspelt one included.
bool StudentsList::is_default_view() const { return view_mode == QStringLiteral("default"); }

// Runs on each show, so returning to the tab reads the students again. The search is emptied
// before load_students so that an old query does not filter the fresh list; if there was text,
// clearing it also emits textChanged, which brings one more reload 500 ms later.
void StudentsList::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    search_input->clear();
    populate_classrooms();
    load_students();
}

// A failed query leaves the vector empty, so the combo still gets its entry for all classes and
// the list stays usable without the class filter. Refilling can change the current index, and that
// signal is connected to load_students.
void StudentsList::populate_classrooms() {
    std::vector<std::string> classrooms;
    try {
        classrooms = student_vm->get_unique_classrooms();
    } catch (const std::exception& e) {
        std::printf("❌ %s\n", e.what());
        std::fflush(stdout);
    }
    classroom_combo->clear();
    classroom_combo->addItem(QString::fromUtf8(all_classes));
    for (const auto& name : classrooms) classroom_combo->addItem(QString::fromStdString(name));
}

// Dropping the rows also destroys their cell widgets. The photo labels go with them, and their
// entries in student_image_labels stay behind as null QPointers, which the image slots test for.
// Columns and headers are not touched.
void StudentsList::clear_students() { table->setRowCount(0); }

void StudentsList::_setup_table_headers() {
    const QStringList& headers = is_default_view() ? default_headers() : compact_headers();
    // The column count comes first because setHorizontalHeaderLabels fills existing columns only,
    // and the table starts with none.
    table->setColumnCount(static_cast<int>(headers.size()));
    table->setHorizontalHeaderLabels(headers);
    // Stretch, unless the box is too narrow for the labels or a phone field.
    keep_header_labels_whole(table, is_default_view() ? std::vector<int>{7, 8, 9} : std::vector<int>{});
}

// A typed query and a chosen class do not combine: typing moves the combo back to all classes.
// That move emits currentIndexChanged and so reloads at once, while the timer below brings the
// reload for the text itself.
void StudentsList::_on_search_text_changed() {
    const QString query = search_input->text().trimmed();
    if (!query.isEmpty() && classroom_combo->currentText() != QString::fromUtf8(all_classes))
        classroom_combo->setCurrentText(QString::fromUtf8(all_classes));
    // Each change schedules its own reload; one that fires after the list
    // is gone never runs.
    QTimer::singleShot(500, this, &StudentsList::load_students);
}

// Empties the table, picks the query and starts the batches. The typed text comes first, then the
// class, then the full list, so a class is ignored as long as there is a query. Rows and
// loaded_count go back to zero together, because the next batch continues in all_students from
// loaded_count and appends at the end of the table.
void StudentsList::load_students() {
    clear_students();
    _setup_table_headers();
    loaded_count = 0;

    const QString query = search_input->text().trimmed();
    QString selected_classroom = classroom_combo->currentText().trimmed();
    // The entry for all classes and an empty combo text both end up as an empty string, which
    // means no class filter.
    if (selected_classroom == QString::fromUtf8(all_classes)) selected_classroom.clear();

    std::vector<Student> found;
    try {
        if (!query.isEmpty())
            found = student_vm->search_students(query.toStdString());
        else if (!selected_classroom.isEmpty())
            found = student_vm->get_student_list_by_classroom_name(selected_classroom.toStdString());
        else
            found = student_vm->get_all_students();
    } catch (const std::exception& e) {
        // The table stays empty; the status keeps what it said.
        std::printf("❌ %s\n", e.what());
        std::fflush(stdout);
        return;
    }
    // Assigned after the query has returned, so an exception above cannot leave a half-filled list
    // here.
    all_students = std::move(found);

    // This is the number of students found, not the number of rows built: with 40 matches the
    // label says 40 while the table may still hold 15.
    const QString count = QString::number(all_students.size());
    if (!query.isEmpty()) {
        if (!all_students.empty())
            status_label->setText(QStringLiteral("🔎 جستجو برای «") + query + QStringLiteral("»: ") + count +
                                  QStringLiteral(" نتیجه یافت شد."));
        else
            status_label->setText(QStringLiteral("🔎 جستجو برای «") + query +
                                  QStringLiteral("» - هیچ نتیجه\u200Cای یافت نشد."));
    } else if (!selected_classroom.isEmpty()) {
        status_label->setText(QStringLiteral("📄 دانش\u200Cآموزان کلاس «") + selected_classroom +
                              QStringLiteral("»: ") + count + QStringLiteral(" نفر"));
    } else {
        status_label->setText(QStringLiteral("📄 تعداد کل دانش\u200Cآموزان: ") + count);
    }
    load_more_students();
}

// Queues one batch and, after it, a check whether the rows fill the table. The check comes later
// because it reads the scroll bar range that the new rows change. Calling this twice queues two
// batches, and they do not overlap, since each starts from the loaded_count it finds when it runs.
void StudentsList::load_more_students() {
    if (loaded_count >= static_cast<int>(all_students.size())) return;
    QTimer::singleShot(150, this, &StudentsList::_append_students_batch);
    QTimer::singleShot(300, this, &StudentsList::check_auto_scroll_load);
}

void StudentsList::check_scroll_position() {
    // The margin of 100 is in the scroll bar's own units. With a maximum of 500, loading starts
    // from value 400; with a maximum of 100 or less, the test holds at every position, so each
    // movement of the bar asks for more.
    const QScrollBar* bar = table->verticalScrollBar();
    if (bar->value() >= bar->maximum() - 100 && loaded_count < static_cast<int>(all_students.size()))
        load_more_students();
}

// A maximum of 0 means that everything fits without scrolling, so the user could not trigger
// check_scroll_position. This keeps adding batches until the bar gets a range or all students are
// in the table.
void StudentsList::check_auto_scroll_load() {
    const QScrollBar* bar = table->verticalScrollBar();
    if (bar->maximum() == 0 && loaded_count < static_cast<int>(all_students.size())) {
        load_more_students();
        QTimer::singleShot(300, this, &StudentsList::check_auto_scroll_load);
    }
}

// Builds the next slice of rows. With 40 students and batches of 15, the calls cover 0 to 14, 15
// to 29 and 30 to 39; a further call finds end equal to loaded_count and adds nothing. A timer
// left from before a reload therefore does no harm to the order: it takes the next slice of the
// new list.
void StudentsList::_append_students_batch() {
    const int total = static_cast<int>(all_students.size());
    const int end = std::min(loaded_count + batch_size, total);
    for (int i = loaded_count; i < end; ++i) {
        const Student& student = all_students[static_cast<std::size_t>(i)];
        const int row = table->rowCount();
        table->insertRow(row);

        auto* cell = new QWidget();
        auto* cell_layout = new QHBoxLayout(cell);
        cell_layout->setContentsMargins(0, 0, 0, 0);
        cell_layout->setSpacing(0);
        auto* photo = new RoundedHoverImage(48);
        photo->setText(QStringLiteral("⏳"));
        // The label is registered before the photo is requested, so that even a quick reply finds
        // it. The key is the student's code, and the image slots look up the request id under the
        // same key. Loading a student again replaces the old label, so a late reply goes to the
        // row now on screen.
        student_image_labels[student.code.value_or("")] = photo;
        cell_layout->addWidget(photo);
        cell_layout->addStretch();
        table->setCellWidget(row, 0, cell);
        image_fetcher->fetch(school.code.value_or(""), student.code.value_or(""));

        if (is_default_view())
            build_default_row(row, student);
        else
            build_compact_row(row, student);
    }
    // The max keeps the count from moving backwards should end ever be smaller than loaded_count,
    // as it would be if the list were shorter than the rows already counted.
    loaded_count = std::max(loaded_count, end);
}

// Fills columns 1 to 11; the photo in column 0 is already placed by the caller. The fields are
// held as pointers to avoid copying, so age_text has to live as long as the array does. An age
// that cannot be calculated shows as a dash.
void StudentsList::build_default_row(int row, const Student& student) {
    const auto age = age_calculator->calculate(student.birthday.value_or(""));
    const std::optional<std::string> age_text = age ? std::optional(std::to_string(*age)) : std::nullopt;
    const std::optional<std::string>* fields[] = {
        &student.name,
        &student.last_name,
        &student.code,
        &student.birthday,
        &age_text,
        &student.fathers_name,
        &student.fathers_mobile_number,
        &student.student_mobile_number,
        &student.mothers_mobile_number,
        &student.classroom_name,
    };
    for (int c = 0; c < 10; ++c) {
        // Index c lands in column c + 1, so 6 to 8 here are the columns 7 to 9 that carry the
        // phone delegate.
        const bool phone = c >= 6 && c <= 8;
        // A phone field of blanks only shows as an empty one.
        const bool blank = phone && fields[c]->has_value() && blank_field(q(*fields[c]));
        table->setItem(row, c + 1, new QTableWidgetItem(blank ? cell_text({}) : cell_text(*fields[c])));
    }

    auto* menu_button = new QPushButton(QStringLiteral("🖱️☰"));
    menu_button->setCursor(Qt::PointingHandCursor);
    menu_button->setStyleSheet(QStringLiteral("QPushButton { border: none; font-size: 16px; }"));
    // The menu is a child of its button and is destroyed with it when the row goes.
    auto* menu = new QMenu(menu_button);
    using Handler = void (StudentsList::*)(const Student&);
    // Handler fits methods that take just a const Student&. The two null entries have other
    // signatures, one with an extra parent argument and one taking an optional, so they are
    // connected by hand below.
    const std::pair<QString, Handler> entries[] = {
        {QStringLiteral("✏️ ویرایش"), &StudentsList::open_edit_dialog},
        {QStringLiteral("📱 ارسال پیامک"), &StudentsList::open_send_sms_dialog},
        {QStringLiteral("🎓 گواهی اشتغال به تحصیل"), &StudentsList::open_enrollment_certificate_dialog},
        {QStringLiteral("⚖️ موارد انضباطی"), &StudentsList::switch_to_disciplinary_tab},
        {QStringLiteral("🏅 ثبت نمره"), nullptr},
        {QStringLiteral("📄 چاپ کارنامه"), &StudentsList::print_student_scores},
        {QStringLiteral("💳 ثبت پرداخت"), &StudentsList::show_new_payment_dialog},
        {QStringLiteral("📊 گزارش پرداخت\u200Cها"), &StudentsList::report_student_all_payments},
        {QStringLiteral("📋 حضور و غیاب"), &StudentsList::show_attendance_dialog},
        {QStringLiteral("🗑️ حذف دانش\u200Cآموز"), nullptr},
    };
    for (const auto& [caption, handler] : entries) {
        QAction* action = menu->addAction(caption);
        if (handler) {
            // The student is captured by value because all_students is replaced on each reload,
            // and a reference into it would then dangle.
            connect(action, &QAction::triggered, this,
                    [this, handler, student] { (this->*handler)(student); });
        }
    }
    // menu->actions() keeps the order of entries, so 4 is the score entry and 9 the delete entry.
    // Adding or moving an entry above them means changing these indexes.
    const QList<QAction*> actions = menu->actions();
    connect(actions[4], &QAction::triggered, this, [this, student] { open_add_score_dialog(student); });
    connect(actions[9], &QAction::triggered, this,
            [this, student] { confirm_delete_student_dialog(student); });
    // rect() is in the button's own coordinates, while exec expects screen coordinates, hence
    // mapToGlobal; the menu opens at the button's lower left corner.
    connect(menu_button, &QPushButton::clicked, this,
            [menu, menu_button] { menu->exec(menu_button->mapToGlobal(menu_button->rect().bottomLeft())); });
    table->setCellWidget(row, 11, menu_button);
}

void StudentsList::build_compact_row(int row, const Student& student) {
    table->setItem(row, 1, new QTableWidgetItem(cell_text(student.name)));
    table->setItem(row, 2, new QTableWidgetItem(cell_text(student.last_name)));
    table->setItem(row, 3, new QTableWidgetItem(cell_text(student.classroom_name)));
    auto* score_button = new QPushButton(QStringLiteral("📝 ثبت نمره"));
    connect(score_button, &QPushButton::clicked, this, [this, student] { open_add_score_dialog(student); });
    auto* print_button = new QPushButton(QStringLiteral("🖨️ چاپ"));
    connect(print_button, &QPushButton::clicked, this, [this, student] { print_student_scores(student); });
    table->setCellWidget(row, 4, score_button);
    table->setCellWidget(row, 5, print_button);
}

// The label may be unknown here or already destroyed with its row, and both cases are dropped
// quietly. Data that arrives but does not decode as an image gets the same mark as a failed
// request.
void StudentsList::on_image_fetched(const QString& request_id, const QByteArray& image_data) {
    const auto it = student_image_labels.find(request_id.toStdString());
    if (it == student_image_labels.end() || !it->second) return;
    QPixmap pixmap;
    if (pixmap.loadFromData(image_data) && !pixmap.isNull())
        it->second->setPixmap(pixmap);
    else
        it->second->setText(QStringLiteral("❌"));
}

// The error message is left unused; the row shows just the mark.
void StudentsList::on_image_failed(const QString& request_id, const QString&) {
    const auto it = student_image_labels.find(request_id.toStdString());
    if (it == student_image_labels.end() || !it->second) return;
    it->second->setText(QStringLiteral("❌"));
}

// --- row actions ---

void StudentsList::open_edit_dialog(const Student& student_item) {
    auto* dialog = new QDialog(this);
    dialog->setWindowTitle(QStringLiteral("✏️ ویرایش دانش\u200Cآموز"));
    dialog->setModal(true);
    dialog->resize(640, 600);
    dialog->setLayoutDirection(Qt::RightToLeft);
    auto* dialog_layout = new QVBoxLayout(dialog);
    // The form calls back after an update, which closes the dialog and reloads the list. Closing
    // the dialog otherwise skips both. The lambda may hold the raw dialog pointer because the form
    // lives inside that dialog.
    auto* form = new AddStudentForm(student_item, [this, dialog] { _on_student_updated(dialog); });
    dialog_layout->addWidget(form);
    run_dialog(*dialog);
    // The dialog is a child of the list, so without this each edit would leave one more hidden
    // dialog in memory until the list is destroyed.
    dialog->deleteLater();
}

void StudentsList::_on_student_updated(QDialog* dialog) {
    dialog->accept();
    load_students();
}

// Passes the father's number as the single recipient number. The name is joined from two optional
// parts, so a missing one leaves just the space beside the other.
void StudentsList::open_send_sms_dialog(const Student& student) {
    auto& opener = student_sms_opener();
    if (!opener) {
        notice_for_missing_window(this);
        return;
    }
    guarded(this, [&] {
        opener({{student.fathers_mobile_number},
                student.name.value_or("") + " " + student.last_name.value_or(""),
                true,
                student.code},
               this);
    });
}

void StudentsList::open_enrollment_certificate_dialog(const Student& student) {
    guarded(this, [&] {
        const auto names =
            certificate_class_names(student, *classroom_from_student_vm, *grade_vm, *major_vm, this);
        if (!names) return;
        // The earlier certificate dialog is released when the next one is made, not when it
        // closes, so at most the latest is kept. deleteLater leaves its destruction to the event
        // loop, and the pointer can take the new dialog straight away.
        if (dialog_enrollment) dialog_enrollment->deleteLater();
        dialog_enrollment =
            new EnrollmentCertificateDialog(school, student, names->grade_name, names->major_name, this);
        run_dialog(*dialog_enrollment);
    });
}

// Hands the student to the opener; parent_tabs plays no part here.
void StudentsList::switch_to_disciplinary_tab(const Student& student_item) {
    if (auto& opener = discipline_steps_opener())
        opener(student_item, this);
    else
        notice_for_missing_window(this);
}

// Scores need classes and students in place, so that is checked first. If something is missing,
// the user reads why and is sent to the classroom editor, and the score window does not open
// afterwards by itself. parent serves the warning and the editor; the row buttons leave it null.
void StudentsList::open_add_score_dialog(const Student& student_item, QWidget* parent) {
    guarded(this, [&] {
        const auto [ready, message] = classroom_from_student_vm->check_classroom_and_students_ready();
        if (!ready) {
            message_box::warning(parent, QStringLiteral("اطلاعات ناقص"), QString::fromStdString(message));
            if (auto& editor = classroom_editor_opener())
                editor(parent, true);
            else
                notice_for_missing_window(parent);
            return;
        }
        if (auto& opener = student_score_opener())
            opener(student_item, this);
        else
            notice_for_missing_window(this);
    });
}

void StudentsList::print_student_scores(const Student& student_item) {
    auto& maker = report_card_exporter_maker();
    if (!maker) {
        notice_for_missing_window(this);
        return;
    }
    guarded(this, [&] {
        // One exporter is kept at a time, so starting a new report card schedules the previous
        // exporter for deletion. The maker may return null, and then no progress window starts.
        if (exporter) exporter->deleteLater();
        exporter = maker(student_item, this);
        if (exporter) get_pdf_progress_dialog()->start(exporter);
    });
}

void StudentsList::show_new_payment_dialog(const Student& student_item) {
    auto& opener = student_payment_opener();
    if (!opener) {
        notice_for_missing_window(this);
        return;
    }
    guarded(this, [&] {
        // The opener's result tells whether a payment was recorded; closing the window without one
        // shows no message.
        if (opener(student_item, this))
            get_toast_message_card()->show_message(QStringLiteral("✅ پرداخت جدید ثبت شد."),
                                                   QStringLiteral("success"), 3000);
    });
}

void StudentsList::report_student_all_payments(const Student& student_item) {
    guarded(this, [&] {
        // A student without an id has no payments to look up, and a lookup without a result also
        // ends quietly, with no report and no message. In both cases the previous generator is
        // left alone.
        if (!student_item.id) return;
        auto payments = student_payment_vm->get_all_by_student(*student_item.id);
        if (!payments) return;
        if (student_payment_generator) student_payment_generator->deleteLater();
        student_payment_generator = new StudentAllPaymentsReportToPDF(std::move(*payments), school, {}, this);
        get_pdf_progress_dialog()->start(student_payment_generator);
    });
}

void StudentsList::show_attendance_dialog(const Student& student_item) {
    auto& opener = student_attendance_opener();
    if (!opener) {
        notice_for_missing_window(this);
        return;
    }
    guarded(this, [&] { opener(student_item, this); });
    // Reached even when the opener failed, since guarded has caught the error by then. Without an
    // opener the method has already returned.
    load_students();
}

// The dialog lives on the stack, which works because run_dialog returns before it goes out of
// scope; the confirm lambda may therefore hold it by reference. With no student given, the
// question uses a general wording in place of the name.
void StudentsList::confirm_delete_student_dialog(const std::optional<Student>& student) {
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("⚠️ تأیید حذف دانش\u200Cآموز"));
    dialog.setModal(true);
    dialog.setLayoutDirection(Qt::RightToLeft);
    dialog.resize(400, 150);
    auto* dialog_layout = new QVBoxLayout(&dialog);
    dialog_layout->setContentsMargins(20, 20, 20, 20);
    dialog_layout->setSpacing(15);
    const QString display_name = student ? q(student->name) + QStringLiteral(" ") + q(student->last_name)
                                         : QStringLiteral("این دانش\u200Cآموز");
    auto* label = new QLabel(QStringLiteral("❗ آیا از حذف دانش\u200Cآموز «") + display_name +
                             QStringLiteral("» اطمینان دارید؟"));
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("font-size: 14px; color: #333;"));
    dialog_layout->addWidget(label);
    auto* row = new QHBoxLayout();
    row->setSpacing(10);
    auto* cancel = new QPushButton(QStringLiteral("❌ لغو"));
    cancel->setStyleSheet(button_style(QStringLiteral("cancel")));
    cancel->setCursor(Qt::PointingHandCursor);
    auto* confirm = new QPushButton(QStringLiteral("🗑️ حذف"));
    confirm->setStyleSheet(button_style(QStringLiteral("delete")));
    confirm->setCursor(Qt::PointingHandCursor);
    row->addWidget(cancel);
    row->addWidget(confirm);
    dialog_layout->addLayout(row);
    connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    DialogEnterKeys::mark_discarding(cancel);
    connect(confirm, &QPushButton::clicked, &dialog, [this, &dialog, student] {
        // A student without an id is not passed on for deletion. If the deletion fails, the error
        // is shown over this dialog, which then closes, and the list is reloaded to show what is
        // really stored.
        if (student && student->id) guarded(&dialog, [&] { student_vm->delete_student(*student->id); });
        dialog.accept();
        load_students();
    });
    run_dialog(dialog);
}

// --- list-wide tools ---

void StudentsList::_open_list_config_dialog() {
    auto& configure = class_list_config_opener();
    auto& make = class_list_exporter_maker();
    // Both parts are needed, one to ask for the settings and one to build the exporter, so a
    // missing one stops the action before any window opens.
    if (!configure || !make) {
        notice_for_missing_window(this);
        return;
    }
    guarded(this, [&] {
        // The starting values lie inside their limits: font size 14 between 12 and 18, and 32 rows
        // between 24 and 40.
        const auto config = configure({.classrooms = {},
                                       .current_font_size = 14,
                                       .current_max_rows = 32,
                                       .min_font_size = 12,
                                       .max_font_size = 18,
                                       .min_max_rows = 24,
                                       .max_max_rows = 40},
                                      this);
        if (!config) return;
        const School fresh = school_vm->get_single_school().value_or(School{});
        // The progress window is modal: the classes come one after another.
        for (const Classroom& classroom : config->selected_classes) {
            // A QPointer, because the generator may already be destroyed when start returns, and
            // it is tested again before deleteLater. A class for which no generator is made is
            // skipped and the rest go on, whereas an exception ends the whole run.
            QPointer<QObject> generator =
                make(fresh, classroom, *config, config->font_size, config->max_rows, this);
            if (!generator) continue;
            get_pdf_progress_dialog()->start(generator);
            if (generator) generator->deleteLater();
        }
    });
}

void StudentsList::show_group_assign_dialog() {
    if (auto& editor = classroom_editor_opener())
        guarded(this, [&] { editor(nullptr, true); });
    else
        notice_for_missing_window(this);
}

void StudentsList::show_group_delete_dialog() {
    auto& opener = group_delete_opener();
    if (!opener) {
        notice_for_missing_window(this);
        return;
    }
    // Stays false if the opener throws, so the list reloads only after a deletion that was
    // reported as accepted.
    bool accepted = false;
    guarded(this, [&] { accepted = opener(nullptr); });
    if (accepted) load_students();
}

}  // namespace tavirel
