// The ranges, moves, titles and bounds of the insights' report periods.
#include "features/analytics/ui/pages/analytics_report_period.h"

#include "core/datetime/persian_date.h"
#include "core/datetime/persian_date_converter.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using namespace analytics_period;

// The result is a Gregorian DateTime, so a date written in the Jalali calendar compares directly
// with one from DateTime::local. Month and year borders can then stand in the tests as plain first
// and last days, such as 1403/11/1.
DateTime jalali(int year, int month, int day)
{
    return PersianDateConverter::toGregorian(PersianDate(year, month, day));
}

// The last Jalali leap year before `year`.
int leapYearBefore(int year)
{
    // The search starts one year below the argument, so the argument is not returned even when it
    // is a leap year itself. 1403 is a leap year, so 1404 gives 1403 without entering the loop.
    int y = year - 1;
    while (!PersianDateConverter::isLeapYear(y))
        --y;
    return y;
}

struct RangeCase {
    const char *name;
    TrendReportPeriod period;
    DateTime anchor;
    DateTime today;
    DateTime start;
    // The end is the last day inside the range, not the day after it: a week seen on its own
    // Saturday starts and ends on the same date.
    DateTime end;
};

TEST(AnalyticsReportPeriod, FullRangeOfEachPeriodCutAtToday)
{
    const int leap = leapYearBefore(1404);
    // Weeks run from Saturday to Friday, so Tuesday 10 June 2025 falls in 7 to 13 June. A quarter
    // is the anchor's month and the two before it, so Farvardin 1404 reaches back to 1403/11/1.
    // The first case gives today an hour, and the end must still be the bare date. The leap year
    // must end on 30 Esfand. The last period starts after today, where a cut would put the end
    // before the start.
    const RangeCase cases[] = {
        {"Saturday today", TrendReportPeriod::weekly, DateTime::local(2025, 6, 14), DateTime::local(2025, 6, 14, 15),
         DateTime::local(2025, 6, 14), DateTime::local(2025, 6, 14)},
        {"Friday today", TrendReportPeriod::weekly, DateTime::local(2025, 6, 20), DateTime::local(2025, 6, 20),
         DateTime::local(2025, 6, 14), DateTime::local(2025, 6, 20)},
        {"past week", TrendReportPeriod::weekly, DateTime::local(2025, 6, 10), DateTime::local(2025, 6, 20),
         DateTime::local(2025, 6, 7), DateTime::local(2025, 6, 13)},
        {"quarter from Farvardin", TrendReportPeriod::quarterly, jalali(1404, 1, 10), jalali(1404, 1, 10),
         jalali(1403, 11, 1), jalali(1404, 1, 10)},
        {"past leap year", TrendReportPeriod::yearly, jalali(leap, 5, 1), jalali(1404, 3, 1), jalali(leap, 1, 1),
         jalali(leap, 12, 30)},
        {"current year", TrendReportPeriod::yearly, jalali(1404, 3, 1), jalali(1404, 3, 1), jalali(1404, 1, 1),
         jalali(1404, 3, 1)},
        {"past month", TrendReportPeriod::monthly, jalali(1404, 2, 1), jalali(1404, 3, 15), jalali(1404, 2, 1),
         jalali(1404, 2, 31)},
        {"future period untouched", TrendReportPeriod::monthly, jalali(1404, 5, 3), jalali(1404, 3, 15),
         jalali(1404, 5, 1), jalali(1404, 5, 31)},
    };
    for (const RangeCase &c : cases) {
        SCOPED_TRACE(c.name);
        const ReportRange range = fullRangeFor(c.period, c.anchor, c.today);
        EXPECT_EQ(range.start, c.start);
        EXPECT_EQ(range.end, c.end);
    }
}

TEST(AnalyticsReportPeriod, MonthMovesLandOnFirstDaysAndCrossYears)
{
    EXPECT_EQ(shiftPersianMonth(jalali(1404, 1, 20), -1), jalali(1403, 12, 1));
    EXPECT_EQ(shiftPersianMonth(jalali(1403, 12, 29), 1), jalali(1404, 1, 1));
    // Fourteen months back is one year and two months: 1404/2 goes to 1403/2, then over the year
    // border to 1402/12. The day of the month is dropped, so day 29 or 31 never meets a shorter
    // month.
    EXPECT_EQ(shiftPersianMonth(jalali(1404, 2, 5), -14), jalali(1402, 12, 1));
    EXPECT_EQ(shiftAnchor(TrendReportPeriod::quarterly, jalali(1404, 2, 5), -1), jalali(1403, 11, 1));
    EXPECT_EQ(shiftAnchor(TrendReportPeriod::yearly, jalali(1404, 7, 9), -1), jalali(1403, 1, 1));
    // A week's move keeps the weekday and goes seven days, 18 to 11 June, while the longer periods
    // land on the first day of a month or year.
    EXPECT_EQ(shiftAnchor(TrendReportPeriod::weekly, DateTime::local(2025, 6, 18), -1), DateTime::local(2025, 6, 11));
}

