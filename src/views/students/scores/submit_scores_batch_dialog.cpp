/*
 * Enters the scores of a whole class for one subject in a table of students by month slots.
 * Choosing a class loads its students and subjects and then takes the first subject; choosing a
 * subject reads the scores and rebuilds the table with a new ScoreDelegate, which supplies the
 * spin box for the current cell. Each score cell remembers the number it was built with under
 * shown_role, and saving writes the cells that now differ, inside one database batch. shown_class
 * and shown_subject record what was last loaded, so that a failed load can put the combo boxes
 * back.
 */
#include "views/students/scores/submit_scores_batch_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>

#include "database/db.h"
#include "di/student_record_providers.h"
#include "di/viewmodel_providers.h"
#include "models/support/number_format.h"
#include "models/support/school_months.h"
#include "utils/error_text.h"
#include "viewmodels/classroom_from_students_view_model.h"
#include "viewmodels/score_view_model.h"
#include "viewmodels/student_view_model.h"
#include "views/components/asset_path.h"
#include "views/components/dialog/dialog_enter_keys.h"
#include "views/components/dialog/message_box.h"
#include "views/components/farsi_text.h"
#include "views/components/style/button_style.h"

namespace tavirel {

namespace {

// Columns 0 and 1 hold the row number and the student's name, so score arithmetic subtracts 2
// before dividing by scores_per_month.
constexpr int first_score_column = 2;

// A cell's value as a score: "-", nothing and a text that is no number are 0.
double cell_score(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return 0;
    bool ok = false;
    const double v = value.toString().trimmed().toDouble(&ok);
    return ok ? v : 0;
}

// Score cells hold text, "-" or digits, so the type is looked at first: a string is compared with
// "-", and another type counts as no score when its number is 0.
bool shows_no_score(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return true;
    if (value.typeId() == QMetaType::QString) return value.toString() == QStringLiteral("-");
    return value.toDouble() == 0;
}

}  // namespace

// Enter moves to the next cell, and from the last column to the first score column of the row
// below. In the last cell the position stays. The key is accepted in each case, so it does not
// travel on to the dialog.
void CustomTableWidget::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QTableWidget::keyPressEvent(event);
        return;
    }
    const int r = currentRow();
    const int c = currentColumn();
    if (c + 1 < columnCount())
        setCurrentCell(r, c + 1);
    else if (r + 1 < rowCount())
        setCurrentCell(r + 1, first_score_column);
    event->accept();
}

// Up and Down would step the number in a spin box. Ignored here, the arrow keys pass to the parent
// widget, so they move through the table and leave the score alone.
void CustomTooltipSpinBox::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
            event->ignore();
            return;
        default:
            TooltipSpinBox::keyPressEvent(event);
    }
}

// Holds its own copies of the students, the subject and the months, so a delegate describes the
// one table it was made for; build_table makes a new one each time.
ScoreDelegate::ScoreDelegate(QObject* parent, std::vector<Student> students_, Subject selected_subject_,
                             QStringList months_, int scores_per_month_)
    : QStyledItemDelegate(parent),
      students(std::move(students_)),
      selected_subject(std::move(selected_subject_)),
      months(std::move(months_)),
      scores_per_month(scores_per_month_) {}

// Expects a score column. With four slots a month, columns 2 to 5 give month 0 and are white,
// columns 6 to 9 give month 1 and are grey.
QString ScoreDelegate::month_colour(int column) const {
    const int m = (column - first_score_column) / scores_per_month;
    return m % 2 ? QStringLiteral("#f2f2f2") : QStringLiteral("#ffffff");
}

