/*
 * Collects the settings of a generator run in up to two cards, each pairing its number slider with
 * a spin box that follows it. The constructor sets the fonts first, because the card builders copy
 * them into their widgets, then stacks the cards and the footer. After the modal call the caller
 * reads the choices straight from the widgets through the two getters, so the dialog object must
 * still exist at that point. A prepared answer ends the call without showing the window, and the
 * getters then return the starting values.
 */
#include "views/components/dialog/scheduler_config_dialog.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include "views/components/dialog/dialog_footer.h"
#include "views/components/style/button_style.h"

namespace tavirel {

namespace {

// The object name links the label to the #tooltip rule of the stylesheet. Several labels share it,
// so a search by name cannot tell them apart.
QLabel* helper_label(const QString& text, const QFont& font) {
    auto* label = new QLabel(text);
    label->setObjectName(QStringLiteral("tooltip"));
    label->setFont(font);
    return label;
}

// A card: a title strip over a content frame whose layout is returned.
QFrame* make_card(const QString& title, const QFont& font, QVBoxLayout** content_layout) {
    // The card starts without a parent; the layout it is later added to gives it an owner.
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("section-card"));
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* title_label = new QLabel(title);
    title_label->setObjectName(QStringLiteral("section-title"));
    title_label->setFont(font);
    layout->addWidget(title_label);
    // This frame gets the caller's widgets: its layout goes out through `content_layout`, while
    // the return value is the outer card to place in the dialog.
    auto* content = new QFrame;
    content->setObjectName(QStringLiteral("section-content"));
    *content_layout = new QVBoxLayout(content);
    (*content_layout)->setSpacing(6);
    layout->addWidget(content);
    return card;
}

// Links the two controls in both directions. The loop ends because setValue emits valueChanged
// only on a real change: moving the slider from 3 to 4 sets the spin box to 4, which calls the
// slider with 4 again, and nothing more happens. Both need the same range, otherwise the narrower
// one would clamp the value and pull the other back.
void keep_in_step(QSlider* slider, QSpinBox* spin) {
    QObject::connect(slider, &QSlider::valueChanged, spin, &QSpinBox::setValue);
    QObject::connect(spin, qOverload<int>(&QSpinBox::valueChanged), slider, &QSlider::setValue);
}

}  // namespace

SchedulerConfigDialog::SchedulerConfigDialog(int current_batch_size, int min_value, int max_value,
                                             int current_max_subject_slots, bool current_avoid_repeat,
                                             bool current_same_teacher, bool show_batch_section,
                                             QWidget* parent)
    : QDialog(parent), min_value_(min_value) {
    setWindowTitle(QStringLiteral("تنظیمات برنامه\u200cریز هوشمند"));
    setMinimumWidth(860);
    // Without the batch card there is less to show, so the window may be lower.
    setMinimumHeight(show_batch_section ? 400 : 320);
    setLayoutDirection(Qt::RightToLeft);
    setStyleSheet(_get_compact_stylesheet());
    setup_fonts();

    auto* main_layout = new QVBoxLayout(this);
    main_layout->setSpacing(6);
    main_layout->setContentsMargins(12, 8, 12, 8);
    main_layout->addWidget(_create_compact_advanced_section(current_max_subject_slots, current_avoid_repeat,
                                                            current_same_teacher));
    // When this is skipped, `slider` and `spin` stay null, so code that uses them has to test for
    // that first.
    if (show_batch_section)
        main_layout->addWidget(_create_compact_batch_section(current_batch_size, min_value, max_value));
    _create_footer(main_layout);
}

void SchedulerConfigDialog::setup_fonts() {
    // These sizes are in points, while the stylesheet gives pixels. Where a stylesheet rule sets
    // font-size for a widget, that rule wins over setFont.
    section_font = QFont(QStringLiteral("Segoe UI"), 16, QFont::Bold);
    body_font = QFont(QStringLiteral("Segoe UI"), 14);
    checkbox_font = QFont(QStringLiteral("Segoe UI"), 14, QFont::Medium);
    helper_font = QFont(QStringLiteral("Segoe UI"), 14);
}

