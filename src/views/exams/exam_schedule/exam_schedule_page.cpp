#include "views/exams/exam_schedule/exam_schedule_page.h"

#include <QComboBox>
#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <exception>
#include <functional>

#include "config/clock.h"
#include "di/exam_viewmodel_providers.h"
#include "di/helper_providers.h"
#include "di/viewmodel_providers.h"
#include "utils/error_text.h"
#include "utils/jalali_date.h"
#include "utils/persian_date_utils.h"
#include "utils/unicode_text.h"
#include "viewmodels/major_view_model.h"
#include "viewmodels/school_view_model.h"
#include "views/components/input/no_wheel_combo_box.h"
#include "views/components/pdf/handle_pdf_generation.h"
#include "views/components/style/button_style.h"
#include "views/components/style/combo_style.h"
#include "views/components/style/table_styles.h"
#include "views/exams/exam_schedule/exam_schedule_pdf_exporter.h"
#include "views/exams/exam_schedule/mini_exam_schedule_pdf_exporter.h"
#include "views/exams/exam_supervisor/exam_supervisor_assign_dialog.h"

namespace tavirel {

namespace {

enum Column { number_col = 0, day_col, date_col, subject_col, note_col, delete_col };

// A store that fails ends the action where it failed, with its message on
// the page instead of an exception out of a slot.
void guarded(MessageHost& host, const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& e) {
        qWarning("exam timetable: %s", e.what());
        show_message(host, QStringLiteral("❌ خطا: ") + error_text(e), QStringLiteral("error"));
    }
}

QString cell_text(const QTableWidget* table, int row, int col) {
    const QTableWidgetItem* item = table->item(row, col);
    return item ? item->text() : QString();
}

}  // namespace

ExamSchedulePage::ExamSchedulePage(QWidget* parent) : QWidget(parent) {
    setMinimumSize(1000, 600);
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(6);
    layout_->setAlignment(Qt::AlignTop);

    exam_schedule_vm = get_exam_schedule_viewmodel();
    school = get_school_viewmodel()->get_single_school();

    init_message_card();
    _setup_header();
    _setup_table();
    load_schedule_for_selected_major();
}

void ExamSchedulePage::init_message_card() {
    message_card = nullptr;
    message_container = new QVBoxLayout();
    layout_->addLayout(message_container);
}

void ExamSchedulePage::_setup_header() {
    auto* header_frame = new QFrame(this);
    header_frame->setStyleSheet(
        QStringLiteral("QFrame { padding: 5px; background-color: #fdfdfd; border-radius: 10px; }"));
    auto* header_layout = new QVBoxLayout(header_frame);
    header_layout->setSpacing(6);
    header_layout->setContentsMargins(10, 10, 10, 10);

    auto* info_label = new QLabel(
        QStringLiteral(
            "مزیت نوشتن برنامه در اینجا نسبت به ورود و اکسل در این است که پس از نوشتن می‌توانید در "
            "فرمت مناسب برای دانش‌آموزان و همچنین فرمت بزرگ نیز چاپ کنید.\n"
            "پس از ایجاد، برای ویرایش و نوشتن روی هر سلول دابل کلیک کنید."),
        header_frame);
    info_label->setStyleSheet(QStringLiteral(
        "QLabel { background-color: #fff3cd; border: 1px solid #ffeeba; border-radius: 8px; padding: 5px; "
        "color: #856404; font-size: 14px; }"));
    info_label->setFixedHeight(120);
    info_label->setWordWrap(true);

    description_input = new QTextEdit(header_frame);
    description_input->setPlaceholderText(
        QStringLiteral("توضیحات اختیاری برای درج در برنامه مثلا ساعت برگزاری ..."));
    description_input->setStyleSheet(QStringLiteral(
        "QTextEdit { background-color: white; border: 1px solid #ccc; border-radius: 6px; padding: 6px; "
        "font-family: inherit; font-size: 14px; }"));
    description_input->setFixedHeight(150);

    auto* input_layout = new QHBoxLayout();
    input_layout->setSpacing(6);
    input_layout->addWidget(info_label, 1);
    input_layout->addWidget(description_input, 1);
    header_layout->addLayout(input_layout);

    auto* btn_layout = new QHBoxLayout();
    btn_layout->setSpacing(10);
    btn_layout->setAlignment(Qt::AlignRight);
    major_dropdown = new QComboBox(header_frame);
    major_dropdown->setStyleSheet(get_combo_style());
    btn_layout->addWidget(major_dropdown);
    auto make_button = [&](const QString& caption, const char* colour, void (ExamSchedulePage::*slot)()) {
        auto* b = new QPushButton(caption, header_frame);
        b->setStyleSheet(button_style({.background_color = QString::fromLatin1(colour)}));
        connect(b, &QPushButton::clicked, this, [this, slot] { (this->*slot)(); });
        btn_layout->addWidget(b);
        return b;
    };
    btn_create_or_save =
        make_button(QStringLiteral("ایجاد برنامه"), "#4caf50", &ExamSchedulePage::create_or_save);
    btn_add_row = make_button(QStringLiteral("➕ افزودن سطر"), "#607d8b", &ExamSchedulePage::add_row);
    btn_print_students = make_button(QStringLiteral("چاپ برای دانش‌آموزان"), "#2196f3",
                                     &ExamSchedulePage::print_for_students);
    btn_print_large =
        make_button(QStringLiteral("چاپ نسخه بزرگ"), "#9c27b0", &ExamSchedulePage::print_large_version);
    btn_manager_supervisor = make_button(QStringLiteral("مدیریت مراقبین و چاپ نامه"), "#4caf50",
                                         &ExamSchedulePage::open_supervisor_manager_dialog);
    header_layout->addLayout(btn_layout);

    layout_->addWidget(header_frame, 0, Qt::AlignTop);
    _load_major_data();
}

