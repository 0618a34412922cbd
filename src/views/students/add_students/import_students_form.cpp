/*
 * Takes a spreadsheet or HTML page from the drop area or the file picker, hands it to a worker
 * thread and reports the outcome. Both inputs meet in handle_file(), which checks the suffix and
 * switches the page to its running look before run_import() starts the worker. The worker's
 * finished signal leads to on_import_finished(), which copies the result, creates or updates the
 * classes met and shows a summary or an error. worker_ is the shared state: non-null means an
 * import is running, which blocks a second one and decides what the cancel button does.
 */
#include "views/students/add_students/import_students_form.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cstdio>
#include <exception>

#include "di/student_record_providers.h"
#include "di/viewmodel_providers.h"
#include "models/support/user_error.h"
#include "utils/error_text.h"
#include "viewmodels/classroom_from_students_view_model.h"
#include "viewmodels/student_import_worker.h"
#include "viewmodels/student_view_model.h"
#include "views/components/dialog/file_dialog.h"
#include "views/components/dialog/message_box.h"
#include "views/components/farsi_text.h"
#include "views/components/input/file_drop_text_edit.h"
#include "views/components/progress_view.h"
#include "views/components/style/button_style.h"
#include "views/components/style/scrollbar_styles.h"
#include "views/students/student_window_openers.h"

