/*
 * Fills a widget with a header row and, below it, either a table of the latest scores or a line
 * saying that there are none. The view-models are fetched once in the constructor and used again
 * for each build. The buttons of a row carry copies of that row's student and texts, so a click
 * needs no look-up in the table. The batch entry ends in reload_scores(), which clears the layout
 * and builds both parts again, while printing and sending an SMS leave the table as it stands. A
 * failure to open a dialog, make a report card or reload ends in a message box, but one during
 * construction goes to whoever creates the box.
 */
#include "views/students/scores/recent_scores_box.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <exception>

#include "di/helper_providers.h"
#include "di/student_record_providers.h"
#include "di/viewmodel_providers.h"
#include "models/support/number_format.h"
#include "utils/error_text.h"
#include "utils/persian_date_utils.h"
#include "viewmodels/classroom_from_students_view_model.h"
#include "viewmodels/score_view_model.h"
#include "viewmodels/student_view_model.h"
#include "viewmodels/subject_view_model.h"
#include "views/components/dialog/alert_dialog.h"
#include "views/components/dialog/message_box.h"
#include "views/components/farsi_text.h"
#include "views/components/pdf/handle_pdf_generation.h"
#include "views/components/style/button_style.h"
#include "views/sms/send/send_dialog.h"
#include "views/students/scores/submit_scores_batch_dialog.h"
#include "views/students/student_window_openers.h"

namespace tavirel {

namespace {

const QString unknown = QStringLiteral("نامشخص");

QString or_dash(const QString& text) { return text.isEmpty() ? QStringLiteral("-") : text; }

void later_notice(const QString& feature, QWidget* parent) {
    AlertDialog(feature + QStringLiteral(" در نسخه\u200cهای بعدی برنامه در دسترس قرار می\u200cگیرد."), parent)
        .exec();
}

}  // namespace

// Returned by reference, so assigning to the result sets the one opener that all boxes share. It
// is created empty on the first call.
RecentScoresBox::SmsDialogOpener& RecentScoresBox::sms_dialog_opener() {
    static SmsDialogOpener opener;
    return opener;
}

RecentScoresBox::RecentScoresBox(int limit, QWidget* parent) : QWidget(parent) {
    // The order matters from here on: both build steps add to layout_, and build_table() reads
    // through the view-models, so all of these must be set first.
    layout_ = new QVBoxLayout(this);
    setLayoutDirection(Qt::RightToLeft);
    score_vm = get_score_viewmodel();
    classroom_from_student_vm = get_classroom_from_students_viewmodel();
    student_vm = get_student_viewmodel();
    subject_vm = get_subject_viewmodel();
    setStyleSheet(QStringLiteral("background-color: #fefefe; border-radius: 10px; border: 1px solid #ddd;"));
    setContentsMargins(0, 0, 0, 0);
    build_header();
    build_table(limit);
}

RecentScoresBox::~RecentScoresBox() = default;

void RecentScoresBox::build_header() {
    auto* row = new QHBoxLayout();
    // Qt mirrors a horizontal layout inside a right-to-left widget, so the title, added first,
    // stands at the right and the button at the left.
    row->setDirection(QBoxLayout::LeftToRight);
    row->setContentsMargins(10, 10, 5, 10);
    auto* title = new QLabel(QStringLiteral("جدیدترین نمرات ثبت شده"), this);
    title->setStyleSheet(
        QStringLiteral("font-size: 18px; font-weight: bold; padding: 10px;border:None; background-color: "
                       "transparent;"));
    row->addWidget(title);
    row->addStretch();
    auto* batch = new QPushButton(QStringLiteral("ثبت گروهی"), this);
    batch->setStyleSheet(button_style(QStringLiteral("grop")));
    connect(batch, &QPushButton::clicked, this, &RecentScoresBox::open_batch_score_submit);
    row->addWidget(batch);
    layout_->addLayout(row);
}

// Adds below whatever the layout already holds, so the header has to be built before it. The
// scores are read before any widget is made; if that reading throws, nothing has been added.
void RecentScoresBox::build_table(int limit) {
    const auto scores = score_vm->get_recent_scores(limit);
    if (scores.empty()) {
        auto* label = new QLabel(QStringLiteral("هنوز هیچ نمره\u200cای ثبت نشده است."), this);
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("font-size: 16px; color: gray; padding: 20px; border:none"));
        // Runs from the end so that taking an item out does not shift the ones still to be
        // visited. The header is a nested layout, for which widget() is null, so it stays in
        // place.
        for (int i = layout_->count() - 1; i >= 0; --i)
            if (QWidget* w = layout_->itemAt(i)->widget()) {
                // Deletes only the layout's item; the widget itself lives on until deleteLater()
                // takes effect.
                delete layout_->takeAt(i);
                w->deleteLater();
            }
        layout_->addWidget(label);
        return;
    }

