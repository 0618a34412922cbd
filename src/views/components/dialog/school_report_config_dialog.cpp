/*
 * Asks for the period and level of detail of a school report and returns them as one settings
 * value. Dates enter and leave as Jalali year/month/day text but are held as QDate in the editors,
 * with one helper converting at each end. The constructor fixes the default dates and fonts first,
 * because the section builders read them, and then stacks the sections in a scroll area above the
 * footer. The settings are read from the widgets at the moment of the call.
 */
#include "views/components/dialog/school_report_config_dialog.h"

#include <QCalendar>
#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStringList>
#include <QVBoxLayout>

#include "config/clock.h"
#include "utils/jalali_date.h"
#include "views/components/dialog/dialog_footer.h"
#include "views/components/style/button_style.h"

namespace tavirel {

namespace {

// The date editor draws its month grid with Qt's own Jalali calendar; the
// dates it hands over and is given are converted by ours.
const QCalendar& jalali() {
    // Built once on first use and shared by both date editors.
    static const QCalendar calendar(QCalendar::System::Jalali);
    return calendar;
}

// Writes the year/month/day form that date_of() reads back. A date that has no Jalali conversion
// gives an empty string.
QString date_text(const QDate& date) {
    const auto ymd = JalaliDate::from_gregorian(date);
    if (!ymd) return {};
    return QString::fromStdString(ymd->strftime("%Y/%m/%d"));
}

// The Jalali date of a "year/month/day" text; an invalid one gives today.
QDate date_of(const QString& text) {
    const QStringList parts = text.split(QLatin1Char('/'));
    // Parts after the third are ignored, so 1403/5/7/9 is read as 1403/5/7; with fewer than three
    // the text counts as invalid.
    if (parts.size() >= 3) {
        // toInt() returns 0 on failure, so the flags are what tells a failed part from a number.
        bool ok_y = false, ok_m = false, ok_d = false;
        const int y = parts[0].trimmed().toInt(&ok_y);
        const int m = parts[1].trimmed().toInt(&ok_m);
        const int d = parts[2].trimmed().toInt(&ok_d);
        if (ok_y && ok_m && ok_d) {
            // Numbers that parse but form no date for make() fall through to today, just like
            // unreadable text.
            if (const auto j = JalaliDate::make(y, m, d)) return j->to_gregorian();
        }
    }
    return clock::today();
}

// Unlike a plain card this one holds a titled group box, and the layout handed out through
// `group_layout` is the one inside that box. The returned card has no parent until it is added to
// a layout.
QFrame* make_card(const QString& title, const QString& group_title, const QFont& font,
                  QVBoxLayout** group_layout) {
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("section-card"));
    auto* layout = new QVBoxLayout(card);
    auto* title_label = new QLabel(title);
    title_label->setObjectName(QStringLiteral("section-title"));
    title_label->setFont(font);
    layout->addWidget(title_label);
    auto* content = new QFrame;
    content->setObjectName(QStringLiteral("section-content"));
    auto* content_layout = new QVBoxLayout(content);
    auto* group = new QGroupBox(group_title);
    group->setFont(QFont(QStringLiteral("Segoe UI"), 14, QFont::Bold));
    *group_layout = new QVBoxLayout(group);
    content_layout->addWidget(group);
    layout->addWidget(content);
    return card;
}

}  // namespace

SchoolReportConfigDialog::SchoolReportConfigDialog(const std::optional<QString>& from_date,
                                                   const std::optional<QString>& to_date, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("تنظیمات گزارش جامع مدرسه"));
    setMinimumWidth(600);
    setMinimumHeight(400);
    setLayoutDirection(Qt::RightToLeft);
    // Read once, so both defaults rest on the same day even if midnight passes in between.
    const QDate today = clock::today();
    // A missing and an empty text are treated alike and give the first day of the current Jalali
    // year: in 1403 that is 1403/01/01. A text that was passed in is taken over unchecked here;
    // date_of() replaces it with today if it cannot be read.
    default_from_date = from_date && !from_date->isEmpty()
                            ? *from_date
                            : QStringLiteral("%1/01/01")
                                  .arg(JalaliDate::from_gregorian(today).value_or(JalaliDate{1, 1, 1}).year);
    default_to_date = to_date && !to_date->isEmpty() ? *to_date : date_text(today);
    setup_fonts();
    setStyleSheet(_get_stylesheet());

    auto* main_layout = new QVBoxLayout(this);
    main_layout->setSpacing(6);
    main_layout->setContentsMargins(12, 8, 12, 8);
    // Only the sections go into the scroll area. The footer is added to the outer layout, so its
    // buttons stay visible when the content is taller than the window.
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    auto* content = new QWidget;
    auto* content_layout = new QVBoxLayout(content);
    content_layout->setSpacing(6);
    content_layout->setContentsMargins(0, 0, 0, 0);
    content_layout->addWidget(_create_date_section());
    content_layout->addWidget(_create_options_section());
    content_layout->addWidget(_create_guide_label());
    // The content already has its filled layout at this point, which the scroll area needs to size
    // it; from here the scroll area owns it.
    scroll->setWidget(content);
    main_layout->addWidget(scroll);
    _create_footer(main_layout);
}

void SchoolReportConfigDialog::setup_fonts() {
    section_font = QFont(QStringLiteral("Segoe UI"), 16, QFont::Bold);
    body_font = QFont(QStringLiteral("Segoe UI"), 14);
    helper_font = QFont(QStringLiteral("Segoe UI"), 13);
}

