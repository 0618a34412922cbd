/*
 * Shows the timetable page, a status card with matching buttons above a grid of printable reports,
 * and drives the run that fills the timetable. A generate button sets is_generating, rebuilds the
 * page, and start_run makes a worker and hands it to the run. The run's signals bring back
 * progress, questions, errors and a final outcome; questions are put to the user in dialogs and
 * answered through run->answer. refresh_ui discards the scroll content and rebuilds it from
 * is_generating and the validator's status, so the flag must be right before it is called.
 */
#include "views/schedule/generate_schedule.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>
#include <utility>

#include "di/scheduler_providers.h"
#include "di/viewmodel_providers.h"
#include "logic/scheduler/run/hybrid_schedule_generator_worker.h"
#include "logic/scheduler/v1/strategy/can_use_half_assign_strategy.h"
#include "logic/scheduler/v1/validators/schedule_validator.h"
#include "logic/scheduler/v1/worker/schedule_generator_worker.h"
#include "logic/scheduler/v2/get_dynamic_batch_size.h"
#include "logic/scheduler/v3/worker/schedule_generator_worker_v3.h"
#include "models/support/user_error.h"
#include "utils/error_text.h"
#include "viewmodels/classroom_view_model.h"
#include "viewmodels/schedule_view_model.h"
#include "viewmodels/school_view_model.h"
#include "views/components/dialog/alert_dialog.h"
#include "views/components/dialog/confirm_dialog.h"
#include "views/components/dialog/message_box.h"
#include "views/components/header/header_bar.h"
#include "views/components/header/header_bar_manager.h"
#include "views/components/navigation_manager.h"
#include "views/components/progress_view.h"
#include "views/components/soft_color.h"
#include "views/components/style/button_style.h"
#include "views/components/style/scrollbar_styles.h"
#include "views/dashboard/components/box_item_card.h"
#include "views/schedule/components/teacher_demand_dialog.h"
#include "views/schedule/schedule_window_openers.h"
#include "views/teachers/define_teacher_tab.h"
#include "views/teachers/teachers_pdf_exporter.h"

