/*
 * Builds the home page inside one scroll area and rebuilds its column at every show. Control runs
 * from showEvent to setup_ui, which swaps in an empty column, adds the first rows and leaves the
 * rest to build_next_row, a chain of zero-delay timers. The chain depends on build_, which tells a
 * stale timer from a current one, and next_row_, which says what comes next or that the build is
 * over. An exception in a row becomes a notice in the column. The certificate card leads from the
 * student picker to the enrollment dialog, both run through run_dialog.
 */
#include "views/dashboard/dashboard.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <random>
#include <utility>

#include "di/student_record_providers.h"
#include "di/viewmodel_providers.h"
#include "utils/date_time_service.h"
#include "utils/error_text.h"
#include "viewmodels/classroom_from_students_view_model.h"
#include "viewmodels/grade_view_model.h"
#include "viewmodels/major_view_model.h"
#include "viewmodels/school_view_model.h"
#include "viewmodels/student_view_model.h"
#include "views/components/dialog/alert_dialog.h"
#include "views/components/dialog/student_selection_dialog.h"
#include "views/components/header/header_bar.h"
#include "views/components/header/header_bar_manager.h"
#include "views/components/message_card.h"
#include "views/components/navigation_manager.h"
#include "views/components/rotated_background.h"
#include "views/components/soft_color.h"
#include "views/components/style/scrollbar_styles.h"
#include "views/dashboard/components/box_item_card.h"
#include "views/dashboard/components/daily_schedule_box.h"
#include "views/dashboard/components/motivation_box/box_motivation.h"
#include "views/dashboard/components/today_birthdays_box.h"
#include "views/id_card_score_sheet/student_card_slideshow.h"
#include "views/sms/tab_archive.h"
#include "views/student_payments/student_payment_view.h"
#include "views/students/attendance/students_with_absent.h"
#include "views/students/discipline_step/students_with_disciplinary_steps.h"
#include "views/students/enrollment_certificate/enrollment_certificate_dialog.h"
#include "views/students/scores/recent_scores_box.h"
#include "views/students/student_slide_show.h"
#include "views/students/student_window_openers.h"
#include "views/students/students_list.h"
#include "views/teachers/teacher_list.h"

namespace tavirel {

namespace {

// Must match the cases in add_row. kRows + 1, that is 12, is the value of next_row_ that means no
// row is left to add, whether the rows ran out or one failed.
constexpr int kRows = 11;
// Rows built while the page is shown; the rest follow one per turn.
constexpr int kFirstRows = 2;

// Takes the layout apart with every widget and layout in it.
void discard(QLayout* layout) {
    // A layout that is not yet set on a widget does not own the widgets in it, so deleting the
    // layout alone would leak them. takeAt hands each item over, and the loop ends when it returns
    // null.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QLayout* inner = item->layout()) {
            // A nested layout is its own QLayoutItem, so this call has already freed item when it
            // returns. Going on to the deletes below would free it twice.
            discard(inner);
            continue;
        }
        // For a spacer widget() is null and this delete does nothing.
        delete item->widget();
        delete item;
    }
    delete layout;
}

// A row's layout while it is built: a row that fails half-way goes with
// all that it held instead of being left without an owner.
template <typename L>
class RowUnderway {
public:
    RowUnderway() : layout_(new L()) {}
    ~RowUnderway() {
        if (layout_) discard(layout_);
    }
    // A copy would leave two owners that discard the same layout.
    RowUnderway(const RowUnderway&) = delete;
    RowUnderway& operator=(const RowUnderway&) = delete;
    L* operator->() const { return layout_; }
    // Hands the row to the caller and nulls the pointer, so the destructor no longer takes it
    // apart. Call it last: operator-> returns null afterwards.
    L* release() { return std::exchange(layout_, nullptr); }

private:
    L* layout_;
};

