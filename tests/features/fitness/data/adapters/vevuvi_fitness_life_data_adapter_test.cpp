// The other features' days as the fitness life analytics reads them: check-ins, weigh-ins and the
// covering cycle's phase.
#include "features/fitness/data/adapters/vevuvi_fitness_life_data_adapter.h"

#include "features/cycle_tracker/domain/cycle_models.h"
#include "features/cycle_tracker/domain/cycle_repository.h"
#include "features/energy_map/domain/repositories/energy_repository.h"
#include "features/fitness/domain/analytics/fitness_time_range.h"
#include "features/weight/domain/weight_repository.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::wait;

// Returns its whole list whatever user and range are asked for, so choosing the days and the
// latest record of a day is left to the adapter. The other reads give nothing and the saves only
// echo their argument.
class ListedCheckIns final : public EnergyRepository {
public:
    std::optional<EnergyProfile> getProfile(const QString &) const override { return std::nullopt; }
    QCoro::Task<EnergyProfile> saveProfile(EnergyProfile profile) override { co_return profile; }
    QList<MorningCheckIn> getCheckIns(const QString &, const DateTime &, const DateTime &) const override
    {
        return checkIns;
    }
    std::optional<MorningCheckIn> getCheckInForDate(const QString &, const DateTime &) const override
    {
        return std::nullopt;
    }
    QCoro::Task<MorningCheckIn> saveCheckIn(MorningCheckIn checkIn) override { co_return checkIn; }
    QList<SleepRecord> getSleepRecords(const QString &, const DateTime &, const DateTime &) const override
    {
        return {};
    }
    QCoro::Task<SleepRecord> saveSleepRecord(SleepRecord record) override { co_return record; }
    QList<MorningCheckIn> checkIns;
};

// The range query ignores its bounds as well, so an entry outside them reaches the adapter, which
// has to drop it.
class ListedWeights final : public WeightRepository {
public:
    QCoro::Task<QList<WeightEntry>> getEntries() override { co_return QList<WeightEntry>(entries); }
    QCoro::Task<QList<WeightEntry>> getEntriesForRange(DateTime, DateTime) override
    {
        co_return QList<WeightEntry>(entries);
    }
    QCoro::Task<WeightSettings> getSettings() override { co_return WeightSettings{}; }
    QCoro::Task<void> saveEntry(WeightEntry) override { co_return; }
    QCoro::Task<void> deleteEntry(QString) override { co_return; }
    QCoro::Task<void> saveSettings(WeightSettings) override { co_return; }
    QList<WeightEntry> entries;
};

// The using declaration keeps the base class's other getDayLogs overloads visible, which the
// override here would otherwise hide.
class ListedCycles final : public CycleRepository {
public:
    using CycleRepository::getDayLogs;
    QCoro::Task<CycleSettings> getSettings(QString userId) override { co_return CycleSettings(userId); }
    QCoro::Task<std::optional<CycleProfile>> getProfile(QString) override { co_return std::nullopt; }
    QCoro::Task<QList<MenstrualCycle>> getCycles(QString) override { co_return QList<MenstrualCycle>(cycles); }
    QCoro::Task<QList<CycleDayLog>> getDayLogs(QString) override { co_return QList<CycleDayLog>{}; }
    QList<MenstrualCycle> cycles;
};

// Builds a cycle whose period has ended on the given day. Without a next start the cycle is
// open-ended.
MenstrualCycle cycleFrom(const QString &id, const DateTime &start, const DateTime &periodEnd,
                         std::optional<DateTime> next)
{
    MenstrualCycle::Fields f;
    f.id = id;
    f.userId = u"u1"_s;
    f.startDate = start;
    f.periodEndDate = periodEnd;
    f.periodEndStatus = PeriodEndStatus::ended;
    f.nextCycleStartDate = next;
    f.createdAt = start;
    f.updatedAt = start;
    return MenstrualCycle(f);
}