void ExamSchedulePage::_load_major_data() {
    major_id_map.clear();
    major_dropdown->addItem(QString::fromUtf8(no_major));
    if (school) {
        for (const Major& major : get_major_viewmodel()->get_school_majors(*school)) {
            const QString name = QString::fromStdString(major.name.value_or(""));
            major_dropdown->addItem(name);
            if (major.id) major_id_map[name] = *major.id;
        }
    }
    connect(major_dropdown, &QComboBox::currentIndexChanged, this,
            [this] { guarded(*this, [this] { load_schedule_for_selected_major(); }); });
}

void ExamSchedulePage::_setup_table() {
    table = new QTableWidget(0, 6, this);
    table->setHorizontalHeaderLabels({QStringLiteral("ردیف"), QStringLiteral("روز"), QStringLiteral("تاریخ"),
                                      QStringLiteral("ماده درسی"),
                                      QStringLiteral("یادداشت(اختیاری 5 کارکتر)"), QStringLiteral("حذف")});
    QHeaderView* header = table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Stretch);
    header->setSectionResizeMode(number_col, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(delete_col, QHeaderView::ResizeToContents);
    table->verticalHeader()->setDefaultSectionSize(42);
    table->setAlternatingRowColors(true);
    table->setStyleSheet(get_table_style());
    auto* table_layout = new QVBoxLayout();
    table_layout->setContentsMargins(0, 0, 0, 0);
    table_layout->setSpacing(6);
    table_layout->addWidget(table);
    layout_->addLayout(table_layout);
}

std::optional<int> ExamSchedulePage::shown_major_id() const {
    auto it = major_id_map.constFind(major_dropdown->currentText());
    if (it == major_id_map.constEnd()) return std::nullopt;
    return it.value();
}

void ExamSchedulePage::load_schedule_for_selected_major() {
    const std::optional<int> major_id = shown_major_id();
    if (!major_id || *major_id == 0) return;
    const std::optional<ExamSchedule> selected = exam_schedule_vm->get_by_major_id(*major_id);
    if (selected && selected->id) {
        selected_schedule_id = selected->id;
        description_input->setPlainText(QString::fromStdString(selected->description.value_or("")));
        populate_table(exam_schedule_vm->get_items_by_schedule_id(*selected->id));
        btn_create_or_save->setText(QStringLiteral("ذخیره تغییرات"));
    } else {
        selected_schedule_id.reset();
        // The description box keeps its text.
        table->setRowCount(0);
        btn_create_or_save->setText(QStringLiteral("ایجاد برنامه"));
    }
}

void ExamSchedulePage::create_or_save() {
    guarded(*this, [this] {
        if (selected_schedule_id && *selected_schedule_id != 0)
            save_schedule(true);
        else
            create_schedule();
    });
}

void ExamSchedulePage::open_supervisor_manager_dialog() {
    guarded(*this, [this] {
        ExamSupervisorAssignDialog dialog(selected_schedule_id);
        dialog.exec();
    });
}

QString ExamSchedulePage::today() {
    const auto date = JalaliDate::from_gregorian(clock::now_local().date());
    return date ? QString::fromStdString(date->strftime("%Y/%m/%d")) : QString();
}

QWidget* ExamSchedulePage::delete_control(int row) {
    auto* wrapper = new QWidget();
    auto* box = new QHBoxLayout(wrapper);
    box->setAlignment(Qt::AlignCenter);
    box->setContentsMargins(0, 0, 0, 0);
    auto* button = new QPushButton(QStringLiteral("حذف"), wrapper);
    button->setStyleSheet(button_style({.type = QStringLiteral("delete")}) +
                          QStringLiteral("padding: 4px 10px;"));
    // Deferred: the click must not delete the button while it is still in
    // its own signal.
    connect(button, &QPushButton::clicked, this, [this, row] {
        QMetaObject::invokeMethod(
            this, [this, row] { delete_row(row); }, Qt::QueuedConnection);
    });
    box->addWidget(button);
    return wrapper;
}

