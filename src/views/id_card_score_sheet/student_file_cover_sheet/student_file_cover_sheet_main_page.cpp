/*
 * Builds the tab that prints school-file covers class by class, on top of ClassPrintPage. The
 * constructor fetches the student view model and the school, then lays out the page. A print
 * request arrives at print_class, passes to _generate_file_cover_actual and there becomes a
 * StudentFileCoverSheetPDFExporter, which is started and handed to the progress dialog. The page
 * owns that exporter, so it outlives the call that made it.
 */
#include "views/id_card_score_sheet/student_file_cover_sheet/student_file_cover_sheet_main_page.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include "di/helper_providers.h"
#include "di/student_record_providers.h"
#include "viewmodels/school_view_model.h"
#include "viewmodels/student_view_model.h"
#include "views/components/class_list_page_parts.h"
#include "views/components/farsi_text.h"
#include "views/components/pdf/handle_pdf_generation.h"
#include "views/id_card_score_sheet/student_file_cover_sheet/student_file_cover_sheet_pdf_exporter.h"

namespace tavirel {

StudentFileCoverSheetMainWindow::StudentFileCoverSheetMainWindow(QWidget* parent)
    : ClassPrintPage(
          {.info = QStringLiteral(
               "کلاس\u200cهای این بخش به\u200cصورت خودکار بر اساس مشخصات دانش\u200cآموزان ایجاد می\u200cشوند "
               "و هرگونه حذف یا اضافه شدن آن\u200cها وابسته به تغییرات اطلاعات دانش\u200cآموزان است. برای "
               "ویرایش یا حذف یک کلاس، لازم است به لیست دانش\u200cآموزان مراجعه کرده و اطلاعات "
               "دانش\u200cآموز مربوطه را اصلاح یا حذف کنید. پیش از تولید دفتر نمره، با استفاده از دکمه "
               "«ویرایش رشته\u200cپایه کلاس\u200cها» در پایین همین صفحه، از صحت پایه و کلاس\u200cها اطمینان "
               "حاصل نمایید. همچنین توصیه می\u200cشود یک\u200cبار لیست دانش\u200cآموزان را مرور کنید تا از "
               "ثبت صحیح تصاویر و درستی نمایش نام\u200cهای ترکیبی اطمینان یابید."),
           .column = QStringLiteral("📝 تولید روکش پرونده"),
           .row_button = QStringLiteral("📄 تولید روکش پرونده"),
           .editor_button = QStringLiteral("ویرایش رشته و پایه کلاس\u200cها")},
          parent) {
    // The layout call stays in this constructor, after the data is set: a virtual call made while
    // ClassPrintPage is still being constructed would not reach the _setup_header below.
    student_vm = get_student_viewmodel();
    school = school_vm->get_single_school().value_or(School{});
    _setup_ui_skeleton(5, 2);
}

// Defined here because the header just forward-declares the exporter, and the unique_ptr needs the
// complete type to delete it.
StudentFileCoverSheetMainWindow::~StudentFileCoverSheetMainWindow() = default;

void StudentFileCoverSheetMainWindow::_setup_header() {
    auto* frame = new QFrame();
    frame->setStyleSheet(
        QStringLiteral("QFrame { padding: 3px; background-color: #fdfdfd; border-radius: 10px; }"));
    auto* frame_layout = new QVBoxLayout(frame);
    frame_layout->setSpacing(1);
    frame_layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(frame, 0, Qt::AlignTop);
    layout->addWidget(_build_info_label_2());
}

QLabel* StudentFileCoverSheetMainWindow::_build_info_label_2() const {
    return page_info_label(
        QStringLiteral("نکته: موقع چاپ در چاپگر کاغذ A5 عمودی قرار دهید و نوع کاغذ را A5 انتخاب کنید. "));
}

void StudentFileCoverSheetMainWindow::print_class(const Classroom& classroom) {
    _generate_file_cover_actual(classroom);
}

// Goes by way of print_checked, whereas print_class starts the export directly.
void StudentFileCoverSheetMainWindow::_generate_file_cover(const Classroom& classroom) {
    print_checked(classroom);
}

void StudentFileCoverSheetMainWindow::_generate_file_cover_actual(const Classroom& classroom) {
    show_message(*this, QStringLiteral("در حال تولید کاور پرونده...."), QStringLiteral("info"), true, true);
    // The students are fetched anew for each print, while the school stays as it was when the tab
    // was built.
    auto students = student_vm->get_student_list_by_classroom_name(qtext(classroom.name).toStdString());
    auto exporter = std::make_unique<StudentFileCoverSheetPDFExporter>(qtext(classroom.name),
                                                                       std::move(students), school);
    // The assignment destroys the previous print's exporter. The new one is in the member before
    // it starts, so the plain pointer given to the dialog stays valid until the next print or the
    // end of the page.
    file_cover_exporter = std::move(exporter);
    file_cover_exporter->start();
    get_pdf_progress_dialog()->start(file_cover_exporter.get());
}

}  // namespace tavirel