namespace tavirel {

namespace {

using scheduler::GenerationRun;
using scheduler::v1::ScheduleStatus;

// Shown while a run is on. It is rich text, like the other message bodies below, so the tags are
// part of the wording and must stay balanced when it is edited.
const QString kGeneratingText = QStringLiteral(
    "⏳ <b style='color:#0275d8; font-size:1.1em;'>در حال تولید برنامه، لطفاً شکیبا باشید...</b><br><br>"
    "فرآیند تولید برنامه بسته به <b>تعداد کلاس\u200cها</b> و <b>روزهای قابل حضور معلمان</b>، ممکن است بین "
    "<b>۱ تا ۱۰ دقیقه</b> زمان ببرد. اگر اطلاعات معلمان به\u200cطور کامل و دقیق وارد شده باشد، نتیجه "
    "سریع\u200cتر آماده می\u200cشود. در صورتی که تعداد معلمان یا رشته\u200cهای مرتبط کافی نباشد، سیستم "
    "تلاش بیشتری برای تکمیل برنامه انجام می\u200cدهد که می\u200cتواند زمان بیشتری ببرد.<br><br>"
    "در طول این فرآیند، <b>انواع برنامه\u200cهای متنوع</b> به\u200cصورت خودکار ایجاد خواهند شد، از جمله:<br>"
    "• برنامه <b>معلم\u200cمحور</b><br>"
    "• برنامه <b>کلاس\u200cمحور</b><br>"
    "• برنامه <b>درس\u200cمحور</b><br>"
    "• برنامه <b>اختصاصی هر معلم</b><br>"
    "• برنامه با <span style='color:#5cb85c;'>سایز کوچک</span> برای <b>چاپ اقتصادی ویژه "
    "دانش\u200cآموزان</b><br><br>"
    "⚠️ <b>توجه:</b> لطفاً تا پایان عملیات، <u>این صفحه را "
    "نبندید</u> "
    "یا "
    "رفرش "
    "نکنید "
    "تا "
    "برنامه\u200cها "
    "به\u200cطور کامل و صحیح تولید شوند.");

// Shown by on_retry_result when the second, forced attempt came back with no patterns.
const QString kRetryEmptyText = QStringLiteral(
    "⚠️ حتی با تلاش دوباره در حالت <b style='color:red;'>اجباری</b>، "
    "همچنان "
    "تعدادی "
    "از "
    "کلاس\u200cها "
    "بدون "
    "برنامه باقی ماندند. سیستم <b>تاویرل</b> اکنون در حال انجام آخرین تلاش برای برنامه\u200cریزی این "
    "کلاس\u200cهاست.<br><br>"
    "⏳ لطفاً چند لحظه منتظر بمانید تا برنامه نهایی تولید شود.<br><br>"
    "📌 نکات مهم: - در صورتی که <b>دروس معلمان</b> و <b>روزهای حضور</b> به درستی تنظیم شده باشند، برنامه "
    "با کیفیت و کامل تولید خواهد شد. - از بخش <b>سازمان مدرسه</b> می\u200cتوانید اطلاعات معلمان را ویرایش "
    "کنید. - پس از تولید، امکان <b>ویرایش دستی برنامه</b> نیز برای شما وجود دارد.");

// Closing advice, shown in a modal alert after a completed run, an incomplete one, or one the user
// ended at the shortage report. A failed run does not show it.
const QString kEndAlertText = QStringLiteral(
    "<div style='color:#2c3e50;'>✅ <b>پردازش به پایان رسید</b><br><br>"
    "• اگر برنامه کامل نبود، <span style='color:#007bff;'>اندازه پردازش</span> را تغییر دهید و دوباره "
    "تلاش کنید.<br>"
    "• پیش از تلاش دوباره، <span style='color:#dc3545;'>برنامه قبلی</span> را پاک کنید.<br>"
    "• در صورت موفقیت، می\u200cتوانید برنامه را ویرایش کرده و مطابق نیاز خود تنظیم کنید.<br><br>"
    "🔎 <b>نکته:</b> با کلیک روی دکمه <span style='color:#17a2b8;'>«چینش و ویرایش گروهی معلمان»</span> از "
    "توزیع مناسب معلمان در روزها مطمئن شوید.</div>");

// Card text for the NOT_PREPARED status, where the card offers generating but neither editing nor
// deleting.
const QString kNoScheduleText = QStringLiteral(
    "⚠️ <b style='color:#d9534f;'>هنوز برنامه\u200cای برای کلاس\u200cها ایجاد "
    "نشده "
    "است.</b><br><br>"
    "برای شروع، پس از اطمینان از <b>تعریف کامل کلاس\u200cها، معلمان، روزهای حضور و دروس قابل تدریس</b>، "
    "می\u200cتوانید با کلیک روی دکمه زیر، برنامه اولیه را به\u200cصورت <b>خودکار</b> تولید کنید.<br>"
    "اگر اطلاعات به\u200cدرستی وارد شده باشد، برنامه به طور کامل و دقیق ساخته می\u200cشود.<br>"
    "در هر صورت، امکان <b>ویرایش دستی برنامه تولید شده</b> و <b>مدیریت تداخل\u200cها</b> نیز در اختیار "
    "شماست.<br>"
    "مزیت اصلی تولید برنامه در این بخش، امکان استفاده از آن در <b>سایر قسمت\u200cهای برنامه</b> است؛<br>"
    "از جمله <span style='color:#0275d8;'>چاپ برنامه در فرمت\u200cهای مختلف</span>، "
    "<span style='color:#5bc0de;'>پیشنهاد طرح سوالات،</span> <span style='color:#5cb85c;'>تهیه لیست مراقبین "
    "امتحانات</span> و <span style='color:#5bc0de;'>دفتر نمره و....</span>.<br>"
    "برای بهره\u200cمندی از این امکانات و قابلیت\u200cها، توصیه می\u200cشود پس از تولید برنامه اولیه، آن را "
    "<b>ویرایش و ذخیره</b> کنید تا تمامی قابلیت\u200cهای سیستم به بهترین شکل در اختیار شما قرار گیرد.<br>"
    "<b>نکته مهم:</b>پیش از تولید برنامه با انتخاب دکمه چینش و ویرایش گروهی از وجود تعداد کامل معلم برای هر "
    "روز اطمینان حاصل کنید، اگر معلم کافی تخصیص داده نشده می\u200cتوانید معلم فرضی ثبت کنید تا بعدا با معلم "
    "واقعی جایگزین کنید، اگر تمایل دارید روزهای خاص تعداد زنگ\u200cهای خالی داشته باشید در این صورت پس از "
    "تولید برنامه آن را بصورت دستی ویرایش کنید.<br>"
    "<b>پشتیبانی:</b>بطور خلاصه تا معلمان به اندازه کافی ثبت نشده باشند و برای هر درس معلم تعیین نشده "
    "باشد برنامه تولید شده مطابق فکر شما نخواهد بود باید به نوعی چیزی که در ذهن دارید را از طریق چینش "
    "معلمان را به برنامه منتقل کنید، لذا خواهشمند است به جهت دریافت پاسخگویی مناسب در این خصوص از تماس "
    "تلفنی با پشتیبانی پرهیز فرمائید و در صورت لزوم از منوی پشتیبانی پیام خود را در سامانه پاسخگویی ثبت "
    "فرمائید تا فرصت پاسخگویی مطلوب فراهم باشد.");

// Card text for the INCOMPLETE status. It advises both editing and clearing, which matches the
// buttons build_schedule_ready_ui adds beneath it.
const QString kIncompleteText = QStringLiteral(
    "⚠️ <b style='color:#a94442;'>برنامه فعلی نیاز به اصلاح دستی یا "
    "تولید "
    "دوباره "
    "پس "
    "از "
    "تکمیل "
    "اطلاعات "
    "معلمان دارد.</b><br><br>"
    "📌 یک <b>برنامه نیاز به اصلاح</b> از قبل وجود دارد که ممکن است شامل <b>تداخل\u200cها</b> یا <b>کمبود "
    "داده\u200cها</b> باشد.<br>"
    "پیشنهاد می\u200cشود برای بهبود، آن را <b>ویرایش</b> کرده یا در صورت نیاز <b>حذف</b> و <b>برنامه\u200cای "
    "جدید ایجاد</b> کنید.<br><br>"
    "🔧 <b>توصیه مهم:</b><br>"
    "از بخش <b>منوی سمت راست → سازمان مدرسه</b> وارد شوید و اطلاعات معلمان را با دقت بیشتری تکمیل کنید:"
    "<ul><li>✅ دروس قابل تدریس</li><li>✅ روزهای حضور</li><li>✅ ساعات در دسترس بودن</li></ul>"
    "🧩 <b>نکته:</b><br>"
    "برنامه بر اساس تنظیمات شما تولید می\u200cشود. در صورتی که:<br>"
    "- برای یک روز تعداد دبیر کافی نباشد، - ساعات حضور معلمان محدود باشد، - یا تخصص مناسب برای تدریس "
    "انتخاب نشده باشد، احتمال ایجاد <b>کلاس\u200cهای بدون برنامه</b> یا <b>تداخل</b> وجود خواهد داشت.<br><br>"
    "<b>هر دفعه تولید نتایج متفاوتی دارد، پس با شرایط فعلی چند بار پاک کرده و دوباره امتحان کنید.</b><br><br>"
    "✨ با تکمیل صحیح این اطلاعات، سیستم می\u200cتواند بهترین ترکیب ممکن را برای برنامه\u200cریزی تولید کند، "
    "پیش از تولید برنامه جدید خوکار بهتر است برنامه قبلی را پاک کنید.");

const QString kCompleteText = QStringLiteral(
    "✅ <b style='color:#3c763d;'>برنامه هفتگی با موفقیت تولید شده است.</b><br><br>"
    "شما هم\u200cاکنون یک <b>برنامه کامل و آماده</b> در اختیار دارید.<br>"
    "می\u200cتوانید آن را برای بررسی دقیق\u200cتر <b>ویرایش</b> کنید، در صورت نیاز <b>حذف</b> کرده یا مجدداً "
    "<b>برنامه جدیدی بسازید</b>.<br><br>"
    "همچنین می\u200cتوانید از امکانات اضافی مانند <span style='color:#5bc0de;'>چاپ در فرمت\u200cهای "
    "مختلف</span>، <span style='color:#5cb85c;'>نمایش برنامه اختصاصی برای هر معلم</span> و "
    "<span style='color:#f0ad4e;'>پیشنهاد مراقبین امتحانات</span> بهره\u200cمند شوید.");

// Gives a JSON value as plain text: strings without quotes, null as empty, the rest in JSON form.
// Callers escape the result before putting it into rich text.
QString json_text(const json::Json& value) {
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    if (value.is_null()) return QString();
    return QString::fromStdString(value.dump());
}

}  // namespace

// A replaceable factory shared by all pages. While it is empty start_run picks the built-in
// workers; once set, it is asked first, even before the check that a school exists.
GenerateSchedulePage::WorkerMaker& GenerateSchedulePage::worker_maker() {
    static WorkerMaker maker;
    return maker;
}

// Sets up the page in an order that matters: the report table and view models first, then the
// shared run with its signals, then the widgets, which read all of these while being built.
GenerateSchedulePage::GenerateSchedulePage() : QWidget(nullptr) {
    setLayoutDirection(Qt::RightToLeft);
    // Each entry holds a card's title, its subtitle and a key. The key must match one in the table
    // of open_report_view, because a key not found there makes the card's button do nothing.
    reports = {
        {QStringLiteral("برنامه کل کلاس\u200cمحور"), QStringLiteral("برنامه کل مدرسه در یک نگاه"),
         QStringLiteral("PrintableFullScheduleView")},
        {QStringLiteral("برنامه کل معلم محور"), QStringLiteral("برنامه کل با دسته\u200cبندی معلم"),
         QStringLiteral("PrintableFullTeacherScheduleView")},
        {QStringLiteral("برنامه کل درس محور"), QStringLiteral("برنامه کل با دسته\u200cبندی درس"),
         QStringLiteral("PrintableFullSubjectScheduleView")},
        {QStringLiteral("برنامه برای معلم"), QStringLiteral("چاپ برنامه برای هر معلم"),
         QStringLiteral("TeacherSchedulePanel")},
        {QStringLiteral("برنامه کلاس"), QStringLiteral("چاپ برنامه برای هر کلاس"),
         QStringLiteral("PrintableClassroomScheduleView")},
        {QStringLiteral("برنامه دانش\u200cآموز"),
         QStringLiteral("چاپ برنامه سایز کوچک برای دانش\u200cآموزان"),
         QStringLiteral("MultiPrintableScheduleForStudentsView")},
    };
    classroom_vm = get_classroom_viewmodel();
    schedule_vm = get_schedule_viewmodel();
    teacher_vm = get_teacher_viewmodel();
    day_vm = get_day_viewmodel();
    subject_vm = get_subject_viewmodel();
    school_vm = get_school_viewmodel();
    // The school is read once here and may be empty. The half-assign choice, the elementary check
    // and the workers all use this copy.
    school = school_vm->get_single_school();
    can_use_half_assign_strategy = scheduler::v1::can_use_half_assign_strategy(school);

    // A run started from an earlier page is still this page's to show.
    run = get_generation_run();
    // Must be set before setup_ui, since build_static_ui uses it to choose between the progress
    // view and the status card.
    is_generating = run->is_running();
    run->attach(this);
    connect(run.get(), &GenerationRun::progress, this, &GenerateSchedulePage::on_progress_update);
    // Both kinds of question arrive on one signal. Whichever handler takes it has to pass a
    // decision back through run->answer.
    connect(run.get(), &GenerationRun::question_asked, this,
            [this](GenerationRun::Question question, const json::Json& payload) {
                if (question == GenerationRun::Question::teacher_demand)
                    on_teacher_demand_report(payload);
                else
                    on_failed_classes_report(payload);
            });
    connect(run.get(), &GenerationRun::retry_result, this, &GenerateSchedulePage::on_retry_result);
    connect(run.get(), &GenerationRun::error, this, &GenerateSchedulePage::on_worker_error);
    connect(run.get(), &GenerationRun::finished, this, &GenerateSchedulePage::on_worker_finished);

    setup_ui();
    // This comes after the first build, so that build's status was worked out before the default
    // schedules were checked. showEvent rebuilds the page, and the status the user sees then takes
    // them into account.
    schedule_vm->check_or_create_default_schedules_for_all_classrooms();
}

GenerateSchedulePage::~GenerateSchedulePage() = default;

// Runs a step and turns an exception into an error box. Qt does not support exceptions leaving a
// slot or an event handler, so button clicks, showEvent and resizeEvent go through here. Work
// after the failing line in the step is skipped.
void GenerateSchedulePage::guarded(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& e) {
        message_box::critical(this, QStringLiteral("خطا"), error_text(e));
    } catch (...) {
        message_box::critical(this, QStringLiteral("خطا"), QStringLiteral("خطای ناشناخته"));
    }
}