// Lays out a grid of three rows: a control on the left-hand columns 0 and 1 of the grid's order,
// its explanation in column 2. It also fills the three pointers that get_advanced_settings()
// reads.
QFrame* SchedulerConfigDialog::_create_compact_advanced_section(int max_subject_slots, bool avoid_repeat,
                                                                bool same_teacher) {
    QVBoxLayout* content = nullptr;
    QFrame* card = make_card(QStringLiteral("⚙️ تنظیمات تخصیص"), section_font, &content);

    auto* group = new QGroupBox(QStringLiteral("کنترل کیفیت"));
    group->setFont(QFont(QStringLiteral("Segoe UI"), 14, QFont::Bold));
    auto* grid = new QGridLayout(group);
    grid->setSpacing(6);
    grid->setContentsMargins(10, 6, 10, 6);

    auto* caption = new QLabel(QStringLiteral("حداکثر <strong>تکرار</strong> درس در روز:"));
    caption->setFont(body_font);
    grid->addWidget(caption, 0, 0, Qt::AlignRight);

    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    slider_slots = new QSlider(Qt::Horizontal);
    // The range comes before the value, and a value outside it is clamped: 7 becomes 5 and 0
    // becomes 2. The spin box has the same limits, so both start equal for any argument.
    slider_slots->setRange(2, 5);
    slider_slots->setValue(max_subject_slots);
    spin_slots = new QSpinBox;
    spin_slots->setRange(2, 5);
    spin_slots->setValue(max_subject_slots);
    // The suffix is display text only; value() still returns the bare number.
    spin_slots->setSuffix(QStringLiteral(" تک زنگ"));
    row->addWidget(slider_slots);
    row->addWidget(spin_slots);
    grid->addLayout(row, 0, 1, Qt::AlignCenter);
    grid->addWidget(
        helper_label(QStringLiteral(
                         "۲=سخت\u200cگیرانه، ۳=انعطاف\u200cپذیر برای دروس سه ساعته، ۴ و بیشتر=غیراستاندارد"),
                     helper_font),
        0, 2, Qt::AlignRight);

    cb_avoid_repeat = new QCheckBox(QStringLiteral("اجتناب از تکرار درس"));
    cb_avoid_repeat->setChecked(avoid_repeat);
    cb_avoid_repeat->setFont(checkbox_font);
    // Spans one row and two columns, since a checkbox carries its own caption and needs no
    // separate label cell.
    grid->addWidget(cb_avoid_repeat, 1, 0, 1, 2, Qt::AlignRight);
    grid->addWidget(helper_label(QStringLiteral("هر درس در روز یک\u200cبار تخصیص یابد | در حالت فورس خاموش "
                                                "می\u200cشود"),
                                 helper_font),
                    1, 2, Qt::AlignRight);

    cb_same_teacher = new QCheckBox(QStringLiteral("معلم ثابت برای درس کلاس"));
    cb_same_teacher->setChecked(same_teacher);
    cb_same_teacher->setFont(checkbox_font);
    grid->addWidget(cb_same_teacher, 2, 0, 1, 2, Qt::AlignRight);
    grid->addWidget(helper_label(QStringLiteral("هر درس کلاس را یک معلم تدریس کند"), helper_font), 2, 2,
                    Qt::AlignRight);

    // Connected after both starting values are set, so building the card triggers no updates
    // between the two.
    keep_in_step(slider_slots, spin_slots);
    content->addWidget(group);
    return card;
}

// With a minimum of 2, a maximum of 50 and a current value of 12, the group title shows 2–50, both
// controls start at 50, and the guide names 50 as the start and 12 as the suggestion.
QFrame* SchedulerConfigDialog::_create_compact_batch_section(int current_value, int min_value,
                                                             int max_value) {
    QVBoxLayout* content = nullptr;
    QFrame* card = make_card(QStringLiteral("⚡ اندازه پردازش"), section_font, &content);

    auto* group = new QGroupBox(QStringLiteral("تعداد کلاس (%1–%2)").arg(min_value).arg(max_value));
    group->setFont(QFont(QStringLiteral("Segoe UI"), 14, QFont::Bold));
    auto* group_layout = new QHBoxLayout(group);
    group_layout->setSpacing(8);
    group_layout->setContentsMargins(12, 6, 12, 6);
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    slider = new QSlider(Qt::Horizontal);
    slider->setRange(min_value, max_value);
    slider->setValue(max_value);
    spin = new QSpinBox;
    spin->setRange(min_value, max_value);
    spin->setValue(max_value);
    spin->setSuffix(QStringLiteral(" کلاس"));
    // The stretch factors 3 and 1 give the slider about three times the width of the spin box.
    row->addWidget(slider, 3);
    row->addWidget(spin, 1);
    group_layout->addLayout(row);
    group_layout->addStretch();
    keep_in_step(slider, spin);
    content->addWidget(group);

    // Each arg() call fills the lowest marker still left, so the order counts: `max_value` goes to
    // %1 and `current_value` to %2.
    auto* guide = new QLabel(
        QStringLiteral("<div dir='rtl'><b>راهنما:</b> با <b style='color:#dc3545'>%1</b> شروع کنید → "
                       "اگر ناقص شد هر بار <b style='color:#dc3545'>۱</b> کلاس کم کنید و پس از پاک کردن "
                       "برنامه ناقص دوباره تولید کنید.<br>"
                       "<span style='color:#28a745'>بزرگ:</span> موفقیت بالا | "
                       "<span style='color:#007bff'>کوچک:</span> سرعت بالا<br>"
                       "<span style='color:#007bff'>پیشنهاد براساس توانایی کامپیوتر شما در این لحظه :</span>"
                       " %2  کلاس است اما می\u200cتوانید نادیده بگیرید.</div>")
            .arg(max_value)
            .arg(current_value));
    guide->setObjectName(QStringLiteral("guide-text"));
    guide->setTextFormat(Qt::RichText);
    guide->setWordWrap(true);
    guide->setFont(helper_font);
    content->addWidget(guide);
    return card;
}

