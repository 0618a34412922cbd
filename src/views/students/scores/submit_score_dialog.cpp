/*
 * Builds a grid of spin boxes, one row per subject and one column per month slot, and writes back
 * the cells whose number differs from what the grid showed. The constructor loads the stored
 * scores and the subjects first, since building the grid reads both. Each box records its starting
 * number in shown_; save_score compares against that table, writes the differences inside one
 * database batch and refreshes shown_ after the commit. Enter runs through eventFilter to
 * focus_next_cell, and a box gaining focus leads to select_row, which colours the row and names
 * its subject.
 */
#include "views/students/scores/submit_score_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>

#include "database/db.h"
#include "di/student_record_providers.h"
#include "di/viewmodel_providers.h"
#include "models/support/number_format.h"
#include "models/support/school_months.h"
#include "utils/error_text.h"
#include "utils/student_image_fetcher_thread.h"
#include "viewmodels/classroom_from_students_view_model.h"
#include "viewmodels/score_view_model.h"
#include "views/components/dialog/dialog_enter_keys.h"
#include "views/components/dialog/message_box.h"
#include "views/components/farsi_text.h"
#include "views/components/hoverable_image_label.h"
#include "views/components/input/tooltip_spin_box.h"
#include "views/components/style/button_style.h"

namespace tavirel {

namespace {

constexpr int month_count = 8;
// Properties that create_spinbox puts on each box; eventFilter reads them back to learn which cell
// a key press came from.
constexpr const char* kCellRow = "score_row";
constexpr const char* kCellColumn = "score_column";

QString month_shade(int month_index) {
    return month_index % 2 ? QStringLiteral("#f2f2f2") : QStringLiteral("#ffffff");
}

}  // namespace

// The order matters: init_ui builds the grid and needs subjects, months and the loaded scores, so
// it comes last. A student without a class name is looked up under the empty string.
SubmitScoreDialog::SubmitScoreDialog(const Student& student_, QWidget* parent, bool dismissable_)
    : QDialog(parent), student(student_), dismissable(dismissable_) {
    classroom_from_students_vm = get_classroom_from_students_viewmodel();
    score_vm = get_score_viewmodel(student);
    score_vm->load_existing_scores();
    subjects = classroom_from_students_vm->get_classroom_subjects_by_students_classroom_name(
        student.classroom_name.value_or(""));
    // These names are more than captions: the same text is the key under which scores are looked
    // up, stored and deleted, so a changed spelling would no longer match.
    for (int m = 0; m < month_count; ++m) months << QString::fromUtf8(names::school_month_names[m]);

    setWindowTitle(QStringLiteral("📊 ثبت نمرات برای: ") + qtext(student.name) + QLatin1Char(' ') +
                   qtext(student.last_name));
    setLayoutDirection(Qt::RightToLeft);
    setStyleSheet(get_styles());
    setWindowFlags(windowFlags() | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    resize(1200, 700);
    setMinimumSize(800, 600);
    init_ui();
}

void SubmitScoreDialog::init_ui() {
    auto* main_layout = new QVBoxLayout(this);
    main_layout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    main_layout->addWidget(scroll);

    auto* content = new QWidget(scroll);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(15);
    layout->setAlignment(Qt::AlignTop);

    auto* header = new QHBoxLayout();
    auto* name_label = new QLabel(QStringLiteral("📘 دانش\u200cآموز: ") + qtext(student.name) +
                                      QLatin1Char(' ') + qtext(student.last_name) +
                                      QStringLiteral("  نام پدر: ") + qtext(student.fathers_name) +
                                      QStringLiteral("  کلاس: ") + qtext(student.classroom_name),
                                  content);
    name_label->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 20px; color: #2c3e50;"));
    header->addWidget(name_label);
    image_label = new HoverableImageLabel(content);
    image_label->setFixedSize(80, 80);
    image_label->setAlignment(Qt::AlignCenter);
    image_label->setStyleSheet(
        QStringLiteral("border: 1px solid #ccc; border-radius: 8px; background: #eee;"));
    header->addWidget(image_label);
    layout->addLayout(header);

    auto* hint = new QLabel(
        QStringLiteral(
            "⚠️ برای حذف نمره، عدد 0 را وارد کنید. کمترین نمره ثبت\u200cشده باید 1 باشد. وارد کردن "
            "عدد 0 به معنای نداشتن نمره است و باعث حذف نمره\u200cی قبلی از سیستم می\u200cشود. همچنین از ثبت نمرات "),
        content);
    hint->setWordWrap(true);
    hint->setStyleSheet(
        QStringLiteral("color: #d84315; background-color: #fff3e0; padding: 10px; border-radius: 6px; "
                       "font-size: 13px;"));
    layout->addWidget(hint);

    lbl_selected_subject = new QLabel(QString(), content);
    lbl_selected_subject->setStyleSheet(
        QStringLiteral("font-size: 16px; color: #00695c; font-weight: bold;"));
    layout->addWidget(lbl_selected_subject);

    score_table = build_score_table();
    layout->addWidget(score_table);
    layout->addLayout(build_action_buttons());
    scroll->setWidget(content);
    load_student_image();
}

// Reports nothing when there is no picture: without a path, or with a file QPixmap cannot read,
// the label keeps its empty grey box.
void SubmitScoreDialog::load_student_image() {
    const auto path = StudentImageFetcherThread::get_just_offline_image_path(student.code.value_or(""));
    if (!path) return;
    const QPixmap pixmap(QString::fromStdString(*path));
    if (pixmap.isNull()) return;
    image_label->setPixmap(pixmap.scaled(100, 100, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Columns come from column_of: month 0 slot 1 is column 1, month 7 slot 4 is 1 + 28 + 4 - 1 =
// column 32, the last of 33. The headers are listed in the same order, so the two pairs of loops
// must stay alike.
QTableWidget* SubmitScoreDialog::build_score_table() {
    auto* table =
        new QTableWidget(static_cast<int>(subjects.size()), 1 + month_count * scores_per_month, this);
    QStringList headers{QStringLiteral("درس")};
    for (const QString& month : months)
        for (int s = 1; s <= scores_per_month; ++s) headers << month + QLatin1Char(' ') + QString::number(s);
    table->setHorizontalHeaderLabels(headers);
    score_table = table;  // the spin boxes' focus handling scrolls it

    // Sized before the first box is made, because create_spinbox writes its entry by row and
    // column. Column 0 has an unused entry, so table columns index shown_ directly.
    shown_.assign(subjects.size(), std::vector<int>(static_cast<std::size_t>(table->columnCount()), 0));
    for (int r = 0; r < static_cast<int>(subjects.size()); ++r) {
        const QString name = qtext(subjects[static_cast<std::size_t>(r)].name);
        auto* item = new QTableWidgetItem(name);
        item->setFlags(Qt::ItemIsEnabled);
        item->setTextAlignment(Qt::AlignCenter);
        table->setItem(r, 0, item);
        for (int m = 0; m < month_count; ++m)
            for (int s = 1; s <= scores_per_month; ++s) {
                const int c = column_of(m, s);
                table->setCellWidget(r, c, create_spinbox(r, c, name, months[m], s));
            }
    }
    table->setAlternatingRowColors(true);
    table->verticalHeader()->setVisible(false);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    connect(table, &QTableWidget::cellClicked, this, [this](int row, int) { select_row(row); });
    return table;
}

TooltipSpinBox* SubmitScoreDialog::create_spinbox(int row, int col, const QString& subject_name,
                                                  const QString& month, int score_index) {
    const QString tip = QStringLiteral("دانش\u200cآموز: ") + qtext(student.name) + QLatin1Char(' ') +
                        qtext(student.last_name) + QLatin1Char('\n') + QStringLiteral("ماه: ") + month +
                        QStringLiteral(" نمره ") + QString::number(score_index);
    auto* box = new TooltipSpinBox(tip);
    box->setRange(0, 20);
    // Qt shows the special text at the minimum, which is 0 here. A minimum of 1 would display 1 as
    // "-" and leave no way to enter a deletion.
    box->setSpecialValueText(QStringLiteral("-"));
    box->setAlignment(Qt::AlignCenter);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // With tracking off, typed digits do not become the value until the box interprets its text,
    // as it does on losing focus.
    box->setKeyboardTracking(false);
    box->setToolTip(subject_name + QStringLiteral(" - ") + month + QLatin1Char(' ') +
                    QString::number(score_index));
    box->setProperty(kCellRow, row);
    box->setProperty(kCellColumn, col);
    box->installEventFilter(this);

    const auto& subject = subjects[static_cast<std::size_t>(row)];
    // The chain stops at the first missing link: no id, no scores for the subject, no such month,
    // or an empty slot. The box then stays at its initial 0.
    if (const auto* stored = subject.id ? score_vm->find_subject(*subject.id) : nullptr)
        if (const auto* month_slots = stored->find(month.toStdString()))
            if (const auto& value = (*month_slots)[static_cast<std::size_t>(score_index - 1)])
                box->setValue(static_cast<int>(numfmt::trunc_int(*value)));
    // Read back from the box, because setValue limits the number to 0..20. A stored 25 shows as 20
    // and is remembered as 20, so an untouched cell does not count as changed.
    shown_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = box->value();

    const int month_index = (col - 1) / scores_per_month;
    if (month_index % 2) box->setStyleSheet(QStringLiteral("background-color: #f2f2f2;"));
    // Both calls wait for the event loop, so they run after the focus change. Their order counts:
    // select_row scrolls to column 1, and the second call then brings the focused cell back to the
    // centre. With the dialog as context object, pending calls are dropped if it is destroyed.
    connect(box, &TooltipSpinBox::focused, this, [this, row, col] {
        QTimer::singleShot(0, this, [this, row] { select_row(row); });
        QTimer::singleShot(0, this, [this, row, col] {
            score_table->scrollTo(score_table->model()->index(row, col), QAbstractItemView::PositionAtCenter);
        });
    });
    return box;
}

bool SubmitScoreDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto* box = qobject_cast<TooltipSpinBox*>(watched);
        if (box && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            // Taken here, so that it never reaches the dialog's buttons.
            box->interpretText();
            // The text was interpreted first because the last cell keeps the focus: no focus loss
            // would turn its typed digits into a value.
            focus_next_cell(box->property(kCellRow).toInt(), box->property(kCellColumn).toInt());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// In a grid of 33 columns, Enter at row 2, column 32 gives c = 33, so the target becomes row 3,
// column 1; column 0 holds the names and is passed over.
void SubmitScoreDialog::focus_next_cell(int row, int col) {
    int r = row;
    int c = col + 1;
    if (c >= score_table->columnCount()) {
        if (r + 1 >= score_table->rowCount()) return;
        ++r;
        c = 1;
    }
    // With the Tab reason a spin box selects its text on receiving focus, so the next digits typed
    // replace the old score.
    if (QWidget* next = score_table->cellWidget(r, c)) next->setFocus(Qt::TabFocusReason);
}

// Recolours the whole grid, not just the chosen row, because the row highlighted before must get
// its month colours back. It also scrolls to the first score column, so a caller that wants
// another column in view has to scroll afterwards.
void SubmitScoreDialog::select_row(int row) {
    if (row < 0 || row >= static_cast<int>(subjects.size())) return;
    for (int r = 0; r < score_table->rowCount(); ++r)
        for (int c = 1; c < score_table->columnCount(); ++c)
            if (QWidget* w = score_table->cellWidget(r, c))
                w->setStyleSheet(
                    QStringLiteral("background-color: ") +
                    (r == row ? QStringLiteral("#e3f2fd") : month_shade((c - 1) / scores_per_month)) +
                    QLatin1Char(';'));
    lbl_selected_subject->setText(QStringLiteral("📘 درس انتخاب\u200cشده: ") +
                                  qtext(subjects[static_cast<std::size_t>(row)].name));
    score_table->scrollTo(score_table->model()->index(row, 1), QAbstractItemView::PositionAtCenter);
}

QHBoxLayout* SubmitScoreDialog::build_action_buttons() {
    auto* row = new QHBoxLayout();
    row->setAlignment(Qt::AlignRight);
    auto* cancel = new QPushButton(QStringLiteral("❌ لغو"), this);
    cancel->setCursor(Qt::PointingHandCursor);
    cancel->setStyleSheet(button_style(QStringLiteral("cancel")));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    DialogEnterKeys::mark_discarding(cancel);
    auto* save = new QPushButton(QStringLiteral("✅ ذخیره نمره\u200cها"), this);
    save->setCursor(Qt::PointingHandCursor);
    save->setStyleSheet(button_style(QStringLiteral("save")));
    // Enter belongs to the cells: neither button is pressed by it.
    for (QPushButton* b : {cancel, save}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(save, &QPushButton::clicked, this, &SubmitScoreDialog::save_score);
    row->addWidget(cancel);
    row->addSpacing(4);
    row->addWidget(save);
    return row;
}

// Writes the changed cells, commits, then brings shown_ up to date. An exception from the first
// two steps returns before shown_ is touched, so the same cells still count as changed at the next
// save.
void SubmitScoreDialog::save_score() {
    std::vector<std::pair<std::size_t, std::size_t>> written;
    try {
        // All cells or none: a failed write leaves the file as it was and
        // the grid as typed, so that saving again writes them all.
        db::WriteBatch batch;
        write_changed_cells(written);
        batch.commit();
    } catch (const std::exception& e) {
        message_box::critical(this, QStringLiteral("خطا"),
                              QStringLiteral("ذخیره نمره\u200cهای ") + qtext(student.name) +
                                  QLatin1Char(' ') + qtext(student.last_name) +
                                  QStringLiteral(" ممکن نشد؛ نمره\u200cها در جدول مانده\u200cاند: ") +
                                  error_text(e));
        return;
    }
    // The saved numbers become the new baseline. This matters when dismissable is false and the
    // dialog stays open: a cell saved as 15 is skipped next time unless it changes again.
    for (const auto& [r, c] : written)
        shown_[r][c] =
            qobject_cast<TooltipSpinBox*>(score_table->cellWidget(static_cast<int>(r), static_cast<int>(c)))
                ->value();
    message_box::information(this, QStringLiteral("✅ موفقیت"),
                             QStringLiteral("تمام نمرات با موفقیت ثبت شدند."));
    if (dismissable) accept();
}

// Passes each difference to score_vm, notes its position in written, and ends with one save call.
// It belongs inside the batch opened by save_score, whose handler receives its exceptions.
void SubmitScoreDialog::write_changed_cells(std::vector<std::pair<std::size_t, std::size_t>>& written) {
    for (std::size_t r = 0; r < subjects.size(); ++r) {
        const auto& subject = subjects[r];
        if (!subject.id) continue;
        for (int m = 0; m < month_count; ++m)
            for (int s = 1; s <= scores_per_month; ++s) {
                const int c = column_of(m, s);
                auto* box = qobject_cast<TooltipSpinBox*>(score_table->cellWidget(static_cast<int>(r), c));
                if (!box) continue;
                const int v = box->value();
                // Compared with the number shown, not the stored one. If a stored 17.5 is
                // displayed as 17 and left alone, 17 equals 17 and the fraction survives; typing
                // 18 replaces it.
                if (v == shown_[r][static_cast<std::size_t>(c)]) continue;
                const std::string month = months[m].toStdString();
                if (v != 0)
                    score_vm->add_score(*subject.id, month, s, static_cast<double>(v));
                else
                    score_vm->delete_score_if_exists(*subject.id, month, s);
                written.emplace_back(r, static_cast<std::size_t>(c));
            }
    }
    score_vm->save_all_scores();
}

// Rules for the whole dialog. A box's own style sheet wins over them, so the colour set by
// select_row stays on a focused box and the focus rule shows in its border.
QString SubmitScoreDialog::get_styles() {
    return QStringLiteral(
        "QLabel { font-size: 14px; color: #333; }\n"
        "QPushButton { font-weight: bold; }\n"
        "QPushButton:hover { opacity: 0.9; }\n"
        "QTableWidget { border: 1px solid #ccc; border-radius: 8px; background-color: #ffffff; }\n"
        "QHeaderView::section { background-color: #f0f0f0; padding: 4px; border: 1px solid #ccc; font-weight: "
        "bold; }\n"
        "QSpinBox { border: 1px solid #ccc; border-radius: 4px; padding: 2px; font-size: 13px; background-color: "
        "#f9f9f9; }\n"
        "QSpinBox:focus { border: 1px solid #3498db; background-color: #fff; }\n");
}

}  // namespace tavirel
