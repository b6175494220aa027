// Which domains count on a day, in a period and for an insight, and which the feature switches
// and the user's gender leave on.
#include "features/wellness/domain/wellness_feature_availability.h"

#include "features/feature_manager/presentation/feature_manager_state.h"
#include "features/wellness/domain/wellness_insight_engine.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The six switches are set by position, so a reordered or added member of the struct changes what
// this constant means.
constexpr WellnessFeatureAvailability kAllOn{true, true, true, true, true, true};
constexpr WellnessFeatureAvailability kAllOff{};

// Builds a day on a fixed date whose other fields keep their defaults, so what fill sets is the
// only record the day holds.
WellnessDaySummary availabilityDay(const std::function<void(WellnessDaySummary &)> &fill)
{
    WellnessDaySummary day;
    day.date = DateTime::local(2025, 6, 10);
    fill(day);
    return day;
}

TEST(WellnessFeatureAvailabilityTest, EachDomainCountsOnADayOnlyWhenSwitchedOn)
{
    // Each row fills in one kind of record and names its switch through a member pointer. Several
    // rows share sleepMood or cycle, because a domain can be reached by more than one field.
    const struct {
        const char *name;
        std::function<void(WellnessDaySummary &)> fill;
        // The only switch that lets the record count.
        bool WellnessFeatureAvailability::*flag;
    } cases[] = {
        {"food", [](WellnessDaySummary &d) { d.foodEntryCount = 1; }, &WellnessFeatureAvailability::nutrition},
        {"water", [](WellnessDaySummary &d) { d.waterEntryCount = 2; }, &WellnessFeatureAvailability::water},
        {"weight",
         [](WellnessDaySummary &d) {
             // Count and weight are set together; the count alone is shown further down to be no
             // data.
             d.weightEntryCount = 1;
             d.weightKg = 70;
         },
         &WellnessFeatureAvailability::weight},
        {"steps",
         [](WellnessDaySummary &d) {
             d.steps = 4000;
             d.stepRecordCount = 1;
         },
         &WellnessFeatureAvailability::sports},
        {"sleep", [](WellnessDaySummary &d) { d.sleepMinutes = 0; }, &WellnessFeatureAvailability::sleepMood},
        {"nightly mood only", [](WellnessDaySummary &d) { d.nightlyMood = 6; },
         &WellnessFeatureAvailability::sleepMood},
        {"energy", [](WellnessDaySummary &d) { d.energy = 7; }, &WellnessFeatureAvailability::sleepMood},
        {"bleeding", [](WellnessDaySummary &d) { d.observedCycleBleeding = true; },
         &WellnessFeatureAvailability::cycle},
        {"cycle start", [](WellnessDaySummary &d) { d.cycleStarted = true; }, &WellnessFeatureAvailability::cycle},
    };
    for (const auto &c : cases) {
        const WellnessDaySummary day = availabilityDay(c.fill);
        // Starts with all switches off and turns on the one of this row, the mirror image of
        // allButIt below.
        WellnessFeatureAvailability only;
        only.*c.flag = true;
        WellnessFeatureAvailability allButIt = kAllOn;
        allButIt.*c.flag = false;
        // The two sides together pin the switch: 1 with it alone shows that it is enough, 0 with
        // the other five on shows that no other switch lets the record through.
        EXPECT_EQ(only.dataCountForDay(day), 1) << c.name;
        EXPECT_TRUE(only.hasDataForDay(day)) << c.name;
        EXPECT_EQ(allButIt.dataCountForDay(day), 0) << c.name;
        EXPECT_EQ(kAllOff.dataCountForDay(day), 0) << c.name;
    }
    // A weigh-in count without a weight, and a negative sleep, are no data.
    const WellnessDaySummary odd = availabilityDay([](WellnessDaySummary &d) {
        d.weightEntryCount = 1;
        // Zero minutes did count in the sleep row above, so a recorded 0 differs from no record,
        // while a negative value is dropped.
        d.sleepMinutes = -5;
    });
    EXPECT_EQ(kAllOn.dataCountForDay(odd), 0);
    // One record for each of the six domains, by other fields than some rows above: sports comes
    // from an activity instead of steps, sleepMood from the morning mood and cycle from a log.
    const WellnessDaySummary full = availabilityDay([](WellnessDaySummary &d) {
        d.foodEntryCount = d.waterEntryCount = d.weightEntryCount = d.cycleLogCount = 1;
        d.weightKg = 70;
        d.fitnessActivityCount = 1;
        d.morningMood = 5;
    });
    EXPECT_EQ(kAllOn.dataCountForDay(full), 6);
    // This count looks at the switches alone and takes no day.
    EXPECT_EQ(kAllOn.enabledDomainCount(), 6);
    EXPECT_EQ(kAllOff.enabledDomainCount(), 0);
}

