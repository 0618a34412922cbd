/*
 * Takes a teacher list from an Excel or HTML file and has the teacher view model import it.
 * Dropped files and the file button meet in handle_file, which checks the extension, switches the
 * form to its progress view and picks the importer. Both importers go through run_import, which
 * feeds the progress bar and turns the result into a warning, an error or no message. reset_ui
 * brings back the first view, ready for another file, and the dialog stays open until the user
 * closes it.
 */
#include "views/teachers/import_teacher_form.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>
#include <exception>
#include <iostream>

#include "di/viewmodel_providers.h"
#include "utils/error_text.h"
#include "viewmodels/teacher_view_model.h"
#include "views/components/dialog/dialog_enter_keys.h"
#include "views/components/dialog/file_dialog.h"
#include "views/components/dialog/message_box.h"
#include "views/components/farsi_text.h"
#include "views/components/input/file_drop_text_edit.h"
#include "views/components/style/button_style.h"
#include "views/components/style/scrollbar_styles.h"

namespace tavirel {

namespace {

const char* const guide =
    "<p style=\"color:#b71c1c; font-weight:bold;\">\n"
    "⚠️ توجه: نام و نام خانوادگی معلمان در «لیست سامانه دانش\u200cآموزی» به\u200cصورت یک ستون ثبت "
    "شده "
    "است.\n"
    "برنامه هنگام ورود داده\u200cها، آن را به\u200cطور خودکار به نام و نام خانوادگی جداگانه تقسیم می\u200cکند،\n"
    "اما ممکن است در تشخیص برخی نام\u200cهای ترکیبی دچار اشتباه شود (احتمال خطا حدود ۱٪).\n"
    "</p>\n"
    "<p>\n"
    "پیش از تهیه برنامه هفتگی یا سایر خروجیها،\n"
    "حتما مشخصات وارد شده را بررسی کنید و در صورت نیاز اصلاح کنید.\n"
    "</p>\n"
    "<b>📥 راهنمای وارد کردن لیست معلمان از بخش ابلاغ پرسنل سیدا</b><br><br>\n"
    "<b>🔹 روش اول: کپی مستقیم از سایت سیدا</b><br>\n"
    "1. مرورگر را باز کنید و وارد سامانه سیدا شوید.<br>\n"
    "2. از ستون سمت راست روی <b>مدیریت</b> سپس <b>تسهیلات</b>  سپس <b>ابلاغ پرسنل</b> کلیک کنید.<br>\n"
    "3. گزینه\u200cی <b>تائید شده</b> را بزنید در صفحه\u200cی باز شده، کلید\u200cهای <b>Ctrl + A</b> را بزنید تا کل صفحه "
    "انتخاب "
    "شود(مهم کل صفحه).<br>\n"
    "4. حالا با موس کلیک کنید و نگه دارید، سپس داده\u200cها را بکشید و در کادر زیر رها (drop) کنید.<br>\n"
    "پس از وارد موفق، روی دکمه ویرایش مقابل نام هر معلم کلیک کرده و روزها و سایر اطلاعات را ویرایش "
    "کنید.<br>\n"
    "همچنین می\u200cتوانید لیست معلمان را از فایل اکسل وارد کنید، فایل قابل قبول دقیقا مشابه صفحه ابلاغ\u200cهای سیدا "
    "می "
    "باشد.<br><br>\n"
    "<b>🖥️ چطور سایت و برنامه را کنار هم باز کنیم؟</b><br>\n"
    "- روی نوار بالای برنامه کلیک کرده و آن را به سمت راست بکشید تا نصف صفحه شود.<br>\n"
    "- سپس مرورگر (سیدا) را به سمت چپ بکشید تا کنار برنامه قرار بگیرد.<br><br>\n"
    "<b>❓سوالات متداول:</b><br>\n"
    "- <i>آیا لازم است اطلاعات را ویرایش کنم؟</i> بله، نیاز است اطلاعات روزهای حضور و موارد دیگر را برای هر "
    "معلم "
    "ثبت کنید.<br>";

// Expects a name already in lower case. The suffix has to match to the very end, so ".xls" does
// not cover "list.xlsx" and callers name both.
bool ends_with_any(const QString& lower, std::initializer_list<const char*> suffixes) {
    for (const char* s : suffixes)
        if (lower.endsWith(QLatin1String(s))) return true;
    return false;
}

}  // namespace

ImportTeacherForm::ImportTeacherForm() : QDialog(nullptr) {
    teacher_view_model = get_teacher_viewmodel();
    setWindowTitle(QStringLiteral("وارد کردن گروهی مشخصات معلمان"));
    setMinimumWidth(1000);
    setMinimumHeight(500);
    setLayoutDirection(Qt::RightToLeft);

    layout = new QVBoxLayout(this);
    layout->setSpacing(10);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setMinimumHeight(300);
    scroll->setStyleSheet(get_scrollbar_style());
    // Gets no parent here; setWidget below makes the scroll area its owner.
    info_label = new QLabel(QString::fromUtf8(guide));
    info_label->setTextFormat(Qt::RichText);
    info_label->setWordWrap(true);
    info_label->setAlignment(Qt::AlignTop);
    info_label->setStyleSheet(QStringLiteral("font-size: 14px; color: #555; line-height: 1.6;"));
    scroll->setWidget(info_label);
    layout->addWidget(scroll);

    // The box reports a dropped file through this callback, so it takes the same way as a file
    // chosen with the button.
    drop_area = new FileDropTextEdit([this](const QString& path) { handle_file(path); }, this);
    drop_area->setAcceptDrops(true);
    drop_area->setPlaceholderText(QStringLiteral("📂 اینجا فایل را رها کنید..."));
    drop_area->setStyleSheet(QStringLiteral(
        "QTextEdit { border: 2px dashed #aaa; border-radius: 8px; font-size: 14px; padding: 16px; "
        "background-color: #f9f9f9; }"));
    layout->addWidget(drop_area);

    file_btn = new QPushButton(QStringLiteral("📁 وارد کردن از فایل اکسل"), this);
    connect(file_btn, &QPushButton::clicked, this, &ImportTeacherForm::select_excel_file);
    layout->addWidget(file_btn, 0, Qt::AlignRight);

    status_label = new QLabel(QString(), this);
    status_label->setWordWrap(true);
    layout->addWidget(status_label);

    progress = new QProgressBar(this);
    progress->setValue(0);
    // The bar and the two buttons start hidden, the same state that reset_ui restores.
    progress->hide();
    layout->addWidget(progress);

    auto* buttons = new QHBoxLayout();
    cancel_btn = new QPushButton(QStringLiteral("❌ لغو"), this);
    cancel_btn->setStyleSheet(button_style(QStringLiteral("cancel")));
    // Both this button and the finish button lead to reset_ui: they clear the form for the next
    // file and do not close the dialog.
    connect(cancel_btn, &QPushButton::clicked, this, &ImportTeacherForm::reset_ui);
    DialogEnterKeys::mark_discarding(cancel_btn);
    finish_btn = new QPushButton(QStringLiteral("✔ پایان"), this);
    finish_btn->setStyleSheet(button_style(QStringLiteral("accept")));
    connect(finish_btn, &QPushButton::clicked, this, &ImportTeacherForm::reset_ui);
    cancel_btn->hide();
    finish_btn->hide();
    buttons->addWidget(cancel_btn);
    buttons->addWidget(finish_btn);
    layout->addLayout(buttons);
}

void ImportTeacherForm::select_excel_file() {
    const QString path = file_dialog::open_file_name(this, QStringLiteral("انتخاب فایل اکسل"), QString(),
                                                     file_dialog::excel_filter());
    // An empty path means that the user chose no file; the form then stays unchanged.
    if (!path.isEmpty()) handle_file(path);
}

// Shows the path first and checks it afterwards. A file of the wrong kind leaves the drop box and
// the file button in view, so another can be tried at once.
void ImportTeacherForm::handle_file(const QString& path) {
    drop_area->setText(QStringLiteral("📄 فایل انتخاب شده:\n") + ltr_isolated(path));
    // Lower case serves the extension test alone, so "List.XLSX" is accepted; the importers get
    // the path as given, because file names can be case-sensitive.
    const QString lower = path.toLower();
    if (!ends_with_any(lower, {".xlsx", ".xls", ".html", ".htm"})) {
        message_box::warning(this, QStringLiteral("خطا"), QString::fromUtf8(wrong_kind));
        return;
    }
    file_path = path;
    drop_area->hide();
    file_btn->hide();
    status_label->setText(QStringLiteral("در حال خواندن فایل:\n") + ltr_isolated(path));
    progress->show();
    cancel_btn->show();
    finish_btn->show();
    // The kind was checked above, so what is not Excel here is .html or .htm.
    if (ends_with_any(lower, {".xlsx", ".xls"}))
        import_excel(path);
    else
        import_html(path);
}

// Runs an import given as a callable that takes the progress callback and returns a
// TeacherImportResult. It works within the call, so the window handles no other input unless the
// import itself lets it.
template <typename Import>
void ImportTeacherForm::run_import(Import import) {
    const TeacherViewModel::Progress report = [this](int value) {
        progress->setValue(value);
        // repaint draws immediately; a plain update would wait for the event loop, which does not
        // run while the import is working.
        progress->repaint();
    };
    // A good import is reported by the finished view alone; a file that
    // could not be read or stored nobody must not look like one.
    try {
        const TeacherImportResult result = import(report);
        QString trouble;
        // Skipped rows take precedence over an empty result: 5 skipped with 3 reasons gives the
        // number 5, three bullets and a closing "...", even if nobody was imported. With none
        // skipped, a count of 0 gives the no_rows text and a count of 12 gives no box.
        if (result.skipped > 0) {
            // Rows left out are counted and the first reasons named.
            trouble = QStringLiteral("⚠️ تعداد ") + to_farsi_number(result.skipped) +
                      QStringLiteral(" ردیف وارد نشد:");
            for (const std::string& reason : result.skip_reasons)
                trouble += QStringLiteral("\n• ") + QString::fromStdString(reason);
            if (result.skipped > static_cast<int>(result.skip_reasons.size()))
                trouble += QStringLiteral("\n• ...");
        } else if (result.count == 0) {
            trouble = QString::fromUtf8(no_rows);
        }
        if (!trouble.isEmpty()) message_box::warning(this, QStringLiteral("خطا"), trouble);
    } catch (const std::exception& e) {
        std::cout << e.what() << std::endl;
        message_box::critical(this, QStringLiteral("خطا"), error_text(e));
    }
    // Reached after a caught exception too, so the finish button is there to lead back to the
    // first view.
    progress->setValue(100);
    finish_btn->show();
}

void ImportTeacherForm::import_html(const QString& path) {
    // Capturing the path by reference is enough, since run_import calls the lambda before it
    // returns.
    run_import([&](const TeacherViewModel::Progress& report) {
        return teacher_view_model->import_teachers_from_html(path.toStdString(), report);
    });
}

void ImportTeacherForm::import_excel(const QString& path) {
    run_import([&](const TeacherViewModel::Progress& report) {
        return teacher_view_model->import_teachers_from_excel(path.toStdString(), report);
    });
}

// Undoes what handle_file changed in the view; teachers already imported are not touched.
void ImportTeacherForm::reset_ui() {
    drop_area->clear();
    drop_area->show();
    file_btn->show();
    status_label->clear();
    progress->hide();
    progress->setValue(0);
    cancel_btn->hide();
    finish_btn->hide();
}

void ImportTeacherForm::dragEnterEvent(QDragEnterEvent* event) {
    // Qt delivers the drop only if the drag was accepted on entering.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void ImportTeacherForm::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    // Takes the first file of several. A URL that is not a local file gives an empty path, which
    // handle_file turns down with its warning.
    if (!urls.isEmpty()) handle_file(urls.first().toLocalFile());
}

}  // namespace tavirel