TEST(VevuviFitnessLifeDataAdapterTest, FillsEachDayFromTheLatestRecordsAndTheCoveringCycle)
{
    auto energy = std::make_shared<ListedCheckIns>();
    auto weight = std::make_shared<ListedWeights>();
    auto cycles = std::make_shared<ListedCycles>();
    const DateTime d1 = DateTime::local(2025, 3, 1);
    const DateTime d10 = DateTime::local(2025, 3, 10);
    MorningCheckIn early;
    early.date = d1.add(7h);
    early.sleepMinutes = 400;
    early.moodScore = 3;
    // A copy of the first check-in, moved to nine o'clock the same day, so it differs only in the
    // fields changed below.
    MorningCheckIn later = early;
    later.date = d1.add(9h);
    // With the sleep cleared, the expected day has no sleep at all instead of the earlier 400
    // minutes: the latest check-in counts as a whole and is not merged field by field.
    later.sleepMinutes.reset();
    later.moodScore = 8;
    energy->checkIns = {early, later};
    // Two weigh-ins on the 1st, at 8:00 and 20:00; the evening's 82.2 is the one expected.
    weight->entries = {WeightEntry{.id = u"w1"_s, .weightKg = 82.0, .recordedAt = d1.add(8h)},
                       WeightEntry{.id = u"w2"_s, .weightKg = 82.2, .recordedAt = d1.add(20h)},
                       // Outside the range.
                       WeightEntry{.id = u"w3"_s, .weightKg = 90, .recordedAt = DateTime::local(2025, 3, 20)}};
    // The later cycle starts on the 10th, so it covers that day; the earlier one's period has ended
    // by the 5th, which keeps only its id and is left out.
    cycles->cycles = {cycleFrom(u"b"_s, d10, DateTime::local(2025, 3, 13), std::nullopt),
                      cycleFrom(u"a"_s, d1, DateTime::local(2025, 3, 4), d10)};
    // The adapter takes one getter for each source, in the order check-ins, weights, cycles.
    VevuviFitnessLifeDataAdapter adapter(
        {[energy] { return energy; }, [weight] { return weight; }, [cycles] { return cycles; }});

    // The range starts at five in the morning, yet the 1st is still expected, so the start counts
    // from its midnight. The end is left out: cycle b's period runs to the 13th, so the 12th would
    // be listed if the end were included.
    const auto days = wait(adapter.loadDailyContext(d1.add(5h), DateTime::local(2025, 3, 12), u"u1"_s));

    QList<DateTime> dates;
    for (const auto &d : days)
        dates.append(d.date);
    // Cycle a's period gives the 1st to the 4th, its last day included. The 5th to the 9th have
    // neither a record nor a phase and are missing. Cycle b gives the 10th and 11th. The days come
    // in ascending order although b is listed first.
    EXPECT_EQ(dates, (QList<DateTime>{d1, DateTime::local(2025, 3, 2), DateTime::local(2025, 3, 3),
                                      DateTime::local(2025, 3, 4), d10, DateTime::local(2025, 3, 11)}));
    ASSERT_FALSE(days.isEmpty());
    EXPECT_EQ(days[0].sleepMinutes, std::nullopt);
    EXPECT_EQ(days[0].mood, 8.0);
    EXPECT_EQ(days[0].weightKg, 82.2);
    EXPECT_EQ(days[0].cycleId, u"a"_s);
    EXPECT_EQ(days[0].phase, FitnessCyclePhase::menstrual);
    // Stops the test here if the count is wrong, before days[4] is read.
    ASSERT_EQ(days.size(), 6);
    // The 10th is both a's next start and b's first day. It belongs to b, so a next start is not
    // part of the cycle before it.
    EXPECT_EQ(days[4].cycleId, u"b"_s);

    // Without the other features there is nothing to read.
    VevuviFitnessLifeDataAdapter alone({});
    // No getter is given at all, and the answer is an empty list, not a failure.
    EXPECT_TRUE(wait(alone.loadDailyContext(d1, d10, u"u1"_s)).isEmpty());
}