// A null result means that the cell has no editor, as in the two fixed columns. With four slots a
// month, column 7 gives month (7 - 2) / 4 = 1 and slot (7 - 2) % 4 = 1, which the tooltip names as
// 2.
QWidget* ScoreDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                     const QModelIndex& index) const {
    const int col = index.column();
    if (col < first_score_column || index.row() >= static_cast<int>(students.size())) return nullptr;
    const auto& student = students[static_cast<std::size_t>(index.row())];
    const int m = (col - first_score_column) / scores_per_month;
    const int s = (col - first_score_column) % scores_per_month;
    const QString tip = qtext(student.name) + QLatin1Char(' ') + qtext(student.last_name) + QLatin1Char(' ') +
                        months.value(m) + QLatin1Char(' ') + qtext(selected_subject.name) +
                        QStringLiteral(" ستون ") + QString::number(s + 1);
    auto* editor = new CustomTooltipSpinBox(tip, parent);
    editor->setRange(0, 20);
    editor->setSpecialValueText(QStringLiteral("-"));
    editor->setAlignment(Qt::AlignCenter);
    editor->setButtonSymbols(QAbstractSpinBox::NoButtons);
    editor->setKeyboardTracking(false);
    editor->setStyleSheet(QStringLiteral("background-color: ") + month_colour(col) + QLatin1Char(';'));
    return editor;
}

void ScoreDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* box = qobject_cast<QSpinBox*>(editor);
    if (!box) return;
    const QVariant value = index.model()->data(index, Qt::EditRole);
    box->setValue(shows_no_score(value) ? 0 : static_cast<int>(numfmt::trunc_int(cell_score(value))));
}

// interpretText comes first because the editor has keyboard tracking off: value() would still give
// the old number for digits just typed. The view calls this when an edit is committed, and
// save_scores calls it directly for an editor still open.
void ScoreDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    auto* box = qobject_cast<QSpinBox*>(editor);
    if (!box) return;
    box->interpretText();
    const int v = box->value();
    model->setData(index, v, Qt::EditRole);
    // QTableWidgetItem keeps one value for the edit and display roles, so this second write
    // replaces the first. A 17 ends up as the text "17" and a 0 as "-", so cell_score and
    // shows_no_score must cope with text. shown_role still holds the number the cell began with.
    model->setData(index, v == 0 ? QStringLiteral("-") : QString::number(v), Qt::DisplayRole);
}

void ScoreDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const {
    const QVariant value = index.data(Qt::EditRole);
    QStyleOptionViewItem opt(option);
    opt.palette.setColor(QPalette::Base, QColor(month_colour(index.column())));
    opt.displayAlignment = Qt::AlignCenter;
    initStyleOption(&opt, index);
    // Set after initStyleOption, which fills the text from the model and would overwrite it.
    opt.text = shows_no_score(value) ? QStringLiteral("-") : value.toString();
    QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, nullptr);
}

SubmitScoresBySubjectDialog::SubmitScoresBySubjectDialog(QWidget* parent) : QDialog(parent) {
    for (int m = 0; m < 8; ++m) months << QString::fromUtf8(names::school_month_names[m]);
    setWindowTitle(QStringLiteral("📘 ثبت نمرات گروهی برای یک درس"));
    setLayoutDirection(Qt::RightToLeft);
    setMinimumSize(1000, 650);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setStyleSheet(get_styles());
    classroom_from_student_vm = get_classroom_from_students_viewmodel();
    student_vm = get_student_viewmodel();
    score_vm = get_score_viewmodel();
    classrooms_names = classroom_from_student_vm->get_all_classroom_names();
    init_ui();
}

