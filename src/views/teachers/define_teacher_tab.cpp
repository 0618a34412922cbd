/*
 * Shows the school's teachers in a searchable table and starts the work done on them: adding,
 * editing, deleting, arranging, importing and printing. The constructor fetches the view models
 * and the school; init_ui and init_btn then build the widgets, or a notice takes their place when
 * no school is stored. Every showing runs refresh_tab, which clears the layout and builds it
 * again, so a widget pointer taken earlier must not be kept across showings. load_teachers is the
 * one place that fills the table, and the teacher form, the deletion and the import all come back
 * to it.
 */
#include "views/teachers/define_teacher_tab.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "di/helper_providers.h"
#include "di/viewmodel_providers.h"
#include "models/support/id_list.h"
#include "utils/error_text.h"
#include "viewmodels/classroom_view_model.h"
#include "viewmodels/school_view_model.h"
#include "viewmodels/study_major_view_model.h"
#include "viewmodels/subject_view_model.h"
#include "viewmodels/teacher_view_model.h"
#include "views/components/clear_layout.h"
#include "views/components/dialog/alert_dialog.h"
#include "views/components/dialog/confirm_dialog.h"
#include "views/components/dialog/export_teacher_attendance_dialog.h"
#include "views/components/dialog/message_box.h"
#include "views/components/farsi_text.h"
#include "views/components/pdf/handle_pdf_generation.h"
#include "views/components/phone_field_delegate.h"
#include "views/components/style/button_style.h"
#include "views/components/style/search_input_style.h"
#include "views/teachers/import_teacher_form.h"
#include "views/teachers/teacher_aranger/teacher_arrangement_dialog.h"
#include "views/teachers/teacher_aranger_elementary_school/teacher_arrangement_dialog_elementary_school.h"
#include "views/teachers/teacher_encodings.h"
#include "views/teachers/teacher_form.h"
#include "views/teachers/teacher_form_elementary_school.h"
#include "views/teachers/teachers_attendance/teachers_attendance_pdf_exporter.h"
#include "views/teachers/teachers_pdf_exporter.h"