QFrame* SchoolReportConfigDialog::_create_date_section() {
    QVBoxLayout* group = nullptr;
    QFrame* card = make_card(QStringLiteral("📅 بازه زمانی گزارش"),
                             QStringLiteral("انتخاب تاریخ\u200cها (شمسی)"), section_font, &group);
    auto* row = new QHBoxLayout;
    auto make_edit = [](const QString& text) {
        auto* edit = new QDateEdit;
        // A QDate stands for a day without a calendar of its own, so this changes only how the
        // editor displays and splits the date. The text 1403/01/01 becomes the day 2024-03-20, is
        // shown as 1403/01/01, and date() returns that same day.
        edit->setCalendar(jalali());
        edit->setDate(date_of(text));
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
        return edit;
    };
    auto* from_label = new QLabel(QStringLiteral("از تاریخ:"));
    from_label->setFont(helper_font);
    from_date_edit = make_edit(default_from_date);
    auto* to_label = new QLabel(QStringLiteral("تا تاریخ:"));
    to_label->setFont(helper_font);
    to_date_edit = make_edit(default_to_date);
    row->addWidget(from_label);
    row->addWidget(from_date_edit);
    row->addWidget(to_label);
    row->addWidget(to_date_edit);
    group->addLayout(row);
    return card;
}

QFrame* SchoolReportConfigDialog::_create_options_section() {
    QVBoxLayout* group = nullptr;
    QFrame* card = make_card(QStringLiteral("⚙️ گزینه\u200cهای نمایش"),
                             QStringLiteral("جزئیات گزارش"), section_font, &group);
    // Captures `group` by reference and adds each box to it, so it can be used only after
    // make_card has set the pointer. The boxes appear in the order of the calls.
    auto make_box = [&](const QString& caption, bool checked) {
        auto* box = new QCheckBox(caption);
        box->setFont(body_font);
        box->setChecked(checked);
        group->addWidget(box);
        return box;
    };
    include_names_cb = make_box(QStringLiteral("نمایش نام دانش\u200cآموزان در جزئیات"), true);
    include_details_cb = make_box(QStringLiteral("شامل جزئیات کامل (غیاب\u200cها، نمرات، انضباط)"), true);
    summary_only_cb = make_box(QStringLiteral("فقط خلاصه (بدون جزئیات)"), false);
    return card;
}

QLabel* SchoolReportConfigDialog::_create_guide_label() {
    auto* guide = new QLabel(QStringLiteral(
        "<div dir=\"rtl\">⚠️ <strong>توجه:</strong><br>"
        "بازه زمانی بر اساس تقویم شمسی محاسبه می\u200cشود. برای گزارش کامل، بازه را از ابتدای سال تحصیلی "
        "تنظیم "
        "کنید.<br>"
        "<span style=\"color:#007bff\">پیشنهاد:</span> گزینه\u200cهای جزئیات را بر اساس نیاز فعال کنید تا "
        "گزارش بهینه باشد.</div>"));
    // The name ties the label to the #guide-text rule of the stylesheet.
    guide->setObjectName(QStringLiteral("guide-text"));
    guide->setFont(helper_font);
    guide->setWordWrap(true);
    guide->setTextFormat(Qt::RichText);
    return guide;
}

void SchoolReportConfigDialog::_create_footer(QVBoxLayout* layout) {
    QPushButton* ok = add_dialog_footer(layout, this, QStringLiteral("✅ تولید گزارش"));
    // Accepting only closes the dialog with Accepted; the caller then fetches the choices with
    // get_settings().
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

SchoolReportConfigDialog::Settings SchoolReportConfigDialog::get_settings() const {
    // The summary choice overrules the details choice: with both boxes ticked, details come out
    // false and summary true. The names choice is passed on as ticked in either case. The values
    // fill the struct by position, so their order must match its fields.
    return {date_text(from_date_edit->date()), date_text(to_date_edit->date()), include_names_cb->isChecked(),
            include_details_cb->isChecked() && !summary_only_cb->isChecked(), summary_only_cb->isChecked()};
}

// The section rules apply through the object names set in make_card, so the names there and the
// selectors here must change together.
QString SchoolReportConfigDialog::_get_stylesheet() {
    return QStringLiteral(
        "QDialog { background: #f1f3f5; border-radius: 10px; }"
        "QFrame#section-card { background: white; border-radius: 8px; border: 1px solid #dee2e6; margin: 4px "
        "0; }"
        "#section-title { font-size: 16px; font-weight: bold; color: #2c3e50; padding: 8px 14px;"
        " background: #f8f9fa; border-top-left-radius: 6px; border-top-right-radius: 6px;"
        " border-bottom: 1px solid #dee2e6; }"
        "#section-content { padding: 12px 16px; }"
        "QGroupBox { font-weight: bold; font-size: 14px; border: 1px solid #dee2e6; border-radius: 5px;"
        " margin: 4px 0; padding-top: 6px; background: #fafbfc; }"
        "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 6px; color: #495057; }"
        "QDateEdit { padding: 5px 10px; border: 1px solid #dee2e6; border-radius: 4px; font-size: 14px;"
        " min-width: 150px; }"
        "QCheckBox { font-size: 14px; spacing: 8px; }"
        "QPushButton#ok-button { background: #28a745; border: none; color: white; font-weight: bold;"
        " font-size: 14px; padding: 8px 20px; border-radius: 18px; min-width: 120px; }"
        "QPushButton#ok-button:hover { background: #218838; }"
        "#guide-text { font-size: 13px; color: #444; line-height: 1.5; background: #f8f9fa; border-radius: "
        "5px;"
        " padding: 6px 8px; margin: 2px 0; border-left: 3px solid #007bff; }");
}

}  // namespace tavirel
