/*
 * Lists the students who have absences in a searchable table, with buttons per row to edit,
 * justify, print or send an SMS, and exports for a day or a month. load_students refills
 * all_students and empties the table; timers then append rows in batches, with loaded_count
 * marking how much of the list is already shown. Photos arrive later through the fetcher's signals
 * and find their label by student code in student_image_labels. The actions that change records
 * call load_students again afterwards, and every PDF goes through _start_export, which keeps one
 * exporter at a time.
 */
#include "views/students/attendance/students_with_absent.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>

#include "di/helper_providers.h"
#include "di/student_record_providers.h"
#include "di/viewmodel_providers.h"
#include "utils/error_text.h"
#include "utils/student_image_fetcher_thread.h"
#include "viewmodels/attendance_view_model.h"
#include "viewmodels/classroom_from_students_view_model.h"
#include "viewmodels/school_view_model.h"
#include "viewmodels/student_view_model.h"
#include "views/components/dialog/alert_dialog.h"
#include "views/components/dialog/attendance_edit_dialog.h"
#include "views/components/dialog/date_selector_dialog.h"
#include "views/components/dialog/message_box.h"
#include "views/components/farsi_text.h"
#include "views/components/pdf/handle_pdf_generation.h"
#include "views/components/rounded_hover_image.h"
#include "views/components/style/button_style.h"
#include "views/components/style/search_input_style.h"
#include "views/components/style/table_styles.h"
#include "views/sms/send/send_dialog.h"
#include "views/students/attendance/attendance_by_student.h"
#include "views/students/attendance/exporter/daily_absence_pdf_exporter.h"
#include "views/students/attendance/exporter/monthly_absence_pdf_exporter.h"
#include "views/students/attendance/exporter/one_student_absence_pdf_exporter.h"
#include "views/students/attendance/submit_attendance_dialog.h"
#include "views/students/classrooms_from_students_edit_dialog.h"

namespace tavirel {

namespace {

// A record's value as text; `missing` when the key is absent.
QString value_text(const json::Json& record, const char* key, const QString& missing = {}) {
    // Only an absent key gives `missing`; a null gives an empty text even when `missing` is set.
    // Strings are taken out directly because dump would put them in quotes; a number such as 7
    // becomes "7".
    const auto it = record.find(key);
    if (it == record.end()) return missing;
    if (it->is_null()) return {};
    if (it->is_string()) return QString::fromStdString(it->get<std::string>());
    return QString::fromStdString(it->dump());
}

// Gives 0 when the key is absent or the value is not an integer, so an id stored as the string
// "12" also gives 0.
int student_id_of(const json::Json& record) {
    const auto it = record.find("student_id");
    return it != record.end() && it->is_number_integer() ? it->get<int>() : 0;
}

// The item has no owner until setItem hands it to the table.
QTableWidgetItem* centred(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

}  // namespace

// One opener shared by all instances and empty until something is assigned through the reference.
// Once set, open_send_sms_dialog calls it in place of its own dialog.
StudentsWithAbsent::SmsDialogOpener& StudentsWithAbsent::sms_dialog_opener() {
    static SmsDialogOpener opener;
    return opener;
}

QString StudentsWithAbsent::absence_sms_text(const QString& full_name, const QString& date) {
    const QString indent(8, QLatin1Char(' '));
    return QStringLiteral("دانش\u200cآموز گرامی ") + full_name + QStringLiteral("،\n") + indent +
           QStringLiteral("احتراما روز") + date + QStringLiteral(" برای شما غیبت ثبت شد.\n") + indent +
           QStringLiteral("با احترام\n") + indent + QStringLiteral("مدرسه ...");
}

// The dash stands in for an absent name key only. Without the key, a last name X gives "— X"; with
// a null name it gives "X", as trimmed drops the leading blank.
QString StudentsWithAbsent::row_full_name(const json::Json& student_data) {
    return (value_text(student_data, "name", QStringLiteral("—")) + QLatin1Char(' ') +
            value_text(student_data, "last_name"))
        .trimmed();
}

StudentsWithAbsent::StudentsWithAbsent() : QWidget(nullptr) {
    image_fetcher = StudentImageFetcherThread::instance();
    // Under Qt's default connection type, a signal emitted in another thread is queued to this
    // widget's thread, so the image slots can touch the labels.
    connect(image_fetcher, &StudentImageFetcherThread::image_fetched, this,
            &StudentsWithAbsent::on_image_fetched);
    connect(image_fetcher, &StudentImageFetcherThread::image_failed, this,
            &StudentsWithAbsent::on_image_failed);
    attendance_vm = get_attendance_viewmodel();
    school_vm = get_school_viewmodel();
    student_vm = get_student_viewmodel();
    classroom_from_student_vm = get_classroom_from_students_viewmodel();
    // May hold no school: the photo requests then use an empty code and the exporters a default
    // School{}.
    school = school_vm->get_single_school();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);

