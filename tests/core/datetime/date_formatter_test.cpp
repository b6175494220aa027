/*
 * Pins the exact Persian text that DateFormatter writes for dates in the Persian and Gregorian
 * calendars, together with its errors and digit conversion. A table of cases drives one
 * parameterised test for the styles, while separate tests walk through month and weekday names,
 * ranges and limits. Expected strings are compared character by character, so Persian digits,
 * padding, the Persian comma and zero-width non-joiners all matter. Several dates sit right at a
 * new year or at the edge of the supported years, where a conversion that is one day off shows up
 * as wrong text.
 */
#include "core/datetime/date_formatter.h"

#include "core/datetime/date_time.h"
#include "core/datetime/persian_date.h"
#include "core/datetime/persian_date_converter.h"
#include "core/errors/core_error.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace vevuvi;
using namespace Qt::StringLiterals;

namespace {

// One row of the style table. The first three fields go straight into format(), and the result
// must equal the last one exactly.
struct FormatCase {
    DateTime date;
    DateCalendarSystem calendar;
    AppDateFormatStyle style;
    QString expected;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the same
// namespace as FormatCase. Without it a failing case would be printed as raw bytes. The style
// appears as its integer value.
void PrintTo(const FormatCase &c, std::ostream *os)
{
    *os << c.date.toString().toStdString() << " / " << enumName(c.calendar).toStdString() << " / " << int(c.style)
        << " -> " << c.expected.toStdString();
}

// Carries no state; it exists to tie the table of cases to the TEST_P body, and both refer to it
// by name.
class DateFormatterFormat : public ::testing::TestWithParam<FormatCase> {};

// Noon keeps every case on its local day in any zone.
const DateTime march24 = DateTime::local(2024, 3, 24, 12);

// 1 Farvardin 1403 was 20 March 2024, so 24 March is the 5th. The numeric style pads the year to
// four digits and month and day to two, while the written styles do not pad: year 987 appears as
// 0987 in one and 987 in the other, in Persian digits. 30 Esfand exists only in leap years such as
// 1403.
INSTANTIATE_TEST_SUITE_P(
    Styles, DateFormatterFormat,
    ::testing::Values(
        FormatCase{march24, DateCalendarSystem::persian, AppDateFormatStyle::numeric, u"۱۴۰۳/۰۱/۰۵"_s},
        FormatCase{march24, DateCalendarSystem::persian, AppDateFormatStyle::compact, u"۵ فروردین"_s},
        FormatCase{march24, DateCalendarSystem::persian, AppDateFormatStyle::long_, u"۵ فروردین ۱۴۰۳"_s},
        FormatCase{march24, DateCalendarSystem::persian, AppDateFormatStyle::weekdayLong, u"یکشنبه، ۵ فروردین ۱۴۰۳"_s},
        FormatCase{march24, DateCalendarSystem::gregorian, AppDateFormatStyle::numeric, u"۲۰۲۴/۰۳/۲۴"_s},
        FormatCase{march24, DateCalendarSystem::gregorian, AppDateFormatStyle::compact, u"۲۴ مارس"_s},
        FormatCase{march24, DateCalendarSystem::gregorian, AppDateFormatStyle::long_, u"۲۴ مارس ۲۰۲۴"_s},
        FormatCase{march24, DateCalendarSystem::gregorian, AppDateFormatStyle::weekdayLong, u"یکشنبه، ۲۴ مارس ۲۰۲۴"_s},
        // Weekdays written with a zero-width non-joiner.
        FormatCase{DateTime::local(2024, 3, 26, 12), DateCalendarSystem::persian, AppDateFormatStyle::weekdayLong,
                   u"سه\u200Cشنبه، ۷ فروردین ۱۴۰۳"_s},
        FormatCase{DateTime::local(2024, 3, 28, 12), DateCalendarSystem::gregorian, AppDateFormatStyle::weekdayLong,
                   u"پنج\u200Cشنبه، ۲۸ مارس ۲۰۲۴"_s},
        // Two-digit fields and padding.
        FormatCase{DateTime::local(2000, 1, 1, 12), DateCalendarSystem::persian, AppDateFormatStyle::numeric,
                   u"۱۳۷۸/۱۰/۱۱"_s},
        FormatCase{DateTime::local(2000, 1, 1, 12), DateCalendarSystem::persian, AppDateFormatStyle::long_,
                   u"۱۱ دی ۱۳۷۸"_s},
        FormatCase{DateTime::local(2025, 3, 20, 12), DateCalendarSystem::persian, AppDateFormatStyle::weekdayLong,
                   u"پنج\u200Cشنبه، ۳۰ اسفند ۱۴۰۳"_s},
        FormatCase{DateTime::local(987, 6, 5, 12), DateCalendarSystem::gregorian, AppDateFormatStyle::numeric,
                   u"۰۹۸۷/۰۶/۰۵"_s},
        FormatCase{DateTime::local(987, 6, 5, 12), DateCalendarSystem::gregorian, AppDateFormatStyle::long_,
                   u"۵ ژوئن ۹۸۷"_s},
        // A UTC value is written by its UTC fields, whatever the local zone.
        FormatCase{DateTime::utc(2024, 3, 24, 23, 30), DateCalendarSystem::persian, AppDateFormatStyle::weekdayLong,
                   u"یکشنبه، ۵ فروردین ۱۴۰۳"_s},
        FormatCase{DateTime::utc(2024, 3, 24, 23, 30), DateCalendarSystem::gregorian, AppDateFormatStyle::compact,
                   u"۲۴ مارس"_s}));

TEST_P(DateFormatterFormat, WritesStyle)
{
    const FormatCase &c = GetParam();
    EXPECT_EQ(DateFormatter::format(c.date, c.calendar, c.style), c.expected);
}

TEST(DateFormatter_Defaults_PersianLong, Format)
{
    EXPECT_EQ(DateFormatter::format(march24), u"۵ فروردین ۱۴۰۳"_s);
    // The style may directly follow the date; the calendar then stays Persian.
    EXPECT_EQ(DateFormatter::format(march24, AppDateFormatStyle::numeric), u"۱۴۰۳/۰۱/۰۵"_s);
    EXPECT_EQ(DateFormatter::formatMonthYear(march24), u"فروردین ۱۴۰۳"_s);
}

TEST(DateFormatter_EveryJalaliMonth_NamedInOrder, Format)
{
    const QStringList names = {u"فروردین"_s, u"اردیبهشت"_s, u"خرداد"_s, u"تیر"_s, u"مرداد"_s, u"شهریور"_s,
                               u"مهر"_s,     u"آبان"_s,     u"آذر"_s,   u"دی"_s,  u"بهمن"_s,  u"اسفند"_s};
    for (int month = 1; month <= 12; ++month) {
        // The first day of each month is the strictest choice: a conversion one day early would
        // print the previous month's name. The converter supplies the Gregorian date, so both
        // directions have to agree.
        const DateTime first = PersianDateConverter::toGregorian(PersianDate(1402, month, 1));
        EXPECT_EQ(DateFormatter::format(first, DateCalendarSystem::persian, AppDateFormatStyle::long_),
                  u"۱ "_s + names[month - 1] + u" ۱۴۰۲"_s)
            << month;
        // Month numbers start at 1 and the list at 0, hence month - 1. The direct lookup must give
        // the same name that format() writes.
        EXPECT_EQ(DateFormatter::jalaliMonthName(month), names[month - 1]);
    }
}

TEST(DateFormatter_EveryGregorianMonth_NamedInOrder, Format)
{
    const QStringList names = {u"ژانویه"_s, u"فوریه"_s, u"مارس"_s,    u"آوریل"_s, u"مه"_s,     u"ژوئن"_s,
                               u"ژوئیه"_s,  u"اوت"_s,   u"سپتامبر"_s, u"اکتبر"_s, u"نوامبر"_s, u"دسامبر"_s};
    for (int month = 1; month <= 12; ++month) {
        // Mid-month at noon keeps the date far from month edges, so a failure here points to the
        // name and not to the date.
        const DateTime date = DateTime::local(2023, month, 15, 12);
        EXPECT_EQ(DateFormatter::formatMonthYear(date, DateCalendarSystem::gregorian), names[month - 1] + u" ۲۰۲۳"_s)
            << month;
    }
}

TEST(DateFormatter_EveryWeekday_NamedFromGregorianWeekday, Format)
{
    // 2024-03-25 is a Monday.
    const QStringList names = {u"دوشنبه"_s, u"سه\u200Cشنبه"_s, u"چهارشنبه"_s, u"پنج\u200Cشنبه"_s,
                               u"جمعه"_s,   u"شنبه"_s,         u"یکشنبه"_s};
    // The days run from 25 to 31 March, one full week without leaving the month.
    for (int i = 0; i < 7; ++i) {
        const DateTime date = DateTime::local(2024, 3, 25 + i, 12);
        // Guards the premise of the table: Monday is 1 and Sunday is 7. If this failed, the name
        // comparisons below would mean nothing.
        ASSERT_EQ(date.weekday(), i + 1);
        const QString text = DateFormatter::format(date, DateCalendarSystem::persian, AppDateFormatStyle::weekdayLong);
        // Takes the text before the first Persian comma and space, leaving just the weekday. The
        // date that follows it is covered by the style table.
        EXPECT_EQ(text.section(u"، "_s, 0, 0), names[i]) << i + 1;
        EXPECT_EQ(DateFormatter::weekdayName(i + 1), names[i]);
    }
}

TEST(DateFormatter_MonthYear_BothCalendars, FormatMonthYear)
{
    // The last day of 1402: the next day is 1 Farvardin 1403. The Persian text must therefore
    // still name Esfand of the old year, while the Gregorian text reads March 2024.
    const DateTime date = DateTime::local(2024, 3, 19, 12);
    EXPECT_EQ(DateFormatter::formatMonthYear(date), u"اسفند ۱۴۰۲"_s);
    EXPECT_EQ(DateFormatter::formatMonthYear(date, DateCalendarSystem::gregorian), u"مارس ۲۰۲۴"_s);
}

TEST(DateFormatter_Range_SameDayGivesOneCompactDate, FormatRange)
{
    // Almost 24 hours apart but on one calendar day, so a single date is written. What counts is
    // the day shown, not the length of the range.
    const DateTime morning = DateTime::local(2024, 3, 24, 0, 5);
    const DateTime night = DateTime::local(2024, 3, 24, 23, 55);
    EXPECT_EQ(DateFormatter::formatRange(morning, night), u"۵ فروردین"_s);
    EXPECT_EQ(DateFormatter::formatRange(morning, morning), u"۵ فروردین"_s);
    EXPECT_EQ(DateFormatter::formatRange(morning, night, DateCalendarSystem::gregorian), u"۲۴ مارس"_s);
}

TEST(DateFormatter_Range_DifferentDaysJoinedWithTa, FormatRange)
{
    const DateTime start = DateTime::local(2024, 3, 24, 12);
    const DateTime end = DateTime::local(2024, 3, 26, 12);
    // Each end is written in the compact style, which has no year. This stays so across the new
    // year, where 30 Esfand is followed by 1 Farvardin with nothing to show that the year changed.
    EXPECT_EQ(DateFormatter::formatRange(start, end), u"۵ فروردین تا ۷ فروردین"_s);
    EXPECT_EQ(DateFormatter::formatRange(start, end, DateCalendarSystem::gregorian), u"۲۴ مارس تا ۲۶ مارس"_s);
    // Across midnight is two days, however short.
    EXPECT_EQ(DateFormatter::formatRange(DateTime::local(2024, 3, 24, 23, 59), DateTime::local(2024, 3, 25, 0, 1)),
              u"۵ فروردین تا ۶ فروردین"_s);
    // Across the Jalali new year.
    EXPECT_EQ(DateFormatter::formatRange(DateTime::local(2025, 3, 20, 12), DateTime::local(2025, 3, 21, 12)),
              u"۳۰ اسفند تا ۱ فروردین"_s);
}

TEST(DateFormatter_Range_EndBeforeStart_Throws, FormatRange)
{
    const DateTime start = DateTime::local(2024, 3, 24, 12);
    try {
        // Both times fall on 24 March, so comparing days alone would let this through and print
        // one date. The order is checked on the instants.
        DateFormatter::formatRange(start, start.subtract(std::chrono::minutes(1)));
        FAIL() << "no error";
    } catch (const ArgumentError &e) {
        // The message is compared word for word, so rewording it in the formatter means changing
        // it here as well.
        EXPECT_EQ(e.message(), u"End date cannot be before start date."_s);
    }
    // Checked before the calendar: the Gregorian calendar fails the same way.
    EXPECT_THROW(DateFormatter::formatRange(start, start.subtract(Duration(1)), DateCalendarSystem::gregorian),
                 ArgumentError);
}

TEST(DateFormatter_PersianOutsideGregorianRange_ThrowsRangeError, Format)
{
    // The two nearest days outside the accepted years: the last day of 1600 and the first of 2500.
    // Noon keeps them on these days.
    const DateTime tooEarly = DateTime::local(1600, 12, 31, 12);
    const DateTime tooLate = DateTime::local(2500, 1, 1, 12);
    for (const DateTime &date : {tooEarly, tooLate}) {
        try {
            DateFormatter::format(date);
            FAIL() << "no error";
        } catch (const RangeError &e) {
            // The error describes the Gregorian year, although the text asked for is Persian.
            EXPECT_EQ(e.name(), u"year"_s);
            EXPECT_EQ(e.minimum(), 1601);
            EXPECT_EQ(e.maximum(), 2499);
        }
        EXPECT_THROW(DateFormatter::formatMonthYear(date), RangeError);
        // Equal ends pass the order check, so the error raised here comes from the year limit and
        // is a RangeError, not the ArgumentError of a reversed range.
        EXPECT_THROW(DateFormatter::formatRange(date, date), RangeError);
    }
    // The Gregorian calendar has no such bound.
    EXPECT_EQ(DateFormatter::format(tooEarly, DateCalendarSystem::gregorian), u"۳۱ دسامبر ۱۶۰۰"_s);
    // The first accepted day, just one day after the rejected one above, so the lower limit is
    // inclusive.
    EXPECT_EQ(DateFormatter::format(DateTime::local(1601, 1, 1, 12)), u"۱۲ دی ۹۷۹"_s);
}

TEST(DateFormatter_NameTables_OutOfRange_ThrowRangeError, Names)
{
    // Numbering starts at 1 in all three lookups. Each is tried just past one end: 0 below the
    // first month, 13 after the twelfth and 8 after the seventh weekday.
    EXPECT_THROW(DateFormatter::jalaliMonthName(0), RangeError);
    EXPECT_THROW(DateFormatter::gregorianMonthName(13), RangeError);
    EXPECT_THROW(DateFormatter::weekdayName(8), RangeError);
}

// Both expected results are computed from the input separately; neither conversion is fed the
// output of the other.
struct DigitCase {
    QString input;
    QString persian; // DateFormatter::toPersianDigits
    QString english; // DateFormatter::toEnglishDigits
};

TEST(DateFormatter_Digits_ConvertOnlyTheirOwnSets, Digits)
{
    // The two directions are not mirror images. Conversion to Persian changes ASCII digits only
    // and leaves Arabic-Indic ones as they are, while conversion to English maps both Persian and
    // Arabic-Indic digits to ASCII. Thus an Arabic-Indic three and an ASCII four become a still
    // Arabic-Indic three and a Persian four one way, and 3 and 4 the other. Letters, punctuation
    // and the non-joiner pass through, and a null string yields an empty result.
    const DigitCase cases[] = {
        {u"0123456789"_s, u"۰۱۲۳۴۵۶۷۸۹"_s, u"0123456789"_s},
        {u"۰۱۲۳۴۵۶۷۸۹"_s, u"۰۱۲۳۴۵۶۷۸۹"_s, u"0123456789"_s},
        {u"٠١٢٣٤٥٦٧٨٩"_s, u"٠١٢٣٤٥٦٧٨٩"_s, u"0123456789"_s},
        // Arabic-Indic three, space, ASCII four.
        {u"٣ 4"_s, u"٣ ۴"_s, u"3 4"_s},
        {u"ساعت 12:05، ۳ و ٤"_s, u"ساعت ۱۲:۰۵، ۳ و ٤"_s, u"ساعت 12:05، 3 و 4"_s},
        {u"سه\u200Cشنبه /-+.e"_s, u"سه\u200Cشنبه /-+.e"_s, u"سه\u200Cشنبه /-+.e"_s},
        {QString(), QString(), QString()},
    };
    for (const DigitCase &c : cases) {
        // Printing the input identifies the failing row, since the loop has no case names.
        EXPECT_EQ(DateFormatter::toPersianDigits(c.input), c.persian) << c.input.toStdString();
        EXPECT_EQ(DateFormatter::toEnglishDigits(c.input), c.english) << c.input.toStdString();
    }
}

} // namespace