// The title above each row; row 1 and row 4 have none.
QString row_title(int index) {
    // The numbers are those of the switch in add_row, so moving a row means changing both. An
    // empty title makes add_row leave the label out.
    switch (index) {
        case 2:
            return QStringLiteral("امکانات پرطرفدار");
        case 3:
            return QStringLiteral("دانش\u200Cآموزان");
        case 5:
            return QStringLiteral("حضور و غیاب\u200Cهای اخیر");
        case 6:
            return QStringLiteral("تولدهای امروز");
        case 7:
            return QStringLiteral("پیامک\u200Cهای اخیر و شماره تماس\u200Cها");
        case 8:
            return QStringLiteral("مدیریت هوشمندانه پرداخت\u200Cها");
        case 9:
            return QStringLiteral("کارت شناسایی دانش\u200Cآموز");
        case 10:
            return QStringLiteral("لیست دبیران");
        case 11:
            return QStringLiteral("دانش\u200Cآموزان در حال پیگیری انضباطی");
        default:
            return QString();
    }
}

// Between two paragraphs of a card: two line breaks and an indent.
const QString kParagraph = QStringLiteral("\n\n        ");

ItemCard* card(const QString& title, const QString& value, const QString& button_text,
               std::function<void()> action, std::optional<QString> color = std::nullopt, bool wrap = false,
               std::optional<int> max_height = std::nullopt) {
    // The argument of value_or is evaluated first, so generate_soft_color runs even when a colour
    // is given. A caller that wants wrap or max_height without a fixed colour passes std::nullopt
    // in its place.
    return new ItemCard(title, value, color.value_or(generate_soft_color()), button_text, std::move(action),
                        wrap, max_height);
}

std::function<void()> to_page(const char* page_id) {
    // The callback holds its own QString, so it does not depend on page_id staying valid until the
    // button is pressed. It needs no page pointer because go_page is static.
    const QString id = QString::fromLatin1(page_id);
    return [id] { Dashboard::go_page(id); };
}

QVBoxLayout* side_column(QWidget* widget) {
    // The column has no parent until the caller adds it to a row. The widget is constructed before
    // this call starts, so a widget constructor that throws leaves no column behind.
    auto* column = new QVBoxLayout();
    column->addWidget(widget);
    return column;
}

int run_dialog(QDialog& dialog) {
    // The hook's return value stands for the dialog's result: the picker's caller goes on only
    // when it equals QDialog::Accepted.
    auto& hook = Dashboard::exec_hook();
    return hook ? hook(dialog) : dialog.exec();
}

std::mt19937& random_engine() {
    // Seeded once per process. Both shuffles advance the same engine, so a rebuild continues the
    // random sequence instead of repeating it.
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

}  // namespace

std::function<int(QDialog&)>& Dashboard::exec_hook() {
    // One hook serves the whole process and is returned by reference, so a caller can assign or
    // clear it. It stays set until cleared, also for pages made later. The AlertDialog calls below
    // use exec directly and do not pass through it.
    static std::function<int(QDialog&)> hook;
    return hook;
}

Dashboard::Dashboard(QWidget* parent) : QWidget(parent) {
    // No row is built here; the first showEvent does that.
    student_vm = get_student_viewmodel();
    school_vm = get_school_viewmodel();
    grade_vm = get_grade_viewmodel();
    major_vm = get_major_viewmodel();
    classroom_from_student_vm = get_classroom_from_students_viewmodel();
    // Read once for the life of the page: rebuilds reuse this copy for the header and the
    // certificate. It may be empty, which both of those allow for.
    school = school_vm->get_single_school();
    // The page keeps a plain pointer to the shared service, passes it to the panels and the
    // schedule box, and does not delete it.
    dt = &AccurateDateTimeService::instance(true);
}

Dashboard::~Dashboard() {
    // The dialog is created without being given this page as parent, so it is deleted by hand. The
    // QPointer is null if the dialog has already been destroyed.
    if (dialog_enrollment) delete dialog_enrollment.data();
}

void Dashboard::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh_ui();
}

void Dashboard::refresh_ui() { setup_ui(); }

