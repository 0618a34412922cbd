#include "utils/jalali_date.h"

#include <gtest/gtest.h>

#include <QCalendar>
#include <cstdlib>
#include <set>

namespace tavirel {
namespace {

// Where Qt's arithmetic calendar and the official one part ways inside the
// official range: the two put the leap day in neighbouring years, so these
// years start a day apart.
const std::set<int> kQtDiffers = {1210, 1243, 1276, 1437, 1470};

TEST(JalaliDate, NewYearOfEveryOfficialYearAndRoundTrips) {
    const QCalendar qt(QCalendar::System::Jalali);
    for (int year = 1206; year <= 1498; ++year) {
        SCOPED_TRACE(year);
        const QDate nowruz = JalaliDate{year, 1, 1}.to_gregorian();
        ASSERT_TRUE(nowruz.isValid());
        // The year before ends the day before, 29 or 30 Esfand by its leap.
        const JalaliDate last{year - 1, 12, JalaliDate::is_leap_year(year - 1) ? 30 : 29};
        EXPECT_EQ(last.to_gregorian().addDays(1), nowruz);
        EXPECT_EQ(JalaliDate::from_gregorian(nowruz), (JalaliDate{year, 1, 1}));
        EXPECT_EQ(JalaliDate::from_gregorian(nowruz.addDays(-1)), last);
        // Nowruz stays by the March equinox.
        EXPECT_EQ(nowruz.month(), 3);
        EXPECT_GE(nowruz.day(), 19);
        EXPECT_LE(nowruz.day(), 22);
        const QDate by_qt = qt.dateFromParts(year, 1, 1);
        if (kQtDiffers.count(year))
            EXPECT_EQ(std::abs(by_qt.daysTo(nowruz)), 1);
        else
            EXPECT_EQ(by_qt, nowruz);
    }
    // Every day of a span of years goes there and back.
    for (QDate d(1990, 1, 1); d < QDate(2060, 1, 1); d = d.addDays(1)) {
        const auto j = JalaliDate::from_gregorian(d);
        ASSERT_TRUE(j) << d.toString().toStdString();
        ASSERT_EQ(j->to_gregorian(), d) << j->isoformat();
    }
}

TEST(JalaliDate, KnownDaysLeapYearsAndMonthLengths) {
    struct Case {
        QDate gregorian;
        JalaliDate jalali;
    };
    const Case cases[] = {
        {QDate(2024, 3, 20), {1403, 1, 1}},   {QDate(2025, 3, 20), {1403, 12, 30}},
        {QDate(2025, 3, 21), {1404, 1, 1}},   {QDate(2026, 3, 21), {1405, 1, 1}},
        {QDate(1979, 2, 11), {1357, 11, 22}}, {QDate(2058, 3, 20), {1436, 12, 30}},
        {QDate(2058, 3, 21), {1437, 1, 1}},   {QDate(2023, 9, 23), {1402, 7, 1}},
        {QDate(2023, 9, 22), {1402, 6, 31}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JalaliDate::from_gregorian(c.gregorian), c.jalali) << c.jalali.isoformat();
        EXPECT_EQ(c.jalali.to_gregorian(), c.gregorian) << c.jalali.isoformat();
    }
    for (int year : {1403, 1408, 1436, 1469, 1210}) EXPECT_TRUE(JalaliDate::is_leap_year(year)) << year;
    for (int year : {1404, 1405, 1437, 1470, 1209}) EXPECT_FALSE(JalaliDate::is_leap_year(year)) << year;
    EXPECT_EQ(JalaliDate::days_in_month(1403, 6), 31);
    EXPECT_EQ(JalaliDate::days_in_month(1403, 7), 30);
    EXPECT_EQ(JalaliDate::days_in_month(1404, 12), 29);
    EXPECT_FALSE(JalaliDate::is_valid(1404, 12, 30));
    EXPECT_FALSE(JalaliDate::is_valid(1404, 13, 1));
    EXPECT_FALSE(JalaliDate::is_valid(1404, 7, 31));
    EXPECT_FALSE((JalaliDate{1404, 12, 30}).to_gregorian().isValid());
    EXPECT_EQ(JalaliDate::from_gregorian(QDate()), std::nullopt);
}

TEST(JalaliDate, MonthAndWeekdayNames) {
    EXPECT_STREQ(JalaliDate::month_name(1), "فروردین");
    EXPECT_STREQ(JalaliDate::month_name(7), "مهر");
    EXPECT_STREQ(JalaliDate::month_name(12), "اسفند");
    EXPECT_STREQ(JalaliDate::month_name(0), "");
    EXPECT_STREQ(JalaliDate::month_name(13), "");
    // 1403/01/01 was a Wednesday; a week of days from a Saturday.
    EXPECT_STREQ((JalaliDate{1403, 1, 1}).weekday_name(), "چهارشنبه");
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ((JalaliDate{1403, 1, 4 + i}).weekday(), i) << i;  // 1403/01/04 was a Saturday
    EXPECT_STREQ((JalaliDate{1403, 1, 10}).weekday_name(), "جمعه");
    EXPECT_EQ((JalaliDate{1404, 12, 30}).weekday(), -1);
}

}  // namespace
}  // namespace tavirel
