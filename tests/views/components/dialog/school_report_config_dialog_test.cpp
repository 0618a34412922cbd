/*
 * Checks how the school report dialog turns optional start and end dates and three check boxes
 * into its settings. Dates travel as Jalali text in year/month/day form, and the expected defaults
 * are computed from the same application clock. The last test closes the dialog by each button and
 * by Escape.
 */
#include "views/components/dialog/school_report_config_dialog.h"

#include <gtest/gtest.h>

#include <QCalendar>
#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QPushButton>
#include <QTest>

#include "config/clock.h"

namespace tavirel {
namespace {

using Settings = SchoolReportConfigDialog::Settings;

// Pads month and day to two digits, so the seventh month is written 07; the tests compare this
// text literally with what the dialog returns.
QString today_jalali() {
    const auto ymd = QCalendar(QCalendar::System::Jalali).partsFromDate(clock::today());
    return QString("%1/%2/%3")
        .arg(ymd.year)
        .arg(ymd.month, 2, 10, QChar('0'))
        .arg(ymd.day, 2, 10, QChar('0'));
}

TEST(SchoolReportConfigDialog, DatesGivenOrDefault) {
    const QString today = today_jalali();
    // Keeps the four-digit year and adds the first day of the first month: 1404/03/09 would give
    // 1404/01/01.
    const QString year_start = today.left(4) + "/01/01";
    struct Case {
        const char* name;
        std::optional<QString> from, to;
        QString from_shown, to_shown;
    };
    // An absent date and an empty one get the same defaults. A single-digit month is accepted and
    // comes back padded, 1403/6/31 as 1403/06/31. Day 31 is valid in each of the first six Jalali
    // months, whereas a Gregorian reading of 04/31 would fail.
    const Case cases[] = {
        {"none", std::nullopt, std::nullopt, year_start, today},
        {"empty", QString(), QString(), year_start, today},
        {"given", "1403/07/01", "1403/11/30", "1403/07/01", "1403/11/30"},
        {"31st of a first-half month", "1404/04/31", "1403/6/31", "1404/04/31", "1403/06/31"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SchoolReportConfigDialog dialog(c.from, c.to);
        EXPECT_EQ(dialog.get_settings(), (Settings{c.from_shown, c.to_shown, true, true, false}));
        EXPECT_EQ(dialog.from_date_edit->text(), c.from_shown);
    }
}

TEST(SchoolReportConfigDialog, SummaryOnlyTurnsTheDetailsOffInTheSettingsAlone) {
    struct Case {
        bool names, details, summary;
        Settings expected;
    };
    const Case cases[] = {
        {true, true, true, {"1403/07/01", "1403/01/01", true, false, true}},
        {false, false, false, {"1403/07/01", "1403/01/01", false, false, false}},
        {false, false, true, {"1403/07/01", "1403/01/01", false, false, true}},
    };
    for (const Case& c : cases) {
        // A start after the end comes back as chosen.
        SchoolReportConfigDialog dialog(QString("1403/07/01"), QString("1403/01/01"));
        dialog.include_names_cb->setChecked(c.names);
        dialog.include_details_cb->setChecked(c.details);
        dialog.summary_only_cb->setChecked(c.summary);
        // The box keeps its tick while the summary is on; only the returned setting becomes false.
        // In the first case details are ticked, yet the settings say false.
        EXPECT_EQ(dialog.include_details_cb->isChecked(), c.details);
        EXPECT_EQ(dialog.get_settings(), c.expected);
    }
}

TEST(SchoolReportConfigDialog, OkAcceptsCancelAndEscapeReject) {
    for (const char* way : {"ok", "cancel", "escape"}) {
        SchoolReportConfigDialog dialog;
        dialog.show();
        if (QString(way) == "escape") {
            QTest::keyClick(&dialog, Qt::Key_Escape);
        } else {
            for (auto* b : dialog.findChildren<QPushButton*>())
                if (b->text() == (QString(way) == "ok" ? "✅ تولید گزارش" : "❌ انصراف")) b->click();
        }
        EXPECT_EQ(dialog.result(), QString(way) == "ok" ? QDialog::Accepted : QDialog::Rejected) << way;
    }
}

}  // namespace
}  // namespace tavirel
