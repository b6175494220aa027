// The cycle section: where today stands in the recorded cycles and what today's log records;
// and its source, which reads nothing of the cycle while the tracker's lock is on.
#include "features/home_widgets/snapshot/home_widget_cycle_section.h"

#include "features/cycle_tracker/domain/cycle_repository.h"
#include "features/cycle_tracker/domain/cycle_use_cases.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Checks the map that today's cycle section is built from, first as a plain function of settings,
// cycles and logs, then through the snapshot builder. The first half runs a table of cases against
// a full expected map in which each case replaces just the entries it changes. The second half
// plugs the section's source into a builder over a repository that counts reads, so a test can
// tell a section left out from one that was read and then dropped. Both halves share a fixed
// today, 21 March 2025, and the day numbers expected below are counted from it.
const DateTime kCycleToday = DateTime::local(2025, 3, 21);
const DayBoundary kCycleDay = DayBoundary::forDate(kCycleToday);

// The period's end decides the status: with a date the period has ended, without one it is
// ongoing. A next start marks the cycle as closed by a later one; left out, the cycle is still
// open.
MenstrualCycle widgetCycle(const DateTime &start, std::optional<DateTime> periodEnd,
                           std::optional<DateTime> nextStart = std::nullopt)
{
    // The id is derived from the start, so two cycles in one case differ in id as long as they
    // start on different days.
    return MenstrualCycle({.id = u"c-"_s + start.toString(),
                           .userId = u"u1"_s,
                           .startDate = start,
                           .periodEndDate = periodEnd,
                           .periodEndStatus = periodEnd ? PeriodEndStatus::ended : PeriodEndStatus::ongoing,
                           .nextCycleStartDate = nextStart,
                           .createdAt = start,
                           .updatedAt = start});
}

// The log is dated today whatever it observes, so a case varies just the observations.
CycleDayLog widgetDayLog(CycleDayObservations observations)
{
    return CycleDayLog({.id = u"today"_s, .userId = u"u1"_s, .date = kCycleToday, .observations = observations});
}

// The section of a day outside every cycle and without a log, with some entries replaced.
ValueMap cycleExpected(std::initializer_list<std::pair<Value, Value>> changes)
{
    // The order of these entries matters: the result is compared with equalsInOrder, so moving a
    // key here or in the section breaks the comparison even when the values agree.
    ValueMap section{{u"hasCycle"_s, false},
                     {u"cycleDay"_s, Value()},
                     {u"periodDay"_s, Value()},
                     {u"isObservedPeriodDay"_s, false},
                     {u"showPredictions"_s, true},
                     {u"hasDayLog"_s, false},
                     {u"bleeding"_s, Value()},
                     {u"pain"_s, Value()},
                     {u"mood"_s, Value()},
                     {u"symptomCount"_s, qint64(0)},
                     {u"periodLengthDays"_s, Value()},
                     {u"cycleStartedAt"_s, Value()}};
    // Keys given here are expected to be among those above; a changed entry then stands for the
    // same key with another value.
    for (const auto &[key, value] : changes)
        section.insert(key, value);
    return section;
}

// One row of the table: what was recorded, the prediction setting, and the whole section expected
// from them.
struct CycleSectionCase {
    const char *name;
    // Handed over in the order written; the case with two cycles lists the newer first.
    QList<MenstrualCycle> cycles;
    QList<CycleDayLog> logs;
    bool showPredictions;
    ValueMap expected;
};