// Builds the fixed frame once: the scroll area stays for the page's life, while scroll_content and
// scroll_layout are replaced on each refresh_ui. The grid is built last because it is appended
// below the card and the reports heading.
void GenerateSchedulePage::setup_ui() {
    main_layout = new QVBoxLayout(this);
    scroll = new QScrollArea;
    scroll->setStyleSheet(get_scrollbar_style());
    scroll->setWidgetResizable(true);
    scroll_content = new QWidget;
    scroll_layout = new QVBoxLayout(scroll_content);
    scroll->setWidget(scroll_content);
    main_layout->addWidget(scroll);
    set_header();
    build_static_ui();
    build_grid();
}

void GenerateSchedulePage::set_header() {
    HeaderBar* header = HeaderBarManager::get_header();
    // The header bar may not exist, in which case the page simply goes without a title.
    if (!header) return;
    header->set_title(QStringLiteral("برنامه کلاسی"));
    header->hide_wallet_view();
}

// Makes a new validator for each call, so the answer is worked out again from the view models
// instead of being kept between rebuilds.
scheduler::v1::ScheduleStatusResult GenerateSchedulePage::get_schedule_status() {
    scheduler::v1::ScheduleValidator validator(schedule_vm, teacher_vm, classroom_vm,
                                               can_use_half_assign_strategy);
    return validator.get_schedule_status();
}

