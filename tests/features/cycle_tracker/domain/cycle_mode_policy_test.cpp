// What each tracking mode adds to the settings and how it stamps the profile.
#include "features/cycle_tracker/domain/cycle_mode_policy.h"

#include "features/cycle_tracker/domain/cycle_day.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Local midnight, so it can stand both for a calendar day passed in and for the stamp expected
// back.
const DateTime policyDay = DateTime::local(2025, 6, 15);

// The profile holds a trying-to-conceive start and a due date together but no pregnancy start, so
// each mode has something to keep, clear or set.
CycleProfile policyProfile()
{
    const DateTime created = DateTime::local(2025, 1, 2, 9);
    return CycleProfile({.id = u"p1"_s,
                         .userId = u"u1"_s,
                         .typicalCycleLengthDays = 29,
                         .ttcStartedOn = DateTime::local(2025, 3, 1),
                         .estimatedDueDate = DateTime::local(2026, 1, 1),
                         .createdAt = created,
                         .updatedAt = created});
}

TEST(CycleModePolicy, SettingsOnlyAddFields)
{
    using F = CycleTrackingField;
    const CycleModePolicy policy;
    // Both flags are off and only two fields are on, so whatever a mode adds shows up against this
    // base.
    const CycleSettings base = CycleSettings(u"u1"_s).copyWith({.showPredictions = false,
                                                                .showEstimatedFertileWindow = false,
                                                                .enabledTrackingFields = QList{F::bleeding, F::mood}});
    // The mode is applied twice because a second pass must not add its fields again. Existing
    // fields keep their place at the front and the new ones follow.
    const CycleSettings ttc = policy.settingsForMode(policy.settingsForMode(base, CycleTrackingMode::tryingToConceive),
                                                     CycleTrackingMode::tryingToConceive);
    const QList<F> ttcFields{F::bleeding,      F::mood,          F::discharge,     F::basalTemperature,
                             F::ovulationTest, F::pregnancyTest, F::sexualActivity};
    EXPECT_EQ(ttc.enabledTrackingFields(), ttcFields);
    EXPECT_TRUE(ttc.showPredictions());
    EXPECT_TRUE(ttc.showEstimatedFertileWindow());

    // Back to plain tracking keeps what was added.
    const CycleSettings back = policy.settingsForMode(ttc, CycleTrackingMode::cycleTracking);
    EXPECT_EQ(back.enabledTrackingFields(), ttcFields);
    EXPECT_TRUE(back.showEstimatedFertileWindow());

    // The extra parentheses keep the commas of the braced list from being read as macro argument
    // separators.
    EXPECT_EQ(policy.settingsForMode(base, CycleTrackingMode::perimenopause).enabledTrackingFields(),
              (QList<F>{F::bleeding, F::mood, F::bodySymptoms}));
    // Pregnancy adds nothing, so the whole settings object is compared, flags included.
    EXPECT_EQ(policy.settingsForMode(base, CycleTrackingMode::pregnancy), base);
}

TEST(CycleModePolicy, ProfileStamps)
{
    const CycleModePolicy policy;
    struct Case {
        CycleTrackingMode mode;
        std::optional<DateTime> ttc;
        std::optional<DateTime> pregnancy;
        std::optional<DateTime> due;
    };
    // Trying to conceive keeps the 1 March start instead of moving it to 15 June, and drops the
    // due date. Pregnancy does the reverse: it starts on 15 June, keeps the due date and drops the
    // earlier start. The other two modes clear all three dates.
    const std::vector<Case> cases{
        {CycleTrackingMode::tryingToConceive, DateTime::local(2025, 3, 1), std::nullopt, std::nullopt},
        {CycleTrackingMode::pregnancy, std::nullopt, policyDay, DateTime::local(2026, 1, 1)},
        {CycleTrackingMode::cycleTracking, std::nullopt, std::nullopt, std::nullopt},
        {CycleTrackingMode::perimenopause, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        // The moment passed in is 15:00, yet the stamps must equal midnight of that day, so the
        // policy has to cut the time off.
        const CycleProfile p = policy.profileForMode(policyProfile(), c.mode, policyDay.add(std::chrono::hours(15)));
        EXPECT_EQ(p.mode(), c.mode);
        EXPECT_EQ(p.updatedAt(), policyDay);
        EXPECT_EQ(p.ttcStartedOn(), c.ttc) << int(c.mode);
        EXPECT_EQ(p.pregnancyStartedOn(), c.pregnancy) << int(c.mode);
        EXPECT_EQ(p.estimatedDueDate(), c.due) << int(c.mode);
        EXPECT_EQ(p.typicalCycleLengthDays(), 29);
    }
    // A new trying-to-conceive span starts on the day.
    const CycleProfile fresh =
        policy.profileForMode(policy.profileForMode(policyProfile(), CycleTrackingMode::cycleTracking, policyDay),
                              CycleTrackingMode::tryingToConceive, policyDay);
    // The detour through plain tracking clears the 1 March start. Without it the old start would
    // be kept, as in the first row above.
    EXPECT_EQ(fresh.ttcStartedOn(), policyDay);
}

} // namespace
} // namespace vevuvi