void SubmitScoresBySubjectDialog::init_ui() {
    auto* layout = new QVBoxLayout(this);
    auto* controls = new QHBoxLayout();
    controls->addStretch();
    lbl_selected_subject = new QLabel(QString(), this);
    lbl_selected_subject->setStyleSheet(
        QStringLiteral("font-size: 16px; color: #197470 ; font-weight: bold;"));
    controls->addWidget(lbl_selected_subject);
    controls->addSpacing(10);
    const QString caption_style = QStringLiteral("font-weight: bold; font-size: 14px;");
    auto* class_caption = new QLabel(QStringLiteral("کلاس:"), this);
    class_caption->setStyleSheet(caption_style);
    controls->addWidget(class_caption);
    cmb_classroom = new QComboBox(this);
    cmb_classroom->setStyleSheet(get_combobox_styles());
    controls->addWidget(cmb_classroom);
    controls->addSpacing(10);
    auto* subject_caption = new QLabel(QStringLiteral("درس:"), this);
    subject_caption->setStyleSheet(caption_style);
    controls->addWidget(subject_caption);
    cmb_subject = new QComboBox(this);
    cmb_subject->setStyleSheet(get_combobox_styles());
    controls->addWidget(cmb_subject);
    layout->addLayout(controls);

    for (const auto& name : classrooms_names) cmb_classroom->addItem(QString::fromStdString(name));
    // Connected after the classes were added: the first item added to an empty combo box becomes
    // current and would start a load before the table exists. The call at the end loads the first
    // class instead; with no classes the table stays empty.
    connect(cmb_classroom, &QComboBox::currentTextChanged, this,
            &SubmitScoresBySubjectDialog::on_class_changed);
    connect(cmb_subject, &QComboBox::currentTextChanged, this,
            &SubmitScoresBySubjectDialog::on_subject_changed);

    table = new CustomTableWidget(this);
    connect(table, &QTableWidget::currentCellChanged, this,
            &SubmitScoresBySubjectDialog::on_current_cell_changed);
    layout->addWidget(table);
    layout->addLayout(build_action_buttons());

    if (!classrooms_names.empty()) on_class_changed(QString::fromStdString(classrooms_names.front()));
}

// Both reads finish before students is replaced, and subjects is assigned once its own read has
// returned. If either one throws, the two lists still match the table on screen, and the handler
// has just the combo box to reset.
void SubmitScoresBySubjectDialog::on_class_changed(const QString& class_name) {
    const std::string name = class_name.toStdString();
    try {
        auto class_students = student_vm->get_student_list_by_classroom_name(name);
        subjects = classroom_from_student_vm->get_classroom_subjects_by_students_classroom_name(name);
        students = std::move(class_students);
    } catch (const std::exception& e) {
        // The grid on screen stays with the students it shows, and so does
        // the class it names.
        show_failure(QStringLiteral("خواندن دانش\u200cآموزان و درس\u200cهای کلاس ") + class_name +
                         QStringLiteral(" ممکن نشد: "),
                     e);
        // Without the blocker, setting the text back would emit currentTextChanged and enter this
        // method again for the old class.
        const QSignalBlocker quiet(cmb_classroom);
        cmb_classroom->setCurrentText(shown_class);
        return;
    }
    shown_class = class_name;
    {
        // clear and addItem change the current text, which would call on_subject_changed while the
        // list is half filled. The blocker ends with this block, and one direct call then chooses
        // the subject.
        const QSignalBlocker quiet(cmb_subject);
        cmb_subject->clear();
        for (const auto& subject : subjects) cmb_subject->addItem(qtext(subject.name));
    }
    // Empty means that the table does not belong to the chosen class yet; on_subject_changed
    // relies on this if its read fails.
    shown_subject.clear();
    if (!subjects.empty()) on_subject_changed(cmb_subject->currentText());
    if (subjects.empty()) {
        // Nothing to enter here: no grid of another class or subject stays behind.
        selected_subject.reset();
        table->setRowCount(0);
        table->setColumnCount(0);
        lbl_selected_subject->setText(QStringLiteral("برای این کلاس درسی تعریف نشده است."));
    }
}