// A year across the zone's changes (in Tehran the 2021 spring change skips midnight and the
// autumn one repeats the hour before it): each day is its calendar day's local midnight, and a
// record counts on the day of its own calendar fields, with or without a covering cycle.
TEST(VevuviFitnessLifeDataAdapterTest, EachDayIsItsLocalMidnightAcrossTheZonesChanges)
{
    auto energy = std::make_shared<ListedCheckIns>();
    const DateTime first = DateTime::local(2021, 1, 1);
    const DateTime end = DateTime::local(2022, 1, 1);
    // Moments close to midnight and to clock changes. On 28 March and 31 October 2021 at 2:30 the
    // clocks changed in much of Europe, so the cases bite in more zones than Tehran's. The two UTC
    // moments count on 10 and 12 June as written, even where the local day is another one.
    const DateTime moments[] = {DateTime::local(2021, 3, 21, 23, 59, 59, 999, 999),
                                DateTime::local(2021, 3, 22, 1, 30),
                                DateTime::local(2021, 3, 28, 2, 30),
                                DateTime::local(2021, 9, 21, 23, 30),
                                DateTime::local(2021, 9, 22),
                                DateTime::local(2021, 10, 31, 2, 30),
                                DateTime::utc(2021, 6, 10, 23, 30),
                                DateTime::utc(2021, 6, 12, 0, 15),
                                DateTime::local(2021, 12, 31, 23, 59)};
    // Each check-in gets its own mood, 1 to 9, so a mood found on a wrong day tells which record
    // strayed.
    int mood = 1;
    for (const DateTime &at : moments) {
        MorningCheckIn checkIn;
        checkIn.date = at;
        checkIn.moodScore = mood++;
        energy->checkIns.append(checkIn);
    }
    const auto cycles = std::make_shared<ListedCycles>();
    // One period over the whole year gives each day a phase, so even the days without a check-in
    // must appear.
    cycles->cycles = {cycleFrom(u"y"_s, first, end, std::nullopt)};
    // Works out a day's mood without the adapter: the last listed check-in on that calendar day
    // wins, and a day without one has no mood.
    const auto expectedMood = [&](const DateTime &day) -> std::optional<double> {
        std::optional<double> found;
        for (const MorningCheckIn &checkIn : energy->checkIns) {
            if (fitnessCalendarDay(checkIn.date) == day)
                found = double(checkIn.moodScore);
        }
        return found;
    };

    // The weight getter is left empty: a missing source must not keep the others from being read.
    VevuviFitnessLifeDataAdapter withCycle({[energy] { return energy; }, {}, [cycles] { return cycles; }});
    const auto days = wait(withCycle.loadDailyContext(first.add(5h), end, u"u1"_s));
    // 2021 is not a leap year, and 1 January 2022 is the excluded end, which leaves 365 days.
    ASSERT_EQ(days.size(), 365);
    DateTime day = first;
    for (const FitnessLifeDailyContext &c : days) {
        // An ASSERT, because after one skipped or doubled day each later comparison would fail
        // too.
        ASSERT_EQ(c.date, day) << c.date.toIso8601String().toStdString();
        EXPECT_EQ(c.phase, FitnessCyclePhase::menstrual) << day.toIso8601String().toStdString();
        EXPECT_EQ(c.mood, expectedMood(day)) << day.toIso8601String().toStdString();
        // Steps by calendar day. Adding 24 hours would drift off midnight after a day of 23 or 25
        // hours.
        day = fitnessAddCalendarDays(day, 1);
    }

    // Without cycles only the days that have a check-in are expected, not the whole year.
    VevuviFitnessLifeDataAdapter checkInsOnly({[energy] { return energy; }, {}, {}});
    const auto recorded = wait(checkInsOnly.loadDailyContext(first, end, u"u1"_s));
    QList<DateTime> expectedDays;
    for (const DateTime &at : moments) {
        const DateTime calendarDay = fitnessCalendarDay(at);
        if (!expectedDays.contains(calendarDay))
            expectedDays.append(calendarDay);
    }
    // The moments are not in time order, the June ones come after October, while the adapter lists
    // its days ascending.
    std::sort(expectedDays.begin(), expectedDays.end(),
              [](const DateTime &a, const DateTime &b) { return a.isBefore(b); });
    QList<DateTime> dates;
    for (const FitnessLifeDailyContext &c : recorded) {
        dates.append(c.date);
        EXPECT_EQ(c.mood, expectedMood(c.date)) << c.date.toIso8601String().toStdString();
    }
    EXPECT_EQ(dates, expectedDays);
}

} // namespace
} // namespace vevuvi
