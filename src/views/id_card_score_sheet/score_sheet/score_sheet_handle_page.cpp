/*
 * Builds the score-book tab's note box and turns a press for one class into a running PDF export.
 * The note is capped while it is typed, and print time reads it straight from the input box. A
 * print goes through the layout dialog, then a new generator, then the shared progress dialog. The
 * page holds on to the latest generator, because it renders in the background long after the call
 * that made it has returned.
 */
#include "views/id_card_score_sheet/score_sheet/score_sheet_handle_page.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>

#include "di/helper_providers.h"
#include "utils/unicode_text.h"
#include "viewmodels/school_view_model.h"
#include "views/components/dialog/score_sheet_config_dialog.h"
#include "views/components/pdf/handle_pdf_generation.h"
#include "views/id_card_score_sheet/score_sheet/score_sheet_generator_to_pdf.h"

namespace tavirel {

const QString ScoreSheetMainWindow::default_note = QStringLiteral(
    "سلام همکار گرامی، لطفاً برای درج نمره، تنها از واحد استاندارد استفاده فرمائید تا گزارش\u200cها "
    "دقیق\u200cتر و هماهنگ\u200cتر باشند.");

// Only the texts go to the base constructor. The skeleton is set up in the body because a virtual
// call made while the base is still being constructed would not reach the overrides of this class,
// such as _setup_header.
ScoreSheetMainWindow::ScoreSheetMainWindow(QWidget* parent)
    : ClassPrintPage(
          {.info = QStringLiteral(
               "کلاس\u200cها این بخش به\u200cصورت خودکار از مشخصات دانش\u200cآموزان ساخته می\u200cشوند و "
               "حذف یا اضافه شدن آن\u200cها به تغییرات دانش\u200cآموزان وابسته است. برای حذف یا تغییر، به "
               "لیست دانش\u200cآموزان بروید و دانش\u200cآموز مربوطه را ویرایش یا حذف کنید. پیش از تولید "
               "دفتر نمره، با  کلیک روی دکمه  «ویرایش رشته\u200cپایه کلاس\u200cها»  در زیر این صفحه، از صحت پایه "
               "و کلاس\u200cها مطمئن شوید؛ زیرا در صورت اشتباه، لیست دروس دفتر نیز نادرست خواهد بود. "
               "پیشنهاد می\u200cشود پیش از تهیه دفتر نمره، برنامه هفتگی را ثبت کنید تا نام معلمان "
               "به\u200cصورت خودکار در دفتر نمره درج شود."),
           .column = QStringLiteral("📝 دفتر نمره"),
           .row_button = QStringLiteral("📄 تولید دفتر نمره"),
           .editor_button = QStringLiteral("ویرایش رشته و پایه کلاس\u200cها")},
          parent) {
    _setup_ui_skeleton(8, 5);
}

void ScoreSheetMainWindow::_setup_header() {
    auto* frame = new QFrame();
    frame->setStyleSheet(
        QStringLiteral("QFrame { padding: 5px; background-color: #fdfdfd; border-radius: 10px; }"));
    auto* frame_layout = new QVBoxLayout(frame);
    frame_layout->setSpacing(6);
    frame_layout->setContentsMargins(10, 10, 10, 10);

    auto* hint = new QLabel(
        QStringLiteral("اگر تمایل دارید پیامی در پاورقی دفتر نمرات قرار گیرد در کادر روبرو وارد نمائید."));
    hint->setStyleSheet(QStringLiteral(
        "background-color: #fff3cd; border: 1px solid #ffeeba; border-radius: 8px; padding: 5px; color: "
        "#856404; font-size: 13px;"));
    hint->setWordWrap(true);
    hint->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    hint->setMaximumHeight(80);

    // The counter must exist before the first call of _limit_note_text, which writes into it.
    note_char_count_label = new QLabel();
    note_char_count_label->setAlignment(Qt::AlignRight);
    note_char_count_label->setStyleSheet(QStringLiteral("font-size: 11px; color: #666;"));

    // note_text is set here to the default and does not follow later edits; the text that gets
    // printed is taken from note_text_input.
    note_text = default_note;
    note_text_input = new QPlainTextEdit();
    note_text_input->setPlaceholderText(QStringLiteral("توضیحات اختیاری برای درج در انتهای لیست ..."));
    note_text_input->setPlainText(note_text);
    note_text_input->setStyleSheet(QStringLiteral(
        "QPlainTextEdit { background-color: white; border: 1px solid #ccc; border-radius: 6px; padding: "
        "6px; font-size: 14px; font-family: inherit; }"));
    note_text_input->setFixedHeight(65);
    // Connected after the default text is set, so that first setPlainText does not reach the slot.
    // The direct call that follows fills the counter, which would otherwise stay blank until the
    // first edit.
    connect(note_text_input, &QPlainTextEdit::textChanged, this, &ScoreSheetMainWindow::_limit_note_text);
    _limit_note_text();

    auto* row = new QHBoxLayout();
    row->setSpacing(10);
    row->addWidget(hint, 1);
    auto* column = new QVBoxLayout();
    column->setSpacing(2);
    column->addWidget(note_text_input);
    column->addWidget(note_char_count_label);
    row->addLayout(column, 1);
    frame_layout->addLayout(row);
    layout->addWidget(frame, 0, Qt::AlignTop);
}

// Runs on each change of the note and counts Unicode code points, not QString's UTF-16 units: an
// emoji outside the basic plane counts as one, and so does a zero-width non-joiner. A pasted text
// of 135 points is cut to its first 130 and the counter reads "130 / 130". This limit lies below
// the generator's own note_limit of 150.
void ScoreSheetMainWindow::_limit_note_text() {
    const QString text = note_text_input->toPlainText();
    std::u32string points = text::to_u32(text.toStdString());
    if (points.size() > static_cast<std::size_t>(note_limit)) {
        points.resize(note_limit);
        // Putting the shortened text back would emit textChanged and enter this method again from
        // within itself. The earlier blocking state is restored afterwards rather than simply
        // switched off.
        const bool blocked = note_text_input->blockSignals(true);
        note_text_input->setPlainText(QString::fromStdString(text::to_utf8(points)));
        // setPlainText puts the cursor at the start, so without this a user typing at the limit
        // would go on in front of the text. After a cut the cursor stands at the end, even when
        // the extra character was typed in the middle.
        note_text_input->moveCursor(QTextCursor::End);
        note_text_input->blockSignals(blocked);
    }
    note_char_count_label->setText(QString::number(points.size()) + QStringLiteral(" / ") +
                                   QString::number(note_limit));
}

// Goes straight to the dialog and the export, whereas _generate_score_sheet enters through the
// base's print_checked.
void ScoreSheetMainWindow::print_class(const Classroom& classroom) {
    _generate_score_sheet_actual(classroom);
}

void ScoreSheetMainWindow::_generate_score_sheet(const Classroom& classroom) { print_checked(classroom); }

void ScoreSheetMainWindow::_generate_score_sheet_actual(const Classroom& classroom) {
    ScoreSheetConfigDialog dialog(12, 36, 10, 16, 25, 40, this);
    // Cancelling returns before anything is touched, so the generator of the previous print stays
    // as it was.
    if (dialog.exec() != QDialog::Accepted) return;
    const ScoreSheetConfigDialog::Settings settings = dialog.get_settings();
    show_message(
        *this,
        QStringLiteral("در حال تولید pdf لطفا کمی صبر کنید. در دانلود\u200cها ذخیره خواهد شد، اگر فایل "
                       "قبلی وجود دارد ابتدا حذف کنید."),
        QStringLiteral("info"));
    const QString note = note_text_input->toPlainText();
    // The constructor may throw on a database error or an unwritable QR picture. It runs before
    // the old generator is released, so a failure leaves score_sheet_generator pointing at the
    // previous one. With no school stored, a default School stands in.
    auto* generator = new ScoreSheetGeneratorToPDF(
        school_vm->get_single_school().value_or(School{}), classroom, note, {}, settings.row_height,
        settings.font_size, settings.max_rows, settings.sort_by_farsi, this);
    // Each exporter holds its own web page: the previous one goes now.
    if (score_sheet_generator) score_sheet_generator->deleteLater();
    // deleteLater leaves the old object alive until the event loop gets to it, so the pointer can
    // be replaced at once. As a QPointer it also turns null when its object is destroyed
    // elsewhere, which the test before the release relies on.
    score_sheet_generator = generator;
    // A class past what the cover holds is still a whole book: the user
    // learns which students its codes leave out once it is written.
    if (!generator->cover_notice.isEmpty())
        connect(generator, &ScoreSheetGeneratorToPDF::finished, this,
                [this, generator](const QStringList& files) {
                    // An empty list brings no notice. Capturing the raw generator pointer works
                    // because the connection belongs to that generator and ends with it.
                    if (!files.isEmpty())
                        show_message(*this, generator->cover_notice, QStringLiteral("warning"));
                });
    // Comes after the connect, so the handler is in place before the progress dialog takes over
    // the generator.
    get_pdf_progress_dialog()->start(generator);
}

}  // namespace tavirel