TEST(WellnessFeatureAvailabilityTest, TracksTheSwitchedOnDomainsOfAPeriod)
{
    WellnessPeriodSummary summary;
    summary.from = DateTime::local(2025, 6, 9);
    summary.to = DateTime::local(2025, 6, 10);
    // The first day brings nutrition, the second sleepMood through its energy value and water,
    // which makes 3. With water and sleepMood on, the food day drops out and 2 remain.
    summary.days = {availabilityDay([](WellnessDaySummary &d) { d.foodEntryCount = 1; }),
                    availabilityDay([](WellnessDaySummary &d) {
                        d.energy = 6;
                        d.waterEntryCount = 1;
                    })};
    EXPECT_EQ(kAllOn.trackedDomainCount(summary), 3);
    EXPECT_EQ((WellnessFeatureAvailability{.water = true, .sleepMood = true}).trackedDomainCount(summary), 2);
    EXPECT_EQ(kAllOff.trackedDomainCount(summary), 0);
}

TEST(WellnessFeatureAvailabilityTest, AllowsAnInsightByItsDomain)
{
    using K = WellnessInsightKind;
    const WellnessFeatureAvailability sportsOnly{.sports = true};
    const WellnessFeatureAvailability sleepOnly{.sleepMood = true};
    const WellnessFeatureAvailability both{.sports = true, .sleepMood = true};
    // The columns are the expected answers for all switches on, sports alone, sleepMood alone and
    // those two together. Consistency is refused even with everything on. Energy and mood follow
    // sleepMood, and crossFeature needs sports and sleepMood at once, so either one alone refuses
    // it.
    const struct {
        K kind;
        bool allOn;
        bool sports;
        bool sleep;
        bool both;
    } cases[] = {
        {K::consistency, false, false, false, false}, {K::nutrition, true, false, false, false},
        {K::hydration, true, false, false, false},    {K::weight, true, false, false, false},
        {K::activity, true, true, false, true},       {K::sleep, true, false, true, true},
        {K::energy, true, false, true, true},         {K::mood, true, false, true, true},
        {K::crossFeature, true, false, false, true},
    };
    for (const auto &c : cases) {
        // Only the kind differs between rows; id, texts and priority stay the same, so the answer
        // can be traced to the kind.
        const WellnessInsight insight{u"i"_s, c.kind, u"t"_s, u"b"_s, 1};
        EXPECT_EQ(kAllOn.allowsInsight(insight), c.allOn) << int(c.kind);
        EXPECT_EQ(sportsOnly.allowsInsight(insight), c.sports) << int(c.kind);
        EXPECT_EQ(sleepOnly.allowsInsight(insight), c.sleep) << int(c.kind);
        EXPECT_EQ(both.allowsInsight(insight), c.both) << int(c.kind);
        EXPECT_FALSE(kAllOff.allowsInsight(insight)) << int(c.kind);
    }
}

TEST(WellnessFeatureAvailabilityTest, FollowsTheSwitchesAndLeavesTheCycleOutForAMaleUser)
{
    FeatureManagerState features;
    features.status = FeatureManagerStatus::ready;
    // Water is off yet still marked for showInToday, so the last check below shows that enabled
    // decides, not the display flags.
    features.features = {AppFeature{.id = u"cycle"_s, .enabled = true, .showInToday = true, .showInQuickAdd = false},
                         AppFeature{.id = u"water"_s, .enabled = false, .showInToday = true, .showInQuickAdd = false}};
    // The gender is compared without its outer spaces and without regard to case, so " Male "
    // switches the cycle off although the feature itself is enabled. A missing gender leaves it
    // on.
    EXPECT_FALSE(wellnessAvailability(features, u" Male "_s).cycle);
    EXPECT_TRUE(wellnessAvailability(features, u"female"_s).cycle);
    EXPECT_TRUE(wellnessAvailability(features, std::nullopt).cycle);
    EXPECT_FALSE(wellnessAvailability(features, std::nullopt).water);
}

} // namespace
} // namespace vevuvi