// Fills the top of the scroll content with one card chosen by state, then the reports heading. It
// expects scroll_layout to be new and empty, as setup_ui and refresh_ui leave it.
void GenerateSchedulePage::build_static_ui() {
    auto* card = new QFrame;
    card->setStyleSheet(QStringLiteral("background-color: white; border-radius: 10px; padding: 5px;"));
    auto* card_layout = new QVBoxLayout(card);
    // The pointers are reset because the widgets of the previous build are on their way out.
    // progress_view stays null unless build_generating_ui makes one, and on_progress_update relies
    // on that null. The message container is ready before the branches below, which call
    // show_message on this page.
    message_card = nullptr;
    message_container = new QVBoxLayout;
    card_layout->addLayout(message_container);
    progress_view = nullptr;

    const scheduler::v1::ScheduleStatusResult status = get_schedule_status();
    // A run in progress outranks the stored status. Otherwise a half-filled timetable could bring
    // up the generate and delete buttons in the middle of a run.
    if (is_generating) {
        build_generating_ui(card_layout);
    } else {
        switch (status.status) {
            case ScheduleStatus::PRECONDITIONS_NOT_MET:
                build_preconditions_ui(card_layout, status.reasons);
                break;
            case ScheduleStatus::NOT_PREPARED:
                build_no_schedule_ui(card_layout);
                break;
            case ScheduleStatus::INCOMPLETE:
                build_schedule_ready_ui(card_layout, true);
                break;
            case ScheduleStatus::COMPLETE:
                build_schedule_ready_ui(card_layout, false);
                break;
        }
    }
    scroll_layout->addWidget(card);
    auto* heading = new QLabel(QStringLiteral("چاپ گزارش\u200cها"));
    heading->setStyleSheet(QStringLiteral("font-size: 24px; font-weight: bold; margin-top: 0px;"));
    scroll_layout->addWidget(heading);
}

// Adds one row of buttons suited to the state and the school. The generate and arrange buttons are
// there in both modes; edit and delete depend on the flags.
void GenerateSchedulePage::build_button_layout(QVBoxLayout* layout, bool include_edit, bool include_delete) {
    auto* frame = new QFrame;
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(12);
    row->setAlignment(Qt::AlignRight);
    // Makes a styled button and wires it to a member function through guarded, so an exception in
    // the handler ends as an error box. The click lambda copies slot, since it outlives this call.
    // The button is returned so that a caller can adjust it further.
    auto add = [&](const QString& caption, const QString& style, void (GenerateSchedulePage::*slot)()) {
        auto* button = new QPushButton(caption);
        button->setStyleSheet(style);
        connect(button, &QPushButton::clicked, this, [this, slot] { guarded([&] { (this->*slot)(); }); });
        row->addWidget(button);
        return button;
    };
    if (include_edit)
        add(QStringLiteral("✏️ ویرایش دستی"),
            button_style({.background_color = QStringLiteral("#1976D2")}),
            &GenerateSchedulePage::edit_schedule_btn_handle);
    // With no school this is false, so the full set of generators is offered and start_run then
    // refuses with its own message. An elementary school gets just the greedy generator, under a
    // different caption.
    const bool elementary = school && school_vm->is_elementary_school(*school);
    if (!elementary) {
        add(QStringLiteral("✨ تولید برنامه هوشمند"), button_style(QStringLiteral("soft_blue")),
            &GenerateSchedulePage::generate_schedule_handle_v2);
        add(QStringLiteral("🧩 تولید برنامه با الگو یاب"),
            button_style(QStringLiteral("calm_blue")), &GenerateSchedulePage::generate_schedule_handle_v3);
    }
    add(elementary ? QStringLiteral("🔄 تولید برنامه مقطع ابتدائی") : QStringLiteral("🔄 تکمیل کننده زنگ خالی"),
        button_style(QStringLiteral("add")), &GenerateSchedulePage::generate_schedule_handle_v1);
    add(QStringLiteral("🧩 چینش و ویرایش گروهی معلمان"),
        button_style(QStringLiteral("select")), &GenerateSchedulePage::display_arrange_dialog)
        ->setCursor(Qt::PointingHandCursor);
    if (include_delete)
        add(QStringLiteral("🗑️ پاک\u200cکردن کامل"), button_style(QStringLiteral("delete")),
            &GenerateSchedulePage::clear_schedule_handle);
    layout->addWidget(frame);
}

