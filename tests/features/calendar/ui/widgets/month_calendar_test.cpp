/*
 * Checks the month grid in both calendar systems: where the first day falls, how days are marked
 * and announced, and which day a tap reports. A test hands setMonth the month, the system, the
 * items, the selected day and today, then reads the cells back. Dates go in and come out as
 * Gregorian DateTime values even when the grid shows a Persian month. Tests that depend on cell
 * positions or clicks must also size the grid, show it and process events first.
 */
#include "features/calendar/ui/widgets/month_calendar.h"

#include "core/datetime/persian_date_converter.h"
#include "features/calendar/presentation/models/calendar_month_math.h"
#include "support/persian_text.h"
#include "support/widget_events.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

DateTime jalali(int y, int m, int d)
{
    return PersianDateConverter::toGregorian(PersianDate(y, m, d));
}

// The given value may carry a time of day, which becomes the start; the item ends one hour later,
// so 09:00 gives 09:00 to 10:00.
CalendarDayItem itemOn(const DateTime &day, CalendarDayItemType type, const QString &id)
{
    CalendarDayItem item;
    item.id = id;
    item.type = type;
    item.start = day;
    item.end = day.add(std::chrono::hours(1));
    return item;
}

TEST(MonthCalendarTest, Farvardin1404_StartsAfterSixBlanks)
{
    // 1 Farvardin 1404 is Friday 2025-03-21.
    MonthCalendar grid;
    grid.setMonth(jalali(1404, 1, 1), DateCalendarSystem::persian, {}, jalali(1404, 1, 1), jalali(1404, 1, 12));
    // Weeks start on Saturday, so a month beginning on Friday leaves the six columns from Saturday
    // to Thursday blank. The blanks are not part of cells(), which holds just the 31 days.
    EXPECT_EQ(grid.leadingBlanks(), 6);
    EXPECT_EQ(grid.cells().size(), 31);
    EXPECT_EQ(grid.cells().front()->number(), 1);
    EXPECT_EQ(grid.cells().back()->number(), 31);
}

TEST(MonthCalendarTest, MonthStartingOnSaturday_HasNoBlanks)
{
    // 2025-02-01 is a Saturday.
    MonthCalendar grid;
    grid.setMonth(DateTime::local(2025, 2, 1), DateCalendarSystem::gregorian, {}, DateTime::local(2025, 2, 1),
                  DateTime::local(2025, 2, 3));
    // The edge case of the blank count: a first day in the first column must give 0, not a whole
    // empty row of 7.
    EXPECT_EQ(grid.leadingBlanks(), 0);
    EXPECT_EQ(grid.cells().size(), 28);
}

TEST(MonthCalendarTest, SaturdayStandsAtTheRight)
{
    MonthCalendar grid;
    grid.setLayoutDirection(Qt::RightToLeft);
    grid.resize(420, 360);
    grid.setMonth(DateTime::local(2025, 2, 1), DateCalendarSystem::gregorian, {}, DateTime::local(2025, 2, 1),
                  DateTime::local(2025, 2, 3));
    // Cells have no useful position until the layout has run, which takes a shown widget and a
    // round of events.
    grid.show();
    QApplication::processEvents();
    MonthDayCell *saturday = grid.cells().at(0);
    MonthDayCell *sunday = grid.cells().at(1);
    // With no leading blanks, cells 0 and 1 are Saturday and Sunday of the same row, so their x
    // values can be compared. Right to left, the earlier day has the larger x.
    EXPECT_GT(saturday->x(), sunday->x());
}

