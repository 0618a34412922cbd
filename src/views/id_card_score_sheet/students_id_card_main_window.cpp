/*
 * Builds a page with two limited text inputs and a table of classes, where each row has one button
 * for ID cards and one for the album. Each show syncs the classes with the students and rebuilds
 * the rows. A button click first checks that the classes are ready, then loads that class's
 * students, replaces the previous exporter of its kind and hands the new one to the progress
 * dialog. Exceptions from refreshing and from generating end as an error message on the page.
 */
#include "views/id_card_score_sheet/students_id_card_main_window.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "di/helper_providers.h"
#include "di/student_record_providers.h"
#include "di/viewmodel_providers.h"
#include "utils/error_text.h"
#include "utils/unicode_text.h"
#include "viewmodels/classroom_from_students_view_model.h"
#include "viewmodels/school_view_model.h"
#include "viewmodels/student_view_model.h"
#include "views/components/class_list_page_parts.h"
#include "views/components/dialog/alert_dialog.h"
#include "views/components/farsi_text.h"
#include "views/components/pdf/handle_pdf_generation.h"
#include "views/components/style/button_style.h"
#include "views/id_card_score_sheet/student_album_pdf_exporter.h"
#include "views/id_card_score_sheet/student_id_card_pdf_exporter.h"

namespace tavirel {

namespace {

// Counts whole code points, not UTF-16 units: an emoji outside the basic plane has a size() of 2
// but counts as 1 here. The counters and the cut in limit() both rely on this measure.
qsizetype code_points(const QString& text) { return text.toUcs4().size(); }

QTextEdit* text_input(const QString& placeholder) {
    auto* edit = new QTextEdit();
    edit->setFixedHeight(50);
    edit->setPlaceholderText(placeholder);
    edit->setStyleSheet(QStringLiteral(
        "QTextEdit { background-color: white; border: 1px solid #ccc; border-radius: 6px; padding: 3px; "
        "font-size: 14px; }"));
    return edit;
}

QLabel* counter_label(const QString& text) {
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignRight);
    label->setStyleSheet(QStringLiteral("font-size: 11px; color: #666;"));
    return label;
}

}  // namespace

// One opener shared by all instances, created empty on the first call. It is returned by reference
// so that other code can assign it; until then show_group_assign_dialog falls back to a notice.
StudentsIdCardMainWindow::ClassroomEditorOpener& StudentsIdCardMainWindow::classroom_editor_opener() {
    static ClassroomEditorOpener opener;
    return opener;
}