    auto* top = new QHBoxLayout;
    search_input = new QLineEdit;
    search_input->setPlaceholderText(QStringLiteral("🔍 جستجوی دانش\u200cآموزان دارای غیبت..."));
    search_input->setStyleSheet(search_input_style());
    // Typing reloads after a delay; Return and the search button reload at once.
    connect(search_input, &QLineEdit::textChanged, this, &StudentsWithAbsent::_on_search_text_changed);
    connect(search_input, &QLineEdit::returnPressed, this, &StudentsWithAbsent::load_students);
    top->addWidget(search_input);
    auto top_button = [this, top](const QString& text, const QString& type) {
        auto* b = new QPushButton(text);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(button_style(type));
        top->addWidget(b);
        return b;
    };
    search_button = top_button(QStringLiteral("🔎 جستجو"), QStringLiteral("soft_green"));
    connect(search_button, &QPushButton::clicked, this, &StudentsWithAbsent::load_students);
    btn_batch = top_button(QStringLiteral("📚 ثبت گروهی"), QStringLiteral("grop"));
    connect(btn_batch, &QPushButton::clicked, this, &StudentsWithAbsent::open_batch_attendance_submit);
    export_all_button = top_button(QStringLiteral("📤 خروجی ماهانه و روزانه"), QStringLiteral("soft_orange"));
    connect(export_all_button, &QPushButton::clicked, this, &StudentsWithAbsent::export_absence_pdf);
    layout->addLayout(top);

    auto* status_row = new QHBoxLayout;
    status_label = new QLabel;
    status_row->addWidget(status_label);
    status_row->addStretch();
    layout->addLayout(status_row);

    table = new QTableWidget;
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->setVisible(false);
    table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    table->setAlternatingRowColors(true);
    table->setStyleSheet(get_table_style());
    layout->addWidget(table);

