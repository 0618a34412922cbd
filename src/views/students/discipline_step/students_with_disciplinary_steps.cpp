/*
 * Lists students with recorded discipline steps and refills the list after a search or once the
 * step dialog closes. load_students reads the whole result into all_students, but timers make the
 * rows in batches: load_more_students schedules _append_students_batch, and loaded_count marks how
 * far the table has got. Scrolling near the end asks for the next batch, as does
 * check_auto_scroll_load while the rows need no scroll bar. Photos arrive separately through the
 * fetcher's signals and find their label in student_image_labels by student code. Loads and button
 * actions run through guarded, which turns exceptions into a message.
 */
#include "views/students/discipline_step/students_with_disciplinary_steps.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>

#include "di/student_record_providers.h"
#include "di/viewmodel_providers.h"
#include "utils/error_text.h"
#include "utils/student_image_fetcher_thread.h"
#include "viewmodels/discipline_step_viewmodel.h"
#include "viewmodels/school_view_model.h"
#include "views/components/dialog/message_box.h"
#include "views/components/dialog/student_selection_dialog.h"
#include "views/components/farsi_text.h"
#include "views/components/rounded_hover_image.h"
#include "views/components/style/button_style.h"
#include "views/components/style/search_input_style.h"
#include "views/components/style/table_styles.h"
#include "views/sms/send/send_dialog.h"
#include "views/students/discipline_step/discipline_step_view.h"

namespace tavirel {

namespace {

QString or_dash(const std::optional<std::string>& text) {
    const QString t = qtext(text);
    return t.isEmpty() ? QStringLiteral("—") : t;
}

}  // namespace

// Returns a reference to one function object shared by every instance of this view, so assigning
// to the result changes what open_send_sms_dialog does. It starts empty, and an empty one means
// the real dialog is opened.
StudentsWithDisciplinaryStepsView::SmsDialogOpener& StudentsWithDisciplinaryStepsView::sms_dialog_opener() {
    static SmsDialogOpener opener;
    return opener;
}

StudentsWithDisciplinaryStepsView::StudentsWithDisciplinaryStepsView() : QWidget(nullptr) {
    image_fetcher = StudentImageFetcherThread::instance();
    connect(image_fetcher, &StudentImageFetcherThread::image_fetched, this,
            &StudentsWithDisciplinaryStepsView::on_image_fetched);
    connect(image_fetcher, &StudentImageFetcherThread::image_failed, this,
            &StudentsWithDisciplinaryStepsView::on_image_failed);
    school_vm = get_school_viewmodel();
    discipline_vm = get_discipline_step_viewmodel();
    // Read once per view; load_students does not read it again, so photo requests keep using the
    // school code found here.
    school = school_vm->get_single_school();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);

    auto* search_row = new QHBoxLayout();
    search_input = new QLineEdit();
    search_input->setPlaceholderText(
        QStringLiteral("🔍 جستجوی دانش‌آموزان دارای موارد انضباطی..."));
    search_input->setStyleSheet(search_input_style());
    connect(search_input, &QLineEdit::textChanged, this, [this] { _on_search_text_changed(); });
    connect(search_input, &QLineEdit::returnPressed, this, [this] { guarded([this] { load_students(); }); });
    search_row->addWidget(search_input);
    search_button = new QPushButton(QStringLiteral("🔎 جستجو"));
    search_button->setCursor(Qt::PointingHandCursor);
    search_button->setStyleSheet(button_style(QStringLiteral("search")));
    connect(search_button, &QPushButton::clicked, this, [this] { guarded([this] { load_students(); }); });
    search_row->addWidget(search_button);
    select_student_btn = new QPushButton(QStringLiteral("انتخاب دانش\u200cآموز برای ثبت"));
    select_student_btn->setCursor(Qt::PointingHandCursor);
    select_student_btn->setStyleSheet(button_style(QStringLiteral("select")));
    connect(select_student_btn, &QPushButton::clicked, this,
            [this] { guarded([this] { select_student(); }); });
    search_row->addWidget(select_student_btn);
    layout->addLayout(search_row);

    auto* status_row = new QHBoxLayout();
    status_label = new QLabel();
    status_row->addWidget(status_label);
    status_row->addStretch();
    layout->addLayout(status_row);

    table = new QTableWidget(0, 0);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->setVisible(false);
    table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    table->setAlternatingRowColors(true);
    table->setStyleSheet(get_table_style());
    layout->addWidget(table);

    connect(table->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { check_scroll_position(); });
    // Comes last because load_students uses the search box, the status label and the table, all
    // created above.
    guarded([this] { load_students(); });
}

