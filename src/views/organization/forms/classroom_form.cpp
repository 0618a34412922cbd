/*
 * Lets the user type a class name, pick a grade and a major, and store the result through the
 * classroom view model. The constructor creates the inputs, lays them out, fills the lists and
 * then selects the stored values, and each step relies on the one before. The dropdowns hold plain
 * text, so two text-to-id maps translate between what is shown and what is stored, both when a
 * class is loaded and when the form is submitted. A failed check or a storage error leaves the
 * window open with its input.
 */
#include "views/organization/forms/classroom_form.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <exception>

#include "di/viewmodel_providers.h"
#include "utils/error_text.h"
#include "viewmodels/classroom_view_model.h"
#include "viewmodels/grade_view_model.h"
#include "viewmodels/major_view_model.h"
#include "viewmodels/school_view_model.h"
#include "views/components/dialog/message_box.h"
#include "views/components/style/button_style.h"

namespace tavirel {

namespace {

// The selectors QLabel.field-label and QFrame.card match the dynamic property "class" that
// _make_field() and _setup_ui() set on their widgets. Renaming a value in one place without the
// other drops the styling silently. The submit button has a sheet of its own, which wins over this
// one where the two conflict.
const char* const form_style = R"(
QWidget {
    background-color: #f5f7fa;
    font-family: 'Segoe UI', Tahoma, Geneva, Verdana, sans-serif;
    color: #2c3e50;
}
QLabel.field-label {
    font-size: 13px;
    color: #555;
    font-weight: 600;
    margin-bottom: 4px;
}
QLineEdit, QComboBox {
    border: 1px solid #bdc3c7;
    border-radius: 8px;
    padding: 8px 12px;
    font-size: 14px;
    background-color: white;
}
QPushButton:hover {
    background-color: #1565c0;
}
QFrame.card {
    background-color: white;
    border-radius: 16px;
    padding: 24px;
    border: 1px solid #dfe6e9;
}
QScrollArea {
    border: none;
}
)";

std::optional<int> id_of(const std::vector<std::pair<QString, int>>& map, const QString& text) {
    std::optional<int> id;
    // The loop has no early exit, so the last match wins: with ("A", 3) and ("A", 7), the text "A"
    // gives 7. A text found nowhere gives nullopt, which is also the answer for the placeholder,
    // as it is never put in a map.
    for (const auto& [t, i] : map)
        if (t == text) id = i;
    return id;
}

}  // namespace

ClassroomForm::ClassroomForm(std::optional<int> classroom_id) : QWidget(nullptr) {
    setWindowTitle(QStringLiteral("فرم تعریف کلاس"));
    setMinimumWidth(480);
    setMinimumHeight(500);

    classroom_vm = get_classroom_viewmodel();
    school_vm = get_school_viewmodel();
    grade_vm = get_grade_viewmodel();
    major_vm = get_major_viewmodel();
    // Must be set before _setup_ui(), where is_edit() decides the button text. The parameter hides
    // the member of the same name, hence this->.
    this->classroom_id = classroom_id;

    name_input = new QLineEdit();
    name_input->setMaxLength(10);
    grade_dropdown = new QComboBox();
    major_dropdown = new QComboBox();
    submit_btn = new QPushButton();
    submit_btn->setStyleSheet(
        button_style(ButtonStyleOptions{.background_color = QStringLiteral("#17a2b8")}));

    _setup_ui();
    // The lists have to be filled before the stored class is loaded, because its grade and major
    // are found through the maps built here.
    _load_data();
    if (is_edit()) _load_classroom_data();

    setStyleSheet(QString::fromUtf8(form_style));
}

// An id of 0 counts as no id, so ClassroomForm(0) adds a class just as ClassroomForm() does.
bool ClassroomForm::is_edit() const { return classroom_id && *classroom_id != 0; }

void ClassroomForm::_setup_ui() {
    auto* outer = new QVBoxLayout(this);
    auto* scroll = new QScrollArea();
    // Lets the content follow the width of the window; otherwise it would keep its own size inside
    // the scroll area.
    scroll->setWidgetResizable(true);
    auto* content = new QWidget();
    auto* content_layout = new QVBoxLayout(content);
    // Keeps the card at the top at its natural height instead of stretching it over a tall window.
    content_layout->setAlignment(Qt::AlignTop);
    scroll->setWidget(content);
    outer->addWidget(scroll);

    card = new QFrame();
    card->setObjectName(QStringLiteral("card"));
    card->setProperty("class", QStringLiteral("card"));
    auto* card_layout = new QVBoxLayout(card);
    card_layout->setSpacing(16);
    content_layout->addWidget(card);

    auto* title = new QLabel(QStringLiteral("📚 تعریف کلاس"));
    title->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: bold; margin-bottom: 5px;"));
    title->setAlignment(Qt::AlignCenter);
    card_layout->addWidget(title);

    auto* description = new QLabel(QStringLiteral(
        "پیشنهاد: برای درج خودکار نام معلم در تولید دفتر نمره و سایر عملیات نام کلاس را دقیقا همانند نام "
        "کلاس "
        "سامانه دانش\u200cآموزی قرار دهید.<br>نکته: چه در اینجا و چه در سامانه دانش\u200cآموزی بهتری است کلاس\u200cها را "
        "فقط "
        "با عدد نام\u200cگذاری کنید مثلا '701' '901' ... نام\u200cگذاری غیر عددی ترتیب را نامتوازن می\u200cکند. "));
    description->setWordWrap(true);
    description->setMinimumWidth(400);
    description->setMinimumHeight(100);
    description->setStyleSheet(QStringLiteral("font-size: 12px;  margin-bottom: 5px;"));
    description->setAlignment(Qt::AlignCenter);
    card_layout->addWidget(description);

    card_layout->addLayout(_make_field(QStringLiteral("نام کلاس"), name_input));

    auto* row = new QHBoxLayout();
    row->setSpacing(12);
    row->addLayout(_make_field(QStringLiteral("پایه"), grade_dropdown, false));
    row->addLayout(_make_field(QStringLiteral("رشته"), major_dropdown, false));
    card_layout->addLayout(row);

    submit_btn->setText(is_edit() ? QStringLiteral("ویرایش کلاس") : QStringLiteral("ثبت کلاس"));
    connect(submit_btn, &QPushButton::clicked, this, &ClassroomForm::submit_form);
    card_layout->addWidget(submit_btn, 0, Qt::AlignLeft);
}