// Only the frame of the page is built here; the table stays without rows until showEvent runs
// _refresh. The school and its year are read once, so later changes to the school do not reach
// this instance by themselves. Nothing here catches exceptions, so a failing school lookup leaves
// the constructor.
StudentsIdCardMainWindow::StudentsIdCardMainWindow(QWidget* parent) : QWidget(parent) {
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(QStringLiteral("📚 لیست کلاس\u200cها"));
    resize(1000, 600);
    student_vm = get_student_viewmodel();
    classroom_from_student_vm = get_classroom_from_students_viewmodel();
    school_vm = get_school_viewmodel();
    school = school_vm->get_single_school().value_or(School{});
    year = qtext(school.get_reversed_academic_year());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(2);
    message_container = new QVBoxLayout();
    layout->addLayout(message_container);

    auto* header = new QFrame();
    header->setStyleSheet(
        QStringLiteral("QFrame { padding: 3px; background-color: #fdfdfd; border-radius: 10px; }"));
    auto* header_layout = new QVBoxLayout(header);
    header_layout->setSpacing(1);
    header_layout->setContentsMargins(2, 2, 2, 2);
    auto* hint = new QLabel(QStringLiteral(
        "✍️ اگر تمایل دارید پیامی در کارت دانش\u200cآموزی قرار گیرد و یا "
        "آدرس "
        "مدرسه "
        "را مشخص کنید، در کادرهای زیر "
        "وارد نمائید."));
    hint->setWordWrap(true);
    hint->setStyleSheet(QStringLiteral(
        "background-color: #fff3cd; border: 1px solid #ffeeba; border-radius: 8px; padding: 3px; color: "
        "#856404; font-size: 13px;"));
    header_layout->addWidget(hint);

    auto* inputs = new QHBoxLayout();
    inputs->setSpacing(10);
    note_text_input = text_input(QStringLiteral("📝 پیام اختیاری برای درج در کارت..."));
    // The default text goes in before textChanged is connected, because _limit_note_text writes to
    // a counter label that does not exist yet. The first count is therefore set by hand on the
    // next line: 19 / 55 for the default note.
    note_text_input->setPlainText(QString::fromUtf8(default_note));
    note_char_count_label =
        counter_label(QString::number(code_points(note_text_input->toPlainText())) + QStringLiteral(" / 55"));
    address_text_input = text_input(QStringLiteral("آدرس مدرسه برای درج در پشت کارت..."));
    // The starting texts of both counters spell out the limits, so a change to note_limit or
    // address_limit has to be repeated in them.
    address_char_count_label = counter_label(QStringLiteral("0 / 80"));
    connect(note_text_input, &QTextEdit::textChanged, this, &StudentsIdCardMainWindow::_limit_note_text);
    connect(address_text_input, &QTextEdit::textChanged, this,
            &StudentsIdCardMainWindow::_limit_address_text);
    // Both inputs get the same column of caption, field and counter; the equal stretch of 1 shares
    // the width evenly between them.
    for (auto [caption, edit, counter] :
         {std::tuple{QStringLiteral("📝 پیام کارت"), note_text_input, note_char_count_label},
          std::tuple{QStringLiteral("📝 آدرس مدرسه"), address_text_input, address_char_count_label}}) {
        auto* column = new QVBoxLayout();
        column->addWidget(new QLabel(caption));
        column->addWidget(edit);
        column->addWidget(counter);
        inputs->addLayout(column, 1);
    }
    header_layout->addLayout(inputs);
    layout->addWidget(header, 0, Qt::AlignTop);

    layout->addWidget(page_info_label(QStringLiteral(
        "کلاس\u200cهای این بخش به\u200cصورت خودکار بر اساس مشخصات دانش\u200cآموزان ایجاد می\u200cشوند و "
        "هرگونه حذف یا اضافه شدن آن\u200cها وابسته به تغییرات اطلاعات دانش\u200cآموزان است. برای ویرایش یا "
        "حذف یک کلاس، لازم است به لیست دانش\u200cآموزان مراجعه کرده و اطلاعات دانش\u200cآموز مربوطه را "
        "اصلاح یا حذف کنید. پیش از تولید دفتر نمره، با استفاده از دکمه «ویرایش رشته\u200cپایه کلاس\u200cها» "
        "در پایین همین صفحه، از صحت پایه و کلاس\u200cها اطمینان حاصل نمایید. همچنین توصیه می\u200cشود "
        "یک\u200cبار لیست دانش\u200cآموزان را مرور کنید تا از ثبت صحیح تصاویر و درستی نمایش نام\u200cهای "
        "ترکیبی اطمینان یابید.")));
    layout->addWidget(page_list_title(QStringLiteral("📚 لیست کلاس\u200cها:")));
    empty_label = page_empty_notice(QStringLiteral(
        "⚠️ هیچ کلاسی یافت نشد. لطفاً ابتدا دانش\u200cآموزان را "
        "ثبت "
        "کنید."));
    layout->addWidget(empty_label);
    table = page_list_table({QStringLiteral("📁 نام کلاس"), QStringLiteral("📝 تولید کارت دانش\u200cآموزی"),
                             QStringLiteral("📷 تولید آلبوم")},
                            {200, 180, 150});
    layout->addWidget(table);

    auto* actions = new QHBoxLayout();
    actions->setAlignment(Qt::AlignRight);
    auto* edit_button = new QPushButton(QStringLiteral("ویرایش رشته و پایه کلاس\u200cها"));
    edit_button->setStyleSheet(button_style(QStringLiteral("accept")));
    connect(edit_button, &QPushButton::clicked, this, [this] { show_group_assign_dialog(); });
    actions->addWidget(edit_button);
    layout->addLayout(actions);
}