// The label order must match the column numbers in _append_students_batch: 0 holds the photo, 1 to
// 5 text, 6 the edit button and 7 the SMS button. The table is created with no columns, so this
// has to run before rows are filled.
void StudentsWithDisciplinaryStepsView::_setup_table_headers() {
    table->setColumnCount(8);
    table->setHorizontalHeaderLabels({QStringLiteral("📷"), QStringLiteral("👤 نام"),
                                      QStringLiteral("👤 نام خانوادگی"), QStringLiteral("🚪 کلاس"),
                                      QStringLiteral("⚠️ مرحله آخر"),
                                      QStringLiteral("🔢 شماره مرحله"), QStringLiteral("📝 ویرایش/چاپ/عملیات"),
                                      QStringLiteral("📱 ارسال پیامک")});
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

// The table deletes the photo labels and buttons along with their rows. The QPointers in
// student_image_labels then become null, which is how a late photo for a removed row is
// recognised.
void StudentsWithDisciplinaryStepsView::clear_students() { table->setRowCount(0); }

// Empties the table, the counter and the vector before querying. If the query throws, the view is
// left with no rows and nothing to append, so a batch timer still pending finds no work.
void StudentsWithDisciplinaryStepsView::load_students() {
    clear_students();
    _setup_table_headers();
    loaded_count = 0;
    all_students.clear();
    // Trimmed, so a box holding only spaces lists everyone instead of searching.
    const QString query = search_input->text().trimmed();
    searching = !query.isEmpty();
    all_students = searching ? discipline_vm->search_students_with_discipline_steps(query.toStdString())
                             : discipline_vm->get_all_students_with_discipline_steps();
    const QString count = QString::number(all_students.size());
    if (!searching)
        status_label->setText(
            QStringLiteral(
                "📄 تعداد تعداد کل دانش‌آموزان دارای مراحل انضباطی: ") +
            count);
    else if (!all_students.empty())
        status_label->setText(QStringLiteral("🔎 جستجو برای «") + query + QStringLiteral("» - ") + count +
                              QStringLiteral(" نتیجه یافت شد."));
    else
        status_label->setText(
            QStringLiteral("🔎 جستجو برای «") + query +
            QStringLiteral("» - در مراحل انضباطی نتیجه‌ای یافت نشد."));
    load_more_students();
}

// Returns at once, while the rows follow after 150 ms. The check at 300 ms comes after the batch
// so that it sees the scroll bar with the new rows in place. With this view as the timers'
// context, the calls are dropped if it is destroyed first.
void StudentsWithDisciplinaryStepsView::load_more_students() {
    if (loaded_count >= static_cast<int>(all_students.size())) return;
    QTimer::singleShot(150, this, [this] { _append_students_batch(); });
    QTimer::singleShot(300, this, [this] { check_auto_scroll_load(); });
}

void StudentsWithDisciplinaryStepsView::_append_students_batch() {
    // With 40 students and a batch size of 15, successive batches end at 15, 30 and 40, the last
    // one cut from 45 to the size of the list. An empty list gives 0 and the loop does not run.
    const int end = std::min<int>(loaded_count + batch_size, static_cast<int>(all_students.size()));
    for (int i = loaded_count; i < end; ++i) {
        // A copy, which the button handlers below capture by value; they must not refer into
        // all_students, because load_students clears it.
        const Student student = all_students[i];
        const int row = table->rowCount();
        table->insertRow(row);
        table->setRowHeight(row, 56);  // room for the round photo

        auto* image = new RoundedHoverImage(48);
        image->setText(QStringLiteral("⏳"));
        const QString code = qtext(student.code);
        // Registered before the fetch is requested, so that the answer can find its label. The key
        // has to equal the request_id that the fetcher's signals carry. Entries stay after a
        // reload, and a new row with the same code replaces the old one.
        student_image_labels[code] = image;
        auto* cell = new QWidget();
        auto* cell_layout = new QHBoxLayout(cell);
        cell_layout->setContentsMargins(0, 0, 0, 0);
        cell_layout->setSpacing(0);
        cell_layout->addWidget(image);
        cell_layout->addStretch();
        table->setCellWidget(row, 0, cell);
        image_fetcher->fetch(school ? school->code.value_or("") : std::string(), student.code.value_or(""));

        table->setItem(row, 1, new QTableWidgetItem(or_dash(student.name)));
        table->setItem(row, 2, new QTableWidgetItem(or_dash(student.last_name)));
        table->setItem(row, 3, new QTableWidgetItem(or_dash(student.classroom_name)));
        table->setItem(row, 4, new QTableWidgetItem(or_dash(student.last_discipline_title)));
        table->setItem(row, 5,
                       new QTableWidgetItem(student.last_discipline_step_number
                                                ? QString::number(*student.last_discipline_step_number)
                                                : QStringLiteral("—")));

        auto* edit = new QPushButton(QStringLiteral("📝 ویرایش، چاپ..."));
        edit->setStyleSheet(button_style({.type = QStringLiteral("edit"), .compact = true}));
        connect(edit, &QPushButton::clicked, this,
                [this, student] { guarded([this, student] { open_discipline_step_dialog(student); }); });
        table->setCellWidget(row, 6, edit);

        auto* sms = new QPushButton(QStringLiteral("💬 ارسال پیامک"));
        sms->setCursor(Qt::PointingHandCursor);
        sms->setStyleSheet(button_style({.type = QStringLiteral("sms"), .compact = true}));
        connect(sms, &QPushButton::clicked, this,
                [this, student] { guarded([this, student] { open_send_sms_dialog(student); }); });
        table->setCellWidget(row, 7, sms);
    }
    loaded_count = std::max(loaded_count, end);
}

// Within 100 of the scroll bar's maximum counts as near the end: with a maximum of 250, loading
// starts at 150. A maximum of 100 or less makes every position qualify.
void StudentsWithDisciplinaryStepsView::check_scroll_position() {
    const QScrollBar* bar = table->verticalScrollBar();
    if (bar->value() >= bar->maximum() - 100 && loaded_count < static_cast<int>(all_students.size()))
        load_more_students();
}

// A maximum of 0 means that all rows fit, so the user cannot scroll and check_scroll_position
// would not be triggered. This keeps asking for batches until a scroll bar appears or the list is
// used up, for instance in a tall window that shows more than 15 rows.
void StudentsWithDisciplinaryStepsView::check_auto_scroll_load() {
    if (table->verticalScrollBar()->maximum() != 0 || loaded_count >= static_cast<int>(all_students.size()))
        return;
    load_more_students();
    QTimer::singleShot(300, this, [this] { check_auto_scroll_load(); });
}

void StudentsWithDisciplinaryStepsView::open_discipline_step_dialog(const Student& selected_student) {
    // The ladder can send the user to another page; this list may be gone
    // by the time it returns.
    const QPointer<StudentsWithDisciplinaryStepsView> alive(this);
    {
        DisciplineStepView view(selected_student);
        view.exec();
    }
    if (alive) load_students();
}

void StudentsWithDisciplinaryStepsView::open_send_sms_dialog(const Student& student) {
    // A missing phone number still gives one recipient, an empty string, and missing names leave
    // just the space between them.
    SmsPrefill prefill{.preselected_recipients = {student.fathers_mobile_number.value_or("")},
                       .recipient_name = student.name.value_or("") + " " + student.last_name.value_or(""),
                       .auto_generate_body = true,
                       .student_code = student.code};
    if (auto& opener = sms_dialog_opener()) {
        opener(prefill, this);
        return;
    }
    SendSmsDialog dialog(prefill, this);
    dialog.exec();
}

void StudentsWithDisciplinaryStepsView::select_student() {
    StudentSelectionDialog picker(false, this);
    if (picker.exec() != QDialog::Accepted) return;
    const auto chosen = picker.get_selected_students();
    // Cancelling or accepting without a choice changes nothing; of several chosen students only
    // the first is opened.
    if (chosen.empty()) return;
    open_discipline_step_dialog(chosen.front());
}

void StudentsWithDisciplinaryStepsView::on_image_fetched(const QString& request_id,
                                                         const QByteArray& image_data) {
    // An id without an entry, or one whose label has been deleted with its row, is ignored. Data
    // that cannot be decoded as an image gives a null pixmap and shows the same cross as a failed
    // fetch.
    const auto found = student_image_labels.find(request_id);
    if (found == student_image_labels.end() || !found->second) return;
    QPixmap picture;
    picture.loadFromData(image_data);
    if (picture.isNull())
        found->second->setText(QStringLiteral("❌"));
    else
        found->second->setPixmap(picture);
}

void StudentsWithDisciplinaryStepsView::on_image_failed(const QString& request_id, const QString&) {
    const auto found = student_image_labels.find(request_id);
    if (found != student_image_labels.end() && found->second) found->second->setText(QStringLiteral("❌"));
}

// The reload reads the box when the half second is over, so it searches for the text as it stands
// then. Enter and the search button reload without this wait.
void StudentsWithDisciplinaryStepsView::_on_search_text_changed() {
    QTimer::singleShot(500, this, [this] { guarded([this] { load_students(); }); });
}

// Clearing a box that holds text emits textChanged and so schedules a full reload; an already
// empty box emits nothing, and the list stays as it was.
void StudentsWithDisciplinaryStepsView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    search_input->clear();
}

// Button clicks and timers call in from Qt's event loop, which exceptions must not cross. Only
// types derived from std::exception are caught here.
void StudentsWithDisciplinaryStepsView::guarded(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        message_box::critical(this, QStringLiteral("خطا"), error_text(e));
    }
}

}  // namespace tavirel
