// Routine schedules as dated occurrences: which overlap a range, the next one, and calendar
// days across clock changes.
#include "features/fitness/domain/fitness_routine.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// 18 March 2024 is a Monday.
DateTime march(int day, int hour = 0, int minute = 0)
{
    return DateTime::local(2024, 3, day, hour, minute);
}

// Builds a routine whose start is counted in minutes from midnight, so 18 · 60 is six in the
// evening. Without further arguments it runs from 1 March with no last day, which keeps both
// limits out of the way of the cases below.
Routine scheduled(QList<RoutineWeekday> weekdays, int startMinute, int minutes, DateTime startsOn = march(1),
                  std::optional<DateTime> endsOn = std::nullopt)
{
    return Routine{.id = u"r"_s,
                   .userId = u"u1"_s,
                   .title = u"Legs"_s,
                   .schedule = RoutineSchedule{.weekdays = std::move(weekdays),
                                               .startMinuteOfDay = startMinute,
                                               .plannedDurationMinutes = minutes,
                                               .startsOn = startsOn,
                                               .endsOn = endsOn},
                   .createdAt = march(1),
                   .updatedAt = march(1)};
}

// Reduces occurrences to their start times. The lists are compared in order, so the resolver must
// also return them in the expected order.
QList<DateTime> startsOf(const QList<RoutineOccurrence> &occurrences)
{
    QList<DateTime> starts;
    for (const RoutineOccurrence &occurrence : occurrences)
        starts.append(occurrence.startsAt);
    return starts;
}

struct RangeCase {
    const char *name;
    Routine routine;
    DateTime from;
    DateTime to;
    QList<DateTime> starts;
};

class RoutineOccurrencesTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RoutineOccurrencesTest, ListsWhatOverlapsTheRange)
{
    const RangeCase &c = GetParam();
    EXPECT_EQ(startsOf(RoutineScheduleResolver().occurrences(c.from, {c.routine}, c.to)), c.starts);
}

const auto M = RoutineWeekday::monday;
const auto F = RoutineWeekday::friday;
// Starts with Saturday, and the order matters: the last test in the file takes the index as the
// number of days after a Saturday.
const QList<RoutineWeekday> everyDay{RoutineWeekday::saturday, RoutineWeekday::sunday,    RoutineWeekday::monday,
                                     RoutineWeekday::tuesday,  RoutineWeekday::wednesday, RoutineWeekday::thursday,
                                     RoutineWeekday::friday};

// Nine o'clock plus 60 minutes ends at 10:00 and only touches a range starting then, so it is out;
// 61 minutes reach 10:01 and are in. A start exactly at the range's end is out too. Monday 23:30
// plus an hour runs to 00:30 on the 19th, yet a range starting on the 19th does not list it,
// because its start day lies before the range. The first and last days of a schedule both count,
// so one with 22 March as both has one occurrence.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoutineOccurrencesTest,
    ::testing::Values(
        RangeCase{"EmptyRange", scheduled({M}, 9 * 60, 60), march(18, 9), march(18, 9), {}},
        RangeCase{"EndOnlyTouchesTheStart", scheduled({M}, 9 * 60, 60), march(18, 10), march(18, 12), {}},
        RangeCase{"OneMinuteIntoTheRange", scheduled({M}, 9 * 60, 61), march(18, 10), march(18, 12), {march(18, 9)}},
        RangeCase{"StartAtTheEndIsOut", scheduled(everyDay, 0, 30), march(18), march(20), {march(18), march(19)}},
        RangeCase{
            "RunningOverFromTheDayBeforeIsOut", scheduled({M}, 23 * 60 + 30, 60), march(19), march(19, 23, 59), {}},
        RangeCase{
            "ADayLongSchedule", scheduled({F}, 8 * 60, 45, march(22), march(22)), march(1), march(31), {march(22, 8)}},
        RangeCase{"BeforeItsFirstDay", scheduled({M}, 8 * 60, 45, march(19)), march(18), march(19, 12), {}}),
    [](const ::testing::TestParamInfo<RangeCase> &info) { return std::string(info.param.name); });