StudentsIdCardMainWindow::~StudentsIdCardMainWindow() = default;

// Runs on every show, so classes that changed while the tab was hidden appear when the user comes
// back. The exception is caught here because Qt does not support exceptions passing out of an
// event handler.
void StudentsIdCardMainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    try {
        _refresh();
    } catch (const std::exception& e) {
        show_message(*this, QStringLiteral("❌ ") + error_text(e), QStringLiteral("error"));
    }
}

// The sync has to come before the read, or the list would still show the classes as they were
// before the latest student changes. Without classes the notice takes the table's place; the
// table's old rows stay hidden until a later refresh clears them.
void StudentsIdCardMainWindow::_refresh() {
    classroom_from_student_vm->sync_classrooms_with_students();
    all_classes = classroom_from_student_vm->get_all_classrooms();
    if (all_classes.empty()) {
        table->hide();
        empty_label->show();
        return;
    }
    empty_label->hide();
    table->show();
    // Dropping all rows also drops their buttons. Without this each show would append the whole
    // list again.
    table->setRowCount(0);
    for (const Classroom& c : all_classes) {
        const int row = table->rowCount();
        table->insertRow(row);
        table->setItem(row, 0, new QTableWidgetItem(qtext(c.name)));
        auto* cards = new QPushButton(QStringLiteral("📄 کارت شناسایی"));
        cards->setStyleSheet(button_style({.type = QStringLiteral("sms"), .compact = true}));
        // The class is captured by value: c refers to an element of all_classes, which the next
        // refresh replaces while a click may still come from this button.
        connect(cards, &QPushButton::clicked, this, [this, c] { _generate_id_card(c); });
        table->setCellWidget(row, 1, cards);
        auto* album = new QPushButton(QStringLiteral("📷 آلبوم"));
        album->setStyleSheet(button_style({.type = QStringLiteral("soft_blue"), .compact = true}));
        connect(album, &QPushButton::clicked, this, [this, c] { _generate_album(c); });
        table->setCellWidget(row, 2, album);
    }
}

// Cuts the field to max code points and updates its counter. With max 55 and a pasted text of 57,
// the last two are dropped and the counter shows 55 / 55; a text of exactly 55 is left untouched,
// cursor included.
void StudentsIdCardMainWindow::limit(QTextEdit* edit, QLabel* counter, int max) {
    QString text = edit->toPlainText();
    if (code_points(text) > max) {
        // The overflow goes from the end, wherever it was typed or pasted.
        text = text::first_code_points(text, max);
        // setPlainText emits textChanged, which would call this method again from within itself.
        // The earlier blocking state is put back afterwards rather than simply switched off.
        const bool blocked = edit->blockSignals(true);
        edit->setPlainText(text);
        // setPlainText leaves the cursor at the start, so without this the next typed character
        // would land before the text.
        edit->moveCursor(QTextCursor::End);
        edit->blockSignals(blocked);
    }
    counter->setText(QString::number(code_points(text)) + QStringLiteral(" / ") + QString::number(max));
}

void StudentsIdCardMainWindow::_limit_note_text() {
    limit(note_text_input, note_char_count_label, note_limit);
}

void StudentsIdCardMainWindow::_limit_address_text() {
    limit(address_text_input, address_char_count_label, address_limit);
}

// An assigned opener takes precedence and is called without a parent widget; the notice appears
// only while none is set.
void StudentsIdCardMainWindow::show_group_assign_dialog() {
    if (auto& opener = classroom_editor_opener()) {
        opener(nullptr);
        return;
    }
    AlertDialog(QStringLiteral("ویرایش پایه و رشته کلاس\u200cها در نسخه\u200cهای بعدی برنامه در دسترس قرار "
                               "می\u200cگیرد."))
        .exec();
}

