/*
 * Shows, edits, imports and prints the timetable classes, or shows just a notice while no school
 * is stored. The constructor and refresh_tab both ask for the school and build one of these two
 * views. Since showEvent runs refresh_tab, the widgets live only until the next show, and their
 * pointers are reset before each rebuild. Adding and editing happen in a separate form whose
 * form_closed signal leads to refresh_classrooms; deleting and importing end there too.
 */
#include "views/organization/tabs/define_class_tab.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QTextDocument>
#include <QTextOption>
#include <QVBoxLayout>
#include <exception>
#include <set>
#include <tuple>

#include "di/viewmodel_providers.h"
#include "utils/unicode_text.h"
#include "viewmodels/classroom_from_students_view_model.h"
#include "viewmodels/classroom_view_model.h"
#include "viewmodels/grade_view_model.h"
#include "viewmodels/major_view_model.h"
#include "viewmodels/school_view_model.h"
#include "views/components/clear_layout.h"
#include "views/components/dialog/confirm_dialog.h"
#include "views/components/dialog/print_dialog.h"
#include "views/components/farsi_text.h"
#include "views/components/style/button_style.h"
#include "views/organization/forms/classroom_form.h"
#include "views/organization/tabs/organization_tab_parts.h"

namespace tavirel {

using organization_tab::alert;

namespace {

constexpr const char* dash = "—";

// exec() has to run first, because result is meaningful only once the dialog has ended; the &&
// keeps that order. A rejected dialog gives 0 from exec() and counts as no.
bool confirmed(ConfirmDialog& dialog) { return dialog.exec() && dialog.result; }

QString or_dash(const std::string& text) {
    return text.empty() ? QString(dash) : QString::fromStdString(text);
}

}  // namespace

DefineClassTab::DefineClassTab() : QWidget(nullptr) {
    layout = new QVBoxLayout(this);
    classroom_view_model = get_classroom_viewmodel();
    from_student_classroom_view_model = get_classroom_from_students_viewmodel();
    grade_vm = get_grade_viewmodel();
    major_vm = get_major_viewmodel();
    school_vm = get_school_viewmodel();
    // An exception from this first build isn't caught here and reaches whoever creates the tab,
    // unlike in showEvent.
    school = school_vm->get_single_school();
    if (school)
        init_ui();
    else
        show_no_school_view();
}

void DefineClassTab::show_no_school_view() {
    const char* text =
        "⚠️ لطفاً ابتدا مدرسه را از بخش 'تعریف مدرسه' ثبت کنید، رشته کلاس\u200cها وابسته به نوع مدرسه\u200cای "
        "است "
        "که "
        "تعریف "
        "می\u200cکنید.";
    layout->addWidget(organization_tab::no_school_label(text));
}

void DefineClassTab::init_ui() {
    // show_message gets this tab as its MessageHost, so the container has to be set up before it.
    organization_tab::add_message_container(layout, *this);
    show_message(
        *this,
        "<div style=\"background-color:#f9f9f9; padding:8px; border-left:4px solid #007BFF;\">"
        "<b>💡 نکته:</b> پیشنهاد می\u200cشود پس از تعریف مدرسه، ابتدا از منوی سمت راست "
        "روی «دانش\u200cآموزان» کلیک کرده و طبق راهنمای آن بخش، دانش\u200cآموزان را از دفتر آمار وارد نمایید. "
        "کل این کار کمتر از ۵ دقیقه زمان می\u200cبرد و مشخصات، تصاویر و کلاس\u200cها به\u200cصورت خودکار ثبت می\u200cشوند. "
        "در این صورت نیازی به تعریف دستی کلاس در این قسمت نخواهید داشت."
        "</div>",
        "info", false);

    total_label = new QLabel();
    layout->addWidget(total_label);

    table = new QTableWidget(0, 4);
    table->setHorizontalHeaderLabels({"نام کلاس", "پایه", "رشته", "عملیات"});
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    organization_tab::set_up_list_table(table);
    layout->addWidget(table);

    // Fills total_label and table, so both must exist by now. The button bar is added last and
    // therefore sits below the table.
    display_classrooms();
    init_btn();
}

void DefineClassTab::init_btn() {
    auto* bar = new QFrame();
    bar->setStyleSheet("background-color: #fff; border-top: 1px solid #ccc;");
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(12);
    row->setAlignment(Qt::AlignRight);

    btn_import_from_students_classroom = new QPushButton("کپی کلاس\u200cها از دانش\u200cآموزان");
    btn_import_from_students_classroom->setStyleSheet(button_style("soft_blue"));
    connect(btn_import_from_students_classroom, &QPushButton::clicked, this,
            &DefineClassTab::import_classroom_from_students_classroom);
    row->addWidget(btn_import_from_students_classroom);

    add_button = new QPushButton("اضافه کردن تکی کلاس");
    add_button->setStyleSheet(button_style("add"));
    connect(add_button, &QPushButton::clicked, this, &DefineClassTab::show_classroom_form);
    row->addWidget(add_button);

    layout->addWidget(bar);
}

// Shared by the table and the printout, so an absent id or an empty name gives the same dash in
// both.
QString DefineClassTab::grade_text(const std::optional<int>& grade_id) {
    return or_dash(grade_id ? grade_vm->get_grade_name_by_id(*grade_id) : std::string());
}

QString DefineClassTab::major_text(const std::optional<int>& major_id) {
    return or_dash(major_id ? major_vm->get_major_name_by_id(*major_id) : std::string());
}

void DefineClassTab::display_classrooms() {
    // Starts from an empty table so that a refresh doesn't append the classes again; the removed
    // rows take their items and button cells with them.
    table->setRowCount(0);
    const auto classrooms = classroom_view_model->get_all_classrooms();
    total_label->setText(
        "تعداد کل کلاس\u200cها: " + QString::number(classrooms.size()) +
        "   نکته: این کلاس\u200cها برای تولید برنامه کلاسی و دروس استفاده می\u200cشود با کلاس\u200cهای بخش دانش "
        "آموزان که بصورت خودکار تولید می\u200cشود متفاوت است. ");
    for (const auto& classroom : classrooms) {
        const int row = table->rowCount();
        table->insertRow(row);
        table->setItem(row, 0, new QTableWidgetItem(or_dash(classroom.name.value_or(""))));
        table->setItem(row, 1, new QTableWidgetItem(grade_text(classroom.grade_id)));
        table->setItem(row, 2, new QTableWidgetItem(major_text(classroom.major_id)));

        // Both callbacks copy the id, as they run long after the loop has ended. They work with
        // the id and not with the row number, which can change whenever the list is filled again.
        const int id = classroom.id.value_or(0);
        table->setCellWidget(
            row, 3,
            organization_tab::edit_delete_cell(
                this, [this, id] { edit_classroom(id); }, [this, id] { delete_classroom(id); }));
    }
}

void DefineClassTab::show_classroom_form() {
    try {
        // Asked anew instead of reading the school member, which holds the answer from the last
        // build of the tab.
        if (!school_vm->get_single_school()) {
            alert("لطفا ابتدا مدرسه را تعریف نمائید!");
            return;
        }
        form_page = new ClassroomForm();
        // The form is created without a parent here and deletes itself on closing. form_page is a
        // QPointer, so it then turns null instead of dangling.
        form_page->setAttribute(Qt::WA_DeleteOnClose);
        connect(form_page.data(), &ClassroomForm::form_closed, this, &DefineClassTab::refresh_classrooms);
        form_page->show();
    } catch (const std::exception& e) {
        organization_tab::report(e);
    }
}

void DefineClassTab::edit_classroom(int classroom_id) {
    try {
        // Passing the id opens the form for an existing class. There is no school check as in
        // show_classroom_form, because the edit buttons exist only in the view that is built when
        // a school was found.
        form_page = new ClassroomForm(classroom_id);
        form_page->setAttribute(Qt::WA_DeleteOnClose);
        connect(form_page.data(), &ClassroomForm::form_closed, this, &DefineClassTab::refresh_classrooms);
        form_page->show();
    } catch (const std::exception& e) {
        organization_tab::report(e);
    }
}

void DefineClassTab::delete_classroom(int classroom_id) {
    ConfirmDialog dialog(QStringLiteral("آیا از حذف این مورد مطمئن هستید؟"), this);
    if (!confirmed(dialog)) return;
    try {
        classroom_view_model->delete_classroom(classroom_id);
    } catch (const std::exception& e) {
        organization_tab::report(e);
    }
    // Runs after a failure as well, so the table shows what is stored now.
    refresh_classrooms();
}

// Copies in one direction and leaves the existing timetable classes as they are. Each students'
// class ends in one of three ways: already present and skipped, lacking a grade or major and
// listed for the message, or added.
void DefineClassTab::import_classroom_from_students_classroom() {
    ConfirmDialog dialog(
        "با اجرای این عملیات، تمام کلاس\u200cهایی که در مشخصات دانش\u200cآموزان تعریف شده\u200cاند به این بخش منتقل می\u200cشوند. "
        "این کار "
        "برای استفاده در تهیه برنامه انجام می\u200cشود. توجه داشته باشید که کلاس\u200cهای این بخش به صورت مستقل عمل "
        "می\u200cکنند و "
        "هرگونه حذف یا اضافه در اینجا هیچ تأثیری بر اطلاعات کلاس\u200cها و دانش\u200cآموزان بخش اصلی نخواهد داشت. آیا از "
        "کپی "
        "کلاس\u200cها به این بخش مطمئن هستید؟");
    if (!confirmed(dialog)) return;

    int added_count = 0;
    QStringList without_grade_or_major;
    try {
        const auto org_classrooms = classroom_view_model->get_all_classrooms();
        const auto students_classrooms = from_student_classroom_view_model->get_all_classrooms();
        // Without this early end the loop would add nothing and the final text would claim that
        // all classes were already there.
        if (students_classrooms.empty()) {
            alert("هیچ کلاسی در مشخصات دانش\u200cآموزان یافت نشد.");
            return;
        }
        using Key = std::tuple<std::optional<int>, std::optional<int>, std::string>;
        // Classes count as the same when grade, major and stripped name all match. A students'
        // class " A " with grade 7 and major 2 matches the timetable class "A" with the same ids,
        // but not an "A" with major 3. An absent id equals only another absent id.
        auto key_of = [](const Classroom& c) {
            return Key(c.grade_id, c.major_id, text::strip(c.name.value_or("")));
        };
        std::set<Key> existing_classrooms;
        for (const auto& c : org_classrooms) existing_classrooms.insert(key_of(c));
        for (const auto& c : students_classrooms) {
            const Key key = key_of(c);
            // Tested before the grade and major check, so a class that is already in the timetable
            // isn't listed as incomplete.
            if (existing_classrooms.count(key)) continue;
            // A timetable class needs both; the students' class gets them
            // in the students' section first.
            if (!c.grade_id || !c.major_id) {
                without_grade_or_major << or_dash(c.name.value_or(""));
                continue;
            }
            classroom_view_model->add_classroom(c.grade_id, c.major_id, c.name.value_or(""));
            // Makes a second students' class with the same key count as present in this run: two
            // entries of grade 7, major 2 and "A" raise added_count to 1, not 2.
            existing_classrooms.insert(key);
            ++added_count;
        }
    } catch (const std::exception& e) {
        // Classes added before the exception aren't taken back here, so the table is read again to
        // show them. The summary is skipped, as its counts would cover only part of the list.
        organization_tab::report(e);
        refresh_classrooms();
        return;
    }

    QString text;
    // The first sentence depends on the counts; the second follows whenever classes were left out.
    // With 3 added and 2 incomplete both appear. With 0 added and 2 incomplete the text can't say
    // that all classes existed, so it says only that none was added.
    if (added_count > 0)
        text = QString::number(added_count) + " کلاس جدید با موفقیت اضافه شد.";
    else if (without_grade_or_major.isEmpty())
        text = "همه کلاس\u200cها قبلاً موجود بودند و کلاسی اضافه نشد.";
    else
        text = "کلاسی اضافه نشد.";
    if (!without_grade_or_major.isEmpty())
        text +=
            "\n\nاین کلاس\u200cها پایه یا رشته ندارند و کپی نشدند؛ ابتدا در بخش دانش\u200cآموزان پایه و رشته آن\u200cها را "
            "تعیین کنید: " +
            without_grade_or_major.join("، ");
    alert(text);
    refresh_classrooms();
}

void DefineClassTab::refresh_classrooms() {
    // table is null while the no-school notice is shown, and a form opened earlier may still close
    // then.
    if (table) display_classrooms();
}

void DefineClassTab::refresh_tab() {
    // The layout is emptied first, then the pointers to its former widgets are cleared. If the
    // rebuild ends in the no-school view, nothing sets them again, and refresh_classrooms relies
    // on finding table null.
    clear_layout(layout);
    if (message_card) message_card->deleteLater();
    message_card = nullptr;
    message_container = nullptr;
    total_label = nullptr;
    table = nullptr;
    btn_import_from_students_classroom = nullptr;
    add_button = nullptr;
    // Read again because the school may have been stored or changed since the last build; the
    // answer decides which view comes next.
    school = school_vm->get_single_school();
    if (school)
        init_ui();
    else
        show_no_school_view();
}

void DefineClassTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Caught here because Qt doesn't support exceptions that pass out of an event handler. On the
    // first show this rebuild replaces what the constructor made.
    try {
        refresh_tab();
    } catch (const std::exception& e) {
        organization_tab::report(e);
    }
}