TEST(AnalyticsReportPeriod, NextOnlyOnceItHasStartedAndPreviousDownToTheConvertersFirstYear)
{
    const DateTime today = jalali(1404, 3, 15);
    // From Khordad the next month starts on 1404/4/1, after today, so the move is refused. From
    // Ordibehesht it starts on 1404/3/1, which today has already passed.
    EXPECT_FALSE(canMoveNext(TrendReportPeriod::monthly, today, today));
    EXPECT_TRUE(canMoveNext(TrendReportPeriod::monthly, jalali(1404, 2, 1), today));
    EXPECT_FALSE(canMoveNext(TrendReportPeriod::yearly, today, today));
    EXPECT_FALSE(canMoveNext(TrendReportPeriod::weekly, today, today));

    EXPECT_EQ(earliestStart(), jalali(980, 1, 1));
    EXPECT_TRUE(canMovePrevious(TrendReportPeriod::monthly, jalali(980, 2, 1)));
    EXPECT_FALSE(canMovePrevious(TrendReportPeriod::monthly, jalali(980, 1, 1)));
    EXPECT_TRUE(canMovePrevious(TrendReportPeriod::yearly, jalali(981, 1, 1)));
    EXPECT_FALSE(canMovePrevious(TrendReportPeriod::yearly, jalali(980, 6, 1)));
    // The bound applies to the start of the previous range, not to its anchor. From month 6 the
    // previous quarter is anchored in month 3 and starts on 980/1/1, just inside. From month 5 it
    // is anchored in month 2 and would start in month 12 of 979.
    EXPECT_TRUE(canMovePrevious(TrendReportPeriod::quarterly, jalali(980, 6, 1)));
    EXPECT_FALSE(canMovePrevious(TrendReportPeriod::quarterly, jalali(980, 5, 1)));
    // A week that would start before the bound.
    const DateTime bound = earliestStart();
    // Three days after the bound, a step back lands four days before it, so that week's start is
    // out of range whatever weekday the bound is.
    EXPECT_FALSE(
        canMovePrevious(TrendReportPeriod::weekly, DateTime::local(bound.year(), bound.month(), bound.day() + 3)));
    // Twenty days after the bound, a step back lands 13 days after it, and the week around that
    // day starts at least 7 days after the bound. The day number may exceed the month's length and
    // has to carry into the next month.
    EXPECT_TRUE(
        canMovePrevious(TrendReportPeriod::weekly, DateTime::local(bound.year(), bound.month(), bound.day() + 20)));
    EXPECT_TRUE(canMovePrevious(TrendReportPeriod::monthly, today));
}

TEST(AnalyticsReportPeriod, TitlesInPersianDigits)
{
    const DateTime anchor = jalali(1403, 7, 5);
    EXPECT_EQ(formatPersian(anchor), u"۱۴۰۳/۰۷/۰۵"_s);
    // Only the weekly title is given a start that differs from the anchor, since it spells out
    // both ends. The other calls pass the anchor three times, and their titles name just its month
    // or year.
    EXPECT_PERSIAN_EQ(periodTitle(TrendReportPeriod::weekly, anchor, jalali(1403, 7, 1), jalali(1403, 7, 5)),
                      u"۱۴۰۳/۰۷/۰۱ تا ۱۴۰۳/۰۷/۰۵"_s);
    EXPECT_PERSIAN_EQ(periodTitle(TrendReportPeriod::monthly, anchor, anchor, anchor), u"مهر ۱۴۰۳"_s);
    EXPECT_PERSIAN_EQ(periodTitle(TrendReportPeriod::quarterly, anchor, anchor, anchor), u"سه ماه تا مهر ۱۴۰۳"_s);
    EXPECT_PERSIAN_EQ(periodTitle(TrendReportPeriod::yearly, anchor, anchor, anchor), u"سال ۱۴۰۳"_s);
}

} // namespace
} // namespace vevuvi