// Takes the first subject with this name, reads its scores and rebuilds the table. shown keeps the
// earlier subject, because selected_subject must already be the new one when build_table runs and
// may have to be put back.
void SubmitScoresBySubjectDialog::on_subject_changed(const QString& subject_name) {
    const std::optional<Subject> shown = selected_subject;
    selected_subject.reset();
    for (const auto& subject : subjects)
        if (qtext(subject.name) == subject_name) {
            selected_subject = subject;
            break;
        }
    if (!selected_subject || !selected_subject->id) {
        selected_subject.reset();
        return;
    }
    try {
        score_vm->load_existing_scores_for_students(students, *selected_subject->id);
        build_table();
        // Set after the table has been built, so a failed load leaves the earlier name here for
        // the handler.
        shown_subject = subject_name;
    } catch (const std::exception& e) {
        show_failure(
            QStringLiteral("خواندن نمره\u200cهای درس ") + subject_name + QStringLiteral(" ممکن نشد: "), e);
        if (shown_subject.isEmpty()) {
            // A class just chosen: the grid on screen is of other students.
            selected_subject.reset();
            table->setRowCount(0);
            table->setColumnCount(0);
            return;
        }
        // The grid still shows the earlier subject: a save writes to that one.
        selected_subject = shown;
        const QSignalBlocker quiet(cmb_subject);
        cmb_subject->setCurrentText(shown_subject);
    }
}

void SubmitScoresBySubjectDialog::show_failure(const QString& what, const std::exception& e) {
    message_box::critical(this, QStringLiteral("خطا"), what + error_text(e));
}

// Needs a selected_subject with an id and the scores already loaded for students. Row r of the
// table is students[r], which the delegate, the label and the save depend on, so the rows must not
// be sorted. Eight months of four slots would give 8 * 4 + 2 = 34 columns.
void SubmitScoresBySubjectDialog::build_table() {
    const int columns = static_cast<int>(months.size()) * scores_per_month + first_score_column;
    table->clear();
    table->setRowCount(static_cast<int>(students.size()));
    table->setColumnCount(columns);
    QStringList headers{QStringLiteral("ردیف"), QStringLiteral("دانش\u200cآموز")};
    for (const QString& month : months)
        for (int s = 1; s <= scores_per_month; ++s) headers << month + QLatin1Char(' ') + QString::number(s);
    table->setHorizontalHeaderLabels(headers);

    auto* delegate = new ScoreDelegate(table, students, *selected_subject, months, scores_per_month);
    for (int c = 0; c < columns; ++c) {
        // A view does not own its column delegates, so the replaced one is deleted here; otherwise
        // it would stay until the table is destroyed. The same delegate turns up again for each
        // score column.
        if (auto* old = table->itemDelegateForColumn(c)) old->deleteLater();  // safe more than once
        table->setItemDelegateForColumn(c, c < first_score_column ? nullptr : delegate);
    }

    const auto fixed_item = [](const QString& text) {
        auto* item = new QTableWidgetItem(text);
        item->setFlags(Qt::ItemIsEnabled);
        item->setTextAlignment(Qt::AlignCenter);
        return item;
    };
    for (int r = 0; r < static_cast<int>(students.size()); ++r) {
        const auto& student = students[static_cast<std::size_t>(r)];
        table->setItem(r, 0, fixed_item(QString::number(r + 1)));
        table->setItem(r, 1, fixed_item(qtext(student.name) + QLatin1Char(' ') + qtext(student.last_name)));
        for (int m = 0; m < static_cast<int>(months.size()); ++m)
            for (int s = 0; s < scores_per_month; ++s) {
                std::optional<double> value;
                if (student.id)
                    value = score_vm->get_score(*student.id, *selected_subject->id, months[m].toStdString(),
                                                s + 1);
                const int shown = value ? static_cast<int>(numfmt::trunc_int(*value)) : 0;
                auto* item = new QTableWidgetItem();
                item->setData(Qt::EditRole, shown);
                item->setData(Qt::DisplayRole, shown ? QString::number(shown) : QStringLiteral("-"));
                // The number as first shown, kept apart from the cell's text so that editing does
                // not touch it. If a stored 17.5 is shown as 17, this holds 17, and a cell left
                // alone keeps its stored fraction.
                item->setData(shown_role, shown);
                item->setTextAlignment(Qt::AlignCenter);
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsSelectable);
                table->setItem(r, first_score_column + m * scores_per_month + s, item);
            }
    }

    table->setAlternatingRowColors(true);
    table->verticalHeader()->setVisible(false);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->setColumnWidth(0, 30);
    table->setColumnWidth(1, 150);
    for (int c = first_score_column; c < columns; ++c) table->setColumnWidth(c, 37);
    table->setFocusPolicy(Qt::StrongFocus);
    table->setTabKeyNavigation(true);
    // CurrentChanged opens the editor as soon as Enter or an arrow key reaches a cell, so typing
    // can go on without a click; SelectedClicked opens it on a cell already selected.
    table->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked);
}

