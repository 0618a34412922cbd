/*
 * Lets the user edit the justified flag and note of each absence of one student. The constructor
 * loads the absences, finds the stored record of each and keeps those with an id in absence_items;
 * one row of widgets is then built per item. The record id ties everything together: it keys the
 * maps of checkboxes, notes and frames, and the save reads the widgets back through it. Nothing is
 * written until the user confirms, and the dialog is accepted only after the whole save loop has
 * run.
 */
#include "views/components/dialog/attendance_edit_dialog.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <exception>
#include <iostream>

#include "utils/attendance_constants.h"
#include "viewmodels/attendance_view_model.h"
#include "views/components/dialog/dialog_footer.h"
#include "views/components/style/button_style.h"

namespace tavirel {

namespace {

// Accepts a value of any JSON type: a string comes back without quotes, null as empty text, and
// anything else as its JSON form, so a day stored as the number 12 gives "12".
std::string text_of(const json::Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return {};
    return value.dump();
}

}  // namespace

AttendanceEditDialog::AttendanceEditDialog(int student_id_, std::shared_ptr<AttendanceViewModel> viewmodel_,
                                           QWidget* parent)
    : QDialog(parent), student_id(student_id_), viewmodel(std::move(viewmodel_)) {
    setWindowTitle(QStringLiteral("ویرایش علت غیبت\u200cها"));
    setMinimumSize(800, 600);
    setLayoutDirection(Qt::RightToLeft);

    // Reverses the number-to-name table, because the absences may carry month names while the
    // record lookup is tried with the number.
    for (const auto& [number, name] : MONTH_NUMBER_TO_NAME()) MONTH_NAME_TO_NUMBER[name] = number;
    // The view-model is used from here on without a check, so the caller must pass one that is not
    // null.
    absences = viewmodel->get_all_absences_for_student(student_id);
    for (const json::Json& absence : absences) {
        const std::string month = text_of(absence.value("month", json::Json()));
        // A day that is missing or not an integer becomes 0, and the lookup below decides whether
        // a record matches.
        const int day =
            absence.value("day", json::Json()).is_number_integer() ? absence["day"].get<int>() : 0;
        const auto known = MONTH_NAME_TO_NUMBER.find(month);
        // Text that is not a known month name is passed on unchanged, which also covers a month
        // already given as a number in text form.
        const std::string lookup = known != MONTH_NAME_TO_NUMBER.end() ? known->second : month;
        const auto record = viewmodel->get_by_student_and_day(student_id, lookup, day);
        // Saving works by record id, so an absence without one could not be written back. It gets
        // a warning on the console and no row.
        if (!record || !record->id) {
            std::cout << "Warning: No attendance record found for " << month << " " << day << std::endl;
            continue;
        }
        // The id goes into a copy; the entry in absences stays as it was loaded.
        json::Json item = absence;
        item["id"] = *record->id;
        absence_items.push_back(item);
    }

    setStyleSheet(_get_compact_stylesheet());
    // The fonts must be set before the rows and the guide are built, since both read them. The
    // rows also need absence_items to be complete by then.
    setup_fonts();
    auto* main_layout = new QVBoxLayout(this);
    main_layout->setSpacing(6);
    main_layout->setContentsMargins(12, 8, 12, 8);
    // Rows and guide scroll together, while the footer is added outside the scroll area and stays
    // in view however many absences there are.
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    auto* content = new QWidget;
    auto* content_layout = new QVBoxLayout(content);
    content_layout->setSpacing(6);
    content_layout->setContentsMargins(0, 0, 0, 0);
    content_layout->addWidget(_create_edit_section());
    auto* guide = new QLabel(QStringLiteral(
        "<div dir='rtl'>⚠️ <b>توجه:</b><br>"
        "تغییرات فقط بر روی وضعیت موجه بودن و یادداشت اعمال می\u200cشود.<br>"
        "<span style='color:#007bff'>پیشنهاد:</span> یادداشت را برای توضیحات غیبت وارد کنید (مثال: پدر اجازه "
        "داد، مسافرت رفت).</div>"));
    guide->setObjectName(QStringLiteral("guide-text"));
    guide->setFont(helper_font);
    guide->setWordWrap(true);
    guide->setTextFormat(Qt::RichText);
    content_layout->addWidget(guide);
    content_layout->addStretch();
    scroll->setWidget(content);
    main_layout->addWidget(scroll);
    _create_footer(main_layout);
}

void AttendanceEditDialog::setup_fonts() {
    section_font = QFont(QStringLiteral("Segoe UI"), 16, QFont::Bold);
    body_font = QFont(QStringLiteral("Segoe UI"), 14);
    checkbox_font = QFont(QStringLiteral("Segoe UI"), 14, QFont::Medium);
    helper_font = QFont(QStringLiteral("Segoe UI"), 13);
}

QFrame* AttendanceEditDialog::_create_edit_section() {
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("section-card"));
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* title = new QLabel(QStringLiteral("✏️ ویرایش وضعیت غیبت\u200cها"));
    title->setObjectName(QStringLiteral("section-title"));
    title->setFont(section_font);
    layout->addWidget(title);
    auto* content = new QFrame;
    content->setObjectName(QStringLiteral("section-content"));
    auto* rows = new QVBoxLayout(content);
    rows->setSpacing(4);
    for (const json::Json& item : absence_items) {
        const int id = item["id"].get<int>();
        auto* frame = new QFrame;
        frame->setObjectName(QStringLiteral("absent-item"));
        auto* row = new QHBoxLayout(frame);
        row->setSpacing(10);
        row->setContentsMargins(0, 0, 0, 0);
        auto* date = new QLabel(QString::fromStdString(text_of(item.value("month", json::Json())) + " " +
                                                       text_of(item.value("day", json::Json()))));
        // Plain text keeps Qt from reading markup out of the stored month or day.
        date->setTextFormat(Qt::PlainText);
        date->setFont(body_font);
        date->setMinimumWidth(120);
        auto* box = new QCheckBox(QStringLiteral("موجه"));
        box->setFont(checkbox_font);
        box->setChecked(item.value("is_justified", json::Json(false)).is_boolean()
                            ? item["is_justified"].get<bool>()
                            : item.value("is_justified", 0) != 0);
        // The id is captured by value because the loop variable is gone when the signal arrives.
        // The connection comes after the initial tick, so that tick sends no colour update; the
        // call at the end of the loop does it.
        connect(box, &QCheckBox::stateChanged, this,
                [this, id](int state) { _update_item_color(id, state); });
        auto* note = new QLineEdit;
        note->setFont(body_font);
        note->setPlaceholderText(QStringLiteral("یادداشت کوتاه (مثال: اجازه پدر، مسافرت)"));
        note->setText(QString::fromStdString(text_of(item.value("note", json::Json()))));
        row->addWidget(date);
        row->addWidget(box);
        row->addWidget(note, 1);
        rows->addWidget(frame);
        // Every item needs its entry in these maps, because the save uses at(), which throws for a
        // missing id.
        checkbox_dict[id] = box;
        note_dict[id] = note;
        item_frames[id] = frame;
        // Must follow the entry in item_frames: for an id not found there, the update returns
        // without colouring anything.
        _update_item_color(id, box->checkState());
    }
    layout->addWidget(content);
    return card;
}