TEST(MonthCalendarTest, Cells_MarkTodaySelectionItemsAndAnnounceTheirCount)
{
    const DateTime day12 = DateTime::local(2025, 6, 12);
    QList<CalendarDayItem> items;
    const CalendarDayItemType types[] = {CalendarDayItemType::task, CalendarDayItemType::habit,
                                         CalendarDayItemType::calendarEvent, CalendarDayItemType::fitnessRoutine,
                                         CalendarDayItemType::educationExam};
    // Five items of different types on one day, one more than the four dots a cell shows.
    for (CalendarDayItemType type : types)
        items.append(itemOn(DateTime::local(2025, 6, 14, 9), type, u"x%1"_s.arg(int(type))));
    MonthCalendar grid;
    grid.setMonth(DateTime::local(2025, 6, 1), DateCalendarSystem::gregorian, items, day12,
                  DateTime::local(2025, 6, 15));
    MonthDayCell *empty = grid.cellOf(day12);
    ASSERT_NE(empty, nullptr);
    EXPECT_PERSIAN_EQ(empty->accessibleName(), u"روز ۱۲، ۰ برنامه"_s);
    EXPECT_TRUE(empty->isSelectedDay());
    EXPECT_TRUE(empty->markers()->dotColors().isEmpty());
    EXPECT_TRUE(grid.cellOf(DateTime::local(2025, 6, 15))->isToday());
    MonthDayCell *busy = grid.cellOf(DateTime::local(2025, 6, 14));
    EXPECT_EQ(busy->markers()->dotColors().size(), 4);
    // Four dots and "+1" account for the five items. The direction isolates around the text keep
    // the plus sign in front of the digit within right-to-left text.
    EXPECT_EQ(busy->markers()->moreText(), u"\u2066+۱\u2069"_s);
    // The announced number is the full count of 5, not the number of dots.
    EXPECT_PERSIAN_EQ(busy->accessibleName(), u"روز ۱۴، ۵ برنامه"_s);
}

TEST(MonthCalendarTest, PersianMonth_DaysAnnouncedInPersianDigits)
{
    // 1404/09/25 is 2025-12-16; the grid of Azar 1404 names its days as its header does.
    const struct {
        // The cases take a middle day and both ends of the month: 22 November is day 1, and 29
        // days later 21 December is day 30.
        DateTime day;
        QString name;
    } cases[] = {
        {DateTime::local(2025, 12, 16), u"روز ۲۵، ۰ برنامه"_s},
        {DateTime::local(2025, 11, 22), u"روز ۱، ۰ برنامه"_s},
        {DateTime::local(2025, 12, 21), u"روز ۳۰، ۰ برنامه"_s},
    };
    MonthCalendar grid;
    grid.setMonth(DateTime::local(2025, 11, 22), DateCalendarSystem::persian, {}, DateTime::local(2025, 12, 16),
                  DateTime::local(2025, 12, 16));
    for (const auto &c : cases) {
        MonthDayCell *cell = grid.cellOf(c.day);
        ASSERT_NE(cell, nullptr) << c.name.toStdString();
        EXPECT_PERSIAN_EQ(cell->accessibleName(), c.name);
    }
    // The title is asked for with a day inside the month, not its first, and must still name Azar.
    EXPECT_PERSIAN_EQ(CalendarMonthMath::monthTitle(DateTime::local(2025, 12, 16), DateCalendarSystem::persian),
                      u"آذر ۱۴۰۴"_s);
}

TEST(MonthCalendarTest, TappingADay_ReportsThatDay)
{
    MonthCalendar grid;
    grid.resize(420, 360);
    grid.setMonth(DateTime::local(2025, 6, 1), DateCalendarSystem::gregorian, {}, DateTime::local(2025, 6, 1),
                  DateTime::local(2025, 6, 15));
    // Starts empty, so a tap that reports nothing fails at the assertion before the value is read.
    std::optional<DateTime> tapped;
    grid.setOnDaySelected([&](const DateTime &day) { tapped = day; });
    grid.show();
    QApplication::processEvents();
    testing::clickWidget(grid.cellOf(DateTime::local(2025, 6, 20)));
    ASSERT_TRUE(tapped);
    EXPECT_EQ(*tapped, DateTime::local(2025, 6, 20));
}

} // namespace
} // namespace vevuvi
