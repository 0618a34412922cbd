/*
 * Holds the form for the one school record and switches it between a locked view and an edit mode.
 * The constructor creates the inputs first, because filling the year list, laying out the page and
 * loading the record all use them. The flag editing decides whether the single button unlocks the
 * fields or saves them. save_data validates the entries, updates or adds the record and locks the
 * form again; when a check or the storing fails, the form stays open. The optional school tells an
 * update from an insert.
 */
#include "views/organization/tabs/define_school_tab.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <iostream>
#include <set>

#include "database/db.h"
#include "di/viewmodel_providers.h"
#include "services/api/http_client.h"
#include "utils/date_time_service.h"
#include "viewmodels/contacts_view_model.h"
#include "viewmodels/school_view_model.h"
#include "viewmodels/stage_view_model.h"
#include "viewmodels/user_profile_view_model.h"
#include "views/components/input/entered_text.h"
#include "views/components/style/page_style.h"
#include "views/organization/tabs/organization_tab_parts.h"

namespace tavirel {

using organization_tab::alert;

namespace {

constexpr const char* choose = "انتخاب کنید";
constexpr int fallback_year = 1404;

// 1404 gives 1404-1405. The same text is shown, kept as item data and stored, so another format
// would stop stored years from being found in the list.
QString year_label(int year) { return QString::number(year) + "-" + QString::number(year + 1); }

QString text_of(const std::optional<std::string>& value) {
    return value ? QString::fromStdString(*value) : QString();
}

// Gives an optional that holds a value even for empty text, so a field passed through it is never
// absent.
std::optional<std::string> stored(const QString& text) { return text.toStdString(); }

// An item's data is empty for the placeholders of text and period lists.
bool is_blank(const QVariant& data) { return !data.isValid() || data.toString().isEmpty(); }

}  // namespace

DefineSchoolTab::DefineSchoolTab() : QWidget(nullptr) {
    school_vm = get_school_viewmodel();
    stage_vm = get_stage_viewmodel();
    contacts_view_model = get_contacts_viewmodel();

    name_input = new QLineEdit(this);
    code_input = new QLineEdit(this);
    stage_combo = new QComboBox(this);
    admin_mobile_input = new QLineEdit(this);
    admin_name_input = new QLineEdit(this);
    type_combo = new QComboBox(this);
    slot_combo = new QComboBox(this);
    is_including_thursday_combo = new QComboBox(this);
    year_combo = new QComboBox(this);

    // The placeholder carries an empty string, which is_blank recognises. The other entries carry
    // the stored text itself, so that findData can match it when a school is loaded.
    type_combo->addItem(choose, QString());
    for (const char* type : {"مدرسه", "دبستان", "آموزشگاه", "دبیرستان"})
        type_combo->addItem(type, QString(type));
    slot_combo->addItem(choose, QString());
    // The data is an int, so it matches the loaded total_slots_per_day and comes back through
    // toInt() when saving.
    for (int periods = 3; periods <= 6; ++periods) slot_combo->addItem(QString::number(periods), periods);
    is_including_thursday_combo->addItem("خیر", 0);
    is_including_thursday_combo->addItem("بلی", 1);

    init_academic_years();
    _setup_ui();
    // Needs edit_btn, which _setup_ui creates. The form starts locked, and load_school_data
    // unlocks it if there is no school to show.
    set_editable(false);
    load_school_data();
    setStyleSheet(get_page_style());
}

void DefineSchoolTab::init_academic_years() {
    try {
        std::optional<int> year = AccurateDateTimeService::instance(true).get_persian_year();
        // An absent year, or one outside 1300 to 1500, is replaced by fallback_year; both limits
        // themselves are accepted.
        const int y = year && *year >= 1300 && *year <= 1500 ? *year : fallback_year;
        year_combo->clear();
        // The set drops duplicates and sorts, which for four-digit years means by year. For y =
        // 1404 the loop gives 1403-1404 up to 1406-1407, the fallback label is among them, and
        // four entries result. For y = 1410 the fallback is a fifth entry ahead of 1409-1410 up to
        // 1412-1413.
        std::set<QString> labels = {year_label(fallback_year)};
        for (int offset = -1; offset <= 2; ++offset) labels.insert(year_label(y + offset));
        for (const QString& label : labels) year_combo->addItem(label, label);
        // Found by text because the position varies: the current year is at index 1 for y = 1404
        // but at index 2 for y = 1410.
        const int current = year_combo->findText(year_label(y));
        year_combo->setCurrentIndex(current >= 0 ? current : 0);
    } catch (const std::exception& e) {
        std::cout << "⚠️ خطا در بارگذاری سال\u200cهای تحصیلی:" << e.what()
                  << std::endl;
        // Cleared again because the exception may come after some labels were added. Index 1 then
        // selects 1404-1405, the label of fallback_year.
        year_combo->clear();
        for (const char* label : {"1403-1404", "1404-1405"}) year_combo->addItem(label, QString(label));
        year_combo->setCurrentIndex(1);
    }
}

void DefineSchoolTab::_setup_ui() {
    auto* main_layout = new QVBoxLayout(this);
    message_card = nullptr;
    // Must exist before show_message, which gets this tab as the host of its message.
    message_container = new QVBoxLayout();
    main_layout->addLayout(message_container);
    show_message(
        *this,
        "<b>🔧 این بخش، تنظیمات اصلی مدرسه است</b> و تمام اطلاعات دیگر مانند کلاس\u200cها، معلمان و دروس "
        "به\u200cصورت خودکار بر اساس این تنظیمات هماهنگ می\u200cشوند.<br><br>"
        "<b>📝 ترتیب مراحل اهمیت دارد:</b> "
        "<span style=\"white-space: nowrap;\">۱. ثبت مشخصات مدرسه</span>&nbsp;|&nbsp;"
        "<span style=\"white-space: nowrap;\">۲. ثبت حداقل یک کلاس از هر پایه</span>&nbsp;|&nbsp;"
        "<span style=\"white-space: nowrap;\">۳. ثبت معلمان</span>",
        "info", false);

    card = new QFrame();
    card->setObjectName("card");
    card->setProperty("class", "card");
    auto* card_layout = new QVBoxLayout(card);
    card_layout->setSpacing(16);

    // Asked once, while the page is built, and it changes only the headings and hints; the fields
    // below are the same either way.
    if (db::is_aux_current()) {
        card_layout->addWidget(_section_title("تعریف مدرسه «ضمیمه»"));
        card_layout->addWidget(_section_description(
            "اگر مدرسه شما دارای ضمیمه است می\u200cتوانید در این بخش مدرسه ضمیمه را تعریف "
            "کنید، پیش از ثبت ضمیمه مدرسه "
            "اصلی را تعریف کنید."));
        card_layout->addWidget(
            _section_description("نکته: مشخصات مدیر(موبایل،نام) را برابر اصلی تنظیم کنید تا امکانات فعال مثل "
                                 "سامانه پیامکی برای مدرسه "
                                 "ضمیمه نیز فعال شود."));
    } else {
        card_layout->addWidget(_section_title("تعریف مدرسه "));
        card_layout->addWidget(_section_description(
            "اطلاعات فرم زیر در تمام قسمت\u200cهای برنامه استفاده می\u200cشود از جمله دروس و "
            "برنامه هفتگی و... براساس این "
            "تنظیمات اعمال می\u200cشود."));
        card_layout->addWidget(_section_description(
            "نکته: راه\u200cاندازی با مشخصات زیر انجام می\u200cشود به دلیل ارتباط با تمام بخش\u200cهای "
            "برنامه، تغییر پس از ثبت "
            "ممکن است باعث اختلال شود."));
    }

    // The inputs were created with the tab as parent and move into card once their row joins its
    // layout. Each field gets stretch 1, so the fields of a row share its width evenly.
    auto add_row = [&](std::initializer_list<std::pair<const char*, QWidget*>> fields, bool stretch) {
        auto* row = new QHBoxLayout();
        for (const auto& [label, widget] : fields) row->addLayout(_make_field(label, widget), 1);
        if (stretch) row->addStretch();
        card_layout->addLayout(row);
    };
    add_row({{"نام مدرسه", name_input}, {"کد آموزشگاه", code_input}, {"مقطع تحصیلی", stage_combo}}, false);
    add_row({{"پیشوند نام در فرم\u200cها و نامه", type_combo},
             {"موبایل مدیر", admin_mobile_input},
             {"نام و نام خانوادگی مدیر", admin_name_input}},
            false);
    add_row({{"سال تحصیلی", year_combo},
             {"تعداد زنگ\u200cها برنامه(معمولا ابتدایی5،متوسطه اول3،متوسطه دوم 4)", slot_combo},
             {"آیا پنجشنبه شامل برنامه است؟", is_including_thursday_combo}},
            true);

    edit_btn = new QPushButton();
    connect(edit_btn, &QPushButton::clicked, this, &DefineSchoolTab::toggle_edit_mode);
    card_layout->addWidget(edit_btn, 0, Qt::AlignRight);

    auto* scroll = new QScrollArea();
    scroll->setWidgetResizable(true);
    auto* inner = new QWidget();
    auto* inner_layout = new QVBoxLayout(inner);
    inner_layout->addWidget(card, 0, Qt::AlignCenter);
    inner_layout->addStretch();
    // Set only after inner has its layout, because a layout added later would leave the content
    // invisible.
    scroll->setWidget(inner);
    main_layout->addWidget(scroll);

    // The placeholder's -1 and the 0 given to a stage without an id are both below 1, so save_data
    // rejects either as no choice.
    stage_combo->addItem(choose, -1);
    for (const auto& stage : stage_vm->get_all_stages())
        stage_combo->addItem(text_of(stage.name), stage.id.value_or(0));
}

QVBoxLayout* DefineSchoolTab::_make_field(const QString& label_text, QWidget* widget) {
    auto* field = new QVBoxLayout();
    auto* label = new QLabel(label_text);
    label->setProperty("class", "field-label");
    field->addWidget(label);
    field->addWidget(widget);
    return field;
}

QLabel* DefineSchoolTab::_section_title(const QString& text) {
    auto* label = new QLabel(text);
    label->setProperty("class", "section-title");
    return label;
}

QLabel* DefineSchoolTab::_section_description(const QString& text) {
    auto* label = new QLabel(text);
    label->setProperty("class", "section-description");
    return label;
}

void DefineSchoolTab::set_editable(bool editable) {
    // Line edits turn read-only, so their text can still be selected and copied. A combo box has
    // no such state and is disabled instead.
    for (QLineEdit* edit : {name_input, code_input, admin_mobile_input, admin_name_input})
        edit->setReadOnly(!editable);
    for (QComboBox* combo : {stage_combo, type_combo, slot_combo, is_including_thursday_combo, year_combo})
        combo->setEnabled(editable);
    editing = editable;
    edit_btn->setText(editable ? "✔ ذخیره" : "✏️ ویرایش");
    edit_btn->setProperty("class", editable ? "edit-mode" : "view-mode");
    // Qt doesn't reapply a style sheet when a dynamic property it selects on changes, so the
    // button is unpolished and polished to take the look of its new class.
    edit_btn->style()->unpolish(edit_btn);
    edit_btn->style()->polish(edit_btn);
}

void DefineSchoolTab::toggle_edit_mode() {
    if (editing)
        save_data();
    else
        set_editable(true);
}

void DefineSchoolTab::load_school_data() {
    school = school_vm->get_single_school();
    // With nothing stored the form opens for entry at once, and the first save goes to the insert
    // branch.
    if (!school) {
        set_editable(true);
        return;
    }
    name_input->setText(text_of(school->name));
    code_input->setText(text_of(school->code));
    admin_mobile_input->setText(text_of(school->admin_mobile));
    admin_name_input->setText(text_of(school->admin_name));
    auto select = [](QComboBox* combo, const QVariant& value) {
        // findData gives -1 for a value that the list lacks. Passing that on would clear the
        // selection, so the combo keeps its current entry instead.
        const int index = combo->findData(value);
        if (index >= 0) combo->setCurrentIndex(index);
    };
    if (school->stage_id) select(stage_combo, *school->stage_id);
    if (school->type) select(type_combo, text_of(school->type));
    if (school->total_slots_per_day) select(slot_combo, *school->total_slots_per_day);
    select(is_including_thursday_combo, school->is_including_thursday ? 1 : 0);
    if (school->academic_year) select(year_combo, text_of(school->academic_year));
}

// Gives the usual number of periods a day, with which save_data compares the user's choice: 5 for
// stage 1, 3 for stage 2 and 4 for any other id.
int DefineSchoolTab::collect_school_slots(int stage_id) {
    if (stage_id == 1) return 5;
    if (stage_id == 2) return 3;
    return 4;
}

// Reads the whole form before checking it. The first check that fails shows its message and
// returns, with nothing stored and the fields still open.
void DefineSchoolTab::save_data() {
    const QString name = entered_text(name_input);
    const QString code = entered_text(code_input);
    const QString admin_mobile = entered_text(admin_mobile_input);
    const QString admin_name = entered_text(admin_name_input);
    const QVariant academic_year = year_combo->currentData();
    const QVariant type = type_combo->currentData();
    const QVariant stage = stage_combo->currentData();
    const QVariant periods = slot_combo->currentData();
    const bool thursday = is_including_thursday_combo->currentData().toInt() == 1;
    const QString stage_name = stage_combo->currentText();

    // Stage and type are left out here because they have messages of their own below. A chosen
    // period count isn't blank, as the int 4 converts to the text "4".
    if (name.isEmpty() || code.isEmpty() || admin_mobile.isEmpty() || is_blank(periods) ||
        admin_name.isEmpty() || is_blank(academic_year)) {
        alert("لطفاً تمام فیلد\u200cها را پر کنید.");
        return;
    }
    if (!stage.isValid() || stage.toInt() < 1) {
        alert("لطفا مقطع تحصیلی مدرسه را انتخاب کنید.");
        return;
    }
    if (is_blank(type)) {
        alert("لطفا نوع مدرسه را انتخاب کنید.");
        return;
    }
    // Worked out here but judged after the code, so if both are wrong the user is told about the
    // code first. An empty result means that the number wasn't accepted.
    const std::string normalized = contacts_view_model->normalize_iranian_mobile(admin_mobile.toStdString());
    // Counts whole code points, not UTF-16 units; lengths from 5 to 12 pass, both ends included.
    const auto code_length = code.toUcs4().size();
    if (code_length < 5 || code_length > 12) {
        alert("لطفا کد مدرسه را به شکل صحیح وارد نمائید.");
        return;
    }
    if (normalized.empty()) {
        alert("لطفا موبایل را به شکل صحیح وارد نمائید.");
        return;
    }
    // The principal's mobile is the school's login name on the web service:
    // it is kept in the one form the service knows.
    const QString mobile = QString::fromStdString(normalized);
    const int stage_id = stage.toInt();
    const int total_slots_per_day = periods.toInt();
    const int usual = collect_school_slots(stage_id);
    // A notice and not a check, so saving goes on with the user's number. Stage 2 with 4 periods
    // names 3 as usual and still stores 4.
    if (usual != total_slots_per_day)
        alert(
            "معمولا تعداد زنگ در هر روز برای مدارس عادی  " + stage_name + "  " + QString::number(usual) +
            "  زنگ است، شما " + QString::number(total_slots_per_day) +
            " انتخاب کرده\u200cاید می\u200cتوانید اصلاح کنید یا انتخاب فعلی را نگه دارید، برنامه درسی با توجه به "
            "انتخاب "
            "شما تولید خواهد شد.");

    try {
        // Only a loaded record that has an id can be updated; in every other case a new one is
        // added.
        if (school && school->id) {
            school_vm->update_school(*school->id, stage_id, stored(name), stored(code), stored(mobile),
                                     total_slots_per_day, stored(admin_name),
                                     stored(academic_year.toString()), stored(type.toString()), thursday);
            alert("✅ اطلاعات مدرسه بروزرسانی شد.");
        } else {
            school_vm->add_school(stage_id, stored(name), stored(code), stored(mobile), total_slots_per_day,
                                  stored(admin_name), stored(academic_year.toString()),
                                  stored(type.toString()), thursday);
            // Read back so that school holds the new record, and the next save can update it by
            // its id instead of adding a second one.
            school = school_vm->get_single_school();
            alert("✅ مدرسه جدید با موفقیت ثبت شد.");
        }
        // The mobile just saved is the login name, so a token or profile from before the save may
        // belong to the former number; both are dropped.
        get_http_client().clear_token();
        get_user_profile_viewmodel()->clean_cached_profile();
        // Reached only if nothing was thrown; otherwise the entries stay open for another try.
        set_editable(false);
    } catch (const std::exception& e) {
        organization_tab::report(e);
    }
}

}  // namespace tavirel