TEST(RoutineScheduleResolverTest, ArchivedOrUnscheduledRoutinesHaveNoOccurrences)
{
    Routine archived = scheduled(everyDay, 18 * 60, 60);
    // Archiving and the missing schedule are the only differences from a routine that would occur
    // on every day asked about, so each alone must be enough to leave it out.
    archived.archivedAt = march(1);
    Routine unscheduled = scheduled(everyDay, 18 * 60, 60);
    unscheduled.schedule.reset();
    const RoutineScheduleResolver resolver;
    EXPECT_TRUE(resolver.occurrences(march(1), {archived, unscheduled}, march(31)).isEmpty());
    EXPECT_FALSE(resolver.nextOccurrence(march(18), archived).has_value());
    EXPECT_FALSE(resolver.nextOccurrence(march(18), unscheduled).has_value());
}

TEST(RoutineScheduleResolverTest, TheNextOccurrenceIsTheFirstNotEnded)
{
    const RoutineScheduleResolver resolver;
    const Routine daily = scheduled(everyDay, 18 * 60, 60);
    struct Case {
        DateTime now;
        std::optional<DateTime> start;
    };
    // An occurrence counts as next until it has ended. At 18:30 the one from 18:00 is still
    // running and is returned; at 19:00 it ends at that very moment, so the next is tomorrow's.
    for (const Case &c : {Case{march(18, 18, 30), march(18, 18)}, Case{march(18, 19), march(19, 18)},
                          Case{march(18, 7), march(18, 18)}}) {
        const std::optional<RoutineOccurrence> next = resolver.nextOccurrence(c.now, daily);
        ASSERT_TRUE(next.has_value());
        EXPECT_EQ(next->startsAt, *c.start) << c.now.toIso8601String().toStdString();
        // The end is derived from the start and the planned 60 minutes.
        EXPECT_EQ(next->endsAt, c.start->add(std::chrono::minutes(60)));
    }
    // The last day is the 17th, so on the morning of the 18th nothing is left to come, however far
    // ahead one looks.
    const Routine ended = scheduled(everyDay, 18 * 60, 60, march(1), march(17));
    EXPECT_FALSE(resolver.nextOccurrence(march(18, 9), ended).has_value());
}

TEST(RoutineScheduleResolverTest, AWeekAcrossAClockChangeListsEachDayOnce)
{
    // Iran's clocks moved at midnight on 22 March 2021, Europe's on 28 March 2021 and
    // 31 October 2021.
    const RoutineScheduleResolver resolver;
    const Routine daily = scheduled(everyDay, 7 * 60, 30, DateTime::local(2021, 1, 1));
    // A week may run past the end of its month: 30 October plus two is passed as 32 October. The
    // test relies on DateTime::local carrying such days over into the next month.
    for (const auto &[y, m, d] :
         {std::tuple{2021, 3, 20}, std::tuple{2021, 3, 27}, std::tuple{2021, 9, 18}, std::tuple{2021, 10, 30}}) {
        const QList<RoutineOccurrence> week =
            resolver.occurrences(DateTime::local(y, m, d), {daily}, DateTime::local(y, m, d + 7));
        // A day of 23 or 25 hours makes steps of 24 hours drift, which could skip a day or list
        // one twice. The count and the dates below together rule that out. Local time is used, so
        // a clock change is met only where the machine's zone has one.
        ASSERT_EQ(week.size(), 7) << y << '-' << m << '-' << d;
        for (int n = 0; n < 7; ++n) {
            const DateTime start = week[n].startsAt;
            EXPECT_EQ(start, DateTime::local(y, m, d + n, 7)) << n;
            // The wall clock stays at seven. Adding 24 hours across a change would give six or
            // eight instead.
            EXPECT_EQ(start.hour(), 7);
        }
    }
}

TEST(RoutineScheduleTest, WeekdaysMapSaturdayToFriday)
{
    const QList<RoutineWeekday> all = everyDay;
    // 16 March 2024 is a Saturday.
    for (int i = 0; i < all.size(); ++i) {
        // One weekday at a time, so that a day wrongly mapped shows up twice: missing where it
        // belongs and active where it does not.
        const RoutineSchedule schedule{.weekdays = {all[i]}, .startsOn = march(1)};
        // Seven days from Saturday the 16th to Friday the 22nd. The time is 23:59, so the answer
        // must come from the calendar day and not from the nearest midnight. For index 2, Monday,
        // only the 18th may be active.
        for (int day = 16; day < 23; ++day)
            EXPECT_EQ(schedule.isActiveOn(march(day, 23, 59)), day - 16 == i) << i << ' ' << day;
    }
}

} // namespace
} // namespace vevuvi