    connect(table->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &StudentsWithAbsent::check_scroll_position);
    // Comes last because it uses search_input, status_label and table, which must exist by then.
    load_students();
}

void StudentsWithAbsent::_setup_table_headers() {
    // The count has to be set first: labels are applied only to columns that exist, and resize
    // modes need their sections. _append_students_batch fills the columns by these same numbers, 0
    // for the photo to 5 for the buttons.
    table->setColumnCount(6);
    table->setHorizontalHeaderLabels({QStringLiteral("📷"), QStringLiteral("نام و نام خانوادگی"),
                                      QStringLiteral("کلاس"), QStringLiteral("تعداد غیبت\u200cها"),
                                      QStringLiteral("آخرین غیبت"), QStringLiteral("عملیات")});
    auto* header = table->horizontalHeader();
    for (int c : {0, 2, 3, 4}) {
        header->setSectionResizeMode(c, QHeaderView::Fixed);
        table->setColumnWidth(c, c == 0 ? 80 : 100);
    }
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    header->setSectionResizeMode(5, QHeaderView::Stretch);
}

// The cell widgets go with the rows. student_image_labels keeps its entries until the same code is
// added again.
void StudentsWithAbsent::clear_students() { table->setRowCount(0); }

void StudentsWithAbsent::load_students() {
    clear_students();
    _setup_table_headers();
    // loaded_count is a position in all_students, so it must go back to 0 whenever that list is
    // replaced, or the first rows of the new list would be skipped.
    loaded_count = 0;
    const QString query = search_input->text().trimmed().toLower();
    searching = !query.isEmpty();
    query_text = query;
    std::vector<json::Json> records;
    try {
        records = attendance_vm->get_total_absences_per_student_sorted();
    } catch (const std::exception& e) {
        // With the list emptied, a batch timer still pending from an earlier load finds nothing to
        // add. The error goes to the status label, not to a message box.
        all_students.clear();
        status_label->setText(QStringLiteral("❌ خواندن غیبت\u200cها انجام نشد: ") + error_text(e));
        return;
    }
    if (searching) {
        all_students.clear();
        // Each field is searched by itself, so the query has to occur within the name or within
        // the last name.
        for (const auto& r : records)
            if (value_text(r, "name").toLower().contains(query) ||
                value_text(r, "last_name").toLower().contains(query))
                all_students.push_back(r);
        status_label->setText(
            all_students.empty()
                ? QStringLiteral("🔎 جستجو برای «") + query + QStringLiteral("» - نتیجه\u200cای یافت نشد.")
                : QStringLiteral("🔎 جستجو برای «") + query + QStringLiteral("» - ") +
                      QString::number(all_students.size()) + QStringLiteral(" نتیجه یافت شد."));
    } else {
        all_students = std::move(records);
        // Counts the whole list, not the rows appended so far.
        status_label->setText(QStringLiteral("📄 تعداد دانش\u200cآموزان دارای غیبت: ") +
                              QString::number(all_students.size()));
    }
    load_more_students();
}

// Only schedules the work. If several calls come before the timer fires, each batch starts from
// loaded_count as it is at that moment, so no row is added twice. The timers are bound to this
// widget and do not fire once it is destroyed.
void StudentsWithAbsent::load_more_students() {
    if (loaded_count >= static_cast<int>(all_students.size())) return;
    QTimer::singleShot(BATCH_DELAY_MS, this, &StudentsWithAbsent::_append_students_batch);
    QTimer::singleShot(AUTO_LOAD_CHECK_MS, this, &StudentsWithAbsent::check_auto_scroll_load);
}

void StudentsWithAbsent::_append_students_batch() {
    // Stops at the end of the list: with a batch_size of 20 and 45 students, successive runs would
    // add rows 0–19, 20–39 and 40–44, and a further run none.
    const int end = std::min<int>(loaded_count + batch_size, static_cast<int>(all_students.size()));
    const std::string school_code = school ? school->code.value_or(std::string()) : std::string();
    for (int i = loaded_count; i < end; ++i) {
        // A copy, which the button handlers below copy again. They stay valid when load_students
        // replaces all_students.
        const json::Json record = all_students[static_cast<std::size_t>(i)];
        const int row = table->rowCount();
        table->insertRow(row);

        const QString code = value_text(record, "code");
        auto* photo = new RoundedHoverImage(48);
        photo->setText(QStringLiteral("⏳"));
        // Registered before fetch is called, so that the answer finds its label. The code is the
        // key that on_image_fetched and on_image_failed look up.
        student_image_labels[code] = photo;
        auto* photo_cell = new QWidget;
        auto* photo_layout = new QHBoxLayout(photo_cell);
        photo_layout->setContentsMargins(0, 0, 0, 0);
        photo_layout->setSpacing(0);
        photo_layout->addWidget(photo);
        photo_layout->addStretch();
        table->setCellWidget(row, 0, photo_cell);
        image_fetcher->fetch(school_code, code.toStdString());

        // An absent, null or empty date is shown as a dash.
        const QString last = value_text(record, "last_absent_date");
        table->setItem(row, 1, centred(row_full_name(record)));
        table->setItem(row, 2, centred(value_text(record, "classroom_name")));
        table->setItem(row, 3, centred(value_text(record, "total_absences")));
        table->setItem(row, 4, centred(last.isEmpty() ? QStringLiteral("—") : last));

        auto* actions = new QWidget;
        auto* actions_layout = new QHBoxLayout(actions);
        actions_layout->setContentsMargins(0, 0, 0, 0);
        actions_layout->setSpacing(5);
        auto row_button = [actions_layout](const QString& text, const QString& type) {
            auto* b = new QPushButton(text);
            b->setCursor(Qt::PointingHandCursor);
            b->setStyleSheet(button_style({.type = type, .compact = true}));
            actions_layout->addWidget(b);
            return b;
        };
        connect(row_button(QStringLiteral("ویرایش"), QStringLiteral("edit")), &QPushButton::clicked, this,
                [this, record] { open_edit_dialog(record); });
        connect(row_button(QStringLiteral("📝علت غیبت"), QStringLiteral("edit")), &QPushButton::clicked, this,
                [this, record] { open_justification_dialog(record); });
        connect(row_button(QStringLiteral("🖨️ چاپ"), QStringLiteral("print")), &QPushButton::clicked,
                this, [this, record] { print_absences(record); });
        connect(row_button(QStringLiteral("پیامک"), QStringLiteral("sms")), &QPushButton::clicked, this,
                [this, record] { open_send_sms_dialog(record); });
        actions_layout->addStretch();
        table->setCellWidget(row, 5, actions);
    }
    // Keeps the count from ever moving backwards here; only load_students resets it.
    loaded_count = std::max(loaded_count, end);
}

void StudentsWithAbsent::check_scroll_position() {
    QScrollBar* bar = table->verticalScrollBar();
    // The 100 is in the scroll bar's own units. With a maximum of 60 the threshold is -40, so any
    // scrolling at all asks for the next batch; with 500 it takes a value of 400.
    if (bar->value() >= bar->maximum() - 100 && loaded_count < static_cast<int>(all_students.size()))
        load_more_students();
}

void StudentsWithAbsent::check_auto_scroll_load() {
    // A maximum of 0 means that all rows fit and the bar cannot move, so check_scroll_position
    // would never be called. Loading goes on from here until a scroll range appears or the list is
    // used up.
    if (table->verticalScrollBar()->maximum() == 0 && loaded_count < static_cast<int>(all_students.size())) {
        load_more_students();
        QTimer::singleShot(AUTO_LOAD_CHECK_MS, this, &StudentsWithAbsent::check_auto_scroll_load);
    }
}

void StudentsWithAbsent::_on_search_text_changed() {
    // Each change starts its own timer. load_students reads the field when it fires, so the last
    // load shows the final text.
    QTimer::singleShot(SEARCH_DELAY_MS, this, &StudentsWithAbsent::load_students);
}

void StudentsWithAbsent::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Clearing a field that held text emits textChanged and so brings back the full list after the
    // delay. When the field is already empty, nothing is reloaded.
    search_input->clear();
}