// Clears the label for the fixed columns and when no cell is current, where Qt passes -1. The
// check against students.size() is needed because a class change replaces students before the
// table's rows, so an old row can lie beyond the new list.
void SubmitScoresBySubjectDialog::on_current_cell_changed(int current_row, int current_col, int, int) {
    if (current_col < first_score_column || current_row < 0 || !selected_subject ||
        current_row >= static_cast<int>(students.size())) {
        lbl_selected_subject->clear();
        return;
    }
    const auto& student = students[static_cast<std::size_t>(current_row)];
    const int m = (current_col - first_score_column) / scores_per_month;
    const int s = (current_col - first_score_column) % scores_per_month;
    lbl_selected_subject->setText(qtext(student.name) + QLatin1Char(' ') + qtext(student.last_name) +
                                  QLatin1Char(' ') + months.value(m) + QLatin1Char(' ') +
                                  qtext(selected_subject->name) + QStringLiteral(" ستون ") +
                                  QString::number(s + 1));
    // The grid's edit triggers open the cell's editor as it becomes current.
}

void SubmitScoresBySubjectDialog::save_scores() {
    if (!selected_subject || !selected_subject->id) return;
    // An editor still open holds the last typed score.
    const QModelIndex current = table->currentIndex();
    // indexWidget gives the open editor of the current cell, or null if there is none. Without
    // this step a number typed just before saving could be missing from the model, and the
    // comparison in write_changed_cells would not see it.
    if (auto* box = qobject_cast<QSpinBox*>(table->indexWidget(current)))
        if (auto* delegate = table->itemDelegateForColumn(current.column()))
            delegate->setModelData(box, table->model(), current);
    const int subject_id = *selected_subject->id;
    try {
        // All cells or none: after a failed write the grid keeps what was
        // typed and the next save writes it all.
        db::WriteBatch batch;
        write_changed_cells(subject_id);
        batch.commit();
    } catch (const std::exception& e) {
        show_failure(QStringLiteral("ذخیره نمره\u200cها ممکن نشد؛ نمره\u200cها در جدول مانده\u200cاند: "), e);
        return;
    }
    message_box::information(this, QStringLiteral("✅ موفقیت"),
                             QStringLiteral("تمام نمرات با موفقیت ثبت شدند."));
    // Success closes the dialog, so the shown_role values are not renewed. If it stayed open, the
    // next save would find the same cells changed and write them again.
    accept();
}

// Compares the parsed cell text with the number under shown_role: "18" over a 17 is stored, "-"
// over a 17 reads as 0 and deletes the score, and "17" over a 17 is skipped. Slots count from 0
// here and from 1 in score_vm, hence s + 1.
void SubmitScoresBySubjectDialog::write_changed_cells(int subject_id) {
    for (int r = 0; r < static_cast<int>(students.size()); ++r) {
        const auto& student = students[static_cast<std::size_t>(r)];
        if (!student.id) continue;
        for (int m = 0; m < static_cast<int>(months.size()); ++m)
            for (int s = 0; s < scores_per_month; ++s) {
                const QTableWidgetItem* item = table->item(r, first_score_column + m * scores_per_month + s);
                if (!item) continue;
                const double value = cell_score(item->data(Qt::EditRole));
                if (value == item->data(shown_role).toDouble()) continue;
                const std::string month = months[m].toStdString();
                if (value != 0)
                    score_vm->add_score_for_student(*student.id, subject_id, month, s + 1, value);
                else
                    score_vm->delete_score_for_student(*student.id, subject_id, month, s + 1);
            }
    }
    score_vm->save_scores_batch(subject_id);
}

