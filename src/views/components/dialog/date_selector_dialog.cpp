/*
 * Builds the month and day picker and turns what was picked into one date_selected signal. The
 * constructor fills the two combo boxes, and the checkbox decides both whether the day box is
 * enabled and whether its value counts. Confirming reads the widgets at that moment, emits the
 * signal and then accepts, while cancelling goes straight to reject.
 */
#include "views/components/dialog/date_selector_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "utils/attendance_constants.h"
#include "views/components/dialog/dialog_enter_keys.h"
#include "views/components/farsi_text.h"

namespace tavirel {

// select_day only sets how the checkbox and the day box start. It is not updated when the user
// toggles the checkbox, so _on_accept asks the checkbox instead.
DateSelectorDialog::DateSelectorDialog(bool select_day_, QWidget* parent)
    : QDialog(parent), select_day(select_day_) {
    setWindowTitle(QStringLiteral("انتخاب تاریخ"));
    setWindowModality(Qt::ApplicationModal);
    setMinimumWidth(400);
    setLayoutDirection(Qt::RightToLeft);
    _setup_ui();
}

void DateSelectorDialog::_setup_ui() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(15);

    auto* heading =
        new QLabel(QStringLiteral("🗓️ لطفاً ماه و روز غیبت را انتخاب کنید"));
    heading->setAlignment(Qt::AlignCenter);
    heading->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: bold; color: #2c3e50;"));
    layout->addWidget(heading);

    auto* description = new QLabel(
        QStringLiteral("با انتخاب ماه و روز، می\u200cتوانید گزارش غیبت\u200cهای همان تاریخ را دریافت "
                       "کنید.\nدر صورت عدم انتخاب روز، گزارش کل ماه نمایش داده خواهد شد."));
    description->setWordWrap(true);
    description->setStyleSheet(QStringLiteral("color: #34495e; font-size: 14px;"));
    layout->addWidget(description);

    const QString caption_style = QStringLiteral("font-size: 14pt; font-weight: 600;");
    auto* month_row = new QHBoxLayout;
    auto* month_label = new QLabel(QStringLiteral("ماه:"));
    month_label->setMinimumWidth(40);
    month_label->setStyleSheet(caption_style);
    month_combo = new QComboBox;
    // Entries keep the order of MONTHS_ORDER, whose positions _on_accept turns into month numbers.
    for (const char* month : MONTHS_ORDER) month_combo->addItem(QString::fromUtf8(month));
    month_combo->setCurrentIndex(0);
    month_combo->setMinimumWidth(150);
    month_row->addWidget(month_label);
    month_row->addWidget(month_combo);
    layout->addLayout(month_row);

    day_checkbox = new QCheckBox(QStringLiteral("انتخاب روز"));
    day_checkbox->setChecked(select_day);
    layout->addWidget(day_checkbox);

    auto* day_row = new QHBoxLayout;
    auto* day_label = new QLabel(QStringLiteral("روز:"));
    day_label->setMinimumWidth(40);
    day_label->setStyleSheet(caption_style);
    day_combo = new QComboBox;
    // Day n sits at index n - 1. The text is in Farsi digits, so the day is later taken from the
    // index and not parsed from the text.
    for (int day = 1; day <= 31; ++day) day_combo->addItem(to_farsi_number(QString::number(day)));
    day_combo->setCurrentIndex(0);
    day_combo->setMinimumWidth(100);
    // Set by hand because the checkbox got its first state before stateChanged was connected
    // below, so _toggle_day_enabled does not run for it.
    day_combo->setEnabled(select_day);
    day_row->addWidget(day_label);
    day_row->addWidget(day_combo);
    layout->addLayout(day_row);

    connect(day_checkbox, &QCheckBox::stateChanged, this, &DateSelectorDialog::_toggle_day_enabled);

    auto* buttons = new QHBoxLayout;
    buttons->addItem(new QSpacerItem(10, 10, QSizePolicy::Expanding));
    auto* cancel = new QPushButton(QStringLiteral("❌ انصراف"));
    cancel->setStyleSheet(_btn_style(QStringLiteral("#e74c3c"), QStringLiteral("#c0392b")));
    cancel->setCursor(Qt::PointingHandCursor);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Cancel stands before the confirming button in the row. The mark keeps Enter in a combo box
    // from pressing it if Qt makes it the default button.
    DialogEnterKeys::mark_discarding(cancel);
    auto* ok = new QPushButton(QStringLiteral("✅ تایید"));
    ok->setStyleSheet(_btn_style(QStringLiteral("#27ae60"), QStringLiteral("#1e8449")));
    ok->setCursor(Qt::PointingHandCursor);
    connect(ok, &QPushButton::clicked, this, &DateSelectorDialog::_on_accept);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
}

// Both colours are filled in by one arg call: for the confirming button %1 becomes #27ae60 and %2
// becomes #1e8449. The disabled look is the same for every colour pair.
QString DateSelectorDialog::_btn_style(const QString& color, const QString& hover) {
    return QStringLiteral(
               "QPushButton { background-color: %1; color: white; border: none; padding: 8px 18px;"
               " border-radius: 8px; font-size: 14pt; font-weight: 600; }"
               "QPushButton:hover { background-color: %2; }"
               "QPushButton:disabled { background-color: #bdc3c7; color: #7f8c8d; }")
        .arg(color, hover);
}

void DateSelectorDialog::_toggle_day_enabled(int state) { day_combo->setEnabled(state == Qt::Checked); }

void DateSelectorDialog::_on_accept() {
    const QString name = month_combo->currentText();
    int number = 0;
    // Looks the shown name up again to get its place counted from 1: the third entry, at i = 2,
    // gives 3. The number stays 0 if no name matches.
    for (std::size_t i = 0; i < MONTHS_ORDER.size(); ++i)
        if (name == QString::fromUtf8(MONTHS_ORDER[i])) number = static_cast<int>(i) + 1;
    // With the box checked, index 14 gives day 15. Unchecked gives 0, even though the disabled day
    // box still holds an index.
    const int day = day_checkbox->isChecked() ? day_combo->currentIndex() + 1 : 0;
    // Emitted before accept(), so directly connected slots have handled the date by the time a
    // caller's exec() returns.
    emit date_selected(name, QString::number(number), day);
    accept();
}

}  // namespace tavirel
