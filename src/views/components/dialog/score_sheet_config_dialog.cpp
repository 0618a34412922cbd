/*
 * Lets the user set the font size, the row limit and the sort order of a score book, with a live
 * sample of the font. The constructor prepares the fonts, builds the two slider sections, the sort
 * choice and the footer, and ends with _update_preview(), which needs the controls of both
 * sections. From then on a font change travels through the font slider to _update_preview(), which
 * restyles the sample and sets a new row count. The getters read the controls directly and do not
 * look at the dialog's result, so they also return values after a cancel.
 */
#include "views/components/dialog/score_sheet_config_dialog.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

#include "models/support/number_format.h"
#include "views/components/dialog/dialog_footer.h"
#include "views/components/style/button_style.h"

namespace tavirel {

namespace {

// Builds a titled card and hands back two things: the card itself, and through content_layout the
// layout that the caller fills. content_layout must not be null. The card has no parent yet, so
// the caller has to put it into a layout, which then gives it an owner. The object names are the
// ones that the selectors in _get_compact_stylesheet() look for; a renamed one loses its styling
// without any error.
QFrame* make_card(const QString& title, const QFont& font, bool zero_margins, QVBoxLayout** content_layout) {
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("section-card"));
    auto* layout = new QVBoxLayout(card);
    if (zero_margins) layout->setContentsMargins(0, 0, 0, 0);
    auto* title_label = new QLabel(title);
    title_label->setObjectName(QStringLiteral("section-title"));
    title_label->setFont(font);
    layout->addWidget(title_label);
    auto* content = new QFrame;
    content->setObjectName(QStringLiteral("section-content"));
    *content_layout = new QVBoxLayout(content);
    layout->addWidget(content);
    return card;
}

// Gives both controls the same range and value, which the two-way connections made later rely on.
// The range comes before the value because setValue() clamps to the range in force: with Qt's
// default upper limit of 99, a value of 120 would be cut before a wider range arrived. The callers
// connect the signals only afterwards, so nothing set here triggers a preview.
void pair_controls(QSlider* slider, QSpinBox* spin, int min_value, int max_value, int value,
                   const QString& suffix) {
    slider->setOrientation(Qt::Horizontal);
    slider->setRange(min_value, max_value);
    slider->setValue(value);
    spin->setRange(min_value, max_value);
    spin->setValue(value);
    spin->setSuffix(suffix);
}

}  // namespace

// The current font size and row count are also kept as the baseline from which _update_preview()
// works out its proposals, so they stay fixed while the dialog is open.
ScoreSheetConfigDialog::ScoreSheetConfigDialog(int current_font_size, int current_max_rows, int min_font_size,
                                               int max_font_size, int min_max_rows_, int max_max_rows_,
                                               QWidget* parent)
    : QDialog(parent),
      default_font_size(current_font_size),
      default_max_rows(current_max_rows),
      min_max_rows(min_max_rows_),
      max_max_rows(max_max_rows_) {
    setWindowTitle(QStringLiteral("تنظیمات دفتر نمره"));
    setMinimumWidth(770);
    setMinimumHeight(500);
    setLayoutDirection(Qt::RightToLeft);
    setStyleSheet(_get_compact_stylesheet());
    // Has to run before the sections are built: they copy section_font and helper_font into their
    // labels, and a later change of the members would not reach those labels.
    setup_fonts();

    auto* main_layout = new QVBoxLayout(this);
    main_layout->setSpacing(6);
    main_layout->setContentsMargins(12, 8, 12, 8);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    auto* content = new QWidget;
    auto* content_layout = new QVBoxLayout(content);
    content_layout->setSpacing(6);
    content_layout->setContentsMargins(0, 0, 0, 0);
    content_layout->addWidget(_create_font_section(current_font_size, min_font_size, max_font_size));
    content_layout->addWidget(_create_max_rows_section(current_max_rows, min_max_rows, max_max_rows));

    auto* sort_box = new QGroupBox(QStringLiteral("نحوه مرتب\u200cسازی:"));
    auto* sort_layout = new QHBoxLayout(sort_box);
    sort_farsi_rb = new QRadioButton(QStringLiteral("بر اساس نام خانوادگی"));
    sort_sida_rb = new QRadioButton(QStringLiteral("بر اساس شماره ردیف تنظیم شده"));
    sort_layout->addWidget(sort_farsi_rb);
    sort_layout->addWidget(sort_sida_rb);
    // The group is owned by the dialog and makes the two choices exclusive, while the buttons
    // themselves belong to sort_box through its layout.
    sort_group = new QButtonGroup(this);
    sort_group->addButton(sort_farsi_rb);
    sort_group->addButton(sort_sida_rb);
    // One button is checked from the start, and a click cannot uncheck the last one in an
    // exclusive group, so get_settings() can express the order as a single bool: false means the
    // row-number order.
    sort_farsi_rb->setChecked(true);
    content_layout->addWidget(sort_box);

    auto* warning = new QLabel(QStringLiteral(
        "<div dir='rtl'>⚠️ <b>توجه:</b><br>"
        "اگر اندازه فونت را خیلی بزرگ کنید و همزمان تعداد ردیف\u200cها زیاد باشد، ممکن است جدول به صفحه بعد "
        "منتقل شود.<br>"
        "<span style='color:#007bff'>پیشنهاد:</span> برای بهترین نتیجه، تعادل را حفظ کنید و تا حد امکان از "
        "<u>تنظیمات پیش\u200cفرض</u> استفاده نمایید.</div>"));
    warning->setObjectName(QStringLiteral("guide-text"));
    warning->setTextFormat(Qt::RichText);
    warning->setWordWrap(true);
    warning->setFont(helper_font);
    content_layout->addWidget(warning);
    // The content gets its layout before it is handed over, as QScrollArea requires; a layout
    // added later would leave the content invisible. The scroll area owns the content from here
    // on.
    scroll->setWidget(content);
    main_layout->addWidget(scroll);
    _create_footer(main_layout);
    // The opening row count passes through the proposal too: with a font increase of 0 it stays as
    // given, apart from being clamped to the allowed range.
    _update_preview();
}