QHBoxLayout* SubmitScoresBySubjectDialog::build_action_buttons() {
    auto* row = new QHBoxLayout();
    row->setAlignment(Qt::AlignRight);
    auto* cancel = new QPushButton(QStringLiteral("❌ لغو"), this);
    cancel->setStyleSheet(button_style(QStringLiteral("cancel")));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    DialogEnterKeys::mark_discarding(cancel);
    auto* save = new QPushButton(QStringLiteral("✅ ذخیره نمره\u200cها"), this);
    save->setStyleSheet(button_style(QStringLiteral("save")));
    connect(save, &QPushButton::clicked, this, &SubmitScoresBySubjectDialog::save_scores);
    // Enter belongs to the grid: neither button is pressed by it.
    for (QPushButton* b : {cancel, save}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    row->addWidget(cancel);
    row->addSpacing(5);
    row->addWidget(save);
    return row;
}

// Maximises at each show event, so the minimum size set in the constructor matters once the user
// restores the window. setWindowState replaces the whole state and does not add to it.
void SubmitScoresBySubjectDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    setWindowState(Qt::WindowMaximized);
}

QString SubmitScoresBySubjectDialog::get_styles() {
    return QStringLiteral(
        "QLabel { font-size: 14px; color: #333; }\n"
        "QTableWidget { border: 1px solid #ccc; border-radius: 8px; background-color: #ffffff; }\n"
        "QHeaderView::section { background-color: #f0f0f0; padding: 2px; margin: 0px; border: 1px solid #ccc; "
        "font-weight: normal; font-size: 11px; text-align: center; max-width: 45px; }\n"
        "QSpinBox { border: 1px solid #ccc; border-radius: 4px; padding: 2px; font-size: 13px; background-color: "
        "#f9f9f9; }\n"
        "QSpinBox:focus { border: 1px solid #3498db; background-color: #fff; }\n");
}

// arg puts the icon path in place of %1. Another percent sign followed by a digit in this sheet
// would be taken as a placeholder too.
QString SubmitScoresBySubjectDialog::get_combobox_styles() {
    return QStringLiteral(
               "QComboBox { border: 2px solid #5A9BD5; border-radius: 8px; padding: 6px 12px; min-width: 150px; "
               "font-size: 14px; color: #2C3E50; background-color: #ECF0F1; }\n"
               "QComboBox:hover { border-color: #2980B9; background-color: #D6EAF8; }\n"
               "QComboBox:focus { border-color: #1B4F72; background-color: #AED6F1; color: #1B2631; }\n"
               "QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: top right; width: 25px; "
               "border-left-width: 1px; border-left-color: #5A9BD5; border-left-style: solid; "
               "border-top-right-radius: 8px; border-bottom-right-radius: 8px; background-color: #5A9BD5; }\n"
               "QComboBox::down-arrow { image: url(%1); width: 12px; height: 12px; }\n"
               "QComboBox QAbstractItemView { background-color: #F7F9F9; border: 1px solid #5A9BD5; border-radius: 8px; "
               "padding: 4px; font-size: 14px; color: #2C3E50; }\n"
               "QComboBox QAbstractItemView::item:hover { background-color: #D6EAF8; color: #1B2631; }\n"
               "QComboBox QAbstractItemView::item:selected { background-color: #5A9BD5; color: white; }\n")
        .arg(asset_path(QStringLiteral("views/assets/images/arrow_down_icon.png")));
}

}  // namespace tavirel