namespace tavirel {

namespace {

// Flushed after each line, since stdout is usually block-buffered when it goes to a pipe or file
// and the text would otherwise turn up late.
void print_line(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// Becomes the message of a UserError in on_import_finished(), so it reaches the user through the
// same catch block as other failures.
const char* const no_students_found =
    "در این فایل جدولی از دانش‌آموزان پیدا نشد؛ هیچ دانش‌آموزی وارد نشد.";

}  // namespace

QString ImportStudentsForm::info_text() {
    return QStringLiteral(
        "<p style=\"color:#b71c1c; font-weight:bold;\">\n"
        "⚠️ توجه: نام و نام خانوادگی دانش\u200Cآموزان در «دفتر آمار» به\u200Cصورت یک ستون ثبت شده است.\n"
        "برنامه هنگام ورود داده\u200Cها، آن را به\u200Cطور خودکار به نام و نام خانوادگی جداگانه تقسیم "
        "می\u200Cکند،\n"
        "اما ممکن است در تشخیص برخی نام\u200Cهای ترکیبی دچار اشتباه شود (احتمال خطا حدود ۱٪).\n"
        "</p>\n"
        "<p>\n"
        "پیش از تهیه دفتر نمره، کارت امتحان یا سایر خروجی\u200Cها،\n"
        "حتماً نام دانش\u200Cآموزان را در لیست بررسی کنید.\n"
        "در صورت مشاهده خطا، می\u200Cتوانید با کلیک روی منوی مقابل نام دانش\u200Cآموز، اطلاعات را اصلاح کنید.\n"
        "</p>\n"
        "<b>📥 راهنمای وارد کردن لیست دانش\u200Cآموزان از دفتر آمار سیدا</b><br><br>\n"
        "<b>🔹 روش اول: کپی مستقیم از سایت سیدا</b><br>\n"
        "1. مرورگر را باز کنید و وارد سامانه سیدا شوید.<br>\n"
        "2. از ستون سمت راست روی <b>گزارشات</b> کلیک کنید.<br>\n"
        "3. گزینه\u200Cی <b>دفتر آمار</b> را بزنید، پایه را انتخاب کرده و دکمه <b>خروجی دفتر آمار</b> را "
        "بزنید.<br>\n"
        "4. در صفحه\u200Cی باز شده، کلید\u200cهای <b>Ctrl + A</b> را بزنید تا کل صفحه انتخاب شود(مهم کل "
        "صفحه).<br>\n"
        "5. حالا با موس کلیک کنید و نگه دارید، سپس داده\u200Cها را بکشید و در کادر زیر رها (drop) کنید.<br>\n"
        "اگر مشخصات مدرسه را در تنظیمات برنامه(ستون سمت راست سازمان مدرسه) درست وارد کرده باشید مشخصات "
        "کامل همراه تصاویر وارد می\u200cشود.<br><br>\n"
        "<b>🖥️ چطور سایت و برنامه را کنار هم باز کنیم؟</b><br>\n"
        "- روی نوار بالای برنامه کلیک کرده و آن را به سمت راست بکشید تا نصف صفحه شود.<br>\n"
        "- سپس مرورگر (سیدا) را به سمت چپ بکشید تا کنار برنامه قرار بگیرد.<br><br>\n"
        "<b>🔹 روش دوم: استفاده از فایل اکسل</b><br>\n"
        "1. لیست دفتر آمار را در سیدا باز کنید.<br>\n"
        "2. با موس جدول را بکشید داخل برنامه Excel.<br>\n"
        "3. فایل را ذخیره کنید (مثلاً روی دسکتاپ).<br>\n"
        "4. فایل Excel را بکشید و در کادر زیر رها کنید.<br><br>\n"
        "✅ برنامه به\u200Cصورت خودکار اطلاعات دانش\u200Cآموزان را شناسایی و وارد می\u200Cکند.<br><br>\n"
        "<b>❓سوالات متداول:</b><br>\n"
        "- <i>آیا لازم است اطلاعات را ویرایش کنم؟</i> خیر، برنامه خودش اطلاعات را مرتب می\u200Cکند.<br>\n"
        "- <i>اگر اشتباهی شد؟</i> می\u200Cتوانید دوباره فایل وارد کنید یا از بخش ویرایش استفاده کنید.<br>\n"
        "- <i>تصاویر وارد نشده چه کار کنم؟</i> اگر مشخصات مدرسه را  صحیح وارد کرده باشید(ستون سمت راست، "
        "سازمان مدرسه) تصاویر بصورت خودکار وارد می\u200cشود البته امکان تغییر با ویرایش دانش\u200cآموز فراهم "
        "است.<br>\n"
        "- <i>اطلاعات وارد شده کجا ذخیره می\u200cشود آیا به اینترنت ارسال می\u200cشود؟</i> تمام اطلاعاتی که وارد "
        "برنامه می\u200cکنید در همین کامپیوتری که نصب شده ذخیره می\u200cشود هیچ اطلاعاتی از دانش\u200cآموزان و معلمان و... "
        "به اینترنت ارسال نمی\u200cشود برای اطلاعات بیشتر از منوی سمت راست گزینه \"درباه...\" را انتخاب و بخش  "
        "حریم خصوصی را مطالعه بفرمائید.");
}

ImportStudentsForm::ImportStudentsForm() : QWidget(nullptr) {
    student_vm = get_student_viewmodel();
    classroom_from_student_vm = get_classroom_from_students_viewmodel();

    // This member hides QWidget::layout() inside the class, so the bare name means this pointer,
    // not the function.
    layout = new QVBoxLayout(this);
    layout->setSpacing(10);

    info_label = new QLabel(info_text());
    info_label->setStyleSheet(QStringLiteral("font-size: 14px; color: #555; line-height: 1.6;"));
    info_label->setWordWrap(true);
    info_label->setTextFormat(Qt::RichText);
    info_label->setAlignment(Qt::AlignTop);
    auto* scroll = new QScrollArea();
    scroll->setWidget(info_label);
    // Lets the label follow the width of the scroll area, so its word wrap takes effect and the
    // long guide scrolls downwards.
    scroll->setWidgetResizable(true);
    scroll->setMinimumHeight(300);
    scroll->setStyleSheet(get_scrollbar_style());
    layout->addWidget(scroll);

    // The lambda may capture this because the form becomes the parent of the drop area through the
    // layout, so the callback does not outlive it.
    drop_area = new FileDropTextEdit([this](const QString& path) { handle_file(path); });
    drop_area->setAcceptDrops(true);
    drop_area->setPlaceholderText(QStringLiteral("📂 اینجا فایل را رها کنید..."));
    drop_area->setStyleSheet(QStringLiteral(
        "QTextEdit { border: 2px dashed #aaa; border-radius: 8px; font-size: 14px; padding: 16px; "
        "background-color: #f9f9f9; }"));
    layout->addWidget(drop_area);

    file_btn = new QPushButton(QStringLiteral("📁 انتخاب فایل"));
    connect(file_btn, &QPushButton::clicked, this, &ImportStudentsForm::select_excel_file);
    layout->addWidget(file_btn, 0, Qt::AlignRight);

    status_label = new QLabel();
    layout->addWidget(status_label);

    progress = new ProgressView(false, false);
    progress->toggle_log_btn->hide();
    progress->update_progress(0, 100);
    progress->hide();
    layout->addWidget(progress);

    auto* buttons = new QHBoxLayout();
    cancel_btn = new QPushButton(QStringLiteral("❌ لغو"));
    cancel_btn->setStyleSheet(button_style(QStringLiteral("cancel")));
    finish_btn = new QPushButton(QStringLiteral("✔ پایان"));
    finish_btn->setStyleSheet(button_style(QStringLiteral("accept")));
    connect(cancel_btn, &QPushButton::clicked, this, &ImportStudentsForm::cancel);
    connect(finish_btn, &QPushButton::clicked, this, &ImportStudentsForm::reset_ui);
    cancel_btn->hide();
    finish_btn->hide();
    buttons->addWidget(cancel_btn);
    buttons->addWidget(finish_btn);
    layout->addLayout(buttons);
}

ImportStudentsForm::~ImportStudentsForm() {
    // Its late report has no form to go to.
    if (worker_) {
        // Must come first: it drops the progress and finished connections, so nothing the worker
        // still sends can reach a form that is being destroyed.
        worker_->disconnect(this);
        worker_->request_stop();
        // Blocks until the thread has ended. Deleting a QThread that still runs aborts the
        // program, so the delete has to stay after this wait.
        worker_->wait();
        delete worker_;
    }
}

// With an import running this only asks for a stop; the page keeps its running look until
// on_import_finished() gets the result. With none running it resets the page, which is what the
// button does after an import has ended, as it stays visible until then.
void ImportStudentsForm::cancel() {
    if (worker_) {
        worker_->request_stop();
        status_label->setText(QStringLiteral("در حال توقف..."));
        return;
    }
    reset_ui();
}

void ImportStudentsForm::select_excel_file() {
    const QString path = file_dialog::open_file_name(this, QStringLiteral("انتخاب فایل اکسل"), QString(),
                                                     file_dialog::excel_filter());
    // An empty path means nothing was chosen, and the page stays as it is.
    if (!path.isEmpty()) handle_file(path);
}

void ImportStudentsForm::handle_file(const QString& file_path) {
    // One import at a time: a file that arrives while a worker exists is ignored, before any text
    // or button changes.
    if (worker_) return;
    drop_area->setText(QStringLiteral("📄 فایل انتخاب شده:\n") + ltr_isolated(file_path));
    // Only the copy used for the suffix test is lowered, so LIST.XLSX counts as a sheet while the
    // file is still opened under its own spelling.
    const QString lower = file_path.toLower();
    const bool sheet = lower.endsWith(QStringLiteral(".xlsx")) || lower.endsWith(QStringLiteral(".xls"));
    const bool page = lower.endsWith(QStringLiteral(".html")) || lower.endsWith(QStringLiteral(".htm"));
    if (!sheet && !page) {
        message_box::warning(this, QStringLiteral("خطا"), QStringLiteral("فقط فایل اکسل یا HTML مجاز است."));
        // A drop file is a temporary one written by this program, so it is removed on refusal; a
        // file the user picked is left alone.
        if (FileDropTextEdit::is_drop_file(file_path)) QFile::remove(file_path);
        return;
    }
    drop_area->hide();
    file_btn->hide();
    status_label->setText(QStringLiteral("در حال خواندن فایل:\n") + ltr_isolated(file_path));
    progress->update_progress(0, 100);
    progress->show();
    cancel_btn->show();
    finish_btn->hide();
    if (sheet)
        import_excel(file_path);
    else
        import_html(file_path);
}

void ImportStudentsForm::import_html(const QString& file_path) { run_import(file_path, false); }

void ImportStudentsForm::import_excel(const QString& file_path) { run_import(file_path, true); }

// Checks worker_ again because import_html() and import_excel() are public and can be called
// without handle_file(). from_sheet travels with the worker and later picks the wording of the
// summary.
void ImportStudentsForm::run_import(const QString& file_path, bool from_sheet) {
    if (worker_) return;
    worker_ = new StudentImportWorker(student_vm, file_path, from_sheet);
    // The signals come from the worker thread while the form lives in the GUI thread. Passing this
    // as context makes Qt queue the calls to the GUI thread, where widgets may be touched, and
    // lets the destructor cut them with disconnect(this).
    connect(worker_, &StudentImportWorker::progress_changed, this,
            [this](int percent) { progress->update_progress(percent, 100); });
    connect(worker_, &QThread::finished, this, &ImportStudentsForm::on_import_finished);
    worker_->start();
}

void ImportStudentsForm::on_import_finished() {
    if (!worker_) return;
    // Result, path and kind are copied out because the worker is given up a few lines below, while
    // the report still needs them.
    const StudentImportResult result = worker_->result;
    const QString file_path = worker_->file_path;
    const bool from_sheet = worker_->from_sheet;
    worker_->deleteLater();
    // Cleared before any message box opens, as a box can keep handling events: from here on
    // running_import() is null and cancel() resets instead of asking a finished worker to stop.
    worker_ = nullptr;
    // A dropped page was written to a file of our own for the import.
    if (FileDropTextEdit::is_drop_file(file_path)) QFile::remove(file_path);
    // An import that ended without a stop keeps its reading notice, also
    // when a stop was asked for after its last row or an error ended it.
    if (!result.stopped)
        status_label->setText(QStringLiteral("در حال خواندن فایل:\n") + ltr_isolated(file_path));
    try {
        // A file that could not be read, or one without a student table, is
        // not a list of nobody. A table whose every row was left out names
        // no class either, but it was found: its reasons are told as any
        // list's are.
        if (result.error) throw UserError<>(*result.error);
        // All four conditions are needed. A list with 0 stored and 3 left out passes on and gets a
        // summary with its reasons, and a stopped import with 0 stored is reported as stopped, not
        // as a file without students.
        if (!result.stopped && result.count == 0 && result.classrooms.empty() && result.skipped == 0)
            throw UserError<>(no_students_found);
        // Runs before the stopped branch, so classes met before a stop are created or updated too.
        // Each one gets the same grade and major, those found for the whole list.
        for (const std::string& class_name : result.classrooms)
            classroom_from_student_vm->create_or_update_by_name(result.grade, result.major, class_name);
        const QString count = QString::number(result.count);
        if (result.stopped) {
            status_label->setText(QStringLiteral("واردسازی متوقف شد."));
            print_line(QStringLiteral("واردسازی متوقف شد. تعداد ثبت\u200Cشده پیش از توقف: ") + count);
            message_box::information(
                this, QStringLiteral("توقف"),
                QStringLiteral("⏹ واردسازی متوقف شد؛ ") + count +
                    QStringLiteral(" دانش\u200Cآموز پیش از توقف وارد/بروز رسانی شد و ثبت\u200Cشده ماند."));
        } else {
            if (from_sheet) {
                print_line(QStringLiteral("واردسازی با موفقیت انجام شد. تعداد ثبت\u200Cشده: ") + count);
                if (result.grade)
                    print_line(QStringLiteral("پایه شناسایی\u200Cشده: ") +
                               QString::fromStdString(result.grade->name.value_or("")));
                if (result.major)
                    print_line(QStringLiteral("رشته شناسایی\u200Cشده: ") +
                               QString::fromStdString(result.major->name.value_or("")));
            }
            // Fills the bar whatever percentage was reported last; a stopped import skips this and
            // keeps the point it reached.
            progress->update_progress(100, 100);
            QString summary = from_sheet ? QStringLiteral("✅ تعداد ") + count +
                                               QStringLiteral(" دانش\u200Cآموز از اکسل وارد/بروز رسانی شد.")
                                         : QStringLiteral("✅ تعداد ") + count +
                                               QStringLiteral(" دانش\u200Cآموز از HTML وارد /بروز رسانی شد.");
            // Rows left out are counted and the first reasons named, not only logged.
            if (result.skipped > 0) {
                summary += QStringLiteral("\n⚠️ تعداد ") + QString::number(result.skipped) +
                           QStringLiteral(" ردیف وارد نشد:");
                for (const std::string& reason : result.skip_reasons)
                    summary += QStringLiteral("\n• ") + QString::fromStdString(reason);
                // The reasons may be fewer than the rows left out. With 12 rows and 5 reasons the
                // list ends in a line of dots; with 5 and 5 it does not.
                if (result.skipped > static_cast<int>(result.skip_reasons.size()))
                    summary += QStringLiteral("\n• ...");
            }
            message_box::information(this, QStringLiteral("موفق"), summary);
        }
        // Reached after a stop as well as after a full import, but not after an error, since a
        // throw above jumps past it.
        check_classrooms_grade();
    } catch (const std::exception& e) {
        // Catches the two UserErrors above as well as whatever the class updates or the grade
        // check throw, so no exception leaves this slot and enters Qt's event loop.
        const QString message = error_text(e);
        print_line(message);
        message_box::critical(this, QStringLiteral("خطا"), message);
    }
    // Done, stopped and failed imports all arrive here, so the finish button appears and the
    // signal goes out once per import, after the message box calls.
    finish_btn->show();
    emit import_ended();
}

void ImportStudentsForm::check_classrooms_grade() {
    // The tavirel:: prefix is needed: without it the name finds this method, which takes no
    // argument, instead of the free function.
    tavirel::check_classrooms_grade(*classroom_from_student_vm);
}

// Changes widgets only and does not stop a worker, which is why cancel() calls it only when none
// is running. Hidden, the bar is also set back to 0 for the next import.
void ImportStudentsForm::reset_ui() {
    drop_area->clear();
    drop_area->show();
    file_btn->show();
    status_label->clear();
    progress->hide();
    progress->update_progress(0, 100);
    cancel_btn->hide();
    finish_btn->hide();
}

}  // namespace tavirel
