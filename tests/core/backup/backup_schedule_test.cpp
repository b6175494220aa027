/*
 * Pins down how a backup schedule is read from a map, written back to one and turned into the next
 * run time. The tests on fromMap() and toMap() treat the stored map as outside input: missing or
 * odd values are mended, values of the wrong type are refused. The tests on nextRunAfter() are
 * tables of a schedule, a starting time and the expected result, with the case name printed on
 * failure. Those that depend on clock changes run only in a time zone that has them, so the result
 * of the suite depends on the TZ setting.
 */
#include "core/backup/backup_schedule.h"
#include "core/errors/core_error.h"
#include "support/value_printer.h"

#include <gtest/gtest.h>

using namespace vevuvi;
using namespace Qt::StringLiterals;
using std::chrono::hours;
using std::chrono::minutes;

namespace {

// Starts from on(), so keepLatest and protection keep the values of a switched-on schedule and
// only the fields that matter to nextRunAfter() vary. The time of day counts minutes from
// midnight, so 120 is 02:00 and 1439 is 23:59. The default interval of 1440 minutes is one day.
BackupSchedule make(BackupScheduleFrequency frequency, int minuteOfDay, int weekday = DateTime::sunday,
                    Duration interval = minutes(1440))
{
    BackupSchedule schedule = BackupSchedule::on();
    schedule.frequency = frequency;
    schedule.minuteOfDay = minuteOfDay;
    schedule.weekday = weekday;
    schedule.customInterval = interval;
    return schedule;
}

// A missing key and a null value both give the default. Numbers outside their range move to the
// nearest bound, and an unknown name for frequency or protection falls back to the default instead
// of failing.
TEST(BackupSchedule, FromMap_TakesDefaultsAndPullsNumbersIntoTheirBounds)
{
    BackupSchedule fallback;
    const struct {
        const char *name;
        ValueMap stored;
        BackupSchedule expected;
    } cases[] = {
        {"empty", ValueMap{}, BackupSchedule()},
        {"nulls", ValueMap{{u"enabled"_s, Value()}, {u"minuteOfDay"_s, Value()}, {u"protection"_s, Value()}},
         BackupSchedule()},
        {"out of range and unknown",
         ValueMap{{u"enabled"_s, true}, {u"minuteOfDay"_s, 2000}, {u"keepLatest"_s, 0}, {u"frequency"_s, u"hourly"_s}},
         [] {
             // Minute 2000 would lie past the end of the day, so it becomes 1439. Keeping 0
             // backups becomes keeping 1. The unknown "hourly" leaves the frequency that on() has,
             // which is daily.
             BackupSchedule s = BackupSchedule::on();
             s.minuteOfDay = 1439;
             s.keepLatest = 1;
             return s;
         }()},
        {"below the bounds",
         ValueMap{{u"minuteOfDay"_s, -5},
                  {u"weekday"_s, 0},
                  {u"customIntervalMinutes"_s, 0},
                  {u"keepLatest"_s, 400},
                  {u"protection"_s, u"none"_s},
                  {u"frequency"_s, u"weekly"_s}},
         [] {
             // Weekdays run from 1 to 7, so 0 becomes 1. The interval cannot drop below one
             // minute, and keepLatest stops at 365 although 400 was stored.
             BackupSchedule s;
             s.minuteOfDay = 0;
             s.weekday = 1;
             s.customInterval = minutes(1);
             s.keepLatest = 365;
             s.protection = BackupProtection::none;
             s.frequency = BackupScheduleFrequency::weekly;
             return s;
         }()},
        {"above the bounds",
         ValueMap{{u"weekday"_s, 8},
                  {u"customIntervalMinutes"_s, qint64(1) << 40},
                  {u"protection"_s, u"vault"_s},
                  {u"frequency"_s, u"customInterval"_s}},
         [] {
             // The stored interval, 2 to the power of 40 minutes, does not fit in 32 bits, so it
             // must be read as a 64-bit number before it is cut to 525600 minutes, which is 365
             // days. The unknown "vault" leaves protection at its default.
             BackupSchedule s;
             s.weekday = 7;
             s.customInterval = minutes(525600);
             s.frequency = BackupScheduleFrequency::customInterval;
             return s;
         }()},
        {"fractional numbers", ValueMap{{u"minuteOfDay"_s, 90.7}, {u"keepLatest"_s, 3.0}},
         [] {
             // Fractions are cut off, not rounded: 90.7 gives 90. A whole number stored as a
             // double, such as 3.0, is accepted too.
             BackupSchedule s;
             s.minuteOfDay = 90;
             s.keepLatest = 3;
             return s;
         }()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BackupSchedule::fromMap(c.stored), c.expected) << c.name;
    // A default schedule must survive the way through toMap() and back unchanged, so the two
    // methods have to agree on key names, units and enum names.
    EXPECT_EQ(fallback, BackupSchedule::fromMap(fallback.toMap()));
}

// A wrong type is an error, while a wrong value of the right type is mended. Text is not parsed as
// a number, so "120" for minuteOfDay throws although 120 would be valid.
TEST(BackupSchedule, FromMap_RefusesValuesOfTheWrongType)
{
    const ValueMap cases[] = {
        {{u"minuteOfDay"_s, u"120"_s}},   {{u"enabled"_s, u"yes"_s}}, {{u"frequency"_s, 1}},
        {{u"keepLatest"_s, ValueList{}}}, {{u"protection"_s, false}},
    };
    for (const ValueMap &stored : cases)
        EXPECT_THROW(BackupSchedule::fromMap(stored), TypeError) << Value(stored).debugString().toStdString();
}

// The list comparison of the keys fixes their order, and the map comparison fixes the values. A
// new field in toMap() has to be added to both expectations.
TEST(BackupSchedule, ToMap_WritesSevenKeysInOrder)
{
    BackupSchedule schedule = BackupSchedule::on();
    // The interval is written in whole minutes, so 36 hours must appear as 2160. It is stored even
    // though the frequency is daily and does not use it.
    schedule.customInterval = hours(36);
    const ValueMap map = schedule.toMap();
    EXPECT_EQ(map.keys(), (ValueList{u"enabled"_s, u"frequency"_s, u"minuteOfDay"_s, u"weekday"_s,
                                     u"customIntervalMinutes"_s, u"keepLatest"_s, u"protection"_s}));
    EXPECT_EQ(map, (ValueMap{{u"enabled"_s, true},
                             {u"frequency"_s, u"daily"_s},
                             {u"minuteOfDay"_s, 120},
                             {u"weekday"_s, 7},
                             {u"customIntervalMinutes"_s, 2160},
                             {u"keepLatest"_s, 14},
                             {u"protection"_s, u"deviceKey"_s}}));
}

// The result lies strictly after the starting time: a daily 02:00 schedule asked at exactly 02:00
// answers with the next day. Without that, a run that ends at its due time would be due again at
// once. Interval schedules ignore minuteOfDay and weekday and just add the span, so 01:59 plus 90
// minutes gives 03:29.
TEST(BackupSchedule, NextRunAfter_FollowsDailyWeeklyAndIntervalRules)
{
    using F = BackupScheduleFrequency;
    // 2024-03-24 is a Sunday, 2024-03-20 a Wednesday.
    const struct {
        const char *name;
        BackupSchedule schedule;
        DateTime from;
        DateTime expected;
    } cases[] = {
        {"daily, a minute before", make(F::daily, 120), DateTime::local(2024, 3, 20, 1, 59),
         DateTime::local(2024, 3, 20, 2, 0)},
        {"daily, exactly at the time", make(F::daily, 120), DateTime::local(2024, 3, 20, 2, 0),
         DateTime::local(2024, 3, 21, 2, 0)},
        {"daily, across a month end", make(F::daily, 120), DateTime::local(2024, 2, 29, 23, 0),
         DateTime::local(2024, 3, 1, 2, 0)},
        {"daily, across a year end", make(F::daily, 1439), DateTime::local(2024, 12, 31, 23, 59, 30),
         DateTime::local(2025, 1, 1, 23, 59)},
        {"weekly, Sunday before the time", make(F::weekly, 120, 7), DateTime::local(2024, 3, 24, 1, 0),
         DateTime::local(2024, 3, 24, 2, 0)},
        {"weekly, Sunday after the time", make(F::weekly, 120, 7), DateTime::local(2024, 3, 24, 3, 0),
         DateTime::local(2024, 3, 31, 2, 0)},
        {"weekly, from Wednesday", make(F::weekly, 120, 7), DateTime::local(2024, 3, 20, 15, 0),
         DateTime::local(2024, 3, 24, 2, 0)},
        {"weekly, Monday from Sunday", make(F::weekly, 600, 1), DateTime::local(2024, 3, 24, 23, 0),
         DateTime::local(2024, 3, 25, 10, 0)},
        {"interval of 90 minutes", make(F::customInterval, 120, 7, minutes(90)), DateTime::local(2024, 3, 20, 1, 59),
         DateTime::local(2024, 3, 20, 1, 59).add(minutes(90))},
        {"interval of 365 days", make(F::customInterval, 120, 7, minutes(525600)), DateTime::utc(2024, 3, 20),
         DateTime::utc(2025, 3, 20).toLocal()},
        // A UTC starting point is read in local time.
        {"daily from a UTC value", make(F::daily, 120), DateTime::local(2024, 3, 20, 1, 0).toUtc(),
         DateTime::local(2024, 3, 20, 2, 0)},
    };
    for (const auto &c : cases) {
        const DateTime next = c.schedule.nextRunAfter(c.from);
        EXPECT_EQ(next, c.expected) << c.name << ": " << next.toIso8601String().toStdString();
        // The result must be a local time even when the starting point was UTC, as in the 365-day
        // case.
        EXPECT_FALSE(next.isUtc()) << c.name;
    }
}

// Europe/Berlin: clocks skip 02:00–03:00 on 2024-03-31 and repeat 02:00–03:00 on 2024-10-27.
bool zoneChangesLikeCentralEurope()
{
    // This time does not exist in the wanted zone, and DateTime::local() is expected to move it to
    // the end of the gap, 03:00. In a zone without this gap it stays 02:30, and the function
    // returns false.
    const DateTime inGap = DateTime::local(2024, 3, 31, 2, 30);
    const DateTime repeated = DateTime::local(2024, 10, 27, 2, 30);
    return inGap.hour() == 3 && inGap.minute() == 0 && repeated.add(hours(1)).hour() == 2; // 02:30 comes round twice
}

// Daily and weekly schedules hold on to the clock time, so the real wait between two runs can be
// 23 or 25 hours. Interval schedules hold on to the elapsed time, so their clock time shifts.
TEST(BackupSchedule, NextRunAfter_KeepsTheClockTimeAcrossDaylightSavingChanges)
{
    if (!zoneChangesLikeCentralEurope())
        GTEST_SKIP() << "needs a zone with the central European changes of 2024 (run under TZ=Europe/Berlin)";
    using F = BackupScheduleFrequency;
    const struct {
        const char *name;
        BackupSchedule schedule;
        DateTime from;
        DateTime expected;
        // Real elapsed time from the starting point to the run. From 04:00 on 30 March to 04:00 on
        // 31 March it is 23 hours, because one hour is skipped.
        Duration wait;
    } cases[] = {
        {"spring: 04:00 keeps its clock time", make(F::daily, 240), DateTime::local(2024, 3, 30, 4, 0),
         DateTime::local(2024, 3, 31, 4, 0), hours(23)},
        // 02:00 and 02:30 do not exist that night: the run is at the first instant after the gap.
        {"spring: 02:00 is skipped", make(F::daily, 120), DateTime::local(2024, 3, 30, 2, 0),
         DateTime::local(2024, 3, 31, 3, 0), hours(24)},
        {"spring: 02:30 from before the gap", make(F::daily, 150), DateTime::local(2024, 3, 31, 1, 0),
         DateTime::local(2024, 3, 31, 3, 0), hours(1)},
        {"spring: after the gap run", make(F::daily, 150), DateTime::local(2024, 3, 31, 3, 0),
         DateTime::local(2024, 4, 1, 2, 30), hours(23) + minutes(30)},
        {"spring: weekly on the Sunday of the gap", make(F::weekly, 120, 7), DateTime::local(2024, 3, 24, 2, 0),
         DateTime::local(2024, 3, 31, 3, 0), hours(24 * 7)},
        {"autumn: 04:00 keeps its clock time", make(F::daily, 240), DateTime::local(2024, 10, 26, 4, 0),
         DateTime::local(2024, 10, 27, 4, 0), hours(25)},
        // 02:30 comes twice: the first one runs, the second one does not run again.
        {"autumn: the repeated 02:30 runs once", make(F::daily, 150), DateTime::local(2024, 10, 27, 2, 30),
         DateTime::local(2024, 10, 28, 2, 30), hours(25)},
        // An interval is a span of time, not of clock time.
        {"interval of a day across spring", make(F::customInterval, 0, 7, hours(24)),
         DateTime::local(2024, 3, 30, 12, 0), DateTime::local(2024, 3, 31, 13, 0), hours(24)},
    };
    for (const auto &c : cases) {
        const DateTime next = c.schedule.nextRunAfter(c.from);
        EXPECT_TRUE(next.isAtSameMomentAs(c.expected)) << c.name << ": " << next.toIso8601String().toStdString();
        // The expected times are themselves built by DateTime::local(), which also has to resolve
        // gaps and repeated hours. The wait in hours is a second measure that does not depend on
        // how that is done.
        EXPECT_EQ(next.difference(c.from), c.wait) << c.name;
    }
}

} // namespace
