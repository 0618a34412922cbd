/*
 * Lets the user switch automatic birthday messages on or off and shows which of the two applies.
 * Three stacked pages share one window: the activation form, the active state, and a transient
 * page for waiting, errors and success. Requests go to the SMS view model and the answers come
 * back as signals; the loaded status is kept in `current_status` and decides which page is shown.
 * `is_processing` is set while an enable or disable request is running and blocks a second one.
 * The form's button is enabled only while a pattern, an hour and the agreement are all present.
 */
#include "views/sms/birthday_auto_sms_widget.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpacerItem>
#include <QStackedLayout>
#include <QTextEdit>
#include <QVBoxLayout>

#include "di/student_record_providers.h"
#include "di/viewmodel_providers.h"
#include "utils/sms_pattern_utils.h"
#include "viewmodels/school_view_model.h"
#include "viewmodels/sms_view_model.h"
#include "viewmodels/student_view_model.h"
#include "viewmodels/support/json_text.h"
#include "views/components/dialog/alert_dialog.h"
#include "views/components/dialog/confirm_dialog.h"
#include "views/components/loader_label.h"
#include "views/components/style/button_style.h"

namespace tavirel {

using json::Json;

namespace {

// Stands beside the activation button for as long as the pattern, the hour or the agreement is
// missing.
const char* const kIncomplete = "لطفاً همه موارد را تکمیل کنید!";

// Accepts a boolean or a number and takes everything else as off: 1 and true mean on, while 0, the
// string "true", a missing key or a status that is not an object mean off.
bool status_enabled(const Json& status) {
    if (!status.is_object() || !status.contains("enabled")) return false;
    const Json& e = status["enabled"];
    if (e.is_boolean()) return e.get<bool>();
    if (e.is_number()) return e.get<double>() != 0;
    return false;
}

// Tells a status that has been received from one that has not. An enabled flag of false is a known
// status; null or an empty object is not, and _leave_transient then asks again.
bool status_known(const Json& status) { return status.is_object() && !status.empty(); }

// A null code becomes an empty string, which _on_pattern_changed reads as no pattern. The same
// text is used as the map key, as the combo's item data and in the request, so the three have to
// come from here.
std::string code_of(const SmsPattern& p) {
    if (p.pattern_code.is_null()) return {};
    return json_text(p.pattern_code);
}

bool filled(const std::optional<std::string>& text) { return text && !text->empty(); }

}  // namespace

// A named priority gives that person's number or nothing, without falling back to another. Any
// other value, such as "first_available", takes the first filled number in the order father,
// mother, student. With only the mother's number present, "father" gives an empty string and
// "first_available" gives the mother's number.
std::string BirthdayAutoSmsWidget::number_for(const Student& s, const std::string& priority) {
    if (priority == "father") return s.fathers_mobile_number.value_or("");
    if (priority == "mother") return s.mothers_mobile_number.value_or("");
    if (priority == "student") return s.student_mobile_number.value_or("");
    for (const auto* n : {&s.fathers_mobile_number, &s.mothers_mobile_number, &s.student_mobile_number})
        if (filled(*n)) return **n;
    return {};
}

// A student counts only with both a number under the chosen priority and a filled birthday, so the
// same student can count under one priority and not under another.
bool BirthdayAutoSmsWidget::is_eligible(const Student& s, const std::string& priority) {
    return !number_for(s, priority).empty() && filled(s.birthday);
}

// The order matters. The pages are built before the signals are connected, because the handlers
// write to their widgets, and the signals are connected before the two loads, so that an answer
// that comes at once is not lost.
BirthdayAutoSmsWidget::BirthdayAutoSmsWidget(QWidget* parent) : QWidget(parent) {
    sms_vm = get_sms_viewmodel();
    school_vm = get_school_viewmodel();
    student_vm = get_student_viewmodel();
    // May be empty: unlike the timetable sheets, this page opens without a school record, and the
    // preview then uses a general word for the school's name.
    school = school_vm->get_single_school();
    sms_vm->set_school_vm(school_vm);
    sms_vm->set_student_vm(student_vm);

    setMinimumSize(800, 900);
    setStyleSheet(QStringLiteral(
        "QWidget { background-color: #f5f5f5; font-family: 'Vazir', 'Tahoma'; font-size: 13px; }"));
    main_layout = new QVBoxLayout(this);
    container = new QWidget();
    stacked = new QStackedLayout(container);
    main_layout->addWidget(container);

    // Each page frame has to exist before its fill method runs, since that method adds to the card
    // layout created here.
    scroll_activation = _init_scroll_page(wrapper_activation, activation_content, activation_layout, 1200);
    _init_activation_ui();
    stacked->addWidget(scroll_activation);
    scroll_active = _init_scroll_page(wrapper_active, active_content, active_layout, 600);
    _init_active_ui();
    stacked->addWidget(scroll_active);
    transient_page = new QWidget();
    transient_layout = new QVBoxLayout(transient_page);
    transient_layout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    stacked->addWidget(transient_page);

    // Setting the minimum size has already enlarged the widget, so its rectangle can be used
    // before it is shown. On a 1920 x 1080 screen an 800 x 900 window moves to 959 - 399 = 560 and
    // 539 - 449 = 90. Without a screen the position is left alone.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());

    _connect_viewmodel_signals();
    _load_status();
    _load_patterns();
}

// Builds one scrolling page and hands its inner parts back through the reference parameters. The
// scroll area owns the wrapper and the wrapper owns the card, so adding the returned scroll area
// to the stack is enough to own them all.
QScrollArea* BirthdayAutoSmsWidget::_init_scroll_page(QWidget*& wrapper, QWidget*& card,
                                                      QVBoxLayout*& card_layout, int card_min_height) {
    auto* scroll = new QScrollArea();
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    wrapper = new QWidget();
    auto* wrapper_layout = new QVBoxLayout(wrapper);
    wrapper_layout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    card = new QWidget();
    card->setMaximumWidth(800);
    card->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    card->setMinimumHeight(card_min_height);
    // The rule has no selector, so Qt applies it to the widgets inside the card as well; that is
    // why labels and radio buttons in it set their own padding or border.
    card->setStyleSheet(QStringLiteral(
        "background-color: #FFFFFF; border-radius: 12px; padding: 14px; border: 1px solid #E0E0E0;"));
    card_layout = new QVBoxLayout(card);
    card_layout->setAlignment(Qt::AlignTop);
    card_layout->setSpacing(12);
    wrapper_layout->addWidget(card);
    scroll->setWidget(wrapper);
    return scroll;
}

QLabel* BirthdayAutoSmsWidget::_section_title(const QString& text) {
    auto* label = new QLabel(text);
    label->setStyleSheet(
        QStringLiteral("font-weight: bold; font-size: 13px; color: #333; padding: 3px; border:None;"));
    return label;
}

// The slot is a member function without parameters; Qt drops the checked flag that `clicked`
// carries.
QPushButton* BirthdayAutoSmsWidget::_button(const QString& text, void (BirthdayAutoSmsWidget::*slot)(),
                                            const QString& type) {
    auto* button = new QPushButton(text);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(button_style({.min_width = 120, .type = type}));
    connect(button, &QPushButton::clicked, this, slot);
    return button;
}

void BirthdayAutoSmsWidget::_init_activation_ui() {
    inactive_status_label = new QLabel(QStringLiteral(
        "❌ در حال حاضر ارسال خودکار پیامک تولد فعال نیست.<br>این سرویس به شما اجازه می‌دهد پیامک‌های "
        "تبریک تولد را به طور خودکار در روز تولد دانش‌آموزان ارسال کنید. با انتخاب الگو، ساعت و اولویت "
        "شماره، سیستم پیامک‌ها را زمان‌بندی می‌کند."));
    inactive_status_label->setWordWrap(true);
    inactive_status_label->setStyleSheet(QStringLiteral(
        "font-size: 14px; font-weight: bold; color: #FF5722; background-color: #FFEFEF; padding: 10px; "
        "border-radius: 8px;"));
    activation_layout->addWidget(inactive_status_label);
    activation_layout->addWidget(_section_title(
        QStringLiteral("🎉 فعال‌سازی ارسال خودکار پیامک تولد")));

    auto* pattern_row = new QHBoxLayout();
    pattern_row->addWidget(_section_title(QStringLiteral("🧩 انتخاب الگو:")));
    pattern_combo = new QComboBox();
    pattern_combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The item data holds the pattern code, and an empty string marks a placeholder line that
    // cannot be chosen as a pattern.
    pattern_combo->addItem(QStringLiteral("در حال بارگذاری..."), QString());
    pattern_combo->setEnabled(false);
    pattern_row->addWidget(pattern_combo);
    activation_layout->addLayout(pattern_row);

    auto* hour_row = new QHBoxLayout();
    hour_row->addWidget(_section_title(QStringLiteral("🕒 ساعت ارسال:")));
    hour_combo = new QComboBox();
    // _on_hour_changed reads the hour from the text, so each entry has to begin with the number
    // followed by a space.
    hour_combo->addItems({QStringLiteral("8 صبح"), QStringLiteral("9 صبح"), QStringLiteral("10 صبح")});
    hour_combo->setCurrentIndex(0);
    hour_row->addWidget(hour_combo);
    activation_layout->addLayout(hour_row);

    auto* receiver_row = new QHBoxLayout();
    receiver_row->setSpacing(15);
    receiver_row->setAlignment(Qt::AlignLeft);
    receiver_row->addWidget(new QLabel(QStringLiteral("ارسال: ")));
    radio_first_can = new QRadioButton(QStringLiteral(
        "اولین شماره موجود با اولویت: پدر ← مادر ← دانش‌آموز"));
    radio_father = new QRadioButton(QStringLiteral("👨\u200D👧 به پدر"));
    radio_mother = new QRadioButton(QStringLiteral("👩\u200D👧 به مادر"));
    radio_student = new QRadioButton(QStringLiteral("🎓 به دانش‌آموز"));
    // No signal is connected to the radio buttons; the choice is read once, when the user
    // activates. One is checked from the start, so there is always a priority to read.
    radio_first_can->setChecked(true);
    priority_group = new QButtonGroup(this);
    priority_group->setExclusive(true);
    for (QRadioButton* r : {radio_first_can, radio_father, radio_mother, radio_student}) {
        // The card's padding on each of the four would push the row past the card's width.
        r->setStyleSheet(QStringLiteral("padding: 6px;"));
        priority_group->addButton(r);
        receiver_row->addWidget(r);
    }
    activation_layout->addLayout(receiver_row);

    activation_layout->addWidget(_section_title(QStringLiteral(
        "🖋 پیش‌نمایش پیامک، نام و نام خانوادگی دانش آموز بصورت خودکار جایگزین خواهد شد:")));
    preview_box = new QTextEdit();
    preview_box->setReadOnly(true);
    preview_box->setFixedHeight(100);
    preview_box->setStyleSheet(QStringLiteral(
        "QTextEdit { border: 1px solid #ddd; border-radius: 6px; padding: 5px; font-size: 13px; }"));
    activation_layout->addWidget(preview_box);

    agreement_check = new QCheckBox(QStringLiteral("موافقم با شرایط زیر:"));
    agreement_check->setStyleSheet(QStringLiteral("font-size: 13px; color: #333;"));
    activation_layout->addWidget(agreement_check);
    auto* terms = new QLabel(QStringLiteral(
        "با این درخواست پیامک های زمان‌دار به هم اکنون به اپراتور ارسال می شود و در روز تولد دانش آموز "
        "به شماره ایشان ارسال می شود، هزینه پیامک موقع ارسال از موجودی کسر می شود لذا در صورت نبود "
        "اعتبار کافی در موعد پیامک ارسال نخواهد شد."));
    terms->setWordWrap(true);
    terms->setStyleSheet(QStringLiteral(
        "font-size: 12px; color: #555; padding: 8px; border: 1px solid #ddd; border-radius: 6px;"));
    activation_layout->addWidget(terms);

    auto* action_row = new QHBoxLayout();
    form_status_label = new QLabel();
    form_status_label->setStyleSheet(QStringLiteral("font-size: 14px; color: red;"));
    action_row->addWidget(form_status_label, 1);
    activate_btn = _button(QStringLiteral("✅ فعال کردن"), &BirthdayAutoSmsWidget::_on_activate,
                           QStringLiteral("sms_normal"));
    activate_btn->setEnabled(false);
    action_row->addWidget(activate_btn);
    activation_layout->addLayout(action_row);
    activation_layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    // Connected last, after the widgets that the handlers touch have been created. Filling the
    // combos above therefore triggers nothing, which is why the hour is read once by hand below.
    connect(pattern_combo, &QComboBox::currentIndexChanged, this,
            &BirthdayAutoSmsWidget::_on_pattern_changed);
    connect(hour_combo, &QComboBox::currentIndexChanged, this, &BirthdayAutoSmsWidget::_on_hour_changed);
    connect(agreement_check, &QCheckBox::stateChanged, this,
            &BirthdayAutoSmsWidget::_update_activation_state);
    _on_hour_changed();
}

// The status text stays empty here; _on_status_loaded writes it with the student count before this
// page is shown.
void BirthdayAutoSmsWidget::_init_active_ui() {
    active_layout->addWidget(_section_title(QStringLiteral("🎉 وضعیت ارسال خودکار پیامک تولد")));
    status_label = new QLabel();
    status_label->setWordWrap(true);
    status_label->setStyleSheet(QStringLiteral(
        "font-size: 14px; font-weight: bold; color: #4CAF50; background-color: #E8F5E9; padding: 10px; "
        "border-radius: 8px;"));
    active_layout->addWidget(status_label);
    update_tip_label = new QLabel(QStringLiteral(
        " اگر دانش‌آموز جدیدی اضافه شده، می‌توانید این سرویس را لغو کنید و دوباره فعال کنید تا "
        "دانش‌آموزان جدید نیز شامل شوند."));
    update_tip_label->setWordWrap(true);
    update_tip_label->setStyleSheet(QStringLiteral(
        "font-size: 12px; color: #2196F3; background-color: #E3F2FD; padding: 8px; border-radius: 6px;"));
    active_layout->addWidget(update_tip_label);
    disable_btn = _button(QStringLiteral("❌ لغو فعال‌سازی"),
                          &BirthdayAutoSmsWidget::_on_disable, QStringLiteral("cancel"));
    active_layout->addWidget(disable_btn, 0, Qt::AlignCenter);
    active_layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

// The widget is the receiver of each connection, so Qt drops them when it is destroyed, even if
// the view model lives on.
void BirthdayAutoSmsWidget::_connect_viewmodel_signals() {
    SmsViewModel* vm = sms_vm.get();
    connect(vm, &SmsViewModel::patterns_loaded, this, &BirthdayAutoSmsWidget::_on_patterns_loaded);
    connect(vm, &SmsViewModel::patterns_error, this, &BirthdayAutoSmsWidget::_on_patterns_error);
    connect(vm, &SmsViewModel::patterns_loading_started, this,
            &BirthdayAutoSmsWidget::_on_patterns_loading_started);
    connect(vm, &SmsViewModel::birthday_status_loaded, this, &BirthdayAutoSmsWidget::_on_status_loaded);
    connect(vm, &SmsViewModel::birthday_status_error, this, &BirthdayAutoSmsWidget::_on_status_error);
    connect(vm, &SmsViewModel::birthday_enabled_success, this, &BirthdayAutoSmsWidget::_on_enable_success);
    connect(vm, &SmsViewModel::birthday_enabled_error, this, &BirthdayAutoSmsWidget::_on_enable_error);
    connect(vm, &SmsViewModel::birthday_disabled_success, this, &BirthdayAutoSmsWidget::_on_disable_success);
    connect(vm, &SmsViewModel::birthday_disabled_error, this, &BirthdayAutoSmsWidget::_on_disable_error);
}

void BirthdayAutoSmsWidget::_load_status() {
    // The waiting page comes before the request. In the other order, an answer that arrived at
    // once would be covered by it.
    _show_transient(QStringLiteral("در حال بررسی وضعیت... لطفاً صبر کنید"), true);
    sms_vm->get_birthday_auto_status();
}

void BirthdayAutoSmsWidget::_load_patterns() { sms_vm->get_pattern_list(); }

// Clearing the combo changes its index, which runs _on_pattern_changed. The chosen pattern is
// thereby dropped and the activation button disabled until a new list arrives.
void BirthdayAutoSmsWidget::_on_patterns_loading_started() {
    pattern_combo->setEnabled(false);
    pattern_combo->clear();
    pattern_combo->addItem(QStringLiteral("در حال بارگذاری..."), QString());
}

void BirthdayAutoSmsWidget::_on_patterns_loaded(const std::vector<SmsPattern>& received) {
    patterns.clear();
    pattern_map.clear();
    // Only patterns tagged as birthday patterns are kept. If two share a code, the map keeps the
    // later one while the combo still lists both, so either line selects the later pattern.
    for (const SmsPattern& p : received)
        if (p.tag.is_string() && p.tag.get<std::string>() == "تولد") {
            patterns.push_back(p);
            pattern_map.insert_or_assign(code_of(p), p);
        }
    pattern_combo->clear();
    if (patterns.empty()) {
        pattern_combo->addItem(QStringLiteral("الگوی معتبری یافت نشد"), QString());
        pattern_combo->setEnabled(false);
        return;
    }
    // The map must be complete by now: adding the first item to an empty combo makes it current,
    // and the handler looks its code up at once.
    for (const SmsPattern& p : patterns)
        pattern_combo->addItem(p.description.is_null() ? QString() : json_qtext(p.description),
                               QString::fromStdString(code_of(p)));
    pattern_combo->setEnabled(true);
    pattern_combo->setCurrentIndex(0);
    // Setting index 0 emits nothing when it is already current, so the handler is called directly
    // to bring the selection and preview into line with the list.
    _on_pattern_changed();
    _update_activation_state();
}

void BirthdayAutoSmsWidget::_on_patterns_error(const QString& msg) {
    pattern_combo->clear();
    pattern_combo->addItem(QStringLiteral("خطا در دریافت الگوها"), QString());
    // The error text has to be written last. Changing the combo above runs
    // _update_activation_state, which puts its own text into the same label.
    _set_form_status(QStringLiteral("خطا: ") + msg);
}

void BirthdayAutoSmsWidget::_on_pattern_changed() {
    const std::string code = pattern_combo->currentData().toString().toStdString();
    // An empty code goes straight to "not found", so placeholder lines such as the loading text
    // reset the selection.
    auto it = code.empty() ? pattern_map.end() : pattern_map.find(code);
    if (it == pattern_map.end())
        selected_pattern.reset();
    else
        selected_pattern = it->second;
    update_preview();
    _update_activation_state();
}

void BirthdayAutoSmsWidget::update_preview() {
    if (!selected_pattern) {
        preview_box->setPlainText(QStringLiteral("❌ الگو انتخاب نشده."));
        return;
    }
    // The student's name is filled with a bracketed description, as the real one differs per
    // message. A pattern text that is not a string is previewed as empty.
    const Json variables = {
        {"name", "[نام و نام خانوادگی دانش‌آموز]"},
        {"school", school ? school->name.value_or("") : std::string("نام مدرسه")},
    };
    const std::string text =
        selected_pattern->pattern_text.is_string() ? selected_pattern->pattern_text.get<std::string>() : "";
    preview_box->setPlainText(QString::fromStdString(render_pattern(text, variables)));
}

void BirthdayAutoSmsWidget::_on_hour_changed() {
    const QString text = hour_combo->currentText();
    bool ok = false;
    // The text up to the first space is the hour: "9 صبح" gives 9. A text that does not start with
    // a number, or an empty combo, leaves the hour unset and the button disabled.
    const int hour = text.section(QLatin1Char(' '), 0, 0).toInt(&ok);
    selected_hour = ok ? std::optional<int>(hour) : std::nullopt;
    _update_activation_state();
}

// The first three strings are the ones number_for tests for. The last matches none of them and so
// reaches its search for the first filled number.
std::string BirthdayAutoSmsWidget::_get_selected_priority() const {
    if (radio_father->isChecked()) return "father";
    if (radio_mother->isChecked()) return "mother";
    if (radio_student->isChecked()) return "student";
    return "first_available";
}

// The one place where the readiness of the form is decided; the handlers for the pattern, the hour
// and the agreement all end here. While a request is running the button stays off and the label is
// left as it is.
void BirthdayAutoSmsWidget::_update_activation_state() {
    if (is_processing) {
        activate_btn->setEnabled(false);
        return;
    }
    const bool ready = selected_pattern && selected_hour && agreement_check->isChecked();
    _set_form_status(ready ? QString() : QString::fromUtf8(kIncomplete));
    activate_btn->setEnabled(ready);
}

void BirthdayAutoSmsWidget::_set_form_status(const QString& text) { form_status_label->setText(text); }

void BirthdayAutoSmsWidget::_on_status_loaded(const Json& status) {
    // Kept for _leave_transient, which uses it to go back to the right page without asking the
    // service again.
    current_status = status;
    if (status_enabled(status)) {
        // A status that is enabled is known to be an object, so its count can be looked up here.
        // With a count of 25 the text names 25 students; without one it names 0.
        const QString count = status.contains("count") ? json_qtext(status["count"]) : QStringLiteral("0");
        status_label->setText(
            QStringLiteral("✅ ارسال خودکار فعال است برای ") + count +
            QStringLiteral(
                " دانش‌آموز. پیامک‌ها در روز تولد هر دانش آموز ارسال خواهد "
                "شد. (در صورت اعتبار کافی)."));
        stacked->setCurrentWidget(scroll_active);
    } else {
        stacked->setCurrentWidget(scroll_activation);
    }
}

// The stored status is left as it was. If none has been received yet, both buttons of the error
// page lead to a new status request.
void BirthdayAutoSmsWidget::_on_status_error(const QString& err_msg) {
    _show_transient(QStringLiteral("❌ خطا در بررسی وضعیت: ") + err_msg, false, true);
}

void BirthdayAutoSmsWidget::_on_activate() {
    // The button is already disabled in these cases; the test also protects the two optional
    // values that are read further down.
    if (is_processing || !selected_pattern || !selected_hour) return;
    selected_priority = _get_selected_priority();
    const std::vector<Student> students = student_vm->get_all_students();
    int count = 0;
    // Each eligible student adds 1. Under "mother", three students of whom one lacks the mother's
    // number and one lacks a birthday give a count of 1.
    for (const Student& s : students) count += is_eligible(s, selected_priority);
    if (count == 0) {
        AlertDialog(
            QStringLiteral(
                "هیچ دانش‌آموزی با شماره موبایل یا تاریخ تولد معتبر یافت نشد. "
                "فعال‌سازی لغو شد."))
            .exec();
        return;
    }
    // The count serves the question to the user. The request itself carries only the pattern code,
    // the hour and the priority, not the list of students.
    ConfirmDialog confirm(
        QString::number(count) +
        QStringLiteral(
            " دانش‌آموز واجد شرایط یافت شد. آیا مطمئن هستید که می‌خواهید فعال کنید؟"));
    if (!confirm.exec()) return;
    // Set after the last point where the user can back out, since only the success and error
    // handlers or _leave_transient clear it.
    is_processing = true;
    _show_transient(QStringLiteral("در حال فعال‌سازی... لطفاً صبر کنید"), true);
    sms_vm->enable_birthday_auto(code_of(*selected_pattern), *selected_hour, selected_priority);
}

void BirthdayAutoSmsWidget::_on_disable() {
    // A second click while a request is running is ignored, so one click sends one request.
    if (is_processing) return;
    is_processing = true;
    _show_transient(QStringLiteral("در حال لغو... لطفاً صبر کنید"), true);
    sms_vm->disable_birthday_auto();
}

void BirthdayAutoSmsWidget::_on_enable_success() {
    is_processing = false;
    _show_transient(QStringLiteral("✅ فعال‌سازی با موفقیت انجام شد!"), false,
                    false, true);
    // The status is read again rather than assumed, so the active page and its student count come
    // from the service's answer.
    _load_status();
}

// The flag is cleared so that the form works again. The stored status has not changed, so leaving
// the error page returns to the page the user came from.
void BirthdayAutoSmsWidget::_on_enable_error(const QString& err_msg) {
    is_processing = false;
    _show_transient(QStringLiteral("❌ خطا در فعال‌سازی: ") + err_msg, false, true);
}

void BirthdayAutoSmsWidget::_on_disable_success() {
    is_processing = false;
    _show_transient(QStringLiteral("✅ لغو با موفقیت انجام شد!"), false, false, true);
    // As after enabling, the new status decides which page follows.
    _load_status();
}

void BirthdayAutoSmsWidget::_on_disable_error(const QString& err_msg) {
    is_processing = false;
    _show_transient(QStringLiteral("❌ خطا در لغو: ") + err_msg, false, true);
}

// Leaves the transient page. With a known status it shows the matching page and reloads the
// patterns, which also resets the pattern chosen before. Without one it only asks for the status,
// and the answer picks the page.
void BirthdayAutoSmsWidget::_leave_transient() {
    is_processing = false;
    if (!status_known(current_status)) {
        _load_status();
        return;
    }
    stacked->setCurrentWidget(status_enabled(current_status) ? static_cast<QWidget*>(scroll_active)
                                                             : static_cast<QWidget*>(scroll_activation));
    _load_patterns();
}

// Goes back the same way as cancelling does: a failed enable or disable request is not sent again
// by itself, the user repeats it from the page that appears.
void BirthdayAutoSmsWidget::_retry_action() { _leave_transient(); }

void BirthdayAutoSmsWidget::_reset_transient() { _leave_transient(); }

void BirthdayAutoSmsWidget::_show_transient(const QString& text, bool loading, bool show_retry,
                                            bool show_new) {
    // The old frame is deleted later, not at once, because this call can come from a click on one
    // of its own buttons: retry leads through _load_status back to here, and the button must
    // outlive its own signal. Items that hold no widget are skipped.
    for (int i = transient_layout->count() - 1; i >= 0; --i)
        if (QWidget* w = transient_layout->itemAt(i)->widget()) w->deleteLater();
    auto* frame = new QFrame();
    frame->setStyleSheet(QStringLiteral(
        "background: #FFFFFF; border-radius: 12px; padding: 20px; border: 1px solid #E0E0E0;"));
    auto* column = new QVBoxLayout(frame);
    auto* label = new QLabel(text);
    // Service texts are shown as they are, never as markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("font-size: 14px; color: #333;"));
    column->addWidget(label);
    if (loading) column->addWidget(make_loader_label(QSize(48, 48)), 0, Qt::AlignCenter);
    auto* row = new QHBoxLayout();
    row->addStretch();
    // The two buttons of an error page share the centred row, while the single return button goes
    // straight into the column. All of them belong to the frame and disappear with it on the next
    // call.
    if (show_retry) {
        row->addWidget(_button(QStringLiteral("🔁 تلاش دوباره"), &BirthdayAutoSmsWidget::_retry_action,
                               QStringLiteral("retry")));
        row->addWidget(_button(QStringLiteral("❌ انصراف"), &BirthdayAutoSmsWidget::_reset_transient,
                               QStringLiteral("cancel")));
    }
    if (show_new)
        column->addWidget(_button(QStringLiteral("🔄 بازگشت"), &BirthdayAutoSmsWidget::_reset_transient,
                                  QStringLiteral("add")),
                          0, Qt::AlignCenter);
    row->addStretch();
    column->addLayout(row);
    transient_layout->addWidget(frame);
    // Switching here means that callers need only this one call to bring a message to the front,
    // whichever page was visible.
    stacked->setCurrentWidget(transient_page);
}

}  // namespace tavirel