void StudentsWithAbsent::on_image_fetched(const QString& request_id, const QByteArray& image_data) {
    // An id without a live label here is ignored. Data that cannot be decoded as an image gets the
    // same mark as a failed fetch.
    const auto it = student_image_labels.find(request_id);
    if (it == student_image_labels.end() || !it->second) return;
    QPixmap pixmap;
    if (pixmap.loadFromData(image_data))
        it->second->setPixmap(pixmap);
    else
        it->second->setText(QStringLiteral("❌"));
}

void StudentsWithAbsent::on_image_failed(const QString& request_id, const QString&) {
    const auto it = student_image_labels.find(request_id);
    if (it != student_image_labels.end() && it->second) it->second->setText(QStringLiteral("❌"));
}

void StudentsWithAbsent::_report(const std::exception& e) {
    message_box::critical(this, QStringLiteral("خطا"), error_text(e));
}

void StudentsWithAbsent::open_edit_dialog(const json::Json& student_data) {
    try {
        AttendanceByStudentDialog dialog(student_data);
        dialog.exec();
    } catch (const std::exception& e) {
        _report(e);
    }
    // Reloads whatever the dialog's outcome, even after an error. It comes last because
    // student_data belongs to the handler of a button whose row this removes.
    load_students();
}

void StudentsWithAbsent::open_justification_dialog(const json::Json& student_data) {
    try {
        AttendanceEditDialog dialog(student_id_of(student_data), attendance_vm, this);
        // Unlike open_edit_dialog, a cancelled dialog leaves the table and its scroll position
        // alone.
        if (dialog.exec() == QDialog::Accepted) load_students();
    } catch (const std::exception& e) {
        _report(e);
    }
}

void StudentsWithAbsent::open_send_sms_dialog(const json::Json& student_data) {
    SmsRequest request;
    try {
        const auto student = student_vm->get_student_by_id(student_id_of(student_data));
        // An unknown student gives a list with one empty entry, which is filtered out below before
        // the dialog is filled. An error in the lookup ends here, with no form opened.
        request.preselected_recipients = {student ? student->fathers_mobile_number : std::nullopt};
    } catch (const std::exception& e) {
        _report(e);
        return;
    }
    const QString name = row_full_name(student_data);
    const QString date = value_text(student_data, "last_absent_date");
    request.recipient_name = name;
    request.message = absence_sms_text(name, date);
    request.pattern_tag = QStringLiteral("غیبت");
    request.initial_variables = {{QStringLiteral("day"), date}};
    if (student_data.contains("code")) request.student_code = value_text(student_data, "code").toStdString();
    try {
        // The opener gets the request as it is, with an empty recipient still in the list, and the
        // built-in dialog is then skipped.
        if (auto& opener = sms_dialog_opener()) {
            opener(request, this);
            return;
        }
        // The same request in the dialog's own types, with texts as UTF-8. initial_variables
        // starts as a JSON object so that the loop can add its keys.
        SmsPrefill prefill{.recipient_name = request.recipient_name.toStdString(),
                           .auto_generate_body = request.auto_generate_body,
                           .reception_type = request.reception_type.toStdString(),
                           .message = request.message.toStdString(),
                           .pattern_tag = request.pattern_tag.toStdString(),
                           .initial_variables = json::Json::object(),
                           .student_code = request.student_code};
        for (const auto& [key, value] : request.initial_variables)
            prefill.initial_variables[key.toStdString()] = value.toStdString();
        // A student without the father's number gets an empty list, so the
        // form asks for one.
        for (const auto& n : request.preselected_recipients)
            if (n && !n->empty()) prefill.preselected_recipients.push_back(*n);
        SendSmsDialog dialog(prefill, this);
        dialog.exec();
    } catch (const std::exception& e) {
        _report(e);
    }
}