TEST(HomeWidgetCycleSectionTest, TodayInTheRecordedCyclesAndItsLog)
{
    // Days are counted from one, the start included: on 21 March a cycle begun on the 10th is at
    // day 12, and one begun on the 19th at day 3.
    const DateTime march10 = DateTime::local(2025, 3, 10);
    const DateTime march19 = DateTime::local(2025, 3, 19);
    // Period length counts both ends, so 19 to 23 March gives 5, and an open period gives null.
    // Light bleeding on day 12 makes it a period day again, yet the length stays 5; spotting
    // leaves periodDay null. Of two logs the first is used, so the heavy bleeding of the second
    // never shows. A symptom of intensity none still counts, hence 2. The empty log turns bleeding
    // from null into "none", while hasDayLog stays false.
    const QList<CycleSectionCase> cases{
        {"nothing recorded", {}, {}, true, cycleExpected({})},
        {"the only cycle starts tomorrow",
         {widgetCycle(DateTime::local(2025, 3, 22), std::nullopt)},
         {},
         false,
         cycleExpected({{u"showPredictions"_s, false}})},
        {"inside the recorded period",
         {widgetCycle(march19, DateTime::local(2025, 3, 23))},
         {},
         true,
         cycleExpected({{u"hasCycle"_s, true},
                        {u"cycleDay"_s, 3},
                        {u"periodDay"_s, 3},
                        {u"isObservedPeriodDay"_s, true},
                        {u"periodLengthDays"_s, 5},
                        {u"cycleStartedAt"_s, march19}})},
        {"a period with no end yet",
         {widgetCycle(march19, std::nullopt)},
         {},
         true,
         cycleExpected({{u"hasCycle"_s, true},
                        {u"cycleDay"_s, 3},
                        {u"periodDay"_s, 3},
                        {u"isObservedPeriodDay"_s, true},
                        {u"cycleStartedAt"_s, march19}})},
        {"after the period, light bleeding logged",
         {widgetCycle(march10, DateTime::local(2025, 3, 14)),
          widgetCycle(DateTime::local(2025, 2, 10), DateTime::local(2025, 2, 14), march10)},
         {widgetDayLog({.bleeding = BleedingIntensity::light})},
         true,
         cycleExpected({{u"hasCycle"_s, true},
                        {u"cycleDay"_s, 12},
                        {u"periodDay"_s, 12},
                        {u"isObservedPeriodDay"_s, true},
                        {u"hasDayLog"_s, true},
                        {u"bleeding"_s, u"light"_s},
                        {u"periodLengthDays"_s, 5},
                        {u"cycleStartedAt"_s, march10}})},
        {"spotting is no period day",
         {widgetCycle(march10, DateTime::local(2025, 3, 14))},
         {widgetDayLog({.bleeding = BleedingIntensity::spotting})},
         true,
         cycleExpected({{u"hasCycle"_s, true},
                        {u"cycleDay"_s, 12},
                        {u"hasDayLog"_s, true},
                        {u"bleeding"_s, u"spotting"_s},
                        {u"periodLengthDays"_s, 5},
                        {u"cycleStartedAt"_s, march10}})},
        {"the strongest pain, the first mood and the symptoms",
         {},
         {widgetDayLog({.pain = {{CyclePainLocation::head, CycleIntensity::mild},
                                 {CyclePainLocation::lowerBack, CycleIntensity::severe},
                                 {CyclePainLocation::pelvis, CycleIntensity::moderate}},
                        .symptoms = {{CycleSymptomType::fatigue, CycleIntensity::mild},
                                     {CycleSymptomType::acne, CycleIntensity::none}},
                        .moodTags = {CycleMoodTag::sad, CycleMoodTag::calm}}),
          widgetDayLog({.bleeding = BleedingIntensity::heavy})},
         true,
         cycleExpected({{u"hasDayLog"_s, true},
                        {u"bleeding"_s, u"none"_s},
                        {u"pain"_s, u"severe"_s},
                        {u"mood"_s, u"sad"_s},
                        {u"symptomCount"_s, qint64(2)}})},
        {"a log without observations", {}, {widgetDayLog({})}, true, cycleExpected({{u"bleeding"_s, u"none"_s}})},
    };
    const CycleObservedStatusResolver resolver{};
    for (const CycleSectionCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The setting under test is assigned separately because its value comes from the row; the
        // other fields keep their defaults.
        CycleSettings::Fields fields{.userId = u"u1"_s};
        fields.showPredictions = c.showPredictions;
        const ValueMap section = homeWidgetCycleSection(CycleSettings(fields), c.cycles, c.logs, kCycleDay, resolver);
        // A map comparison inside EXPECT_TRUE would fail without showing the values, so the actual
        // section is printed along with it.
        EXPECT_TRUE(section.equalsInOrder(c.expected)) << Value(section).debugString().toStdString();
    }
}

// Counts what is read; the lock is the settings' flag.
class CountingCycleRepository final : public CycleRepository {
public:
    using CycleRepository::getDayLogs;

    // Copied into the settings on each read, so it has to be set before the builder runs.
    bool locked = false;
    int settingsReads = 0;
    int cycleReads = 0;
    int logReads = 0;

