/*
 * Checks weekday names, Jalali date texts, the change of UTC or offset times to Tehran time, the
 * order of the school months, and ages in whole years. Weekdays are counted in two ways, as an
 * index from 0 and as an id from 1, both starting at Saturday. Ages are measured against a date
 * handed to the calculator, so they do not depend on the day the tests run; one time conversion
 * does depend on the computer's zone and works out its expected value as it runs.
 */
#include "utils/persian_date_utils.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include "utils/age_calculator.h"
#include "utils/attendance_constants.h"

namespace tavirel {
namespace {

const std::string ZWNJ = "\u200c";

TEST(DayNames, ByIndexAndById) {
    EXPECT_EQ(get_day_name_by_index(0), "شنبه");
    EXPECT_EQ(get_day_name_by_index(1), "یک" + ZWNJ + "شنبه");
    EXPECT_EQ(get_day_name_by_index(3), "سه" + ZWNJ + "شنبه");
    EXPECT_EQ(get_day_name_by_index(5), "پنج" + ZWNJ + "شنبه");
    EXPECT_EQ(get_day_name_by_index(6), "جمعه");
    EXPECT_EQ(get_day_name_by_index(7), "نامعتبر");
    EXPECT_EQ(get_day_name_by_index(-1), "نامعتبر");

    struct Case {
        std::string in;
        std::string out;
    };
    // An id is one more than the index, so "3" means index 2, Monday. Blanks around it, a leading
    // zero and Persian or Arabic digits are accepted. A day's name is accepted as well, but only
    // with its non-joiner: «یکشنبه» typed without it is refused here, while get_day_index below
    // takes both spellings.
    const Case by_text[] = {
        {"3", "دوشنبه"},       {" 3 ", "دوشنبه"},
        {"۳", "دوشنبه"},       {" ۳", "دوشنبه"},
        {"03", "دوشنبه"},      {"10", "نامعتبر"},
        {"0", "نامعتبر"},      {" جمعه ", "جمعه"},
        {"یکشنبه", "نامعتبر"}, {"یک" + ZWNJ + "شنبه", "یک" + ZWNJ + "شنبه"},
        {"", "نامعتبر"},       {"1.5", "نامعتبر"},
        {"٧", "جمعه"},
    };
    for (const auto& c : by_text) EXPECT_EQ(get_day_name_by_id(c.in), c.out) << c.in;
    EXPECT_EQ(get_day_name_by_id(1), "شنبه");
    EXPECT_EQ(get_day_name_by_id(7), "جمعه");
    EXPECT_EQ(get_day_name_by_id(0), "نامعتبر");
    EXPECT_EQ(get_day_name_by_id(3.5), "نامعتبر");
    // Index 2 exists, yet 2.0 is refused: a floating-point argument is not turned into an index
    // even when it is whole.
    EXPECT_EQ(get_day_name_by_index(2.0), "نامعتبر");
    EXPECT_EQ(get_day_name_by_id(std::optional<std::string>()), "نامعتبر");
}

TEST(DayNames, IndexOfANameWithOrWithoutItsNonJoiner) {
    struct Case {
        std::string in;
        int out;
    };
    // Unknown and empty names give -1, which cannot be mistaken for Saturday's 0.
    const Case cases[] = {
        {"یکشنبه", 1},  {"یک" + ZWNJ + "شنبه", 1},
        {"سهشنبه", 3},  {"سه" + ZWNJ + "شنبه", 3},
        {"پنجشنبه", 5}, {"پنج" + ZWNJ + "شنبه", 5},
        {"  شنبه ", 0}, {"جمعه", 6},
        {"فردا", -1},   {"", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(get_day_index(c.in), c.out) << c.in;
}

TEST(PersianDateString, WeekdayDashDate) {
    EXPECT_EQ(get_persian_date_string(JalaliDate{1402, 10, 11}), "دوشنبه - 1402/10/11");
    // Month and day are padded to two digits, so 1 and 5 become 01/05.
    EXPECT_EQ(get_persian_date_string(JalaliDate{1403, 1, 5}), "یک" + ZWNJ + "شنبه - 1403/01/05");
}

TEST(ConvertToJalali, UtcOrOffsetTextsInTehranTime) {
    struct Case {
        std::string in;
        std::string out;
    };
    // Tehran is 3:30 ahead of UTC, so 20:30 is midnight and already the next Jalali day, while one
    // second earlier is still 23:59 of the day before; seconds are cut, not rounded. Failures come
    // back as text in the same string and are not thrown, so a caller can tell them from a date
    // only by their wording, which the last rows fix exactly.
    const Case cases[] = {
        {"2023-12-31 20:30:00", "1402/10/11 00:00"},
        {"2023-12-31 20:29:59", "1402/10/10 23:59"},
        {"2024-01-15T06:30:00Z", "1402/10/25 10:00"},
        {"2024-01-15T06:30:00.123456Z", "1402/10/25 10:00"},
        {"2024-01-15T10:00:00+03:30", "1402/10/25 10:00"},
        {"2024-01-15T06:30+00:00", "1402/10/25 10:00"},
        {"2024-06-15 06:30:00", "1403/03/26 10:00"},  // no summer time in Tehran since 2022
        {"2021-06-15 06:30:00", "1400/03/25 11:00"},  // but there was before
        {"2024-01-15", "خطا در تبدیل: time data '2024-01-15' does not match format '%Y-%m-%d %H:%M:%S'"},
        {"", "خطا در تبدیل: time data '' does not match format '%Y-%m-%d %H:%M:%S'"},
        {"2024-13-01T00:00:00", "خطا در تبدیل: day is out of range for month"},
        {"xT", "خطا در تبدیل: Invalid isoformat string: 'xT'"},
    };
    for (const auto& c : cases) EXPECT_EQ(convert_to_jalali(c.in), c.out) << c.in;

    // Without an offset the text is the computer's local time.
    QDateTime here(QDate(2024, 1, 15), QTime(6, 30));
    // The computer's zone is not known in advance, so the expected text is built from the same
    // instant moved to Tehran time.
    QDateTime tehran = here.toTimeZone(QTimeZone("Asia/Tehran"));
    auto j = JalaliDate::from_gregorian(tehran.date());
    EXPECT_EQ(convert_to_jalali(std::string("2024-01-15T06:30:00")),
              j->strftime("%Y/%m/%d") + tehran.time().toString(" HH:mm").toStdString());
}

TEST(SchoolMonths, OrderAndNumbers) {
    const std::vector<std::string> order(MONTHS_ORDER.begin(), MONTHS_ORDER.end());
    EXPECT_EQ(order, (std::vector<std::string>{"مهر", "آبان", "آذر", "دی", "بهمن", "اسفند", "فروردین",
                                               "اردیبهشت", "خرداد", "تیر", "مرداد", "شهریور"}));
    // The numbers are places in the school year, which begins with «مهر», so "7" is «فروردین», the
    // first month of the calendar year. The keys are texts without padding, and "01" finds
    // nothing.
    const auto& m = MONTH_NUMBER_TO_NAME();
    EXPECT_EQ(m.size(), 12u);
    EXPECT_EQ(m.at("1"), "مهر");
    EXPECT_EQ(m.at("7"), "فروردین");
    EXPECT_EQ(m.at("12"), "شهریور");
    EXPECT_FALSE(m.contains("0"));
    EXPECT_FALSE(m.contains("01"));
}

TEST(AgeCalculator, WholeYearsAgainstToday) {
    AgeCalculator calc("1403/09/25");
    struct Case {
        std::string birth;
        std::optional<int> age;
    };
    // The years are subtracted, and one is taken off when the birthday is still to come:
    // 1390/10/01 gives 13 - 1 = 12. A birth after today follows the same sum and goes negative, 0
    // - 1 for 1403/12/01. Separators may differ or be left out, but an unpadded month or a time
    // after the date gives no age.
    const Case cases[] = {
        {"1390/05/12", 13},
        {"1390/09/25", 13},
        {"1390/10/01", 12},
        {"1403/12/01", -1},
        {"1405/01/01", -2},
        {"1390-05-12", 13},
        {"13900512", 13},
        {"۱۳۹۰/۰۵/۱۲", 13},
        {"1390/5/12", std::nullopt},
        {"1390/05/12 10:30", std::nullopt},
        {"1390/13/01", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(calc.calculate(c.birth), c.age) << c.birth;
    EXPECT_EQ(calc.calculate(std::optional<std::string>()), std::nullopt);
    // When today's date cannot be read, a valid birth date gives no age either.
    EXPECT_FALSE(AgeCalculator("نامشخص").calculate("1390/05/12"));
}

TEST(AgeCalculator, LeapDayBirthday) {
    // The two ages below mean something only if 30 Esfand exists in 1403 and not in 1404, so the
    // test stops here otherwise.
    ASSERT_TRUE(JalaliDate::is_valid(1403, 12, 30));  // 1403 is a leap year
    ASSERT_FALSE(JalaliDate::is_valid(1404, 12, 30));
    // 1404 ends on 12/29, before the anniversary is reached, so the sum is 1 - 1 = 0. The year is
    // completed a day later, on 1405/01/01, with 2 - 1 = 1.
    EXPECT_EQ(AgeCalculator("1404/12/29").calculate("1403/12/30"), 0);
    EXPECT_EQ(AgeCalculator("1405/01/01").calculate("1403/12/30"), 1);
}

}  // namespace
}  // namespace tavirel
