/*
 * Lets the user enter a new student or edit an existing one, with an optional photo. The presence
 * of student decides the mode: it fills the fields at the start and makes submit_student update
 * instead of create. On submit the fields become one JSON object, the view model stores it, and
 * the photo is copied afterwards under the code as stored. The classroom check runs after each
 * attempt to save, whether it succeeded or not.
 */
#include "views/students/add_students/add_student_form.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cstdio>
#include <exception>

#include "di/student_record_providers.h"
#include "di/viewmodel_providers.h"
#include "repositories/student/student_repository_interface.h"
#include "utils/error_text.h"
#include "utils/student_image_fetcher_thread.h"
#include "viewmodels/classroom_from_students_view_model.h"
#include "viewmodels/student_view_model.h"
#include "views/components/dialog/alert_dialog.h"
#include "views/components/dialog/file_dialog.h"
#include "views/components/input/entered_text.h"
#include "views/components/input/phone_box.h"
#include "views/components/style/button_style.h"
#include "views/components/style/student_add_from_style.h"
#include "views/students/student_window_openers.h"

namespace tavirel {

namespace {

// An absent value becomes an empty text, so the fields need no separate case for it.
QString q(const std::optional<std::string>& text) { return QString::fromStdString(text.value_or("")); }

// Flushes after each line so that it appears at once even when the output is buffered, as it is
// when redirected to a file.
void print_line(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

}  // namespace

// The order matters: _setup_ui places the fields and the image label, so they must exist by then,
// and _fill_form needs the fields too. on_save may be empty; submit_student tests it.
AddStudentForm::AddStudentForm(std::optional<Student> student_, std::function<void()> on_save_)
    : QWidget(nullptr) {
    resize(800, 800);
    student_vm = get_student_viewmodel();
    classroom_from_student_vm = get_classroom_from_students_viewmodel();
    student = std::move(student_);
    on_save = std::move(on_save_);

    // Goes through the addresses of the members, so that the loop can set the pointers themselves.
    // A new field also has to be added to _fill_form, _clear_form and form_data.
    for (QLineEdit** field :
         {&name_input, &last_name_input, &code_input, &father_name_input, &class_name_input,
          &father_mobile_input, &mother_mobile_input, &student_mobile_input, &birthday_input,
          &home_phone_input, &health_status_input, &address_input, &important_notes_input, &sort_input})
        *field = new QLineEdit();
    // The validator limits what is typed, not what setText puts in, so a stored order outside this
    // range is still shown when editing.
    sort_input->setValidator(new QIntValidator(0, 999999, this));
    for (QLineEdit* phone :
         {father_mobile_input, mother_mobile_input, student_mobile_input, home_phone_input})
        keep_left_to_right(phone);

    image_label = new QLabel();
    select_image_btn = new QPushButton(QStringLiteral("📷 انتخاب تصویر"));
    select_image_btn->setStyleSheet(button_style(QStringLiteral("default")));
    connect(select_image_btn, &QPushButton::clicked, this, &AddStudentForm::_select_image);

    _setup_ui();
    if (student) _fill_form();
    setStyleSheet(get_student_add_from_style());
}

// The star is just a mark. The check itself is the separate list in submit_student, so a field
// made required here must be added there as well.
QVBoxLayout* AddStudentForm::_make_labeled_field(const QString& label_text, QWidget* widget, bool required) {
    auto* box = new QVBoxLayout();
    auto* label = new QLabel(required ? label_text + QStringLiteral(" <span style='color: red;'>*</span>")
                                      : label_text);
    // Rich text is needed for the red star, which is written as a span.
    label->setTextFormat(Qt::RichText);
    label->setStyleSheet(QStringLiteral("font-size: 12px; color: #555; margin-bottom: 2px; border: none;"));
    box->addWidget(label);
    box->addWidget(widget);
    return box;
}

QLabel* AddStudentForm::_section_title(const QString& text) {
    auto* label = new QLabel(text);
    // A dynamic property gives style sheet selectors something to match this label by.
    label->setProperty("class", QStringLiteral("section-title"));
    return label;
}

void AddStudentForm::_setup_ui() {
    card = new QFrame();
    card->setObjectName(QStringLiteral("card"));
    card->setProperty("class", QStringLiteral("card"));
    auto* form_layout = new QVBoxLayout(card);
    form_layout->setSpacing(16);

    // Builds one line of labelled fields from label, widget and required flag, so each call below
    // is one visible row of the form.
    auto row = [this](std::initializer_list<std::tuple<QString, QLineEdit*, bool>> fields) {
        auto* line = new QHBoxLayout();
        for (const auto& [label, widget, required] : fields)
            line->addLayout(_make_labeled_field(label, widget, required));
        return line;
    };
    form_layout->addLayout(row({{QStringLiteral("نام"), name_input, true},
                                {QStringLiteral("نام خانوادگی"), last_name_input, true},
                                {QStringLiteral("کد دانش\u200Cآموزی"), code_input, true}}));
    form_layout->addLayout(row({{QStringLiteral("تاریخ تولد 8رقم 13920114"), birthday_input, false},
                                {QStringLiteral("نام پدر"), father_name_input, false},
                                {QStringLiteral("نام کلاس"), class_name_input, true}}));
    form_layout->addWidget(_section_title(QStringLiteral("👨\u200D👩\u200D👦 اطلاعات تماس")));
    form_layout->addLayout(row({{QStringLiteral("موبایل پدر"), father_mobile_input, false},
                                {QStringLiteral("موبایل مادر"), mother_mobile_input, false},
                                {QStringLiteral("موبایل دانش\u200Cآموز"), student_mobile_input, false}}));
    form_layout->addWidget(_section_title(QStringLiteral("📋 اطلاعات تکمیلی")));

    // These optional fields sit in a frame of their own so that they can be hidden together.
    // Hiding does not affect their content: form_data reads them either way.
    additional_content = new QFrame();
    auto* additional_layout = new QVBoxLayout(additional_content);
    additional_layout->setSpacing(16);
    additional_layout->addLayout(row({{QStringLiteral("تلفن منزل"), home_phone_input, false},
                                      {QStringLiteral("وضعیت سلامت"), health_status_input, false}}));
    additional_layout->addLayout(row({{QStringLiteral("یادداشت مهم در خصوص دانش\u200Cآموز.................."),
                                       important_notes_input, false},
                                      {QStringLiteral("ترتیب در لیست"), sort_input, false}}));
    additional_layout->addLayout(row({{QStringLiteral("آدرس"), address_input, false}}));
    form_layout->addWidget(additional_content);

    toggle_btn = new QPushButton(QStringLiteral("▼ نمایش اطلاعات تکمیلی اختیاری"));
    toggle_btn->setStyleSheet(button_style(QStringLiteral("calm_gray")));
    connect(toggle_btn, &QPushButton::clicked, this, &AddStudentForm::_toggle_additional_section);
    form_layout->addWidget(toggle_btn);
    // The frame's state and is_expanded must start out in agreement, because the toggle goes by
    // the flag and does not ask the frame.
    additional_content->hide();
    is_expanded = false;

    auto* photo_row = new QHBoxLayout();
    image_label->setFixedSize(80, 80);
    image_label->setStyleSheet(
        QStringLiteral("border: 1px solid #ccc; border-radius: 8px; background: #eee;"));
    image_label->setAlignment(Qt::AlignCenter);
    photo_row->addWidget(image_label);
    photo_row->addWidget(select_image_btn, 0, Qt::AlignLeft);
    submit_btn = new QPushButton(QStringLiteral("✔ ثبت دانش\u200Cآموز"));
    submit_btn->setStyleSheet(button_style(QStringLiteral("default")));
    connect(submit_btn, &QPushButton::clicked, this, &AddStudentForm::submit_student);
    photo_row->addWidget(submit_btn, 0, Qt::AlignRight);
    form_layout->addLayout(photo_row);

    // When editing, shows the photo already stored for the student's code, if there is one.
    // selected_image_path stays unset, so saving without a new choice leaves that photo as it is.
    if (student) {
        if (const auto stored =
                StudentImageFetcherThread::get_just_offline_image_path(student->code.value_or("")))
            show_preview(QString::fromStdString(*stored));
    }

    auto* scroll = new QScrollArea();
    scroll->setWidgetResizable(true);
    auto* inner = new QWidget();
    auto* inner_layout = new QVBoxLayout(inner);
    inner_layout->addWidget(card, 0, Qt::AlignCenter);
    inner_layout->addStretch();
    scroll->setWidget(inner);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(scroll);
}

void AddStudentForm::show_preview(const QString& path) {
    const QPixmap pixmap(path);
    // A file that is missing or is not a readable image gives a null pixmap; the label then keeps
    // what it showed before.
    if (pixmap.isNull()) return;
    // The longer side becomes 120 and the ratio is kept: a picture of 1200 by 600 is scaled to 120
    // by 60.
    image_label->setPixmap(pixmap.scaled(120, 120, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Requires student to be set, since it is dereferenced without a test; the constructor checks that
// before calling.
void AddStudentForm::_fill_form() {
    const Student& s = *student;
    name_input->setText(q(s.name));
    last_name_input->setText(q(s.last_name));
    code_input->setText(q(s.code));
    father_name_input->setText(q(s.fathers_name));
    class_name_input->setText(q(s.classroom_name));
    father_mobile_input->setText(q(s.fathers_mobile_number));
    mother_mobile_input->setText(q(s.mothers_mobile_number));
    student_mobile_input->setText(q(s.student_mobile_number));
    birthday_input->setText(q(s.birthday));
    home_phone_input->setText(q(s.home_phone));
    health_status_input->setText(q(s.health_status));
    address_input->setText(q(s.address));
    important_notes_input->setText(q(s.important_notes));
    // An absent order leaves the field empty, while a stored 0 shows as "0", so the two stay
    // distinct when form_data reads the field back.
    sort_input->setText(s.sort ? QString::number(*s.sort) : QString());
}

// Empties the text fields only. The chosen photo and its preview are reset separately in
// submit_student.
void AddStudentForm::_clear_form() {
    for (QLineEdit* field :
         {name_input, last_name_input, code_input, father_name_input, class_name_input, father_mobile_input,
          mother_mobile_input, student_mobile_input, birthday_input, home_phone_input, health_status_input,
          address_input, important_notes_input, sort_input})
        field->clear();
}

void AddStudentForm::_toggle_additional_section() {
    if (is_expanded) {
        additional_content->hide();
        toggle_btn->setText(QStringLiteral("▼ نمایش اطلاعات تکمیلی"));
    } else {
        additional_content->show();
        toggle_btn->setText(QStringLiteral("▲ پنهان کردن اطلاعات تکمیلی"));
    }
    is_expanded = !is_expanded;
}

// Just remembers and previews the file; the copy waits until the student has been stored.
// Cancelling gives an empty path and keeps an earlier choice.
void AddStudentForm::_select_image() {
    const QString path = file_dialog::open_file_name(this, QStringLiteral("انتخاب تصویر"), QString(),
                                                     file_dialog::image_filter());
    if (path.isEmpty()) return;
    selected_image_path = path;
    show_preview(path);
}

// The code becomes part of a file name, so only the digits 0 to 9 are accepted: "10234" goes on to
// photo_path, while "12/3", an empty code and Persian digits, which are several bytes each in
// UTF-8, give no target. photo_path can still decline.
std::optional<QString> AddStudentForm::photo_target(const std::optional<std::string>& code) {
    if (!code || code->empty()) return std::nullopt;
    for (unsigned char c : *code)
        if (c < '0' || c > '9') return std::nullopt;
    const auto path = StudentImageFetcherThread::photo_path(*code);
    if (!path) return std::nullopt;
    return QString::fromStdString(*path);
}

// Copies the chosen picture to the place for this code. Failures are printed and not thrown,
// because the student is already stored at this point and the save still counts as done.
void AddStudentForm::store_photo(const std::optional<std::string>& saved_code) {
    if (!selected_image_path) return;
    const auto target = photo_target(saved_code);
    if (!target) {
        print_line(QStringLiteral("❌ خطا در ذخیره تصویر: کد دانش\u200Cآموزی برای نام فایل مناسب نیست."));
        return;
    }
    // Copying does not create missing folders, so the path is made first.
    QDir().mkpath(QFileInfo(*target).absolutePath());
    // QFile::copy refuses to overwrite, so an earlier photo under this code has to be removed
    // before the new one can take its place.
    QFile::remove(*target);
    QFile source(*selected_image_path);
    if (!source.copy(*target)) {
        print_line(QStringLiteral("❌ خطا در ذخیره تصویر:") + source.errorString());
        return;
    }
    // Forgotten once copied, so that submitting the same form again does not copy it a second
    // time. After a failure the choice is kept for the next attempt, as long as the caller does
    // not drop it.
    selected_image_path.reset();
}

// Text fields go in as strings even when empty; sort is the one value that can be null. An order
// of "12" becomes the number 12, and an empty field becomes null.
json::Json AddStudentForm::form_data() const {
    auto text = [](const QLineEdit* field) { return entered_text(field).toStdString(); };
    json::Json data = json::Json::object();
    data["name"] = text(name_input);
    data["last_name"] = text(last_name_input);
    data["code"] = text(code_input);
    data["fathers_name"] = text(father_name_input);
    data["classroom_name"] = text(class_name_input);
    data["fathers_mobile_number"] = text(father_mobile_input);
    data["mothers_mobile_number"] = text(mother_mobile_input);
    data["student_mobile_number"] = text(student_mobile_input);
    data["birthday"] = text(birthday_input);
    data["home_phone"] = text(home_phone_input);
    data["health_status"] = text(health_status_input);
    data["address"] = text(address_input);
    data["important_notes"] = text(important_notes_input);
    // A lone sign that the validator lets through counts as no order.
    bool ok = false;
    const int sort = entered_text(sort_input).toInt(&ok);
    data["sort"] = ok ? json::Json(sort) : json::Json(nullptr);
    return data;
}

void AddStudentForm::submit_student() {
    // Stops at the first empty required field, before anything is stored and without the classroom
    // check.
    for (const QLineEdit* required : {name_input, last_name_input, code_input, class_name_input}) {
        if (entered_text(required).isEmpty()) {
            AlertDialog(QStringLiteral("✅ لطفاً فیلد\u200cهای ضروری را پر کنید.")).exec();
            return;
        }
    }
    const json::Json data = form_data();
    // The code as it is stored; the photo file is named by it.
    const auto saved_code = StudentViewModel::student_from_data(data).code;
    try {
        if (student) {
            student_vm->update_student(student->id.value_or(0), data);
            // Comes after the update, which leaves by exception when it fails, so the photo on
            // disk is not touched for a change that was not stored.
            store_photo(saved_code);
            AlertDialog(QStringLiteral("✅ اطلاعات دانش\u200Cآموز بروزرسانی شد.")).exec();
        } else {
            if (!student_vm->create_student(data)) {
                // Nothing was stored: another student has the code.
                AlertDialog(QStringLiteral("❌ ") +
                            QString::fromUtf8(DuplicateStudentCodeError(saved_code.value_or("")).what()))
                    .exec();
                // The early return would skip the call at the end of the method, so the check is
                // made here.
                check_classrooms_grade();
                return;
            }
            store_photo(saved_code);
            // Dropped even when the copy failed; otherwise the picture would be stored for the
            // next student entered in the emptied form.
            selected_image_path.reset();
            image_label->clear();
            AlertDialog(QStringLiteral("✅ دانش\u200Cآموز ثبت شد.")).exec();
            _clear_form();
        }
        // Runs in both modes once the data is stored. It is inside the try, so an exception from
        // the callback is shown in an alert as well.
        if (on_save) on_save();
    } catch (const std::exception& e) {
        AlertDialog(QStringLiteral("❌ ") + error_text(e)).exec();
    }
    // Outside the try, so it is also reached after an exception has been reported.
    check_classrooms_grade();
}

// Catches for itself because submit_student calls it outside its own try, where an exception would
// leave the slot.
void AddStudentForm::check_classrooms_grade() {
    try {
        // The qualified name is needed: inside the class, the plain name finds this member and not
        // the free function.
        tavirel::check_classrooms_grade(*classroom_from_student_vm);
    } catch (const std::exception& e) {
        AlertDialog(QStringLiteral("❌ ") + error_text(e)).exec();
    }
}

}  // namespace tavirel