void Dashboard::setup_ui() {
    // The layout and the scroll area are made at the first call and kept; later calls replace just
    // the widget inside. Qt refuses a second layout on a widget that has one.
    if (!main_layout_) {
        main_layout_ = new QVBoxLayout(this);
        scroll_ = new QScrollArea();
        scroll_->setWidgetResizable(true);
        scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll_->setStyleSheet(get_scrollbar_style());
        main_layout_->addWidget(scroll_);
    }
    // The earlier build goes when control returns to the event loop: this
    // show may come while one of its dialogs runs.
    if (QWidget* old = scroll_->takeWidget()) {
        // takeWidget has given up ownership of the old column, so it must be disposed of here.
        old->hide();
        old->deleteLater();
    }
    content = new QWidget();
    // The layout has to be on content before setWidget: Qt does not show a scroll area's widget
    // properly when its layout comes later.
    column_ = new QVBoxLayout(content);
    scroll_->setWidget(content);

    // Gives this build its own number. If the page is shown again while build 1 still has rows to
    // add, build_ becomes 2, and the queued timer that carries 1 returns without touching the new
    // column.
    const int build = ++build_;
    // Normally rows 1 and 2 are added here and next_row_ ends at 3. If one of them fails,
    // next_row_ becomes 12, which ends the loop and also keeps the timer below from starting; the
    // picker then waits for its first use.
    next_row_ = 1;
    while (next_row_ <= kFirstRows)
        if (!add_row(next_row_++)) next_row_ = kRows + 1;
    set_header();
    // Passing this as context drops the timer if the page is destroyed first.
    if (next_row_ <= kRows) QTimer::singleShot(0, this, [this, build] { build_next_row(build); });
}

StudentSelectionDialog* Dashboard::picker() {
    // If the constructor throws, the pointer stays null and the next call tries again. The dialog
    // is a child of the page and not of content, so it survives rebuilds and is deleted with the
    // page.
    if (!student_selection_dialog) student_selection_dialog = new StudentSelectionDialog(false, this);
    return student_selection_dialog;
}

void Dashboard::build_next_row(int build) {
    // Without this check, every show during a running build would leave one more chain of timers
    // working on the same column.
    if (build != build_) return;
    if (next_row_ > kRows) {
        // The picker's list of every student comes last, in a turn of its
        // own: a school of a thousand students takes a third of a second.
        make_picker_quietly();
        // No further timer is queued, so the chain ends here.
        return;
    }
    // After the two rows of setup_ui, rows 3 to 11 take nine turns and the tenth makes the picker.
    // A row that fails sets next_row_ to 12, so the next turn goes straight to the picker.
    if (!add_row(next_row_++)) next_row_ = kRows + 1;
    QTimer::singleShot(0, this, [this, build] { build_next_row(build); });
}

// Before the first show next_row_ is 0 and the subtraction would give 12, hence the test of
// build_. Right after a show the result is 12 - 3 = 9. It is also 0 after a failed row, although
// the rows below were not made.
int Dashboard::rows_pending() const { return build_ == 0 ? 0 : kRows + 1 - next_row_; }

void Dashboard::finish_build() {
    // Before the first show there is no column to add to, so build_ must not be 0. The number is
    // left unchanged, so a timer still queued passes its check, finds next_row_ at 12 and gets the
    // picker that already exists.
    while (build_ != 0 && next_row_ <= kRows)
        if (!add_row(next_row_++)) next_row_ = kRows + 1;
    make_picker_quietly();
}

void Dashboard::make_picker_quietly() {
    // This runs from a timer callback, and Qt does not support exceptions that pass through its
    // event loop.
    try {
        picker();
    } catch (const std::exception& e) {
        // Told when the card is used, which tries again.
        std::printf("❌ [Dashboard] student picker: %s\n", e.what());
        std::fflush(stdout);
    }
}

bool Dashboard::add_row(int index) {
    try {
        // The title goes in before the row is built, so a failed row leaves its title standing
        // above the notice. If row 5 throws, rows 1 to 4 stay, then come the title of row 5 and
        // the error card, and rows 6 to 11 are missing.
        const QString title = row_title(index);
        if (!title.isEmpty()) column_->addWidget(build_title(title));
        switch (index) {
            case 1:
                column_->addLayout(build_top_row());
                break;
            case 2:
                // The one row that is a widget with its own layout inside, so it is added with
                // addWidget.
                column_->addWidget(build_features_row());
                break;
            case 3:
                column_->addLayout(build_students_list());
                break;
            case 4:
                column_->addLayout(recent_sores());
                break;
            case 5:
                column_->addLayout(recent_attendance());
                break;
            case 6:
                column_->addLayout(build_students_birth_day());
                break;
            case 7:
                column_->addLayout(build_recent_sms_list());
                break;
            case 8:
                column_->addLayout(build_recent_payments());
                break;
            case 9:
                column_->addLayout(build_card_demo_preview());
                break;
            case 10:
                column_->addLayout(build_teachers_row());
                break;
            case 11:
                column_->addLayout(build_recent_discipline_steps());
                break;
            default:
                break;
        }
        return true;
    } catch (const std::exception& e) {
        // The rows above stay; the rest of this build is not made.
        std::printf("❌ [Dashboard] row %d: %s\n", index, e.what());
        std::fflush(stdout);
        column_->addWidget(new MessageCard(QStringLiteral("خطا در بارگذاری ادامه صفحه: ") + error_text(e),
                                           QStringLiteral("error")));
        // The callers answer false by setting next_row_ to kRows + 1.
        return false;
    }
}