// Puts a progress view in the card, starting at 0 of 100 with a "getting ready" text. From here
// on, on_progress_update finds progress_view set and moves it.
void GenerateSchedulePage::build_generating_ui(QVBoxLayout* layout) {
    auto* container = new QWidget;
    auto* row = new QHBoxLayout(container);
    row->setContentsMargins(0, 20, 0, 20);
    row->setAlignment(Qt::AlignCenter);
    progress_view = new ProgressView(true, false);
    progress_view->setFixedWidth(1000);
    progress_view->update_progress(0, 100, QStringLiteral("در حال آماده\u200cسازی..."));
    row->addWidget(progress_view);
    layout->addWidget(container);
}

// Lists the reasons why generating cannot start and offers a way to the settings. No generate
// button is added, so a run cannot be started from this state's card.
void GenerateSchedulePage::build_preconditions_ui(QVBoxLayout* layout,
                                                  const std::vector<std::string>& reasons) {
    auto* frame = new QFrame;
    frame->setStyleSheet(QStringLiteral(
        "background-color: #ffebee; border: 1px solid #ef9a9a; border-radius: 8px; padding: 12px;"));
    auto* box = new QVBoxLayout(frame);
    box->setSpacing(8);
    auto* header = new QHBoxLayout;
    auto* icon = new QLabel(QStringLiteral("⛔"));
    icon->setStyleSheet(QStringLiteral("font-size: 16px;"));
    auto* title =
        new QLabel(QStringLiteral("برای تولید برنامه، ابتدا خطا\u200cهای زیر را بررسی و اصلاح کنید:"));
    title->setStyleSheet(QStringLiteral("color: #b71c1c; font-size: 15px; font-weight: bold;"));
    header->addWidget(icon);
    header->addWidget(title);
    header->addStretch();
    box->addLayout(header);
    for (const std::string& reason : reasons) {
        auto* label = new QLabel(QStringLiteral("• ") + QString::fromStdString(reason));
        // Plain text keeps a reason that contains markup characters from being read as HTML;
        // QLabel would otherwise guess the format from the content.
        label->setTextFormat(Qt::PlainText);
        label->setStyleSheet(QStringLiteral("color: #d32f2f; font-size: 13px; margin-right: 5px;"));
        box->addWidget(label);
    }
    auto* button = new QPushButton(QStringLiteral("⚙️ تنظیمات پایه"));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { padding: 8px 24px; font-size: 14px; background-color: #f44336; color: white;"
        " border: none; border-radius: 6px; } QPushButton:hover { background-color: #e53935; }"));
    connect(button, &QPushButton::clicked, this, &GenerateSchedulePage::open_configuration_page);
    box->addWidget(button, 0, Qt::AlignRight);
    layout->addWidget(frame);
}

// Nothing has been generated yet, so edit and delete are left out and the generators and the
// arrange button remain.
void GenerateSchedulePage::build_no_schedule_ui(QVBoxLayout* layout) {
    show_message(*this, kNoScheduleText, QStringLiteral("error"), false);
    build_button_layout(layout, false, false);
}

// Serves both finished states. They differ in the message and its colour kind; the buttons are the
// same.
void GenerateSchedulePage::build_schedule_ready_ui(QVBoxLayout* layout, bool incomplete) {
    if (incomplete)
        show_message(*this, kIncompleteText, QStringLiteral("error"), false);
    else
        show_message(*this, kCompleteText, QStringLiteral("success"), false);
    build_button_layout(layout);
}

// ---- runs -----------------------------------------------------------------

bool GenerateSchedulePage::refuse_when_busy() {
    // Both checks are needed. The flag is already up before the run starts, for instance while the
    // settings dialog of the smart generator is open. The run itself may still be active after the
    // flag went down, as when the user declines at the shortage report.
    if (!is_generating && !run->is_running()) return false;
    message_box::information(this, QStringLiteral("در حال ساخت"),
                             QStringLiteral("برنامه در حال تولید است. لطفاً صبر کنید."));
    return true;
}

void GenerateSchedulePage::show_generating_message() {
    show_message(*this, kGeneratingText, QStringLiteral("info"), false);
}

// Starts the greedy generator, which takes no settings. The flag goes up before refresh_ui so that
// the rebuild draws the progress view, and the message comes after it because the rebuild replaces
// the message container. The other two handlers keep the same order.
void GenerateSchedulePage::generate_schedule_handle_v1() {
    if (refuse_when_busy()) return;
    is_generating = true;
    refresh_ui();
    show_generating_message();
    start_run(Generator::greedy, {});
}

// Starts the pattern finder in the same steps as the greedy generator, also without settings.
void GenerateSchedulePage::generate_schedule_handle_v3() {
    if (refuse_when_busy()) return;
    is_generating = true;
    refresh_ui();
    show_generating_message();
    start_run(Generator::pattern_finder, {});
}