// The parts are compared as text, which finds the later year as long as both have the same number
// of digits. "1403-1404" and "1404-1403" both give "1404/06/31". An empty year still splits into
// one empty part, so the iterator is valid and the result is "/06/31".
QString StudentsIdCardMainWindow::expiry_date_of(const QString& year) {
    const QStringList parts = year.split(QLatin1Char('-'));
    return *std::max_element(parts.begin(), parts.end()) + QStringLiteral("/06/31");
}

// Returns false even if the user puts the classes right in the editor that opens, so the button
// has to be clicked again to start the export.
bool StudentsIdCardMainWindow::classes_ready() {
    const auto [ready, message] = classroom_from_student_vm->check_classroom_and_students_ready();
    if (ready) return true;
    AlertDialog(QString::fromStdString(message)).exec();
    show_group_assign_dialog();
    return false;
}

// The checks run before anything is replaced: if the classes are not ready or the class has no
// students, the exporter of an earlier run is left alone.
void StudentsIdCardMainWindow::_generate_id_card(const Classroom& classroom) {
    try {
        if (!classes_ready()) return;
        show_message(*this, QStringLiteral("در حال تولید PDF کارت شناسایی..."), QStringLiteral("info"));
        // A class without a name is looked up by the empty string.
        auto students =
            student_vm->get_student_list_by_classroom_name(classroom.name.value_or(std::string()));
        if (students.empty()) {
            show_message(*this, QStringLiteral("⚠️ این کلاس دانش\u200cآموزی ندارد."),
                         QStringLiteral("warning"));
            return;
        }
        // The old exporter is only scheduled for deletion and goes once control is back in the
        // event loop. The QPointer turns null if the exporter was already destroyed elsewhere, so
        // this never touches a dead object.
        if (id_card_exporter) id_card_exporter->deleteLater();
        // The note and address are read at the click, so later typing does not alter a run already
        // started. The students are moved away here, which is why the empty check has to come
        // first. This window is the parent and destroys the exporter with itself.
        id_card_exporter = new StudentIDCardPDFExporter(
            qtext(classroom.name), std::move(students), school, expiry_date_of(year),
            address_text_input->toPlainText(), note_text_input->toPlainText(), QString(), this);
        id_card_exporter->start();
        get_pdf_progress_dialog()->start(id_card_exporter);
    } catch (const std::exception& e) {
        show_message(*this, QStringLiteral("❌ ") + error_text(e), QStringLiteral("error"));
    }
}

// Takes the same steps as _generate_id_card but keeps its exporter in a separate pointer, so
// starting an album does not delete a card export. The album gets the school name and the year as
// stored, and neither the note nor the address.
void StudentsIdCardMainWindow::_generate_album(const Classroom& classroom) {
    try {
        if (!classes_ready()) return;
        show_message(*this, QStringLiteral("در حال تولید لطفا کمی صبر کنید ..."), QStringLiteral("info"));
        auto students =
            student_vm->get_student_list_by_classroom_name(classroom.name.value_or(std::string()));
        if (students.empty()) {
            show_message(*this, QStringLiteral("⚠️ این کلاس دانش\u200cآموزی ندارد."),
                         QStringLiteral("warning"));
            return;
        }
        if (album_exporter) album_exporter->deleteLater();
        album_exporter = new StudentAlbumPDFExporter(qtext(classroom.name), std::move(students),
                                                     qtext(school.name), year, QString(), this);
        album_exporter->start();
        get_pdf_progress_dialog()->start(album_exporter);
    } catch (const std::exception& e) {
        show_message(*this, QStringLiteral("❌ ") + error_text(e), QStringLiteral("error"));
    }
}

}  // namespace tavirel
