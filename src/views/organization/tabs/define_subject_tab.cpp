/*
 * Shows the subjects of one selected major in a table and lets the user add, edit, delete or
 * restore them. Without a school, a notice replaces the whole content. showEvent calls
 * refresh_tab, which empties the layout, reads the school again and runs init_ui, and that ends
 * with load_majors filling the selector. From then on a change of the selector, a closed form, a
 * confirmed deletion or a restore leads back to display_subjects, which reads the subjects from
 * the view-model again.
 */
#include "views/organization/tabs/define_subject_tab.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>
#include <exception>

#include "di/viewmodel_providers.h"
#include "utils/grade_utils.h"
#include "viewmodels/major_view_model.h"
#include "viewmodels/school_view_model.h"
#include "viewmodels/subject_view_model.h"
#include "views/components/clear_layout.h"
#include "views/components/dialog/confirm_dialog.h"
#include "views/components/style/button_style.h"
#include "views/organization/forms/subject_form.h"
#include "views/organization/tabs/organization_tab_parts.h"

namespace tavirel {

using organization_tab::alert;
using organization_tab::report;

namespace {

constexpr const char* dash = "—";

}  // namespace

DefineSubjectTab::DefineSubjectTab() : QWidget(nullptr) {
    layout = new QVBoxLayout(this);
    subject_vm = get_subject_viewmodel();
    school_vm = get_school_viewmodel();
    major_vm = get_major_viewmodel();
    school = school_vm->get_single_school();
    if (school)
        init_ui();
    else
        show_no_school_view();
}

// Only the label goes into the layout, so major_combo, table and the buttons stay null in this
// view. display_subjects and restore_initial_subjects check for that before they touch a widget.
void DefineSubjectTab::show_no_school_view() {
    const char* text =
        "⚠️ لطفاً ابتدا مدرسه را از بخش 'تعریف مدرسه' ثبت کنید، دروس بطور اتوماتیک از نوع مدرسه\u200cای که "
        "تعریف "
        "می "
        "کنید وارد می\u200cشود.";
    layout->addWidget(organization_tab::no_school_label(text));
}

void DefineSubjectTab::init_ui() {
    organization_tab::add_message_container(layout, *this);
    show_message(
        *this,
        "<div style=\"background-color:#f9f9f9; padding:8px; border-left:4px solid #007BFF;\">"
        "<b>💡 نکته:</b><br>"
        "&nbsp;&nbsp;دروس از برنامه مصوب شورای عالی آموزش و پرورش وارد شده\u200cاند<br>"
        "&nbsp;&nbsp;با این حال در صورت نیاز می\u200cتوانید درس را ویرایش یا حذف و اضافه کنید.<br>"
        "&nbsp;&nbsp;از این دروس در برنامه درسی استفاده خواهد شد پس حساسییت زیادی دارد.<br>"
        "&nbsp;&nbsp;در صورت تنظیمات اشتباه می\u200cتوانید با دکمه مربوطه دروس پیش\u200cفرض را برگردانید، در متوسطه "
        "دوم بعضی دروس فوق برنامه می\u200cتواند اضافه شود."
        "</div>",
        "info", false);

    auto* selector = new QHBoxLayout();
    selector->setContentsMargins(0, 0, 0, 0);
    selector->setSpacing(8);
    selector->addStretch();
    auto* label = new QLabel("رشته:");
    label->setFixedWidth(40);
    selector->addWidget(label);
    major_combo = new QComboBox();
    major_combo->setFixedWidth(200);
    connect(major_combo, &QComboBox::currentIndexChanged, this, [this] { display_subjects(); });
    selector->addWidget(major_combo);
    layout->addLayout(selector);

    total_label = new QLabel();
    layout->addWidget(total_label);

    table = new QTableWidget(0, 6);
    table->setHorizontalHeaderLabels(
        {"نام درس", "رشته", "ساعت/واحد", "میزان سختی", "موجود برای پایه\u200cها", "عملیات"});
    QHeaderView* header = table->horizontalHeader();
    for (int col = 0; col < 6; ++col)
        header->setSectionResizeMode(
            col, col == 0 || col == 4 ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
    organization_tab::set_up_list_table(table);
    layout->addWidget(table);

    // The order matters: load_majors triggers display_subjects, which uses the table, total_label
    // and restore_button but checks only the table for null.
    init_buttons();
    load_majors();
}

void DefineSubjectTab::init_buttons() {
    auto* bar = new QFrame();
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 10, 0, 0);
    row->setSpacing(10);
    row->setAlignment(Qt::AlignRight);

    restore_button = new QPushButton("↺ بازیابی دروس اولیه");
    restore_button->setStyleSheet(button_style("restore"));
    restore_button->setFixedWidth(160);
    connect(restore_button, &QPushButton::clicked, this, &DefineSubjectTab::restore_initial_subjects);
    row->addWidget(restore_button);

    add_button = new QPushButton("افزودن درس");
    add_button->setStyleSheet(button_style("add"));
    connect(add_button, &QPushButton::clicked, this, &DefineSubjectTab::add_subject);
    row->addWidget(add_button);

    layout->addWidget(bar);
}

void DefineSubjectTab::load_majors() {
    major_combo->clear();
    major_map.clear();
    majors_.clear();
    for (const auto& major : major_vm->get_school_majors(*school)) {
        // A major without an id could not be looked up later, so it is left out of the selector
        // and both maps.
        if (!major.id) continue;
        major_combo->addItem(QString::fromStdString(major.name.value_or("")), *major.id);
        major_map[*major.id] = major.name.value_or("");
        majors_[*major.id] = major;
    }
    // The first addItem moves the index from -1 to 0 and so draws the table while major_map still
    // lacks that major. Setting index 0 again emits no signal, so the table is redrawn by hand
    // once the map is complete.
    if (major_combo->count() > 0) {
        major_combo->setCurrentIndex(0);
        display_subjects();
    }
}

void DefineSubjectTab::display_subjects() {
    if (!table) return;
    try {
        table->setRowCount(0);
        const QVariant data = major_combo->currentData();
        // An empty selector gives an invalid QVariant, which becomes 0 and is treated as no
        // selection: the rows stay cleared and restoring is disabled.
        const int current_major_id = data.isValid() ? data.toInt() : 0;
        if (current_major_id == 0) {
            total_label->setText("رشته\u200cای انتخاب نشده.");
            restore_button->setEnabled(false);
            return;
        }
        restore_button->setEnabled(true);
        const auto subjects = subject_vm->get_by_major_id(current_major_id);
        total_label->setText("تعداد کل دروس: " + QString::number(subjects.size()));
        for (const auto& subject : subjects) {
            const int row = table->rowCount();
            table->insertRow(row);
            const std::string name = subject.name.value_or("");
            table->setItem(row, 0,
                           new QTableWidgetItem(name.empty() ? QString(dash) : QString::fromStdString(name)));
            // A subject without a major id and an id missing from the map both give end(). With a
            // map of {3: "A"}, id 3 shows "A", while id 7 or no id shows the dash.
            auto major = subject.major_id ? major_map.find(*subject.major_id) : major_map.end();
            table->setItem(
                row, 1,
                new QTableWidgetItem(major == major_map.end() ? QString(dash)
                                                              : QString::fromStdString(major->second)));
            table->setItem(row, 2, new QTableWidgetItem(QString::number(subject.hours.value_or(0))));
            table->setItem(row, 3,
                           new QTableWidgetItem(QString::number(subject.difficulty_level.value_or(0))));
            table->setItem(row, 4,
                           new QTableWidgetItem(QString::fromStdString(
                               translate_applicable_grades(subject.applicable_grades))));

            // The button actions outlive this loop, so they hold copies of the subject and its id;
            // references would dangle once subjects is gone.
            const int id = subject.id.value_or(0);
            table->setCellWidget(
                row, 5,
                organization_tab::edit_delete_cell(
                    this, [this, subject] { edit_subject(subject); }, [this, id] { delete_subject(id); }));
        }
    } catch (const std::exception& e) {
        report(e);
    }
}

void DefineSubjectTab::add_subject() {
    try {
        // nullopt opens the form without a subject, where edit_subject passes an existing one. The
        // form lives on the stack, so exec must return before it is destroyed, and its connection
        // goes with it.
        SubjectForm form(std::nullopt, school);
        connect(&form, &SubjectForm::form_closed, this, &DefineSubjectTab::display_subjects);
        form.exec();
    } catch (const std::exception& e) {
        report(e);
    }
}

void DefineSubjectTab::edit_subject(const Subject& subject) {
    try {
        SubjectForm form(subject, school);
        connect(&form, &SubjectForm::form_closed, this, &DefineSubjectTab::display_subjects);
        form.exec();
    } catch (const std::exception& e) {
        report(e);
    }
}

void DefineSubjectTab::delete_subject(int subject_id) {
    ConfirmDialog dialog(
        "آیا از حذف این درس اطمینان دارید؟ در صورت وجود، تمام موارد وابسته به آن (مانند برنامه\u200cها) نیز حذف "
        "خواهد شد.");
    // exec runs the dialog first and result is read only afterwards; both must be true, or the
    // method leaves without deleting or redrawing.
    if (!(dialog.exec() && dialog.result)) return;
    try {
        subject_vm->delete_subject(subject_id);
    } catch (const std::exception& e) {
        report(e);
    }
    // Outside the try block, so the table is read again after a failed deletion too.
    display_subjects();
}

void DefineSubjectTab::restore_initial_subjects() {
    const QVariant data = major_combo ? major_combo->currentData() : QVariant();
    // The selector holds just the id, while the view-model takes the whole Major, which
    // load_majors kept in majors_.
    auto major = majors_.find(data.isValid() ? data.toInt() : 0);
    if (major == majors_.end()) return;
    try {
        // Only the selected major is restored.
        subject_vm->restore_initial_subjects(major->second, [](const RestoreLosses&) {
            // The question is handed over as a callback whose return value is the user's answer;
            // the losses passed to it are not used in the text.
            ConfirmDialog dialog(QStringLiteral(
                "آیا از بازیابی دروس اولیه برای این رشته اطمینان دارید؟ دروس فعلی حذف خواهند شد."));
            return dialog.exec() && dialog.result;
        });
    } catch (const std::exception& e) {
        report(e);
    }
    display_subjects();
}

// Pointers into the old content are cleared together with the layout, so the null checks elsewhere
// hold until the new widgets exist. Reading the school again lets one defined since the last
// showing replace the notice with the table. A rebuild also puts the selector back on its first
// major.
void DefineSubjectTab::refresh_tab() {
    clear_layout(layout);
    message_card = nullptr;
    message_container = nullptr;
    major_combo = nullptr;
    total_label = nullptr;
    table = nullptr;
    restore_button = nullptr;
    add_button = nullptr;
    major_map.clear();
    majors_.clear();
    school = school_vm->get_single_school();
    if (school)
        init_ui();
    else
        show_no_school_view();
}

// Qt does not support exceptions leaving an event handler, so a failure during the rebuild is
// caught and reported here.
void DefineSubjectTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    try {
        refresh_tab();
    } catch (const std::exception& e) {
        report(e);
    }
}

}  // namespace tavirel