    auto* table = new QTableWidget(static_cast<int>(scores.size()), 8, this);
    table->setLayoutDirection(Qt::RightToLeft);
    table->setHorizontalHeaderLabels({QStringLiteral("دانش\u200cآموز"), QStringLiteral("کلاس"),
                                      QStringLiteral("درس"), QStringLiteral("نمره"), QStringLiteral("ماه"),
                                      QStringLiteral("تاریخ ثبت"), QStringLiteral("کارنامه"),
                                      QStringLiteral("اطلاع به اولیا")});
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    table->verticalHeader()->setVisible(false);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->horizontalHeader()->setStretchLastSection(true);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->setStyleSheet(QStringLiteral(
        "QTableWidget { gridline-color: #ccc; background-color: #fff; border: none; font-size: 11pt; }\n"
        "QHeaderView::section { background-color: #f0f0f0; border: none; padding: 4px; font-weight: "
        "bold; }\n"
        "QTableWidget::item { border: none; padding: 4px; }"));

    for (int row = 0; row < static_cast<int>(scores.size()); ++row) {
        const Score& score = scores[static_cast<std::size_t>(row)];
        // A score without an id, or whose id finds nobody, still gets its row: the name and class
        // read "unknown" and its two buttons do nothing. Each row makes its own look-ups, so 300
        // scores can mean 600 of them, one for the student and one for the subject.
        const std::optional<Student> student =
            score.student_id ? student_vm->get_student_by_id(*score.student_id) : std::nullopt;
        const std::optional<Subject> subject =
            score.subject_id ? subject_vm->get_subject(*score.subject_id) : std::nullopt;
        const QString student_text =
            student ? qtext(student->name) + QLatin1Char(' ') + qtext(student->last_name) : unknown;
        const QString class_text = student && student->classroom_name && !student->classroom_name->empty()
                                       ? qtext(student->classroom_name)
                                       : unknown;
        const QString subject_text = subject ? qtext(subject->name) : unknown;
        // Only an absent score turns into a dash; a recorded 0 goes through the number format like
        // any other value.
        const QString score_text = score.score_value
                                       ? QString::fromStdString(numfmt::real(*score.score_value))
                                       : QStringLiteral("-");
        const QString month_text = or_dash(qtext(score.month));
        const QString date_text = or_dash(QString::fromStdString(convert_to_jalali(score.recorded_at)));

        // Created without a parent, because setCellWidget() below hands the button to the table,
        // which deletes it along with itself.
        auto* print = new QPushButton(QStringLiteral("🖨️ چاپ"));
        print->setStyleSheet(button_style({.type = QStringLiteral("print"), .compact = true}));
        // The student is captured by value, since the loop's variables are gone by the time of a
        // click.
        connect(print, &QPushButton::clicked, this, [this, student] {
            if (student) print_student_scores(*student);
        });
        auto* sms = new QPushButton(QStringLiteral("ارسال به اولیا"));
        sms->setStyleSheet(button_style({.type = QStringLiteral("sms"), .compact = true}));
        connect(sms, &QPushButton::clicked, this, [this, student, subject_text, score_text] {
            open_send_sms_dialog(student, subject_text, score_text);
        });

        // The order must match the first six header labels; columns 6 and 7 hold the buttons. The
        // table takes ownership of the items.
        const QString texts[] = {student_text, class_text, subject_text, score_text, month_text, date_text};
        for (int c = 0; c < 6; ++c) table->setItem(row, c, new QTableWidgetItem(texts[c]));
        table->setCellWidget(row, 6, print);
        table->setCellWidget(row, 7, sms);
    }
    layout_->addWidget(table);
}

QString RecentScoresBox::sms_text(const Student& student, const QString& subject_name, const QString& score) {
    const QString indent(8, QLatin1Char(' '));
    return QStringLiteral("اولیای گرامی دانش\u200cآموز ") + qtext(student.name) + QLatin1Char(' ') +
           qtext(student.last_name) + QStringLiteral("،\n") + indent + QStringLiteral("احتراما نمره") +
           score + QStringLiteral("در درس ") + subject_name + QStringLiteral(" برای دانش\u200cآموز ثبت شد.") +
           QStringLiteral("\n\n") + indent + QStringLiteral("مدیریت مدرسه\n") + indent;
}