// The footer helper returns the start button, and the connection to accept() is made here; that is
// how a click on it makes exec() return Accepted.
void SchedulerConfigDialog::_create_footer(QVBoxLayout* layout) {
    QPushButton* ok = add_dialog_footer(layout, this, QStringLiteral(" شروع"), false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

// Shared by all instances, so answers can be queued before the dialog is constructed and survive
// it if not taken.
ModalAnswers<bool>& SchedulerConfigDialog::answers() {
    static ModalAnswers<bool> a;
    return a;
}

int SchedulerConfigDialog::exec() {
    answers().shown << windowTitle();
    if (auto answer = answers().take()) {
        *answer ? accept() : reject();
        // Accepted (1) or Rejected (0), as just set by accept() or reject(); no event loop has
        // run.
        return result();
    }
    return QDialog::exec();
}

// `min_value_` is kept only for the case of a null `spin`: built with a minimum of 2 and no batch
// card, the dialog reports 2.
int SchedulerConfigDialog::get_value() const { return spin ? spin->value() : min_value_; }

// The braces fill the struct by position, so this order must follow the order of its fields;
// swapping the two booleans would still compile. No null test is needed, because the constructor
// builds this card in every case.
SchedulerConfigDialog::AdvancedSettings SchedulerConfigDialog::get_advanced_settings() const {
    return {spin_slots->value(), cb_avoid_repeat->isChecked(), cb_same_teacher->isChecked()};
}

// The # selectors match object names set in make_card, helper_label and the batch guide, so
// renaming one there silently drops its styling. It uses no member and can therefore be static.
QString SchedulerConfigDialog::_get_compact_stylesheet() {
    return QStringLiteral(
        "QDialog { background: #f1f3f5; border-radius: 10px; }"
        "QFrame#section-card { background: white; border-radius: 8px; border: 1px solid #dee2e6; margin: 4px "
        "0; }"
        "#section-title { font-size: 16px; font-weight: bold; color: #2c3e50; background: #f8f9fa;"
        " padding: 8px 14px; border-top-left-radius: 6px; border-top-right-radius: 6px;"
        " border-bottom: 1px solid #dee2e6; }"
        "#section-content { padding: 12px 16px; }"
        "QGroupBox { font-weight: bold; font-size: 14px; border: 1px solid #dee2e6; border-radius: 5px;"
        " margin: 4px 0; padding-top: 6px; background: #fafbfc; }"
        "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 6px; color: #495057; }"
        "QCheckBox { font-size: 14px; font-weight: 500; color: #2c3e50; spacing: 6px; padding: 3px; }"
        "QSlider::groove:horizontal { height: 6px; border-radius: 3px; background: #e9ecef; }"
        "QSlider::handle:horizontal { background: #007bff; width: 18px; height: 18px; border: 1px solid "
        "white;"
        " margin: -6px 0; border-radius: 9px; }"
        "QSpinBox { padding: 5px 10px; border: 1px solid #dee2e6; border-radius: 4px; font-size: 14px;"
        " font-weight: 500; min-width: 70px; }"
        "QPushButton#ok-button { background: #28a745; border: none; color: white; font-size: 14px;"
        " font-weight: bold; padding: 8px 20px; border-radius: 18px; min-width: 120px; }"
        "QPushButton#ok-button:hover { background: #218838; }"
        "#tooltip, #guide-text { font-size: 14px; color: #444; line-height: 1.5; background: #f8f9fa;"
        " border-radius: 5px; padding: 6px 8px; margin: 2px 0; }"
        "#tooltip { border-left: 3px solid #17a2b8; }"
        "#guide-text { border-left: 3px solid #007bff; }");
}

}  // namespace tavirel
