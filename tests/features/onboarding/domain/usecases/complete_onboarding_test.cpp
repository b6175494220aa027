/*
 * Checks how onboarding answers become stored results, on two levels: a decision table that turns
 * the wish for reminders and the permission result into a flag and a state, and the completing use
 * case run over the fixture's fakes. The use case tests build a stored profile, edit a local copy,
 * pass it to the use case and wait for the task, then read what the fakes recorded. The failing
 * runs pin the order: settings are saved first, the energy profile follows, and the stored profile
 * gets its completion time after both.
 */
#include "features/onboarding/domain/onboarding_notification_permission.h"
#include "features/onboarding/domain/usecases/complete_onboarding.h"
#include "features/onboarding/onboarding_machine_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using State = OnboardingNotificationPermissionState;

struct DecisionCase {
    const char *name;
    bool wants;
    // Empty stands for a request that gave no result, which is a different case from a status that
    // says no.
    std::optional<AppPermissionStatus> status;
    bool enabled;
    State state;
};

class DecideOnboardingPermissionTest : public ::testing::TestWithParam<DecisionCase> {};

TEST_P(DecideOnboardingPermissionTest, FollowsTheTable)
{
    const DecisionCase &c = GetParam();
    // A missing status has to stay missing instead of becoming a default result. The optional type
    // is written out because a plain PermissionResult and std::nullopt have no common type for the
    // conditional.
    const std::optional<PermissionResult> result =
        c.status ? std::optional<PermissionResult>(PermissionResult{*c.status}) : std::nullopt;
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(decideOnboardingNotificationPermission(c.wants, result),
              (OnboardingNotificationPermissionDecision{c.enabled, c.state}));
}

// The wish is decided first: with it off, even a grant gives false and skipped. With it on, four
// statuses count as granted, permanentlyDenied and restricted both lead to requiresSettings, and
// unsupported ends in the same unavailable state as a request without a result. The row names
// become part of the test names, so they must be unique and made of characters gtest accepts.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecideOnboardingPermissionTest,
    ::testing::Values(DecisionCase{"declined", false, std::nullopt, false, State::skipped},
                      DecisionCase{"declinedIgnoresAGrant", false, AppPermissionStatus::granted, false, State::skipped},
                      DecisionCase{"requestFailed", true, std::nullopt, false, State::unavailable},
                      DecisionCase{"granted", true, AppPermissionStatus::granted, true, State::granted},
                      DecisionCase{"limited", true, AppPermissionStatus::limited, true, State::granted},
                      DecisionCase{"provisional", true, AppPermissionStatus::provisional, true, State::granted},
                      DecisionCase{"notRequired", true, AppPermissionStatus::notRequired, true, State::granted},
                      DecisionCase{"denied", true, AppPermissionStatus::denied, false, State::denied},
                      DecisionCase{"permanentlyDenied", true, AppPermissionStatus::permanentlyDenied, false,
                                   State::requiresSettings},
                      DecisionCase{"restricted", true, AppPermissionStatus::restricted, false, State::requiresSettings},
                      DecisionCase{"unsupported", true, AppPermissionStatus::unsupported, false, State::unavailable}),
    [](const auto &info) { return std::string(info.param.name); });

struct BlocksCase {
    const char *name;
    Chronotype chronotype;
    int energy;
    int scores[3];
    // Four edges describe three blocks: block i runs from bounds[i] to bounds[i + 1].
    int bounds[4];
};

class CompleteOnboardingBlocksTest : public testing::OnboardingMachineFixture,
                                     public ::testing::WithParamInterface<BlocksCase> {};