namespace tavirel {

namespace {

const char* const info_text =
    "<b>💡 نکته:</b> لیست معلمان در تولید <u>برنامه درسی</u>، <u>مراقبین امتحانات</u> و <u>طراحان سوال</u> "
    "مورد "
    "استفاده قرار می\u200cگیرد.\n"
    "برای ایجاد برنامه\u200cای دقیق، حتما از صحت <u>ساعات تدریس</u>، <u>روزهای حضور</u> و <u>دروس معلمان</u> "
    "اطمینان "
    "حاصل کنید. <br><br>\n\n"
    "<b>💡</b> در <u>دوره ابتدایی</u> می\u200cتوانید هر کلاس را به یک معلم اختصاص دهید.\n"
    "در <u>دوره متوسطه اول و دوم</u> امکان محدود کردن پایه برای هر معلم وجود دارد. <br><br>\n\n"
    "<b>💡</b> اگر برای یک درس معلم مشخص نکنید، سیستم به\u200cصورت خودکار از معلمان دیگر استفاده خواهد کرد. برای "
    "مثال "
    "وقتی درس فارسی معلم ندارد حتی می\u200cتواند از معلم ریاضی استفاده کند. <br><br>\n\n"
    "<b>💡</b> اگر هنوز تعداد معلمان تخصیص داده شده از اداره کافی نیست، می\u200cتوانید <u>معلم فرضی</u> اضافه کنید\n"
    "(مثال: «نام: معلم نام خانوادگی: ریاضی»).\n"
    "بعداً کافی است فقط نام معلم فرضی را به معلم واقعی تغییر دهید.";

}  // namespace

// Returns a reference to the one stored opener, so a caller can replace it or empty it for the
// whole program; display_arrange_dialog copes with an empty one. The default runs its dialog on
// the stack, so the call comes back when the dialog is closed, and an exception travels on to the
// caller.
DefineTeacherTab::ArrangeDialogOpener& DefineTeacherTab::arrange_dialog_opener() {
    static ArrangeDialogOpener opener = [](const School& school, bool elementary) {
        if (elementary) {
            elementary::TeacherArrangementDialogElementarySchool dialog(school);
            dialog.exec();
            return;
        }
        TeacherArrangementDialog dialog(school);
        dialog.exec();
    };
    return opener;
}

DefineTeacherTab::DefineTeacherTab() : QWidget(nullptr) {
    layout = new QVBoxLayout(this);
    teacher_view_model = get_teacher_viewmodel();
    major_vm = get_study_major_viewmodel();
    subject_vm = get_subject_viewmodel();
    classroom_vm = get_classroom_viewmodel();
    school_vm = get_school_viewmodel();
    school = school_vm->get_single_school();
    // Without a school the table and search pointers stay null, and load_teachers relies on that
    // to do nothing.
    if (!school) {
        show_no_school_view();
        return;
    }
    init_ui();
    init_btn();
}

// Defaulted here and not in the header, because the unique_ptr member needs the complete exporter
// type to delete it and the header has just a forward declaration.
DefineTeacherTab::~DefineTeacherTab() = default;

void DefineTeacherTab::show_no_school_view() {
    auto* label = new QLabel(QString::fromUtf8(no_school_text), this);
    label->setStyleSheet(QStringLiteral("color: #a00; font-size: 16px; font-weight: bold; padding: 20px;"));
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}

// Builds the tab from top to bottom: message area, search row, total line, table. It adds to the
// layout without clearing it, so refresh_tab has to empty the layout before calling it again.
void DefineTeacherTab::init_ui() {
    is_elementary_school = school && school->stage_id == SchoolViewModel::elementary_stage_id;
    // show_message gets the tab itself as its host, so the old card is forgotten and the new
    // container is in place before the call.
    message_card = nullptr;
    message_container = new QVBoxLayout();
    layout->addLayout(message_container);
    show_message(*this, QString::fromUtf8(info_text), QStringLiteral("info"), false);

    auto* search_row = new QHBoxLayout();
    search_input = new QLineEdit(this);
    search_input->setPlaceholderText(QStringLiteral("🔍 جستجوی معلمان..."));
    search_input->setStyleSheet(search_input_style());
    // Typing reloads after a delay, while Return and the search button reload at once.
    connect(search_input, &QLineEdit::textChanged, this, &DefineTeacherTab::_on_search_text_changed);
    connect(search_input, &QLineEdit::returnPressed, this, &DefineTeacherTab::load_teachers);
    search_button = new QPushButton(QStringLiteral("🔎 جستجو"), this);
    search_button->setCursor(Qt::PointingHandCursor);
    search_button->setStyleSheet(button_style(QStringLiteral("search")));
    connect(search_button, &QPushButton::clicked, this, &DefineTeacherTab::load_teachers);
    arrange_button =
        new QPushButton(QStringLiteral("🧩 چینش و ویرایش گروهی معلمان"), this);
    arrange_button->setCursor(Qt::PointingHandCursor);
    arrange_button->setStyleSheet(button_style(QStringLiteral("select")));
    connect(arrange_button, &QPushButton::clicked, this, &DefineTeacherTab::display_arrange_dialog);
    search_row->addWidget(search_input);
    search_row->addWidget(search_button);
    search_row->addWidget(arrange_button);
    layout->addLayout(search_row);

    total_label = new QLabel(this);
    layout->addWidget(total_label);

    table = new QTableWidget(this);
    // Headers, widths and the cells set in load_teachers must agree in number and order. An
    // elementary school has seven columns, with the classes a teacher is limited to at index 4,
    // the subjects at 5 and the buttons at 6; other schools have six, with the subjects at 4 and
    // the buttons at 5.
    const QStringList headers =
        is_elementary_school
            ? QStringList{"نام",          "شماره تماس",        "رشته تحصیلی", "ابلاغ",
                          "محدود شده به", "درس\u200cهای اصلی", "عملیات"}
            : QStringList{"نام", "شماره تماس", "رشته تحصیلی", "ابلاغ", "درس\u200cهای اصلی", "عملیات"};
    const std::vector<int> widths = is_elementary_school ? std::vector<int>{150, 120, 120, 80, 100, 500, 120}
                                                         : std::vector<int>{150, 120, 120, 80, 500, 120};
    table->setColumnCount(static_cast<int>(headers.size()));
    table->setHorizontalHeaderLabels(headers);
    // The phone number is at index 1 in both column sets, so one delegate setting serves both.
    table->setItemDelegateForColumn(1, new PhoneFieldDelegate(table));
    for (std::size_t c = 0; c < widths.size(); ++c) table->setColumnWidth(static_cast<int>(c), widths[c]);
    // The actions column takes what the fixed widths leave, so the header has no blank strip.
    table->horizontalHeader()->setStretchLastSection(true);
    // Cells cannot be edited in place; changes go through the form that the row's edit button
    // opens.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(table);

    // Has to come last, since it reads search_input and writes to total_label and table.
    load_teachers();
}

// Adds the bar of action buttons at the end of the layout, so it must run after init_ui to appear
// below the table.
void DefineTeacherTab::init_btn() {
    auto* bar = new QFrame(this);
    bar->setStyleSheet(QStringLiteral("background-color: #fff; border-top: 1px solid #ccc;"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(12);
    row->setAlignment(Qt::AlignRight);

    add_button = new QPushButton(QStringLiteral("اضافه کردن تکی معلم"), bar);
    add_button->setStyleSheet(button_style(QStringLiteral("add")));
    connect(add_button, &QPushButton::clicked, this, &DefineTeacherTab::show_teacher_form);
    import_teacher_button = new QPushButton(QStringLiteral("وارد کردن گروهی از سامانه"), bar);
    import_teacher_button->setStyleSheet(button_style(QStringLiteral("soft_blue")));
    connect(import_teacher_button, &QPushButton::clicked, this,
            &DefineTeacherTab::show_import_teacher_dialog);
    print_button = new QPushButton(QStringLiteral("🖨 چاپ "), bar);
    print_button->setStyleSheet(button_style(QStringLiteral("print")));
    connect(print_button, &QPushButton::clicked, this, &DefineTeacherTab::print_table);
    teacher_attendance_export_button = new QPushButton(QStringLiteral("تولید دفتر حضور و غیاب معلمان "), bar);
    teacher_attendance_export_button->setStyleSheet(button_style(QStringLiteral("group")));
    connect(teacher_attendance_export_button, &QPushButton::clicked, this,
            &DefineTeacherTab::export_teacher_attendance);
    for (QPushButton* b : {add_button, import_teacher_button, print_button, teacher_attendance_export_button})
        row->addWidget(b);
    layout->addWidget(bar);
}

void DefineTeacherTab::_on_search_text_changed() {
    // One reload per change, 500 ms after it; earlier ones are not cancelled.
    QTimer::singleShot(500, this, &DefineTeacherTab::load_teachers);
}

// Reads the whole list from the view model, narrows it in memory by the search text and writes the
// rows anew. If the reading itself throws, the table keeps its former rows; a failure further on
// leaves the rows written so far.
void DefineTeacherTab::load_teachers() {
    // Both are null while no school is shown and between the clearing and the rebuilding in
    // refresh_tab, when a delayed search reload may still arrive.
    if (!table || !search_input) return;
    try {
        const QString search_text = search_input->text().trimmed();
        std::vector<Teacher> teachers = teacher_view_model->get_all_teachers();
        if (!search_text.isEmpty()) {
            const QString key = search_text.toLower();
            std::vector<Teacher> kept;
            for (const auto& t : teachers) {
                // Both names are joined with a space before the comparison, so a search can span
                // them: "ra am" finds "Sara Amini". Case is ignored, and a part of the mobile
                // number matches as well.
                const QString full_name =
                    (qtext(t.first_name) + QLatin1Char(' ') + qtext(t.last_name)).toLower();
                if (full_name.contains(key) || qtext(t.mobile_number).toLower().contains(key))
                    kept.push_back(t);
            }
            teachers = std::move(kept);
            total_label->setText(teachers.empty()
                                     ? QStringLiteral("🔍 جستجوی «") + search_text +
                                           QStringLiteral("» در لیست معلمان، نتیجه\u200cای نداشت. ")
                                     : QStringLiteral("🔍 جستجوی «") + search_text +
                                           QStringLiteral("» در لیست معلمان، ") +
                                           QString::number(teachers.size()) + QStringLiteral(" نتیجه داشت."));
        } else {
            total_label->setText(QStringLiteral("تعداد کل معلمان: ") + QString::number(teachers.size()));
        }

        // Rows beyond the new count are removed with their contents; in the rows that stay,
        // setItem deletes the item it replaces.
        table->setRowCount(static_cast<int>(teachers.size()));
        for (std::size_t i = 0; i < teachers.size(); ++i) {
            const Teacher& t = teachers[i];
            const int r = static_cast<int>(i);

            QStringList subject_names;
            for (int id : IdList(t.main_subject_ids).ids()) {
                const std::string name = subject_vm->get_subject_name(id);
                if (name.empty()) continue;
                const QString trimmed = QString::fromStdString(name).trimmed();
                // Compared after trimming, so ids whose names are "Math" and "Math " show one
                // entry. Ids without a name were skipped above.
                if (!subject_names.contains(trimmed)) subject_names << trimmed;
            }
            QStringList classroom_names;
            if (is_elementary_school)
                for (int id : IdList(t.limited_to_classrooms).ids())
                    if (const auto c = classroom_vm->get_classroom(id)) classroom_names << qtext(c->name);

            // The major's id is stored as text; a missing or non-numeric one becomes 0, and the
            // name is looked up with that.
            const int study_major = QString::fromStdString(t.study_major_id.value_or(std::string())).toInt();
            table->setItem(r, 0,
                           new QTableWidgetItem(qtext(t.first_name) + QLatin1Char(' ') + qtext(t.last_name)));
            table->setItem(r, 1, new QTableWidgetItem(qtext(t.known_mobile_number())));
            table->setItem(r, 2,
                           new QTableWidgetItem(
                               QString::fromStdString(major_vm->get_study_major_name_by_id(study_major))));
            // Unset hours leave the cell empty, while stored hours of zero show as "0".
            table->setItem(
                r, 3,
                new QTableWidgetItem(t.available_hours ? QString::number(*t.available_hours) : QString()));
            // Runs on from the four columns that both layouts share. For an elementary school the
            // classes take 4 and the subjects 5, leaving 6 for the buttons; otherwise the subjects
            // take 4 and the buttons get 5.
            int column = 4;
            if (is_elementary_school)
                table->setItem(r, column++, new QTableWidgetItem(classroom_names.join(QStringLiteral(", "))));
            table->setItem(r, column++, new QTableWidgetItem(subject_names.join(QStringLiteral(", "))));

            // Created without a parent because setCellWidget below hands it to the table.
            auto* cell = new QWidget();
            auto* buttons = new QHBoxLayout(cell);
            buttons->setContentsMargins(0, 0, 0, 0);
            buttons->setSpacing(10);
            // The button handlers capture this id by value and not the row or the Teacher: the
            // vector is gone when a button is clicked, and a row number would change its meaning
            // with the next search.
            const int teacher_id = t.id.value_or(0);
            auto* edit = new QPushButton(QStringLiteral("ویرایش"), cell);
            edit->setStyleSheet(button_style({.type = QStringLiteral("edit"), .compact = true}));
            edit->setMinimumWidth(70);
            connect(edit, &QPushButton::clicked, this, [this, teacher_id] { edit_teacher(teacher_id); });
            auto* remove = new QPushButton(QStringLiteral("حذف"), cell);
            remove->setStyleSheet(button_style({.type = QStringLiteral("delete"), .compact = true}));
            remove->setMinimumWidth(70);
            connect(remove, &QPushButton::clicked, this, [this, teacher_id] { delete_teacher(teacher_id); });
            buttons->addWidget(edit);
            buttons->addWidget(remove);
            buttons->addStretch();
            table->setCellWidget(r, column, cell);
            table->setRowHeight(r, 40);
        }
    } catch (const std::exception& e) {
        show_error(QStringLiteral("خواندن فهرست معلمان ممکن نشد:"), e);
    }
}

void DefineTeacherTab::refresh_teachers() { load_teachers(); }

void DefineTeacherTab::show_error(const QString& what, const std::exception& e) {
    message_box::critical(this, QStringLiteral("خطا"), what + QLatin1Char('\n') + error_text(e));
}

// Opens the form for a new teacher, but only if at least one class exists, because the subjects
// offered there come from the classes. edit_teacher does not make this check.
void DefineTeacherTab::show_teacher_form() {
    try {
        if (classroom_vm->get_all_classrooms().empty()) {
            AlertDialog(
                QStringLiteral(
                    "لطفا ابتدا کلاس\u200cها را تعریف کنید، دروس قابل انتخاب برای معلمان بر اساس کلاس\u200cهای "
                    "موجود از هر پایه تولید می\u200cشود، لذا از هر پایه موجود حداقل یک کلاس تعریف "
                    "نمائید!"))
                .exec();
            return;
        }
    } catch (const std::exception& e) {
        show_error(QStringLiteral("خواندن کلاس\u200cها ممکن نشد:"), e);
        return;
    }
    // An empty id stands for a new teacher; edit_teacher passes a real one.
    open_form(std::nullopt);
}

void DefineTeacherTab::edit_teacher(int teacher_id) { open_form(teacher_id); }

// Picks the form by the kind of school and connects its form_closed signal to the reload. The
// signal belongs to the concrete classes, so each branch connects before the form is kept as a
// plain QDialog.
void DefineTeacherTab::open_form(std::optional<int> teacher_id) {
    QDialog* form = nullptr;
    try {
        if (school && school_vm->is_elementary_school(*school)) {
            auto* f = new TeacherFormElementarySchool(teacher_id);
            connect(f, &TeacherFormElementarySchool::form_closed, this, &DefineTeacherTab::refresh_teachers);
            form = f;
        } else {
            auto* f = new TeacherForm(teacher_id);
            connect(f, &TeacherForm::form_closed, this, &DefineTeacherTab::refresh_teachers);
            form = f;
        }
    } catch (const std::exception& e) {
        show_error(QStringLiteral("باز کردن فرم معلم ممکن نشد:"), e);
        return;
    }
    // A modeless window of its own; it goes when it is closed.
    form->setAttribute(Qt::WA_DeleteOnClose);
    // A QPointer, so it turns null by itself once the closed form has been deleted.
    form_page = form;
    form->show();
}

void DefineTeacherTab::delete_teacher(int teacher_id) {
    ConfirmDialog dialog(QStringLiteral("آیا از حذف این مورد مطمئن هستید؟"), this);
    // Deletes only when the dialog was accepted and its own result is set as well; anything else
    // leaves the teacher in place.
    if (dialog.exec() != QDialog::Accepted || !dialog.result) return;
    try {
        teacher_view_model->delete_teacher(teacher_id);
    } catch (const std::exception& e) {
        show_error(QStringLiteral("حذف معلم ممکن نشد:"), e);
        // Returns before the reload, so the table stays as it was after a failed deletion.
        return;
    }
    refresh_teachers();
}

// Rebuilds in a fixed order: clear the layout, forget the old widgets, read the school again,
// build. The search field is a new one afterwards, so a search text does not survive being shown
// again.
void DefineTeacherTab::refresh_tab() {
    clear_layout(layout, /*hide_widgets=*/true);
    // Set to null before anything can fail below. If no school is found they stay null, and
    // load_teachers then returns at once instead of touching widgets that were cleared away.
    search_input = nullptr;
    search_button = arrange_button = nullptr;
    total_label = nullptr;
    table = nullptr;
    add_button = import_teacher_button = print_button = teacher_attendance_export_button = nullptr;
    message_container = nullptr;
    try {
        school = school_vm->get_single_school();
    } catch (const std::exception& e) {
        // A school that cannot be read is treated like a missing one: after the error message the
        // notice replaces the table, and no outdated school data stays in use.
        school.reset();
        show_error(QStringLiteral("خواندن مشخصات مدرسه ممکن نشد:"), e);
    }
    if (!school) {
        show_no_school_view();
        return;
    }
    init_ui();
    init_btn();
}

void DefineTeacherTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Picks up what was changed elsewhere while the tab was hidden, such as the school's stage,
    // which decides the columns and the form.
    refresh_tab();
}

// ---- tools ----------------------------------------------------------------

void DefineTeacherTab::display_arrange_dialog() {
    if (!school) return;
    const bool elementary = school_vm->is_elementary_school(*school);
    // The opener can be replaced or emptied by other code; an empty one leads to the alert below.
    if (auto& opener = arrange_dialog_opener()) {
        try {
            opener(*school, elementary);
        } catch (const std::exception& e) {
            show_error(QStringLiteral("چینش معلمان ممکن نشد:"), e);
        }
        return;
    }
    AlertDialog(QStringLiteral("چینش هفتگی معلمان در نسخه\u200cهای بعدی برنامه در دسترس قرار می\u200cگیرد."),
                this)
        .exec();
}

void DefineTeacherTab::show_import_teacher_dialog() {
    try {
        ImportTeacherForm dialog;
        dialog.exec();
    } catch (const std::exception& e) {
        show_error(QStringLiteral("وارد کردن معلمان ممکن نشد:"), e);
    }
    // Runs after a failure too, since teachers may have been stored before it.
    refresh_teachers();
}

// Prints the list as stored, read anew, so a search in the table does not narrow the printout.
void DefineTeacherTab::print_table() {
    if (!school) return;
    std::vector<Teacher> teachers;
    try {
        teachers = teacher_view_model->get_all_teachers();
    } catch (const std::exception& e) {
        show_error(QStringLiteral("خواندن فهرست معلمان ممکن نشد:"), e);
        return;
    }
    if (teachers.empty()) {
        AlertDialog(QStringLiteral("هیچ معلمی برای چاپ وجود ندارد!"), this).exec();
        return;
    }
    // deleteLater leaves the deletion of the previous exporter to the event loop; the QPointer is
    // null if it is already gone.
    if (exporter) exporter->deleteLater();
    // The teachers are moved into the exporter, so the test for an empty list has to come before.
    // The tab becomes its parent and deletes it at the latest with itself.
    exporter = new TeachersPdfExporter(std::move(teachers), *school, major_vm, QString(), this);
    exporter->start();
    get_pdf_progress_dialog()->start(exporter);
}

void DefineTeacherTab::export_teacher_attendance() {
    ExportTeacherAttendanceDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted) return;
    const TeacherAttendanceSettings settings = dialog.get_settings();
    try {
        // Kept in a member because the exporter is still used by the progress dialog after this
        // method returns. The new one is constructed before the assignment destroys the previous
        // one, so a throwing constructor leaves the old one in place.
        teacher_attendance_exporter = std::make_unique<TeachersAttendancePDFExporter>(
            QString(), settings.column_min_height, settings.show_mobile);
        teacher_attendance_exporter->start();
    } catch (const std::exception& e) {
        show_error(QStringLiteral("تولید دفتر حضور و غیاب ممکن نشد:"), e);
        return;
    }
    // Hands over a bare pointer; the tab stays the owner.
    get_pdf_progress_dialog()->start(teacher_attendance_exporter.get());
}

}  // namespace tavirel