void ScoreSheetConfigDialog::setup_fonts() {
    section_font = QFont(QStringLiteral("Segoe UI"), 16, QFont::Bold);
    helper_font = QFont(QStringLiteral("Segoe UI"), 13);
}

// Builds the font controls and the sample label. _update_preview() uses spin_font_size and
// preview_box without a null check, so both must exist before the first signal or direct call
// reaches it.
QFrame* ScoreSheetConfigDialog::_create_font_section(int current_value, int min_value, int max_value) {
    QVBoxLayout* content = nullptr;
    QFrame* card = make_card(QStringLiteral("🔤 اندازه فونت و ارتفاع ردیف"), section_font, true, &content);
    auto* group = new QGroupBox(QStringLiteral("اندازه فونت (پیش\u200cفرض 12)"));
    group->setFont(QFont(QStringLiteral("Segoe UI"), 14, QFont::Bold));
    auto* row = new QHBoxLayout(group);
    slider_font_size = new QSlider;
    spin_font_size = new QSpinBox;
    pair_controls(slider_font_size, spin_font_size, min_value, max_value, current_value,
                  QStringLiteral(" pt"));
    row->addWidget(slider_font_size, 3);
    row->addWidget(spin_font_size, 1);
    content->addWidget(group);

    auto* preview_row = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("پیش\u200cنمایش:"));
    caption->setFont(helper_font);
    preview_box = new QLabel;
    preview_box->setObjectName(QStringLiteral("preview-box"));
    preview_box->setFont(QFont(QStringLiteral("IRANSans"), current_value));
    preview_box->setAlignment(Qt::AlignCenter);
    preview_row->addWidget(caption);
    preview_row->addWidget(preview_box);
    content->addLayout(preview_row);

    auto* tip =
        new QLabel(QStringLiteral("📝 ارتفاع ردیف به\u200cصورت خودکار بر اساس اندازه فونت تنظیم می\u200cشود"));
    tip->setObjectName(QStringLiteral("tooltip"));
    tip->setFont(helper_font);
    tip->setWordWrap(true);
    content->addWidget(tip);

    // The two controls drive each other without looping, because Qt emits valueChanged only when
    // the value really changes: the echo coming back carries the same number and stops there.
    connect(slider_font_size, &QSlider::valueChanged, spin_font_size, &QSpinBox::setValue);
    connect(spin_font_size, qOverload<int>(&QSpinBox::valueChanged), slider_font_size, &QSlider::setValue);
    // Connected after the link to the spin box on purpose of order: slots run in the order of
    // connection, so the spin box already holds the new value when _update_preview() reads it.
    // Listening to the slider alone is enough, since an edit in the spin box moves the slider as
    // well.
    connect(slider_font_size, &QSlider::valueChanged, this, &ScoreSheetConfigDialog::_update_preview);
    return card;
}

// Works like the font section but has no link to _update_preview(): changing the rows by hand
// leaves the font and the sample alone. The upper limit also appears in the group title, so the
// text follows the value passed in.
QFrame* ScoreSheetConfigDialog::_create_max_rows_section(int current_value, int min_value, int max_value) {
    QVBoxLayout* content = nullptr;
    QFrame* card = make_card(QStringLiteral("📊 حداکثر تعداد دانش\u200cآموز"), section_font, false, &content);
    auto* group = new QGroupBox(QStringLiteral("تعداد ردیف (حداکثر %1)").arg(max_value));
    group->setFont(QFont(QStringLiteral("Segoe UI"), 14, QFont::Bold));
    auto* row = new QHBoxLayout(group);
    slider_max_rows = new QSlider;
    spin_max_rows = new QSpinBox;
    pair_controls(slider_max_rows, spin_max_rows, min_value, max_value, current_value,
                  QStringLiteral(" نفر"));
    row->addWidget(slider_max_rows, 3);
    row->addWidget(spin_max_rows, 1);
    content->addWidget(group);
    connect(slider_max_rows, &QSlider::valueChanged, spin_max_rows, &QSpinBox::setValue);
    connect(spin_max_rows, qOverload<int>(&QSpinBox::valueChanged), slider_max_rows, &QSlider::setValue);
    return card;
}