TEST_P(CompleteOnboardingBlocksTest, StoresTheEnergyProfileWithThreeBlocksFromSixToMidnight)
{
    const BlocksCase &c = GetParam();
    OnboardingProfile profile = storedProfile(OnboardingStep::completed);
    profile.chronotype = c.chronotype;
    profile.baselineEnergy = c.energy;
    testing::waitFor(makeComplete()->call(profile));

    // A fatal check, because front() on an empty list is undefined.
    ASSERT_EQ(energy->calls.size(), 1);
    const auto &call = energy->calls.front();
    EXPECT_EQ(call.userId, u"u1"_s);
    EXPECT_EQ(call.chronotype, c.chronotype);
    EXPECT_EQ(call.baselineEnergy, c.energy);
    // The loop below indexes three blocks, so a wrong count has to end the test here.
    ASSERT_EQ(call.blocks.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(call.blocks[i].energyScore, c.scores[i]) << i;
        EXPECT_EQ(call.blocks[i].startMinute, c.bounds[i]) << i;
        // Sharing one edge between neighbours also rules out gaps and overlaps. For balanced5 the
        // first block must end at 720 and the second must start at 720.
        EXPECT_EQ(call.blocks[i].endMinute, c.bounds[i + 1]) << i;
    }
}

// The edges are minutes of the day: 360 is 06:00, 720 is 12:00, 1080 is 18:00 and 1440 is midnight
// at the end of the day. The earlyBird row has its inner edges an hour earlier, at 660 (11:00) and
// 1020 (17:00). The energies 10 and 1 try high and low values, and the expected scores stay
// between 1 and 10 there.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompleteOnboardingBlocksTest,
    ::testing::Values(BlocksCase{"nightOwl10", Chronotype::nightOwl, 10, {8, 10, 10}, {360, 720, 1080, 1440}},
                      BlocksCase{"earlyBird1", Chronotype::earlyBird, 1, {3, 1, 1}, {360, 660, 1020, 1440}},
                      BlocksCase{"balanced5", Chronotype::balanced, 5, {6, 5, 4}, {360, 720, 1080, 1440}}),
    [](const auto &info) { return std::string(info.param.name); });

using CompleteOnboardingTest = testing::OnboardingMachineFixture;

TEST_F(CompleteOnboardingTest, At22PlansBothRemindersTomorrow_AndPutsNameAndChoicesIntoOneSettingsSave)
{
    OnboardingProfile profile = storedProfile(OnboardingStep::completed);
    // The spaces around the name must be gone both in the settings and in the name given to the
    // account.
    profile.displayName = u"  سارا "_s;
    profile.notificationsEnabled = true;
    profile.morningReminderMinuteOfDay = 480;
    profile.nightlyReminderMinuteOfDay = 1260;
    // Both switches start off, so the true values expected below have to come from the use case.
    settings->settings.notificationPreferences.enabled = false;
    settings->settings.notificationPreferences.morningCheckIn = false;

    const OnboardingProfile done = testing::waitFor(makeComplete()->call(profile));

    // Minute 480 is 08:00 and 1260 is 21:00. The fixture's clock stands at 22:00 on 20 March, past
    // both times, so each reminder lands on the 21st.
    EXPECT_EQ(plannedAt(NotificationScheduler::morningCheckInId), DateTime::local(2024, 3, 21, 8, 0));
    EXPECT_EQ(plannedAt(NotificationScheduler::nightlyReviewId), DateTime::local(2024, 3, 21, 21, 0));
    // The name and the reminder choices must go in together; saving them one after the other would
    // make this 2.
    EXPECT_EQ(settings->saves, 1);
    EXPECT_EQ(settings->settings.displayName, u"سارا"_s);
    const NotificationPreferences &reminders = settings->settings.notificationPreferences;
    EXPECT_TRUE(reminders.enabled);
    EXPECT_TRUE(reminders.morningCheckIn);
    EXPECT_TRUE(reminders.nightlyReview);
    EXPECT_EQ(reminders.morningMinuteOfDay, 480);
    EXPECT_EQ(reminders.nightlyMinuteOfDay, 1260);
    EXPECT_EQ(done.currentStep, OnboardingStep::completed);
    ASSERT_TRUE(done.completedAt.has_value());
    // The caller's copy and the stored one must carry the same completion time.
    EXPECT_EQ(profiles->stored->completedAt, done.completedAt);
    // The account takes the same name once the profile is complete.
    testing::pumpTurns(5);
    EXPECT_EQ(accountName->adopted, QStringList{u"سارا"_s});
}