// Starts the smart generator once the user has confirmed its settings. The page already shows the
// generating state while the dialog is open, so closing the dialog has to undo that.
void GenerateSchedulePage::generate_schedule_handle_v2() {
    if (refuse_when_busy()) return;
    is_generating = true;
    refresh_ui();
    show_generating_message();
    const auto classrooms = classroom_vm->get_all_classrooms();
    // The count is held at 1 or more: with no classrooms it is 1, with 12 it is 12. It feeds both
    // the proposed batch size and the dialog.
    const int count = classrooms.empty() ? 1 : static_cast<int>(classrooms.size());
    const int proposed = scheduler::v2::get_dynamic_batch_size(count, 2, 20);
    QPointer<GenerateSchedulePage> self(this);
    SchedulerConfigDialog dialog(proposed, 2, count, 3, true, true, true, this);
    const int result = dialog.exec();
    if (!self) return;
    if (result != QDialog::Accepted) {
        // Closed without starting: nothing runs, so the page is idle again.
        is_generating = false;
        refresh_ui();
        return;
    }
    // The batch size and the advanced settings travel together to start_run, where the smart
    // generator unpacks them into its worker's arguments.
    start_run(Generator::smart, {dialog.get_value(), dialog.get_advanced_settings()});
}

// Makes the worker for the chosen generator and passes it on. The factory from worker_maker comes
// first, then the check for a school, and only then the built-in kinds, which dereference school
// and so depend on that check. Callers have already raised is_generating and redrawn the page.
void GenerateSchedulePage::start_run(Generator generator, const SmartSettings& smart) {
    scheduler::GeneratorWorkerBase* worker = nullptr;
    try {
        if (auto& maker = worker_maker()) {
            worker = maker(generator, smart);
        } else if (!school) {
            throw UserError<>("مدرسه\u200cای ثبت نشده است.");
        } else if (generator == Generator::greedy) {
            worker = new scheduler::v1::ScheduleGeneratorWorker(classroom_vm, schedule_vm, teacher_vm, day_vm,
                                                                subject_vm, *school);
        } else if (generator == Generator::smart) {
            worker = new scheduler::v2::HybridScheduleGeneratorWorker(
                classroom_vm, schedule_vm, teacher_vm, day_vm, subject_vm, *school, smart.batch_size,
                smart.settings.max_subject_slots_per_day, smart.settings.avoid_subject_repeat_per_day,
                smart.settings.enforce_same_teacher_for_subject, {}, nullptr, get_solver_viewmodels());
        } else {
            worker = new scheduler::v3::ScheduleGeneratorWorkerV3(classroom_vm, schedule_vm, teacher_vm,
                                                                  day_vm, subject_vm, *school);
        }
    } catch (const std::exception& e) {
        // No run has begun, so the flag must drop before the rebuild; otherwise the page would
        // keep showing progress for a run that does not exist. The error box comes last, over a
        // page that is idle again.
        is_generating = false;
        refresh_ui();
        message_box::critical(this, QStringLiteral("خطا"),
                              QStringLiteral("تولید برنامه آغاز نشد:\n") + error_text(e));
        return;
    }
    setup_worker(worker);
}

// Hands the worker to the run. If the run does not accept it, the page goes back to idle, undoing
// what the generate handler drew in advance.
void GenerateSchedulePage::setup_worker(scheduler::GeneratorWorkerBase* worker) {
    if (!run->start(worker)) {
        is_generating = false;
        refresh_ui();
    }
}

void GenerateSchedulePage::on_progress_update(int percent, const QString& message) {
    // Progress can arrive while the card shows something other than the progress view, so the
    // pointer is checked. percent is taken out of 100.
    if (progress_view) progress_view->update_progress(percent, 100, message);
}

// Asks whether to go on despite the shortage and passes the answer to the run. True lets it
// continue. False stops it, and the page turns idle at once instead of waiting for the finished
// signal.
void GenerateSchedulePage::on_teacher_demand_report(const json::Json& payload) {
    QPointer<GenerateSchedulePage> self(this);
    const bool decision = show_teacher_demand_dialog(payload, school);
    // The dialog runs its own event loop, during which the page may be destroyed. After that no
    // member may be touched, not even run.
    if (!self) return;
    run->answer(decision);
    if (!decision) {
        // Remembers that the stop was the user's own choice. on_worker_finished reads this to tell
        // it from other stops and to close the run with the normal ending.
        declined_shortage_ = true;
        is_generating = false;
        guarded([this] { refresh_ui(); });
    }
}

// Builds the question about classes that got no timetable. The count and the names come from the
// same loop, so two entries named A and B give 2 and "A | B". An entry that is not an object still
// counts but has an empty name, and a value that is not an array gives 0.
QString GenerateSchedulePage::failed_classes_text(const json::Json& failed_classes) {
    QStringList names;
    int count = 0;
    if (failed_classes.is_array()) {
        for (const auto& entry : failed_classes) {
            ++count;
            names << escape_html(entry.is_object() ? json_text(entry.value("name", json::Json()))
                                                   : QString());
        }
    }
    // The two-argument form of arg fills both places in one pass, so a class name that itself
    // contains "%1" or "%2" is left as it is. It takes strings, which is why the count is
    // converted first.
    return QStringLiteral(
               "<div style='font-family: Tahoma; font-size: 13px; line-height: 1.6;'>"
               "⚠️ <b>%1 کلاس برنامه\u200cریزی نشدند:</b>"
               "<div style='margin: 6px 0; padding: 8px; border: 1px solid #ccc; border-radius: 6px; "
               "background: #f9f9f9; max-height: 120px; overflow-y: auto;'>%2</div>"
               "<p style='margin-top: 12px;'>آیا می\u200cخواهید پیش از نهایی سازی، سیستم یک\u200cبار دیگر "
               "برای "
               "کلاس\u200cهای باقیمانده با حالت <b style='color:red;'>اجباری</b> تلاش کند؟</p>"
               "<span style='color: grey; font-size: 12px;'>(در این روش سخت\u200cگیری کمتری در "
               "برنامه\u200cریزی "
               "اعمال می\u200cشود اما برنامه مطابق ذهن شما نخواهد بود مثلا ممکن است معلم غیر تخصصی به درسی "
               "تخصیص داده شود.)</span></div>")
        .arg(QString::number(count), names.join(QStringLiteral(" | ")));
}

