// The tracking state's copy rules and its ongoing period.
#include "features/cycle_tracker/presentation/cycle_tracking_state.h"

#include "features/cycle_tracker/domain/cycle_day.h"
#include "features/cycle_tracker/presentation/cycle_tracking_event.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Checks that CycleTrackingState is changed through copyWith without losing what was not given,
// and that it picks the right ongoing period out of its cycles. The two builders below place logs
// and cycles by day offsets from this one fixed day, so nothing depends on the real date. Each
// test starts from a default state, fills it with one copyWith call and reads the result, so the
// tests share no mutable state.
const DateTime stateDay = DateTime::local(2025, 6, 15);

CycleDayLog stateLog(int offset)
{
    const DateTime day = addCalendarDays(stateDay, offset);
    return CycleDayLog({.id = u"sl"_s + QString::number(offset),
                        .userId = u"u1"_s,
                        .date = day,
                        .observations = {.note = u"n"_s},
                        .createdAt = day,
                        .updatedAt = day});
}

// Both offsets count from stateDay, not from each other: startOffset -2 with nextOffset 20 gives a
// start on 13 June and a next start on 5 July. An ended cycle gets its end four days after its own
// start, and an ongoing one gets no end date.
MenstrualCycle stateCycle(const QString &id, int startOffset, PeriodEndStatus status,
                          std::optional<int> nextOffset = std::nullopt)
{
    const DateTime start = addCalendarDays(stateDay, startOffset);
    std::optional<DateTime> next;
    if (nextOffset)
        next = addCalendarDays(stateDay, *nextOffset);
    std::optional<DateTime> end;
    if (status == PeriodEndStatus::ended)
        end = addCalendarDays(start, 4);
    return MenstrualCycle({.id = id,
                           .userId = u"u1"_s,
                           .startDate = start,
                           .periodEndDate = end,
                           .periodEndStatus = status,
                           .nextCycleStartDate = next,
                           .createdAt = start,
                           .updatedAt = start});
}

TEST(CycleTrackingState, CopyRules)
{
    CycleTrackingState s = CycleTrackingState{}.copyWith({.status = CycleTrackingStatus::ready,
                                                          .userId = u"u1"_s,
                                                          .selectedDate = stateDay,
                                                          .dayLog = stateLog(0),
                                                          .analyticsLogs = QList{stateLog(-1)},
                                                          .message = u"پیام"_s,
                                                          .feedbackSerial = 3});
    ASSERT_TRUE(s.dayLog);
    // The serial comes from the same call as the message, so a given serial is taken as it is, not
    // counted up.
    EXPECT_EQ(s.feedbackSerial, 3);

    // A clear flag wins over a value given with it.
    const CycleTrackingState cleared =
        s.copyWith({.dayLog = stateLog(1), .clearDayLog = true, .clearAnalyticsLogs = true});
    EXPECT_FALSE(cleared.dayLog);
    EXPECT_TRUE(cleared.analyticsLogs.isEmpty());

    // A new message without a serial keeps the old serial; what is not given is kept.
    const CycleTrackingState messaged = s.copyWith({.message = u"دیگری"_s});
    EXPECT_EQ(messaged.feedbackSerial, 3);
    EXPECT_EQ(messaged.message, u"دیگری"_s);
    EXPECT_EQ(messaged.userId, u"u1"_s);
    EXPECT_EQ(messaged.selectedDate, stateDay);
    EXPECT_EQ(messaged.analyticsLogs.size(), 1);
    // Passing no message means "keep it", so removing one needs its own flag.
    EXPECT_FALSE(s.copyWith({.clearMessage = true}).message);

    EXPECT_FALSE(CycleTrackingState{}.isBusy());
    // Busy covers loading and saving; the default state above and a failure below are not busy, so
    // a failed call does not leave the page blocked.
    EXPECT_TRUE(s.copyWith({.status = CycleTrackingStatus::loading}).isBusy());
    EXPECT_TRUE(s.copyWith({.status = CycleTrackingStatus::saving}).isBusy());
    EXPECT_FALSE(s.copyWith({.status = CycleTrackingStatus::failure}).isBusy());
}

TEST(CycleTrackingState, OngoingPeriod)
{
    struct Case {
        const char *name;
        QList<MenstrualCycle> cycles;
        std::optional<QString> expected;
    };
    // The later start decides, not the place in the list: "new" (13 June) beats "old" (6 May)
    // although it stands second. A next start rules a cycle out even when it lies ahead, as 5 July
    // does here, and an ended cycle is passed over for an older ongoing one.
    const std::vector<Case> cases{
        {"no cycles", {}, std::nullopt},
        {"two ongoing: the later start",
         {stateCycle(u"old"_s, -40, PeriodEndStatus::ongoing), stateCycle(u"new"_s, -2, PeriodEndStatus::ongoing)},
         u"new"_s},
        {"ongoing with a next start is never returned",
         {stateCycle(u"closed"_s, -2, PeriodEndStatus::ongoing, 20),
          stateCycle(u"ended"_s, -40, PeriodEndStatus::ended)},
         std::nullopt},
        {"ended newest, ongoing older",
         {stateCycle(u"e"_s, -2, PeriodEndStatus::ended), stateCycle(u"o"_s, -40, PeriodEndStatus::ongoing)},
         u"o"_s},
    };
    for (const Case &c : cases) {
        const CycleTrackingState s = CycleTrackingState{}.copyWith({.cycles = c.cycles});
        const std::optional<MenstrualCycle> ongoing = s.ongoingPeriod();
        EXPECT_EQ(s.hasOngoingPeriod(), c.expected.has_value()) << c.name;
        if (c.expected && ongoing)
            EXPECT_EQ(ongoing->id(), *c.expected) << c.name;
    }
}

} // namespace
} // namespace vevuvi