// The old exporter is released through the event loop, not at once, so a call still running in it
// can end first. Callers have already called start on `made`; the progress dialog can still follow
// it because `finished` comes from the event loop.
void StudentsWithAbsent::_start_export(QObject* made) {
    if (exporter) exporter->deleteLater();
    exporter = made;
    get_pdf_progress_dialog()->start(made);
}

void StudentsWithAbsent::print_absences(const json::Json& student_data) {
    try {
        const auto student = student_vm->get_student_by_id(student_id_of(student_data));
        // A student who is no longer found ends the action without a message.
        if (!student) return;
        // The empty path selects the default file in Downloads, and this widget becomes the
        // parent, so an exporter still held at the end is destroyed with it.
        auto* made = new AbsencePdfExporter(*student, school.value_or(School{}), {}, this);
        made->start();
        _start_export(made);
    } catch (const std::exception& e) {
        _report(e);
    }
}

void StudentsWithAbsent::open_batch_attendance_submit() {
    try {
        const auto [ready, message] = classroom_from_student_vm->check_classroom_and_students_ready();
        // When the classes or students are not ready, the reason is shown and the class editor
        // opens in place of the attendance form. The table is not reloaded on this path.
        if (!ready) {
            AlertDialog(QString::fromStdString(message)).exec();
            ClassroomFromStudentsEditDialog editor;
            editor.exec();
            return;
        }
        AttendanceDialog dialog;
        dialog.exec();
    } catch (const std::exception& e) {
        _report(e);
        return;
    }
    load_students();
}

void StudentsWithAbsent::export_absence_pdf() {
    DateSelectorDialog dialog(false, this);
    // Connected before exec, which returns only when the dialog is closed; the dialog itself ends
    // with this function.
    connect(&dialog, &DateSelectorDialog::date_selected, this, &StudentsWithAbsent::_on_date_selected);
    dialog.exec();
}

void StudentsWithAbsent::_on_date_selected(const QString& month_name, const QString& month_number, int day) {
    try {
        // A day of 0 stands for the whole month: 0 leads to the monthly report below, 5 to the
        // report for the fifth. The month's number is used for the query, its name for the
        // messages and the report.
        if (day != 0) {
            const auto absences = attendance_vm->get_absences_for_date(month_number.toStdString(), day);
            if (absences.empty()) {
                message_box::information(this, QStringLiteral("⛔ بدون داده"),
                                         QStringLiteral("در تاریخ ") + QString::number(day) +
                                             QLatin1Char(' ') + month_name +
                                             QStringLiteral("، هیچ غیبتی ثبت نشده است."));
                return;
            }
            auto* made = new DailyAbsencePdfExporter(absences, month_name, QString::number(day),
                                                     school.value_or(School{}), {}, this);
            made->start();
            _start_export(made);
            return;
        }
        const auto absences = attendance_vm->get_absences_by_month(month_number.toStdString());
        // Without records the message is shown and no exporter is made, so one from an earlier
        // export stays in place.
        if (absences.empty()) {
            message_box::information(
                this, QStringLiteral("⛔ بدون داده"),
                QStringLiteral("در ماه ") + month_name + QStringLiteral("، هیچ غیبتی ثبت نشده است."));
            return;
        }
        auto* made = new MonthlyAbsencePdfExporter(absences, month_name, school.value_or(School{}), {}, this);
        made->start();
        _start_export(made);
    } catch (const std::exception& e) {
        _report(e);
    }
}

}  // namespace tavirel