QString DefineClassTab::print_html() {
    // Reads the classes afresh instead of copying the table widget, so the printout can be newer
    // than the list on screen.
    const auto classrooms = classroom_view_model->get_all_classrooms();
    QString rows;
    // The cells go major, grade, name, which must match the heading row below and is the reverse
    // of the on-screen order. Escaping makes a name such as A<B print as typed instead of being
    // read as a tag.
    for (const auto& c : classrooms)
        rows += "<tr><td>" + major_text(c.major_id).toHtmlEscaped() + "</td><td>" +
                grade_text(c.grade_id).toHtmlEscaped() + "</td><td>" +
                to_farsi_number(or_dash(c.name.value_or(""))).toHtmlEscaped() + "</td></tr>";
    return "<html lang=\"fa\" dir=\"rtl\"><head><meta charset=\"utf-8\"><style>"
           "body { font-family: 'Tahoma', sans-serif; margin: 40px; direction: rtl; text-align: right; }"
           ".table-container { text-align: center; }"
           ".table-container table { display: inline-table; border-collapse: collapse; font-size: 12px; "
           "width: "
           "auto; }"
           "th, td { border: 1px solid black; padding: 8px 12px; vertical-align: top; text-align: right; }"
           "th { background-color: #f2f2f2; }"
           "thead tr:first-child th { background-color: #fff; border: none; font-size: 16px; font-weight: "
           "bold; }"
           "thead tr:nth-child(2) th { background-color: #fff; border: none; font-size: 12px; color: #444; }"
           "</style></head><body><div class=\"table-container\"><table><thead>"
           "<tr><th colspan=\"3\" style=\"text-align: center;\">لیست کلاس\u200cها</th></tr>"
           "<tr><th colspan=\"3\" style=\"text-align: center;\">تعداد کل کلاس\u200cها  " +
           to_farsi_number(QString::number(classrooms.size())) +
           "</th></tr>"
           "<tr><th>رشته</th><th>پایه</th><th>نام کلاس</th></tr></thead><tbody>" +
           rows + "</tbody></table></div></body></html>";
}

void DefineClassTab::print_table() {
    try {
        // Built before the dialog opens, so a failing read is reported without first asking for a
        // printer. If the dialog is declined, the text is dropped and nothing is printed.
        const QString html = print_html();
        QPrinter printer;
        if (!print_dialog::run(printer, this)) return;
        QTextDocument doc;
        QFont font = doc.defaultFont();
        font.setFamily("Tahoma");
        font.setPointSize(12);
        doc.setDefaultFont(font);
        doc.setHtml(html);
        QTextOption option;
        option.setTextDirection(Qt::RightToLeft);
        option.setAlignment(Qt::AlignRight | Qt::AlignTop);
        doc.setDefaultTextOption(option);
        doc.print(&printer);
    } catch (const std::exception& e) {
        organization_tab::report(e);
    }
}

}  // namespace tavirel