void Dashboard::set_header() {
    HeaderBar* header = HeaderBarManager::get_header();
    if (!header) return;
    header->set_title(QStringLiteral("🌞 تاویرل "));
    QString name;
    // Without a school the name stays empty. With one, type and name are joined by a space that is
    // there even if either part is missing.
    if (school)
        name = QString::fromStdString(school->type.value_or("")) + QLatin1Char(' ') +
               QString::fromStdString(school->name.value_or(""));
    header->set_school_name(name);
    header->hide_wallet_view();
}

QHBoxLayout* Dashboard::build_top_row() {
    RowUnderway<QHBoxLayout> row;
    row->addWidget(
        new MotivationalPanel(nullptr, QStringLiteral("public"), QStringLiteral("row_1"), true, dt));
    // The inner column needs its own guard until the outer row takes it. If DailyScheduleBox
    // throws, the column is discarded first, then the row with the panel already in it.
    RowUnderway<QVBoxLayout> box;
    box->addWidget(new DailyScheduleBox(false, nullptr, dt));
    row->addLayout(box.release());
    return row.release();
}

QLabel* Dashboard::build_title(const QString& text) {
    auto* label = new QLabel(text);
    label->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: bold; padding: 10px;"));
    return label;
}

void Dashboard::go_page(const QString& page_id, const QVariant& extra_data) {
    // No context object is given, so the jump still happens when the page has been deleted
    // meanwhile. For that reason the lambda holds copies and does not capture the page.
    QTimer::singleShot(100, [page_id, extra_data] { NavigationManager::go_to(page_id, extra_data); });
}

QWidget* Dashboard::build_features_row() {
    auto* strip = new ArtisticPaintSplash();
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 5, 0, 0);
    row->setSpacing(0);
    row->addWidget(card(QStringLiteral("اطلاع\u200cرسانی"),
                        QStringLiteral("خطوط خدماتی آماده ارسال سریع پیامک است."),
                        QStringLiteral("ارسال پیامک"), to_page("sms")));
    // This card works on the page's own picker and dialog and so captures this; the other three
    // carry just a page id.
    row->addWidget(card(QStringLiteral("گواهی اشتغال به تحصیل"),
                        QStringLiteral("صدور گواهی اشتغال به تحصیل در دسترس است."),
                        QStringLiteral("صدور گواهی"), [this] { select_student_for_certificate(); }));
    row->addWidget(card(QStringLiteral("ثبت و پیگیری موارد انضباطی"),
                        QStringLiteral("الان دیگه طی مراحل انضباطی آسان است!"),
                        QStringLiteral("ثبت و پیگیری"), to_page("students")));
    row->addWidget(card(QStringLiteral("امتـحانـات با تاویرل!"),
                        QStringLiteral("شماره صندلی، طراح سوال، برنامه، نامه به طراح و مراقب..."),
                        QStringLiteral("استفاده"), to_page("exams")));
    return strip;
}

QHBoxLayout* Dashboard::build_students_list() {
    RowUnderway<QHBoxLayout> row;
    row->addWidget(
        new MotivationalPanel(nullptr, QStringLiteral("education"), QStringLiteral("row_3"), false, dt));
    // If the list's constructor throws, the row guard deletes the panel added above, and add_row
    // reports the error.
    row->addLayout(side_column(new StudentsList(nullptr, QStringLiteral("default"))));
    return row.release();
}