    QCoro::Task<CycleSettings> getSettings(QString userId) override
    {
        // Settings are answered even when locked, since the lock itself is one of their fields.
        ++settingsReads;
        CycleSettings::Fields fields{.userId = userId};
        fields.biometricLockEnabled = locked;
        co_return CycleSettings(fields);
    }
    QCoro::Task<std::optional<CycleProfile>> getProfile(QString) override { co_return std::nullopt; }
    QCoro::Task<QList<MenstrualCycle>> getCycles(QString) override
    {
        // The cycle returned began on 19 March with an open period, which is what makes the built
        // section report day 3.
        ++cycleReads;
        co_return QList<MenstrualCycle>{widgetCycle(DateTime::local(2025, 3, 19), std::nullopt)};
    }
    // Overriding this one overload would hide the others of the same name in the base; the using
    // declaration above keeps them visible.
    QCoro::Task<QList<CycleDayLog>> getDayLogs(QString) override
    {
        ++logReads;
        co_return QList<CycleDayLog>{};
    }
};

// Sources with one section and one enabled feature, so the snapshot's cycle entry depends on the
// given source alone.
HomeWidgetSnapshotSources cycleBuilderSources(HomeWidgetSectionSource cycle)
{
    HomeWidgetSnapshotSources sources;
    // Nine in the morning of the fixed day, so the builder's today is 21 March whatever the real
    // clock says.
    sources.now = [] { return kCycleToday.add(std::chrono::hours(9)); };
    sources.enabledFeatures = []() -> QCoro::Task<QStringList> { co_return QStringList{u"cycle"_s}; };
    sources.featureSections = {std::move(cycle)};
    return sources;
}

TEST(HomeWidgetCycleSectionTest, WrittenOnlyWhileShown_AndNothingOfTheCycleIsReadUnderTheLock)
{
    struct Case {
        const char *name;
        bool shown;
        bool locked;
        bool written;
        // Expected for cycles and for logs alike: the two are read together or not at all.
        int cycleReads;
    };
    // Locked and hidden both give no section and no reads; they differ in the reason, the
    // settings' flag in one and the shown callback in the other.
    for (const Case &c : {Case{"shown, unlocked", true, false, true, 1}, Case{"shown, locked", true, true, false, 0},
                          Case{"hidden", false, false, false, 0}}) {
        SCOPED_TRACE(c.name);
        // A fresh repository for each case starts the counters at zero. It is shared with the
        // source, so the counts can be read here after the build.
        auto repository = std::make_shared<CountingCycleRepository>();
        repository->locked = c.locked;
        const bool shown = c.shown;
        HomeWidgetSnapshotBuilder builder(
            cycleBuilderSources(homeWidgetCycleSectionSource(repository, [shown] { return shown; })));
        // Blocks until the coroutine has finished, so the counters checked below are final.
        const HomeWidgetSnapshot snapshot = testing::waitFor(builder.build(u"u1"_s));
        EXPECT_EQ(snapshot.sections().contains(u"cycle"_s), c.written);
        EXPECT_EQ(repository->cycleReads, c.cycleReads);
        EXPECT_EQ(repository->logReads, c.cycleReads);
        if (c.written) {
            const Value section = snapshot.sections().value(u"cycle"_s);
            // The plain section function has no dataReady entry; it appears once the section comes
            // through the source.
            EXPECT_EQ(section.get(u"dataReady"_s), Value(true));
            EXPECT_EQ(section.get(u"cycleDay"_s), Value(3));
        }
    }
}

TEST(HomeWidgetCycleSectionTest, WithoutARepositoryTheShownSectionIsNotReady)
{
    // A null repository is an accepted input here: the section is shown, so it is written, but
    // holds nothing except the flag.
    HomeWidgetSnapshotBuilder builder(cycleBuilderSources(homeWidgetCycleSectionSource(nullptr, [] { return true; })));
    const HomeWidgetSnapshot snapshot = testing::waitFor(builder.build(u"u1"_s));
    // Comparing the whole map proves that no cycle entry, not even a null one, is written next to
    // the flag.
    EXPECT_EQ(snapshot.sections().value(u"cycle"_s), Value(ValueMap{{u"dataReady"_s, false}}));
}

} // namespace
} // namespace vevuvi