// Puts everything into one SmsRequest first, then gives it either to the installed opener or,
// converted to a prefill, to the real dialog. Both ways therefore start from the same text and
// variables.
void RecentScoresBox::open_send_sms_dialog(const std::optional<Student>& student, const QString& subject_name,
                                           const QString& score) {
    if (!student) return;
    SmsRequest request;
    // The number may be absent here. An opener gets the entry as it is, while the real dialog gets
    // only numbers that are present and not empty.
    request.preselected_recipients = {student->fathers_mobile_number};
    request.recipient_name = student->name.value_or("") + " " + student->last_name.value_or("");
    request.message = sms_text(*student, subject_name, score).toStdString();
    request.pattern_tag = "نمره";
    // The score goes in as the table shows it, so a row without one sends "-".
    request.initial_variables = {{"score", score.toStdString()}, {"subject", subject_name.toStdString()}};
    request.student_code = student->code;
    if (auto& opener = sms_dialog_opener()) {
        opener(request, this);
        return;
    }
    // The variables start as an empty JSON object and are filled below by name, so if a name came
    // twice the later value would win.
    SmsPrefill prefill{.recipient_name = request.recipient_name,
                       .auto_generate_body = request.auto_generate_body,
                       .reception_type = request.reception_type,
                       .message = request.message,
                       .pattern_tag = request.pattern_tag,
                       .initial_variables = json::Json::object(),
                       .student_code = request.student_code};
    // Without a father's number the form asks for one.
    for (const auto& n : request.preselected_recipients)
        if (n && !n->empty()) prefill.preselected_recipients.push_back(*n);
    for (const auto& [name, value] : request.initial_variables) prefill.initial_variables[name] = value;
    // Covers both the dialog's construction and its run, so an exception from either ends in the
    // message box.
    try {
        SendSmsDialog dialog(prefill, this);
        dialog.exec();
    } catch (const std::exception& e) {
        message_box::critical(this, QStringLiteral("خطا"),
                              QStringLiteral("باز کردن ارسال پیامک ممکن نشد: ") + error_text(e));
    }
}

void RecentScoresBox::open_batch_score_submit() {
    // exec() runs its own event loop, in which this box may be deleted. The guarded pointer then
    // goes null, and it has to be checked before any member is touched again.
    QPointer<RecentScoresBox> alive(this);
    try {
        // When the classes are not ready this says why and opens the class
        // editor; the batch entry waits for the next click.
        if (!check_classrooms_grade(*classroom_from_student_vm)) return;
        // Given no parent on purpose of lifetime: a child would be deleted along with the box, and
        // this dialog lives on the stack.
        SubmitScoresBySubjectDialog dialog;
        dialog.exec();
    } catch (const std::exception& e) {
        // Without the box there is no parent left for a message, so the error is dropped.
        if (!alive) return;
        message_box::critical(this, QStringLiteral("خطا"),
                              QStringLiteral("باز کردن ثبت گروهی نمرات ممکن نشد: ") + error_text(e));
        return;
    }
    // The batch entry may have outlived this page.
    if (alive) reload_scores();
}

// rebuild() clears the box before it reads. If the reading fails, the header is already back and
// the table is missing, so the batch button stays within reach.
void RecentScoresBox::reload_scores() {
    try {
        rebuild();
    } catch (const std::exception& e) {
        message_box::critical(this, QStringLiteral("خطا"),
                              QStringLiteral("خواندن نمرات تازه ممکن نشد: ") + error_text(e));
    }
}

void RecentScoresBox::rebuild() {
    for (int i = layout_->count() - 1; i >= 0; --i) {
        // Taken out of the layout before its widget is deleted, so that the item belongs to this
        // loop alone and is freed once, at its end.
        QLayoutItem* item = layout_->takeAt(i);
        if (QWidget* w = item->widget()) {
            // Deleted at once, which destroys the table together with its row buttons. A slot of
            // one of those buttons must therefore not lead here.
            delete w;
        } else if (QLayout* nested = item->layout()) {
            while (QLayoutItem* inner = nested->takeAt(0)) {
                // Put off, unlike the table above: the batch button's own click leads here through
                // reload_scores(), and deleting it now would destroy the sender while its signal
                // is still being delivered.
                if (QWidget* w = inner->widget()) w->deleteLater();
                delete inner;
            }
        }
        // For the header the item is the nested layout itself, by now emptied.
        delete item;
    }
    build_header();
    build_table(default_limit);
}

// With no maker installed the user is told that printing comes in a later version. A maker that
// returns null ends the print without a word.
void RecentScoresBox::print_student_scores(const Student& student_item) {
    auto& maker = report_card_exporter_maker();
    if (!maker) {
        later_notice(QStringLiteral("چاپ کارنامه"), this);
        return;
    }
    try {
        // The maker gets no parent, so the unique_ptr is the only owner. It must outlast this
        // call, because the progress dialog receives a bare pointer; storing a new exporter
        // destroys the one from the print before.
        exporter.reset(maker(student_item, nullptr));
        if (exporter) get_pdf_progress_dialog()->start(exporter.get());
    } catch (const std::exception& e) {
        // Drops whatever exporter is held, be it one that failed to start or, if the maker itself
        // threw, the one from an earlier print.
        exporter.reset();
        message_box::critical(this, QStringLiteral("خطا"),
                              QStringLiteral("چاپ کارنامه ") + qtext(student_item.name) + QLatin1Char(' ') +
                                  qtext(student_item.last_name) + QStringLiteral(" ممکن نشد: ") +
                                  error_text(e));
    }
}

}  // namespace tavirel