QHBoxLayout* Dashboard::recent_sores() {
    RowUnderway<QHBoxLayout> row;
    row->addLayout(side_column(new RecentScoresBox(300)));
    // The one card with a fixed colour; the others get a generated one at each build.
    row->addWidget(
        card(QStringLiteral("صدور کارنامه کلاسی"),
             QStringLiteral("تا به حال صدور کارنامه کلاسی اینقدر ساده نبوده است، کافی است نمرات را "
                            "بصورت گروهی یا انفرادی از دفتر نمره وارد نموده و کارنامه کلاسی "
                            "به همراه تحلیل خودکار را تحویل بگیرید."),
             QStringLiteral("ثبت نمرات و صدور کارنامه"), to_page("students"), QStringLiteral("#ffffff"), true,
             200));
    return row.release();
}

QHBoxLayout* Dashboard::recent_attendance() {
    RowUnderway<QHBoxLayout> row;
    row->addWidget(
        card(QStringLiteral("کنترل حضور و غیاب"),
             QStringLiteral("ثبت گروهی یا انفرادی غیبت دانش\u200Cآموزان در تاویرل با خروجی گزارش روزانه "
                            "و ماهانه، تعداد غیب دانش\u200Cآموز، اعلام سریع غیبت به اولیا کمک "
                            "می\u200Cکند بر مدیریت متمرکز شوید تا کارهای وقت\u200Cگیر و کسالت\u200Cآور!"),
             QStringLiteral("مدیریت حضور و غیاب"), to_page("students"), std::nullopt, true, 270));
    row->addLayout(side_column(new StudentsWithAbsent()));
    return row.release();
}

QHBoxLayout* Dashboard::build_students_birth_day() {
    RowUnderway<QHBoxLayout> row;
    row->addWidget(
        card(QStringLiteral("تولید آسان شماره صندلی و لیست\u200Cها..."),
             QStringLiteral("اگر لیست دانش\u200Cآموزان را تغذیه کرده و برنامه کلاسی را تولید "
                            "کرده\u200Cاید، دیگر تولید شماره صندلی با فرمت حرفه\u200Cای برای چاپ، لیست "
                            "حضور و غیاب،انتخاب هوشمند طراح سوالات، نامه به طراح و مراقب تنها با یک "
                            "کلیک ممکن است!"),
             QStringLiteral("استفاده"), to_page("exams"), std::nullopt, true));
    row->addWidget(
        new MotivationalPanel(nullptr, QStringLiteral("education"), QStringLiteral("row_2"), false, dt));
    // The box reads its list when it is made, so the rebuild at every show is what brings it up to
    // the current day.
    row->addLayout(side_column(new TodayBirthdaysBox()));
    return row.release();
}

QHBoxLayout* Dashboard::build_recent_sms_list() {
    RowUnderway<QHBoxLayout> row;
    // The slide show reads the students from the view model, so a failure there comes before any
    // card of this row exists.
    row->addWidget(build_students_slide_show());
    row->addWidget(
        card(QStringLiteral("اطلاع\u200Cرسانی با پیامک"),
             QStringLiteral(
                 "دیگر برای تماس با دانش\u200Cآموزان نیازی نیست ساعت\u200Cها دنبال شماره بگردید، پشت خط "
                 "بمانید یا منتظر پاسخ باشید!") +
                 kParagraph +
                 QStringLiteral("با خطوط خدماتی، پیامک\u200Cها بدون مسدودی و با سرعت بالا به دست مخاطبان "
                                "می\u200Cرسند.") +
                 kParagraph +
                 QStringLiteral(
                     "از قالب\u200Cهای آماده استفاده کنید و تنها با چند کلیک، پیام\u200Cهای مهم را ارسال "
                     "کنید — سریع، دقیق و مؤثر."),
             QStringLiteral("انتخاب مخاطب و ارسال"), to_page("sms"), std::nullopt, true, 250));
    row->addLayout(side_column(new SmsArchiveTab()));
    return row.release();
}