// Only the confirming button is connected here; accept() closes the dialog without copying any
// values, as the getters read them from the controls.
void ScoreSheetConfigDialog::_create_footer(QVBoxLayout* layout) {
    QPushButton* ok = add_dialog_footer(layout, this, QStringLiteral("✅ تولید دفتر نمره"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

// Takes 1.6 times the font size and cuts off the fraction: 12 gives 19 (from 19.2), 14 gives 22
// (from 22.4) and 16 gives 25 (from 25.6). Both the sample and get_settings() use it, so they
// agree on the height.
int ScoreSheetConfigDialog::row_height_for(int font_size) { return static_cast<int>(font_size * 1.6); }

void ScoreSheetConfigDialog::_update_preview() {
    const int font_size = spin_font_size->value();
    preview_box->setText(QStringLiteral("کاوه سپیدار"));
    const int row_height = row_height_for(font_size);
    preview_box->setFont(QFont(QStringLiteral("IRANSans"), font_size));
    // The sample box never asks for less than 30 px. Font size 16 has a row height of 25 and still
    // gets 30; the row height takes over from font size 20, where it is 32.
    const int preview_height = std::max(30, row_height);
    // This sheet belongs to the label itself, so it wins over the #preview-box rule of the
    // dialog's sheet where both set a property. The arguments fill %1 to %3 in order: for font
    // size 14 they are 30, 14 and 22 * 0.8 = 17.6.
    preview_box->setStyleSheet(
        QStringLiteral("border: 1px dashed #dee2e6; min-width: 200px; max-width: 200px; "
                       "min-height: %1px; font-size: %2px; line-height: %3px; "
                       "padding: 5px; background: #f8f9fa;")
            .arg(preview_height)
            .arg(font_size)
            .arg(QString::fromStdString(numfmt::real(row_height * 0.8))));

    // Measured from the opening font size, not from the previous one, so moving the slider back
    // and forth does not add up: returning to the opening size restores the opening row count.
    const int font_increase = font_size - default_font_size;
    int suggested_max = 0;
    // A larger font costs two rows per point, a smaller one gains one row per point. With 36 rows
    // at size 14 and limits of 28 to 36, size 16 gives 36 - 4 = 32, and size 12 gives 38, cut to
    // 36.
    if (font_increase > 0)
        suggested_max = std::max(min_max_rows, default_max_rows - 2 * font_increase);
    else
        suggested_max = std::min(max_max_rows, default_max_rows + std::abs(font_increase));
    // Each branch above guards only one end. An opening count of 40 with one extra point would
    // come out as 38, and this line brings it down to a limit of 36.
    suggested_max = std::max(min_max_rows, std::min(max_max_rows, suggested_max));
    // Replaces whatever row count is shown, including one the user entered by hand before changing
    // the font.
    spin_max_rows->setValue(suggested_max);
    slider_max_rows->setValue(suggested_max);
}

// The values are matched to the fields of Settings by position. The first three are all int, so
// reordering the struct or this list would swap them without a compile error.
ScoreSheetConfigDialog::Settings ScoreSheetConfigDialog::get_settings() const {
    return {row_height_for(spin_font_size->value()), spin_font_size->value(), spin_max_rows->value(),
            sort_farsi_rb->isChecked()};
}

int ScoreSheetConfigDialog::get_font_size() const { return spin_font_size->value(); }

int ScoreSheetConfigDialog::get_max_rows() const { return spin_max_rows->value(); }

// Set once on the dialog and inherited by its children. Selectors with # match object names given
// in this class and in make_card(), so names and selectors have to change together.
QString ScoreSheetConfigDialog::_get_compact_stylesheet() {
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
        "QSlider::groove:horizontal { height: 6px; border-radius: 3px; background: #e9ecef; }"
        "QSlider::handle:horizontal { background: #007bff; width: 18px; height: 18px; border: 1px solid "
        "white;"
        " margin: -6px 0; border-radius: 9px; }"
        "QSpinBox { padding: 5px 10px; border: 1px solid #dee2e6; border-radius: 4px; font-size: 14px;"
        " font-weight: 500; min-width: 70px; }"
        "QPushButton#ok-button { background: #28a745; border: none; color: white; font-size: 14px;"
        " font-weight: bold; padding: 8px 20px; border-radius: 18px; min-width: 120px; }"
        "QPushButton#ok-button:hover { background: #218838; }"
        "#tooltip, #guide-text { font-size: 13px; color: #444; line-height: 1.5; background: #f8f9fa;"
        " border-radius: 5px; padding: 6px 8px; margin: 2px 0; }"
        "#tooltip { border-left: 3px solid #17a2b8; }"
        "#guide-text { border-left: 3px solid #007bff; }"
        "#preview-box { background: #f8f9fa; border: 1px dashed #dee2e6; border-radius: 6px; padding: 10px;"
        " font-family: 'IRANSans', 'Tahoma', sans-serif; min-height: 40px; }");
}

}  // namespace tavirel