TEST_F(CompleteOnboardingTest, DeclinedRemindersSwitchBothOff_CancelThePlannedOnes_AndABlankNameKeepsTheOldOne)
{
    // Planned beforehand so that the empty list checked later shows a cancelled reminder and not
    // one that was never planned.
    testing::waitFor(scheduler->scheduleMorningCheckIn(DateTime::local(2024, 3, 21, 8, 0)));
    settings->settings.displayName = u"قبلی"_s;
    OnboardingProfile profile = storedProfile(OnboardingStep::completed);
    // A name of spaces counts as no name: it neither replaces the one in the settings nor reaches
    // the account.
    profile.displayName = u"   "_s;
    profile.notificationsEnabled = false;
    profile.morningReminderMinuteOfDay = 420;
    profile.nightlyReminderMinuteOfDay = 1350;

    testing::waitFor(makeComplete()->call(profile));

    EXPECT_TRUE(facility->scheduled.isEmpty());
    EXPECT_EQ(settings->settings.displayName, u"قبلی"_s);
    const NotificationPreferences &reminders = settings->settings.notificationPreferences;
    EXPECT_FALSE(reminders.morningCheckIn);
    EXPECT_FALSE(reminders.nightlyReview);
    // The chosen times are kept although both reminders are off: 420 is 07:00 and 1350 is 22:30.
    EXPECT_EQ(reminders.morningMinuteOfDay, 420);
    EXPECT_EQ(reminders.nightlyMinuteOfDay, 1350);
    EXPECT_TRUE(profiles->stored->completedAt.has_value());
    // The name is adopted separately from the awaited result, so a few turns give a late call the
    // chance to show up before the list is checked for being empty.
    testing::pumpTurns(5);
    EXPECT_TRUE(accountName->adopted.isEmpty());
}

TEST_F(CompleteOnboardingTest, AFailingSettingsSaveStopsBeforeTheEnergyProfile_AndTheProfileStaysIncomplete)
{
    // A reminder that already exists before the failing run, to see that the run does not take it
    // away.
    testing::waitFor(scheduler->scheduleMorningCheckIn(DateTime::local(2024, 3, 21, 8, 0)));
    settings->failSaves = true;
    OnboardingProfile profile = storedProfile(OnboardingStep::completed);
    profile.displayName = u"سارا"_s;
    profile.notificationsEnabled = true;

    // The fake's exception travels through the use case's task and is thrown again by waitFor, so
    // the caller sees the original type.
    EXPECT_THROW(testing::waitFor(makeComplete()->call(profile)), std::runtime_error);
    // No recorded call means that the settings save comes before the energy profile and that its
    // failure ends the run.
    EXPECT_TRUE(energy->calls.isEmpty());
    EXPECT_TRUE(plannedAt(NotificationScheduler::morningCheckInId).has_value());
    EXPECT_FALSE(profiles->stored->completedAt.has_value());
    testing::pumpTurns(5);
    EXPECT_TRUE(accountName->adopted.isEmpty());
}

TEST_F(CompleteOnboardingTest, AnEnergyOutsideTheRangeIsRefusedBeforeTheProfileIsMarkedComplete)
{
    OnboardingProfile profile = storedProfile(OnboardingStep::completed);
    // Zero is below the accepted range. The recording save runs validateBaseline before it
    // records, so the fake refuses such a value too.
    profile.baselineEnergy = 0;
    EXPECT_THROW(testing::waitFor(makeComplete()->call(profile)), ValidationException);
    // The settings are already written when the energy is refused. It is the missing completion
    // time that still marks the onboarding as unfinished.
    EXPECT_EQ(settings->saves, 1);
    EXPECT_FALSE(profiles->stored->completedAt.has_value());
}

} // namespace
} // namespace vevuvi