QHBoxLayout* Dashboard::build_recent_payments() {
    RowUnderway<QHBoxLayout> row;
    row->addLayout(side_column(new StudentPaymentView()));
    row->addWidget(card(
        QStringLiteral("مدیریت پرداخت\u200Cها"),
        QStringLiteral(
            "با تعریف عنوان\u200Cهایی مانند «شهریه»، «کمک به مدرسه» و ...، پرداخت\u200Cها را "
            "به\u200Cسادگی دسته\u200Cبندی و مدیریت کنید. در هر لحظه می\u200Cتوانید ببینید برای هر سرفصل، "
            "چه مقدار و توسط چه کسی پرداخت شده است. سامانه گزارش\u200Cهای متنوعی از پرداخت\u200Cها در "
            "اختیار شما قرار می\u200Cدهد؛ از جمله گزارش هر سرفصل، هر دانش\u200Cآموز و گزارش کلی. مدیریت "
            "مالی مدرسه، ساده، شفاف و دقیق خواهد بود.\n"),
        QStringLiteral("مدیریت پرداخت\u200Cها و ایجاد سرفصل"), to_page("tuition"), std::nullopt, true));
    return row.release();
}

QHBoxLayout* Dashboard::build_card_demo_preview() {
    std::vector<Student> sample = student_vm->get_all_students();
    // The first n of a uniform shuffle: n distinct students in drawn order.
    std::shuffle(sample.begin(), sample.end(), random_engine());
    // Cuts the sample to five at most and never lengthens it: 40 students give 5, 3 give 3, and
    // none gives an empty list.
    sample.resize(std::min<std::size_t>(5, sample.size()));

    RowUnderway<QHBoxLayout> row;
    row->addWidget(
        card(QStringLiteral("وقتی احساس ارزشمندی می\u200Cکند!"),
             QStringLiteral(
                 "کارت شناسایی رسمی و زیبا با نام، عکس و اطلاعات دانش\u200Cآموز به\u200Cصورت خودکار آماده "
                 "می\u200Cشود. در هر صفحه A4، چهار کارت قابل چاپ است (برای پرس کم\u200Cهزینه\u200Cتر). پشت "
                 "کارت هم می\u200Cتوانید پیام دلخواه خود را درج کنید. همه چیز آماده است—فقط کافیست کلیک "
                 "کنید، نیازی به هیچ کار اضافه\u200Cای نیست."),
             QStringLiteral("تولید کارت"), to_page("students"), std::nullopt, true, 270));
    row->addWidget(
        card(QStringLiteral("شناخت بهتر، ارتباط مؤثرتر!"),
             QStringLiteral(
                 "با تولید خودکار آلبوم عکس و مشخصات کامل دانش\u200Cآموزان، از جمله شماره تماس پدر، مادر و "
                 "خود دانش\u200Cآموز به\u200Cهمراه تصویر، به\u200Cراحتی می\u200Cتوانید آن\u200Cها را بهتر "
                 "بشناسید و ارتباطی بهتر با هر کلاس برقرار کنید. فقط کافیست کلیک کنید؛ همه چیز آماده تحویل "
                 "است، بدون نیاز به هیچ کار اضافی."),
             QStringLiteral("تولید آلبوم"), to_page("students"), std::nullopt, true, 270));
    // The sample is moved into the slideshow and must not be used after this line.
    row->addLayout(side_column(new StudentCardSlideshow(std::move(sample), 5000)));
    return row.release();
}

QHBoxLayout* Dashboard::build_teachers_row() {
    RowUnderway<QHBoxLayout> row;
    row->addWidget(
        card(QStringLiteral("شماره صندلی با طراحی هوشمند"),
             QStringLiteral("پس یک\u200Cبار وارد کردن اسامی دانش\u200Cآموزان در راه\u200Cاندازی برنامه، "
                            "دیگر نیازی به طراحی دستی کارت صندلی\u200Cها یا حضور و غیاب نیست.") +
                 kParagraph +
                 QStringLiteral("همه\u200Cچیز آماده است: از شماره\u200Cگذاری منظم تا فهرست دقیق هر کلاس "
                                "— بدون صرف وقت اضافی، دقیق، خوانا، و آماده برای چاپ و چسباندن."),
             QStringLiteral("مشاهده امکانات"), to_page("exams"), std::nullopt, true));
    row->addWidget(
        card(QStringLiteral("مدیریت طراحان سؤال و مراقبین"),
             QStringLiteral("با در اختیار داشتن برنامه هفتگی، دیگر نیازی به پیگیری\u200Cهای تکراری "
                            "نیست.") +
                 kParagraph +
                 QStringLiteral("سامانه به\u200Cطور خودکار لیست طراحان سؤال و مراقبین را بر اساس "
                                "زمان\u200Cبندی درسی تولید می\u200Cکند — به همراه نامه\u200Cهای رسمی برای "
                                "اطلاع\u200Cرسانی دقیق و حرفه\u200Cای."),
             QStringLiteral("بررسی عملکرد"), to_page("exams"), std::nullopt, true));
    // Comes after both cards; should the list throw, the row guard deletes them.
    row->addLayout(side_column(new TeacherList()));
    return row.release();
}