// Asks whether to try the remaining classes once more in forced mode and passes yes or no to the
// run. The choice is read from the dialog's result field, not from what exec() returns.
void GenerateSchedulePage::on_failed_classes_report(const json::Json& failed_classes) {
    QPointer<GenerateSchedulePage> self(this);
    ConfirmDialog dialog(failed_classes_text(failed_classes));
    dialog.exec();
    const bool retry = dialog.result;
    // As with the shortage report, the page may have gone while the dialog was open, so it is
    // checked before run is used.
    if (!self) return;
    run->answer(retry);
}

void GenerateSchedulePage::on_retry_result(const json::Json& patterns) {
    // An empty list means the forced attempt placed nothing more, and the user is told. A list
    // with entries needs no message here.
    if (patterns.empty()) show_message(*this, kRetryEmptyText, QStringLiteral("warning"));
}

void GenerateSchedulePage::on_worker_error(const QString& error_msg) {
    // Reports the error and leaves the page's state alone. The flag and the card are reset in
    // on_worker_finished.
    message_box::critical(this, QStringLiteral("خطا"), error_msg);
}

QString GenerateSchedulePage::failed_text() {
    return QStringLiteral(
        "❌ تولید برنامه با خطا پایان یافت. آنچه تا این لحظه ذخیره شده بود نمایش داده "
        "می\u200cشود.");
}

QString GenerateSchedulePage::finished_text() { return QStringLiteral("🎉 تولید برنامه به پایان رسید."); }

// Ends the run on the page's side. The flag drops first, outside guarded, so the page counts as
// idle even if showing the result throws.
void GenerateSchedulePage::on_worker_finished(GenerationRun::Outcome outcome) {
    is_generating = false;
    // Reads and clears the mark in one step, so a decline in this run cannot colour the outcome of
    // the next one.
    const bool declined = std::exchange(declined_shortage_, false);
    guarded([&] {
        // A run the user ended at the shortage report ends as any other.
        if (outcome == GenerationRun::Outcome::completed ||
            (outcome == GenerationRun::Outcome::stopped && declined)) {
            show_message(*this, finished_text(), QStringLiteral("success"));
            refresh_ui();
            AlertDialog(kEndAlertText).exec();
            return;
        }
        // A partial or failed run never reads as a success; a run stopped
        // otherwise (the program quitting) only shows the page again.
        refresh_ui();
        // Incomplete shows the run's own summary plus the closing advice, while failed shows just
        // its error text. A stop without a declined shortage matches neither branch and leaves the
        // rebuilt page without a message.
        if (outcome == GenerationRun::Outcome::incomplete) {
            show_message(*this, run->incomplete_summary(), QStringLiteral("warning"));
            AlertDialog(kEndAlertText).exec();
        } else if (outcome == GenerationRun::Outcome::failed) {
            show_message(*this, failed_text(), QStringLiteral("error"));
        }
    });
}

// Clears subjects and teachers from the timetable after a confirmation. An answer other than Yes
// changes nothing. On an error the handler returns before the success message and the rebuild.
void GenerateSchedulePage::clear_schedule_handle() {
    const auto answer = message_box::question(this, QStringLiteral("حذف برنامه"),
                                              QStringLiteral("آیا از حذف کامل برنامه فعلی اطمینان دارید؟"),
                                              QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes) return;
    try {
        schedule_vm->clear_subjects_and_teachers();
    } catch (const std::exception& e) {
        message_box::critical(
            this, QStringLiteral("خطا"),
            QStringLiteral("پاک\u200cکردن برنامه ممکن نشد؛ برنامه همان\u200cطور که بود مانده "
                           "است: ") +
                error_text(e));
        return;
    }
    message_box::information(this, QStringLiteral("حذف شد"), QStringLiteral("برنامه با موفقیت حذف شد."));
    refresh_ui();
}

// Replaces the whole scroll content and builds it again from the current state. It is often called
// from a click on a button inside that content, which decides how the old widgets are removed.
void GenerateSchedulePage::refresh_ui() {
    // The old grid belongs to the content being discarded, so the pointer is dropped now;
    // build_grid sets it again at the end.
    grid = nullptr;
    // Top-level widgets are detached and deleted later, because one of them may hold the button
    // whose click is still being handled. They must be detached before setWidget, which destroys
    // the previous content with its remaining children at once. Taking away a parent also removes
    // the widget from the layout, so the loop counts down to keep the remaining indexes valid.
    for (int i = scroll_layout->count() - 1; i >= 0; --i) {
        QLayoutItem* item = scroll_layout->itemAt(i);
        if (QWidget* w = item->widget()) {
            w->setParent(nullptr);
            w->deleteLater();
        }
    }
    scroll_content->deleteLater();
    scroll_content = new QWidget;
    scroll_layout = new QVBoxLayout(scroll_content);
    scroll->setWidget(scroll_content);
    build_static_ui();
    build_grid();
}

// ---- report cards and launchers --------------------------------------------

int GenerateSchedulePage::grid_columns(int width) { return width < 600 ? 1 : width < 900 ? 2 : 3; }