void AttendanceEditDialog::_update_item_color(int item_id, int state) {
    const auto it = item_frames.find(item_id);
    if (it == item_frames.end()) return;
    QFrame* frame = it->second;
    // The property holds two words, and the style sheet matches each on its own: "absent-item"
    // gives the row its box, "green" or "red" its coloured edge.
    frame->setProperty("class", state == Qt::Checked ? QStringLiteral("absent-item green")
                                                     : QStringLiteral("absent-item red"));
    // Qt does not re-evaluate property selectors when a dynamic property changes, so the style is
    // taken off and applied again. Without this the edge would keep its old colour.
    frame->style()->unpolish(frame);
    frame->style()->polish(frame);
    frame->update();
}

void AttendanceEditDialog::_create_footer(QVBoxLayout* layout) {
    QPushButton* ok = add_dialog_footer(layout, this, QStringLiteral("✅ ذخیره تغییرات"));
    // The button leads to the save and not straight to accept(), so that a failed save can keep
    // the dialog open.
    connect(ok, &QPushButton::clicked, this, &AttendanceEditDialog::_save_and_accept);
}

// Writes every row, changed or not. An exception ends the loop and leaves the dialog open with the
// user's input; rows handled before it have already been passed to the view-model, and another
// attempt starts again from the first.
void AttendanceEditDialog::_save_and_accept() {
    try {
        for (const json::Json& item : absence_items) {
            const int id = item["id"].get<int>();
            const bool justified = checkbox_dict.at(id)->isChecked();
            // Trimming makes a note of blanks count as empty, so it takes the clearing path below.
            const QString note = note_dict.at(id)->text().trimmed();
            if (!note.isEmpty()) {
                viewmodel->update_justification(id, justified, note.toStdString());
                continue;
            }
            // An emptied note clears the stored one; the view-model's own
            // call would keep it.
            if (auto record = viewmodel->get_attendance_by_id(id)) {
                record->is_justified = justified;
                record->note.reset();
                viewmodel->update_attendance(id, *record);
            }
        }
    } catch (const std::exception& e) {
        std::cerr << "Saving the absences failed: " << e.what() << std::endl;
        return;
    }
    accept();
}

// The names after # have to match the object names given to the widgets; renaming one side alone
// silently drops the styling.
QString AttendanceEditDialog::_get_compact_stylesheet() {
    return QStringLiteral(
        "QDialog { background: #f1f3f5; border-radius: 10px; }"
        "QFrame#section-card { background: white; border-radius: 8px; border: 1px solid #dee2e6; margin: 4px "
        "0; }"
        "#section-title { font-size: 16px; font-weight: bold; color: #2c3e50; padding: 8px 14px;"
        " background: #f8f9fa; border-radius: 6px 6px 0 0; border-bottom: 1px solid #dee2e6; }"
        "#section-content { padding: 8px 12px; }"
        "QCheckBox { font-size: 14px; spacing: 8px; }"
        "QLineEdit { border: 1px solid #dee2e6; border-radius: 4px; padding: 6px 8px; font-size: 14px;"
        " background: white; }"
        "QPushButton#ok-button { background: #28a745; border: none; color: white; font-size: 14px;"
        " font-weight: bold; padding: 8px 20px; border-radius: 18px; min-width: 120px; }"
        "QPushButton#ok-button:hover { background: #218838; }"
        "#guide-text { font-size: 13px; color: #444; line-height: 1.5; background: #f8f9fa; border-radius: "
        "5px;"
        " padding: 6px 8px; margin: 2px 0; border-left: 3px solid #007bff; }"
        // Qt matches the row's "class" property through attribute selectors.
        "QFrame[class~=\"absent-item\"] { border: 1px solid #dee2e6; border-radius: 5px; padding: 6px 10px;"
        " margin-bottom: 6px; background: #ffffff; }"
        "QFrame[class~=\"green\"] { border-left: 5px solid #28a745; }"
        "QFrame[class~=\"red\"] { border-left: 5px solid #dc3545; }");
}

}  // namespace tavirel
