// When the withdrawal bleeding of the next pill break is expected: the break from the plan, and
// the personal range once two earlier bleeds are known.
#include "features/cycle_tracker/domain/cycle_pill_bleeding_forecast.h"

#include "features/cycle_tracker/domain/cycle_models.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// First day of pack 0. With 21 active and 7 inactive days, pack n starts n * 28 days later.
const DateTime packsFrom = DateTime::local(2025, 1, 1);

// The defaults give the 21 + 7 plan that the date arithmetic below assumes. Without `endsOn` the
// plan has no last day.
CycleContraceptivePillPlan bleedingPlan(CyclePillRegimenKind kind = CyclePillRegimenKind::cyclic, int active = 21,
                                        int inactive = 7, std::optional<DateTime> endsOn = std::nullopt)
{
    return CycleContraceptivePillPlan({.displayName = u"LD"_s,
                                       .regimenKind = kind,
                                       .activeHormoneDays = active,
                                       .inactiveDays = inactive,
                                       .startedOn = packsFrom,
                                       .endsOn = endsOn});
}

// A bleed starting `offset` days after the first break day of 21 + 7 pack `pack`.
MenstrualCycle withdrawalBleed(int pack, int offset,
                               CycleBleedingContext context = CycleBleedingContext::hormonalRegimen)
{
    // For pack 1 and offset 2 this is 28 + 21 + 2 = 51 days after 1 January, which is 21 February.
    // Offsets 0 to 6 lie in the break, negative ones fall on active pill days.
    const DateTime start = addCalendarDays(packsFrom, pack * 28 + 21 + offset);
    return MenstrualCycle({.id = u"b"_s + QString::number(pack) + u"_"_s + QString::number(offset),
                           .userId = u"u1"_s,
                           .startDate = start,
                           .periodEndDate = start,
                           .periodEndStatus = PeriodEndStatus::ended,
                           .bleedingContext = context,
                           .createdAt = start,
                           .updatedAt = start});
}

// Day 6 of pack 3: the next break is pack 3's.
const DateTime bleedingDay = addCalendarDays(packsFrom, 3 * 28 + 5);
// 105 days after 1 January, so 16 April; `breakOffset()` counts from here.
const DateTime nextBreak = addCalendarDays(packsFrom, 3 * 28 + 21);

// Expresses a forecast date as days from the next break. An unset date stays unset, so a missing
// range is not mistaken for one starting at offset 0.
std::optional<int> breakOffset(const std::optional<DateTime> &day)
{
    if (!day)
        return std::nullopt;
    return int(calendarDaysBetween(nextBreak, *day));
}

TEST(PillBleedingForecast, PersonalRangeFromEarlierBleeds)
{
    using Range = std::optional<std::pair<int, int>>;
    struct Case {
        const char *name;
        QList<MenstrualCycle> cycles;
        Range range;
        int count;
    };
    // A range needs two bleeds that count; with one, only the break is known. The range may reach
    // past the largest offset seen: 1, 2 and 2 give 1 to 3. Offsets up to 9 count, three days
    // beyond the last break day at 6, while 10 does not. Offset -5 falls among the active pills,
    // and the bleed of pack 3 lies after the day asked about.
    const Case cases[] = {
        {"no bleed yet: the break only", {}, std::nullopt, 0},
        {"one bleed: the break only", {withdrawalBleed(0, 2)}, std::nullopt, 1},
        {"offsets 1, 2 and 2",
         {withdrawalBleed(0, 1), withdrawalBleed(1, 2), withdrawalBleed(2, 2)},
         std::pair(1, 3),
         3},
        {"offsets 0 and 9: the rounded medians", {withdrawalBleed(0, 0), withdrawalBleed(1, 9)}, std::pair(0, 9), 2},
        {"a bleed in the grace days after the break counts",
         {withdrawalBleed(0, 8), withdrawalBleed(1, 9)},
         std::pair(8, 9),
         2},
        {"ignored: natural context, during the pills, four days after the break",
         {withdrawalBleed(0, 2), withdrawalBleed(1, 3, CycleBleedingContext::naturalCycle), withdrawalBleed(1, -5),
          withdrawalBleed(2, 10)},
         std::nullopt,
         1},
        {"ignored: a bleed after the day", {withdrawalBleed(0, 2), withdrawalBleed(3, 1)}, std::nullopt, 1},
    };
    for (const Case &c : cases) {
        const CyclePillBleedingForecast f =
            CyclePillBleedingForecastEngine().calculate(bleedingDay, c.cycles, bleedingPlan());
        // The break comes from the plan alone, so it is the same in each case whatever the
        // history: offsets 0 to 6, both ends included.
        EXPECT_EQ(breakOffset(f.inactiveWindowStart), 0) << c.name;
        EXPECT_EQ(breakOffset(f.inactiveWindowEnd), 6) << c.name;
        EXPECT_EQ(breakOffset(f.expectedBleedingStart), c.range ? std::optional(c.range->first) : std::nullopt)
            << c.name;
        EXPECT_EQ(breakOffset(f.expectedBleedingEnd), c.range ? std::optional(c.range->second) : std::nullopt)
            << c.name;
        // Reported even when it is too low for a range, so a single bleed gives a count of 1 and
        // no expected dates.
        EXPECT_EQ(f.observedBleedCount, c.count) << c.name;
    }
}

TEST(PillBleedingForecast, EmptyWithoutABreakToCome)
{
    // Two bleeds that would be enough for a personal range, so an empty result must come from the
    // plan or the day and not from a lack of history.
    const QList<MenstrualCycle> bleeds{withdrawalBleed(0, 1), withdrawalBleed(1, 2)};
    struct Case {
        const char *name;
        CycleContraceptivePillPlan plan;
        DateTime day;
    };
    // The first two plans have no inactive days. The third is asked one day before the first pack.
    // The last ends on day offset 60 and is asked on 61, the first day after its end.
    const Case cases[] = {
        {"continuous", bleedingPlan(CyclePillRegimenKind::continuous, 28, 0), bleedingDay},
        {"custom without inactive days", bleedingPlan(CyclePillRegimenKind::custom, 28, 0), bleedingDay},
        {"not started", bleedingPlan(), addCalendarDays(packsFrom, -1)},
        {"ended", bleedingPlan(CyclePillRegimenKind::cyclic, 21, 7, addCalendarDays(packsFrom, 60)),
         addCalendarDays(packsFrom, 61)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CyclePillBleedingForecastEngine().calculate(c.day, bleeds, c.plan),
                  CyclePillBleedingForecast::empty())
            << c.name;
}

} // namespace
} // namespace vevuvi