QHBoxLayout* Dashboard::build_recent_discipline_steps() {
    RowUnderway<QHBoxLayout> row;
    row->addLayout(side_column(new StudentsWithDisciplinaryStepsView()));
    row->addWidget(card(
        QStringLiteral("مدیریت انضباط دانش\u200Cآموزان"),
        QStringLiteral(
            "پیگیری منظم موارد انضباطی، به ایجاد محیط آموزشی سالم و منظم کمک می\u200Cکند. ثبت و "
            "مدیریت این موارد به\u200Cجای روش\u200Cهای کاغذی، در این سامانه ساده\u200Cتر، سریع\u200Cتر و "
            "قابل گزارش\u200Cگیری است. اینجا می\u200Cتوانید مطابق آیین\u200Cنامه، همه موارد انضباطی را "
            "ثبت، چاپ و مدیریت کنید."),
        QStringLiteral("ورود به صفحه مدیریت"), to_page("students"), std::nullopt, true));
    return row.release();
}

StudentSlideShow* Dashboard::build_students_slide_show() {
    // Reads the students anew, apart from the sample of the card row. Here the whole list is
    // shuffled and kept, not a few of it.
    std::vector<Student> students = student_vm->get_all_students();
    std::shuffle(students.begin(), students.end(), random_engine());
    // Has no parent yet; the caller must put it into a layout at once.
    return new StudentSlideShow(std::move(students), QStringLiteral("آلبوم تصاویر"));
}

void Dashboard::select_student_for_certificate() {
    StudentSelectionDialog* dialog = nullptr;
    try {
        dialog = picker();
    } catch (const std::exception& e) {
        // Unlike make_picker_quietly, this runs on a click, so the user is told. The pointer is
        // still null, and the next click tries again.
        AlertDialog(QStringLiteral("❌ ") + error_text(e)).exec();
        return;
    }
    if (run_dialog(*dialog) != QDialog::Accepted) return;
    // picker() has set this member, so it is the same dialog that was just run.
    const std::vector<Student> selected = student_selection_dialog->get_selected_students();
    // The dialog can be accepted with nothing chosen; front() on an empty vector would be
    // undefined.
    if (selected.empty()) return;
    // The student is passed by reference, and the local vector keeps it alive while the
    // certificate dialog runs.
    open_enrollment_certificate_dialog(selected.front());
}

void Dashboard::open_enrollment_certificate_dialog(const Student& student) {
    try {
        // Two conditions come before any dialog is made: the classroom check must pass, and the
        // class names must be found for this student. If either fails, an earlier dialog is left
        // as it was.
        if (!check_classrooms_grade(*classroom_from_student_vm)) return;
        const auto names = certificate_class_names(student, *classroom_from_student_vm, *grade_vm, *major_vm);
        if (!names) return;
        // The earlier dialog is deleted once control returns to the event loop. The pointer is
        // overwritten next, so the destructor sees just the newest dialog.
        if (dialog_enrollment) dialog_enrollment->deleteLater();
        // Without a school record the certificate gets a default School.
        dialog_enrollment = new EnrollmentCertificateDialog(school.value_or(School{}), student,
                                                            names->grade_name, names->major_name);
        // The result is not used. Closing does not delete the dialog here; it is kept for the next
        // certificate or the page's destructor.
        run_dialog(*dialog_enrollment);
    } catch (const std::exception& e) {
        // The catch also covers the run of the dialog, so no exception travels back into the click
        // handler.
        std::printf("❌ %s\n", e.what());
        std::fflush(stdout);
        AlertDialog(QStringLiteral("❌ ") + error_text(e)).exec();
    }
}

}  // namespace tavirel