// Stacks a label above the given input. The returned layout has no parent yet: once the caller
// adds it to the card's layout, that layout owns it and the label and input become children of the
// card. Despite its name, wrap affects just the gap, which is 4 pixels when false and the style's
// default when true.
QVBoxLayout* ClassroomForm::_make_field(const QString& label_text, QWidget* widget, bool wrap) {
    auto* layout = new QVBoxLayout();
    if (!wrap) layout->setSpacing(4);
    auto* label = new QLabel(label_text);
    label->setProperty("class", QStringLiteral("field-label"));
    layout->addWidget(label);
    layout->addWidget(widget);
    return layout;
}

// Expects freshly created dropdowns: the maps are cleared here, but items are appended to whatever
// the lists already show.
void ClassroomForm::_load_data() {
    grade_id_map.clear();
    major_id_map.clear();
    grade_dropdown->addItem(QString::fromUtf8(placeholder_text));
    major_dropdown->addItem(QString::fromUtf8(placeholder_text));
    // Without a school the lists keep only their placeholder, so that no
    // save can pass; the opener offers the form only when a school exists.
    const auto school = school_vm->get_single_school();
    if (!school) return;
    for (const auto& grade : grade_vm->get_school_all_grades()) {
        const QString text = QString::fromStdString(grade.name.value_or(""));
        grade_dropdown->addItem(text);
        // The map gets the very text shown in the dropdown, since id_of() compares whole strings
        // when the form is submitted.
        grade_id_map.emplace_back(text, grade.id.value_or(0));
    }
    for (const auto& major : major_vm->get_school_majors(*school)) {
        const QString text = QString::fromStdString(major.name.value_or(""));
        major_dropdown->addItem(text);
        major_id_map.emplace_back(text, major.id.value_or(0));
    }
}

void ClassroomForm::_load_classroom_data() {
    const auto classroom = classroom_vm->get_classroom(*classroom_id);
    // A class that is not found leaves the fields blank; submit_form() looks it up again and
    // reports it as gone.
    if (!classroom) return;
    name_input->setText(QString::fromStdString(classroom->name.value_or("")));
    // The first text whose recorded id is the stored one; a text whose id
    // was replaced by a later item of the same name does not count.
    auto select = [](QComboBox* list, const std::vector<std::pair<QString, int>>& map,
                     std::optional<int> stored) {
        // Without a stored id the placeholder stays selected, so the user has to choose before the
        // form can be saved.
        if (!stored) return;
        for (const auto& [text, id] : map) {
            // Compares with the id that submit_form() would later read for this text. With ("A",
            // 3) and ("A", 7), a stored 7 selects "A", while a stored 3 selects nothing, because
            // saving "A" would write 7.
            if (id_of(map, text) != *stored) continue;
            if (text.isEmpty()) return;
            const int index = list->findText(text, Qt::MatchExactly);
            if (index >= 0) list->setCurrentIndex(index);
            return;
        }
    };
    select(grade_dropdown, grade_id_map, classroom->grade_id);
    select(major_dropdown, major_id_map, classroom->major_id);
}

void ClassroomForm::submit_form() {
    const QString name = name_input->text().trimmed();
    const QString grade_text = grade_dropdown->currentText();
    const QString major_text = major_dropdown->currentText();
    const QString placeholder = QString::fromUtf8(placeholder_text);
    const auto grade_id = id_of(grade_id_map, grade_text);
    const auto major_id = id_of(major_id_map, major_text);
    // The name is already trimmed, so one made of spaces counts as empty. The id checks also stop
    // a text that no map contains.
    if (name.isEmpty() || grade_text == placeholder || major_text == placeholder || !grade_id || !major_id) {
        message_box::warning(this, QStringLiteral("خطا"),
                             QStringLiteral("لطفاً تمام فیلد\u200cها را به\u200cدرستی تکمیل کنید."));
        return;
    }
    try {
        if (is_edit()) {
            // A class deleted meanwhile is not reported as edited.
            if (!classroom_vm->get_classroom(*classroom_id)) {
                message_box::critical(this, QStringLiteral("خطا"),
                                      QStringLiteral("❌ این کلاس دیگر وجود ندارد."));
                return;
            }
            classroom_vm->update_classroom(*classroom_id, grade_id, major_id, name.toStdString());
            message_box::information(this, QStringLiteral("موفق"),
                                     QStringLiteral("کلاس با موفقیت ویرایش شد."));
        } else {
            classroom_vm->add_classroom(grade_id, major_id, name.toStdString());
        }
    } catch (const std::exception& e) {
        // Reached when the lookup, the update or the add throws. Returning here skips
        // form_closed(), so listeners are not told of a save that did not happen.
        message_box::critical(this, QStringLiteral("خطا"), QStringLiteral("❌ ") + error_text(e));
        return;
    }
    // Emitted before close(), so directly connected slots run while the window is still open.
    emit form_closed();
    close();
}

}  // namespace tavirel
