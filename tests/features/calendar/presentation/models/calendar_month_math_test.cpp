/*
 * Checks month arithmetic in the Persian and Gregorian calendars, and the type markers that sum up
 * one day. Persian dates are written as year, month and day and converted to DateTime, so expected
 * and actual values are compared in one form. The marker test needs no dates and works on items
 * that have just a type and an id.
 */
#include "features/calendar/presentation/models/calendar_month_math.h"

#include "core/datetime/persian_date_converter.h"
#include "features/calendar/presentation/models/calendar_day_items.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

DateTime jalali(int y, int m, int d)
{
    return PersianDateConverter::toGregorian(PersianDate(y, m, d));
}

TEST(CalendarMonthMathTest, JalaliMonths_WrapAtEsfandAndFarvardin)
{
    // Esfand is month 12, so a step forward must raise the year as well, and a step back from
    // 1404/1 must lower it again.
    const DateTime esfand = jalali(1403, 12, 1);
    EXPECT_EQ(CalendarMonthMath::shiftMonth(esfand, DateCalendarSystem::persian, 1), jalali(1404, 1, 1));
    EXPECT_EQ(CalendarMonthMath::shiftMonth(jalali(1404, 1, 1), DateCalendarSystem::persian, -1), esfand);
    // The bounds are half-open: the end is the first day of the next month, not the last day of
    // Esfand. Day 17 shows that the input need not be the first of the month.
    const auto [start, end] = CalendarMonthMath::monthBounds(jalali(1403, 12, 17), DateCalendarSystem::persian);
    EXPECT_EQ(start, esfand);
    EXPECT_EQ(end, jalali(1404, 1, 1));
    EXPECT_EQ(CalendarMonthMath::daysInMonth(esfand, DateCalendarSystem::persian),
              PersianDateConverter::daysInMonth(1403, 12));
}

TEST(CalendarMonthMathTest, GregorianMonths_CarryTheYear)
{
    EXPECT_EQ(CalendarMonthMath::shiftMonth(DateTime::local(2024, 12, 1), DateCalendarSystem::gregorian, 1),
              DateTime::local(2025, 1, 1));
    EXPECT_EQ(CalendarMonthMath::shiftMonth(DateTime::local(2025, 1, 1), DateCalendarSystem::gregorian, -1),
              DateTime::local(2024, 12, 1));
    EXPECT_EQ(CalendarMonthMath::daysInMonth(DateTime::local(2024, 2, 1), DateCalendarSystem::gregorian), 29);
}

TEST(CalendarMonthMathTest, MovePersianMonth_ClampsToTheNewMonth)
{
    // Month 6 has 31 days and month 7 has 30, so day 31 becomes 30. Esfand has 30 days in 1403, a
    // leap year, but 29 in 1402, so going back 12 months turns day 30 into 29. Day 5 exists in
    // both months and stays.
    EXPECT_EQ(CalendarMonthMath::movePersianMonth(jalali(1403, 6, 31), 1), jalali(1403, 7, 30));
    EXPECT_EQ(CalendarMonthMath::movePersianMonth(jalali(1403, 12, 30), -12), jalali(1402, 12, 29));
    EXPECT_EQ(CalendarMonthMath::movePersianMonth(jalali(1403, 12, 5), 1), jalali(1404, 1, 5));
}

TEST(CalendarMonthMathTest, MonthTitle_WritesTheYearInWesternDigits)
{
    EXPECT_PERSIAN_EQ(CalendarMonthMath::monthTitle(jalali(1404, 3, 1), DateCalendarSystem::persian), u"خرداد ۱۴۰۴"_s);
    EXPECT_PERSIAN_EQ(CalendarMonthMath::monthTitle(DateTime::local(2025, 6, 1), DateCalendarSystem::gregorian),
                      u"ژوئن ۲۰۲۵"_s);
}

TEST(CalendarMonthMathTest, DayMarkers_FourTypesThenACount)
{
    QList<CalendarDayItem> items;
    for (CalendarDayItemType type : {CalendarDayItemType::task, CalendarDayItemType::task, CalendarDayItemType::habit,
                                     CalendarDayItemType::calendarEvent, CalendarDayItemType::fitnessRoutine,
                                     CalendarDayItemType::task, CalendarDayItemType::educationExam}) {
        CalendarDayItem item;
        item.type = type;
        item.id = u"%1"_s.arg(items.size());
        items.append(item);
    }
    // The seven items hold five distinct types. Four are shown in order of first appearance, and
    // the rest are counted by type, not by item: the repeated tasks add nothing and the exam alone
    // makes more 1.
    const CalendarDayMarkers five = calendarDayMarkers(items);
    ASSERT_EQ(five.shown.size(), 4);
    EXPECT_EQ(five.shown[0].id, u"0"_s) << "the first item of a type stands for it";
    EXPECT_EQ(five.shown[3].type, CalendarDayItemType::fitnessRoutine);
    EXPECT_EQ(five.more, 1);
    const CalendarDayMarkers two = calendarDayMarkers(items.mid(0, 3));
    EXPECT_EQ(two.shown.size(), 2);
    EXPECT_EQ(two.more, 0);
    EXPECT_TRUE(calendarDayMarkers({}).shown.isEmpty());
}

} // namespace
} // namespace vevuvi
