/*
 * Shows how many students and classes the school has and starts the whole-school PDF report. Each
 * time the page is shown it reads the students again and fills the table or, with no students,
 * shows a notice in its place. The button asks for a range and options, has the report view model
 * gather the data and hands both to a new exporter, which the progress dialog follows. Exceptions
 * on either path end as an error message on the page.
 */
#include "views/school_report/school_report_main_window.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>
#include <set>

#include "config/clock.h"
#include "di/helper_providers.h"
#include "di/student_record_providers.h"
#include "utils/error_text.h"
#include "utils/jalali_date.h"
#include "viewmodels/school_report_view_model.h"
#include "viewmodels/student_view_model.h"
#include "views/components/class_list_page_parts.h"
#include "views/components/dialog/school_report_config_dialog.h"
#include "views/components/farsi_text.h"
#include "views/components/pdf/handle_pdf_generation.h"
#include "views/components/style/button_style.h"

namespace tavirel {

// The slot starts out empty, and _generate_report then falls back to ask_options. Being static, a
// function assigned here serves every window of this class.
SchoolReportMainWindow::OptionsDialogOpener& SchoolReportMainWindow::options_dialog_opener() {
    static OptionsDialogOpener opener;
    return opener;
}

SchoolReportOptions SchoolReportMainWindow::default_options() {
    SchoolReportOptions o;
    // On 1403/05/12 the range becomes 1403/01/01 to 1403/05/12. Both dates stay empty when today's
    // date cannot be converted.
    if (const auto today = JalaliDate::from_gregorian(clock::now_local().date())) {
        o.from_date = QString::fromStdString(today->strftime("%Y")) + QStringLiteral("/01/01");
        o.to_date = QString::fromStdString(today->strftime("%Y/%m/%d"));
    }
    return o;
}

std::optional<SchoolReportOptions> SchoolReportMainWindow::ask_options(QWidget* parent) {
    SchoolReportConfigDialog dialog(std::nullopt, std::nullopt, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const auto s = dialog.get_settings();
    // The values are placed by position, so their order must match the fields of
    // SchoolReportOptions; swapped flags would still compile.
    return SchoolReportOptions{s.from_date, s.to_date, s.include_student_names, s.include_details,
                               s.summary_only};
}

SchoolReportMainWindow::SchoolReportMainWindow(QWidget* parent) : QWidget(parent) {
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(QStringLiteral("📊 گزارش جامع مدرسه"));
    resize(1000, 600);
    student_vm = get_student_viewmodel();
    report_vm = get_school_report_viewmodel();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(2);
    message_container = new QVBoxLayout();
    // Added first, so that what it holds appears above the rest of the page.
    layout->addLayout(message_container);

    auto* strip = new QFrame();
    strip->setStyleSheet(QStringLiteral("padding: 3px; background-color: #fdfdfd; border-radius: 10px;"));
    auto* strip_layout = new QVBoxLayout(strip);
    strip_layout->setSpacing(1);
    strip_layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(strip, 0, Qt::AlignTop);

    layout->addWidget(page_info_label(QStringLiteral(
        "این گزارش جامع وضعیت مدرسه را بر اساس بازه زمانی و گزینه\u200cهای انتخابی تولید می\u200cکند. برای "
        "جزئیات کامل، از دکمه تولید گزارش استفاده کنید.")));
    layout->addWidget(page_list_title(QStringLiteral("📊 خلاصه گزارش مدرسه:")));
    empty_label = page_empty_notice(QStringLiteral(
        "⚠️ هیچ داده\u200cای یافت نشد. لطفاً ابتدا دانش\u200cآموزان را ثبت "
        "کنید."));
    layout->addWidget(empty_label);
    table = page_list_table({QStringLiteral("📊 شاخص"), QStringLiteral("مقدار")}, {300, 200});
    layout->addWidget(table);

    auto* actions = new QHBoxLayout();
    actions->setAlignment(Qt::AlignRight);
    auto* button = new QPushButton(QStringLiteral("📄 تولید گزارش PDF"));
    button->setStyleSheet(button_style(QStringLiteral("accept")));
    connect(button, &QPushButton::clicked, this, [this] { _generate_report(); });
    actions->addWidget(button);
    layout->addLayout(actions);
}

void SchoolReportMainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Reading the students can throw, and Qt does not support exceptions that leave an event
    // handler, so a failure becomes a message here.
    try {
        _refresh();
    } catch (const std::exception& e) {
        show_message(*this, QStringLiteral("❌ ") + error_text(e), QStringLiteral("error"));
    }
}

void SchoolReportMainWindow::_refresh() {
    students = student_vm->get_all_students();
    if (students.empty()) {
        // The early return leaves earlier rows in the hidden table; the next refresh that finds
        // students clears them before showing new ones.
        table->hide();
        empty_label->show();
        return;
    }
    empty_label->hide();
    table->show();
    std::set<std::string> classes;
    // Classes are counted as distinct names among the students, so a class without students does
    // not appear in the figure. Students in 7A, 7A and 7B give 3 students and 2 classes.
    for (const auto& s : students) classes.insert(s.classroom_name.value_or(std::string()));
    // Clearing the rows first makes a repeated refresh replace them instead of adding to them.
    table->setRowCount(0);
    for (auto [name, value] : {std::pair{QStringLiteral("تعداد دانش\u200cآموزان"), students.size()},
                               std::pair{QStringLiteral("تعداد کلاس\u200cها"), classes.size()}}) {
        const int row = table->rowCount();
        table->insertRow(row);
        table->setItem(row, 0, new QTableWidgetItem(name));
        table->setItem(row, 1, new QTableWidgetItem(QString::number(value)));
    }
}

void SchoolReportMainWindow::_generate_report() {
    try {
        const auto& opener = options_dialog_opener();
        const std::optional<SchoolReportOptions> settings = opener ? opener(this) : ask_options(this);
        // A cancelled dialog leaves the page and an earlier exporter as they were.
        if (!settings) return;
        show_message(*this, QStringLiteral("در حال تولید گزارش..."), QStringLiteral("info"), true, true);
        SchoolReport report =
            report_vm->generate_report(settings->from_date.toStdString(), settings->to_date.toStdString());
        // The QPointer turns null if the exporter has been deleted elsewhere, so the test also
        // covers that case. Deletion waits for the event loop, so it cannot fall in the middle of
        // a signal of the old exporter.
        if (pdf_exporter) pdf_exporter->deleteLater();
        // The report is moved because it is not needed here again. The empty path makes the
        // exporter choose its own file name in the Downloads folder.
        pdf_exporter = new SchoolReportPdfExporter(std::move(report), *settings, QString(), this);
        pdf_exporter->start();
        get_pdf_progress_dialog()->start(pdf_exporter);
        // Heard only when the progress dialog was closed before the file
        // was written.
        connect(pdf_exporter, &SchoolReportPdfExporter::finished, this, [this](const QStringList& paths) {
            if (!paths.isEmpty())
                show_message(*this, QStringLiteral("گزارش ذخیره شد: ") + ltr_isolated(paths.first()),
                             QStringLiteral("success"));
        });
    } catch (const std::exception& e) {
        // The report's data could not be gathered (a range that is not a
        // date, a file that cannot be read).
        show_message(*this, QStringLiteral("❌ ") + error_text(e), QStringLiteral("error"));
    }
}

}  // namespace tavirel