void ExamSchedulePage::build_row(std::optional<int> id, std::optional<int> day_index, const QString& date,
                                 const QString& subject, const QString& note) {
    const int r = table->rowCount();
    table->insertRow(r);
    auto* number = new QTableWidgetItem(QString::number(r + 1));
    number->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (id) number->setData(Qt::UserRole, *id);
    table->setItem(r, number_col, number);

    auto* day = new NoWheelComboBox();
    for (int i = 0; i < 7; ++i) day->addItem(QString::fromStdString(get_day_name_by_index(i)));
    if (day_index) day->setCurrentIndex(*day_index >= 0 && *day_index < 7 ? *day_index : -1);
    table->setCellWidget(r, day_col, day);

    table->setItem(r, date_col, new QTableWidgetItem(date));
    table->setItem(r, subject_col, new QTableWidgetItem(subject));
    table->setItem(r, note_col, new QTableWidgetItem(note));
    table->setCellWidget(r, delete_col, delete_control(r));
}

void ExamSchedulePage::add_row() { build_row(std::nullopt, 0, today(), QString(), QString()); }

void ExamSchedulePage::delete_row(int row_index) {
    if (row_index < 0 || row_index >= table->rowCount()) return;
    table->removeRow(row_index);
    renumber_rows();
}

void ExamSchedulePage::renumber_rows() {
    for (int r = 0; r < table->rowCount(); ++r) {
        if (QTableWidgetItem* number = table->item(r, number_col)) number->setText(QString::number(r + 1));
        table->setCellWidget(r, delete_col, delete_control(r));
    }
}

std::vector<ExamRow> ExamSchedulePage::collect_table_data() const {
    std::vector<ExamRow> rows;
    for (int r = 0; r < table->rowCount(); ++r) {
        ExamRow row;
        if (const QTableWidgetItem* number = table->item(r, number_col);
            number && number->data(Qt::UserRole).isValid())
            row.id = number->data(Qt::UserRole).toInt();
        const auto* day = qobject_cast<NoWheelComboBox*>(table->cellWidget(r, day_col));
        row.day_index = day ? day->currentIndex() : 0;
        row.date = cell_text(table, r, date_col).toStdString();
        row.subject = cell_text(table, r, subject_col).toStdString();
        row.note = text::first_code_points(cell_text(table, r, note_col), note_length).toStdString();
        rows.push_back(std::move(row));
    }
    return rows;
}

void ExamSchedulePage::save_schedule(bool notify) {
    const std::string desc = description_input->toPlainText().trimmed().toStdString();
    const std::vector<ExamRow> rows = collect_table_data();
    const std::optional<int> major_id = shown_major_id();
    if (!major_id) {
        show_message(*this, QStringLiteral("لطفاً یک رشته را انتخاب کنید."), QStringLiteral("warning"));
        return;
    }
    if (selected_schedule_id)
        exam_schedule_vm->update_schedule(*selected_schedule_id, stored_title, desc, rows, major_id);
    else
        selected_schedule_id = exam_schedule_vm->create_schedule(stored_title, desc, rows, major_id);
    // The rows stored now are the table's rows in order: each row takes its
    // stored id, so that a later save updates it again instead of replacing
    // it (and the supervisors assigned to it in between).
    const std::vector<ExamRow> stored = exam_schedule_vm->get_items_by_schedule_id(*selected_schedule_id);
    for (int r = 0; r < table->rowCount() && r < static_cast<int>(stored.size()); ++r)
        if (QTableWidgetItem* number = table->item(r, number_col); number && stored[r].id)
            number->setData(Qt::UserRole, *stored[r].id);
    if (notify) show_message(*this, QStringLiteral("برنامه با موفقیت ذخیره شد."), QStringLiteral("success"));
}

void ExamSchedulePage::create_schedule() {
    table->setRowCount(0);
    for (int i = 0; i < 10; ++i) add_row();
    save_schedule(true);
    load_schedule_for_selected_major();
    btn_create_or_save->setText(QStringLiteral("ذخیره تغییرات"));
}

void ExamSchedulePage::populate_table(const std::vector<ExamRow>& rows) {
    const bool blocked = table->blockSignals(true);
    table->setRowCount(0);
    for (const ExamRow& row : rows)
        build_row(row.id, row.day_index, QString::fromStdString(row.date),
                  QString::fromStdString(row.subject), QString::fromStdString(row.note));
    table->blockSignals(blocked);
}

void ExamSchedulePage::print_for_students() {
    guarded(*this, [this] {
        auto* exporter =
            new MiniExamSchedulePDFExporter(school.value_or(School{}), description_input->toPlainText(),
                                            collect_table_data(), 9, QString(), this);
        exporter->start();
        get_pdf_progress_dialog()->start(exporter);
    });
}

void ExamSchedulePage::print_large_version() {
    guarded(*this, [this] {
        const std::vector<ExamRow> rows = collect_table_data();
        const QString description = description_input->toPlainText();
        const QString major_name = major_dropdown->currentText();
        if (!major_id_map.contains(major_name)) {
            show_message(*this, QStringLiteral("لطفاً یک رشته را انتخاب کنید."), QStringLiteral("warning"));
            return;
        }
        auto* exporter = new ExamSchedulePDFExporter(major_name, school.value_or(School{}), description, rows,
                                                     QString(), this);
        exporter->start();
        get_pdf_progress_dialog()->start(exporter);
    });
}

}  // namespace tavirel