// Makes one card whose button opens the report for the key. The key is copied into the lambda,
// since the reference is gone by the time of a click.
ItemCard* GenerateSchedulePage::create_report_card(const QString& title, const QString& description,
                                                   const QString& key) {
    return new ItemCard(title, description, generate_soft_color(), QStringLiteral("« چاپ برنامه »"),
                        [this, key] { guarded([&] { open_report_view(key); }); });
}

// Lays out the report cards for the current width. It first removes a grid left in the layout, so
// it can be called again on a resize without doubling the cards. After refresh_ui the layout is
// new and there is no grid to remove.
void GenerateSchedulePage::build_grid() {
    for (int i = scroll_layout->count() - 1; i >= 0; --i) {
        // Widget items such as the card and the heading have no layout, so the cast gives null and
        // they are passed over.
        auto* old = qobject_cast<QGridLayout*>(scroll_layout->itemAt(i)->layout());
        if (!old) continue;
        while (old->count() > 0) {
            QLayoutItem* item = old->takeAt(0);
            if (QWidget* w = item->widget()) {
                w->setParent(nullptr);
                w->deleteLater();
            }
            // takeAt hands the layout item to the caller, so it is deleted here. The widget is
            // separate from its item and is deleted later by the event loop.
            delete item;
        }
        // removeItem takes the grid out of its parent without deleting it, so the delete must
        // follow.
        scroll_layout->removeItem(old);
        delete old;
    }
    grid = new QGridLayout;
    grid->setSpacing(16);
    // One column below 600 pixels, two from 600 to 899 and three from 900 up. With three columns
    // the card at index 4 lands in row 1, column 1, counting from zero.
    const int columns = grid_columns(width());
    for (int i = 0; i < static_cast<int>(reports.size()); ++i) {
        const ReportEntry& entry = reports[static_cast<std::size_t>(i)];
        grid->addWidget(create_report_card(entry.title, entry.subtitle, entry.key), i / columns, i % columns);
    }
    scroll_layout->addLayout(grid);
}

// Keeps at most one report or editor window open from this page: the previous one is closed and
// deleted later. Passing the window already held leaves it open.
void GenerateSchedulePage::set_report_window(QWidget* window) {
    if (report_window && report_window != window) {
        report_window->close();
        report_window->deleteLater();
    }
    report_window = window;
}

// Opens the window for a report card. The table stores functions that return the openers, not the
// openers themselves, so an opener registered after the first call is still found.
void GenerateSchedulePage::open_report_view(const QString& report_key) {
    static const std::vector<std::pair<QString, ScheduleWindowOpener& (*)()>> views = {
        {QStringLiteral("PrintableFullScheduleView"), &full_schedule_opener},
        {QStringLiteral("PrintableFullTeacherScheduleView"), &full_teacher_schedule_opener},
        {QStringLiteral("PrintableFullSubjectScheduleView"), &full_subject_schedule_opener},
        {QStringLiteral("TeacherSchedulePanel"), &teacher_print_opener},
        {QStringLiteral("PrintableClassroomScheduleView"), &class_print_opener},
        {QStringLiteral("MultiPrintableScheduleForStudentsView"), &student_print_opener},
    };
    for (const auto& [key, opener_of] : views) {
        if (key != report_key) continue;
        ScheduleWindowOpener& opener = opener_of();
        // An unset opener and an opener that returns no window end the same way, with the notice.
        // The window held so far then stays open, because set_report_window has not been reached.
        QWidget* window = opener ? opener() : nullptr;
        if (!window) {
            AlertDialog(later_version_notice(), this).exec();
            return;
        }
        set_report_window(window);
        window->setWindowTitle(report_key);
        window->showMaximized();
        return;
    }
}

void GenerateSchedulePage::edit_schedule_btn_handle() {
    ScheduleEditorOpener& opener = schedule_editor_opener();
    // The editor window can outlive the page, so its callback holds a guarded pointer and does
    // nothing once the page is gone. While the page exists, the callback rebuilds it to show what
    // was edited.
    QPointer<GenerateSchedulePage> self(this);
    QWidget* editor = opener ? opener([self] {
        if (self) self->guarded([&] { self->refresh_ui(); });
    })
                             : nullptr;
    if (!editor) {
        AlertDialog(later_version_notice(), this).exec();
        return;
    }
    // The former window is closed only after the new editor exists, so a missing editor does not
    // cost the user the window already open.
    set_report_window(editor);
    editor->setWindowTitle(QStringLiteral("ویرایش"));
    editor->showMaximized();
}

// Opens the group arrangement for the school, telling the opener whether it is an elementary one.
// Without a school the click has no effect; without an opener the notice appears.
void GenerateSchedulePage::display_arrange_dialog() {
    if (!school) return;
    const bool elementary = school_vm->is_elementary_school(*school);
    if (auto& opener = DefineTeacherTab::arrange_dialog_opener()) {
        opener(*school, elementary);
        return;
    }
    AlertDialog(later_version_notice(), this).exec();
}

void GenerateSchedulePage::open_configuration_page() {
    // The switch of page waits 100 ms, so it runs from the event loop after the click handler has
    // returned. The lambda captures nothing and so does not depend on this page still existing.
    QTimer::singleShot(100, [] { NavigationManager::go_to(QStringLiteral("org")); });
}

// Rebuilds on each show, so changes made on other pages, such as to teachers or classes, are
// reflected in the status card when the user comes back.
void GenerateSchedulePage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    guarded([this] { refresh_ui(); });
}

// Rebuilds just the grid, as the number of columns depends on the width. The status card is left
// in place, which keeps its message and the progress view through a resize.
void GenerateSchedulePage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    guarded([this] { build_grid(); });
}

}  // namespace tavirel
